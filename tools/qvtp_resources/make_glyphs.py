#!/usr/bin/env python3
"""Draws the toolkit's menu glyph strips (38 glyphs of 9 x 9 pixels, black on
magenta) as a 24-bit and a 16-colour bitmap, the edit's browse button images
(folder, file, calculator; 16 x 15 on magenta, also in both depths) and its hand
cursor (32 x 32, monochrome), and writes the resource script that binds them to
their ids, with the toolkit's own message strings.
Run by the build: make_glyphs.py OUTPUT_DIR"""
import os
import struct
import sys

W = H = 9
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)


def blank():
    return [[0] * W for _ in range(H)]


def put(g, x, y):
    if 0 <= x < W and 0 <= y < H:
        g[y][x] = 1


def hline(g, x0, x1, y):
    for x in range(x0, x1 + 1):
        put(g, x, y)


def vline(g, x, y0, y1):
    for y in range(y0, y1 + 1):
        put(g, x, y)


def tri(g, cx, cy, size, direction):
    """Solid triangle pointing in direction ('down', 'up', 'left', 'right')."""
    for i in range(size):
        half = size - 1 - i
        if direction == 'down':
            hline(g, cx - half, cx + half, cy + i)
        elif direction == 'up':
            hline(g, cx - half, cx + half, cy - i)
        elif direction == 'right':
            vline(g, cx + i, cy - half, cy + half)
        elif direction == 'left':
            vline(g, cx - i, cy - half, cy + half)


def outline_tri(g, cx, cy, size, direction):
    for i in range(size):
        half = size - 1 - i
        if direction == 'right':
            put(g, cx + i, cy - half)
            put(g, cx + i, cy + half)
        else:
            put(g, cx - i, cy - half)
            put(g, cx - i, cy + half)
    if direction == 'right':
        vline(g, cx, cy - size + 1, cy + size - 1)
    else:
        vline(g, cx, cy - size + 1, cy + size - 1)


def cross(g, x0, y0, n, bold=False):
    for i in range(n):
        put(g, x0 + i, y0 + i)
        put(g, x0 + n - 1 - i, y0 + i)
        if bold:
            put(g, x0 + i + 1, y0 + i)
            put(g, x0 + n - 2 - i, y0 + i)


def box(g, x0, y0, x1, y1, thick_top=True):
    hline(g, x0, x1, y0)
    if thick_top:
        hline(g, x0, x1, y0 + 1)
    hline(g, x0, x1, y1)
    vline(g, x0, y0, y1)
    vline(g, x1, y0, y1)


def chevrons(g, x0, y0, direction):
    for k in (0, 4):
        for i in range(3):
            if direction == 'down':
                put(g, x0 + i, y0 + k + i)
                put(g, x0 + 4 - i, y0 + k + i)
            else:
                put(g, x0 + k + i, y0 + i)
                put(g, x0 + k + i, y0 + 4 - i)


