#!/usr/bin/env python3
"""Draws the toolbars' resources: the user tools' default icon (16931, a small window with
a gear) and web icon (17100, a globe), the font combos' technology glyphs (17000: printer and
TrueType on white; 17294: the five glyphs printer, TrueType, PostScript OpenType, TrueType
OpenType and Type 1 in high colour with alpha, 16 x 15 each), the three cursors of a button
drag (remove 16133, move 16146, copy 16004), the default file filter of the Tools page, the
options button's text and the menus' strings."""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_glyphs import write_cursor  # noqa: E402


def write_icon(path, pixels, size):
    """A one-image .ico: 32-bit colour with alpha (BGRA rows bottom-up) and its AND mask."""
    xor = bytearray()
    and_rows = bytearray()
    mask_pitch = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            r, g, b, a = pixels[y][x]
            xor += bytes((b, g, r, a))
            if a == 0:
                bits |= 1 << (size - 1 - x)
        row = bits.to_bytes((size + 7) // 8, 'big')
        and_rows += row + b'\0' * (mask_pitch - len(row))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(and_rows), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(and_rows)
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, 1))
        f.write(struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(image), 6 + 16))
        f.write(image)


def blank(size):
    return [[(0, 0, 0, 0)] * size for _ in range(size)]


def tool_icon(size):
    """A window frame with a dark title bar and a gear in its lower right part."""
    p = blank(size)
    s = size / 16.0
    for y in range(size):
        for x in range(size):
            if int(1 * s) <= x <= int(13 * s) and int(1 * s) <= y <= int(12 * s):
                edge = x in (int(1 * s), int(13 * s)) or y in (int(1 * s), int(12 * s))
                title = y <= int(3 * s)
                p[y][x] = (40, 70, 140, 255) if edge or title else (250, 250, 250, 255)
    cx, cy, r = 11 * s, 11 * s, 4.2 * s
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            teeth = 0.8 * s if (int((math.atan2(dy, dx) + math.pi) / (math.pi / 4)) % 2 == 0) else 0
            if d <= r - 0.9 * s + teeth and d >= 1.3 * s:
                p[y][x] = (110, 110, 118, 255)
    return p


def web_icon(size):
    """A blue globe with two meridians and the equator."""
    p = blank(size)
    c = size / 2.0
    r = size / 2.0 - 0.6
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - c, y + 0.5 - c
            d = math.hypot(dx, dy)
            if d > r:
                continue
            line = abs(dy) < 0.6 or abs(dx) < 0.6 or abs(d - r) < 0.9
            ellipse = abs(math.hypot(dx * 2.2, dy) - r) < 1.0
            p[y][x] = (20, 60, 150, 255) if line or ellipse else (90, 160, 230, 255)
    return p


# 16 x 15 pictures as text: '.' empty, letters pick a colour of the glyph's palette.
PRINTER = [
    '................',
    '....BBBBBBBB....',
    '....BWWWWWWB....',
    '....BWWWWWWB....',
    '..DDDDDDDDDDDD..',
    '.DLLLLLLLLLLLLD.',
    '.DLLLLLLLLLGGLD.',
    '.DLLLLLLLLLLLLD.',
    '.DMMMMMMMMMMMMD.',
    '.DDDDDDDDDDDDDD.',
    '...BWWWWWWWWB...',
    '...BWBBBBBBWB...',
    '...BWWWWWWWWB...',
    '...BBBBBBBBBB...',
    '................',
]
TRUETYPE = [
    '................',
    'GGGGGGG.........',
    'GG.G.GG.........',
    'G..G..G.........',
    '...G............',
    '...G.BBBBBBB....',
    '...G.BB.B.BB....',
    '..GGGB..B..B....',
    '........B.......',
    '........B.......',
    '........B.......',
    '........B.......',
    '.......BBB......',
    '................',
    '................',
]
OPENTYPE = [
    '................',
    '.....OOOOO......',
    '...OOO...OOO....',
    '..OO.......OO...',
    '..OO.......OO...',
    '.OO.........OO..',
    '.OO.........OO..',
    '.OO.........OO..',
    '.OO.........OO..',
    '..OO.......OO...',
    '..OO.......OO...',
    '...OOO...OOO....',
    '.....OOOOO......',
    '................',
    '................',
]
TYPE1 = [
    '................',
    '........RR......',
    '.......RRR......',
    '......RRRR......',
    '.....RR.RR......',
    '........RR......',
    '........RR......',
    '........RR......',
    '........RR......',
    '........RR......',
    '........RR......',
    '........RR......',
    '.....RRRRRRRR...',
    '................',
    '................',
]
PALETTE = {
    'B': (40, 40, 40), 'W': (255, 255, 255), 'D': (64, 64, 64), 'L': (192, 192, 192),
    'G': (128, 128, 128), 'M': (96, 96, 96), 'O': (200, 40, 40), 'R': (110, 60, 160),
}


