#!/usr/bin/env python3
"""Checks that every text colour of the generated styles reads on the fill its painter puts
under it: a WCAG contrast ratio of at least 4.5:1, 3:1 for disabled and inactive text.

It reads what make_styles.py wrote (the STYLE_XML documents and their PNG images), not the
generator's palettes, so it judges the styles as the themes load them. Each pair below names a
text colour of a document and the fill(s) the painters draw under that text:
  C(path, ...)          a colour of the document (the first path present, as the loader's
                        defaults fall back from one key to another)
  SC(path, percent)     such a colour scaled per channel, as the pane caption gradients do
  I(params, key, state) the pixels of one state's picture of a renderer image inside its
                        INTERIOR rectangle (the part stretched under an item's text); params
                        is the element holding the renderer's RECT and INTERIOR
  IB(params, key, state) the band below the interior, two pixels in from the picture's edge
                        (the caption row of a panel picture)
  MID(path, path)       the colour halfway between two colours of the document, as the loader
                        derives a default from them
  FIRST(source, ...)    the first of these sources the document has (a key and the loader's
                        default when it lacks the key)
The check fails on any pair below its limit and on a pair whose text or fill the document lacks.

  check_style_contrast.py STYLES_DIR
"""
import os
import re
import struct
import sys
import zlib

NORMAL, DIM = 4.5, 3.0

# ---- documents and images ---------------------------------------------------------------------


def parse_elements(text):
    """The element tree of a document: {name: (content, children)} per level (first wins, as the
    readers take the first element of a name)."""
    token = re.compile(r'<(/?)([A-Za-z0-9_]+)>')
    stack = [('', 0, {})]
    for m in token.finditer(text):
        if m.group(1):
            name, start, children = stack.pop()
            stack[-1][2].setdefault(name, (text[start:m.start()].strip(), children))
        else:
            stack.append((m.group(2), m.end(), {}))
    return stack[0][2]


def element(doc, path):
    node = (None, doc)
    for part in path.split('/'):
        node = node[1].get(part)
        if node is None:
            return None
    return node


def numbers(text):
    return [int(v) for v in text.split(',')]


