#!/usr/bin/python3
"""Sample frame outlines and depth ticks in numpy, from the scan geometry
note of the brisk library and the back end's drawing rules alone.

  outline_ref.py region PARAMS LS LE DS DE
      prints the region of the image shape as numbers: an arc as
      "0 cx cy inner outer a1 a2", a parallelogram as "1 count" and its lines
      (x0 y0 x1 y1 each), a trapezium as "3 top-count bottom-count", then the
      left and right edges and the top and bottom chords; "-1" for no region
  outline_ref.py ticks PARAMS DEPTH_MM CM_PER_PIXEL TOP BOTTOM LEFT RIGHT X
      prints "origin start end perpixel inview" (all -1 for a rotation
      other than the four) and one line per tick "value y length pen label"

  outline_ref.py clipped PARAMS CLIP LS LE DS DE
      the parallelogram of a linear image seen through the area of a clip
      image of shape 1 or 2 (CLIP: its keys, with l0 and l1 its displayed
      line range in line positions): "1 count" and its lines, then "handles
      count" and the size handles' centres (x y each); clip images of other
      shapes leave the whole frame

PARAMS are the keys of the brisk reference script (shape, n, width, ...),
and for "region" an optional region=CODE that draws the region of another
shape code on the same geometry.
"""
import importlib.util
import math
import os
import sys

import numpy as np

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "scan_geometry_ref",
    os.path.join(_here, "..", "..", "..", "outside", "brisk", "tests", "scan_geometry_ref.py"))
geo = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(geo)


def round_half_away(v):
    return int(math.copysign(math.floor(abs(v) + 0.5), v))


def pitch(p):
    n = max(p["n"], 2)
    return p["linegap"] if p["linegap"] > 0 else p["width"] / (n - 1)


def line_of_position(p, pos):
    n = max(p["n"], 2)
    if geo.convex(p):
        t = pos * (n - 1) / p["angle"]
    else:
        t = pos / pitch(p)
    return t + (n - 1) / 2.0


def point_of_depth(p, depth):
    return depth / p["gap"]


def pixel(p, line, point):
    out = geo.forward(p, np.array([[line, point]], dtype=float))
    return out[0, 2], out[0, 3]


def ipixel(p, line, point):
    x, y = pixel(p, line, point)
    return round_half_away(x), round_half_away(y)


def phys_to_pixel(p, x, y):
    k, mid, xc, yc, h, v, r = geo.display(p)
    u1 = h * k * x
    v1 = v * k * (y - mid)
    return xc + u1 * math.cos(r) - v1 * math.sin(r), yc + u1 * math.sin(r) + v1 * math.cos(r)


def apex(p):
    n = max(p["n"], 2)
    a = 0.0
    if geo.convex(p):
        a = -p["radius"]
    elif geo.trapezium(p) and p["extend"] != 0:
        a = -pitch(p) * (n - 1) / p["extend"]
    return phys_to_pixel(p, 0.0, a)


def corners(p, rng):
    ls, le = line_of_position(p, rng[0]), line_of_position(p, rng[1])
    ds, de = point_of_depth(p, rng[2]), point_of_depth(p, rng[3])
    return ls, le, ds, de


def f32(v):
    return float(np.float32(v))


def arc(p, rng):
    ls, le, ds, de = corners(p, rng)
    q0, q2, q3 = pixel(p, ls, ds), pixel(p, ls, de), pixel(p, le, de)
    ax, ay = apex(p)
    inner = int(f32(math.hypot(f32(q0[0] - ax), f32(q0[1] - ay))))
    outer = int(f32(math.hypot(f32(q3[0] - ax), f32(q3[1] - ay))))
    inner = 32766 if inner > 32767 else inner
    outer = 32767 if outer > 32767 else outer
    a = f32(math.atan2(f32(-(q2[1] - ay)), f32(q2[0] - ax)))
    b = f32(math.atan2(f32(-(q3[1] - ay)), f32(q3[0] - ax)))
    d = f32(a - b)
    if d < 0:
        d = f32(d + 6.2831855)
    wide = rng[1] - rng[0] > f32(3.1415927)
    swap = (wide and d < f32(3.1415927)) or (not wide and d > f32(3.1415927))
    first, second = (a, b) if swap else (b, a)
    return [round_half_away(ax), round_half_away(ay), inner, outer, first, second]


