#!/usr/bin/python3
"""Reference rasterisations of shapes, drawn with cairo from Python in
opaque black, each shape on a transparent canvas of its own. The geometry is
taken from what each shape is, not from how the code under test builds its
path.

Mode "coverage": outlines stroked with grey anti-aliasing (cairo's default
butt caps and mitre joins); the byte of a pixel is its alpha, the share of
it the shape covers.

  line W D x1 y1 x2 y2              a segment
  polyline W D x0 y0 x1 y1 ...      an open polyline
  segments W D x1 y1 x2 y2 ...      separate segments
  arc W D cx cy r start end         a circular arc running counter-clockwise
                                    on the screen (y down) from start to end
  sector W D cx cy r1 r2 start end  the outline of a ring sector: both arcs
                                    and both radial sides
  ellipse W D cx cy a b angle       the closed outline of an ellipse with
                                    half axes a and b, its a axis turned by
                                    angle (radians, clockwise on the screen)
  disc cx cy r                      a filled disc

W is the pen width; D is "-" for a solid pen or the dash lengths joined by
commas, the pattern starting half a pixel in. Angles of arcs and sectors
are in radians, a positive angle pointing up from the centre.

Mode "interior": closed shapes filled without anti-aliasing by the even-odd
rule; the byte of a pixel is 1 when its centre lies inside, else 0. Pixel
(x, y) of the shapes under test is the point (x, y), so every coordinate is
moved by half a pixel onto cairo's pixel centres.

  rect l t r b                 the pixels l..r by t..b, all four included
  polygon x0 y0 x1 y1 ...      a polygon closed back to its first corner
  ellipse cx cy a b angle      an ellipse as above

Usage: raster_ref.py <mode> <shapes file> <out file>
The shapes file starts with a line "<width> <height>" and has one shape per
line after it. The out file receives, for each shape in order, width x height
bytes, rows top down.
"""

import math
import sys

import cairo


def screen_arc(cr, cx, cy, r, start, end):
    # Counter-clockwise on a screen whose y points down is the direction of
    # decreasing cairo angles; a shape angle a is cairo's -a.
    cr.new_sub_path()
    cr.arc_negative(cx, cy, r, -start, -end)


def point_at(cx, cy, r, a):
    return cx + math.cos(a) * r, cy - math.sin(a) * r


def ellipse(cr, cx, cy, a, b, angle):
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(angle)
    cr.scale(a, b)
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.close_path()
    cr.restore()


def coverage(cr, words):
    cr.set_antialias(cairo.ANTIALIAS_GRAY)
    kind = words[0]
    if kind == "disc":
        cx, cy, r = (float(v) for v in words[1:4])
        cr.arc(cx, cy, r, 0, 2 * math.pi)
        cr.fill()
        return
    cr.set_line_width(float(words[1]))
    if words[2] != "-":
        cr.set_dash([float(v) for v in words[2].split(",")], 0.5)
    v = [float(x) for x in words[3:]]
    if kind == "line":
        cr.move_to(v[0], v[1])
        cr.line_to(v[2], v[3])
    elif kind == "polyline":
        cr.move_to(v[0], v[1])
        for i in range(2, len(v), 2):
            cr.line_to(v[i], v[i + 1])
    elif kind == "segments":
        for i in range(0, len(v), 4):
            cr.move_to(v[i], v[i + 1])
            cr.line_to(v[i + 2], v[i + 3])
    elif kind == "arc":
        screen_arc(cr, *v)
    elif kind == "sector":
        cx, cy, r1, r2, start, end = v
        screen_arc(cr, cx, cy, r1, start, end)
        for a in (start, end):
            cr.move_to(*point_at(cx, cy, r1, a))
            cr.line_to(*point_at(cx, cy, r2, a))
        screen_arc(cr, cx, cy, r2, start, end)
    elif kind == "ellipse":
        ellipse(cr, *v)
    else:
        raise SystemExit("unknown shape " + kind)
    cr.stroke()


def interior(cr, words):
    cr.set_antialias(cairo.ANTIALIAS_NONE)
    cr.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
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
        ellipse(cr, cx + 0.5, cy + 0.5, a, b, angle)
    else:
        raise SystemExit("unknown shape " + kind)
    cr.fill()


def main():
    draw = {"coverage": coverage, "interior": interior}[sys.argv[1]]
    with open(sys.argv[2], encoding="ascii") as f:
        lines = [l.split() for l in f.read().splitlines() if l.strip()]
    width, height = int(lines[0][0]), int(lines[0][1])
    with open(sys.argv[3], "wb") as out:
        for words in lines[1:]:
            surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
            cr = cairo.Context(surface)
            cr.set_source_rgba(0, 0, 0, 1)
            draw(cr, words)
            surface.flush()
            data = surface.get_data()
            stride = surface.get_stride()
            # Opaque black: the alpha byte (the highest of each little-endian
            # word) is the coverage, premultiplied or not.
            for y in range(height):
                alpha = data[y * stride + 3:y * stride + 4 * width:4]
                out.write(bytes(alpha) if draw is coverage else bytes(1 if a else 0 for a in alpha))


if __name__ == "__main__":
    main()
