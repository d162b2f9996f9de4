#!/usr/bin/env python3
"""Draws the pickers' resources: the month calendar's week-selection cursor (17066), a
right-pointing arrow that marks a whole week row; the colour dialog's screen-picker cursor
(16145) and its select button's image (17046), an eyedropper; and the colour dialog's three
templates (16961 to 16963).  Run by the build: make_pickers.py OUTPUT_DIR"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_glyphs import write_bmp24, write_cursor  # noqa: E402


def week_cursor():
    """A black arrow pointing right with a white rim; the hot spot is its tip."""
    art = [[' '] * 32 for _ in range(32)]
    # shaft rows 14..17, x 4..19; head from x 20 to the tip at x 27
    for y in range(13, 19):
        for x in range(3, 21):
            art[y][x] = 'o'
    for i in range(9):
        for y in range(15 - i - 1, 17 + i + 1):
            x = 28 - i
            if 0 <= y < 32:
                art[y][x] = 'o'
    for y in range(14, 18):
        for x in range(4, 20):
            art[y][x] = 'X'
    for i in range(8):
        for y in range(16 - i, 16 + i):
            art[y][27 - i] = 'X'
    return [''.join(row) for row in art]


def picker_cursor():
    """An eyedropper leaning to the lower left; the hot spot is its tip."""
    art = [[' '] * 32 for _ in range(32)]
    # the tube: a thick diagonal from (3, 28) up to (17, 14), rimmed in white
    for i in range(15):
        x, y = 3 + i, 28 - i
        for d in range(-2, 3):
            for (px, py) in ((x + d, y), (x, y + d)):
                if 0 <= px < 32 and 0 <= py < 32 and art[py][px] == ' ':
                    art[py][px] = 'o'
    for i in range(15):
        x, y = 3 + i, 28 - i
        for d in (-1, 0, 1):
            art[y][x + d] = 'X'
    # the bulb: a square block at the upper right
    for y in range(6, 16):
        for x in range(16, 26):
            art[y][x] = 'o' if x in (16, 25) or y in (6, 15) else 'X'
    art[29][2] = 'X'
    art[30][1] = 'X'
    return [''.join(row) for row in art]


def picker_image():
    """The select button's 16 x 16 eyedropper on the grey that the button keys out."""
    back = (192, 192, 192)
    px = [[back] * 16 for _ in range(16)]
    for i in range(9):
        x, y = 2 + i, 13 - i
        px[y][x] = (0, 0, 0)
        px[y][x + 1] = (0, 0, 128)
        px[y - 1][x + 1] = (0, 0, 0)
    for y in range(2, 7):
        for x in range(9, 14):
            px[y][x] = (0, 0, 0)
    px[14][1] = (0, 0, 0)
    return px


DIALOGS = r'''
16961 DIALOGEX 0, 0, 244, 176
STYLE DS_SETFONT | DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Colors"
FONT 8, "MS Shell Dlg"
BEGIN
    DEFPUSHBUTTON "OK", 1, 187, 7, 50, 14
    PUSHBUTTON "Cancel", 2, 187, 24, 50, 14
    LTEXT "Tab Placeholder", 16970, 7, 7, 172, 162, NOT WS_VISIBLE
    LTEXT "New", -1, 187, 98, 50, 8
    CONTROL "Color", 16662, "Button", BS_OWNERDRAW | WS_TABSTOP, 187, 108, 50, 40
    LTEXT "Current", -1, 187, 150, 50, 8
    PUSHBUTTON "S&elect...", 17045, 187, 70, 50, 16
END

16962 DIALOGEX 0, 0, 172, 148
STYLE DS_SETFONT | DS_3DLOOK | WS_CHILD | WS_CAPTION
CAPTION "Standard"
FONT 8, "MS Shell Dlg"
BEGIN
    LTEXT "&Colors:", -1, 7, 4, 60, 8
    CONTROL "Hex", 16974, "Button", BS_OWNERDRAW | WS_TABSTOP, 21, 14, 130, 106
    CONTROL "Gray", 16972, "Button", BS_OWNERDRAW | WS_TABSTOP, 7, 124, 158, 20
END

16963 DIALOGEX 0, 0, 172, 148
STYLE DS_SETFONT | DS_3DLOOK | WS_CHILD | WS_CAPTION
CAPTION "Custom"
FONT 8, "MS Shell Dlg"
BEGIN
    LTEXT "&Colors:", -1, 7, 4, 60, 8
    CONTROL "Color", 16662, "Button", BS_OWNERDRAW | WS_TABSTOP, 7, 14, 130, 80
    CONTROL "Lum", 16973, "Button", BS_OWNERDRAW | WS_TABSTOP, 141, 10, 26, 88
    LTEXT "&Hue:", -1, 7, 102, 28, 8
    EDITTEXT 16969, 36, 100, 30, 12, ES_NUMBER
    CONTROL "", 16976, "msctls_updown32", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 66, 100, 10, 12
    LTEXT "&Sat:", -1, 7, 117, 28, 8
    EDITTEXT 16968, 36, 115, 30, 12, ES_NUMBER
    CONTROL "", 16977, "msctls_updown32", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 66, 115, 10, 12
    LTEXT "&Lum:", -1, 7, 132, 28, 8
    EDITTEXT 16967, 36, 130, 30, 12, ES_NUMBER
    CONTROL "", 16978, "msctls_updown32", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 66, 130, 10, 12
    LTEXT "&Red:", -1, 90, 102, 28, 8
    EDITTEXT 16964, 120, 100, 30, 12
    CONTROL "", 16979, "msctls_updown32", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 150, 100, 10, 12
    LTEXT "&Green:", -1, 90, 117, 28, 8
    EDITTEXT 16965, 120, 115, 30, 12
    CONTROL "", 16980, "msctls_updown32", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 150, 115, 10, 12
    LTEXT "&Blue:", -1, 90, 132, 28, 8
    EDITTEXT 16966, 120, 130, 30, 12
    CONTROL "", 16981, "msctls_updown32", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 150, 130, 10, 12
END
'''


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    name = 'week_select.cur'
    write_cursor(os.path.join(out_dir, name), week_cursor(), (27, 15))
    write_cursor(os.path.join(out_dir, 'color_picker.cur'), picker_cursor(), (1, 30))
    write_bmp24(os.path.join(out_dir, 'color_select.bmp'), picker_image(), 16, 16)
    with open(os.path.join(out_dir, 'qvtp_pickers.rc'), 'w', encoding='utf-8') as f:
        f.write('// Generated by make_pickers.py: the month calendar\'s week-selection cursor, the colour\n')
        f.write('// dialog\'s templates, picker cursor and select image.\n')
        f.write('#pragma code_page(65001)\n')
        f.write('#include <windows.h>\n#include <commctrl.h>\n')
        f.write('17066 CURSOR "%s"\n' % name)
        f.write('16145 CURSOR "color_picker.cur"\n')
        f.write('17046 BITMAP "color_select.bmp"\n')
        f.write(DIALOGS)


if __name__ == '__main__':
    main()
