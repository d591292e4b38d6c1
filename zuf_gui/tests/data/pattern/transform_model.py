#!/usr/bin/env python3
"""Independent model of the dot-list transformer: scaling, centring and
rotation with 32-bit float arithmetic (numpy.float32), rounding by adding
one half and truncating toward zero. Writes transform_cases.txt: seeded
random single-colour images and operation sequences with the dot list
(or, for long lists, its digest) expected after each operation (dots outside the box dropped, as reading the
result does).

Run: /usr/bin/python3 transform_model.py > transform_cases.txt
"""
import math
import random
import sys

import numpy as np

F = np.float32


def s16(v):
    return ((int(v) + 32768) & 0xFFFF) - 32768


def rnd(v):
    # add one half (in float32) and truncate toward zero
    return int(F(v) + F(0.5))


def cdiv2(v):
    return int(v / 2) if v >= 0 else -int(-v / 2)


class Image:
    def __init__(self, w, h, dots):
        self.w, self.h, self.dots = w, h, list(dots)

    def occupancy(self):
        m = set()
        for x, y in self.dots:
            if 0 <= x < self.w and 0 <= y < self.h:
                m.add((x, y))
        return m

    def centre(self, s):
        w2 = rnd(F(self.w) * s)
        h2 = rnd(F(self.h) * s)
        dx, dy = cdiv2(w2 - self.w), cdiv2(h2 - self.h)
        self.w, self.h = s16(w2), s16(h2)
        self.dots = [(s16(x + dx), s16(y + dy)) for x, y in self.dots]

    def scale(self, s, cx, cy, center):
        if s <= F(1):
            self.dots = [(s16(rnd(F(x - cx) * s + F(cx))), s16(rnd(F(y - cy) * s + F(cy)))) for x, y in self.dots]
        else:
            m = self.occupancy()
            inv = F(1) / s
            out = []
            for y in range(max(self.h, 0)):
                sy = s16(rnd(inv * F(y - cy) + F(cy)))
                for x in range(max(self.w, 0)):
                    sx = s16(rnd(inv * F(x - cx) + F(cx)))
                    if 0 <= sx < self.w and 0 <= sy < self.h and (sx, sy) in m:
                        out.append((x, y))
            self.dots = out[:32767]
        if center:
            self.centre(s)

    def rotate(self, d, cx, cy):
        m = self.occupancy()
        r = d * 3.14159 / 180
        c, n = F(math.cos(r)), F(math.sin(r))
        out = []
        for y in range(max(self.h, 0)):
            for x in range(max(self.w, 0)):
                dx, dy = F(x - cx), F(y - cy)
                sx = s16(rnd(dx * c + dy * n + F(cx)))
                if not (0 <= sx < self.w):
                    continue
                sy = s16(rnd(dy * c - dx * n + F(cy)))
                if 0 <= sy < self.h and (sx, sy) in m:
                    out.append((x, y))
        self.dots = out[:32767]

    def read(self):
        self.dots = [(x, y) for x, y in self.dots if 0 <= x < self.w and 0 <= y < self.h]


def digest(dots):
    # order-sensitive sum of the dots, kept to 32 bits, for long lists
    total = 0
    for i, (x, y) in enumerate(dots):
        total = (total + (i + 1) * ((x & 0xFFFF) * 65536 + (y & 0xFFFF))) & 0xFFFFFFFF
    return total


def main():
    rng = random.Random(2890)
    out = sys.stdout
    for case in range(60):
        w, h = rng.randint(1, 24), rng.randint(1, 24)
        n = rng.randint(0, w * h)
        dots = [(rng.randrange(w), rng.randrange(h)) for _ in range(n)]
        img = Image(w, h, dots)
        src_w, src_h = w, h
        out.write("case %d\nsource %d %d %d %s\n" % (case, w, h, n, " ".join("%d %d" % p for p in dots)))
        for _ in range(rng.randint(1, 5)):
            kind = rng.choice(["resize", "bywidth", "rotate"])
            cx, cy = rng.randint(-2, img.w + 2), rng.randint(-2, img.h + 2)
            if kind == "rotate":
                d = rng.randint(-360, 360)
                img.rotate(d, cx, cy)
                out.write("rotate %d %d %d\n" % (d, cx, cy))
            else:
                height = rng.randint(1, 3 * src_h)
                center = rng.randint(0, 1)
                s = F(height) / F(src_h)
                width = 0
                if kind == "bywidth":
                    width = rng.choice([0, rng.randint(1, 3 * src_w)])
                    if width != 0 and F(width) / F(src_w) < s:
                        s = F(width) / F(src_w)
                img.scale(s, cx, cy, center)
                out.write("%s %d %d %d %d %d\n" % (kind, height, cx, cy, width, center))
            img.read()
            out.write("expect %d %d %d %s\n" % (img.w, img.h, len(img.dots), " ".join("%d %d" % p for p in img.dots)))
        out.write("end\n")
    # Growth: a full 10 x 10 box doubled around its middle six times, past
    # the source box's room and up to the most dots an image can count.
    img = Image(10, 10, [(x, y) for y in range(10) for x in range(10)])
    out.write("case growth\nsource 10 10 100 %s\n" % " ".join("%d %d" % p for p in img.dots))
    for _ in range(6):
        c = img.w // 2
        img.scale(F(20) / F(10), c, c, 1)
        img.read()
        out.write("resize 20 %d %d 0 1\n" % (c, c))
        out.write("digest %d %d %d %d\n" % (img.w, img.h, len(img.dots), digest(img.dots)))
    out.write("end\n")


if __name__ == "__main__":
    main()
