#!/usr/bin/env python3
"""Draws the styles of the XML-styled themes: per style one "STYLE_XML" document and the PNG
images it names, plus the resource script that binds them (styles.rc) and a header of the
images' code numbers (style_codes.h).

Each look has a manifest: the keys its section readers name, where each stands in the
document, the image (or images) it loads and the image's kind:
  renderer  one picture per state side by side, drawn as a nine-grid (RECT, CORNERS)
  strip     equal cells side by side (SIZE)
  iconsize  strips whose cell size the document gives as a bare size (the caption glyphs)
A strip may hold its states as rows, one below the other (the menu markers and caption glyphs:
normal, hot, pressed, inactive or disabled).
Every state image carries a code colour at its interior centre: the style's base colour with
the low five bits of red and green holding the image's code number and those of blue the
state, so a painting test reads from one pixel which image and state was drawn.

The looks (LOOKS) are Office 2007, Office 2010, Carbon and Scenic; each style of a look has its
own palette and images. Readers added later put their keys into their look's manifest; the
document writer, the image painter and the host check work on any manifest.

  make_styles.py OUTPUT_DIR            write everything and run the host check
  make_styles.py OUTPUT_DIR --sheets   also write a contact sheet per style (sheet_<style>.png)
"""
import math
import os
import struct
import sys
import zlib

# ---- PNG ---------------------------------------------------------------------------------


