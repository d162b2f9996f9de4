#!/usr/bin/env python3
"""Writes the images the foundation tests load as resources: a 32 x 16 PNG with
alpha (two images of 16 x 16: opaque red, then half-transparent blue), a 24-bit
bitmap of the same size in green, and a 24-bit bitmap of two 16 x 16 images that
are yellow with a blue (first image) or red (second image) left column, to show
mirroring, and the same two images as an opaque 32-bit PNG.  Usage: make_test_images.py OUTPUT_DIR"""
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


def bmp24(width, height, rgb_at):
    pitch = (width * 3 + 3) & ~3
    data = bytearray()
    for y in reversed(range(height)):
        for x in range(width):
            r, g, b = rgb_at(x, y)
            data += bytes((b, g, r))
        data += b'\0' * (pitch - width * 3)
    return (struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54) +
            struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0) + data)


def asym(x, y):
    return (0, 0, 255) if x == 0 else (255, 0, 0) if x == 16 else (255, 255, 0)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, 'test_strip.png'), 'wb') as f:
        f.write(png(32, 16, lambda x, y: (255, 0, 0, 255) if x < 16 else (0, 0, 255, 128)))
    with open(os.path.join(out, 'test_strip.bmp'), 'wb') as f:
        f.write(bmp24(32, 16, lambda x, y: (0, 255, 0)))
    with open(os.path.join(out, 'test_asym.bmp'), 'wb') as f:
        f.write(bmp24(32, 16, asym))
    with open(os.path.join(out, 'test_asym.png'), 'wb') as f:
        f.write(png(32, 16, lambda x, y: asym(x, y) + (255,)))


if __name__ == '__main__':
    main()
