Control file for a list whose areas open with a rule of dashes above and
below the name line:

------------------------------------------------------------------------------
Files in Games & Puzzles
------------------------------------------------------------------------------

Every line of the list is compared with the lead line (the first header
line that is not blank). The rule cannot be the lead line: the rule
below the name is the same as the one above, so it would open a second
heading each time and take the first file line for an area's name.
The lead line is the fixed start of the name line instead, "Files in";
the @ run in the next header line marks the name's columns in that same
line (the name is cut from the heading's first line when the @ run
stands in header line 1 or 2). The rules are copied as plain lines: the
one above a name ends the area before it.

BEGINHEAD
Files in
         @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@
ENDHEAD