def png_bytes(width, height, pixels):
    """pixels: rows of (r, g, b, a)."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    ihdr = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + \
        chunk(b'IEND', b'')


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    return struct.unpack('>II', head[16:24])


# ---- manifests -----------------------------------------------------------------------------


def R(w, h, states, corners=(3, 3, 3, 3)):
    return ('renderer', w, h, states, corners)


def S(w, h, count, rows=False):
    return ('strip', w, h, count, rows)


def ISZ(w, h, count, rows=False):
    return ('iconsize', w, h, count, rows)


CTX = 'ROYGBIV'
SCROLL_KEYS = ['BACK', 'ITEM', 'THUMB_BACK', 'THUMB_ICON']

# (path of the element in STYLE, key element or None when the parameters stand in the path
#  element itself, images, kind)
OFFICE2007 = [
    ('MAINWND/CAPTION', 'BORDER', ['MAINBRD_CAPTION'], R(40, 30, 2, (8, 8, 8, 4))),
    ('MAINWND/CAPTION', 'APP_BORDER', ['MAINBRD_APPCAPTION'], R(40, 30, 2, (8, 8, 8, 4))),
    ('MAINWND/CAPTION/BUTTONS/NORMAL', 'IconSize',
     ['SYS_BTN_CLOSE', 'SYS_BTN_RESTORE', 'SYS_BTN_MAXIMIZE', 'SYS_BTN_MINIMIZE', 'SYS_BTN_HELP'], ISZ(10, 10, 4, True)),
    ('MAINWND/CAPTION/BUTTONS/NORMAL', None, ['SYS_BTN_BACK', 'SYS_BTN_CLOSE_BACK'], R(20, 18, 3)),
    ('MAINWND/CAPTION/BUTTONS/SMALL', 'IconSize',
     ['SYS_BTN_CLOSE_S', 'SYS_BTN_RESTORE_S', 'SYS_BTN_MAXIMIZE_S', 'SYS_BTN_MINIMIZE_S', 'SYS_BTN_HELP_S'],
     ISZ(8, 8, 4, True)),
    # The small buttons read the same two pictures with parameters of their own.
    ('MAINWND/CAPTION/BUTTONS/SMALL', None, [], R(20, 18, 3, (2, 2, 2, 2))),
    ('MAINWND', 'BORDER', ['MAINBRD'], R(12, 12, 2, (4, 4, 4, 4))),
    ('MAINWND', 'BORDER_MDICHILD', ['MDICHILDBRD'], R(12, 12, 2, (4, 4, 4, 4))),
    ('MAINWND', 'BORDER_DIALOG', ['DIALOGBRD'], R(12, 12, 2, (4, 4, 4, 4))),
    ('MENU', 'ItemBack', ['MENU_ITEM_BACK'], R(24, 22, 2)),
    ('MENU', 'ItemCheck', ['MENU_ITEM_MARKER_C'], S(16, 16, 2, True)),
    ('MENU', 'ItemRadio', ['MENU_ITEM_MARKER_R'], S(16, 16, 2, True)),
    ('MENU', 'ItemPin', ['MENU_ITEM_PIN'], S(16, 16, 4)),
    ('MENU', 'ItemShowAll', ['MENU_ITEM_SHOWALL'], R(22, 12, 2)),
    ('MENU', 'Highlighted', ['MENU_BTN'], R(22, 22, 1)),
    ('MENU', 'HighlightedDisabled', ['MENU_BTN_DISABLED'], R(22, 22, 1)),
    ('MENU', 'ButtonBorder', ['MENU_BTN_V_SEPARATOR'], R(3, 22, 2, (0, 2, 0, 2))),
    ('MENU', 'ScrollBtn_T', ['MENU_BTN_SCROLL_T'], R(22, 12, 2)),
    ('MENU', 'ScrollBtn_B', ['MENU_BTN_SCROLL_B'], R(22, 12, 2)),
    ('BARS/TOOLBAR', 'GRIPPER', ['GRIPPER'], S(4, 4, 1)),
    ('BARS/TOOLBAR', 'TEAR', ['TEAR'], S(6, 4, 1)),
    ('BARS/TOOLBAR', 'BUTTON', ['TB_BTN'], R(22, 22, 6)),
    ('BARS/MENUBAR', 'BUTTON', ['MB_BTN'], R(22, 22, 3)),
    ('BARS/POPUPBAR', 'BORDER', ['POPMENU_BRD'], R(12, 12, 1, (4, 4, 4, 4))),
    ('BARS/POPUPBAR/RESIZEBAR', 'BACK', ['POPMENU_RSB'], R(22, 10, 1)),
    ('BARS/POPUPBAR/RESIZEBAR', 'ICON_HV', ['POPMENU_RSB_ICON_HV'], S(8, 8, 1)),
    ('BARS/POPUPBAR/RESIZEBAR', 'ICON_HVT', ['POPMENU_RSB_ICON_HVT'], S(8, 8, 1)),
    ('BARS/POPUPBAR/RESIZEBAR', 'ICON_V', ['POPMENU_RSB_ICON_V'], S(8, 8, 1)),
    ('BARS/STATUSBAR', 'BACK', ['SB_BACK'], R(22, 22, 2, (0, 3, 0, 0))),
    ('BARS/STATUSBAR', 'BACK_EXT', ['SB_BACK_EXT'], R(22, 22, 2, (0, 3, 0, 0))),
    ('BARS/STATUSBAR', 'PANEBORDER', ['SB_PANEBRD'], S(2, 20, 1)),
    ('BARS/STATUSBAR', 'SIZEBOX', ['SB_SIZEBOX'], S(12, 12, 1)),
] + [
    ('BARS/SCROLLBAR/' + orient, '%s_%d' % (key, v), ['SB_%s_%s_%d' % (letter, key, v)],
     R(16, 16, 4, (2, 2, 2, 2)))
    for orient, letter in (('HORZ', 'H'), ('VERT', 'V')) for key in SCROLL_KEYS for v in (1, 2)
] + [
    ('COMBO/BUTTON', 'IMAGE', ['COMBOBOX_BTN'], R(14, 20, 4, (2, 2, 2, 2))),
    ('TASK', 'SCROLL_BUTTON', ['TASKPANE_SCROLL_BTN'], R(18, 14, 3)),
    ('TABS/3D', 'BUTTON', ['TAB_3D'], R(24, 20, 5, (3, 3, 3, 0))),
    ('TABS/FLAT', 'BUTTON', ['TAB_FLAT'], R(24, 20, 4, (3, 3, 3, 0))),
    ('OUTLOOK/PAGEBUTTON', 'BACK', ['OUTLOOK_BTN_PAGE'], R(22, 22, 4)),
    ('OUTLOOK/SPLITTER', 'BACK', ['OUTLOOK_SPLITTER'], R(22, 8, 1, (1, 1, 1, 1))),
    ('OUTLOOK/BAR', 'BACK', ['OUTLOOK_BAR_BACK'], R(22, 22, 1)),
] + [
    ('SLIDER', 'THUMB_' + k, ['SLIDER_THUMB_' + k], R(11, 20, 4, (2, 2, 2, 2))) for k in 'BHTRVL'
] + [
    ('CALCULATOR', 'BUTTON', ['CALC_BTN'], R(24, 22, 5)),
    ('RIBBON/CATEGORY', 'BACK', ['RB_CAT_BACK'], R(30, 30, 1, (4, 4, 4, 4))),
    ('RIBBON/CATEGORY/TAB', 'BUTTON', ['RB_CAT_TAB'], R(30, 22, 5, (4, 4, 4, 0))),
    ('RIBBON/CATEGORY', 'TAB_SEPARATOR', ['RB_CAT_TAB_SEP'], R(1, 22, 1, (0, 0, 0, 0))),
    ('RIBBON/CATEGORY', 'BUTTON_PAGE_L', ['RB_BTN_PAGE_L'], R(12, 22, 3)),
    ('RIBBON/CATEGORY', 'BUTTON_PAGE_R', ['RB_BTN_PAGE_R'], R(12, 22, 3)),
    ('RIBBON/PANEL/BACK', 'TOP', ['RB_PNL_BACK_T'], R(30, 30, 2, (4, 4, 4, 4))),
    ('RIBBON/PANEL/BACK', 'BOTTOM', ['RB_PNL_BACK_B'], R(30, 16, 2, (4, 4, 4, 4))),
    ('RIBBON/PANEL/CAPTION', 'LAUNCH_BTN', ['RB_BTN_LAUNCH'], R(15, 14, 3)),
    ('RIBBON/PANEL/CAPTION', 'LAUNCH_ICON', ['RB_BTN_LAUNCH_ICON'], S(7, 7, 1)),
    ('RIBBON/PANEL', 'SEPARATOR', ['RB_PNL_SEPARATOR'], S(2, 60, 1)),
    ('RIBBON/PANEL', 'QAT', ['RB_PNL_QAT'], R(22, 22, 1)),
] + [
    # Group buttons: normal, hot, pressed, checked, checked and hot, checked and pressed.
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_GROUP_' + k, ['RB_BTN_GRP_' + k], R(22, 22, 6)) for k in 'FMLS'
] + [
    # Their split parts add the focused (command 6, menu 5) and checked-disabled (command 5) pictures.
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_GROUPMENU_%s_%s' % (p, q), ['RB_BTN_GRPMENU_%s_%s' % (p, q)], R(22, 22, 7))
    for p in 'FML' for q in 'CM'
] + [
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_NORMAL_S', ['RB_BTN_NORMAL_S'], R(22, 22, 4)),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_NORMAL_B', ['RB_BTN_NORMAL_B'], R(40, 60, 4, (4, 4, 4, 4))),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_DEFAULT', ['RB_BTN_DEF'], R(40, 80, 4, (4, 4, 4, 4))),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_DEFAULT_ICON', ['RB_BTN_DEF_ICON'], R(32, 32, 1)),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_DEFAULT_IMAGE', ['RB_BTN_DEF_IMAGE'], S(16, 16, 1)),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_DEFAULT_QAT', ['RB_BTN_DEF_QAT'], R(22, 22, 4)),
] + [
    # Split buttons' parts, up to the focused command part (5).
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_MENU_%s_%s' % (p, q), ['RB_BTN_MENU_%s_%s' % (p, q)], R(22, 22, 6))
    for p in 'HV' for q in 'CM'
] + [
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_CHECK', ['RB_BTN_CHECK'], R(15, 15, 12, (0, 0, 0, 0))),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_RADIO', ['RB_BTN_RADIO'], R(15, 15, 8, (0, 0, 0, 0))),
    # Push buttons: normal, hot, pressed, checked, checked hot, default, disabled.
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_PUSH', ['RB_BTN_PUSH'], R(22, 22, 7)),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_GROUP', ['RB_BTN_GRP'], R(22, 22, 1)),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_PNL_T', ['RB_BTN_PALETTE_T'], R(16, 20, 4, (2, 2, 2, 2))),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_PNL_M', ['RB_BTN_PALETTE_M'], R(16, 20, 4, (2, 2, 2, 2))),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_PNL_B', ['RB_BTN_PALETTE_B'], R(16, 20, 4, (2, 2, 2, 2))),
    # The ribbon's edit button reads the combo box's picture (the same parameters).
    ('RIBBON/PANEL/EDIT/BUTTON', 'IMAGE', ['COMBOBOX_BTN'], R(14, 20, 4, (2, 2, 2, 2))),
    ('RIBBON/CONTEXT/CATEGORY', 'BACK', ['RB_CTX_%s_CAT_BACK' % c for c in CTX], R(30, 30, 1, (4, 4, 4, 4))),
    ('RIBBON/CONTEXT/CATEGORY/TAB', 'BUTTON', ['RB_CTX_%s_CAT_TAB' % c for c in CTX], R(30, 22, 5, (4, 4, 4, 0))),
    ('RIBBON/CONTEXT/CATEGORY/CAPTION', 'BACK', ['RB_CTX_%s_CAT_CAPTION' % c for c in CTX], R(30, 20, 1)),
    ('RIBBON/CONTEXT/CATEGORY', 'BUTTON_DEFAULT', ['RB_CTX_%s_BTN_DEF' % c for c in CTX],
     R(40, 80, 4, (4, 4, 4, 4))),
    ('RIBBON/CONTEXT/PANEL/BACK', 'TOP', ['RB_CTX_PNL_BACK_T'], R(30, 30, 2, (4, 4, 4, 4))),
    ('RIBBON/CONTEXT/PANEL/BACK', 'BOTTOM', ['RB_CTX_PNL_BACK_B'], R(30, 16, 2, (4, 4, 4, 4))),
    ('RIBBON/CONTEXT', 'SEPARATOR', ['RB_CTX_SEPARATOR'], R(4, 22, 1, (0, 0, 0, 0))),
    ('RIBBON', 'MAIN_BUTTON', ['RB_BTN_MAIN'], R(38, 38, 3, (0, 0, 0, 0))),
    ('RIBBON/MAIN', 'BACK', ['RB_PNL_MAIN'], R(30, 30, 1, (4, 4, 4, 4))),
    ('RIBBON/MAIN', 'BORDER', ['RB_PNL_MAIN_BRD'], R(30, 30, 1, (4, 4, 4, 4))),
    ('RIBBON/MAIN', 'BUTTON', ['RB_BTN_PNL_MAIN'], R(22, 22, 3)),
    ('RIBBON/CAPTION', 'QA', ['RB_CAPTION_QA'], R(30, 26, 1, (6, 4, 6, 4))),
    ('RIBBON/CAPTION', 'QA_GLASS', ['RB_CAPTION_QA_GLASS'], R(30, 26, 1, (6, 4, 6, 4))),
    ('RIBBON/STATUS', 'PANE_BUTTON', ['RB_BTN_STATUS_PANE'], R(22, 22, 4)),
    ('RIBBON/STATUS/SLIDER', 'THUMB', ['RB_SLIDER_THUMB'], R(11, 16, 4, (0, 0, 0, 0))),
] + [
    ('RIBBON/STATUS/SLIDER', 'THUMB_' + k, ['RB_SLIDER_THUMB_' + k], R(11, 16, 4, (0, 0, 0, 0))) for k in 'HTRVL'
] + [
    ('RIBBON/STATUS/SLIDER', 'PLUS', ['RB_SLIDER_BTN_PLUS'], R(16, 16, 4, (0, 0, 0, 0))),
    ('RIBBON/STATUS/SLIDER', 'MINUS', ['RB_SLIDER_BTN_MINUS'], R(16, 16, 4, (0, 0, 0, 0))),
] + [
    ('RIBBON/STATUS/PROGRESS', k, ['RB_PROGRESS_' + k], R(20, 14, 1, (2, 2, 2, 2)))
    for k in ('BACK', 'NORMAL', 'NORMAL_EXT', 'INFINITY')
] + [
    ('RIBBON/STATUS/PROGRESS', k + '_V', ['RB_PROGRESS_%s_V' % k], R(14, 20, 1, (2, 2, 2, 2)))
    for k in ('BACK', 'NORMAL', 'NORMAL_EXT', 'INFINITY')
] + [
    ('RIBBON/BORDERS', 'QAT', ['RB_BRD_QAT'], R(16, 16, 1, (4, 4, 4, 4))),
    ('RIBBON/BORDERS', 'FLOATY', ['RB_BRD_FLOATY'], R(16, 16, 1, (4, 4, 4, 4))),
    ('RIBBON/BORDERS', 'PANEL', ['RB_BRD_PNL'], R(16, 16, 1, (4, 4, 4, 4))),
    ('RIBBON/KEYTIP', 'BACK', ['RB_KEYTIP_BACK'], R(16, 16, 1, (3, 3, 3, 3))),
]

# (path, key, palette role): the colours each style writes.
OFFICE2007_COLOURS = [
    ('GLOBALS', k, r) for k, r in (
        ('BarText', 'text'), ('BarFace', 'face'), ('ActiveCaption', 'face'), ('CaptionText', 'text'),
        ('InactiveCaption', 'inactive_caption'), ('InactiveCaptionText', 'caption_text_inactive'), ('BarShadow', 'dark'),
        ('BarDkShadow', 'border'), ('BarLight', 'light'), ('BarHilite', 'white'),
        ('FloatToolBarBorder', 'border'), ('HighlightGradientDark', 'hot_dark'),
        ('HighlightGradientLight', 'hot_light'), ('HighlightDnGradientDark', 'pressed_dark'),
        ('HighlightDnGradientLight', 'pressed_light'), ('PressedButtonBorder', 'accent'),
        ('Highlight', 'accent'), ('HighlightText', 'white'), ('DlgBackColor', 'dialog'),
        ('DlgButtonsAreaColor', 'face'))
] + [
    ('MAINWND/CAPTION', k, r) for k, r in (
        ('ActiveStart', 'caption_active_start'), ('ActiveFinish', 'caption_active_finish'),
        ('InactiveStart', 'caption_inactive_start'), ('InactiveFinish', 'caption_inactive_finish'), ('ActiveText', 'text'), ('InactiveText', 'caption_text_inactive'),
        ('ActiveTitleText', 'caption_text'), ('InactiveTitleText', 'caption_text_inactive'))
] + [
    ('MAINWND', 'MainClientArea', 'dark'),
    ('MENU', 'Light', 'menu_back'), ('MENU', 'Rarely', 'light'), ('MENU', 'Border', 'border'),
    ('MENU', 'Separator1', 'dark'), ('MENU', 'Separator2', 'white'), ('MENU', 'GroupBackground', 'menu_group'),
    ('MENU', 'GroupText', 'menu_text'), ('MENU', 'ItemBorder', 'accent'), ('MENU', 'TextNormal', 'menu_text'),
    ('MENU', 'TextHighlighted', 'hot_text'), ('MENU', 'TextDisabled', 'menu_text_dis'),
    ('BARS/DEFAULT', 'Bkgnd', 'face'), ('BARS/DEFAULT', 'GradientLight', 'light'),
    ('BARS/DEFAULT', 'GradientDark', 'face'),
    ('BARS/TOOLBAR', 'GradientLight', 'light'), ('BARS/TOOLBAR', 'GradientDark', 'face'),
    ('BARS/TOOLBAR', 'TextNormal', 'text'), ('BARS/TOOLBAR', 'TextHighlighted', 'hot_text'),
    ('BARS/TOOLBAR', 'TextDisabled', 'text_dis'), ('BARS/TOOLBAR', 'BottomLineColor', 'dark'),
    ('BARS/MENUBAR', 'TextNormal', 'text'), ('BARS/MENUBAR', 'TextHighlighted', 'hot_text'),
    ('BARS/MENUBAR', 'TextDisabled', 'text_dis'),
    ('BARS/STATUSBAR', 'TextNormal', 'text'),
    ('BARS/CAPTIONBAR', 'GradientLight', 'light'), ('BARS/CAPTIONBAR', 'GradientDark', 'face'),
    ('BARS/CAPTIONBAR', 'TextNormal', 'text'),
    ('EDIT', 'BorderNormal', 'dark'), ('EDIT', 'BorderHighlighted', 'accent'), ('EDIT', 'Selection', 'accent'),
    ('COMBO', 'BorderNormal', 'dark'), ('COMBO', 'BorderHighlighted', 'accent'),
    ('TASK', 'GradientDark', 'face'), ('TASK', 'GradientLight', 'light'),
    ('TABS/3D', 'TextActive', 'text'), ('TABS/FLAT', 'TextActive', 'text'),
    # The header control: light items in the menu text, hot items in the pale gold of hot buttons
    # under their text, pressed items in the bars' face under the bar text. The look takes each
    # state's colours as they stand, so a state left out would be filled and written in black.
    ('HEADER', 'NormalStart', 'menu_back'), ('HEADER', 'NormalFinish', 'header'), ('HEADER', 'NormalBorder', 'dark'),
    ('HEADER', 'TextNormal', 'menu_text'),
    ('HEADER', 'HighlightedStart', 'hot_light'), ('HEADER', 'HighlightedFinish', 'hot_dark'),
    ('HEADER', 'HighlightedBorder', 'accent_dark'), ('HEADER', 'TextHighlighted', 'hot_text'),
    ('HEADER', 'PressedStart', 'face'), ('HEADER', 'PressedFinish', 'light'),
    ('HEADER', 'PressedBorder', 'border'), ('HEADER', 'TextPressed', 'text'),
    ('PLANNER', 'WorkColor', 'white'),
    ('GRID', 'GroupLine', 'dark'),
    ('POPUP', 'GradientFillLight', 'white'), ('POPUP', 'GradientFillDark', 'light'),
    ('CALCULATOR', 'TextNumber', 'text'),
    ('RIBBON/CATEGORY/TAB', 'TextNormal', 'text'), ('RIBBON/CATEGORY/TAB', 'TextActive', 'text'),
    ('RIBBON/PANEL', 'TextNormal', 'text'), ('RIBBON/PANEL/CAPTION', 'TextNormal', 'text'),
    # A hot panel only lightens, so its labels keep the panel's text colour.
    ('RIBBON/PANEL', 'TextHighlighted', 'text'), ('RIBBON/PANEL/CAPTION', 'TextHighlighted', 'text'),
    ('RIBBON/MAIN', 'Bkgnd', 'menu_back'),
    ('RIBBON/KEYTIP', 'TextNormal', 'text'),
    ('RIBBON/HYPERLINK', 'Inactive', 'accent'), ('RIBBON/HYPERLINK', 'Active', 'accent_dark'),
    ('OUTLOOK/PAGEBUTTON', 'TextHighlighted', 'hot_text'),
]

# The grid's header in the Office 2007 styles: the header control's colours, and the sign the
# select-all corner and the sort arrows are drawn in (a gradient, normal and pressed), which reads
# at 3:1 or more on the header's normal and pressed fills and on the select-all corner's back
# (halfway between the header's normal start and border). The grid writes its labels in one
# colour, the system's button text (black), whether the item is pressed or not, so the pressed
# fill stays light enough for it (grid_pressed_start, grid_pressed_finish). The Office 2010
# styles draw their grids through the same painters and give the same keys; the other looks'
# styles give no sign, so their grids keep the Office 2003 arrow.
GRID_HEADER_FILLS = [
    ('GRID/HEADER', k, r) for k, r in (
        ('NormalStart', 'menu_back'), ('NormalFinish', 'header'), ('NormalBorder', 'dark'),
        ('PressedStart', 'grid_pressed_start'), ('PressedFinish', 'grid_pressed_finish'),
        ('PressedBorder', 'border'))
]
OFFICE2007_GRID_HEADER = GRID_HEADER_FILLS + [
    ('GRID/HEADER/ALL_AREA', k, r) for k, r in (
        ('NormalSignStart', 'sign_start'), ('NormalSignFinish', 'sign_finish'),
        ('PressedSignStart', 'sign_pressed_start'), ('PressedSignFinish', 'sign_pressed_finish'))
]

# The Carbon reader's own keys, on top of the Office 2007 ones its document also carries (the
# Office 2007 readers read the Carbon document too): the normal and close caption buttons in
# both sizes with hot backgrounds, the frame's side borders, the floating mini frames, and the
# colours only Carbon reads (links, gutters, separators, the tabs' 3D and flat colours).
CARBON = OFFICE2007 + [
    ('MAINWND/CAPTION/BUTTONS/NORMAL', None, ['SYS_BTN_BACK_H'], R(20, 18, 3)),
    ('MAINWND/CAPTION/BUTTONS/CLOSE', 'IconSize', ['SYS_BTN_CLOSE'], ISZ(10, 10, 2)),
    ('MAINWND/CAPTION/BUTTONS/CLOSE', None, ['SYS_BTN_BACK_C', 'SYS_BTN_BACK_C_H'], R(20, 18, 3)),
    ('MAINWND/CAPTION/BUTTONS/NORMAL_SMALL', 'IconSize',
     ['SYS_BTN_RESTORE_S', 'SYS_BTN_MAXIMIZE_S', 'SYS_BTN_MINIMIZE_S', 'SYS_BTN_HELP_S'], ISZ(8, 8, 2)),
    # The small normal buttons read the two normal pictures with parameters of their own.
    ('MAINWND/CAPTION/BUTTONS/NORMAL_SMALL', None, [], R(20, 18, 3, (2, 2, 2, 2))),
    ('MAINWND/CAPTION/BUTTONS/CLOSE_SMALL', 'IconSize', ['SYS_BTN_CLOSE_S'], ISZ(8, 8, 2)),
    ('MAINWND/CAPTION/BUTTONS/CLOSE_SMALL', None, ['SYS_BTN_BACK_C_S', 'SYS_BTN_BACK_C_H_S'],
     R(16, 14, 3, (2, 2, 2, 2))),
    ('MAINWND', 'BORDER_L', ['MAINBRD_L'], R(12, 12, 2, (4, 4, 4, 4))),
    ('MAINWND', 'BORDER_R', ['MAINBRD_R'], R(12, 12, 2, (4, 4, 4, 4))),
    ('MAINWND', 'BORDER_TB', ['MAINBRD_TB'], R(12, 12, 2, (4, 4, 4, 4))),
    ('MINIWND/CAPTION', 'BORDER', ['MINIBRD_CAPTION'], R(30, 20, 2, (6, 6, 6, 2))),
    ('MINIWND/CAPTION', 'BUTTONS', ['MINI_SYS_BTN'], R(16, 14, 3, (2, 2, 2, 2))),
    ('MINIWND', 'BORDER', ['MINIBRD'], R(12, 12, 2, (4, 4, 4, 4))),
    ('MINIWND', 'BORDER_TB', ['MINIBRD_TB'], R(12, 12, 2, (4, 4, 4, 4))),
]

CARBON_COLOURS = OFFICE2007_COLOURS + [
    ('GLOBALS', 'HighlightCheckedGradientDark', 'pressed_light'),
    ('GLOBALS', 'HighlightCheckedGradientLight', 'pressed_dark'),
    ('GLOBALS', 'LinkText', 'accent'), ('GLOBALS', 'LinkHotText', 'hot_light'), ('GLOBALS', 'ActionText', 'accent'),
    ('MENU', 'GutterLight', 'face'), ('MENU', 'GutterDark', 'dark'),
    ('BARS/TOOLBAR', 'GradientVertLight', 'light'), ('BARS/TOOLBAR', 'GradientVertDark', 'face'),
    ('BARS/TOOLBAR', 'CustomizeButtonGradientLight', 'light'),
    ('BARS/TOOLBAR', 'CustomizeButtonGradientDark', 'dark'),
    ('BARS/TOOLBAR', 'SeparatorLight', 'light'), ('BARS/TOOLBAR', 'SeparatorDark', 'border'),
    ('BARS/MENUBAR', 'GradientLight', 'light'), ('BARS/MENUBAR', 'GradientDark', 'face'),
    ('TABS', 'TextColorActive', 'text'), ('TABS', 'TextColorInactive', 'text_dis'),
    ('TABS/3D', 'TextInactive', 'text_dis'), ('TABS/FLAT', 'TextInactive', 'text_dis'),
    ('OUTLOOK/CAPTION', 'TextNormal', 'text'), ('OUTLOOK/PAGEBUTTON', 'TextNormal', 'text'),
] + [
    ('TABS/' + kind, k, r) for kind in ('3D', 'FLAT') for k, r in (
        ('Face', 'face'), ('Black', 'border'), ('Dark', 'dark'), ('DarkShadow', 'border'), ('Light', 'light'),
        ('Highlight', 'white'))
]

# The Scenic reader's own keys, on top of the Office 2007 ones its document also carries (the
# Office 2007 readers read the Scenic document too): the single panel background with its
# separator, the tab frame, the panel border, the context colours' separators and panels, and
# the colours only Scenic reads.
SCENIC = OFFICE2007 + [
    ('RIBBON/CATEGORY', 'TAB_FRAME', ['RB_CAT_TAB_FRAME'], R(30, 22, 1, (4, 4, 4, 0))),
    ('RIBBON/PANEL/BACK', 'FULL', ['RB_PNL_BACK'], R(30, 40, 2, (4, 4, 4, 18))),
    ('RIBBON/PANEL/BACK', 'SEPARATOR', ['RB_PNL_BACK_SEP'], R(2, 40, 1, (0, 4, 0, 4))),
    ('RIBBON/CONTEXT/CATEGORY', 'SEPARATOR', ['RB_CTX_%s_CAT_SEPARATOR' % c for c in CTX],
     R(1, 22, 2, (0, 0, 0, 0))),
    ('RIBBON/CONTEXT/CATEGORY', 'PANEL', ['RB_CTX_%s_CAT_PANEL' % c for c in CTX], R(30, 40, 2, (4, 4, 4, 18))),
    ('RIBBON/BORDERS', 'PANEL', ['RB_BRD_PANEL'], R(16, 16, 1, (4, 4, 4, 4))),
]

# The Office 2010 reader's own keys, on top of the Office 2007 ones its document also carries:
# the category's tab frame, one full panel background, the minimize icon (normal, minimised) and
# the group separator, per context colour the separator, panel and tab glow, and the backstage
# view's panel, buttons (normal, hot, pressed; the push button's seven states), icons and
# separator lines. This look's split and group split buttons take states up to 6, so their
# pictures have seven; the outlook bar's toolbar buttons take the page button's fifth picture
# (hot while pressed).
SPLIT_KEYS = ('BUTTON_MENU_', 'BUTTON_GROUPMENU_')
MORE_STATES_2010 = {'OUTLOOK_BTN_PAGE': 5}


def states_2010(tag, images, kind):
    if (tag or '').startswith(SPLIT_KEYS):
        return 7
    return MORE_STATES_2010.get(images[0] if images else None, kind[3])


OFFICE2010 = [
    (path, tag, images,
     R(kind[1], kind[2], states_2010(tag, images, kind), kind[4]) if kind[0] == 'renderer' else kind)
    for path, tag, images, kind in OFFICE2007
] + [
    ('RIBBON/CATEGORY', 'TAB_FRAME', ['RB_CAT_TAB_FRAME'], R(30, 6, 1, (4, 0, 4, 0))),
    ('RIBBON/PANEL/BACK', 'FULL', ['RB_PNL_BACK'], R(30, 40, 2, (4, 4, 4, 18))),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_MINIMIZE_ICON', ['RB_BTN_MINIMIZE_ICON'], S(9, 9, 2)),
    ('RIBBON/PANEL/BUTTONS', 'BUTTON_GROUP_SEPARATOR', ['RB_BTN_GRP_SEPARATOR'], R(2, 22, 1, (0, 0, 0, 0))),
    ('RIBBON/CONTEXT/CATEGORY/TAB', 'GLOW', ['RB_CTX_%s_CAT_TAB_GLOW' % c for c in CTX], R(40, 12, 1, (6, 2, 6, 2))),
    ('RIBBON/CONTEXT/CATEGORY', 'SEPARATOR', ['RB_CTX_%s_CAT_SEPARATOR' % c for c in CTX],
     R(2, 22, 1, (0, 0, 0, 0))),
    ('RIBBON/CONTEXT/CATEGORY', 'PANEL', ['RB_CTX_%s_CAT_PANEL' % c for c in CTX], R(30, 40, 2, (4, 4, 4, 18))),
    ('RIBBON/BACKSTAGE', 'PANEL_BACK', ['RB_BS_PNL_BACK'], R(30, 30, 1, (4, 4, 4, 4))),
    ('RIBBON/BACKSTAGE', 'BUTTON_NORMAL', ['RB_BS_BTN_NORMAL'], R(40, 24, 3)),
    ('RIBBON/BACKSTAGE', 'BUTTON_VIEW', ['RB_BS_BTN_VIEW'], R(40, 40, 3)),
    ('RIBBON/BACKSTAGE', 'BUTTON_VIEW_ICON', ['RB_BS_BTN_VIEW_ICON'], S(8, 16, 1)),
    ('RIBBON/BACKSTAGE', 'BUTTON_LIST_ICON', ['RB_BS_BTN_LIST_ICON'], S(8, 16, 1)),
    ('RIBBON/BACKSTAGE', 'SEPARATOR_HORZ', ['RB_BS_SEP_H'], S(8, 1, 1)),
    ('RIBBON/BACKSTAGE', 'SEPARATOR_VERT', ['RB_BS_SEP_V'], S(1, 8, 1)),
    ('RIBBON/BACKSTAGE', 'BUTTON_PUSH', ['RB_BS_BTN_PUSH'], R(24, 22, 7)),
]

OFFICE2010_COLOURS = OFFICE2007_COLOURS + [
    ('RIBBON/BACKSTAGE', 'TextNormal', 'text'), ('RIBBON/BACKSTAGE', 'TextHighlighted', 'hot_text'),
    ('RIBBON/BACKSTAGE', 'TextActive', 'text'), ('RIBBON/BACKSTAGE', 'TextDisabled', 'text_dis'),
] + OFFICE2007_GRID_HEADER

SCENIC_COLOURS = OFFICE2007_COLOURS + [
    ('GLOBALS', 'GrayedText', 'text_dis'), ('GLOBALS', 'HighlightNormal', 'hot_dark'),
    ('GLOBALS', 'HighlightDown', 'pressed_dark'), ('GLOBALS', 'HighlightChecked', 'pressed_light'),
    ('RIBBON/CATEGORY/TAB', 'TextHighlighted', 'accent_dark'), ('RIBBON/CATEGORY/TAB', 'TextDisabled', 'text_dis'),
    ('RIBBON/PANEL/BUTTONS', 'TextNormal', 'text'), ('RIBBON/PANEL/BUTTONS', 'TextHighlighted', 'text'),
    ('RIBBON/PANEL/BUTTONS', 'TextDisabled', 'text_dis'),
    ('RIBBON/PANEL/EDIT', 'Normal', 'white'), ('RIBBON/PANEL/EDIT', 'BorderNormal', 'dark'),
    ('RIBBON/PANEL/EDIT', 'BorderHighlighted', 'accent'), ('RIBBON/PANEL/EDIT', 'Selection', 'accent'),
]

# Roles a palette may leave out, and the role that stands in for them (followed until a palette
# has one). The text roles name the surfaces they are read on: menu_text on the menu's back,
# hot_text on the hot and pressed fills, text on the bars' faces.
ROLE_FALLBACKS = {
    'inactive_caption': 'light', 'caption_text_inactive': 'text_dis',
    'menu_back': 'white', 'menu_group': 'light', 'menu_text': 'text', 'menu_text_dis': 'text_dis',
    'hot_text': 'text', 'dialog': 'light', 'header': 'light',
    'checked_light': 'white', 'checked_dark': 'light',
    'panel_hot_light': 'hot_light', 'panel_hot_dark': 'hot_dark',
    # Check boxes and radio buttons: the menus' back and text, framed in the border colour.
    'box_face': 'menu_back', 'box_ink': 'menu_text', 'box_ink_dis': 'menu_text_dis', 'box_frame': 'border',
    'scroll_light': 'white', 'scroll_face': 'light', 'scroll2_light': 'scroll_light', 'scroll2_face': 'scroll_face',
    'scroll_hot_light': 'hot_light', 'scroll_hot_dark': 'hot_dark',
    'scroll_pressed_light': 'pressed_light', 'scroll_pressed_dark': 'pressed_dark',
    'caption_hot_light': 'hot_light', 'caption_hot_dark': 'hot_dark',
    # The frame caption's gradient, active and inactive.
    'caption_active_start': 'face', 'caption_active_finish': 'light',
    'caption_inactive_start': 'light', 'caption_inactive_finish': 'white',
    # The grid header's pressed gradient: the header control's.
    'grid_pressed_start': 'face', 'grid_pressed_finish': 'light',
}


def role(pal, name):
    while name not in pal:
        name = ROLE_FALLBACKS[name]
    return pal[name]

PALETTES = {
    # The greys of disabled text are dark enough to read at 3:1 on the bars' faces, and the text on
    # hot and pressed buttons (hot_text) at 4.5:1 on the orange.
    'BLUE_': dict(face=(191, 219, 255), light=(227, 239, 255), dark=(141, 178, 227), border=(101, 147, 207),
                  text=(21, 66, 139), text_dis=(105, 105, 105), white=(255, 255, 255), accent=(255, 189, 105),
                  accent_dark=(251, 140, 60), hot_light=(255, 245, 204), hot_dark=(255, 219, 117),
                  pressed_light=(255, 189, 105), pressed_dark=(251, 140, 60), caption_text=(36, 72, 128),
                  hot_text=(14, 48, 104), sign_start=(76, 115, 183), sign_finish=(62, 106, 170),
                  sign_pressed_start=(33, 75, 142), sign_pressed_finish=(21, 66, 139)),
    # Black: dark bars, captions and dialogs with white text; the popup menus, headers and the
    # application menu are light with dark text, and so are the hot and pressed orange fills.
    'BLACK_': dict(face=(83, 83, 83), light=(104, 104, 104), dark=(60, 60, 60), border=(40, 40, 40),
                   text=(255, 255, 255), text_dis=(196, 196, 196), white=(235, 235, 235), accent=(255, 189, 105),
                   accent_dark=(251, 140, 60), hot_light=(255, 245, 204), hot_dark=(255, 219, 117),
                   pressed_light=(255, 189, 105), pressed_dark=(251, 140, 60), caption_text=(230, 230, 230),
                   # The pale grey of the other styles would put the grey inactive caption text
                   # on a background of nearly its own brightness.
                   inactive_caption=(60, 60, 60), caption_text_inactive=(200, 200, 200),
                   menu_group=(214, 214, 214), header=(206, 206, 206), menu_text=(24, 24, 24), menu_text_dis=(112, 112, 112),
                   hot_text=(32, 32, 32), checked_light=(74, 74, 74), checked_dark=(60, 60, 60),
                   panel_hot_light=(94, 94, 94), panel_hot_dark=(86, 86, 86),
                   scroll_light=(250, 250, 250), scroll_face=(236, 236, 236),
                   # The caption stays dark, active and inactive, under its light title and glyphs.
                   scroll2_light=(64, 64, 64), scroll2_face=(48, 48, 48),
                   caption_active_finish=(92, 92, 92), caption_inactive_start=(60, 60, 60),
                   caption_inactive_finish=(74, 74, 74),
                   # The grid's header presses to a darker light grey than it rests in, not to
                   # the header control's dark grey, under its black labels; its sort sign is
                   # dark on both and on the mid grey select-all corner.
                   grid_pressed_start=(170, 170, 170), grid_pressed_finish=(196, 196, 196),
                   sign_start=(64, 64, 64), sign_finish=(40, 40, 40),
                   sign_pressed_start=(40, 40, 40), sign_pressed_finish=(20, 20, 20)),
    'AQUA_': dict(face=(164, 220, 216), light=(217, 243, 240), dark=(107, 178, 172), border=(62, 140, 134),
                  text=(20, 80, 76), text_dis=(84, 102, 100), white=(255, 255, 255), accent=(255, 204, 128),
                  accent_dark=(242, 150, 60), hot_light=(255, 247, 214), hot_dark=(255, 222, 128),
                  pressed_light=(255, 204, 128), pressed_dark=(242, 150, 60), caption_text=(30, 100, 96),
                  hot_text=(12, 60, 56), sign_start=(52, 128, 122), sign_finish=(36, 104, 99),
                  sign_pressed_start=(20, 80, 76), sign_pressed_finish=(12, 60, 56)),
    'SILVER_': dict(face=(208, 212, 221), light=(237, 239, 243), dark=(165, 172, 184), border=(120, 128, 142),
                    text=(76, 83, 92), text_dis=(105, 105, 105), white=(255, 255, 255), accent=(255, 189, 105),
                    accent_dark=(251, 140, 60), hot_light=(255, 245, 204), hot_dark=(255, 219, 117),
                    pressed_light=(255, 189, 105), pressed_dark=(251, 140, 60), caption_text=(70, 78, 90),
                    hot_text=(40, 44, 50), sign_start=(112, 120, 134), sign_finish=(88, 96, 108),
                    sign_pressed_start=(60, 66, 76), sign_pressed_finish=(40, 44, 50)),
    # Office 2010: flatter and lighter than their Office 2007 namesakes, hot states in a paler gold.
    'BLUE2010_': dict(face=(207, 221, 238), light=(233, 240, 248), dark=(160, 184, 214), border=(132, 157, 189),
                      text=(30, 57, 91), text_dis=(108, 108, 108), white=(255, 255, 255), accent=(243, 205, 99),
                      accent_dark=(194, 150, 62), hot_light=(253, 238, 179), hot_dark=(252, 219, 129),
                      pressed_light=(252, 206, 118), pressed_dark=(248, 182, 80), caption_text=(30, 57, 91),
                      sign_start=(84, 114, 153), sign_finish=(62, 92, 130),
                      sign_pressed_start=(44, 72, 108), sign_pressed_finish=(30, 57, 91)),
    'SILVER2010_': dict(face=(223, 227, 232), light=(245, 246, 247), dark=(188, 193, 200), border=(150, 156, 165),
                        text=(59, 59, 59), text_dis=(108, 108, 108), white=(255, 255, 255), accent=(243, 205, 99),
                        accent_dark=(194, 150, 62), hot_light=(253, 238, 179), hot_dark=(252, 219, 129),
                        pressed_light=(252, 206, 118), pressed_dark=(248, 182, 80), caption_text=(59, 59, 59),
                        sign_start=(108, 112, 118), sign_finish=(84, 88, 94),
                        sign_pressed_start=(59, 59, 59), sign_pressed_finish=(40, 40, 40)),
    # Black 2010: as Black, a lighter grey.
    'BLACK2010_': dict(face=(96, 96, 96), light=(108, 108, 108), dark=(70, 70, 70), border=(48, 48, 48),
                       text=(240, 240, 240), text_dis=(196, 196, 196), white=(225, 225, 225), accent=(243, 205, 99),
                       accent_dark=(194, 150, 62), hot_light=(253, 238, 179), hot_dark=(252, 219, 129),
                       pressed_light=(252, 206, 118), pressed_dark=(248, 182, 80), caption_text=(240, 240, 240),
                       inactive_caption=(70, 70, 70), caption_text_inactive=(204, 204, 204),
                       menu_group=(206, 206, 206), header=(200, 200, 200), menu_text=(20, 20, 20), menu_text_dis=(100, 100, 100),
                       hot_text=(30, 30, 30), checked_light=(84, 84, 84), checked_dark=(70, 70, 70),
                       panel_hot_light=(100, 100, 100), panel_hot_dark=(92, 92, 92),
                       scroll_light=(250, 250, 250), scroll_face=(236, 236, 236),
                       caption_active_finish=(90, 90, 90), caption_inactive_start=(70, 70, 70),
                       caption_inactive_finish=(84, 84, 84),
                       # As Black's: the grid's header presses to a light grey under its black
                       # labels, not to the header control's dark grey, and its sign is dark.
                       grid_pressed_start=(164, 164, 164), grid_pressed_finish=(188, 188, 188),
                       sign_start=(64, 64, 64), sign_finish=(40, 40, 40),
                       sign_pressed_start=(40, 40, 40), sign_pressed_finish=(20, 20, 20)),
    # Carbon: dark greys with a steel-blue accent; its menus, headers and hot fills stay dark too,
    # under the light text.
    'CARBON_': dict(face=(58, 60, 64), light=(86, 89, 95), dark=(38, 40, 43), border=(22, 23, 25),
                    text=(228, 230, 234), text_dis=(176, 179, 184), white=(200, 204, 210), accent=(96, 160, 224),
                    accent_dark=(52, 112, 184), hot_light=(58, 104, 160), hot_dark=(40, 84, 138),
                    pressed_light=(40, 84, 138), pressed_dark=(30, 66, 112), caption_text=(228, 230, 234),
                    # The disabled grey would leave an inactive frame's title at about 2:1 against
                    # the dark caption; this grey keeps it subdued but readable.
                    caption_text_inactive=(192, 196, 202),
                    menu_back=(44, 46, 50), checked_light=(74, 78, 84), checked_dark=(58, 60, 64),
                    box_frame=(140, 144, 150),
                    panel_hot_light=(80, 84, 90), panel_hot_dark=(66, 69, 74),
                    # Its scroll bars' arrows take the light menu text: dark buttons and channels
                    # in both visual styles, hot and pressed in the accent blues.
                    scroll_light=(52, 54, 58), scroll_face=(40, 42, 46),
                    # Hot caption buttons a clear step darker than the grey caption, under the
                    # light glyphs.
                    caption_hot_light=(20, 30, 70), caption_hot_dark=(10, 20, 46)),
    # Scenic: the pale blue-white of the Windows 7 ribbon.
    'SC_': dict(face=(220, 231, 245), light=(244, 248, 252), dark=(182, 202, 228), border=(141, 166, 200),
                text=(21, 39, 64), text_dis=(104, 110, 120), white=(255, 255, 255), accent=(170, 204, 238),
                accent_dark=(110, 156, 212), hot_light=(232, 243, 253), hot_dark=(196, 224, 250),
                pressed_light=(196, 224, 250), pressed_dark=(150, 190, 236), caption_text=(21, 39, 64)),
}

# The readers take an element wherever it stands in what is left of the text, so a section
# must stand before any element of the same name inside a section read after it (EDIT before
# RIBBON's PANEL/EDIT, HEADER before GRID/HEADER, RIBBON's CATEGORY before CONTEXT/CATEGORY):
# the documents are written in the order the readers take their elements.
OFFICE2007_ORDER = [
    'VERSION', 'GLOBALS', 'MAINWND/CAPTION', 'MAINWND', 'MENU', 'BARS/DEFAULT', 'BARS/TOOLBAR', 'BARS/MENUBAR',
    'BARS/POPUPBAR', 'BARS/STATUSBAR', 'BARS/CAPTIONBAR', 'BARS/SCROLLBAR', 'EDIT', 'COMBO', 'TASK', 'TABS',
    'HEADER', 'RIBBON/CATEGORY', 'RIBBON/PANEL/BACK', 'RIBBON/PANEL/CAPTION', 'RIBBON/PANEL/BUTTONS',
    'RIBBON/PANEL/EDIT', 'RIBBON/CONTEXT', 'RIBBON/MAIN_BUTTON', 'RIBBON/MAIN', 'RIBBON/CAPTION', 'RIBBON/STATUS',
    'RIBBON/BORDERS', 'RIBBON/KEYTIP', 'RIBBON/HYPERLINK', 'PLANNER', 'GRID', 'OUTLOOK', 'POPUP', 'SLIDER',
    'CALCULATOR',
]

# Per look: the document's resource name, VERSION NUMBER and TYPE, styles, manifest, colours and
# the order of its elements. A style is (document prefix, ID prefix): the document prefix is the
# one the look's style number puts before its document name, the ID prefix the one the document
# puts before its images' keys (and names its palette). Looks that share document prefixes (the
# blue of Office 2007 and 2010) have ID prefixes of their own, so their images do not collide in
# one module. The Office 2010, Carbon and Scenic styles carry the keys of the Office 2007 readers
# and those of their own readers.
LOOKS = {
    'office2007': dict(document='IDX_QVT_OFFICE2007_STYLE', number=2007, type=2,
                       styles=[('BLUE_', 'BLUE_'), ('BLACK_', 'BLACK_'), ('AQUA_', 'AQUA_'),
                               ('SILVER_', 'SILVER_')],
                       manifest=OFFICE2007, colours=OFFICE2007_COLOURS + OFFICE2007_GRID_HEADER,
                       order=OFFICE2007_ORDER),
    'office2010': dict(document='IDX_QVT_OFFICE2010_STYLE', number=2010, type=3,
                       styles=[('BLUE_', 'BLUE2010_'), ('SILVER_', 'SILVER2010_'), ('BLACK_', 'BLACK2010_')],
                       manifest=OFFICE2010, colours=OFFICE2010_COLOURS,
                       order=OFFICE2007_ORDER[:OFFICE2007_ORDER.index('RIBBON/CAPTION')] + ['RIBBON/BACKSTAGE'] +
                       OFFICE2007_ORDER[OFFICE2007_ORDER.index('RIBBON/CAPTION'):]),
    'carbon': dict(document='IDX_QVT_STYLE', number=2007, type=2, styles=[('CARBON_', 'CARBON_')],
                   manifest=CARBON, colours=CARBON_COLOURS,
                   order=OFFICE2007_ORDER[:4] + ['MINIWND'] + OFFICE2007_ORDER[4:]),
    'scenic': dict(document='IDX_QVT_STYLE', number=2007, type=2, styles=[('SCENIC_', 'SC_')],
                   manifest=SCENIC, colours=SCENIC_COLOURS, order=OFFICE2007_ORDER),
}

# ---- codes -----------------------------------------------------------------------------------


def image_codes(manifest, first=1):
    """Image name -> code number, in manifest order from first on (shared pictures keep their
    first code). Each look numbers on from the last look's end, so a code also tells the look."""
    codes = {}
    for _path, _tag, images, _kind in manifest:
        for name in images:
            if name not in codes:
                codes[name] = first + len(codes)
    if first + len(codes) - 1 > 1023:
        raise SystemExit('make_styles: more images than the code colours can tell apart')
    return codes


