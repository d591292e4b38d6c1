#!/usr/bin/python3
"""Case table of the slope, united-line and pelvic-floor calculators,
worked out here with NumPy from plain vector formulas (perpendicular
distance by the cross product, the side of a line by the projection on
the sound direction, angles by arc cosines of dot products), independently
of the C++ code.

The image side of the tests answers the sound direction of a line this
way: the sound runs down the screen on an image that is not rotated,
turned clockwise with the image's rotation and upwards when the image is
flipped vertically; a line with a negative projection on it runs against
the sound (code 2), any other line with it (code 1).

  keen-cases.tsv   one case a row, six fields:
      kind     slope | united | pf1 | pf2 | pf3
      name
      image    view rotation vflip known cm-per-pixel ms-per-pixel
               (known 0: the image side cannot tell the sound direction)
      points   slope: x1 y1 x2 y2
               united: n, then four points x y
               pf*: S A B U R P cervix rectum as x y, then the upward flag
      lines    united: the reference line; pf*: the reference line and
               the second reference line (x1 y1 x2 y2 each); slope: "-"
      results  meaning:value in the order the calculator adds them
               ("inv" for the 1e16 marker)

  make_keen_cases.py --write FOLDER   writes the table
  make_keen_cases.py --check FOLDER   fails when it differs
"""

import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

F = np.float32
UNKNOWN_SIDE = 9999999


def g(v):
    return "%.9g" % float(v)


def mm_scale(cm):
    # The image side gives centimetres a pixel; the calculators work in mm.
    return F(F(cm) * F(10))


def sound_vector(rotation, vflip):
    # Clockwise on screen (y down): (x, y) -> (-y, x) for each quarter turn.
    v = np.array([0.0, 1.0])
    for _ in range((rotation // 90) % 4):
        v = np.array([-v[1], v[0]])
    if vflip:
        v = np.array([v[0], -v[1]])
    return v


def perpendicular(line, p):
    a = np.array(line[:2], dtype=np.float64)
    d = np.array(line[2:], dtype=np.float64) - a
    w = np.array(p, dtype=np.float64) - a
    return abs(d[0] * w[1] - d[1] * w[0]) / np.hypot(d[0], d[1])


def cross_along(line, p, horizontal):
    """Where the infinite line meets the line through p along x
    (horizontal) or along y."""
    a = np.array(line[:2], dtype=np.float64)
    d = np.array(line[2:], dtype=np.float64) - a
    p = np.array(p, dtype=np.float64)
    if horizontal:
        t = (p[1] - a[1]) / d[1]
    else:
        t = (p[0] - a[0]) / d[0]
    return a + t * d


def signed_cm(line, p, s, image, horizontal):
    view, rotation, vflip, known = image[:4]
    b = perpendicular(line, p)
    sign = 1.0
    if view != 5 and b > 0.5:
        if not known:
            return UNKNOWN_SIDE
        q = cross_along(line, p, horizontal)
        towards = np.array(p, dtype=np.float64) - q
        sign = -1.0 if np.dot(towards, sound_vector(rotation, vflip)) < 0 else 1.0
    return b * float(s) * sign * 0.1


def near_half(degrees):
    return abs((degrees - np.floor(degrees)) - 0.5) < 0.01


# --- slope ---------------------------------------------------------------

SLOPES = (
    ("given", (10, 20, 30, 60), 0.02, 5.0),
    ("vertical", (40, 10, 40, 90), 0.02, 5.0),
    ("falling", (300, 250, 120, 40), 0.013, 2.5),
    ("flat", (5, 70, 205, 70), 0.05, 4.0),
    ("fine_time", (100, 100, 101, 300), 0.03, 0.0004),
)


def slope_row(name, line, cm, ms):
    s, t = mm_scale(cm), F(ms)
    x1, y1, x2, y2 = line
    depth = F(abs(y1 - y2) * float(s))
    time = F(abs(x1 - x2) * float(t))
    slope = "inv" if time < F(0.001) else g(F(depth / time))
    results = "15:%s 19:%s 20:%s 71:%s" % (g(depth), g(time), slope, slope)
    return "slope\t%s\t0 0 0 0 %s %s\t%s\t-\t%s" % (name, g(cm), g(ms), " ".join(map(str, line)), results)


# --- united line ---------------------------------------------------------

CENTRE = np.array([320.0, 240.0])


def reference_line(degrees, length=200.0):
    r = np.radians(degrees)
    d = np.array([np.cos(r), np.sin(r)]) * length / 2
    a, b = CENTRE - d, CENTRE + d
    return tuple(int(round(v)) for v in (a[0], a[1], b[0], b[1]))


def landmarks(rng, line, n):
    """n landmark points on both sides, none closer than 2 pixels nor
    parallel to the line."""
    points = []
    while len(points) < n:
        p = (int(rng.randint(150, 490)), int(rng.randint(90, 390)))
        if perpendicular(line, p) >= 2.0:
            points.append(p)
    return points


def united_row(name, image, n, points, line):
    view, rotation = image[0], image[1]
    s = mm_scale(image[4])
    horizontal = view in (0, 2) and rotation in (90, 270)
    out = []
    for i in range(1, min(n, 4)):
        p = points[i]
        if p != (0, 0):
            out.append("%d:%s" % (i, g(F(perpendicular(line, p) * float(s)))))
    if points[0] != (0, 0):
        value = signed_cm(line, points[0], s, image, horizontal)
        out.append("127:%s" % g(value))
    flat = " ".join("%d %d" % p for p in points)
    return "united\t%s\t%d %d %d %d %s 0\t%d %s\t%s\t%s" % (
        name, image[0], image[1], image[2], image[3], g(image[4]), n, flat,
        " ".join(map(str, line)), " ".join(out) or "-")


def united_rows():
    rng = np.random.RandomState(180)
    rows = []
    for degrees in (15, 40, 75, 110, 160):
        line = reference_line(degrees)
        for rotation in (0, 90, 180, 270):
            for vflip in (0, 1):
                for view in (0, 2, 5):
                    pts = landmarks(rng, line, 4)
                    rows.append(united_row("a%d_r%d_f%d_v%d" % (degrees, rotation, vflip, view),
                                           (view, rotation, vflip, 1, 0.02), 4, pts, line))
        pts = landmarks(rng, line, 4)
        rows.append(united_row("a%d_unknown_side" % degrees, (0, 0, 0, 0, 0.02), 4, pts, line))
    line = (100, 100, 400, 101)
    rows.append(united_row("within_half_pixel_unknown_side", (0, 0, 0, 0, 0.02), 2,
                           [(220, 100), (250, 180), (0, 0), (0, 0)], line))
    rows.append(united_row("one_point", (0, 180, 0, 1, 0.02), 1, [(200, 160), (0, 0), (0, 0), (0, 0)], line))
    rows.append(united_row("point1_unplaced", (0, 0, 0, 1, 0.015), 4,
                           [(0, 0), (0, 0), (310, 40), (120, 300)], line))
    # A damaged record: six points claimed, four held.
    rows.append(united_row("six_claimed", (0, 0, 1, 1, 0.02), 6,
                           [(150, 200), (200, 20), (260, 250), (330, 140)], line))
    return rows


def table():
    rows = ["# kind\tname\timage\tpoints\tlines\tresults"]
    rows += [slope_row(*case) for case in SLOPES]
    rows += united_rows()
    return "\n".join(rows) + "\n"


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        sys.stderr.write(__doc__)
        return 2
    return value_table.run([argv[0], argv[1], os.path.join(argv[2], "keen-cases.tsv")], table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
