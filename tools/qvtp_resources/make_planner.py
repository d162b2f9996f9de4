#!/usr/bin/env python3
"""Draws the planner's bitmaps: the up/down icons that mark hidden appointments (17059, two
images on magenta), the 16-pixel appointment images (17062, on magenta: recurrence, exception,
then a few marks an application may list), and the clock icons' strips: 48 faces (17060, two
per hour, the second with the hour hand half-way on) and 24 minute hands (17061, twelve black
on white for the morning, twelve white on black for the evening); and the cursors of an
appointment drag, 32 x 32 monochrome (17063 move, 17064 copy).  Run by the build:
make_planner.py OUTPUT_DIR"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_glyphs import write_bmp24, write_cursor  # noqa: E402

MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
CELL = 11  # clock cell, square


def canvas(w, h, colour):
    return [[colour] * w for _ in range(h)]


def up_down():
    """Two 11 x 7 triangles side by side, up then down, dark grey on magenta."""
    w, h = 11, 7
    px = canvas(2 * w, h, MAGENTA)
    for y in range(h):
        half = y if y < h else h - 1
        for x in range(w // 2 - half, w // 2 + half + 1):
            if 0 <= x < w:
                px[y][x] = (64, 64, 64)
                px[h - 1 - y][w + x] = (64, 64, 64)
    return px, 2 * w, h


def line(px, x0, y0, x1, y1, colour, ox=0):
    steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = y0 + (y1 - y0) * i / steps
        xi, yi = int(round(x)), int(round(y))
        if 0 <= yi < len(px) and 0 <= xi - ox < CELL:
            px[yi][xi] = colour


def appointment_images():
    """Sixteen-pixel images: a circular arrow (recurrence), the same crossed (exception), a
    bell, a flag and a lock."""
    n = 5
    px = canvas(16 * n, 16, MAGENTA)
    dark = (0, 0, 128)
    red = (192, 0, 0)
    for k in (0, 1):
        ox = 16 * k
        for a in range(30, 330, 4):
            r = math.radians(a)
            x, y = ox + 8 + 5 * math.cos(r), 8 - 5 * math.sin(r)
            px[int(round(y))][int(round(x))] = dark
        for d in range(3):
            px[3 + d][ox + 12 - d] = dark
            px[3][ox + 12 - d] = dark
        if k == 1:
            for d in range(12):
                px[2 + d][ox + 2 + d] = red
    ox = 32  # bell
    for y in range(4, 12):
        half = 1 + (y - 4) // 2
        for x in range(8 - half, 8 + half + 1):
            px[y][ox + x] = (160, 128, 0)
    px[12][ox + 8] = (160, 128, 0)
    ox = 48  # flag
    for y in range(2, 14):
        px[y][ox + 4] = BLACK
    for y in range(2, 8):
        for x in range(5, 12):
            px[y][ox + x] = red
    ox = 64  # lock
    for y in range(7, 13):
        for x in range(4, 12):
            px[y][ox + x] = (96, 96, 96)
    for a in range(0, 181, 10):
        r = math.radians(a)
        px[int(round(7 - 3 * math.sin(r)))][ox + int(round(8 + 3 * math.cos(r)))] = (96, 96, 96)
    return px, 16 * n, 16


def clock_faces():
    """48 faces: for hour i, face 2i has the hour hand on i and face 2i + 1 half-way on; the
    evening hours (12..23) are dark faces. Outside the circle is white (the mask colour)."""
    px = canvas(CELL * 48, CELL, WHITE)
    c = (CELL - 1) / 2
    for i in range(24):
        evening = i >= 12
        face = (40, 40, 72) if evening else (255, 255, 224)
        rim = (200, 200, 200) if evening else (64, 64, 64)
        hand = (255, 255, 255) if evening else (0, 0, 0)
        for half in (0, 1):
            ox = (2 * i + half) * CELL
            for y in range(CELL):
                for x in range(CELL):
                    d = math.hypot(x - c, y - c)
                    if d <= c + 0.2:
                        px[y][ox + x] = rim if d > c - 1 else face
            angle = math.radians(90 - ((i % 12) + 0.5 * half) * 30)
            line(px, ox + c, c, ox + c + 2.6 * math.cos(angle), c - 2.6 * math.sin(angle), hand, ox)
    return px, CELL * 48, CELL


def clock_hands():
    """24 minute hands: 0..11 black on white (ANDed over a light face), 12..23 white on black
    (ORed over a dark face); hand j points at minute 5j."""
    px = canvas(CELL * 24, CELL, WHITE)
    c = (CELL - 1) / 2
    for k in range(24):
        ox = k * CELL
        evening = k >= 12
        if evening:
            for y in range(CELL):
                for x in range(CELL):
                    px[y][ox + x] = BLACK
        j = k % 12
        angle = math.radians(90 - j * 30)
        line(px, ox + c, c, ox + c + 4 * math.cos(angle), c - 4 * math.sin(angle), WHITE if evening else BLACK, ox)
    return px, CELL * 24, CELL


def drag_cursor(copy):
    """The arrow pointer over a small appointment: a box with the coloured bar at its left;
    the copy cursor adds a plus in a box beside it."""
    art = [[' '] * 32 for _ in range(32)]
    for y in range(13):
        for x in range(y + 1):
            art[y][x] = 'X' if x in (0, y) or y == 12 else 'o'
    for y in range(16, 26):
        for x in range(5, 21):
            edge = y in (16, 25) or x in (5, 20)
            art[y][x] = 'X' if edge or x in (7, 8) else 'o'
    for x in range(11, 18, 2):  # the appointment's text
        art[19][x] = art[22][x] = 'X'
    if copy:
        for y in range(20, 31):
            for x in range(20, 31):
                art[y][x] = 'X' if y in (20, 30) or x in (20, 30) else 'o'
        for i in range(22, 29):
            art[25][i] = 'X'
            art[i][25] = 'X'
    return [''.join(row) for row in art]


def main():
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for name, (px, w, h) in (('planner_updown.bmp', up_down()), ('planner_images.bmp', appointment_images()),
                             ('planner_faces.bmp', clock_faces()), ('planner_hands.bmp', clock_hands())):
        write_bmp24(os.path.join(out_dir, name), px, w, h)
    cursors = ((17063, 'planner_drag_move.cur', False), (17064, 'planner_drag_copy.cur', True))
    for _, name, copy in cursors:
        write_cursor(os.path.join(out_dir, name), drag_cursor(copy), (0, 0))
    with open(os.path.join(out_dir, 'qvtp_planner.rc'), 'w', encoding='utf-8') as f:
        f.write('// Generated by make_planner.py: the planner\'s up/down icons, appointment images and\n')
        f.write('// clock strips, drag cursors.\n')
        f.write('17059 BITMAP "planner_updown.bmp"\n')
        f.write('17060 BITMAP "planner_faces.bmp"\n')
        f.write('17061 BITMAP "planner_hands.bmp"\n')
        f.write('17062 BITMAP "planner_images.bmp"\n')
        for res_id, name, _ in cursors:
            path = os.path.abspath(os.path.join(out_dir, name)).replace('\\', '/')
            f.write('%d CURSOR "%s"\n' % (res_id, path))


if __name__ == '__main__':
    main()