def code_colour(base, code, state):
    r, g, b = base
    return ((r & ~31) | (code & 31), (g & ~31) | ((code >> 5) & 31), (b & ~31) | (state & 31))


# ---- painting -------------------------------------------------------------------------------


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# The look of a state: roles of its border and of the top and bottom of its face.
FILLS = {
    'normal': ('border', 'light', 'face'),
    'hot': ('accent', 'hot_light', 'hot_dark'),
    'hot_framed': ('border', 'hot_light', 'hot_dark'),
    'pressed': ('accent_dark', 'pressed_light', 'pressed_dark'),
    'checked': ('dark', 'checked_light', 'checked_dark'),
    'default': ('accent', 'light', 'face'),
    'menu': ('border', 'menu_back', 'menu_back'),
    'panel_hot': ('accent', 'panel_hot_light', 'panel_hot_dark'),
    # Scroll-bar channels and arrow buttons at rest: the painters draw the arrows in the menu
    # glyphs' colour (grey when disabled), so a style with dark menu text keeps these light, and
    # Carbon, whose menu text is light, keeps them dark.
    'scroll': ('border', 'scroll_light', 'scroll_face'),
    'scroll_hot': ('accent', 'scroll_hot_light', 'scroll_hot_dark'),
    'scroll_pressed': ('accent_dark', 'scroll_pressed_light', 'scroll_pressed_dark'),
    # The first (visual style 2) channel and arrow buttons at rest: the Office 2007 painter draws
    # their arrows light grey in the Black style, so that style keeps them dark.
    'scroll_style2': ('border', 'scroll2_light', 'scroll2_face'),
    # A caption button under the pointer where the look draws no hot glyph.
    'caption_hot': ('border', 'caption_hot_light', 'caption_hot_dark'),
}
CYCLE = ('normal', 'hot', 'pressed', 'checked')