def read_png(path):
    """RGBA rows of an 8-bit RGBA or RGB PNG without interlace."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('%s is no PNG' % path)
    pos, idat, width = 8, b'', 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _c, _f, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError('%s: only 8-bit RGB(A) without interlace is read' % path)
            bpp = 4 if colour == 6 else 3
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        ftype, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                cur[i] = (cur[i] + a) & 255
            elif ftype == 2:
                cur[i] = (cur[i] + b) & 255
            elif ftype == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(cur[x * bpp:x * bpp + 3]) + ((cur[x * bpp + 3],) if bpp == 4 else (255,))
                     for x in range(width)])
        prev = cur
    return width, height, rows


# ---- contrast -----------------------------------------------------------------------------------


def luminance(rgb):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


# ---- the pairs ------------------------------------------------------------------------------------


def C(*paths):
    return ('colour', paths)


def SC(path, percent):
    return ('scaled', path, percent)


def I(params, key, *states):
    return ('image', params, key, states, 'interior')


def G(key, *rows):
    """Every opaque pixel of a glyph strip (all its cells), or of the rows given of a strip of four
    rows one below the other."""
    return ('glyph', key, rows)


def IB(params, key, *states):
    """The band below the interior, inside the frame (a panel's caption row)."""
    return ('image', params, key, states, 'bottom')


def MID(a, b):
    return ('mid', a, b)


def FIRST(*sources):
    return ('first', sources)


OFFICE = ('office2007', 'office2010', 'carbon')
ALL = OFFICE + ('scenic',)
TOOLBAR_TEXT = ('BARS/TOOLBAR/TextNormal', 'GLOBALS/BarText')
TOOLBAR_HOT = ('BARS/TOOLBAR/TextHighlighted', 'BARS/TOOLBAR/TextNormal', 'GLOBALS/BarText')
TOOLBAR_DIS = ('BARS/TOOLBAR/TextDisabled',)
MENUBAR_TEXT = ('BARS/MENUBAR/TextNormal',) + TOOLBAR_TEXT
MENUBAR_HOT = ('BARS/MENUBAR/TextHighlighted',) + TOOLBAR_HOT
PANEL_TEXT = ('RIBBON/PANEL/TextNormal',) + TOOLBAR_TEXT
PANEL_HOT = ('RIBBON/PANEL/TextHighlighted',) + TOOLBAR_HOT
BAR_GRADIENT = C('BARS/TOOLBAR/GradientLight'), C('BARS/TOOLBAR/GradientDark')
# The painters draw scroll-bar arrows in the menu glyphs' black (the menu text of a style without
# glyph colours of its own; near black in the Office looks), their grey when disabled.
ARROW, ARROW_DISABLED, ARROW_LIGHT = ((0, 0, 0),), ((128, 128, 128),), ((192, 192, 192),)
SCROLL_PARTS = [(orient, letter, v) for orient, letter in (('HORZ', 'H'), ('VERT', 'V')) for v in (1, 2)]
CAPTION_GLYPH_KEYS = [k + size for size in ('', '_S') for k in ('SYS_BTN_CLOSE', 'SYS_BTN_RESTORE', 'SYS_BTN_MAXIMIZE',
                                                                  'SYS_BTN_MINIMIZE', 'SYS_BTN_HELP')]
CAPTION_GLYPHS = [G(k) for k in CAPTION_GLYPH_KEYS]
# The Office looks' frame caption under the buttons: a gradient between its two colours, active
# and inactive; the hot and pressed buttons' backs.
CAPTION_ACTIVE = [C('MAINWND/CAPTION/ActiveStart'), C('MAINWND/CAPTION/ActiveFinish')]
CAPTION_INACTIVE = [C('MAINWND/CAPTION/InactiveStart'), C('MAINWND/CAPTION/InactiveFinish')]
CAPTION_BACKS = [('MAINWND/CAPTION/BUTTONS/NORMAL', k) for k in ('SYS_BTN_BACK', 'SYS_BTN_CLOSE_BACK')]

# The grid writes its header labels in the system's button text, black in the default scheme.
GRID_LABEL = ((0, 0, 0),)
# The select-all corner's back as the loader derives it: the style's ALL_AREA back colours, each
# defaulting to the one before; the first to the colour halfway between the header's normal
# start and border.
_ALL_AREA = 'GRID/HEADER/ALL_AREA/'
_BACK_START = FIRST(C(_ALL_AREA + 'NormalBackStart'), MID('GRID/HEADER/NormalStart', 'GRID/HEADER/NormalBorder'))
_PRESSED_BACK_START = FIRST(C(_ALL_AREA + 'PressedBackStart'), _BACK_START)
SELECT_ALL_BACK = {
    'Normal': [_BACK_START, FIRST(C(_ALL_AREA + 'NormalBackFinish'), _BACK_START)],
    'Pressed': [_PRESSED_BACK_START, FIRST(C(_ALL_AREA + 'PressedBackFinish'), _PRESSED_BACK_START)],
}

# (looks whose painters draw it, what the user sees, text colour paths (or an RGB colour, or a
#  list of fills: every one of them is checked), limit, fills)
PAIRS = [
    # Scroll-bar arrows on their buttons: at rest, on a tracked bar, hot and pressed (0-3); a
    # disabled bar draws the grey arrow on its channel.
    (('office2007', 'office2010'), 'scroll-bar arrow', ARROW, NORMAL,
     [I('BARS/SCROLLBAR/%s/ITEM_%d' % (o, v), 'SB_%s_ITEM_%d' % (l, v), *((1, 2, 3) if v == 1 else (0, 1, 2, 3)))
      for o, l, v in SCROLL_PARTS]),
    # The first (visual style 2) arrow buttons at rest: black arrows, light grey in 2007 Black.
    (('office2007', 'office2010'), 'style 2 scroll-bar arrow', ARROW, NORMAL,
     [I('BARS/SCROLLBAR/%s/ITEM_1' % o, 'SB_%s_ITEM_1' % l, 0) for o, l, v in SCROLL_PARTS if v == 1],
     {'skip': ['BLACK_IDX_QVT_OFFICE2007_STYLE']}),
    (('office2007', 'office2010'), 'style 2 scroll-bar arrow', ARROW_LIGHT, NORMAL,
     [I('BARS/SCROLLBAR/%s/ITEM_1' % o, 'SB_%s_ITEM_1' % l, 0) for o, l, v in SCROLL_PARTS if v == 1],
     {'only': ['BLACK_IDX_QVT_OFFICE2007_STYLE']}),
    # Carbon's arrows take its menu glyph colour, its menu text, on its own buttons in every state
    # and both visual styles; a style-2 bar at rest while the Office 2007 style number is Black's
    # takes the light grey instead.
    (('carbon',), 'scroll-bar arrow', ('MENU/TextNormal',), NORMAL,
     [I('BARS/SCROLLBAR/%s/ITEM_%d' % (o, v), 'SB_%s_ITEM_%d' % (l, v), 0, 1, 2, 3) for o, l, v in SCROLL_PARTS]),
    (('carbon',), 'style 2 scroll-bar arrow', ARROW_LIGHT, NORMAL,
     [I('BARS/SCROLLBAR/%s/ITEM_1' % o, 'SB_%s_ITEM_1' % l, 0) for o, l, v in SCROLL_PARTS if v == 1]),
    (OFFICE, 'disabled scroll-bar arrow', ARROW_DISABLED, DIM,
     [I('BARS/SCROLLBAR/%s/BACK_%d' % (o, v), 'SB_%s_BACK_%d' % (l, v), 0) for o, l, v in SCROLL_PARTS]),
    # The Office looks' caption glyphs, a row for each state: at rest on the caption, hot and
    # pressed on their backs, on an inactive frame's caption or a disabled button.
    (('office2007', 'office2010'), 'caption glyph at rest', [G(k, 0) for k in CAPTION_GLYPH_KEYS], NORMAL,
     CAPTION_ACTIVE),
    (('office2007', 'office2010'), 'hot caption glyph', [G(k, 1) for k in CAPTION_GLYPH_KEYS], NORMAL,
     [I(p, k, 0) for p, k in CAPTION_BACKS]),
    (('office2007', 'office2010'), 'pressed caption glyph', [G(k, 2) for k in CAPTION_GLYPH_KEYS], NORMAL,
     [I(p, k, 1) for p, k in CAPTION_BACKS]),
    (('office2007', 'office2010'), 'inactive or disabled caption glyph', [G(k, 3) for k in CAPTION_GLYPH_KEYS], DIM,
     CAPTION_ACTIVE + CAPTION_INACTIVE),
    # Carbon's caption buttons: its one glyph row on the backs at rest and hot, and the hot back
    # told from the back at rest.
    (('carbon',), 'caption glyph on a hot button', CAPTION_GLYPHS, NORMAL,
     [I('MAINWND/CAPTION/BUTTONS/NORMAL', 'SYS_BTN_BACK_H', 0), I('MAINWND/CAPTION/BUTTONS/CLOSE', 'SYS_BTN_BACK_C_H', 0)]),
    (('carbon',), 'caption glyph at rest', CAPTION_GLYPHS, NORMAL,
     [I('MAINWND/CAPTION/BUTTONS/NORMAL', 'SYS_BTN_BACK', 0), I('MAINWND/CAPTION/BUTTONS/CLOSE', 'SYS_BTN_BACK_C', 0)]),
    (('carbon',), 'hot caption button back', [I('MAINWND/CAPTION/BUTTONS/NORMAL', 'SYS_BTN_BACK_H', 0)], 1.5,
     [I('MAINWND/CAPTION/BUTTONS/NORMAL', 'SYS_BTN_BACK', 0)]),
    # Popup menus: the items on the menu's light colour, the hot item on its picture, the
    # label rows on their own background.
    (ALL, 'popup menu item', ('MENU/TextNormal',), NORMAL, [C('MENU/Light')]),
    (ALL, 'disabled popup menu item', ('MENU/TextDisabled',), DIM, [C('MENU/Light')]),
    (OFFICE, 'hot popup menu item', ('MENU/TextHighlighted',), NORMAL, [I('MENU/Highlighted', 'MENU_BTN', 0)]),
    (OFFICE, 'checked popup menu item', ('MENU/TextNormal',), NORMAL, [I('MENU/ItemBack', 'MENU_ITEM_BACK', 0)]),
    (OFFICE, 'menu label', ('MENU/GroupText', 'MENU/TextNormal'), NORMAL, [C('MENU/GroupBackground')]),
    # The application menu's rows (hot, plain and disabled) and the panel behind its buttons.
    (OFFICE, 'application menu row', ('MENU/TextNormal',), NORMAL,
     [I('RIBBON/MAIN/BUTTON', 'RB_BTN_PNL_MAIN', 0), C('RIBBON/MAIN/Bkgnd')]),
    (OFFICE, 'hot application menu row', ('MENU/TextHighlighted',), NORMAL,
     [I('RIBBON/MAIN/BUTTON', 'RB_BTN_PNL_MAIN', 1)]),
    (OFFICE, 'disabled application menu row', ('MENU/TextDisabled',), DIM,
     [I('RIBBON/MAIN/BUTTON', 'RB_BTN_PNL_MAIN', 0)]),
    # The menu bar: its gradient, its hot and dropped buttons.
    (OFFICE, 'menu bar item', MENUBAR_TEXT, NORMAL,
     [C('BARS/MENUBAR/GradientLight', 'BARS/TOOLBAR/GradientLight'),
      C('BARS/MENUBAR/GradientDark', 'BARS/TOOLBAR/GradientDark')]),
    (OFFICE, 'disabled menu bar item', ('BARS/MENUBAR/TextDisabled',) + TOOLBAR_DIS, DIM,
     [C('BARS/MENUBAR/GradientLight', 'BARS/TOOLBAR/GradientLight'),
      C('BARS/MENUBAR/GradientDark', 'BARS/TOOLBAR/GradientDark')]),
    (OFFICE, 'hot and dropped menu bar item', MENUBAR_HOT, NORMAL, [I('BARS/MENUBAR/BUTTON', 'MB_BTN', 0, 1)]),
    # Toolbars: the bar's gradient; hot (1), pressed (2), checked-pressed (3) and checked-hot (4)
    # buttons take the highlighted text; a disabled checked button (0) the disabled text.
    (ALL, 'toolbar button', TOOLBAR_TEXT, NORMAL, list(BAR_GRADIENT)),
    (ALL, 'disabled toolbar button', TOOLBAR_DIS, DIM, list(BAR_GRADIENT)),
    (('office2007', 'office2010'), 'hot, pressed and checked toolbar button', TOOLBAR_HOT, NORMAL,
     [I('BARS/TOOLBAR/BUTTON', 'TB_BTN', 1, 2, 3, 4)]),
    # Carbon keeps the plain toolbar text on every state of a button.
    (('carbon',), 'hot, pressed and checked toolbar button', TOOLBAR_TEXT, NORMAL,
     [I('BARS/TOOLBAR/BUTTON', 'TB_BTN', 1, 2, 3, 4)]),
    (OFFICE, 'disabled checked toolbar button', TOOLBAR_DIS, DIM, [I('BARS/TOOLBAR/BUTTON', 'TB_BTN', 0)]),
    # The status bar of an active (0) and an inactive (1) frame.
    (OFFICE, 'status bar pane', ('BARS/STATUSBAR/TextNormal',) + MENUBAR_TEXT, NORMAL,
     [I('BARS/STATUSBAR/BACK', 'SB_BACK', 0, 1)]),
    # Docking pane and mini frame captions: the caption colour to 95 % (active), from 115 %
    # back to it (inactive).
    (OFFICE, 'active pane caption', ('GLOBALS/CaptionText',), NORMAL,
     [C('GLOBALS/ActiveCaption'), SC('GLOBALS/ActiveCaption', 95)]),
    (OFFICE, 'inactive pane caption', ('GLOBALS/InactiveCaptionText', 'GLOBALS/CaptionText'), DIM,
     [C('GLOBALS/InactiveCaption', 'GLOBALS/ActiveCaption'), SC('GLOBALS/InactiveCaption', 115)]),
    # The frame's caption (title and document name) on its picture, active (0) and inactive (1).
    (OFFICE, 'active frame caption', ('MAINWND/CAPTION/ActiveTitleText',), NORMAL,
     [I('MAINWND/CAPTION/APP_BORDER', 'MAINBRD_APPCAPTION', 0)]),
    (OFFICE, 'active frame caption document', ('MAINWND/CAPTION/ActiveText',), NORMAL,
     [I('MAINWND/CAPTION/APP_BORDER', 'MAINBRD_APPCAPTION', 0)]),
    (OFFICE, 'inactive frame caption', ('MAINWND/CAPTION/InactiveTitleText',), DIM,
     [I('MAINWND/CAPTION/APP_BORDER', 'MAINBRD_APPCAPTION', 1)]),
    (OFFICE, 'inactive frame caption document', ('MAINWND/CAPTION/InactiveText',), DIM,
     [I('MAINWND/CAPTION/APP_BORDER', 'MAINBRD_APPCAPTION', 1)]),
    # The same on the gradient the Office looks paint under a frame's caption.
    (('office2007', 'office2010'), 'active frame caption on its gradient',
     ('MAINWND/CAPTION/ActiveTitleText',), NORMAL, CAPTION_ACTIVE),
    (('office2007', 'office2010'), 'inactive frame caption on its gradient',
     ('MAINWND/CAPTION/InactiveTitleText',), DIM, CAPTION_INACTIVE),
    # Dialogs: labels on the dialog background; push buttons normal (0), checked (3) and
    # default (5) in the bar text, hot (1), pressed (2), checked-hot (4) in the highlighted text,
    # disabled (6) in the disabled text.
    (OFFICE, 'dialog label', ('GLOBALS/BarText',), NORMAL, [C('GLOBALS/DlgBackColor')]),
    (OFFICE, 'push button', ('GLOBALS/BarText',), NORMAL, [I('RIBBON/PANEL/BUTTONS/BUTTON_PUSH', 'RB_BTN_PUSH', 0, 3, 5)]),
    (OFFICE, 'hot and pressed push button', TOOLBAR_HOT, NORMAL,
     [I('RIBBON/PANEL/BUTTONS/BUTTON_PUSH', 'RB_BTN_PUSH', 1, 2, 4)]),
    (OFFICE, 'disabled push button', TOOLBAR_DIS, DIM, [I('RIBBON/PANEL/BUTTONS/BUTTON_PUSH', 'RB_BTN_PUSH', 6)]),
    # Ribbon tabs: plain (0), hot (1), selected (3) and selected-hot (4); the Office 2010 look
    # draws only a hot (0) and a selected tab (1, 2 with key tips shown).
    (('office2007', 'carbon'), 'ribbon tab', ('RIBBON/CATEGORY/TAB/TextNormal',) + MENUBAR_TEXT, NORMAL,
     [I('RIBBON/CATEGORY/TAB/BUTTON', 'RB_CAT_TAB', 0)]),
    (('office2007', 'carbon'), 'hot ribbon tab', ('RIBBON/CATEGORY/TAB/TextHighlighted',) + MENUBAR_HOT, NORMAL,
     [I('RIBBON/CATEGORY/TAB/BUTTON', 'RB_CAT_TAB', 1)]),
    (('office2007', 'carbon'), 'selected ribbon tab', ('RIBBON/CATEGORY/TAB/TextActive',), NORMAL,
     [I('RIBBON/CATEGORY/TAB/BUTTON', 'RB_CAT_TAB', 3, 4)]),
    (('office2010',), 'hot ribbon tab', ('RIBBON/CATEGORY/TAB/TextHighlighted',) + MENUBAR_HOT, NORMAL,
     [I('RIBBON/CATEGORY/TAB/BUTTON', 'RB_CAT_TAB', 0)]),
    (('office2010',), 'selected ribbon tab', ('RIBBON/CATEGORY/TAB/TextActive',), NORMAL,
     [I('RIBBON/CATEGORY/TAB/BUTTON', 'RB_CAT_TAB', 1, 2)]),
    # Ribbon panels of the older look (Office 2007, Carbon): labels and buttons on the panel's
    # upper picture, the caption on its lower one; normal (0) and hot (1).
    (('office2007', 'carbon'), 'ribbon panel', PANEL_TEXT, NORMAL, [I('RIBBON/PANEL/BACK/TOP', 'RB_PNL_BACK_T', 0)]),
    (('office2007', 'carbon'), 'hot ribbon panel', PANEL_HOT, NORMAL,
     [I('RIBBON/PANEL/BACK/TOP', 'RB_PNL_BACK_T', 1)]),
    (('office2007', 'carbon'), 'ribbon panel caption', ('RIBBON/PANEL/CAPTION/TextNormal',) + PANEL_TEXT, NORMAL,
     [I('RIBBON/PANEL/BACK/BOTTOM', 'RB_PNL_BACK_B', 0)]),
    (('office2007', 'carbon'), 'hot ribbon panel caption', ('RIBBON/PANEL/CAPTION/TextHighlighted',) + TOOLBAR_HOT,
     NORMAL, [I('RIBBON/PANEL/BACK/BOTTOM', 'RB_PNL_BACK_B', 1)]),
    # Office 2010 and Scenic draw one full panel picture.
    (('office2010', 'scenic'), 'ribbon panel', PANEL_TEXT, NORMAL, [I('RIBBON/PANEL/BACK/FULL', 'RB_PNL_BACK', 0)]),
    (('office2010', 'scenic'), 'hot ribbon panel', PANEL_HOT, NORMAL, [I('RIBBON/PANEL/BACK/FULL', 'RB_PNL_BACK', 1)]),
    # Ribbon buttons: hot (0), pressed (1), checked (2) and checked and hot (3) small and large
    # buttons.
    (OFFICE, 'hot, pressed and checked ribbon button', TOOLBAR_HOT, NORMAL,
     [I('RIBBON/PANEL/BUTTONS/BUTTON_NORMAL_S', 'RB_BTN_NORMAL_S', 0, 1, 2, 3),
      I('RIBBON/PANEL/BUTTONS/BUTTON_NORMAL_B', 'RB_BTN_NORMAL_B', 0, 1, 2, 3)]),
    # A maximised document's caption buttons on the ribbon: the hot and pressed glyph rows on the
    # small plain ribbon button's hot and pressed pictures.
    (('office2007', 'office2010'), 'hot document caption glyph on the ribbon', [G(k, 1) for k in CAPTION_GLYPH_KEYS],
     DIM, [I('RIBBON/PANEL/BUTTONS/BUTTON_NORMAL_S', 'RB_BTN_NORMAL_S', 0)]),
    (('office2007', 'office2010'), 'pressed document caption glyph on the ribbon',
     [G(k, 2) for k in CAPTION_GLYPH_KEYS], DIM, [I('RIBBON/PANEL/BUTTONS/BUTTON_NORMAL_S', 'RB_BTN_NORMAL_S', 1)]),
    (OFFICE, 'key tip', ('RIBBON/KEYTIP/TextNormal',), NORMAL, [I('RIBBON/KEYTIP/BACK', 'RB_KEYTIP_BACK', 0)]),
    # Header controls: each state's text on its fill. The look has no defaults for them (a hot
    # or pressed item a style says nothing about is black, written in the button text), so
    # each must be in the document.
] + [
    (OFFICE, '%sheader item' % label, ('HEADER/Text%s' % text,), NORMAL,
     [C('HEADER/%sStart' % state), C('HEADER/%sFinish' % state)])
    for state, text, label in (('Normal', 'Normal', ''), ('Highlighted', 'Highlighted', 'hot '),
                               ('Pressed', 'Pressed', 'pressed '))
] + [
    # The grid's header labels: the grid writes them in the system's button text (black) whether
    # the item is pressed or not, on the header's normal and pressed fills.
    (('office2007', 'office2010'), 'grid header label', GRID_LABEL, NORMAL,
     [C('GRID/HEADER/NormalStart'), C('GRID/HEADER/NormalFinish')]),
    (('office2007', 'office2010'), 'pressed grid header label', GRID_LABEL, NORMAL,
     [C('GRID/HEADER/PressedStart'), C('GRID/HEADER/PressedFinish')]),
] + [
    # The grid's sort arrows and select-all mark, both ends of their gradient: the arrows on the
    # header's normal and pressed fills, the mark on the select-all corner's back, normal and
    # pressed; a sign, not text, so 3:1.
    (('office2007', 'office2010'), '%sgrid %s' % (label, item), ('GRID/HEADER/ALL_AREA/%sSign%s' % (state, end),), DIM, fills)
    for state, label in (('Normal', ''), ('Pressed', 'pressed '))
    for end in ('Start', 'Finish')
    for item, fills in (('sort sign', [C('GRID/HEADER/%sStart' % state), C('GRID/HEADER/%sFinish' % state)]),
                        ('select-all mark', SELECT_ALL_BACK[state]))
] + [
    (OFFICE, 'disabled status bar pane', ('BARS/STATUSBAR/TextDisabled', 'BARS/MENUBAR/TextDisabled') + TOOLBAR_DIS,
     DIM, [I('BARS/STATUSBAR/BACK', 'SB_BACK', 0, 1)]),
    # Office 2010 panels carry their caption in the picture's bottom band.
    (('office2010',), 'ribbon panel caption', ('RIBBON/PANEL/CAPTION/TextNormal',) + PANEL_TEXT, NORMAL,
     [IB('RIBBON/PANEL/BACK/FULL', 'RB_PNL_BACK', 0, 1)]),
    # Tabs of tabbed panes and MDI tabs. 3D: inactive (0), hot (1), active (3), active and hot (4);
    # the hot text defaults to the inactive one. Flat: inactive (1) and active or hot (2); the
    # inactive text defaults to the menu bar's highlighted text.
    (('office2007', 'office2010'), 'inactive and hot 3D tab', ('TABS/3D/TextInactive',) + MENUBAR_TEXT, NORMAL,
     [I('TABS/3D/BUTTON', 'TAB_3D', 0, 1)]),
    (('office2007', 'office2010'), 'active 3D tab', ('TABS/3D/TextActive',) + MENUBAR_HOT, NORMAL,
     [I('TABS/3D/BUTTON', 'TAB_3D', 3, 4)]),
    (('office2007', 'office2010'), 'inactive flat tab', ('TABS/FLAT/TextInactive',) + MENUBAR_HOT, NORMAL,
     [I('TABS/FLAT/BUTTON', 'TAB_FLAT', 1)]),
    (('office2007', 'office2010'), 'active and hot flat tab', ('TABS/FLAT/TextActive',) + MENUBAR_HOT, NORMAL,
     [I('TABS/FLAT/BUTTON', 'TAB_FLAT', 2)]),
    # Outlook bar page buttons: normal (0), hot (1), pressed (2), pressed and hot (3); their text
    # defaults to the caption bar's.
    (('office2007', 'office2010'), 'outlook page button', ('OUTLOOK/PAGEBUTTON/TextNormal', 'BARS/CAPTIONBAR/TextNormal'),
     NORMAL, [I('OUTLOOK/PAGEBUTTON/BACK', 'OUTLOOK_BTN_PAGE', 0)]),
    (('office2007', 'office2010'), 'hot outlook page button',
     ('OUTLOOK/PAGEBUTTON/TextHighlighted', 'OUTLOOK/PAGEBUTTON/TextNormal', 'BARS/CAPTIONBAR/TextNormal'), NORMAL,
     [I('OUTLOOK/PAGEBUTTON/BACK', 'OUTLOOK_BTN_PAGE', 1)]),
    (('office2007', 'office2010'), 'pressed outlook page button', ('BARS/CAPTIONBAR/TextNormal',), NORMAL,
     [I('OUTLOOK/PAGEBUTTON/BACK', 'OUTLOOK_BTN_PAGE', 2, 3)]),
    # Calculator keys: the three resting kinds (0-2), hot (3), pressed (4).
    (OFFICE, 'calculator key', ('CALCULATOR/TextNumber',) + PANEL_TEXT, NORMAL,
     [I('CALCULATOR/BUTTON', 'CALC_BTN', 0, 1, 2, 3, 4)]),
    # Office 2010 backstage view: the plain text on its panel; its command buttons hot (0),
    # pressed or checked (1) and disabled with the focus (2); its push buttons as a dialog's.
    (('office2010',), 'backstage view', ('RIBBON/BACKSTAGE/TextNormal',), NORMAL,
     [I('RIBBON/BACKSTAGE/PANEL_BACK', 'RB_BS_PNL_BACK', 0)]),
    (('office2010',), 'hot backstage button', ('RIBBON/BACKSTAGE/TextHighlighted',), NORMAL,
     [I('RIBBON/BACKSTAGE/BUTTON_NORMAL', 'RB_BS_BTN_NORMAL', 0), I('RIBBON/BACKSTAGE/BUTTON_VIEW', 'RB_BS_BTN_VIEW', 0)]),
    (('office2010',), 'pressed and checked backstage button', ('RIBBON/BACKSTAGE/TextActive',), NORMAL,
     [I('RIBBON/BACKSTAGE/BUTTON_NORMAL', 'RB_BS_BTN_NORMAL', 1), I('RIBBON/BACKSTAGE/BUTTON_VIEW', 'RB_BS_BTN_VIEW', 1)]),
    (('office2010',), 'disabled backstage button', ('RIBBON/BACKSTAGE/TextDisabled',), DIM,
     [I('RIBBON/BACKSTAGE/BUTTON_NORMAL', 'RB_BS_BTN_NORMAL', 2)]),
    (('office2010',), 'backstage push button', ('GLOBALS/BarText',), NORMAL,
     [I('RIBBON/BACKSTAGE/BUTTON_PUSH', 'RB_BS_BTN_PUSH', 0, 3, 5)]),
    (('office2010',), 'hot backstage push button', TOOLBAR_HOT, NORMAL,
     [I('RIBBON/BACKSTAGE/BUTTON_PUSH', 'RB_BS_BTN_PUSH', 1, 2, 4)]),
]


# ---- the check ----------------------------------------------------------------------------------

# The documents each look writes (document prefix + name), as make_styles.py names them.
DOCUMENTS = {
    'office2007': ['%sIDX_QVT_OFFICE2007_STYLE' % p for p in ('BLUE_', 'BLACK_', 'AQUA_', 'SILVER_')],
    'office2010': ['%sIDX_QVT_OFFICE2010_STYLE' % p for p in ('BLUE_', 'SILVER_', 'BLACK_')],
    'carbon': ['CARBON_IDX_QVT_STYLE'],
    'scenic': ['SCENIC_IDX_QVT_STYLE'],
}


class Style:
    def __init__(self, folder, name):
        self.folder, self.name = folder, name
        with open(os.path.join(folder, name + '.xml')) as f:
            self.doc = parse_elements(f.read())['STYLE'][1]
        self.prefix = element(self.doc, 'VERSION/ID_PREFIX')[0]
        self.images = {}

    def colour(self, paths):
        for path in paths:
            node = element(self.doc, path)
            if node is not None and node[0]:
                return tuple(numbers(node[0])[:3])
        raise LookupError('no %s' % ' or '.join(paths))

    def image_pixels(self, params_path, key, state, band):
        params = element(self.doc, params_path)
        if params is None:
            raise LookupError('no %s' % params_path)
        rect = numbers(params[1]['RECT'][0])
        inside = numbers(params[1]['INTERIOR'][0])
        res = self.prefix + key
        if res not in self.images:
            self.images[res] = read_png(os.path.join(self.folder, res + '.png'))
        width, _h, rows = self.images[res]
        w, h = rect[2] - rect[0], rect[3] - rect[1]
        # Side by side, or stacked when the image is one picture wide.
        x0, y0 = (state * w, 0) if width >= (state + 1) * w else (0, state * h)
        left, top, right, bottom = inside
        if right <= left:
            left, right = 0, w
        if bottom <= top:
            top, bottom = 0, h
        if band == 'bottom':
            top, bottom = bottom, h - 2
        return {rows[y0 + y][x0 + x][:3] for y in range(top, bottom) for x in range(left, right)
                if rows[y0 + y][x0 + x][3] >= 128}

    def fills(self, source):
        kind = source[0]
        if kind == 'colour':
            return [(self.colour(source[1]), '/'.join(source[1][:1]))]
        if kind == 'mid':
            # The loader's halfway colour: each channel truncated.
            a, b = self.colour((source[1],)), self.colour((source[2],))
            return [(tuple(int(x + (y - x) * 0.5) for x, y in zip(a, b)), 'halfway %s, %s' % source[1:])]
        if kind == 'first':
            for alternative in source[1][:-1]:
                try:
                    return self.fills(alternative)
                except LookupError:
                    pass
            return self.fills(source[1][-1])
        if kind == 'scaled':
            base = self.colour((source[1],))
            return [(tuple(min(255, c * source[2] // 100) for c in base), '%s x %d%%' % (source[1], source[2]))]
        out = []
        if kind == 'glyph':
            res = self.prefix + source[1]
            _w, height, rows = read_png(os.path.join(self.folder, res + '.png'))
            if source[2]:
                rows = [row for y, row in enumerate(rows) if y * 4 // height in source[2]]
            return [(rgb, res) for rgb in sorted({p[:3] for row in rows for p in row if p[3] >= 128})]
        for state in source[3]:
            for rgb in sorted(self.image_pixels(source[1], source[2], state, source[4])):
                out.append((rgb, '%s%s[%d]' % (self.prefix, source[2], state)))
        return out


def check(folder):
    faults = []
    pairs = 0
    for look, names in DOCUMENTS.items():
        for name in names:
            style = Style(folder, name)
            for entry in PAIRS:
                looks, item, text_paths, limit, fills = entry[:5]
                which = entry[5] if len(entry) > 5 else {}
                if look not in looks or name in which.get('skip', ()) or \
                        ('only' in which and name not in which['only']):
                    continue
                try:
                    if isinstance(text_paths, list):
                        inks = [f for source in text_paths for f in style.fills(source)]
                    elif isinstance(text_paths[0], tuple):
                        inks = [(text_paths[0], 'the painters\' colour')]
                    else:
                        inks = [(style.colour(text_paths), text_paths[0])]
                    under = [f for source in fills for f in style.fills(source)]
                except (LookupError, KeyError, OSError, ValueError) as e:
                    faults.append('%s: %s: %s' % (name, item, e))
                    continue
                ratio, text, worst = min((contrast(t[0], f[0]), t, f) for t in inks for f in under)
                pairs += 1
                if ratio < limit:
                    faults.append('%s: %s: text #%02X%02X%02X (%s) on #%02X%02X%02X (%s) is %.2f:1, below %.1f:1' %
                                  ((name, item) + text[0] + (text[1],) + worst[0] + (worst[1], ratio, limit)))
    return pairs, faults


def main():
    pairs, faults = check(sys.argv[1])
    if faults:
        print('check_style_contrast: %d of the styles\' text colours do not read on their fills:' % len(faults))
        for f in faults:
            print('  ' + f)
        return 1
    print('check_style_contrast: %d text and fill pairs read' % pairs)
    return 0


if __name__ == '__main__':
    sys.exit(main())
