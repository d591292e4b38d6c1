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
      kind     slope | united | pf1 | pf2 | pf3 | foot
      name
      image    view rotation vflip known cm-per-pixel ms-per-pixel
               (known 0: the image side cannot tell the sound direction)
      points   slope: x1 y1 x2 y2; foot: the point
               united: n, then four points x y
               pf*: S A B U R P cervix rectum as x y, then the upward flag
      lines    united, foot: the reference line; pf*: the reference line
               and the second reference line (x1 y1 x2 y2 each); slope: "-"
      results  meaning:value in the order the calculator adds them
               ("inv" for the 1e16 marker); foot: the foot x y
      The pelvic-floor image is 640 x 480 with its corner at the origin.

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
                for view in (0, 1, 2, 5):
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


# --- pelvic floor --------------------------------------------------------

BOUND = (0, 0, 640, 480)  # left top right bottom of the test image
WANTED = (131, 127, 128, 130, 129, 132, 0, 1)


def frac_near(v, target, tol):
    f = v - np.floor(v)
    return abs(f - target) < tol


def foot(line, p):
    """The foot of p on the line: x from the projection, y on the line at
    the truncated x, both truncated."""
    x0, y0, x1, y1 = (float(v) for v in line)
    if x0 == x1:
        return (int(x0), int(p[1])), True
    if y0 == y1:
        return (int(p[0]), int(y0)), True
    a = np.array([x0, y0])
    d = np.array([x1 - x0, y1 - y0])
    t = np.dot(np.array(p, dtype=np.float64) - a, d) / np.dot(d, d)
    px = (a + t * d)[0]
    fx = np.trunc(px)
    py = y0 + (fx - x0) * d[1] / d[0]
    fy = np.trunc(py)
    sound = not (frac_near(px, 0.0, 1e-6) or frac_near(px, 1.0, 1e-6) or
                 frac_near(py, 0.0, 1e-6) or frac_near(py, 1.0, 1e-6))
    return (int(fx), int(fy)), sound


def border(line, s):
    x0, y0, x1, y1 = (float(v) for v in line)
    edge = BOUND[0] if x0 < x1 else BOUND[2]
    y = y0 + (edge - x0) * (y1 - y0) / (x1 - x0)
    return (edge, int(np.trunc(y + 0.5))), not frac_near(y, 0.5, 1e-3)


def vec(p, q):
    return np.array([q[0] - p[0], q[1] - p[1]], dtype=np.float64)


def between(u, v):
    nu, nv = np.linalg.norm(u), np.linalg.norm(v)
    if nu == 0 or nv == 0:
        return 0.0
    return float(np.degrees(np.arccos(np.clip(np.dot(u, v) / (nu * nv), -1.0, 1.0))))


def clockwise(v1, v2):
    """The turn from v2 to v1 in degrees, 0 to 360 (180 when parallel)."""
    z = complex(v1[0], v1[1]) / complex(v2[0], v2[1])
    return float(np.degrees(np.angle(z))) + 180.0


def whole(degrees):
    return float(np.trunc(degrees + 0.5))


def fair_angle(degrees):
    # Away from the rounding edge and from the ends where single
    # precision arc cosines lose whole hundredths.
    return 3.0 < degrees < 177.0 and not frac_near(degrees, 0.5, 0.02)


def pf_results(variant, pts, flag, ref, second, image):
    """The results in the calculator's order, or None when a value lies
    too near an edge for single precision to be sure of it."""
    s_, a_, b_, u_, r_, p_, cervix, rectum = pts
    rotation, vflip = image[1], image[2]
    cm = mm_scale(image[4])
    placed = lambda q: q != (0, 0)  # noqa: E731
    out = []
    if placed(b_) and placed(u_) and placed(r_):
        w = clockwise(vec(b_, r_), vec(u_, b_))
        mirrored = (not vflip) if rotation == 180 else bool(vflip)
        w = 360.0 - w if mirrored else w
        if frac_near(w, 0.5, 0.02):
            return None
        out.append((131, whole(w)))
    if not placed(ref[:2]) and not placed(ref[2:]):
        return out
    dist = lambda q: signed_cm(ref, q, cm, image, False)  # noqa: E731
    axis = placed(s_) and placed(a_)
    for point, d_code, a_code in ((b_, 127, 128), (p_, 130, 129)):
        if not placed(point):
            continue
        if 0.45 < perpendicular(ref, point) < 0.55:
            return None
        out.append((d_code, dist(point)))
        if axis:
            angle = between(vec(s_, point), vec(s_, a_))
            if not fair_angle(angle):
                return None
            out.append((a_code, whole(angle)))
    if placed(b_) and placed(u_):
        base = second if variant == 3 else ref
        if variant == 1:
            reference = (0.0, -20.0) if flag else (0.0, 20.0)
        else:
            f_a, sound = foot(base, a_)
            if not sound:
                return None
            reference = vec(a_, f_a)
        alpha = between(vec(b_, u_), np.array(reference))
        exact = alpha in (0.0, 180.0)
        if not exact and not fair_angle(alpha):
            return None
        m = whole(alpha)
        f_b, sound_b = foot(base, b_)
        x_, sound_x = border(base, s_)
        beta = between(vec(f_b, x_), vec(f_b, u_))
        if not (sound_b and sound_x) or abs(beta - 90.0) < 0.5 or f_b == x_:
            return None
        out.append((132, -m if beta > 90.0 and m != 180.0 else m))
    if variant == 1:
        for point, code in ((cervix, 0), (rectum, 1)):
            if placed(point):
                if 0.45 < perpendicular(ref, point) < 0.55:
                    return None
                out.append((code, dist(point)))
    return out


