Control file for a list whose areas open with one line such as

Area 12 : Games & Puzzles

The lead line "Area" is the fixed start of every heading; the @ run in
the next header line marks the name's columns in that same line. The
area numbers take two columns, so every name starts in column 11.

BEGINHEAD
Area
          @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@
ENDHEAD
