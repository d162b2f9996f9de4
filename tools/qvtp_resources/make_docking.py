#!/usr/bin/env python3
"""Draws the docking resources: the smart-docking marker bitmaps of the four marker
themes (24-bit, magenta is transparent), the two stretch cursors (32 x 32, monochrome,
hot spot in the middle) and the tab tooltip strings, and writes their resource script.
Run by the build: make_docking.py OUTPUT_DIR"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_glyphs import write_bmp24, write_cursor  # noqa: E402

MAGENTA = (255, 0, 255)
FACE = (242, 242, 242)
EDGE = (160, 160, 160)
ARROW = (48, 96, 190)
PANE = (255, 255, 255)
PANE_CAPTION = (70, 120, 210)


def canvas(w, h, colour=MAGENTA):
    return [[colour] * w for _ in range(h)]


def rect(p, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(p), y1)):
        for x in range(max(0, x0), min(len(p[0]), x1)):
            p[y][x] = colour


def frame(p, x0, y0, x1, y1, colour):
    rect(p, x0, y0, x1, y0 + 1, colour)
    rect(p, x0, y1 - 1, x1, y1, colour)
    rect(p, x0, y0, x0 + 1, y1, colour)
    rect(p, x1 - 1, y0, x1, y1, colour)


def arrow(p, cx, cy, size, direction, colour):
    """A solid triangle whose tip is at (cx, cy), pointing in direction."""
    for i in range(size):
        for j in range(-i, i + 1):
            x, y = {'left': (cx + i, cy + j), 'right': (cx - i, cy + j),
                    'up': (cx + j, cy + i), 'down': (cx + j, cy - i)}[direction]
            if 0 <= y < len(p) and 0 <= x < len(p[0]):
                p[y][x] = colour


def window_icon(p, x0, y0, x1, y1, side):
    """A small window with its docked part coloured on the given side ('centre' for tabs)."""
    rect(p, x0, y0, x1, y1, PANE)
    frame(p, x0, y0, x1, y1, PANE_CAPTION)
    rect(p, x0, y0, x1, y0 + 2, PANE_CAPTION)
    w, h = x1 - x0, y1 - y0
    part = {'left': (x0, y0, x0 + w // 3, y1), 'right': (x1 - w // 3, y0, x1, y1),
            'up': (x0, y0, x1, y0 + h // 3), 'down': (x0, y1 - h // 3, x1, y1),
            'centre': (x0 + 2, y0 + 3, x1 - 2, y1 - 2)}[side]
    rect(p, part[0], part[1], part[2], part[3], (150, 180, 235))
    frame(p, x0, y0, x1, y1, PANE_CAPTION)


def marker(w, h, direction, rounded, face=FACE, edge=EDGE):
    """One marker: a face with the window icon and, for the side markers, an arrow toward
    the edge. Rounded markers leave their corners transparent."""
    p = canvas(w, h)
    rect(p, 0, 0, w, h, face)
    frame(p, 0, 0, w, h, edge)
    if rounded:
        for (x, y) in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1), (1, 0), (0, 1), (w - 2, 0), (w - 1, 1),
                       (0, h - 2), (1, h - 1), (w - 1, h - 2), (w - 2, h - 1)):
            p[y][x] = MAGENTA
    cx, cy = w // 2, h // 2
    if direction == 'centre':
        window_icon(p, 4, 4, w - 4, h - 4, 'centre')
        return p
    # The icon sits away from the edge, the arrow points to it.
    if direction in ('left', 'right'):
        icon = (w // 2 - 2, 6, w - 4, h - 6) if direction == 'left' else (4, 6, w // 2 + 2, h - 6)
        tip = (3, cy) if direction == 'left' else (w - 4, cy)
    else:
        icon = (6, h // 2 - 2, w - 6, h - 4) if direction == 'up' else (6, 4, w - 6, h // 2 + 2)
        tip = (cx, 3) if direction == 'up' else (cx, h - 4)
    window_icon(p, icon[0], icon[1], icon[2], icon[3], direction)
    arrow(p, tip[0], tip[1], 5, direction, ARROW)
    return p


def diamond(size, face, edge):
    """The background of a central group: a diamond on transparent magenta."""
    p = canvas(size, size)
    c = size // 2
    for y in range(size):
        half = c - abs(y - c)
        for x in range(c - half, c + half + 1):
            if 0 <= x < size:
                p[y][x] = face
        for x in (c - half, c + half):
            if 0 <= x < size:
                p[y][x] = edge
    return p


# (theme, ids by slot left, right, top, bottom, centre, sizes side, vertical, centre, rounded, colours)
THEMES = [
    (1, (17035, 17037, 17033, 17034, 17036), (31, 29), (29, 31), (25, 26), False, FACE, EDGE),
    (2, (17127, 17129, 17125, 17126, 17128), (34, 34), (34, 34), (34, 34), True, (235, 240, 250), (120, 140, 180)),
    (3, (17143, 17145, 17141, 17142, 17144), (36, 36), (36, 36), (36, 36), True, (250, 250, 250), (113, 104, 99)),
    (4, (17290, 17292, 17288, 17289, 17291), (38, 38), (38, 38), (38, 38), False, (246, 246, 246), (100, 100, 110)),
]
THEME2_HIGHLIGHT = (17132, 17134, 17130, 17131, 17133)
BACKGROUNDS = ((17135, 110), (17146, 114), (17293, 114))

# The stretch cursors: two bars with arrows, horizontal (30980) and vertical (30981).
def stretch_cursor(vertical):
    art = [[' '] * 32 for _ in range(32)]

    def put(x, y, ch):
        if vertical:
            x, y = y, x
        art[y][x] = ch

    for y in range(8, 24):
        for x in (14, 17):
            put(x, y, 'X')
        put(15, y, 'o')
        put(16, y, 'o')
    for i in range(5):
        for j in range(-i, i + 1):
            put(9 + i, 16 + j, 'X')
            put(22 - i, 16 + j, 'X')
    for x in range(9, 23):
        put(x, 16, 'X')
    return [''.join(row) for row in art]


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    entries = []
    slots = ('left', 'right', 'up', 'down', 'centre')
    for theme, ids, side, vert, centre, rounded, face, edge in THEMES:
        for slot, res_id in zip(slots, ids):
            w, h = side if slot in ('left', 'right') else vert if slot in ('up', 'down') else centre
            name = 'marker_%d.bmp' % res_id
            write_bmp24(os.path.join(out_dir, name), marker(w, h, slot, rounded, face, edge), w, h)
            entries.append((res_id, 'BITMAP', name))
    for slot, res_id in zip(slots, THEME2_HIGHLIGHT):
        name = 'marker_%d.bmp' % res_id
        write_bmp24(os.path.join(out_dir, name), marker(34, 34, slot, True, (255, 236, 180), (200, 150, 60)), 34, 34)
        entries.append((res_id, 'BITMAP', name))
    for res_id, size in BACKGROUNDS:
        name = 'marker_%d.bmp' % res_id
        write_bmp24(os.path.join(out_dir, name), diamond(size, (236, 238, 244), (150, 150, 160)), size, size)
        entries.append((res_id, 'BITMAP', name))
    for res_id, vertical in ((30980, False), (30981, True)):
        name = 'stretch_%d.cur' % res_id
        write_cursor(os.path.join(out_dir, name), stretch_cursor(vertical), (16, 16))
        entries.append((res_id, 'CURSOR', name))
    with open(os.path.join(out_dir, 'qvtp_docking.rc'), 'w', encoding='utf-8') as f:
        f.write('#pragma code_page(65001)\n')
        f.write('// Generated by make_docking.py: marker bitmaps, stretch cursors, tab tooltips.\n')
        for res_id, kind, name in entries:
            path = os.path.abspath(os.path.join(out_dir, name)).replace('\\', '/')
            f.write('%d %s "%s"\n' % (res_id, kind, path))
        f.write('STRINGTABLE\nBEGIN\n')
        f.write('    16032 "Close"\n')
        f.write('    16033 "Auto Hide"\n')
        f.write('    16034 "Scroll Left"\n')
        f.write('    16035 "Scroll Right"\n')
        f.write('    16036 "Auto Hide All"\n')
        f.write('    16104 "<Untitled>"\n')
        f.write('    16105 "Close"\n')
        f.write('    17018 "&Add or Remove Buttons"\n')
        f.write('    17038 "Window Position"\n')
        f.write('    17039 "&Floating"\n')
        f.write('    17040 "&Docking"\n')
        f.write('    17041 "&Auto Hide"\n')
        f.write('    17042 "&Hide"\n')
        f.write('    17088 "&Tabbed Document"\n')
        f.write('END\n')


if __name__ == '__main__':
    main()
