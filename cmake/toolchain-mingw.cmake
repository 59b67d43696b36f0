# Cross build for Windows with Debian's MinGW-w64 (posix threads).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw.cmake -DPELVRIN_TARGET_ARCH=i686|x86_64
# i686 makes the product (PE32); x86_64 makes the same sources as PE32+, for
# hosts whose Wine cannot run 32-bit code.

set(PELVRIN_TARGET_ARCH i686 CACHE STRING "Windows architecture to build for: i686 or x86_64")
set_property(CACHE PELVRIN_TARGET_ARCH PROPERTY STRINGS i686 x86_64)
if(NOT PELVRIN_TARGET_ARCH MATCHES "^(i686|x86_64)$")
  message(FATAL_ERROR "PELVRIN_TARGET_ARCH must be i686 or x86_64, not '${PELVRIN_TARGET_ARCH}'")
endif()

# On a Windows host (an MSYS2 MINGW32 or MINGW64 shell) the compiler on PATH
# already targets Windows, for the shell's architecture: the file then
# changes nothing and the build is a native one.
if(CMAKE_HOST_WIN32)
  if(DEFINED ENV{MSYSTEM_CARCH} AND NOT "$ENV{MSYSTEM_CARCH}" STREQUAL PELVRIN_TARGET_ARCH)
    message(FATAL_ERROR "This MSYS2 shell builds for $ENV{MSYSTEM_CARCH}, not ${PELVRIN_TARGET_ARCH}: "
      "use the MINGW32 shell for i686 and the MINGW64 shell for x86_64.")
  endif()
  return()
endif()
# try_compile projects read this file again; hand them the architecture.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PELVRIN_TARGET_ARCH)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${PELVRIN_TARGET_ARCH})
set(TOOLCHAIN_PREFIX ${PELVRIN_TARGET_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${TOOLCHAIN_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
