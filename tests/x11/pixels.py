#!/usr/bin/env python3
"""Compares the pixels of two pictures, each an uncompressed 24-bit BMP file or an 8-bit RGB or RGBA PNG file.

pixels.py A B   prints "same WIDTHxHEIGHT", or what differs, and exits 1 when they differ
pixels.py A B --outside X Y
                the same for the pixels left of X or above Y alone, each channel within 1 (rounding): a
                picture's ground outside the place of what is drawn on it
"""
import struct
import sys
import zlib

from bmp import Bmp


def png_rows(data):
    width, height, depth, colour, _, _, interlace = struct.unpack_from(">IIBBBBB", data, 16)
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or not channels or interlace:
        sys.exit(f"PNG of depth {depth}, colour type {colour}, interlace {interlace}: not read here")
    chunks, at = [], 8
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        if kind == b"IDAT":
            chunks.append(data[at + 8:at + 8 + length])
        at += 12 + length
    raw, stride, previous, rows = zlib.decompress(b"".join(chunks)), width * channels, bytearray(width * channels), []
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up, up_left = previous[i], previous[i - channels] if i >= channels else 0
            row[i] = (row[i] + unfiltered(kind, left, up, up_left)) & 0xFF
        rows.append([bytes(row[x * channels:x * channels + 3]) for x in range(width)])
        previous = row
    return width, height, rows


def unfiltered(kind, left, up, up_left):
    if kind == 0:
        return 0
    if kind == 1:
        return left
    if kind == 2:
        return up
    if kind == 3:
        return (left + up) // 2
    estimate = left + up - up_left
    distances = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    return left if distances[0] <= distances[1] and distances[0] <= distances[2] else up if distances[1] <= distances[2] else up_left


def bmp_rows(path):
    picture = Bmp(path)
    return picture.width, picture.height, [[bytes.fromhex(picture.pixel(x, y)) for x in range(picture.width)]
                                           for y in range(picture.height)]


def read(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return png_rows(data)
    return bmp_rows(path)


def alike(p, q, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(p, q))


def main():
    (w1, h1, a), (w2, h2, b) = read(sys.argv[1]), read(sys.argv[2])
    if (w1, h1) != (w2, h2):
        print(f"{w1}x{h1} against {w2}x{h2}")
        return 1
    if sys.argv[3:4] == ["--outside"]:
        right, below, tolerance = int(sys.argv[4]), int(sys.argv[5]), 1
    else:
        right, below, tolerance = 0, 0, 0
    differing = sum(not alike(p, q, tolerance) for y, (row_a, row_b) in enumerate(zip(a, b))
                    for x, (p, q) in enumerate(zip(row_a, row_b)) if x < right or y < below or not right)
    if differing:
        print(f"{differing} of {w1 * h1} pixels differ")
        return 1
    print(f"same {w1}x{h1}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
