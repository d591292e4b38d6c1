#!/usr/bin/python3
"""Writes polygon_fills.txt: seeded random convex and concave integer
polygons and the pixels the scan-line fill sets for each, by the crossing
and pairing rules: rows miny .. maxy-1, crossings of every edge with the
row's segment (minx, y)-(maxx, y), vertex touches counted by the neighbours
beyond a horizontal run, pairs sorted and filled between their ends.
Each polygon is a line "n x0 y0 ...", then a line of "x,y" pixels."""
import math
import random


def R(v):
    return math.trunc(v + 0.5)


def stored(n):
    return R(float(n))


def cross(A, B, C, D):
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = A, B, C, D
    if A == B or C == D:
        return None
    if (cx - dx) * (ay - by) == (ax - bx) * (cy - dy):
        if (cx - ax) * (ay - by) == (cy - ay) * (ax - bx):
            return B
        return None
    if ax == bx:
        yi = R((cy - dy) / (cx - dx) * (ax - cx) + cy)
        return (stored(ax), stored(yi)) if (ay - yi) * (yi - by) >= 0 else None
    m1 = (ay - by) / (ax - bx)
    if cx == dx:
        yi = R((cx - ax) * m1 + ay)
        ok = (yi - by) * (ay - yi) >= 0 and (ax - cx) * (cx - bx) >= 0
        return (stored(cx), stored(yi)) if ok else None
    m2 = (cy - dy) / (cx - dx)
    yi = R((m2 * m1 * cx - m2 * m1 * ax + ay * m2 - cy * m1) / (m2 - m1))
    if (yi - by) * (ay - yi) < 0:
        return None
    xi = R(((cy - ay) - cx * m2 + m1 * ax) / (m1 - m2))
    return (stored(xi), stored(yi)) if (xi - bx) * (ax - xi) >= 0 else None


def fill(P):
    n = len(P)
    pixels = set()
    if n == 0:
        return pixels
    xs = [p[0] for p in P]
    ys = [p[1] for p in P]
    minx, maxx, miny, maxy = min(xs), max(xs), min(ys), max(ys)
    for y in range(miny, maxy):
        C, D = (minx, y), (maxx, y)
        found = []
        i = 0
        while i < n:
            A, B = P[i - 1], P[i]
            X = cross(A, B, C, D)
            if X is None:
                i += 1
                continue
            if X == B:
                k = (i + 1) % n
                before = B[1]
                for _ in range(n):
                    if P[k][1] != before:
                        break
                    before = P[k][1]
                    k = (k + 1) % n
                yc, yA, yK = X[1], A[1], P[k][1]
                if (yK - yc) * (yA - yc) < 0:
                    found.append(X[0])
                elif yA < yc and yK < yc:
                    i += 1
                    continue
                elif yA > yc and yK > yc:
                    found += [X[0], X[0]]
                if k < i:
                    break
                i = k + 1
                continue
            if X != A:
                found.append(X[0])
            i += 1
        found.sort()
        for a, b in zip(found[0::2], found[1::2]):
            if a == b or b == a + 1:
                pixels.add((b, y))
            else:
                for x in range(a + 1, b):
                    pixels.add((x, y))
    return pixels


def convex(rng):
    cx, cy, r = rng.randint(12, 36), rng.randint(12, 36), rng.randint(5, 12)
    angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(rng.randint(3, 9)))
    return [(round(cx + r * math.cos(a)), round(cy + r * math.sin(a))) for a in angles]


def concave(rng):
    cx, cy = rng.randint(14, 34), rng.randint(14, 34)
    count = rng.randint(5, 12)
    pts = []
    for k in range(count):
        a = 2 * math.pi * k / count
        r = rng.choice([4, 13]) if k % 2 else rng.randint(6, 13)
        pts.append((round(cx + r * math.cos(a)), round(cy + r * math.sin(a))))
    return pts


def main():
    rng = random.Random(2093)
    with open("polygon_fills.txt", "w") as out:
        for round_ in range(120):
            poly = convex(rng) if round_ % 2 == 0 else concave(rng)
            out.write("%d %s\n" % (len(poly), " ".join("%d %d" % p for p in poly)))
            out.write(" ".join("%d,%d" % p for p in sorted(fill(poly))) + "\n")


main()
