"""Pillow's way to the same text avatars, as most scripts draw them: one
square of the background colour per line of a tab-separated list (text, text
colour, background, output path), the text centred with ImageDraw.text, saved
as PNG, all in this one process.
Usage: pillow_avatars.py <list> <size> <font file> <font pixels>"""
import sys

from PIL import Image, ImageDraw, ImageFont


def main(listing, size, face, pixels):
    size = int(size)
    font = ImageFont.truetype(face, int(pixels))
    middle = (size / 2, size / 2)
    with open(listing, encoding="utf-8") as lines:
        for line in lines:
            text, colour, background, output = line.rstrip("\n").split("\t")
            image = Image.new("RGB", (size, size), background)
            ImageDraw.Draw(image).text(middle, text, fill=colour, font=font, anchor="mm")
            image.save(output, "PNG")


if __name__ == "__main__":
    main(*sys.argv[1:])
