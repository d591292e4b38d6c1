#!/usr/bin/python3
"""Where the thyroid radar polygon lies, drawn with Pillow from its vertices.

    radar_polygon.py <width> <height> <x,y;x,y;...> <out>

Writes width x height bytes, rows top-down: 1 for a pixel well inside the
closed polygon, 2 for one within three pixels of its outline (where the
anti-aliased fill and the stroke may fall), 0 for one well outside.
"""

import sys

from PIL import Image, ImageDraw


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    vertices = [tuple(int(v) for v in p.split(",")) for p in sys.argv[3].split(";") if p]
    mask = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(mask)
    if len(vertices) >= 3:
        draw.polygon(vertices, fill=1)
    if len(vertices) >= 2:
        draw.line(vertices + [vertices[0]], fill=2, width=7, joint="curve")
    for x, y in vertices:
        draw.ellipse((x - 4, y - 4, x + 4, y + 4), fill=2)
    with open(sys.argv[4], "wb") as out:
        out.write(mask.tobytes())


if __name__ == "__main__":
    main()
