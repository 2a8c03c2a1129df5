# The DOS converter ends a run on Ctrl-C and Ctrl-Break and reads keys from
# a redirected standard input, where the viewer takes them as keys from the
# BIOS alone: its own keyboard and process files stand in for the DOS
# side's.
set(LST_SIDE_REPLACES dos/keyboard.cpp dos/process.cpp)
