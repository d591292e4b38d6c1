#!/usr/bin/python3
"""The screen saver agent's picture folders, written with Pillow.

make <folder>: writes into the folder
  wide.png   8 x 6 RGB PNG
  flat.jpg   10 x 4 RGB JPEG
  four.bmp   12 x 5 BMP of 4 bits per pixel (Pillow writes no 4-bit BMP:
             its 16-colour quantisation is packed into one here)
  notes.txt  a file the picture filter leaves out
default <file>: writes a 7 x 3 RGB PNG there.
"""
import struct
import sys

from PIL import Image


def gradient(width, height):
    image = Image.new("RGB", (width, height))
    image.putdata([((x * 37) % 256, (y * 71) % 256, (x * y * 13) % 256)
                   for y in range(height) for x in range(width)])
    return image


def four_bit_bmp(path, image):
    indexed = image.quantize(colors=16)
    palette = indexed.getpalette()[:48]
    palette += [0] * (48 - len(palette))
    width, height = indexed.size
    stride = ((width * 4 + 31) // 32) * 4
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray(stride)
        for x in range(width):
            value = indexed.getpixel((x, y)) & 0x0F
            row[x // 2] |= value << 4 if x % 2 == 0 else value
        rows.append(bytes(row))
    pixels = b"".join(rows)
    colours = b"".join(bytes((palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0)) for i in range(16))
    offset = 14 + 40 + len(colours)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    with open(path, "wb") as out:
        out.write(header + info + colours + pixels)


def make(folder):
    gradient(8, 6).save(folder + "/wide.png")
    gradient(10, 4).save(folder + "/flat.jpg", quality=90)
    four_bit_bmp(folder + "/four.bmp", gradient(12, 5))
    with open(folder + "/notes.txt", "w") as out:
        out.write("not a picture\n")


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        gradient(7, 3).save(sys.argv[2])