def parallelogram(p, rng):
    ls, le, ds, de = corners(p, rng)
    p0, p1, p2, p3 = ipixel(p, ls, ds), ipixel(p, le, ds), ipixel(p, ls, de), ipixel(p, le, de)
    kept = []
    for s, e in ((p0, p1), (p2, p3), (p0, p2), (p1, p3)):
        if (s, e) not in kept and (e, s) not in kept:
            kept.append((s, e))
    return kept


def follow(p, ls, le, depth, chord):
    out = []
    l = ls
    if chord > 0:
        step = (le - ls) * 6.0 / chord
        if step + 1e-10 <= abs(le - ls):
            while l + step < le + 1e-10:
                out.append((ipixel(p, l, depth), ipixel(p, l + step, depth)))
                l += step
    out.append((ipixel(p, l, depth), ipixel(p, le, depth)))
    return out


def trapezium(p, rng):
    ls, le, ds, de = corners(p, rng)
    p0, p1, p2, p3 = ipixel(p, ls, ds), ipixel(p, le, ds), ipixel(p, ls, de), ipixel(p, le, de)
    top = f32(math.hypot(p1[0] - p0[0], p1[1] - p0[1]))
    bottom = f32(math.hypot(p3[0] - p2[0], p3[1] - p2[1]))
    return {"left": [(p0, p2)], "right": [(p1, p3)], "top": follow(p, ls, le, ds, top),
            "bottom": follow(p, ls, le, de, bottom)}


def to_sample(p, x, y):
    """Physical display coordinates to (line, point) on a linear image."""
    n = max(p["n"], 2)
    s = math.radians(p["steer"])
    d = y / math.cos(s)
    return (x - d * math.sin(s)) / pitch(p) + (n - 1) / 2.0, d / p["gap"]


def _trap_inverse(p, x, y):
    n = max(p["n"], 2)
    e, s, w = p["extend"], math.radians(p["steer"]), pitch(p)
    lo, hi = -4.0 * n, 4.0 * n
    for _ in range(100):
        m = (lo + hi) / 2
        if m * w + y * math.tan(m * e / (n - 1) + s) < x:
            lo = m
        else:
            hi = m
    t = (lo + hi) / 2
    return t + (n - 1) / 2.0, y / math.cos(t * e / (n - 1) + s) / p["gap"]


def trap_to_phys(p, line, point):
    n = max(p["n"], 2)
    t = line - (n - 1) / 2.0
    a = t * p["extend"] / (n - 1) + math.radians(p["steer"])
    d = point * p["gap"]
    return t * pitch(p) + d * math.sin(a), d * math.cos(a)


def any_to_sample(p, x, y):
    return _trap_inverse(p, x, y) if geo.trapezium(p) else to_sample(p, x, y)


def any_to_phys(p, line, point):
    return trap_to_phys(p, line, point) if geo.trapezium(p) else to_phys(p, line, point)