def glyph_pixels(rows, recolour=None):
    """Rows of (r, g, b, a); empty cells transparent."""
    out = []
    for row in rows:
        line = []
        for ch in row:
            if ch == '.':
                line.append(None)
            else:
                colour = PALETTE[ch]
                if recolour and ch in recolour:
                    colour = recolour[ch]
                line.append(colour)
        out.append(line)
    return out


def write_strip(path, glyphs, bits):
    """A bottom-up BMP of the glyphs side by side: 24-bit on white, or 32-bit with alpha."""
    width, height = 16 * len(glyphs), 15
    bpp = bits // 8
    pitch = (width * bpp + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for g in glyphs:
            for x in range(16):
                c = g[y][x]
                if bits == 24:
                    r, gr, b = c if c else (255, 255, 255)
                    row += bytes((b, gr, r))
                else:
                    r, gr, b = c if c else (0, 0, 0)
                    row += bytes((b, gr, r, 255 if c else 0))
        data += row + b'\0' * (pitch - len(row))
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + len(header) + len(data), 0, 0, 14 + len(header)))
        f.write(header + data)


def drag_cursor(mark):
    """The arrow pointer with a small button box below it; 'remove' crosses the box out,
    'copy' adds a plus beside it, 'move' shows the plain box."""
    art = [[' '] * 32 for _ in range(32)]
    # the arrow: a triangle with a black rim, white inside, tip at (0, 0)
    for y in range(13):
        for x in range(y + 1):
            art[y][x] = 'X' if x in (0, y) or y == 12 else 'o'
    # the box: black frame, white inside
    for y in range(18, 28):
        for x in range(6, 20):
            edge = y in (18, 27) or x in (6, 19)
            art[y][x] = 'X' if edge else 'o'
    if mark == 'remove':
        for i in range(6):
            art[20 + i][10 + i] = 'X'
            art[25 - i][10 + i] = 'X'
    elif mark == 'copy':
        for y in range(21, 31):
            for x in range(21, 31):
                art[y][x] = 'X' if y in (21, 30) or x in (21, 30) else 'o'
        for i in range(23, 29):
            art[25][i] = 'X'
            art[i][25] = 'X'
    return [''.join(row) for row in art]


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    entries = []
    for res_id, draw in ((16931, tool_icon), (17100, web_icon)):
        name = 'tool_icon_%d.ico' % res_id
        write_icon(os.path.join(out_dir, name), draw(16), 16)
        entries.append((res_id, name))
    printer, truetype = glyph_pixels(PRINTER), glyph_pixels(TRUETYPE)
    write_strip(os.path.join(out_dir, 'font_types_17000.bmp'), [printer, truetype], 24)
    five = [printer, truetype, glyph_pixels(OPENTYPE), glyph_pixels(OPENTYPE, {'O': (40, 140, 60)}),
            glyph_pixels(TYPE1)]
    write_strip(os.path.join(out_dir, 'font_types_17294.bmp'), five, 32)
    bitmaps = [(17000, 'font_types_17000.bmp'), (17294, 'font_types_17294.bmp')]
    cursors = []
    for res_id, mark in ((16133, 'remove'), (16146, 'move'), (16004, 'copy')):
        name = 'drag_%d.cur' % res_id
        write_cursor(os.path.join(out_dir, name), drag_cursor(mark), (0, 0))
        cursors.append((res_id, name))
    with open(os.path.join(out_dir, 'qvtp_toolbars.rc'), 'w', encoding='utf-8') as f:
        f.write('#pragma code_page(65001)\n')
        f.write('// Generated by make_toolbars.py: user-tool icons, font-type glyphs, drag cursors, the tools file filter.\n')
        for res_id, name in entries:
            path = os.path.abspath(os.path.join(out_dir, name)).replace('\\', '/')
            f.write('%d ICON "%s"\n' % (res_id, path))
        for res_id, name in bitmaps:
            path = os.path.abspath(os.path.join(out_dir, name)).replace('\\', '/')
            f.write('%d BITMAP "%s"\n' % (res_id, path))
        for res_id, name in cursors:
            path = os.path.abspath(os.path.join(out_dir, name)).replace('\\', '/')
            f.write('%d CURSOR "%s"\n' % (res_id, path))
        f.write('STRINGTABLE\nBEGIN\n')
        f.write('    16023 "Executable (*.exe)|*.exe|Command (*.com)|*.com|Information (*.pdf)|*.pdf|'
                'Batch (*.bat)|*.bat|All Files (*.*)|*.*||"\n')
        f.write('    17017 "Toolbar Options"\n')
        # The menus: the menu bar's name, the show-all row's tooltip, the tear-off strip's.
        f.write('    16006 "Menu Bar"\n')
        f.write('    16025 "Expand (%s)"\n')
        f.write('    16028 "Drag to make this menu float"\n')
        f.write('END\n')


if __name__ == '__main__':
    main()
