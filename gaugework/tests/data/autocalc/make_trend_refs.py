#!/usr/bin/python3
"""Reference pictures of the VTI trend plots' points and lines.

Each scene is one plot of 420 x 100 on a black background with the stored
values as points: six columns at x = 55 + 65 i, value v at
y = 100 - trunc((v - bottom) x 90 / |top - bottom|) - 5, where the range
rounds the values out (to whole numbers while their mean is 10 or less,
else to multiples of 10); a value of -1 is missing and draws nothing; a
range of one whole number puts its points on the middle row 50. Each
point is a disc of radius 3 (|dx| <= floor(sqrt(9 - dy^2)) on row dy);
each present point joins the previous present one with two lines, one a
row higher. Only the first six values are placed.

    make_trend_refs.py <dir>          write <dir>/trend/<scene>.argb
    make_trend_refs.py --check <dir>  exit 1 when a file differs
    make_trend_refs.py --png in.argb out.png width height
"""

import math
import pathlib
import struct
import sys

from PIL import Image, ImageDraw

_top = pathlib.Path(__file__).resolve().parent
while not (_top / "zuf_gui" / "tests" / "support").is_dir():
    _top = _top.parent
sys.path.insert(0, str(_top / "zuf_gui" / "tests" / "support"))
sys.path.insert(0, str(_top / "gaugework" / "tests" / "support"))
from reference_files import run  # noqa: E402
from framework_lines import segment  # noqa: E402

WIDTH, HEIGHT = 420, 100
BACKGROUND = (0, 0, 0, 255)

SCENES = {
    "vti": ([18.3, 20.6], 0x56A9F4),
    "co_missing": ([4.2, -1.0, 5.1], 0xF4AB7A),
    "single": ([5.0], 0xD773EF),
    "eight": ([3.0, 4.0, 2.5, 6.0, 5.5, 4.5, 9.0, 1.0], 0xD773EF),
}


def value_range(values):
    top, bottom = values[0], values[0]
    for v in values:
        if v > top - 1e-5:
            top = v
        if v < bottom - 1e-5:
            bottom = v
    mean = sum(values) / len(values)
    t, b = math.ceil(top), math.floor(bottom)
    if mean > 10:
        if t % 10:
            t = t // 10 * 10 + 10
        if b % 10:
            b = int(b / 10) * 10
    return t, b


def points(values):
    top, bottom = value_range(values)
    span = abs(top - bottom)
    out = []
    for i, v in enumerate(values[:6]):
        x = 55 + 65 * i
        if v == -1:
            out.append((x, 0))
        elif span == 0:
            out.append((x, HEIGHT // 2))
        else:
            out.append((x, HEIGHT - math.trunc((v - bottom) * (HEIGHT - 10) / span) - 5))
    return out


def render(values, colour):
    image = Image.new("RGBA", (WIDTH, HEIGHT), BACKGROUND)
    draw = ImageDraw.Draw(image)
    rgb = ((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 255)
    previous = None
    for x, y in points(values):
        if y == 0:
            continue
        for dy in range(-3, 4):
            half = math.floor(math.sqrt(9 - dy * dy))
            draw.line([(x - half, y + dy), (x + half, y + dy)], fill=rgb)
        if previous is not None:
            for lift in (0, 1):
                draw.point(segment((previous[0], previous[1] - lift), (x, y - lift)), fill=rgb)
        previous = (x, y)
    data = []
    for r, g, b, a in image.getdata():
        data.append(struct.pack("<I", (a << 24) | (r << 16) | (g << 8) | b))
    return b"".join(data)


def main(argv):
    return run(argv, __doc__, lambda folder: {pathlib.Path(folder) / "trend" / (name + ".argb"): render(values, colour)
                                              for name, (values, colour) in SCENES.items()})


if __name__ == "__main__":
    sys.exit(main(sys.argv))
