Control file for a list whose areas open with a box of double lines:

  top line, name line, bottom line.

The header block's first line is empty, so the box's top line is header
line 2 (the lead line every heading starts with) and the @ run stands in
header line 3. The converter then reads the line after the top line and
cuts the name from it, and the viewer looks for the name in heading
line 2: the same line. Without the empty line the name would be cut
from the top line itself. Blanks around the name are removed.

BEGINHEAD

ษออออออออออออออออออออออออออออออออออออออออออออออออออออออออออป
บ@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@บ
ศออออออออออออออออออออออออออออออออออออออออออออออออออออออออออผ
ENDHEAD
