#!/usr/bin/python3
"""Scan geometry in numpy, from docs/scan-geometry.md alone.

  scan_geometry_ref.py forward PARAMS IN OUT   IN: float64 pairs (line, point);
                                               OUT: float64 x, y, X, Y per pair
  scan_geometry_ref.py inverse PARAMS IN OUT   IN: float64 pixel pairs (X, Y);
                                               OUT: float64 line, point per pair
  scan_geometry_ref.py scale PARAMS            prints pixels per millimetre and the apex X Y

PARAMS is comma-separated key=value: shape, n, width, radius, angle, extend,
gap, steer, linegap, wx, wy, ww, wh, hrev, vrev, zu, zm, zc, zs, hoff, voff,
topv, rot, crot, p0, p1; shape is the scanner's code (0 convex, 1 linear,
2 to 4 trapezium, any other taken as linear). The forward and inverse runs print the seconds the
conversion itself took (for the benchmark).
"""
import sys
import time

import numpy as np


def params(text):
    p = {k: float(v) for k, v in (item.split("=") for item in text.split(","))}
    return p


def convex(p):
    return int(p["shape"]) == 0


def trapezium(p):
    return 2 <= int(p["shape"]) <= 4


def shape_terms(p, t):
    n = max(p["n"], 2)
    w = p["linegap"] if p["linegap"] > 0 else p["width"] / (n - 1)
    s = np.radians(p["steer"])
    if convex(p):
        f = t * p["angle"] / (n - 1)
        return p["radius"] * np.sin(f), p["radius"] * np.cos(f) - p["radius"], f + s
    if trapezium(p):
        return t * w, np.zeros_like(t), t * p["extend"] / (n - 1) + s
    return t * w, np.zeros_like(t), np.full_like(t, s)


def display(p):
    d0 = min(p["p0"], p["p1"]) * p["gap"]
    d1 = max(p["p0"], p["p1"]) * p["gap"]
    zoom = 1.0
    for key in ("zu", "zm", "zc", "zs"):
        zoom *= p[key] if p[key] > 0 else 1.0
    span = d1 - d0
    k = (p["wh"] / span if span > 0 and p["wh"] > 0 else 1.0) * zoom
    xc = p["wx"] + p["ww"] / 2.0 + p["hoff"]
    yc = p["wy"] + p["wh"] / 2.0 + p["voff"] + p["topv"]
    h = -1.0 if p["hrev"] else 1.0
    v = -1.0 if p["vrev"] else 1.0
    r = np.radians(p["rot"] + p["crot"])
    return k, (d0 + d1) / 2.0, xc, yc, h, v, r


def forward(p, lp):
    n = max(p["n"], 2)
    t = lp[:, 0] - (n - 1) / 2.0
    d = lp[:, 1] * p["gap"]
    ex, ey, a = shape_terms(p, t)
    x = ex + d * np.sin(a)
    y = ey + d * np.cos(a)
    k, mid, xc, yc, h, v, r = display(p)
    u1 = h * k * x
    v1 = v * k * (y - mid)
    big_x = xc + u1 * np.cos(r) - v1 * np.sin(r)
    big_y = yc + u1 * np.sin(r) + v1 * np.cos(r)
    return np.stack([x, y, big_x, big_y], axis=1)


def inverse(p, xy):
    n = max(p["n"], 2)
    k, mid, xc, yc, h, v, r = display(p)
    dx = xy[:, 0] - xc
    dy = xy[:, 1] - yc
    u1 = dx * np.cos(r) + dy * np.sin(r)
    v1 = -dx * np.sin(r) + dy * np.cos(r)
    x = u1 / (h * k)
    y = v1 / (v * k) + mid
    s = np.radians(p["steer"])
    w = p["linegap"] if p["linegap"] > 0 else p["width"] / (n - 1)
    if convex(p):
        radius = p["radius"]
        rho = np.hypot(x, y + radius)
        u = np.arctan2(x, y + radius)
        d = -radius * np.cos(s) + np.sqrt(np.maximum(rho ** 2 - (radius * np.sin(s)) ** 2, 0))
        f = u - np.arctan2(d * np.sin(s), radius + d * np.cos(s))
        t = f * (n - 1) / p["angle"]
    elif trapezium(p):
        e = p["extend"]
        lo = np.full_like(x, -4 * n)
        hi = np.full_like(x, 4 * n)
        for _ in range(80):
            m = (lo + hi) / 2
            below = m * w + y * np.tan(m * e / (n - 1) + s) < x
            lo = np.where(below, m, lo)
            hi = np.where(below, hi, m)
        t = (lo + hi) / 2
        d = y / np.cos(t * e / (n - 1) + s)
    else:
        d = y / np.cos(s)
        t = (x - d * np.sin(s)) / w
    return np.stack([t + (n - 1) / 2.0, d / p["gap"]], axis=1)


def main():
    mode, p = sys.argv[1], params(sys.argv[2])
    if mode == "scale":
        k, mid, xc, yc, h, v, r = display(p)
        n = max(p["n"], 2)
        w = p["linegap"] if p["linegap"] > 0 else p["width"] / (n - 1)
        apex = 0.0
        if convex(p):
            apex = -p["radius"]
        elif trapezium(p) and p["extend"] != 0:
            apex = -w * (n - 1) / p["extend"]
        u1, v1 = 0.0, v * k * (apex - mid)
        print(k, xc + u1 * np.cos(r) - v1 * np.sin(r), yc + u1 * np.sin(r) + v1 * np.cos(r))
        return
    data = np.fromfile(sys.argv[3], dtype="<f8").reshape(-1, 2)
    start = time.perf_counter()
    out = forward(p, data) if mode == "forward" else inverse(p, data)
    elapsed = time.perf_counter() - start
    out.astype("<f8").tofile(sys.argv[4])
    print(elapsed)


if __name__ == "__main__":
    main()