def trap_clip_to_area(p, seg):
    """The part of seg inside a trapezium image's area: from the first to the
    last inside point along the segment, the area's edges met by bisection."""
    n = max(p["n"], 2)
    plo, phi = min(p["p0"], p["p1"]), max(p["p0"], p["p1"])

    def at(t):
        return seg[0] + (seg[2] - seg[0]) * t, seg[1] + (seg[3] - seg[1]) * t

    def inside(t):
        line, point = _trap_inverse(p, *at(t))
        return -1e-9 <= line <= n - 1 + 1e-9 and plo - 1e-9 <= point <= phi + 1e-9

    ts = np.linspace(0.0, 1.0, 4097)
    ins = [i for i, t in enumerate(ts) if inside(t)]
    if not ins:
        return None

    def edge(a, b):
        for _ in range(60):
            m = (a + b) / 2
            if inside(m):
                a = m
            else:
                b = m
        return a

    t0 = 0.0 if ins[0] == 0 else edge(ts[ins[0]], ts[ins[0] - 1])
    t1 = 1.0 if ins[-1] == len(ts) - 1 else edge(ts[ins[-1]], ts[ins[-1] + 1])
    return at(t0) + at(t1)


def to_phys(p, line, point):
    n = max(p["n"], 2)
    s = math.radians(p["steer"])
    d = point * p["gap"]
    return (line - (n - 1) / 2.0) * pitch(p) + d * math.sin(s), d * math.cos(s)


def clip_to_area(p, seg):
    """The part of seg (x0, y0, x1, y1) inside the linear image's area
    (lines 0 to N - 1, its displayed points): sample coordinates are affine
    in physical ones, so the four bounds cut the segment's parameter."""
    n = max(p["n"], 2)
    a = np.array(to_sample(p, seg[0], seg[1]))
    b = np.array(to_sample(p, seg[2], seg[3]))
    lo = np.array([0.0, min(p["p0"], p["p1"])])
    hi = np.array([n - 1.0, max(p["p0"], p["p1"])])
    t0, t1 = 0.0, 1.0
    for k in range(2):
        dv = b[k] - a[k]
        if abs(dv) < 1e-15:
            if a[k] < lo[k] - 1e-9 or a[k] > hi[k] + 1e-9:
                return None
            continue
        ta, tb = sorted(((lo[k] - a[k]) / dv, (hi[k] - a[k]) / dv))
        t0, t1 = max(t0, ta), min(t1, tb)
    if t0 > t1:
        return None
    x = lambda t: (seg[0] + (seg[2] - seg[0]) * t, seg[1] + (seg[3] - seg[1]) * t)
    return x(t0) + x(t1)


def edges(c):
    return [(c[0], c[1]), (c[0], c[2]), (c[1], c[3]), (c[2], c[3])]


def clip_edges(area_p, c):
    out = []
    cut = trap_clip_to_area if geo.trapezium(area_p) else clip_to_area
    for s, e in edges(c):
        piece = cut(area_p, s + e)
        if piece is not None:
            out.append(piece)
    return out


def ipixel_phys(p, x, y):
    return tuple(round_half_away(v) for v in phys_to_pixel(p, x, y))


def clipped(p, q, rng):
    """The outline and the size handles of a linear image's frame clipped
    by the linear or trapezium (shape 2) image q."""
    ls, le, ds, de = corners(p, rng)
    frame = [to_phys(p, l, d) for l, d in ((ls, ds), (le, ds), (ls, de), (le, de))]
    la, lb = line_of_position(q, q["l0"]), line_of_position(q, q["l1"])
    l0, l1 = min(la, lb), max(la, lb)
    p0, p1 = min(q["p0"], q["p1"]), max(q["p0"], q["p1"])
    area = [any_to_phys(q, l, d) for l, d in ((l0, p0), (l1, p0), (l0, p1), (l1, p1))]
    lines = []

    def add(pieces, via):
        for x0, y0, x1, y1 in pieces:
            s, e = ipixel_phys(via, x0, y0), ipixel_phys(via, x1, y1)
            if not any(max(abs(s[0] - a[0]), abs(s[1] - a[1]), abs(e[0] - b[0]), abs(e[1] - b[1])) <= 1
                       for a, b in lines):
                lines.append((s, e))

    frame_pieces = clip_edges(q, frame)
    if geo.trapezium(q):
        top = trap_clip_to_area(q, frame[1] + frame[0])
        add(frame_pieces + ([top] if top is not None else []), p)
        sides = [e for e in clip_edges(p, area)
                 if abs(any_to_sample(q, e[0], e[1])[1] - any_to_sample(q, e[2], e[3])[1]) > 0.01]
        add(sides, q)
        close(p, q, frame_pieces + ([top] if top is not None else []) + sides, p0, p1, lines)
    else:
        add(frame_pieces, p)
        add(clip_edges(p, area), q)
    kept = []
    for s, e in lines:
        if (s, e) not in kept and (e, s) not in kept:
            kept.append((s, e))
    handles = []
    for x0, y0, x1, y1 in frame_pieces:
        for x, y in ((x0, y0), (x1, y1)):
            h = ipixel_phys(p, x, y)
            if h not in handles:
                handles.append(h)
    return kept, handles


