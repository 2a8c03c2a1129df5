# The toolchain of the static Linux viewers: Debian's g++ for x86-64 Linux,
# by its machine's name, with musl's C headers (musl-tools) in place of
# glibc's. No C library is linked (platform/linux/CMakeLists.txt): musl
# gives only the declarations, types and constants of the C library that
# the Linux side stands in for.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# By its name on the PATH, or as the main build found it (LST_STATIC_CXX).
if(NOT LST_STATIC_CXX)
  set(LST_STATIC_CXX x86_64-linux-gnu-g++)
endif()
set(CMAKE_CXX_COMPILER ${LST_STATIC_CXX})

# A build may name another folder of musl's headers (-DLST_MUSL_INCLUDE_DIR).
if(NOT LST_MUSL_INCLUDE_DIR)
  set(LST_MUSL_INCLUDE_DIR /usr/include/x86_64-linux-musl)
endif()
