# The toolchain of the Windows viewer: Debian's MinGW-w64 cross compiler for
# 32-bit Windows (g++-mingw-w64-i686). The viewer is built freestanding with
# it (platform/windows/CMakeLists.txt): no C library, no Windows headers,
# KERNEL32's import library and the compiler's own helper library only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(LST_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_CXX_COMPILER ${LST_MINGW_PREFIX}-g++)
set(CMAKE_ASM_COMPILER ${LST_MINGW_PREFIX}-gcc)
set(CMAKE_RC_COMPILER ${LST_MINGW_PREFIX}-windres)

# Look for programs on the build machine, for libraries and headers only in
# the cross compiler's own tree.
set(CMAKE_FIND_ROOT_PATH /usr/${LST_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
