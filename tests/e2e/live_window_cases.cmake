# The live window as users see it: the labels' colours and fonts and the
# hyperlink read off the screen, the slider's thumb dragged with the mouse,
# the start-up order and the exit routine, and the picker's pointer.
pelvrin_e2e_case(looks.labels label-looks $<TARGET_FILE:pelvrin>
  --screenshots ${E2E_SCREENSHOT_DIR})
pelvrin_e2e_case(looks.hyperlink hyperlink $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(slider.drag slider-drag $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(lifecycle.hotkeys-before-show hotkeys-before-show $<TARGET_FILE:pelvrin>)
pelvrin_e2e_case(lifecycle.exit-routine-once exit-routine-once
  $<TARGET_FILE:pelvrin_exit_trace>)
pelvrin_e2e_case(picker.pointer-at-once picker-pointer $<TARGET_FILE:pelvrin>)

# The program whose exit routine leaves a line in the file named by
# PELVRIN_E2E_EXIT_TRACE (exit_trace.cpp), so that a case can count its
# runs: the program gives no sign of its own.
set(E2E_EXIT_TRACE_SOURCES ${CMAKE_SOURCE_DIR}/src/app/win32/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exit_trace.cpp)
if(EXISTS ${CMAKE_SOURCE_DIR}/resources/pelvrin.rc)
  list(APPEND E2E_EXIT_TRACE_SOURCES ${CMAKE_SOURCE_DIR}/resources/pelvrin.rc)
endif()
add_executable(pelvrin_exit_trace WIN32 ${E2E_EXIT_TRACE_SOURCES})
target_link_libraries(pelvrin_exit_trace PRIVATE pelvrin_win32)
target_link_options(pelvrin_exit_trace PRIVATE ${PELVRIN_LINK_FLAGS}
                    -Wl,--wrap=_ZN7pelvrin20release_hotkey_tableEv)
