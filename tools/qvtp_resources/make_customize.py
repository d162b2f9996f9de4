#!/usr/bin/env python3
"""Writes the customization sheet's strings and draws its help button's two bitmaps (a
question mark: 16131 in 16 colours, 17067 in high colour), the image editor's palette toolbar
(16138 in 16 colours, the high-colour strip 16139) and its tool cursors (16140-16144). The
dialog templates and the button customize menu live in toolkit/toolbars/res/qvtp_customize.rc,
which the written script includes."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_glyphs import write_bmp24, write_bmp4, write_cursor  # noqa: E402

QUESTION = [
    "................",
    "................",
    ".....XXXXX......",
    "....XX...XX.....",
    "....XX...XX.....",
    ".........XX.....",
    "........XX......",
    ".......XX.......",
    "......XX........",
    "......XX........",
    "................",
    "......XX........",
    "......XX........",
    "................",
    "................",
    "................",
]

# The palette tools, in toolbar order (16901-16909), 16 x 16 each. 'K' black, 'G' grey,
# 'W' white, 'R' red, 'B' blue, 'Y' yellow, '.' the grey face (transparent on the bar).
PALETTE_IDS = list(range(16901, 16910))
PALETTE = [
    [  # fill: a tipped bucket pouring
        "................",
        "......KK........",
        ".....K..K.......",
        "....K.WW.K......",
        "...K.WWWW.K.....",
        "..K.WWWWWW.KB...",
        ".K.WWWWWWWW.KB..",
        "..K.WWWWWW.K.BB.",
        "...K.WWWW.K..BB.",
        "....K.WW.K...BB.",
        ".....K..K....BB.",
        "......KK......B.",
        "................",
        "................",
        "................",
        "................",
    ],
    [  # pencil
        "................",
        "...........KK...",
        "..........KRRK..",
        ".........KYRRK..",
        "........KYYYK...",
        ".......KYYYK....",
        "......KYYYK.....",
        ".....KYYYK......",
        "....KYYYK.......",
        "...KWYYK........",
        "...KWWK.........",
        "..KKKK..........",
        "..KK............",
        "................",
        "................",
        "................",
    ],
    [  # select colour: a dropper
        "................",
        "...........KK...",
        "..........KKKK..",
        ".........KKKKK..",
        "........KKKKK...",
        ".......KWKKK....",
        "......KWWK......",
        ".....KWWK.......",
        "....KWWK........",
        "...KBBK.........",
        "..KBBK..........",
        "..KBK...........",
        "...K............",
        "................",
        "................",
        "................",
    ],
    [  # line
        "................",
        "................",
        "..K.............",
        "...K............",
        "....K...........",
        ".....K..........",
        "......K.........",
        ".......K........",
        "........K.......",
        ".........K......",
        "..........K.....",
        "...........K....",
        "............K...",
        "................",
        "................",
        "................",
    ],
    [  # rectangle
        "................",
        "................",
        "................",
        "..KKKKKKKKKKKK..",
        "..K..........K..",
        "..K..........K..",
        "..K..........K..",
        "..K..........K..",
        "..K..........K..",
        "..K..........K..",
        "..K..........K..",
        "..KKKKKKKKKKKK..",
        "................",
        "................",
        "................",
        "................",
    ],
    [  # ellipse
        "................",
        "................",
        "................",
        ".....KKKKKK.....",
        "...KK......KK...",
        "..K..........K..",
        ".K............K.",
        ".K............K.",
        ".K............K.",
        "..K..........K..",
        "...KK......KK...",
        ".....KKKKKK.....",
        "................",
        "................",
        "................",
        "................",
    ],
    [  # copy: two sheets
        "................",
        ".KKKKKK.........",
        ".KWWWWKK........",
        ".KWKKWKWK.......",
        ".KWWWWKKKK......",
        ".KWKKKKKKKKK....",
        ".KWWWKWWWWWKK...",
        ".KWKKKWKKKWKWK..",
        ".KWWWKWWWWWKKKK.",
        ".KKKKKWKKKKKKWK.",
        ".....KWWWWWWWWK.",
        ".....KWKKKKKKWK.",
        ".....KWWWWWWWWK.",
        ".....KKKKKKKKKK.",
        "................",
        "................",
    ],
    [  # paste: a clipboard with a sheet
        "................",
        ".....KKKK.......",
        "..KKKGWWGKKK....",
        ".KYYKKKKKKYYK...",
        ".KYYYYYYYYYYK...",
        ".KYYYYKKKKKKKK..",
        ".KYYYYKWWWWWWK..",
        ".KYYYYKWKKKKWK..",
        ".KYYYYKWWWWWWK..",
        ".KYYYYKWKKKKWK..",
        ".KYYYYKWWWWWWK..",
        ".KYYYYKWKKKWWK..",
        "..KKKKKWWWWWWK..",
        "......KKKKKKKK..",
        "................",
        "................",
    ],
    [  # clear: an eraser
        "................",
        "................",
        "........KKKKKK..",
        ".......KRRRRRK..",
        "......KRRRRRKK..",
        ".....KRRRRRKRK..",
        "....KWWWWWKRK...",
        "...KWWWWWKRK....",
        "..KWWWWWKRK.....",
        "..KWWWWWKK......",
        "..KKKKKKK.......",
        "................",
        "..GGGGGGGGGGGG..",
        "................",
        "................",
        "................",
    ],
]
# 16-colour and high-colour inks of the palette pictures.
INKS_16 = {'K': (0, 0, 0), 'G': (128, 128, 128), 'W': (255, 255, 255), 'R': (255, 0, 0), 'B': (0, 0, 255),
           'Y': (255, 255, 0), '.': (192, 192, 192)}
INKS_HIGH = {'K': (40, 40, 40), 'G': (140, 140, 150), 'W': (250, 250, 250), 'R': (220, 70, 60),
             'B': (50, 110, 210), 'Y': (240, 200, 60), '.': (192, 192, 192)}

# The tool cursors: (id, hot spot, art) with 'X' black and 'o' white ink, 32 x 32.
CROSS = [
    "      X      ",
    "      X      ",
    "      X      ",
    "      X      ",
    "      X      ",
    "             ",
    "XXXXX   XXXXX",
    "             ",
    "      X      ",
    "      X      ",
    "      X      ",
    "      X      ",
    "      X      ",
]


def cross_with(mark):
    """The cross hair (hot spot 6, 6) with a small picture of the tool at its lower right."""
    art = [row + ' ' * 19 for row in CROSS] + [' ' * 32 for _ in range(19)]
    for y, line in enumerate(mark):
        row = list(art[10 + y])
        for x, ch in enumerate(line):
            if ch != ' ':
                row[12 + x] = ch
        art[10 + y] = ''.join(row)
    return art


CURSORS = [
    (16140, (6, 6), cross_with(["XXXXXXXXX", "X       X", "X       X", "X       X", "X       X", "XXXXXXXXX"])),
    (16141, (6, 6), cross_with(["  XXXXX  ", " X     X ", "X       X", "X       X", " X     X ", "  XXXXX  "])),
    (16142, (1, 14), [
        "      XX",
        "     XooX",
        "    XoXXoX",
        "   XoXooXoX",
        "  XoXooooXoX",
        " XoXooooooXoX",
        "XoXooooooooXoX",
        "XXoXooooooXoXoX",
        " XXoXooooXoX XoX",
        "  XXoXooXoX   XoX",
        "   XXoXXoX     XX",
        "    XXooX",
        "     XXX",
    ]),
    (16143, (6, 6), cross_with(["X        ", " X       ", "  X      ", "   X     ", "    X    ", "     X   "])),
    (16144, (0, 15), [
        "            XX",
        "           XooX",
        "          XoooX",
        "         XoooX",
        "        XoooX",
        "       XoooX",
        "      XoooX",
        "     XoooX",
        "    XoooX",
        "   XoooX",
        "  XoooX",
        " XXooX",
        " XXXX",
        "XXX",
        "XX",
        "X",
    ]),
]

STRINGS = [
    (16001, "You should select an image!"),
    (16002, "You should enter a text!"),
    (16003, "Can't create a new image!"),
    (16004, "Can't paste bitmap image from the clipboard!"),
    (16007, "Can't customize menus!"),
    (16009, "[Unassigned]"),
    (16014, "New Menu"),
    (16024, "You may define up to %d tools."),
    (16103, "Customize"),
    (16106, "Default Menu"),
    (16107, "Default application menu. Appears when no documents are open."),
    (16108, "-------------------------"),
    (16109, "Do you really want to delete the toolbar '%s'?"),
    (16110, "All Commands"),
    (16111, "All your changes will be lost! Do you really want to reset the toolbar '%s'?"),
    (16112, "All your changes will be lost! Do you really want to reset all toolbars and menus?"),
    (16113, "All your changes will be lost! Do you really want to reset the menu '%s'?"),
    (16114, "Default"),
    (16115, "All your changes will be lost! Do you really want to reset the keyboard assignments?"),
    (16244, "This will delete the record of commands you've used in this application and restore the "
            "default set of visible commands to the menus and toolbars. It will not undo any explicit "
            "customizations. Are you sure you want to do this?"),
    (16300, "&Reset Toolbar"),
    (16901, "Fill Tool\nFill"),
    (16902, "Pencil Tool\nPencil"),
    (16903, "Select Color Tool\nSelect Color"),
    (16904, "Line Tool\nLine"),
    (16905, "Rectangle Tool\nRectangle"),
    (16906, "Ellipse Tools\nEllipse"),
    (16907, "Copy Tool\nCopy"),
    (16908, "Paste Tool\nPaste"),
    (16909, "Clear Tool\nClear"),
    (17016, "&Reset Toolbar"),
    (17027, "S&how Buttons on One Row"),
    (17028, "S&how Buttons on Two Rows"),
    (17110, "None"),
    (17111, "Unfold"),
    (17112, "Slide"),
    (17113, "Fade"),
    (17114, "[Default]"),
]


def rc_string(text):
    return text.replace('\\', '\\\\').replace('"', '""').replace('\n', '\\n')


def question(ink, face):
    return [[ink if ch == 'X' else face for ch in row] for row in QUESTION]


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    write_bmp4(os.path.join(out_dir, 'help_16131.bmp'), question((0, 0, 128), (192, 192, 192)), 16, 16)
    write_bmp24(os.path.join(out_dir, 'help_17067.bmp'), question((30, 90, 170), (192, 192, 192)), 16, 16)
    for name, inks, writer in (('palette_16138.bmp', INKS_16, write_bmp4), ('palette_16139.bmp', INKS_HIGH, write_bmp24)):
        strip = [[] for _ in range(16)]
        for picture in PALETTE:
            for y in range(16):
                strip[y] += [inks[ch] for ch in picture[y]]
        writer(os.path.join(out_dir, name), strip, 16 * len(PALETTE), 16)
    with open(os.path.join(out_dir, 'palette_16138.bin'), 'wb') as f:
        f.write(struct.pack('<4H', 1, 16, 16, len(PALETTE_IDS)))
        f.write(struct.pack('<%dH' % len(PALETTE_IDS), *PALETTE_IDS))
    for res_id, hotspot, art in CURSORS:
        write_cursor(os.path.join(out_dir, 'tool_%d.cur' % res_id), art, hotspot)
    source_rc = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'toolkit', 'toolbars', 'res',
                             'qvtp_customize.rc')
    with open(os.path.join(out_dir, 'qvtp_customize.rc'), 'w', encoding='utf-8') as f:
        f.write('#pragma code_page(65001)\n')
        f.write('// Generated by make_customize.py: the customization sheet strings and help bitmaps.\n')
        f.write('#include "%s"\n' % os.path.abspath(source_rc).replace('\\', '/'))
        def path(name):
            return os.path.abspath(os.path.join(out_dir, name)).replace('\\', '/')
        for res_id in (16131, 17067):
            f.write('%d BITMAP "%s"\n' % (res_id, path('help_%d.bmp' % res_id)))
        f.write('16138 241 "%s"\n' % path('palette_16138.bin'))
        for res_id in (16138, 16139):
            f.write('%d BITMAP "%s"\n' % (res_id, path('palette_%d.bmp' % res_id)))
        for res_id, _, _ in CURSORS:
            f.write('%d CURSOR "%s"\n' % (res_id, path('tool_%d.cur' % res_id)))
        f.write('STRINGTABLE\nBEGIN\n')
        for res_id, text in STRINGS:
            f.write('    %d "%s"\n' % (res_id, rc_string(text)))
        f.write('END\n')


if __name__ == '__main__':
    main()
