#!/usr/bin/env python3
"""Writes the PNG images of the test login page (ids 1001 to 1028, the login's sizes):
a picture, the slices that frame the panel, the backgrounds of the input rows and the
button face.  Usage: make_page_images.py OUTPUT_DIR"""
import math
import os
import struct
import sys
import zlib


def png(width, height, rgba_at):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(rgba_at(x, y))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw))) + chunk(b'IEND', b''))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


FRAME = (0x8A, 0x9B, 0xB0)    # panel border
HEADER_TOP = (0x3C, 0x7E, 0xC8)
HEADER_BOTTOM = (0x1F, 0x4E, 0x8C)
STRIP = (0xD6, 0xE2, 0xF0)
FOOT = (0xEE, 0xF2, 0xF7)
WHITE = (0xFF, 0xFF, 0xFF)
FIELD_BORDER = (0xA8, 0xB4, 0xC4)


def picture(x, y):
    # 300 x 250: a sky-to-steel gradient with a rolled strip and a round gauge.
    c = mix((0x2A, 0x5D, 0x9A), (0xC9, 0xD6, 0xE3), y / 249)
    if 150 <= y < 170:
        c = (0x70, 0x78, 0x80) if (x // 10) % 2 else (0x90, 0x98, 0xA0)
    dx, dy = x - 150, y - 95
    r = math.hypot(dx, dy)
    if r < 48:
        c = WHITE if r < 44 else (0x1F, 0x4E, 0x8C)
        if r < 44 and abs(dx) < 3 and -38 < dy < 0:
            c = (0xD0, 0x30, 0x30)
    return c + (255,)


def frame_slice(role):
    # role: 'left', 'mid', 'right' for a row; the fill decides by the row.
    def at(fill):
        def f(x, y, w, h):
            if role == 'left' and x == 0 or role == 'right' and x == w - 1:
                return FRAME + (255,)
            return fill(x, y, w, h) + (255,)
        return f
    return at


def top(x, y, w, h):
    return FRAME if y == 0 else WHITE


def header(x, y, w, h):
    return mix(HEADER_TOP, HEADER_BOTTOM, y / max(1, h - 1))


def strip(x, y, w, h):
    return STRIP


def body(x, y, w, h):
    return WHITE


def foot(x, y, w, h):
    return FRAME if y == h - 1 else FOOT


def field(kind):
    # The three cells of an input row: the icon cell, the field, the right end.
    def f(x, y, w, h):
        if kind == 'icon':
            cx, cy = 30, 23
            if kind == 'icon' and math.hypot(x - cx, y - cy) < 9:
                return (0x3C, 0x7E, 0xC8, 255)
            return WHITE + (255,)
        if kind == 'lock':
            if 23 <= x <= 37 and 20 <= y <= 32:
                return (0x3C, 0x7E, 0xC8, 255)
            if 25 <= x <= 35 and 13 <= y < 20 and (x in (25, 26, 34, 35) or y in (13, 14)):
                return (0x3C, 0x7E, 0xC8, 255)
            return WHITE + (255,)
        # field: a box with a border from y 9 to 37
        if 9 <= y <= 37 and (kind == 'field' or kind == 'end' and x < w - 8):
            on_edge = y in (9, 37) or (kind == 'field' and x == 0) or (kind == 'end' and x == w - 9)
            return (FIELD_BORDER if on_edge else (0xF7, 0xF9, 0xFC)) + (255,)
        return WHITE + (255,)
    return f


def button(x, y, w, h):
    # 90 x 42, rounded blue face.
    r = 6
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    if math.hypot(x - cx, y - cy) > r:
        return (0, 0, 0, 0)
    return mix((0x4A, 0x8E, 0xD8), (0x1F, 0x5A, 0xA8), y / (h - 1)) + (255,)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    images = {1001: (300, 250, lambda x, y: picture(x, y))}
    rows = [((1002, 1003, 1004), 3, top), ((1005, 1006, 1007), 67, header), ((1008, 1009, 1010), 5, strip),
            ((1011, None, 1012), 199, body), ((1026, 1027, 1028), 30, foot)]
    for ids, h, fill in rows:
        for nid, role, w in zip(ids, ('left', 'mid', 'right'), (4, 370, 10)):
            if nid is not None:
                f = frame_slice(role)(fill)
                images[nid] = (w, h, (lambda f, w, h: lambda x, y: f(x, y, w, h))(f, w, h))
    for ids, icon in (((1014, 1015, 1020), 'icon'), ((1022, 1023, 1024), 'lock')):
        for nid, kind, w in zip(ids, (icon, 'field', 'end'), (51, 300, 19)):
            f = field(kind)
            images[nid] = (w, 47, (lambda f, w: lambda x, y: f(x, y, w, 47))(f, w))
    images[1025] = (90, 42, lambda x, y: button(x, y, 90, 42))
    for nid, (w, h, at) in images.items():
        with open(os.path.join(out, '%d.png' % nid), 'wb') as f:
            f.write(png(w, h, at))


if __name__ == '__main__':
    main()
