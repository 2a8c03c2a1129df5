"""Reading ALLFILES.EXE as the viewer does: the area index at offset 40000
and, for each area, the forward search from its recorded position for the
heading whose line nameLine holds the area's name."""

VIEWER_REGION = 40000
INDEX_REGION = 15000
END_MARKER = b"<NO MORE AREA'S>"
SEARCH_BACK = 1500
FORM_FEED = 12


def text_lines(data, start):
    """(offset after the line, line) from byte offset start, CR LF lines."""
    pos = start
    while pos < len(data):
        end = data.find(b"\r\n", pos)
        if end < 0:
            yield len(data), data[pos:]
            return
        yield end + 2, data[pos:end]
        pos = end + 2


def read_index(data):
    """(nameLine, [(position, name)]) from the index region."""
    index = data[VIEWER_REGION:VIEWER_REGION + INDEX_REGION]
    lines = index.split(b"\r\n")
    name_line = int(lines[0].strip())
    areas = []
    i = 1
    while lines[i] != END_MARKER:
        areas.append((int(lines[i]), lines[i + 1]))
        i += 2
    return name_line, areas


def find_area(data, position, name, name_line):
    """The lines of the area the viewer would show, or None."""
    wanted = name.strip(b" ")
    lines = text_lines(data, position - SEARCH_BACK - 1)
    while True:
        for _, line in lines:  # skip to a form-feed line
            if line[:1] == bytes([FORM_FEED]):
                break
        else:
            return None
        shown = []
        for _, line in lines:
            number = len(shown) + 1
            if number == name_line and wanted not in line[:80]:
                break  # not this heading: skip on to the next form feed
            if line[:1] == bytes([FORM_FEED]):
                return shown
            shown.append(line)
        else:
            return shown if len(shown) >= name_line else None
