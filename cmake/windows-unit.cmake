# MinGW cross build of the unit tests: the portable core compiled as the
# product is (32-bit, msvcrt, 16-bit wchar_t, a 32-bit long), with the
# system's CP936 conversion of runtime/win32 in place of iconv, and run under
# Wine (scripts/wine-console.sh, with a Wine prefix in this build folder).
# Of the Windows edge only the text conversion is in it; the rest is tested
# end to end (tests/e2e).

# Quick to build, with assertions kept: -O1 takes two thirds of the
# compiler's time of -O3 here, and the tests run in well under a second.
set(CMAKE_C_FLAGS_RELEASE "-O1")
set(CMAKE_CXX_FLAGS_RELEASE "-O1")

target_sources(pelvrin_core PRIVATE ${CMAKE_SOURCE_DIR}/src/runtime/win32/text_codec_win32.cpp)
target_compile_definitions(pelvrin_core PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX
  _WIN32_WINNT=0x0A00 WINVER=0x0A00)

# GoogleTest from the sources Debian installs (libgtest-dev), built here with
# the same compiler: the host's own libraries are Linux ones.
set(PELVRIN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built for the Windows unit tests")
if(NOT EXISTS ${PELVRIN_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in '${PELVRIN_GOOGLETEST_SOURCE}' "
                      "(Debian: libgtest-dev; or set PELVRIN_GOOGLETEST_SOURCE)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PELVRIN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# One self-contained console program: nothing for Wine to look up but the
# system's own libraries.
add_link_options(-static -static-libgcc -static-libstdc++)

# ctest starts the test programs through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_SOURCE_DIR}/scripts/wine-console.sh ${CMAKE_BINARY_DIR}/wine-prefix)

enable_testing()
add_subdirectory(tests/unit)