# What each state of a picture that carries text means, so that the text the painters put on it
# reads on it; the other pictures repeat normal, hot, pressed, checked (one state: normal).
STATE_FILLS = {
    # Push buttons: normal, hot, pressed, checked, checked and hot, default, disabled.
    'RB_BTN_PUSH': ('normal', 'hot', 'pressed', 'checked', 'hot', 'default', 'normal'),
    # Toolbar buttons: disabled and checked, hot, pressed, checked and pressed, checked and hot.
    'TB_BTN': ('normal', 'hot', 'pressed', 'pressed', 'hot', 'checked'),
    # Menu bar buttons: hot, dropped.
    'MB_BTN': ('hot', 'pressed', 'pressed'),
    'MENU_BTN': ('hot',),
    # A checked menu item's back, plain and disabled.
    'MENU_ITEM_BACK': ('hot', 'menu'),
    'RB_BTN_PNL_MAIN': ('menu', 'hot', 'pressed'),
    # Plain ribbon buttons (and a maximised document's caption buttons on the ribbon, and hot list
    # items): hot, pressed, checked, checked and hot; a button at rest draws no picture.
    'RB_BTN_NORMAL_S': ('hot', 'pressed', 'pressed', 'hot'),
    'RB_BTN_NORMAL_B': ('hot', 'pressed', 'pressed', 'hot'),
    # Frame captions and status bars: active, inactive frame.
    'MAINBRD_CAPTION': ('normal', 'normal'),
    'MAINBRD_APPCAPTION': ('normal', 'normal'),
    'SB_BACK': ('normal', 'normal'),
    'SB_BACK_EXT': ('normal', 'normal'),
    # Ribbon tabs: normal, hot, pressed, selected, selected and hot.
    'RB_CAT_TAB': ('normal', 'hot', 'pressed', 'normal', 'normal'),
    # Ribbon panels: normal, hot.
    'RB_PNL_BACK_T': ('normal', 'panel_hot'),
    'RB_PNL_BACK_B': ('normal', 'panel_hot'),
    'RB_PNL_BACK': ('normal', 'panel_hot'),
    'RB_CTX_PNL_BACK_T': ('normal', 'panel_hot'),
    'RB_CTX_PNL_BACK_B': ('normal', 'panel_hot'),
    # Tabs. 3D: inactive, hot, (unused), active, active and hot; flat: (unused), inactive, active or hot.
    'TAB_3D': ('normal', 'panel_hot', 'pressed', 'normal', 'panel_hot'),
    'TAB_FLAT': ('normal', 'menu', 'normal', 'normal'),
    # Outlook bar page buttons: normal, hot, pressed, pressed and hot, hot while pressed.
    'OUTLOOK_BTN_PAGE': ('normal', 'hot', 'checked', 'checked', 'hot'),
    # Calculator keys: three resting kinds, hot, pressed.
    'CALC_BTN': ('normal', 'normal', 'normal', 'panel_hot', 'checked'),
    # The backstage view's buttons: hot, pressed or checked, disabled with the focus; its push
    # buttons as a dialog's.
    'RB_BS_BTN_NORMAL': ('hot_framed', 'checked', 'normal'),
    'RB_BS_BTN_VIEW': ('hot_framed', 'checked', 'normal'),
    'RB_BS_BTN_PUSH': ('normal', 'hot', 'pressed', 'checked', 'hot', 'default', 'normal'),
    # The Office looks' caption button backs: under the pointer, pressed.
    'SYS_BTN_BACK': ('hot', 'pressed', 'pressed'),
    'SYS_BTN_CLOSE_BACK': ('hot', 'pressed', 'pressed'),
}
# Scroll bars. Channels: normal, pressed; arrow buttons: normal, on a tracked bar, hot, pressed.
STATE_FILLS.update({'SB_%s_BACK_%d' % (o, v): ('scroll_style2' if v == 1 else 'scroll', 'hot')
                    for o in 'HV' for v in (1, 2)})
