#!/usr/bin/python3
"""Writes the test report's pictures into a folder: "echo%1.png", a grey
echo picture of 320 x 240 with a red and a green annotation stroke, and
"colour.png", a colour gradient of 200 x 150.

Usage: make_pictures.py <folder>
"""

import sys

from PIL import Image


def echo():
    image = Image.new("RGB", (320, 240))
    for y in range(240):
        for x in range(320):
            v = (x * 7 + y * 3) % 256
            image.putpixel((x, y), (v, v, v))
    for x in range(40, 280):
        image.putpixel((x, 120), (255, 0, 0))
        image.putpixel((x, 60), (0, 255, 0))
    return image


def colour():
    image = Image.new("RGB", (200, 150))
    for y in range(150):
        for x in range(200):
            image.putpixel((x, y), (x * 255 // 199, y * 255 // 149, 128))
    return image


def main():
    folder = sys.argv[1]
    echo().save(folder + "/echo%1.png")
    colour().save(folder + "/colour.png")


if __name__ == "__main__":
    main()
