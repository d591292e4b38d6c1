#!/usr/bin/python3
"""Case table for the strain calculators, worked out here with NumPy from
scripted image-side sums and counts, independently of the C++ code:

  strain-cases.tsv   one case a row, tab-separated:
    name
    route ratio second two-axes value-type quality-map live
          route: ellipse-shape, ellipse-finish, trace, round-shape,
          round-finish (the calculator and whether a shape change or the
          finish runs it)
    scale ax ay la lb   mm per pixel; axis A from (ax, ay) to (ax + la, ay),
                        axis B upright through A's middle, lb pixels long
    outputs             the ruler's output meanings
    region  sum n s1 s2 s3 r1 r2 r3 rn a b   statistics of the region: the
            plain sums, the ratio sums, the reliable and all pixels
    ring    sum n s1 s2 s3 r1 r2 r3 rn       the ring's plain statistics and
            the second shape's ratio sums
    second  sum n t1 t2 t3 a b               the second shape's plain
            statistics and reliable / all pixels
    expected  meaning/unit/value (an array: values joined by commas), in
              the order the results are added; "-" for none

The rules: the mean strain of a region is its sum over its pixel count;
moduli, speeds and elasticities are the sums the value type picks over the
count; the ring is compared with the region by the difference of sums over
the difference of counts, taken absolute except for the modulus; the
reliability index is reliable over all pixels in percent, -1 where the
image has no quality map; a quotient whose count is zero (or whose counts
are equal) is left out, except the region's own means, which read 0.

  make_strain_cases.py --write FOLDER   writes the table
  make_strain_cases.py --check FOLDER   fails when the table differs
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

F = np.float32
PCT, KPA, MPS, MM, NONE = 14000, 4004, 5000, 3002, 13000


def g(v):
    return "%.9g" % float(F(v))


def pick(vt, a, b, c):
    return a if vt == 1 else b if vt == 2 else c


class Case:
    def __init__(self, name, route, outputs, region, ring=(0,) * 9, second=(0,) * 7, ratio=0, has_second=0,
                 two_axes=1, vt=0, quality=0, live=0, geom=(0.2, 100, 80, 40, 20)):
        self.name, self.route, self.outputs = name, route, list(outputs)
        self.region, self.ring, self.second = region, ring, second
        self.ratio, self.has_second, self.two_axes, self.vt = ratio, has_second, two_axes, vt
        self.quality, self.live, self.geom = quality, live, geom
        self.out = []

    def add(self, meaning, unit, value):
        if meaning in self.outputs:
            self.out.append("%d/%d/%s" % (meaning, unit, g(value)))

    def add_array(self, meaning, values):
        if meaning in self.outputs:
            self.out.append("%d/%d/%s" % (meaning, NONE, ",".join(g(v) for v in values)))

    def lengths(self):
        s, ax, ay, la, lb = self.geom
        length_a = F(np.sqrt(F(la * la)))
        length_b = F(np.sqrt(F(lb * lb)))
        return F(s), length_a, length_b

    def diameter(self):
        s, length_a, _ = self.lengths()
        return math.trunc(float(F(length_a * s)) + 0.49)

    def depth(self):
        s, ax, ay, la, lb = self.geom
        mx, my = (ax + ax + la) // 2, ay
        return F(F(np.sqrt(F(mx * mx + my * my))) * F(s))

    def axes(self):
        s, length_a, length_b = self.lengths()
        self.add(0, MM, F(length_a * s))
        self.add(1, MM, F((length_b if self.two_axes else length_a) * s))

    def reliability(self):
        if not self.quality:
            for m in (164, 165, 166):
                self.add(m, PCT, -1)

    def full(self):
        if 152 in self.outputs or 160 in self.outputs:
            self.text()
            return
        sm, n, s1, s2, s3, rr1, rr2, rr3, rn, a, b = self.region
        if self.ratio:
            r1, r2, r3, n = rr1, rr2, rr3, rn
            s1 = s2 = s3 = 0
        else:
            r1, r2, r3 = sm, 0, 0
        mean = r1 / n if n >= 1 else 0.0
        over = lambda x: x / n if n >= 1 else 0.0  # noqa: E731
        self.add(78, PCT, mean)
        self.add(106, KPA, over(r3 if 121 in self.outputs else pick(self.vt, r1, r2, r3)))
        self.add(121, MPS, over(r1))
        self.add(124, KPA, over(r2))
        self.add(120, MPS, mean)
        self.add_array(117, (mean, s1, s2, s3))
        if b >= 1:
            self.add(164, PCT, a * 100.0 / b)
        if self.has_second:
            gsum, gn, gs1, gs2, gs3, tr1, tr2, tr3, tn = self.ring
            usum, k, t1, t2, t3, a2, b2 = self.second
            if self.ratio:
                q1, q2, q3, n2 = tr1, tr2, tr3, tn
                v = u = 0.0
                gs1 = gs2 = gs3 = t1 = t2 = t3 = 0
            else:
                q1, q2, q3, n2 = gsum, 0, 0, gn
                v = gsum / gn if gn >= 1 else 0.0
                u = usum / k if k >= 1 else 0.0
            y, x = pick(self.vt, q1, q2, q3), pick(self.vt, r1, r2, r3)
            if n2 >= 1:
                self.add(79, PCT, q1 / n2)
            if n2 != n:
                self.add(80, PCT, abs((q1 - r1) / (n2 - n)))
            if n2 >= 1:
                self.add(107, KPA, y / n2)
            if n2 != n:
                self.add(108, KPA, (y - x) / (n2 - n))
            if n2 >= 1:
                self.add(122, MPS, q1 / n2)
            if n2 != n:
                self.add(123, MPS, abs((q1 - r1) / (n2 - n)))
            if n2 >= 1:
                self.add(125, KPA, q2 / n2)
            if n2 != n:
                self.add(126, KPA, abs((q2 - r2) / (n2 - n)))
            self.add_array(118, (v, gs1, gs2, gs3))
            self.add_array(119, (u, t1, t2, t3))
            if b2 >= 1:
                self.add(165, PCT, a2 * 100.0 / b2)
            if b2 != b:
                self.add(166, PCT, (a2 - a) * 100.0 / (b2 - b))
        self.reliability()
        if self.route.startswith("ellipse"):
            self.axes()
        if self.route.startswith("round"):
            self.add(141, MM, self.diameter())

    def text(self):
        unit = PCT if self.vt < 0 else KPA
        sm, n, s1, s2, s3, rr1, rr2, rr3, rn, a, b = self.region
        if self.ratio:
            sm, n, s1, s2, s3 = rr1, rn, 0, 0, 0
        if n > 0:
            self.add(152, unit, sm / n)
            self.add(151, unit, s1)
            self.add(153, unit, s2)
            self.add(154, unit, s3)
        if b > 0:
            self.add(164, PCT, a * 100.0 / b)
        if self.has_second:
            gsum, gn, gs1, gs2, gs3, tr1, tr2, tr3, tn = self.ring
            usum, k, t1, t2, t3, a2, b2 = self.second
            if self.ratio:
                gn, gsum, gs1, gs2, gs3, k = tn, 0, 0, 0, 0, 0
            if gn > 0:
                self.add(160, unit, gsum / gn if not self.ratio else 0.0)
                self.add(159, unit, gs1)
                self.add(161, unit, gs2)
                self.add(162, unit, gs3)
            if k > 0:
                self.add(156, unit, usum / k)
                self.add(155, unit, t1)
                self.add(157, unit, t2)
                self.add(158, unit, t3)
            if b2 > 0:
                self.add(165, PCT, a2 * 100.0 / b2)
            if b2 != b:
                self.add(166, PCT, (a2 - a) * 100.0 / (b2 - b))
        self.reliability()
        if self.route.startswith("round"):
            self.add(141, MM, self.diameter())
            self.add(31, MM, self.depth())

    def run(self):
        if self.route == "ellipse-shape":
            self.axes()
        elif self.route == "round-shape":
            if not self.live:
                self.add(141, MM, self.diameter())
                self.add(31, MM, self.depth())
                self.full()
        else:
            self.full()
        return self

    def row(self):
        s, ax, ay, la, lb = self.geom
        head = "%s %d %d %d %d %d %d" % (self.route, self.ratio, self.has_second, self.two_axes, self.vt,
                                         self.quality, self.live)
        fields = [self.name, head, "%s %d %d %d %d" % (g(s), ax, ay, la, lb),
                  " ".join(str(m) for m in self.outputs),
                  " ".join(g(v) for v in self.region), " ".join(g(v) for v in self.ring),
                  " ".join(g(v) for v in self.second), " ".join(self.out) if self.out else "-"]
        return "\t".join(fields)


def make():
    region = (412.5, 150, 1.5, 0.25, 9.75, 30.0, 45.0, 60.0, 12, 90, 120)
    ring = (980.25, 270, 2.5, 0.5, 12.0, 14.0, 21.0, 28.0, 7)
    second = (1500.0, 420, 3.5, 1.0, 15.0, 200, 400)
    all_out = [78, 106, 121, 124, 120, 117, 164, 79, 80, 107, 108, 122, 123, 125, 126, 118, 119, 165, 166, 0, 1]
    no_121 = [m for m in all_out if m != 121]
    text_out = [78, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 164, 165, 166, 141, 31]
    cases = [
        Case("mean only", "ellipse-finish", [78], region),
        Case("full set", "trace", all_out, region, ring, second, has_second=1),
        Case("value type 1", "trace", no_121, region, ring, second, has_second=1, vt=1),
        Case("value type 2 ratio", "trace", no_121, region, ring, second, has_second=1, vt=2, ratio=1),
        Case("value type 3 ratio", "trace", no_121, region, ring, second, has_second=1, vt=3, ratio=1),
        Case("modulus sign", "trace", [80, 107, 108, 123], (500.0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0),
             (300.0, 200, 0, 0, 0, 0, 0, 0, 0), has_second=1, vt=1),
        Case("equal counts", "trace", all_out, region, (980.25, 150, 2.5, 0.5, 12.0, 14.0, 21.0, 28.0, 7),
             second, has_second=1, quality=1),
        Case("zero counts", "trace", all_out, (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), (0,) * 9,
             (0, 0, 0, 0, 0, 0, 0), has_second=1),
        Case("quality map", "ellipse-finish", all_out, region, ring, second, has_second=1, quality=1, two_axes=0),
        Case("no second region", "ellipse-finish", all_out, region),
        Case("ellipse shape change", "ellipse-shape", all_out, region, ring, second, has_second=1),
        Case("text set", "trace", text_out, region, ring, second, has_second=1),
        Case("text set strain", "round-finish", text_out, region, ring, second, has_second=1, vt=-1),
        Case("text set ratio", "trace", text_out, region, ring, second, has_second=1, ratio=1, quality=1),
        Case("round diameter", "round-shape", [141, 31, 78], region, quality=1, geom=(0.035, 40, 90, 43, 20)),
        Case("round finish", "round-finish", [141, 31, 78, 164], region, geom=(0.5, 30, 60, 25, 20)),
        Case("round live", "round-shape", all_out + [141, 31], region, ring, second, has_second=1, live=1),
    ]
    rows = ["# name\troute ratio second two-axes value-type quality-map live\tscale ax ay la lb\toutputs"
            "\tregion\tring\tsecond\texpected"]
    rows += [c.run().row() for c in cases]
    return "\n".join(rows) + "\n"


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    return value_table.run([argv[0], argv[1], os.path.join(argv[2], "strain-cases.tsv")], make(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