STATE_FILLS.update({'SB_%s_ITEM_%d' % (o, v): ('scroll_style2' if v == 1 else 'scroll', 'scroll_hot', 'scroll_hot',
                                               'scroll_pressed') for o in 'HV' for v in (1, 2)})


# Looks whose painters give a picture's states other meanings.
STATE_FILLS_BY_LOOK = {
    # The Office 2010 look draws a ribbon tab only when it is hot (0) or selected (1; 2 with the
    # key tips shown).
    'office2010': {'RB_CAT_TAB': ('hot', 'normal', 'normal', 'normal', 'normal')},
    # Carbon's hot caption buttons: hot, pressed (its glyphs stay the same on both).
    'carbon': dict({name: ('caption_hot', 'pressed', 'pressed')
                    for name in ('SYS_BTN_BACK_H', 'SYS_BTN_BACK_C_H', 'SYS_BTN_BACK_C_H_S')},
                   # Carbon puts its caption buttons' plain back under every button at rest.
                   SYS_BTN_BACK=CYCLE),
}


def state_frame(pal, state, states, name='', look=''):
    """Border and face colours of a state."""
    meanings = STATE_FILLS_BY_LOOK.get(look, {}).get(name) or \
        STATE_FILLS.get(name, CYCLE if states > 1 else ('normal',))
    return tuple(role(pal, r) for r in FILLS[meanings[state % len(meanings)]])


