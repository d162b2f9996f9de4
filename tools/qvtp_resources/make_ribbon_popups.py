#!/usr/bin/env python3
"""Draws the resources of the ribbon's gallery, colour, undo and edit elements: the
other-colours glyph (icon 17105, 16 x 16, a palette with four paint spots), the search box's
clear button (bitmap 17138 in 16 colours, 17139 in 24-bit: a grey cross on light grey, the colour
the button takes as transparent), a strip
of 20 gallery images of 32 x 32 (bitmap 17160, fixture art for tests and showcases: framed
colour tiles with a shape each), and the elements' strings.  Writes their resource script.
Run by the build: make_ribbon_popups.py OUTPUT_DIR"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_glyphs import write_bmp24  # noqa: E402
from make_toolbars import write_icon  # noqa: E402

MAGENTA = (255, 0, 255)
# What a button makes transparent in an image loaded from the resources: light grey, which the
# loading maps to the button face in a 16-colour image and the drawing skips in a 24-bit one.
BUTTON_TRANSPARENT = (192, 192, 192)

# The sixteen colours of the standard VGA palette (index order of a 4-bit bitmap).
VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
         (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
         (255, 0, 255), (0, 255, 255), (255, 255, 255)]

STRINGS = [
    (17101, "Cancel"),
    (17102, "Undo %d Actions"),
    (17103, "Undo 1 Action"),
    (17107, "More"),
    (17108, "Row %d of %d"),
    (17109, "Row %d-%d of %d"),
    # The scroll icons' accessible names.
    (17123, "Row Up"),
    (17124, "Row Down"),
]


def write_bmp4(path, pixels, width, height):
    """A 16-colour bitmap with the VGA palette; every pixel must be one of its colours."""
    pitch = ((width * 4 + 31) // 32) * 4
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(pitch)
        for x in range(width):
            index = VGA16.index(pixels[y][x])
            row[x // 2] |= index << (4 if x % 2 == 0 else 0)
        rows += row
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in VGA16)
    offset = 14 + 40 + len(palette)
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset))
        f.write(struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(rows), 2835, 2835, 16, 16))
        f.write(palette)
        f.write(bytes(rows))


def clear_cross(size, ink):
    """A cross two pixels thick, three pixels in from the edges, on the button's transparent
    colour."""
    p = [[BUTTON_TRANSPARENT] * size for _ in range(size)]
    for i in range(3, size - 3):
        for d in (0, 1):
            if i + d < size - 3:
                p[i][i + d] = ink
                p[i][size - 1 - i - d] = ink
    return p


def other_colours_icon():
    """A grey palette board with four spots of paint."""
    size = 16
    p = [[(0, 0, 0, 0)] * size for _ in range(size)]
    cx, cy = 7.5, 8.0
    for y in range(size):
        for x in range(size):
            d = ((x - cx) / 7.2) ** 2 + ((y - cy) / 6.2) ** 2
            if d <= 1.0:
                p[y][x] = (96, 96, 96, 255) if d > 0.8 else (228, 220, 200, 255)
    # The thumb hole.
    for y in range(10, 13):
        for x in range(9, 12):
            p[y][x] = (0, 0, 0, 0)
    for (x, y), colour in (((4, 5), (220, 40, 40)), ((8, 4), (40, 160, 40)), ((11, 6), (40, 80, 220)),
                           ((4, 9), (240, 200, 40))):
        for dy in (0, 1):
            for dx in (0, 1):
                p[y + dy][x + dx] = colour + (255,)
    return p


def gallery_strip(count=20, n=32):
    """Framed tiles: five hues by four shapes (square, disc, triangle, bars)."""
    hues = [(220, 60, 60), (60, 160, 60), (60, 90, 210), (230, 170, 40), (150, 70, 180)]
    strip = [[MAGENTA] * (n * count) for _ in range(n)]
    for i in range(count):
        base = hues[i % 5]
        shape = i // 5
        light = tuple(min(255, c + (255 - c) * 3 // 5) for c in base)
        for y in range(n):
            for x in range(n):
                edge = x in (1, n - 2) or y in (1, n - 2)
                inside = 1 < x < n - 2 and 1 < y < n - 2
                if x in (0, n - 1) or y in (0, n - 1):
                    continue
                colour = (80, 80, 80) if edge else (light if inside else MAGENTA)
                c = n / 2 - 0.5
                if inside:
                    if shape == 0 and 8 <= x < n - 8 and 8 <= y < n - 8:
                        colour = base
                    elif shape == 1 and (x - c) ** 2 + (y - c) ** 2 <= 64:
                        colour = base
                    elif shape == 2 and y >= 8 and y < n - 7 and abs(x - c) <= (y - 8) / 2:
                        colour = base
                    elif shape == 3 and 7 <= y < n - 7 and (x // 4) % 2 == 0 and 6 <= x < n - 6:
                        colour = base
                strip[y][i * n + x] = colour
    return strip


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)

    def path_of(name):
        return os.path.abspath(os.path.join(out_dir, name)).replace('\\', '/')

    write_bmp4(os.path.join(out_dir, 'ribbon_clear_16.bmp'), clear_cross(16, (128, 128, 128)), 16, 16)
    write_bmp24(os.path.join(out_dir, 'ribbon_clear_24.bmp'), clear_cross(16, (96, 96, 96)), 16, 16)
    write_icon(os.path.join(out_dir, 'ribbon_other_colours.ico'), other_colours_icon(), 16)
    write_bmp24(os.path.join(out_dir, 'ribbon_gallery_fixture.bmp'), gallery_strip(), 32 * 20, 32)
    with open(os.path.join(out_dir, 'qvtp_ribbon_popups.rc'), 'w', encoding='utf-8') as f:
        f.write('#pragma code_page(65001)\n')
        f.write('// Generated by make_ribbon_popups.py: clear button, other-colours glyph, gallery art, strings.\n')
        f.write('17105 ICON "%s"\n' % path_of('ribbon_other_colours.ico'))
        f.write('17138 BITMAP "%s"\n' % path_of('ribbon_clear_16.bmp'))
        f.write('17139 BITMAP "%s"\n' % path_of('ribbon_clear_24.bmp'))
        f.write('17160 BITMAP "%s"\n' % path_of('ribbon_gallery_fixture.bmp'))
        f.write('STRINGTABLE\nBEGIN\n')
        for ident, text in STRINGS:
            f.write('    %d "%s"\n' % (ident, text))
        f.write('END\n')


if __name__ == '__main__':
    main()
