#!/usr/bin/python3
"""Reference composition of a screen from its surfaces, bottom to top.

Usage: compose.py WIDTH HEIGHT PATH (vector|plain) SURFACE... OUT

Each surface file holds WIDTH x HEIGHT little-endian 0xAARRGGBB words, rows
from the top; the screen starts all zero. A surface pixel of alpha a goes
over the screen pixel d channel by channel, alpha included:
- plain: a of 255 copies the pixel (alpha made 255), a of 0 leaves d, else
  d + trunc(a * (s - d) / 255) per colour channel and da + trunc(a * (a - da) / 255)
  for alpha;
- vector: pixels go in pairs from the row's start; a pair of two opaque
  pixels is copied, a pair of two transparent ones is left, any other pair
  takes (d * (256 - a) + s * a) >> 8 in every channel; a last odd pixel
  follows the plain rule.
"""
import struct
import sys


def trunc_div(n, d):
    q = abs(n) // d
    return q if n >= 0 else -q


def plain(s, d):
    a = s >> 24
    if a == 255:
        return s | 0xFF000000
    if a == 0:
        return d
    out = 0
    for shift in (0, 8, 16):
        sc = (s >> shift) & 0xFF
        dc = (d >> shift) & 0xFF
        out |= (dc + trunc_div(a * (sc - dc), 255)) << shift
    da = d >> 24
    out |= (da + trunc_div(a * (a - da), 255)) << 24
    return out


def pair_channel(s, d):
    a = s >> 24
    out = 0
    for shift in (0, 8, 16, 24):
        sc = (s >> shift) & 0xFF
        dc = (d >> shift) & 0xFF
        out |= ((dc * (256 - a) + sc * a) >> 8) << shift
    return out


def blend_row(dst, src, vector):
    n = len(src)
    if not vector:
        return [plain(s, d) for s, d in zip(src, dst)]
    out = list(dst)
    i = 0
    while i + 2 <= n:
        a0, a1 = src[i] >> 24, src[i + 1] >> 24
        if a0 == 255 and a1 == 255:
            out[i], out[i + 1] = src[i], src[i + 1]
        elif not (a0 == 0 and a1 == 0):
            out[i] = pair_channel(src[i], dst[i])
            out[i + 1] = pair_channel(src[i + 1], dst[i + 1])
        i += 2
    if i < n:
        out[i] = plain(src[i], dst[i])
    return out


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    vector = sys.argv[3] == "vector"
    surfaces, out_path = sys.argv[4:-1], sys.argv[-1]
    screen = [0] * (width * height)
    for path in surfaces:
        with open(path, "rb") as f:
            pixels = list(struct.unpack("<%dI" % (width * height), f.read()))
        for y in range(height):
            row = slice(y * width, (y + 1) * width)
            screen[row] = blend_row(screen[row], pixels[row], vector)
    with open(out_path, "wb") as f:
        f.write(struct.pack("<%dI" % (width * height), *screen))


if __name__ == "__main__":
    main()