def paint_renderer(pal, code, kind, name, look=''):
    _k, w, h, states, corners = kind
    cl, ct, cr, cb = corners
    inter = (cl, ct, w - cr, h - cb)
    sides = corners if any(corners) else (2, 2, 2, 2)
    cx, cy = (inter[0] + inter[2] - 1) // 2, (inter[1] + inter[3] - 1) // 2
    width = w * states
    rows = [[(0, 0, 0, 0)] * width for _ in range(h)]
    for s in range(states):
        border, top, bottom = state_frame(pal, s, states, name, look)
        code_rgb = code_colour(mix(top, bottom, 0.5), code, s)
        for y in range(h):
            for x in range(w):
                t = y / max(1, h - 1)
                # A picture with margins has a frame only on the sides that have one: a side
                # without one is stretched with the interior, and its frame would run as a band
                # through the item's text. A picture without margins is framed all round.
                edge = x == 0 and sides[0] or y == 0 and sides[1] or x == w - 1 and sides[2] or \
                    y == h - 1 and sides[3]
                inner = x == 1 and sides[0] > 1 or y == 1 and sides[1] > 1 or x == w - 2 and sides[2] > 1 or \
                    y == h - 2 and sides[3] > 1
                if inter[0] <= x < inter[2] and inter[1] <= y < inter[3] and not (edge and w > 2 and h > 2):
                    rgb = code_rgb
                elif edge:
                    rgb = border
                elif inner:
                    rgb = pal['white']
                else:
                    rgb = mix(top, bottom, t)
                rows[y][s * w + x] = rgb + (255,)
        if name.endswith(('_CHECK', '_RADIO')):
            code_rgb = paint_check(rows, s * w, w, h, s, name.endswith('_RADIO'), pal, code)
        rows[cy][s * w + cx] = code_rgb + (255,)
    return width, h, rows


