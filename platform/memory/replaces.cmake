# The memory side stands in for the POSIX side's files only: a target that
# lists it before posix gets these sources of posix left out.
set(LST_SIDE_REPLACES posix/os_files.cpp posix/program_file.cpp)
