"""Raw picture files of the reference scripts: 0xAARRGGBB words,
little-endian, rows top-down, and their conversion to PNG for viewing.

A script imports it after putting this folder on its path and hands its
command line to png_command first:
  <script> --png <in.argb> <out.png> <width> <height>
"""

import struct
import zlib

M32 = 0xFFFFFFFF


def write_argb(path, words):
    with open(path, "wb") as f:
        f.write(struct.pack("<%dI" % len(words), *words))


def write_png(path, words, width, height):
    rows = b""
    for y in range(height):
        rows += b"\x00"
        for word in words[y * width:(y + 1) * width]:
            rows += bytes(((word >> 16) & 255, (word >> 8) & 255, word & 255, word >> 24))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & M32)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
                chunk(b"IEND", b""))


def png_command(argv):
    """Converts a picture when argv asks for --png; True when it did."""
    if len(argv) != 6 or argv[1] != "--png":
        return False
    with open(argv[2], "rb") as f:
        data = f.read()
    words = list(struct.unpack("<%dI" % (len(data) // 4), data))
    write_png(argv[3], words, int(argv[4]), int(argv[5]))
    return True
