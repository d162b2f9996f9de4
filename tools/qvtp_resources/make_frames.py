#!/usr/bin/env python3
"""Writes the frames' resources: the user-toolbar limit message, the prompts of the print
preview's commands, the print preview's toolbar (16960: eight 16 x 16 images on the toolbars'
light grey that becomes the button face; the normal strip 16960 and the hot strip 16957) and
the two cursors of a dragged MDI tab (0x4297 move, 0x4298 no drop).
Run by the build: make_frames.py OUTPUT_DIR"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_glyphs import write_bmp24, write_cursor  # noqa: E402

# Toolbar strips are drawn on this grey: the toolbar takes it for the button face.
FACE = (192, 192, 192)
# The preview toolbar's commands in button order; 16959 is the one-page image of 58113.
PREVIEW_BUTTONS = [58116, 58114, 58115, 58113, 58117, 58118, 58112, 16959]

STRINGS = [
    (16243, "You can't create more than %d user-defined toolbars!"),
    # Prompts of the print preview's commands (status text, then tooltip).
    (58112, "Close Print Preview\\n&Close"),
    (58113, "Switch between one and two page display\\nOne Page / Two Pages"),
    (58114, "Go to the next page\\nNext Page"),
    (58115, "Go to the previous page\\nPrevious Page"),
    (58116, "Print Document\\n&Print"),
    (58117, "Increase magnification of preview page\\nZoom In"),
    (58118, "Decrease magnification of preview page\\nZoom Out"),
]


# 16 x 16 art: '.' background, letters pick colours from the palette of the strip.
GLYPHS = {
    58116: [  # printer
        "................",
        "....kkkkkkkk....",
        "....k......k....",
        "....k.kkkk.k....",
        "....k......k....",
        "..ggggggggggggg.",
        ".gdddddddddddddg",
        ".gdddddddddddddg",
        ".gddddddddddaadg",
        ".gdddddddddddddg",
        ".ggggggggggggggg",
        "...kkkkkkkkkkk..",
        "...k.........k..",
        "...k.kkkkkkk.k..",
        "...kkkkkkkkkkk..",
        "................"],
    58114: [  # next page: arrow right
        "................", "................", "......a.........", "......aa........",
        "......aaa.......", "......aaaa......", "......aaaaa.....", "......aaaaaa....",
        "......aaaaa.....", "......aaaa......", "......aaa.......", "......aa........",
        "......a.........", "................", "................", "................"],
    58115: [  # previous page: arrow left
        "................", "................", ".........a......", "........aa......",
        ".......aaa......", "......aaaa......", ".....aaaaa......", "....aaaaaa......",
        ".....aaaaa......", "......aaaa......", ".......aaa......", "........aa......",
        ".........a......", "................", "................", "................"],
    58113: [  # two pages
        "................",
        "kkkkkk..kkkkkk..",
        "kwwwwk..kwwwwk..",
        "kwggwk..kwggwk..",
        "kwwwwk..kwwwwk..",
        "kwggwk..kwggwk..",
        "kwwwwk..kwwwwk..",
        "kwggwk..kwggwk..",
        "kwwwwk..kwwwwk..",
        "kwggwk..kwggwk..",
        "kwwwwk..kwwwwk..",
        "kkkkkk..kkkkkk..",
        "................", "................", "................", "................"],
    16959: [  # one page
        "................",
        "...kkkkkkkk.....",
        "...kwwwwwwk.....",
        "...kwggggwk.....",
        "...kwwwwwwk.....",
        "...kwggggwk.....",
        "...kwwwwwwk.....",
        "...kwggggwk.....",
        "...kwwwwwwk.....",
        "...kwggggwk.....",
        "...kwwwwwwk.....",
        "...kkkkkkkk.....",
        "................", "................", "................", "................"],
    58117: [  # zoom in: magnifier with plus
        "....kkkkk.......", "...kwwwwwk......", "..kwwwawwwk.....", ".kwwwwawwwwk....",
        ".kwwwwawwwwk....", ".kwaaaaaaawk....", ".kwwwwawwwwk....", ".kwwwwawwwwk....",
        "..kwwwawwwk.....", "...kwwwwwk......", "....kkkkkdd.....", "..........ddd...",
        "...........ddd..", "............ddd.", ".............dd.", "................"],
    58118: [  # zoom out: magnifier with minus
        "....kkkkk.......", "...kwwwwwk......", "..kwwwwwwwk.....", ".kwwwwwwwwwk....",
        ".kwwwwwwwwwk....", ".kwaaaaaaawk....", ".kwwwwwwwwwk....", ".kwwwwwwwwwk....",
        "..kwwwwwwwk.....", "...kwwwwwk......", "....kkkkkdd.....", "..........ddd...",
        "...........ddd..", "............ddd.", ".............dd.", "................"],
    58112: [  # close: a cross
        "................", "................", "...rr......rr...", "...rrr....rrr...",
        "....rrr..rrr....", ".....rrrrrr.....", "......rrrr......", "......rrrr......",
        ".....rrrrrr.....", "....rrr..rrr....", "...rrr....rrr...", "...rr......rr...",
        "................", "................", "................", "................"],
}
NORMAL = {'w': (255, 255, 255), 'k': (64, 64, 64), 'g': (128, 128, 128), 'd': (96, 96, 96),
          'a': (30, 100, 200), 'r': (190, 40, 40)}
# The hot strip: the same glyphs in livelier colours.
HOT = {'w': (255, 255, 255), 'k': (0, 0, 0), 'g': (90, 140, 200), 'd': (40, 80, 160),
       'a': (0, 120, 255), 'r': (230, 20, 20)}


def preview_strip(palette):
    width = 16 * len(PREVIEW_BUTTONS)
    rows = [[FACE] * width for _ in range(16)]
    for i, cmd in enumerate(PREVIEW_BUTTONS):
        for y, line in enumerate(GLYPHS[cmd]):
            for x, ch in enumerate(line):
                if ch != '.':
                    rows[y][16 * i + x] = palette[ch]
    return rows, width


def tab_cursor(no_drop):
    """The arrow with a tab beneath it; 'no drop' adds a barred circle."""
    art = [[' '] * 32 for _ in range(32)]
    for y in range(13):
        for x in range(y + 1):
            art[y][x] = 'X' if x in (0, y) or y == 12 else 'o'
    for y in range(16, 24):
        for x in range(4, 22):
            art[y][x] = 'X' if y in (16, 23) or x in (4, 21) or (y < 19 and x > 12) else 'o'
    if no_drop:
        for y in range(18, 32):
            for x in range(16, 30):
                d = (x - 23) ** 2 + (y - 25) ** 2
                if 30 <= d <= 48 or (abs((x - 23) - (y - 25)) <= 1 and d < 36):
                    art[y][x] = 'X'
    return [''.join(row) for row in art]


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, 'preview_16960.bin'), 'wb') as f:
        f.write(struct.pack('<4H', 1, 16, 16, len(PREVIEW_BUTTONS)))
        f.write(struct.pack('<%dH' % len(PREVIEW_BUTTONS), *PREVIEW_BUTTONS))
    for res_id, palette in ((16960, NORMAL), (16957, HOT)):
        rows, width = preview_strip(palette)
        write_bmp24(os.path.join(out_dir, 'preview_%d.bmp' % res_id), rows, width, 16)
    for res_id, no_drop in ((0x4297, False), (0x4298, True)):
        write_cursor(os.path.join(out_dir, 'tab_drag_%d.cur' % res_id), tab_cursor(no_drop), (0, 0))

    def path(name):
        return os.path.abspath(os.path.join(out_dir, name)).replace('\\', '/')

    with open(os.path.join(out_dir, 'qvtp_frames.rc'), 'w', encoding='utf-8') as f:
        f.write('#pragma code_page(65001)\n')
        f.write('// Generated by make_frames.py: the frames\' strings, preview toolbar and tab cursors.\n')
        f.write('16960 241 "%s"\n' % path('preview_16960.bin'))
        for res_id in (16960, 16957):
            f.write('%d BITMAP "%s"\n' % (res_id, path('preview_%d.bmp' % res_id)))
        for res_id in (0x4297, 0x4298):
            f.write('%d CURSOR "%s"\n' % (res_id, path('tab_drag_%d.cur' % res_id)))
        f.write('STRINGTABLE\nBEGIN\n')
        for ident, text in STRINGS:
            f.write('    %d "%s"\n' % (ident, text.replace('"', '""')))
        f.write('END\n')


if __name__ == '__main__':
    main()