def close(p, q, pieces, plo, phi, lines):
    """Lines between the crossing points on the trapezium clip's shallow and
    deep depths, in order of x, following the depth where they are not level."""
    cross = []
    for x0, y0, x1, y1 in pieces:
        for x, y in ((x0, y0), (x1, y1)):
            line, point = any_to_sample(q, x, y)
            if point < 0.25 or (abs(point - plo) > 0.01 and abs(point - phi) > 0.01):
                continue
            if not any(abs(c[0] - x) <= 0.002 and abs(c[1] - y) <= 0.002 for c in cross):
                cross.append((x, y, line, point))
    cross.sort(key=lambda c: c[0])
    k = geo.display(p)[0]
    spacing = (1.0 / k) / p["gap"] if p["gap"] > 0 else 0

    def join(a, b):
        s, e = ipixel_phys(p, *a), ipixel_phys(p, *b)
        if s != e and not any(max(abs(s[0] - u[0]), abs(s[1] - u[1]), abs(e[0] - v[0]), abs(e[1] - v[1])) <= 1
                              for u, v in lines):
            lines.append((s, e))

    for a, b in zip(cross, cross[1:]):
        if abs(a[0] - b[0]) <= 0.002:
            continue
        if abs(a[1] - b[1]) <= 1e-6:
            join(a[:2], b[:2])
        elif abs(a[3] - b[3]) <= 0.01:
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            n = 1
            if spacing > 0 and length > 4 * spacing:
                n = int(min(max(math.floor(length / spacing), 1), 360))
            prev = a[:2]
            for i in range(1, n + 1):
                cur = b[:2] if i == n else trap_to_phys(q, a[2] + (b[2] - a[2]) * i / n, a[3])
                join(prev, cur)
                prev = cur


def flat(pairs):
    return " ".join("%d %d %d %d" % (s[0], s[1], e[0], e[1]) for s, e in pairs)


def visible(lo, hi, c, d):
    if lo > c and d > hi:
        return hi - lo
    if c > lo and d > hi:
        return 0 if c > hi else hi - int(c)
    if lo > c and hi > d:
        return 0 if lo > d else int(d) - lo
    return int(d - c)


def scale_param(p, depth, x, rect):
    top, bottom, left, right = rect
    _, py = geo.forward(p, np.array([[line_of_position(p, 0.0), 0.0]]))[0, :2]
    px = geo.forward(p, np.array([[line_of_position(p, 0.0), 0.0]]))[0, 0]
    e1, e2 = phys_to_pixel(p, px, 0.0), phys_to_pixel(p, px, py)
    u = max(abs(round_half_away(e2[0] - e1[0])), abs(round_half_away(e2[1] - e1[1])))
    a = [round_half_away(c) for c in phys_to_pixel(p, 0.0, 0.0)]
    b = [round_half_away(c) for c in phys_to_pixel(p, 0.0, depth)]
    r, v = int(p["rot"]), bool(p["vrev"])
    if (r == 0 and not v) or (r == 180 and v):
        res = (u + a[1], 0, depth, visible(top, bottom, u + a[1], u + b[1]) * x)
    elif (r == 0 and v) or (r == 180 and not v):
        res = (b[1] - u, depth, 0, visible(top, bottom, b[1] - u, a[1] - 1 - u) * x)
    elif (r == 90 and not v) or (r == 270 and v):
        res = (b[0] - u, depth, 0, visible(left, right, b[0] - u, a[0] - 1 - u) * x)
    elif (r == 90 and v) or (r == 270 and not v):
        res = (u + a[0], 0, depth, visible(left, right, u + a[0], u + b[0]) * x)
    else:
        return None
    origin, start, end, inview = res
    return origin, start / 10.0, end / 10.0, x, inview