def glyphs():
    out = []

    def new(fn):
        g = blank()
        fn(g)
        out.append(g)

    new(lambda g: tri(g, 4, 3, 3, 'down'))                       # 0 small down arrow
    new(lambda g: tri(g, 3, 4, 3, 'right'))                      # 1 small right arrow
    new(lambda g: [put(g, x, y) for x, y in
                   [(1, 4), (2, 5), (3, 6), (4, 5), (5, 4), (6, 3), (7, 2),
                    (1, 5), (2, 6), (3, 7), (4, 6), (5, 5), (6, 4), (7, 3)]])  # 2 check mark
    new(lambda g: (hline(g, 1, 6, 6), hline(g, 1, 6, 7)))        # 3 minimise bar

    def restore(g):
        box(g, 3, 0, 8, 5)
        box(g, 0, 3, 5, 8)
    new(restore)                                                 # 4 restore
    new(lambda g: cross(g, 1, 1, 7, bold=True))                  # 5 close cross
    new(lambda g: box(g, 0, 0, 8, 8))                            # 6 maximise box
    new(lambda g: tri(g, 4, 5, 3, 'up'))                         # 7 small up arrow
    new(lambda g: chevrons(g, 2, 0, 'down'))                     # 8 show all items
    new(lambda g: tri(g, 5, 4, 3, 'left'))                       # 9 small left arrow
    new(lambda g: cross(g, 2, 2, 5))                             # 10 small close cross
    new(lambda g: chevrons(g, 0, 2, 'right'))                    # 11 double right chevron

    def radio(g):
        for y in range(3, 6):
            hline(g, 3, 5, y)
        hline(g, 4, 4, 2)
        hline(g, 4, 4, 6)
        put(g, 2, 4)
        put(g, 6, 4)
    new(radio)                                                   # 12 radio dot
    new(lambda g: tri(g, 4, 2, 5, 'down'))                       # 13 large down arrow
    new(lambda g: tri(g, 2, 4, 5, 'right'))                      # 14 large right arrow

    def pin_lying(g):
        box(g, 3, 2, 7, 5, thick_top=False)
        hline(g, 3, 7, 4)
        vline(g, 2, 1, 6)
        hline(g, 0, 2, 3)
    new(pin_lying)                                               # 15 pin, unpinned

    def pin_standing(g):
        box(g, 2, 0, 5, 4, thick_top=False)
        vline(g, 4, 0, 4)
        hline(g, 1, 6, 5)
        vline(g, 3, 6, 8)
    new(pin_standing)                                            # 16 pin, pinned
    new(lambda g: tri(g, 6, 4, 5, 'left'))                       # 17 large left arrow
    new(lambda g: (vline(g, 1, 0, 8), tri(g, 6, 4, 5, 'left')))  # 18 first
    new(lambda g: (tri(g, 2, 4, 5, 'right'), vline(g, 7, 0, 8)))  # 19 last
    new(lambda g: tri(g, 2, 4, 5, 'right'))                      # 20 tab scroll right
    new(lambda g: tri(g, 6, 4, 5, 'left'))                       # 21 tab scroll left
    new(lambda g: outline_tri(g, 2, 4, 5, 'right'))              # 22 outline right arrow
    new(lambda g: outline_tri(g, 6, 4, 5, 'left'))               # 23 outline left arrow
    new(lambda g: tri(g, 4, 6, 5, 'up'))                         # 24 large up arrow
    new(lambda g: (tri(g, 4, 4, 4, 'left'), vline(g, 7, 1, 7)))  # 25 page left
    new(lambda g: (tri(g, 4, 4, 4, 'right'), vline(g, 1, 1, 7)))  # 26 page right

    def back(g):
        tri(g, 3, 4, 4, 'left')
        hline(g, 3, 8, 4)
    new(back)                                                    # 27 back

    def forward(g):
        tri(g, 5, 4, 4, 'right')
        hline(g, 0, 5, 4)
    new(forward)                                                 # 28 forward
    new(lambda g: (hline(g, 1, 7, 1), tri(g, 4, 4, 4, 'down')))  # 29 customise arrow
    new(lambda g: (vline(g, 1, 1, 7), tri(g, 4, 4, 4, 'right')))  # 30 right arrow after a bar
    new(lambda g: (tri(g, 1, 4, 3, 'right'), tri(g, 5, 4, 3, 'right')))  # 31 double right arrows
    new(lambda g: (hline(g, 1, 7, 0), hline(g, 1, 7, 2), tri(g, 4, 5, 4, 'down')))  # 32 two bars
    new(lambda g: (hline(g, 0, 8, 1), hline(g, 0, 8, 2), tri(g, 4, 4, 5, 'down')))  # 33 bold
    new(lambda g: cross(g, 0, 0, 9, bold=True))                  # 34 bold close cross

    def launcher(g):
        hline(g, 1, 4, 1)
        vline(g, 1, 1, 4)
        for i in range(5):
            put(g, 3 + i, 3 + i)
        hline(g, 5, 7, 7)
        vline(g, 7, 5, 7)
    new(launcher)                                                # 35 launcher corner arrow

    def chevron(g, direction):
        # Two-pixel-thick open chevron, the ribbon's expand and collapse sign.
        for i in range(4):
            y = 2 + i if direction == 'down' else 6 - i
            put(g, 1 + i, y)
            put(g, 7 - i, y)
            put(g, 1 + i, y + (1 if direction == 'down' else -1) * 1)
            put(g, 7 - i, y + (1 if direction == 'down' else -1) * 1)
    new(lambda g: chevron(g, 'up'))                              # 36 ribbon collapse (ribbon shown)
    new(lambda g: chevron(g, 'down'))                            # 37 ribbon expand (ribbon minimized)
    assert len(out) == 38
    return out