def paint_check(rows, x0, w, h, state, radio, pal, code):
    """A check box (states 0-11: unchecked, checked, indeterminate x normal, hot, pressed,
    disabled) or radio button (unchecked, checked x four) over a transparent ground: a framed
    box, or an antialiased ring, with its mark or dot in the ink of the menus' text (their grey
    when disabled). The face carries the code colour; returns the centre pixel's: the dot's or
    the face's."""
    value, look = state // 4, state % 4
    face = [role(pal, 'box_face'), role(pal, 'hot_light'), role(pal, 'pressed_light'),
            role(pal, 'box_face')][look]
    frame = [role(pal, 'box_frame'), pal['accent'], pal['accent_dark'], role(pal, 'box_ink_dis')][look]
    ink = role(pal, 'box_ink_dis') if look == 3 else role(pal, 'box_ink')
    # Continuous coordinates: pixel (x, y) covers [x, x + 1) x [y, y + 1); the box is centred
    # on the centre pixel.
    c = (w - 1) / 2.0 + 0.5, (h - 1) / 2.0 + 0.5
    half = min(w, h) / 2.0 - 1.0

    def colour_at(px, py):
        if radio:
            d = math.hypot(px - c[0], py - c[1])
            if d > half:
                return None
            if d > half - 1.1:
                return frame
            return ink if value == 1 and d <= 2.6 else face
        ax, ay = abs(px - c[0]), abs(py - c[1])
        if max(ax, ay) > half:
            return None
        if max(ax, ay) > half - 1:
            return frame
        if value == 2 and max(ax, ay) <= 2.5:
            return ink
        if value == 1 and on_check_mark(px - c[0], py - c[1]):
            return ink
        return face

    n = 4  # sub-samples per axis
    for y in range(h):
        for x in range(w):
            got = [colour_at(x + (i + 0.5) / n, y + (j + 0.5) / n) for j in range(n) for i in range(n)]
            seen = [g for g in got if g is not None]
            if not seen:
                rows[y][x0 + x] = (0, 0, 0, 0)
                continue
            if all(g is face for g in got):
                # The face carries the code colour, as a renderer's interior does.
                rows[y][x0 + x] = code_colour(face, code, state) + (255,)
                continue
            rgb = tuple(int(round(sum(g[k] for g in seen) / len(seen))) for k in range(3))
            rows[y][x0 + x] = rgb + (int(round(255 * len(seen) / len(got))),)
    centre = ink if value == 1 and radio or value == 2 else face
    return code_colour(centre, code, state)


