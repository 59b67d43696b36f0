# The window at 120, 144 and 192 DPI (each in an environment of its own)
# and, as a check that nothing moves, at 96; and a change of DPI while it
# runs, as when it is moved to a monitor of another DPI.
pelvrin_e2e_case(dpi.layout-96 layout-dpi $<TARGET_FILE:pelvrin>)
foreach(dpi 120 144 192)
  pelvrin_e2e_dpi_case(dpi.layout-${dpi} ${dpi} layout-dpi $<TARGET_FILE:pelvrin>
    --lang zh_CN.UTF-8 --screenshots ${E2E_SCREENSHOT_DIR})
endforeach()
pelvrin_e2e_dpi_case(dpi.changed 144 dpi-changed $<TARGET_FILE:pelvrin>
  --screenshots ${E2E_SCREENSHOT_DIR})
