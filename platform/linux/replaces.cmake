# The Linux side stands in for the C library under the POSIX and terminal
# sides, and for the POSIX side's signal handling, which it gives with no
# more than a viewer needs (no files to remove, no note on standard error,
# no standard streams); the POSIX side's spelling of the hosted services
# and of code page 437 text, which stand on those streams, are left out
# with it.
set(LST_SIDE_REPLACES posix/signals.cpp posix/hosted_spelling.cpp posix/pc_text.cpp)