LEVELS = [(0.5, 10.0, -1.0, 2, 2, 100), (1.0, 100.0, 5.0, 7, 2, 100), (5.0, 100.0, 100.0, 11, 3, 100)]


def ticks(param):
    origin, a, b, per, inview = param
    out = []
    for step, limit, label_limit, length, pen, factor in sorted(LEVELS, key=lambda l: -l[0]):
        if not (inview > -1e-10 and limit + 1e-6 > inview):
            continue
        d = step if b > a else -step
        num, den = int(math.trunc(factor * a)), int(math.trunc(factor * step))
        q = abs(num) // den * (1 if num >= 0 else -1)  # toward zero
        f = q * step
        g = f + step if a > 0 else f - step
        lo, hi = min(a, b), max(a, b)
        if not lo <= f <= hi:
            if not lo <= g <= hi:
                continue
            f = g
        label = label_limit > inview - 1e-10 or abs(inview - label_limit) < per + 1e-10
        while True:
            if not any(abs(t[0] - f) < 1e-6 for t in out):
                out.append((f, length, pen, label))
            f += d
            if not (f < b + 1e-10 if d > 0 else f > b - 1e-10):
                break
    return [(v, round_half_away(abs(v - a) / per + origin), length, pen, label) for v, length, pen, label in out]


def main():
    mode, p = sys.argv[1], geo.params(sys.argv[2])
    if mode == "region":
        rng = [float(v) for v in sys.argv[3:7]]
        # "region" asks for the region of another shape code on this geometry.
        shape = int(p.get("region", p["shape"]))
        if shape == 0:
            print("0 " + " ".join(repr(v) for v in arc(p, rng)))
        elif shape == 1:
            lines = parallelogram(p, rng)
            print("1 %d %s" % (len(lines), flat(lines)))
        elif 2 <= shape <= 4:
            t = trapezium(p, rng)
            print("3 %d %d" % (len(t["top"]), len(t["bottom"])))
            for name in ("left", "right", "top", "bottom"):
                print(flat(t[name]))
        else:
            print("-1")
    elif mode == "clipped":
        q = geo.params(sys.argv[3])
        rng = [float(v) for v in sys.argv[4:8]]
        if int(q["shape"]) in (1, 2):
            lines, handles = clipped(p, q, rng)
        else:
            # Clip images of other shapes leave the whole frame.
            lines = parallelogram(p, rng)
            ls, le, ds, de = corners(p, rng)
            handles = [ipixel(p, l, d) for l, d in ((ls, ds), (le, ds), (ls, de), (le, de))]
        print("1 %d %s" % (len(lines), flat(lines)))
        print("%d %s" % (len(handles), " ".join("%d %d" % h for h in handles)))
    elif mode == "ticks":
        depth, x = float(sys.argv[3]), float(sys.argv[4])
        rect = [int(v) for v in sys.argv[5:9]]
        param = scale_param(p, depth, x, rect)
        if param is None:
            print("-1 -1 -1 -1 -1")
            return
        print(" ".join(repr(float(v)) for v in param))
        for v, y, length, pen, label in ticks(param):
            print("%r %d %d %d %d" % (v, y, length, pen, int(label)))


if __name__ == "__main__":
    main()