def line_from(s, degrees, length=220.0):
    r = np.radians(degrees)
    return (s[0], s[1], int(round(s[0] + np.cos(r) * length)), int(round(s[1] + np.sin(r) * length)))


def pf_row(name, variant, image, pts, flag, ref, second, results):
    text = " ".join("%d:%s" % (code, g(v)) for code, v in results) or "-"
    return "pf%d\t%s\t0 %d %d %d %s 0\t%s %d\t%s %s\t%s" % (
        variant, name, image[1], image[2], image[3], g(image[4]),
        " ".join("%d %d" % q for q in pts), flag, " ".join(map(str, ref)), " ".join(map(str, second)), text)


def pf_random(rng, variant, degrees, image):
    while True:
        s_ = (int(rng.randint(280, 360)), int(rng.randint(160, 240)))
        ref = line_from(s_, degrees)
        second = line_from(s_, degrees + 27)
        a_ = (s_[0] + int(rng.randint(-90, -30)), s_[1] + int(rng.randint(30, 90)))
        others = [(int(rng.randint(120, 520)), int(rng.randint(60, 420))) for _ in range(6)]
        pts = [s_, a_] + others
        if any(perpendicular(ref, q) < 2.0 for q in others) or len(set(pts)) != len(pts):
            continue
        flag = int(rng.randint(0, 2)) if variant == 1 else 0
        results = pf_results(variant, pts, flag, ref, second, image)
        if results is not None:
            return pts, flag, ref, second, results


def pf_rows():
    rng = np.random.RandomState(4105)
    rows = []
    for variant in (1, 2, 3):
        for degrees in (0, 20, 55, 125, 160, 200, 335):
            for rotation in (0, 90, 180, 270):
                for vflip in (0, 1):
                    image = (0, rotation, vflip, 1, 0.02)
                    pts, flag, ref, second, results = pf_random(rng, variant, degrees, image)
                    rows.append(pf_row("a%d_r%d_f%d" % (degrees, rotation, vflip), variant, image,
                                       pts, flag, ref, second, results))
        image = (0, 0, 0, 0, 0.02)
        pts, flag, ref, second, results = pf_random(rng, variant, 30, image)
        rows.append(pf_row("unknown_side", variant, image, pts, flag, ref, second, results))
    none = (0, 0)
    # A landmark 0.4 pixel from the line is on it, whatever the image says.
    image = (0, 0, 0, 0, 0.02)
    pts = [(100, 100), none, (220, 100), none, none, none, none, none]
    ref = (100, 100, 400, 101)
    rows.append(pf_row("within_half_pixel", 2, image, pts, 0, ref, ref, pf_results(2, pts, 0, ref, ref, image)))
    # The rotation angle on a half-turned image, flipped and not.
    pts = [(320, 200), (260, 260), (300, 300), (283, 361), (390, 330), none, none, none]
    ref = line_from((320, 200), 20)
    for vflip in (0, 1):
        image = (0, 180, vflip, 1, 0.02)
        rows.append(pf_row("half_turn_f%d" % vflip, 2, image, pts, 0, ref, ref,
                           pf_results(2, pts, 0, ref, ref, image)))
    # A urethra straight above the bladder neck: 180 keeps its sign.
    image = (0, 0, 0, 1, 0.02)
    pts = [(320, 200), none, (250, 300), (250, 220), none, none, none, none]
    ref = line_from((320, 200), 160)
    results = pf_results(1, pts, 0, ref, ref, image)
    assert results[-1] == (132, 180.0)
    rows.append(pf_row("straight_urethra", 1, image, pts, 0, ref, ref, results))
    # Without a reference line only the rotation angle.
    pts = [(320, 200), (260, 260), (300, 300), (280, 360), (390, 330), (200, 350), (330, 420), (420, 400)]
    image = (0, 0, 0, 1, 0.02)
    rows.append(pf_row("no_reference_line", 1, image, pts, 0, (0, 0, 0, 0), (0, 0, 0, 0),
                       pf_results(1, pts, 0, (0, 0, 0, 0), (0, 0, 0, 0), image)))
    return rows


def foot_rows():
    rng = np.random.RandomState(1405)
    rows = []
    lines = [(100, 50, 100, 300), (40, 120, 500, 120), (30, 40, 420, 300), (400, 60, 120, 380),
             (10, 300, 600, 290)]
    for line in lines:
        made = 0
        while made < 4:
            p = (int(rng.randint(0, 640)), int(rng.randint(0, 480)))
            f, sound = foot(line, p)
            if not sound:
                continue
            made += 1
            rows.append("foot\tline%d_%d\t-\t%d %d\t%s\t%d %d" % (lines.index(line), made, p[0], p[1],
                                                                 " ".join(map(str, line)), f[0], f[1]))
    return rows


def table():
    rows = ["# kind\tname\timage\tpoints\tlines\tresults"]
    rows += [slope_row(*case) for case in SLOPES]
    rows += united_rows()
    rows += pf_rows()
    rows += foot_rows()
    return "\n".join(rows) + "\n"


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        sys.stderr.write(__doc__)
        return 2
    return value_table.run([argv[0], argv[1], os.path.join(argv[2], "keen-cases.tsv")], table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
