#!/usr/bin/python3
"""Reference interiors of closed shapes, filled by cairo from Python without
anti-aliasing: a pixel belongs to the interior when its centre lies inside
the shape. Pixel (x, y) of the shapes under test is the point (x, y), so
every coordinate is moved by half a pixel onto cairo's pixel centres.

  rect l t r b                 the pixels l..r by t..b, all four included
  polygon x0 y0 x1 y1 ...      a polygon closed back to its first corner,
                               filled by the even-odd rule
  ellipse cx cy a b angle      an ellipse with half axes a and b, its a axis
                               turned by angle (radians, clockwise on the
                               screen, y pointing down)

Usage: render_plain_fill_ref.py <cases file> <out file>
The cases file starts with a line "<width> <height>" and has one shape per
line after it. The out file receives, for each shape in order, width x height
bytes, 1 for a pixel of the interior and 0 otherwise, rows top down.
"""

import math
import sys

import cairo


def draw(cr, words):
    kind = words[0]
    v = [float(x) for x in words[1:]]
    if kind == "rect":
        l, t, r, b = v
        # The pixel centres l..r and t..b lie inside this box.
        cr.rectangle(l, t, r - l + 1, b - t + 1)
    elif kind == "polygon":
        cr.translate(0.5, 0.5)
        cr.move_to(v[0], v[1])
        for i in range(2, len(v), 2):
            cr.line_to(v[i], v[i + 1])
        cr.close_path()
    elif kind == "ellipse":
        cx, cy, a, b, angle = v
        cr.translate(cx + 0.5, cy + 0.5)
        cr.rotate(angle)
        cr.scale(a, b)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.close_path()
    else:
        raise SystemExit("unknown shape " + kind)
    cr.identity_matrix()
    cr.fill()


def main():
    with open(sys.argv[1], encoding="ascii") as f:
        lines = [l.split() for l in f.read().splitlines() if l.strip()]
    width, height = int(lines[0][0]), int(lines[0][1])
    with open(sys.argv[2], "wb") as out:
        for words in lines[1:]:
            surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
            cr = cairo.Context(surface)
            cr.set_antialias(cairo.ANTIALIAS_NONE)
            cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
            cr.set_source_rgba(0, 0, 0, 1)
            draw(cr, words)
            surface.flush()
            data = surface.get_data()
            stride = surface.get_stride()
            for y in range(height):
                alpha = data[y * stride + 3:y * stride + 4 * width:4]
                out.write(bytes(1 if a else 0 for a in alpha))


if __name__ == "__main__":
    main()
