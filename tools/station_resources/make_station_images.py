#!/usr/bin/env python3
"""Draws the station's own images at build time (standard library only):

  150.png ... 156.png   the main window's button faces, 76 x 76 (calibration, task,
                        device, channel, exit, system, user)
  logo.bmp              the logo, 350 x 60, 24 bits per pixel
  vorna.ico             the application icon, 32 x 32 and 16 x 16
  1001.png ... 1028.png the login page's picture, panel slices, input rows and button

Usage: make_station_images.py OUTPUT_DIR
"""
import math
import os
import struct
import sys
import zlib

# ---- file writers ---------------------------------------------------------------------


def png_bytes(width, height, rgba_at):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(rgba_at(x, y))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def bmp24_bytes(width, height, rgb_at):
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = rgb_at(x, y)
            row += bytes((b, g, r))
        row += b'\0' * (stride - len(row))
        pixels += row
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels


def ico_bytes(sizes, rgba_at):
    """An icon of 32-bit images (BITMAPINFOHEADER, XOR and AND masks) of the given sizes."""
    images = []
    for size in sizes:
        xor = bytearray()
        mask_stride = ((size + 31) // 32) * 4
        mask = bytearray()
        for y in reversed(range(size)):
            bits = 0
            row = bytearray()
            for x in range(size):
                r, g, b, a = rgba_at(x * 32.0 / size, y * 32.0 / size)
                xor += bytes((b, g, r, a))
                bits = (bits << 1) | (1 if a == 0 else 0)
                if x % 8 == 7:
                    row.append(bits)
                    bits = 0
            if size % 8:
                row.append(bits << (8 - size % 8))
            row += b'\0' * (mask_stride - len(row))
            mask += row
        header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        images.append((size, header + xor + mask))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    return out


# ---- drawing helpers ------------------------------------------------------------------


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def coverage(inside, x, y, n=3):
    """Share of an n x n grid of sample points of pixel (x, y) for which inside() holds."""
    hits = 0
    for i in range(n):
        for j in range(n):
            if inside(x + (i + 0.5) / n, y + (j + 0.5) / n):
                hits += 1
    return hits / (n * n)


def rounded_box(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(ax, ay, bx, by, w):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2.0) ** 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# ---- button faces ---------------------------------------------------------------------

FACE_TOP = (0x4A, 0x4A, 0x52)
FACE_BOTTOM = (0x2C, 0x2C, 0x32)
FACE_EDGE = (0x99, 0x99, 0x99)
GLYPH = (0xF2, 0xF2, 0xF2)
ACCENT = {150: (0x3C, 0x9D, 0xE0), 151: (0x4C, 0xB8, 0x6A), 152: (0xE0, 0xA0, 0x30), 153: (0x8C, 0x6C, 0xD8),
          154: (0xD8, 0x44, 0x44), 155: (0x9A, 0xA8, 0xB8), 156: (0x30, 0xB8, 0xB8)}


def gear():
    teeth = []
    for k in range(8):
        a = k * math.pi / 4
        teeth.append(segment(38 + 13 * math.cos(a), 40 + 13 * math.sin(a), 38 + 19 * math.cos(a),
                             40 + 19 * math.sin(a), 6))
    return union(minus(disc(38, 40, 15), disc(38, 40, 6)), *teeth)


GLYPHS = {
    # calibration: a dial with a needle
    150: union(minus(ring(38, 44, 15, 19), box(0, 45, 76, 76)), segment(38, 44, 49, 32, 3), disc(38, 44, 3.5),
               box(18, 50, 58, 53)),
    # task: a sheet with lines
    151: union(minus(rounded_box(22, 20, 54, 60, 3), rounded_box(25, 23, 51, 57, 2)), box(29, 30, 47, 32),
               box(29, 37, 47, 39), box(29, 44, 47, 46), box(29, 51, 40, 53)),
    # device: a monitor on a foot
    152: union(minus(rounded_box(16, 22, 60, 52, 3), box(20, 26, 56, 48)), box(35, 52, 41, 58), box(27, 58, 49, 61),
               segment(24, 44, 34, 34, 2.5), segment(34, 34, 42, 40, 2.5), segment(42, 40, 52, 30, 2.5)),
    # channel: three stacked strips
    153: union(rounded_box(18, 24, 58, 31, 2), rounded_box(18, 36, 58, 43, 2), rounded_box(18, 48, 58, 55, 2)),
    # exit: the power symbol
    154: union(minus(ring(38, 42, 13, 17), lambda x, y: y < 38 and abs(x - 38) < 8), box(36, 20, 40, 40)),
    # system: a gear
    155: gear(),
    # user: head and shoulders
    156: union(disc(38, 32, 9), minus(disc(38, 62, 18), box(0, 58, 76, 76))),
}


def face(nid):
    glyph = GLYPHS[nid]
    accent = ACCENT[nid]
    outer = rounded_box(1, 1, 75, 75, 10)
    inner = rounded_box(2.5, 2.5, 73.5, 73.5, 9)
    band = box(10, 66, 66, 69)

    def at(x, y):
        a = coverage(outer, x, y)
        if a == 0:
            return (0, 0, 0, 0)
        c = FACE_EDGE
        i = coverage(inner, x, y)
        c = mix(c, mix(FACE_TOP, FACE_BOTTOM, y / 75.0), i)
        c = mix(c, accent, coverage(band, x, y))
        c = mix(c, GLYPH, coverage(glyph, x, y))
        return c + (int(round(255 * a)),)
    return at


# ---- logo: "VORNA" and a thickness trace, 350 x 60 ------------------------------------

FONT = {  # 5 x 7 capitals
    'V': ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'N': ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
}


def logo(x, y):
    bg = mix((0x1E, 0x3C, 0x64), (0x12, 0x24, 0x3C), y / 59.0)
    # The word at 6-pixel cells from (14, 9).
    cell = 6
    for k, letter in enumerate("VORNA"):
        gx = (x - 14 - k * 6 * cell) // cell
        gy = (y - 9) // cell
        if 0 <= gx < 5 and 0 <= gy < 7 and FONT[letter][gy][gx] == '1':
            return (0xF0, 0xF4, 0xF8)
    # A measured strip's trace on the right.
    if x >= 200:
        trace = 30 + 10 * math.sin((x - 200) / 11.0) * math.exp(-(x - 200) / 160.0)
        if abs(y - trace) < 1.6:
            return (0x5C, 0xD0, 0x7A)
        if y == 30 and x % 6 < 3:
            return (0x60, 0x78, 0x98)
    return bg


def icon(x, y):
    shape = rounded_box(1, 1, 31, 31, 5)
    if not shape(x + 0.5, y + 0.5):
        return (0, 0, 0, 0)
    strip = box(5, 13, 27, 19)
    if strip(x + 0.5, y + 0.5):
        return (0xE0, 0xE4, 0xE8, 255)
    if segment(16, 4, 16, 12, 3)(x + 0.5, y + 0.5) or segment(16, 20, 16, 28, 3)(x + 0.5, y + 0.5):
        return (0x5C, 0xD0, 0x7A, 255)
    return mix((0x1E, 0x3C, 0x64), (0x12, 0x24, 0x3C), y / 31.0) + (255,)


# ---- login page images ----------------------------------------------------------------

FRAME = (0x7E, 0x86, 0x92)
HEADER_TOP = (0x4A, 0x4A, 0x52)
HEADER_BOTTOM = (0x2C, 0x2C, 0x32)
STRIP = (0x5C, 0xD0, 0x7A)
WHITE = (0xFF, 0xFF, 0xFF)
FOOT = (0xF2, 0xF3, 0xF5)
FIELD_EDGE = (0xB4, 0xBA, 0xC4)
FIELD_FILL = (0xF7, 0xF8, 0xFA)
ICON = (0x35, 0x34, 0x39)


def picture(x, y):
    # 300 x 250: a mill stand rolling a strip, the gauge's C-frame over it.
    c = mix((0xEC, 0xEF, 0xF3), (0xC8, 0xCE, 0xD6), y / 249.0)
    for cy in (96, 154):  # the work rolls
        if coverage(disc(150, cy, 26), x, y, 2) > 0.5:
            return mix((0x9A, 0xA2, 0xAE), (0x5A, 0x62, 0x6E), (x - 124) / 52.0) + (255,)
    if 122 <= y <= 128:  # the strip
        return (0x4A, 0x4A, 0x52, 255) if x < 150 else (0x3A, 0x3A, 0x40, 255)
    frame = minus(rounded_box(212, 70, 282, 180, 8), box(224, 82, 300, 168))
    if frame(x + 0.5, y + 0.5):
        return (0x35, 0x34, 0x39, 255)
    if 232 <= x <= 236 and (100 <= y < 122 or 129 < y <= 150):  # the beam through the strip
        return STRIP + (255,)
    if 200 <= y <= 210 and 20 <= x <= 280:  # the floor line
        return (0xA0, 0xA6, 0xB0, 255)
    return c + (255,)


def slice_image(role, fill, w, h):
    def at(x, y):
        if role == 'left' and x == 0 or role == 'right' and x == w - 1:
            return FRAME + (255,)
        return fill(x, y, w, h) + (255,)
    return at


def top(x, y, w, h):
    return FRAME if y == 0 else HEADER_TOP


def header(x, y, w, h):
    return mix(HEADER_TOP, HEADER_BOTTOM, y / max(1.0, h - 1.0))


def strip(x, y, w, h):
    return STRIP


def body(x, y, w, h):
    return WHITE


def foot(x, y, w, h):
    return FRAME if y == h - 1 else FOOT


def field_cell(kind, w, h):
    field = box(0, 9, w, 38) if kind == 'field' else box(0, 9, w - 8, 38)
    edge = minus(field, box(-1, 10, w - 9 if kind == 'end' else w + 1, 37))
    person = union(disc(30, 19.5, 4.5), minus(disc(30, 33, 8.5), box(0, 31, 76, 60)))
    lock = union(box(23, 22, 37, 33), minus(ring(30, 21, 4, 6.5), box(0, 21, 76, 60)))

    def at(x, y):
        if kind in ('person', 'lock'):
            shape = person if kind == 'person' else lock
            return mix(WHITE, ICON, coverage(shape, x, y)) + (255,)
        if not field(x + 0.5, y + 0.5):
            return WHITE + (255,)
        return (FIELD_EDGE if edge(x + 0.5, y + 0.5) else FIELD_FILL) + (255,)
    return at


def button(x, y, w=90, h=42):
    a = coverage(rounded_box(0, 0, w, h, 6), x, y)
    if a == 0:
        return (0, 0, 0, 0)
    return mix((0x4E, 0x4D, 0x55), (0x2C, 0x2B, 0x31), y / (h - 1.0)) + (int(round(255 * a)),)


def login_images():
    images = {1001: (300, 250, picture)}
    rows = [((1002, 1003, 1004), 3, top), ((1005, 1006, 1007), 67, header), ((1008, 1009, 1010), 5, strip),
            ((1011, None, 1012), 199, body), ((1026, 1027, 1028), 30, foot)]
    for ids, h, fill in rows:
        for nid, role, w in zip(ids, ('left', 'mid', 'right'), (4, 370, 10)):
            if nid is not None:
                images[nid] = (w, h, slice_image(role, fill, w, h))
    for ids, symbol in (((1014, 1015, 1020), 'person'), ((1022, 1023, 1024), 'lock')):
        for nid, kind, w in zip(ids, (symbol, 'field', 'end'), (51, 300, 19)):
            images[nid] = (w, 47, field_cell(kind, w, 47))
    images[1025] = (90, 42, button)
    return images


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)

    def write(name, data):
        path = os.path.join(out, name)
        with open(path + '.tmp', 'wb') as f:
            f.write(data)
        os.replace(path + '.tmp', path)

    for nid in sorted(GLYPHS):
        write('%d.png' % nid, png_bytes(76, 76, face(nid)))
    write('logo.bmp', bmp24_bytes(350, 60, logo))
    write('vorna.ico', ico_bytes((32, 16), lambda x, y: icon(int(x), int(y))))
    for nid, (w, h, at) in sorted(login_images().items()):
        write('%d.png' % nid, png_bytes(w, h, at))


if __name__ == '__main__':
    main()
