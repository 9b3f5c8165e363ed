#!/usr/bin/env python3
"""Reads an uncompressed BMP file for the X tests.

bmp.py FILE size                     prints "width height bits"
bmp.py FILE pixel X Y                prints the pixel as RRGGBB
bmp.py FILE ink RRGGBB X0 Y0 X1 Y1   prints "count width height" of the pixels of exactly that colour in
                                     the rectangle from (X0, Y0) to (X1, Y1), both included: how many, and
                                     the size of the box around them
bmp.py FILE fringes GROUND RRGGBB    prints how many pixels show colour fringes: ink of the colour over the
                                     picture GROUND (the same without the ink) covering one colour channel
                                     further than another, as sub-pixel smoothing does and greyscale does not
"""
import struct
import sys


class Bmp:
    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = file.read()
        if self.data[:2] != b"BM":
            sys.exit(f"{path}: not a BMP file")
        self.offset = struct.unpack_from("<I", self.data, 10)[0]
        self.width, height = struct.unpack_from("<ii", self.data, 18)
        self.bits, compression = struct.unpack_from("<HI", self.data, 28)
        self.bottom_up = height > 0
        self.height = abs(height)
        self.stride = (self.width * self.bits // 8 + 3) & ~3
        if compression != 0 or self.bits != 24:
            sys.exit(f"{path}: {self.bits}-bit, compression {compression}: not read here")
        if len(self.data) < self.offset + self.stride * self.height:
            sys.exit(f"{path}: truncated")

    def pixel(self, x, y):
        row = self.height - 1 - y if self.bottom_up else y
        start = self.offset + row * self.stride + 3 * x
        blue, green, red = self.data[start:start + 3]
        return f"{red:02x}{green:02x}{blue:02x}"


def ink(picture, colour, x0, y0, x1, y1):
    points = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if picture.pixel(x, y) == colour.lower()]
    if not points:
        return "0 0 0"
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return f"{len(points)} {max(xs) - min(xs) + 1} {max(ys) - min(ys) + 1}"


# A channel whose ink and ground differ by less says too little of the cover.
TELLING_DIFFERENCE = 48
# Rounding moves one channel's cover against another's by less; sub-pixel
# smoothing covers a channel a third of a pixel further than its neighbour.
MOST_SPREAD = 0.25


def channels(colour):
    return [int(colour[index:index + 2], 16) for index in (0, 2, 4)]


def fringes(picture, ground, colour):
    ink = channels(colour)
    count = 0
    for y in range(picture.height):
        for x in range(picture.width):
            drawn, under = channels(picture.pixel(x, y)), channels(ground.pixel(x, y))
            # Smoothing darkens and lightens along different curves, so only
            # channels that the ink moves the same way are compared.
            for direction in (-1, 1):
                covers = [(p - g) / (i - g) for p, g, i in zip(drawn, under, ink)
                          if (i - g) * direction >= TELLING_DIFFERENCE]
                if len(covers) >= 2 and max(covers) - min(covers) > MOST_SPREAD:
                    count += 1
                    break
    return count


def main():
    picture, command, arguments = Bmp(sys.argv[1]), sys.argv[2], sys.argv[3:]
    if command == "size":
        print(picture.width, picture.height, picture.bits)
    elif command == "pixel":
        print(picture.pixel(int(arguments[0]), int(arguments[1])))
    elif command == "ink":
        print(ink(picture, arguments[0], *map(int, arguments[1:5])))
    elif command == "fringes":
        print(fringes(picture, Bmp(arguments[0]), arguments[1].lower()))
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
