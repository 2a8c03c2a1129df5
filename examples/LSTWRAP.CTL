LSTWRAP control file for the all-files list of the Quillmoor Lantern BBS.

The block below shows an area heading as the list has it: the first
header line is empty, the next one is the line every heading starts
with, and the run of @ marks the columns of the area's name.

BEGINHEAD

ษออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออป
บ @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@                                     บ
ศออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออออผ
ENDHEAD

Lines after ENDHEAD are never read.
