# Cross build for 64-bit Windows with Debian's mingw-w64, the tests run under wine.
# The posix variants of the compilers: the win32 thread model of GCC 12 has no std::mutex,
# which GoogleTest needs. Everything is linked statically, because the posix variant otherwise
# needs libwinpthread-1.dll and the C++ runtime DLLs next to the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVINO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVINO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVINO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVINO_MINGW_TRIPLE}-windres)

# Libraries, headers and CMake packages only from the cross sysroot, never the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${TARVINO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Test discovery at build time and CTest start every program through wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