def on_check_mark(dx, dy):
    """Whether a point (from the box's centre) lies on the check mark: a stroke 1.8 pixels wide
    from (-3.5, 0) down to (-1, 2.5) and up to (3.5, -2.5)."""
    def near(ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((dx - ax) * vx + (dy - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(dx - ax - t * vx, dy - ay - t * vy) <= 0.9
    return near(-3.5, 0.0, -1.0, 2.5) or near(-1.0, 2.5, 3.5, -2.5)


def paint_strip(pal, code, kind, name=''):
    _k, cw, ch, count, stacked = kind
    # Cell i starts at (dx * i, dy * i): side by side, or one below the other.
    dx, dy = (0, ch) if stacked else (cw, 0)
    width, height = (cw, ch * count) if stacked else (cw * count, ch)
    rows = [[(0, 0, 0, 0)] * width for _ in range(height)]
    shape = caption_glyph_shape(name)
    for i in range(count):
        if shape is not None:
            paint_caption_glyph(rows, i * dx, i * dy, cw, ch, shape, role(pal, CAPTION_GLYPH_INKS[i % 4]), code, i)
            continue
        code_rgb = code_colour(pal['text'], code, i)
        for y in range(ch):
            for x in range(cw):
                if min(x, y, cw - 1 - x, ch - 1 - y) >= min(cw, ch) // 4 or min(cw, ch) < 4:
                    rows[i * dy + y][i * dx + x] = pal['text'] + (255,)
        rows[i * dy + (ch - 1) // 2][i * dx + (cw - 1) // 2] = code_rgb + (255,)
    return width, height, rows


# The caption buttons' glyph rows: at rest on the caption, hot and pressed on their backs, and on
# an inactive frame's caption (or a disabled button's). Carbon draws only the first row, on every
# back.
CAPTION_GLYPH_INKS = ('caption_text', 'hot_text', 'hot_text', 'caption_text_inactive')


def caption_glyph_shape(name):
    """The glyph a caption button strip carries, by its key (the small set ends in _S)."""
    for key, shape in (('SYS_BTN_CLOSE', 'close'), ('SYS_BTN_MAXIMIZE', 'maximize'),
                       ('SYS_BTN_RESTORE', 'restore'), ('SYS_BTN_MINIMIZE', 'minimize'), ('SYS_BTN_HELP', 'help')):
        if name in (key, key + '_S'):
            return shape
    return None


def caption_glyph_cover(shape, w, h):
    """Coverage (0..1) of each pixel of a w x h caption glyph: close an X of two diagonal strokes,
    maximize a box with a thicker top, restore two overlapping boxes (the front one lower left),
    minimize a bar along the bottom, help a question mark."""
    cover = [[0.0] * w for _ in range(h)]

    def box(x0, y0, x1, y1, top=2):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if x in (x0, x1) or y == y1 or y < y0 + top:
                    cover[y][x] = 1.0

    def clear(x0, y0, x1, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                cover[y][x] = 0.0

    if shape == 'close':
        # Strokes about 1.9 pixels wide (1.35 across a row) between the cell's corners, sampled 4 x 4 a pixel.
        def on(px, py):
            a = abs((px - 0.5) - (py - 0.5) * (w - 1.0) / (h - 1.0))
            b = abs((px - 0.5) - (w - 1.0) + (py - 0.5) * (w - 1.0) / (h - 1.0))
            return min(a, b) <= 1.35
        n = 4
        for y in range(h):
            for x in range(w):
                hits = sum(on(x + (i + 0.5) / n, y + (j + 0.5) / n) for j in range(n) for i in range(n))
                cover[y][x] = hits / float(n * n)
    elif shape == 'maximize':
        box(0, 0, w - 1, h - 1)
    elif shape == 'restore':
        step = max(2, w // 4)
        box(step, 0, w - 1, h - 1 - step, top=1)
        clear(0, step, w - 1 - step, h - 1)
        box(0, step, w - 1 - step, h - 1)
    elif shape == 'minimize':
        for y in (h - 2, h - 1):
            for x in range(1, w - 1):
                cover[y][x] = 1.0
    elif shape == 'help':
        art = ['..####..', '.##..##.', '.....##.', '....##..', '...##...', '...##...', '........', '...##...']
        for y in range(h):
            for x in range(w):
                ax, ay = x * len(art[0]) // w, y * len(art) // h
                cover[y][x] = 1.0 if art[ay][ax] == '#' else 0.0
    return cover


def paint_caption_glyph(rows, x0, y0, w, h, shape, ink, code, state):
    """One cell of a caption glyph strip in the ink, its edges' coverage in the alpha; the code
    colour stands on the fully covered pixel nearest the cell's centre."""
    cover = caption_glyph_cover(shape, w, h)
    for y in range(h):
        for x in range(w):
            if cover[y][x] > 0:
                rows[y0 + y][x0 + x] = ink + (int(round(255 * cover[y][x])),)
    cx, cy = (w - 1) / 2.0, (h - 1) / 2.0
    full = [(abs(x - cx) + abs(y - cy), y, x) for y in range(h) for x in range(w) if cover[y][x] >= 1.0]
    _d, y, x = min(full)
    rows[y0 + y][x0 + x] = code_colour(ink, code, state) + (255,)


# ---- documents --------------------------------------------------------------------------------


class Element:
    def __init__(self, name):
        self.name, self.children, self.text = name, [], None

    def child(self, name):
        for c in self.children:
            if c.name == name:
                return c
        c = Element(name)
        self.children.append(c)
        return c

    def at(self, path):
        node = self
        for part in path.split('/'):
            node = node.child(part)
        return node

    def write(self, out, indent=0):
        pad = '  ' * indent
        if self.text is not None and not self.children:
            out.append('%s<%s>%s</%s>' % (pad, self.name, self.text, self.name))
            return
        out.append('%s<%s>' % (pad, self.name))
        if self.text is not None:
            out.append(pad + '  ' + self.text)
        for c in self.children:
            c.write(out, indent + 1)
        out.append('%s</%s>' % (pad, self.name))


def renderer_params(node, kind):
    _k, w, h, _states, (cl, ct, cr, cb) = kind
    node.child('RECT').text = '0, 0, %d, %d' % (w, h)
    node.child('CORNERS').text = '%d, %d, %d, %d' % (cl, ct, cr, cb)
    node.child('SIDES').text = '%d, %d, %d, %d' % (cl, ct, cr, cb)
    node.child('INTERIOR').text = '%d, %d, %d, %d' % (cl, ct, w - cr, h - cb)


def write_document(look, prefix):
    """prefix: the style's ID prefix, which also names its palette."""
    pal = PALETTES[prefix]
    root = Element('STYLE')
    version = root.child('VERSION')
    version.child('NUMBER').text = str(look['number'])
    version.child('TYPE').text = str(look['type'])
    version.child('ID_PREFIX').text = prefix
    for path in look['order']:
        root.at(path)
    for path, tag, _images, kind in look['manifest']:
        node = root.at(path)
        if kind[0] == 'iconsize':
            node.child(tag).text = '%d, %d' % (kind[1], kind[2])
        elif kind[0] == 'strip':
            node.child(tag).child('SIZE').text = '%d, %d' % (kind[1], kind[2])
        else:
            renderer_params(node if tag is None else node.child(tag), kind)
    for path, key, name in look['colours']:
        root.at(path).child(key).text = '%d, %d, %d' % role(pal, name)
    out = []
    root.write(out)
    return '\n'.join(out) + '\n'


# ---- the host check ---------------------------------------------------------------------------


def parse_elements(text):
    """The element tree of a document: (name, content, children)."""
    import re
    token = re.compile(r'<(/?)([A-Za-z0-9_]+)>')
    stack = [('', 0, [])]
    for m in token.finditer(text):
        if m.group(1):
            name, start, children = stack.pop()
            if name != m.group(2):
                raise SystemExit('make_styles: %s closes %s' % (m.group(2), name))
            stack[-1][2].append((name, text[start:m.start()].strip(), children))
        else:
            stack.append((m.group(2), m.end(), []))
    return stack[0][2]


def find(elements, path):
    for part in path.split('/'):
        found = [c for n, _t, c in elements if n == part]
        if not found:
            return None
        elements = found[0]
    return elements


def host_check(out, look, written):
    """Every image a document names exists, every written image is named, and renderer
    rectangles fit their images."""
    errors = []
    named = set()
    for doc_prefix, prefix in look['styles']:
        with open(os.path.join(out, doc_prefix + look['document'] + '.xml')) as f:
            doc = find(parse_elements(f.read()), 'STYLE') or []
        ids = [t for n, t, _c in (find(doc, 'VERSION') or []) if n == 'ID_PREFIX']
        if ids != [prefix]:
            errors.append('%s%s: ID_PREFIX is not %s' % (doc_prefix, look['document'], prefix))
        for path, tag, images, kind in look['manifest']:
            node = find(doc, path)
            if node is None:
                errors.append('%s%s: no %s' % (doc_prefix, look['document'], path))
                continue
            if tag is not None and not any(n == tag for n, _t, _c in node):
                errors.append('%s: no %s/%s' % (prefix, path, tag))
                continue
            for name in images:
                res = prefix + name
                named.add(res)
                png = os.path.join(out, res + '.png')
                if not os.path.exists(png):
                    errors.append('%s names %s, which is missing' % (prefix, res))
                    continue
                w, h = png_size(png)
                if kind[0] == 'renderer':
                    params = node if tag is None else [c for n, _t, c in node if n == tag][0]
                    rect = [int(v) for v in [t for n, t, _c in params if n == 'RECT'][0].split(',')]
                    states = kind[3]
                    if rect[2] * states > w or rect[3] > h:
                        errors.append('%s: %d states of %dx%d do not fit %dx%d' %
                                      (res, states, rect[2], rect[3], w, h))
    for res in written:
        if res not in named:
            errors.append('%s is written but no document names it' % res)
    if errors:
        raise SystemExit('make_styles: host check failed (%d faults):\n  ' % len(errors) +
                         '\n  '.join(errors[:20]))


# ---- contact sheets ---------------------------------------------------------------------------

FONT = {}


def contact_sheet(out, prefix, images):
    """All images of a style tiled, each over its key (the key as a bar of code-coloured
    pixels would be unreadable, so the sheet lists the keys in sheet_<style>.txt)."""
    cell_w = max(w for w, h, _r in images.values()) + 8
    cell_h = max(h for w, h, _r in images.values()) + 8
    cols = 6
    names = sorted(images)
    rows_n = (len(names) + cols - 1) // cols
    W, H = cols * cell_w, rows_n * cell_h
    sheet = [[(255, 255, 255, 255)] * W for _ in range(H)]
    for i, name in enumerate(names):
        w, h, rows = images[name]
        x0, y0 = (i % cols) * cell_w + 4, (i // cols) * cell_h + 4
        for y in range(h):
            for x in range(w):
                r, g, b, a = rows[y][x]
                if a:
                    sheet[y0 + y][x0 + x] = (r, g, b, 255)
    with open(os.path.join(out, 'sheet_%s.png' % prefix.rstrip('_')), 'wb') as f:
        f.write(png_bytes(W, H, sheet))
    with open(os.path.join(out, 'sheet_%s.txt' % prefix.rstrip('_')), 'w') as f:
        for i, name in enumerate(names):
            f.write('%d,%d %s\n' % (i % cols, i // cols, name))


# ---- main -----------------------------------------------------------------------------------------


def main():
    out = sys.argv[1]
    sheets = '--sheets' in sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    rc = ['// Generated by tools/qvtp_resources/make_styles.py: the XML-styled themes\' styles.']
    header = ['// Generated by tools/qvtp_resources/make_styles.py: the code number of each style',
              '// image (code colour: low five bits of red and green = number, of blue = state).',
              '#ifndef VORNA_QVTP_STYLE_CODES_H', '#define VORNA_QVTP_STYLE_CODES_H', '',
              'struct QVTPStyleImageCode', '{', '    const wchar_t* name;', '    int code;',
              '};', '']
    total = 0
    next_code = 1
    for look_name, look in LOOKS.items():
        codes = image_codes(look['manifest'], next_code)
        next_code += len(codes)
        header.append('static const QVTPStyleImageCode kStyleCodes_%s[] = {' % look_name)
        header += ['    {L"%s", %d},' % (n, c) for n, c in codes.items()]
        header += ['};', '']
        kinds = {}
        for _path, _tag, images, kind in look['manifest']:
            for name in images:
                kinds.setdefault(name, kind)
        for doc_prefix, prefix in look['styles']:
            pal = PALETTES[prefix]
            doc_name = doc_prefix + look['document']
            with open(os.path.join(out, doc_name + '.xml'), 'w', newline='\n') as f:
                f.write(write_document(look, prefix))
            rc.append('%s STYLE_XML "%s"' % (doc_name, os.path.abspath(os.path.join(out, doc_name + '.xml'))))
            written = []
            painted = {}
            for name, kind in kinds.items():
                res = prefix + name
                if kind[0] == 'renderer':
                    w, h, rows = paint_renderer(pal, codes[name], kind, name, look_name)
                else:
                    w, h, rows = paint_strip(pal, codes[name], kind, name)
                painted[name] = (w, h, rows)
                path = os.path.join(out, res + '.png')
                data = png_bytes(w, h, rows)
                if not os.path.exists(path) or open(path, 'rb').read() != data:
                    with open(path, 'wb') as f:
                        f.write(data)
                rc.append('%s PNG "%s"' % (res, os.path.abspath(path)))
                written.append(res)
            total += len(written)
            if sheets:
                contact_sheet(out, prefix, painted)
            look.setdefault('written', []).extend(written)
        host_check(out, look, look['written'])
    with open(os.path.join(out, 'styles.rc'), 'w') as f:
        f.write('\n'.join(rc).replace('\\', '/') + '\n')
    with open(os.path.join(out, 'style_codes.h'), 'w') as f:
        f.write('\n'.join(header + ['#endif  // VORNA_QVTP_STYLE_CODES_H']) + '\n')
    print('make_styles: %d images, host check passed' % total)


if __name__ == '__main__':
    main()