def write_bmp24(path, pixels, width, height):
    pitch = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixels[y][x]
            row += bytes((b, g, r))
        row += b'\0' * (pitch - len(row))
        data += row
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 14 + 40))
        f.write(header)
        f.write(data)


VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
         (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def write_bmp4(path, pixels, width, height):
    pitch = ((width * 4 + 31) // 32) * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(pitch)
        for x in range(width):
            idx = VGA16.index(pixels[y][x])
            row[x // 2] |= idx << (4 if x % 2 == 0 else 0)
        data += row
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in VGA16)
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 0)
    offset = 14 + 40 + len(palette)
    with open(path, 'wb') as f:
        f.write(struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset))
        f.write(header)
        f.write(palette)
        f.write(data)


# The edit's browse button images, 16 x 15 each, in the order the edit indexes them:
# 0 folder (plain and folder browsing), 1 file, 2 calculator. '.' is transparent.
BROWSE_W, BROWSE_H = 16, 15
BROWSE = [
    [  # folder
        '................',
        '................',
        '.KKKKK..........',
        'KlllllK.........',
        'KlyyyyyKKKKKKK..',
        'KllllllllllllK..',
        'KlyyyyyyyyyyyyK.',
        'KlyyyyyyyyyyyyK.',
        'KlyyyyyyyyyyyyK.',
        'KlyyyyyyyyyyyyK.',
        'KlyyyyyyyyyyyyK.',
        'KlyyyyyyyyyyyyK.',
        'KKKKKKKKKKKKKKK.',
        '................',
        '................',
    ],
    [  # file: a page with a folded corner and lines of text
        '..KKKKKKKK......',
        '..KwwwwwwKK.....',
        '..KwwwwwwKwK....',
        '..KwwwwwwKKKK...',
        '..KwwwwwwwwwK...',
        '..KwbbbbbbwwK...',
        '..KwwwwwwwwwK...',
        '..KwbbbbbbbwK...',
        '..KwwwwwwwwwK...',
        '..KwbbbbbbbwK...',
        '..KwwwwwwwwwK...',
        '..KwbbbbbwwwK...',
        '..KwwwwwwwwwK...',
        '..KKKKKKKKKKK...',
        '................',
    ],
    [  # calculator: display and keys, the last one red
        '..KKKKKKKKKKKK..',
        '..KwwwwwwwwwwK..',
        '..KwGGGGGGGGwK..',
        '..KwGGGGGGGGwK..',
        '..KwwwwwwwwwwK..',
        '..KwbbwbbwbbwK..',
        '..KwbbwbbwbbwK..',
        '..KwwwwwwwwwwK..',
        '..KwbbwbbwbbwK..',
        '..KwbbwbbwbbwK..',
        '..KwwwwwwwwwwK..',
        '..KwbbwbbwrrwK..',
        '..KwbbwbbwrrwK..',
        '..KwwwwwwwwwwK..',
        '..KKKKKKKKKKKK..',
    ],
]
BROWSE_COLOURS_24 = {'.': MAGENTA, 'K': (64, 64, 64), 'l': (255, 236, 160), 'y': (240, 196, 64),
                     'w': (255, 255, 255), 'b': (64, 96, 160), 'G': (150, 200, 160), 'r': (210, 50, 40)}
BROWSE_COLOURS_4 = {'.': MAGENTA, 'K': (0, 0, 0), 'l': (255, 255, 255), 'y': (255, 255, 0),
                    'w': (255, 255, 255), 'b': (0, 0, 128), 'G': (0, 128, 128), 'r': (255, 0, 0)}


def browse_strip(colours):
    pixels = [[MAGENTA] * (BROWSE_W * len(BROWSE)) for _ in range(BROWSE_H)]
    for i, art in enumerate(BROWSE):
        assert len(art) == BROWSE_H, i
        for y, line in enumerate(art):
            assert len(line) == BROWSE_W, (i, y)
            for x, ch in enumerate(line):
                pixels[y][i * BROWSE_W + x] = colours[ch]
    return pixels


# The pointing hand: 'X' black outline, 'o' white, anything else transparent.
# The hot spot is the tip of the index finger.
HAND = [
    '     XX',
    '    XooX',
    '    XooX',
    '    XooX',
    '    XooXXX',
    '    XooXooXXX',
    '    XooXooXooXX',
    ' XX XooXooXooXoX',
    'XooXXooooooooooX',
    'XoooXooooooooooX',
    ' XooXooooooooooX',
    '  XoXooooooooooX',
    '  XooooooooooooX',
    '   XoooooooooooX',
    '   XooooooooooX',
    '    XoooooooooX',
    '    XoooooooooX',
    '     XooooooooX',
    '     XooooooooX',
    '     XXXXXXXXXX',
]
HAND_HOTSPOT = (5, 0)


def write_cursor(path, art, hotspot):
    """A 32 x 32 monochrome .cur: XOR mask (white where set) then AND mask (1 = transparent)."""
    size = 32
    xor_rows, and_rows = [], []
    for y in range(size - 1, -1, -1):  # bottom-up
        line = art[y] if y < len(art) else ''
        xor_bits = and_bits = 0
        for x in range(size):
            ch = line[x] if x < len(line) else ' '
            bit = 1 << (31 - x)
            if ch == 'o':
                xor_bits |= bit
            elif ch != 'X':
                and_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 2, 1))
        f.write(struct.pack('<BBBBHHII', size, size, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16))
        f.write(image)


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    strip = glyphs()
    width = W * len(strip)
    pixels = [[MAGENTA] * width for _ in range(H)]
    for i, g in enumerate(strip):
        for y in range(H):
            for x in range(W):
                if g[y][x]:
                    pixels[y][i * W + x] = BLACK
    write_bmp24(os.path.join(out_dir, 'menu_glyphs_24.bmp'), pixels, width, H)
    write_bmp4(os.path.join(out_dir, 'menu_glyphs_4.bmp'), pixels, width, H)
    browse_width = BROWSE_W * len(BROWSE)
    write_bmp24(os.path.join(out_dir, 'browse_24.bmp'), browse_strip(BROWSE_COLOURS_24), browse_width, BROWSE_H)
    write_bmp4(os.path.join(out_dir, 'browse_4.bmp'), browse_strip(BROWSE_COLOURS_4), browse_width, BROWSE_H)
    write_cursor(os.path.join(out_dir, 'hand.cur'), HAND, HAND_HOTSPOT)
    with open(os.path.join(out_dir, 'qvtp_foundation.rc'), 'w', encoding='utf-8') as f:
        f.write('#pragma code_page(65001)\n')
        f.write('// Generated by make_glyphs.py: the toolkit foundation\'s own resources.\n')
        for res_id, name in ((17080, 'menu_glyphs_24.bmp'), (16129, 'menu_glyphs_4.bmp'),
                             (17049, 'browse_24.bmp'), (17032, 'browse_4.bmp')):
            path = os.path.abspath(os.path.join(out_dir, name)).replace('\\', '/')
            f.write('%d BITMAP "%s"\n' % (res_id, path))
        cursor = os.path.abspath(os.path.join(out_dir, 'hand.cur')).replace('\\', '/')
        f.write('16919 CURSOR "%s"\n' % cursor)
        f.write('STRINGTABLE\nBEGIN\n')
        f.write('    16008 "Toolbar internal error. Please contact your application vendor."\n')
        f.write('    16010 "Can\'t copy bitmap image into the clipboard!"\n')
        f.write('END\n')


if __name__ == '__main__':
    main()
