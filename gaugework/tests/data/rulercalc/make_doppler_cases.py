#!/usr/bin/python3
"""Case table of the spectrum and colour velocity calculators, worked out
here from the measurement formulas with NumPy (single precision where the
program measures in single precision), independently of the C++ code:

  doppler-cases.tsv   one case a row: kind, image set-up, marks, and the
                      results in the order the calculator adds them, each
                      meaning:value ("inv" for the 1e16 marker, an integer
                      for a heart rate)

  spectrum set-up: velocity scale w (cm/s a row), base-line row b, reverse
                   flag r, time scale t (ms a column), calibration angle,
                   spectrum region L T R B (half-open; 0 0 0 0 everywhere)
  ri       x1 y1 x2 y2          peak systolic and end-diastolic point
  mp       S, D and a points
  accel    line start and end
  pht      line start and end, or the first point alone
  mr       the two points
  velo     ruler type, the mark point
  time     heart cycles, span start and end
  ratio    both mark points
  timevel  span start and end, then the mark point
  colour   low high velocity, colour level, cursor angle (vertical scan line)
  profile  low high, distance scale, cursor angle, scan line kind (v / h);
           marks: x0 y x1 then one colour level per column x0 .. x1

  make_doppler_cases.py --write FOLDER   writes the table
  make_doppler_cases.py --check FOLDER   fails when it differs
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

F = np.float32
INVALID = F(1e16)
INVALID_INT = -2147483648


def fmt(v):
    if isinstance(v, int):
        return str(v)
    if F(v) == INVALID:
        return "inv"
    return "%.9g" % float(v)


def valid(v):
    return -1e15 < float(v) < 1e15


class Spectrum:
    def __init__(self, w, b, r, t, angle, rect=(0, 0, 0, 0)):
        self.w, self.b, self.r, self.t, self.angle, self.rect = F(w), b, r, F(t), angle, rect

    def setup(self):
        return "%s %d %d %s %d %d %d %d %d" % ((fmt(self.w), self.b, int(self.r), fmt(self.t), self.angle)
                                               + tuple(self.rect))

    def inside(self, p):
        left, top, right, bottom = self.rect
        if left == right or top == bottom:
            return True
        return left <= p[0] < right and top <= p[1] < bottom

    def vel(self, p):
        if not self.inside(p):
            return INVALID
        rows = (p[1] - self.b) if self.r else (self.b - p[1])
        return F(F(rows) * self.w)

    def dt(self, p, q):
        return F(F(abs(p[0] - q[0])) * self.t)


def pg(v):
    if not valid(v):
        return INVALID
    return F(F(F(F(4) * v) * v) / F(10000))


def placed(p):
    return p[0] != 0 or p[1] != 0


def ri(s, p1, p2):
    out = [(69, F(s.angle))]
    d = F(0)
    if placed(p1):
        d = s.vel(p1)
        out += [(33, d), (41, d)]
    if not placed(p1) or not placed(p2):
        return out
    e = s.vel(p2)
    out.append((34, e))
    ri_v = sd = ds = INVALID
    d_div, e_div = abs(float(d)) > 0.01, abs(float(e)) > 0.01
    if valid(d) and valid(e):
        if d_div:
            ri_v = F(abs(F(d - e)) / abs(d))
            ds = F(abs(F(e / d)))
        if e_div:
            sd = F(abs(F(d / e)))
    if d_div:
        out.append((29, ri_v))
    if e_div:
        out.append((30, sd))
    out += [(42, e), (43, e)]
    if d_div:
        out.append((53, ri_v))
    if e_div:
        out.append((50, sd))
    if d_div:
        out.append((51, ds))
    out.append((45, pg(d)))
    return out


def mp(s, ps, pd, pa):
    out = []
    sv = dv = av = F(0)
    if placed(ps):
        sv = s.vel(ps)
        out += [(33, sv), (41, sv)]
    if placed(ps) and placed(pd):
        dv = s.vel(pd)
        out.append((88, dv))
    if placed(pa):
        av = s.vel(pa)
        out.append((43, av))
    s_div, a_div = abs(float(sv)) > 0.01, abs(float(av)) > 0.01
    pli = sa = INVALID
    if valid(sv) and valid(av):
        if s_div:
            pli = F(abs(F(sv - av)) / abs(sv))
        if a_div:
            sa = F(abs(F(sv / av)))
    with np.errstate(divide="ignore", invalid="ignore"):
        x = F(F(sv - dv) / av)
    if s_div:
        out.append((29, pli))
    if a_div:
        out.append((30, sa))
    if s_div:
        out.append((53, pli))
    if a_div:
        out.append((50, sa))
    if s_div:
        out.append((51, F(F(1) / sa) if valid(sa) else INVALID))
    out.append((45, pg(sv) if valid(sa) else INVALID))
    out.append((255, x if valid(x) else INVALID))
    return out


def accel(s, p1, p2):
    v1 = s.vel(p1)
    out = [(36, v1), (72, pg(v1) if s.inside(p1) else INVALID)]
    if p1 != p2:
        v2 = s.vel(p2)
        dt = dv = acc = INVALID
        if s.inside(p1) and s.inside(p2):
            dt = s.dt(p1, p2)
            dv = F(abs(F(v2 - v1)))
            acc = F(0) if abs(float(dt)) <= 1e-6 else F(F(dv / dt) * F(1000))
        out += [(37, v2), (73, pg(v2) if s.inside(p2) else INVALID), (38, dv), (39, dt), (40, acc)]
    out.append((69, F(s.angle)))
    return out


def pht(s, p1, p2=None):
    if p2 is None:
        return [(32, s.vel(p1))]
    dt = dv = INVALID
    if s.inside(p1) and s.inside(p2):
        dt = s.dt(p1, p2)
        dv = F(F(abs(p2[1] - p1[1])) * s.w)
    slope = F(F(dv / dt) * F(1000)) if valid(dt) and valid(dv) and dt >= F(0.001) else INVALID
    return [(19, dt), (32, s.vel(p1)), (40, slope)]


def mr(s, p1, p2):
    if p1 == p2:
        return []
    dt = s.dt(p1, p2) if s.inside(p1) and s.inside(p2) else INVALID
    return [(19, dt), (142, INVALID if dt == INVALID else F(F(1.2) * dt))]


# The outputs the ruler-type table lists for the velocity rulers.
TYPED = {18: {41, 42, 43, 88}, 123: set(), 131: {41}, 132: {42}, 134: set(), 135: set()}


def velo(s, ruler_type, p):
    v = s.vel(p)
    g = pg(v)
    out = [(32, v), (35, g), (69, F(s.angle))]
    out += [(m, v) for m in (41, 42, 43, 88) if m in TYPED[ruler_type]]
    return out + [(70, v), (45, g)]


def heart_rate(n, t):
    if not valid(t) or float(t) < 1e-5:
        return INVALID_INT
    rate = math.trunc(n * 60000.0 / float(t))
    return rate if -2**31 < rate < 2**31 - 1 else INVALID_INT


def time(s, n, p1, p2):
    t = s.dt(p1, p2) if s.inside(p1) and s.inside(p2) else INVALID
    return [(19, t), (21, heart_rate(n, t)), (48, t), (49, t), (69, F(s.angle))]


def ratio(s, p1, p2):
    v, w = s.vel(p1), s.vel(p2)
    return [(32, v), (35, pg(v)), (69, F(s.angle)), (84, w), (85, pg(w))]


def timevel(s, p1, p2, pv):
    t = s.dt(p1, p2) if s.inside(p1) and s.inside(p2) else INVALID
    return [(19, t), (32, s.vel(pv))]


# ------------------------------------------------------------------ colour
def decode(level, low, high):
    low, high = F(low), F(high)
    if not high > low:
        return F(0)
    step = F(F(high - low) / F(256))
    mid = math.trunc(float(F(F(F(low + high) * F(0.5)) / step) + F(0.5)))
    return F(F(mid + ((level - mid) & 0xFF) - 128) * step)


def fold(angle):
    c = ((math.trunc(angle) % 360) + 360) % 360
    if 90 <= c < 180:
        c = 180 - c
    elif 180 <= c < 270:
        c = c - 180
    elif c >= 270:
        c = 360 - c
    return c


def cursor(angle):
    u = angle & 0xFFFF
    if u <= 90:
        return angle
    if 271 <= u <= 359:
        return angle - 360
    return angle - 180


def inclination(c, scan):
    return fold(fold(cursor(c) - scan))


def correct(v, angle):
    if not 0 <= angle < 81:
        return INVALID
    cosine = abs(np.cos(F(angle * 3.14159265 / 180.0)))
    return F(float(v) / float(cosine))


def colour(low, high, level, c):
    angle = inclination(c, 0)
    return [(4, F(angle)), (28, correct(decode(level, low, high), angle))]


def profile(low, high, ds, c, scan, x0, x1, levels):
    angle = inclination(c, 0 if scan == "v" else 90)
    out = [(4, F(angle))]
    n = x1 - x0 + 1
    mm = F(F(ds) * F(10))
    length = F(F(x1 - x0) * mm)
    out.append((15, length))
    if not 0 <= angle < 81:
        return out + [(41, INVALID), (44, INVALID), (116, INVALID)]
    corrected = [correct(decode(lv, low, high), angle) for lv in levels]
    total = sum(float(v) for v in corrected)
    peak = corrected[0]
    for v in corrected[1:]:
        if abs(float(v)) > abs(float(peak)) - 1e-6:
            peak = v
    mean = F(total / n)
    flow, outer, j = 0.0, float(length), 0
    while j < n - j:
        inner = float(F(F(abs((n - 1 - j) - j)) * mm))
        flow += (outer * outer / 4 - inner * inner / 4) * 3.1415927 / 100 * float(mean)
        outer = inner
        j += 1
    return out + [(41, peak), (44, mean), (116, F(abs(flow)))]


def row(kind, setup, marks, results):
    return "%s\t%s\t%s\t%s" % (kind, setup, " ".join(str(m) for m in marks),
                               " ".join("%d:%s" % (m, fmt(v)) for m, v in results) or "-")


def table():
    rows = ["# kind\tset-up\tmarks\tmeaning:value in the order added"]
    rng = np.random.RandomState(1740)
    # Worked examples first: PS 120 / ED 30, ED 0, S 60 / D 40 / a 10.
    plain = Spectrum(0.5, 300, False, 2.0, 0)
    rows.append(row("ri", plain.setup(), (40, 60, 80, 240), ri(plain, (40, 60), (80, 240))))
    rows.append(row("ri", plain.setup(), (40, 60, 80, 300), ri(plain, (40, 60), (80, 300))))
    rows.append(row("ri", plain.setup(), (40, 60, 0, 0), ri(plain, (40, 60), (0, 0))))
    rows.append(row("mp", plain.setup(), (40, 180, 60, 220, 90, 280),
                    mp(plain, (40, 180), (60, 220), (90, 280))))
    rows.append(row("accel", plain.setup(), (10, 260, 60, 140), accel(plain, (10, 260), (60, 140))))
    rows.append(row("velo", plain.setup(), (18, 70, 300), velo(plain, 18, (70, 300))))
    rows.append(row("time", Spectrum(1, 300, False, 2.5, 0).setup(), (1, 100, 50, 300, 50),
                    time(Spectrum(1, 300, False, 2.5, 0), 1, (100, 50), (300, 50))))
    rows.append(row("time", plain.setup(), (1, 120, 50, 120, 90), time(plain, 1, (120, 50), (120, 90))))
    rows.append(row("pht", Spectrum(1, 300, False, 2.5, 0).setup(), (20, 100, 120, 200),
                    pht(Spectrum(1, 300, False, 2.5, 0), (20, 100), (120, 200))))
    rows.append(row("mr", Spectrum(1, 300, False, 2.5, 0).setup(), (20, 100, 40, 130),
                    mr(Spectrum(1, 300, False, 2.5, 0), (20, 100), (40, 130))))

    spectra = [Spectrum(0.37, 210, False, 1.6, 12, (0, 20, 400, 380)),
               Spectrum(1.25, 90, True, 3.2, 0, (0, 30, 400, 300)),
               Spectrum(2.0, 150, False, 0.8, 45, (5, 10, 395, 290)),
               Spectrum(0.05, 250, True, 4.0, 60, (0, 0, 0, 0))]

    def point():
        # Now and then outside the spectrum region of the set-up.
        return (int(rng.randint(1, 400)), int(rng.randint(1, 400)))

    for s in spectra:
        for _ in range(6):
            a, b, c = point(), point(), point()
            rows.append(row("ri", s.setup(), a + b, ri(s, a, b)))
            rows.append(row("mp", s.setup(), a + b + c, mp(s, a, b, c)))
            rows.append(row("accel", s.setup(), a + b, accel(s, a, b)))
            rows.append(row("pht", s.setup(), a + b, pht(s, a, b)))
            rows.append(row("mr", s.setup(), a + b, mr(s, a, b)))
            n = int(rng.randint(1, 4))
            rows.append(row("time", s.setup(), (n,) + a + b, time(s, n, a, b)))
            rows.append(row("ratio", s.setup(), a + b, ratio(s, a, b)))
            rows.append(row("timevel", s.setup(), a + b + c, timevel(s, a, b, c)))
        rows.append(row("pht", s.setup(), (50, s.b), pht(s, (50, s.b))))
        # A mark on the base line: no velocity, no gradient.
        rows.append(row("velo", s.setup(), (18, 60, s.b), velo(s, 18, (60, s.b))))
        for ruler_type in sorted(TYPED):
            p = point()
            rows.append(row("velo", s.setup(), (ruler_type,) + p, velo(s, ruler_type, p)))

    for low, high in ((-64.0, 64.0), (-23.5, 71.25)):
        for level in range(256):
            rows.append(row("colour", "%s %s" % (fmt(F(low)), fmt(F(high))), (level, 0),
                            colour(low, high, level, 0)))
    for low, high, level, c in ((-40.0, 60.0, 200, 30), (-40.0, 60.0, 200, 300), (-40.0, 60.0, 200, 150),
                                (-40.0, 60.0, 77, 80), (-40.0, 60.0, 77, 85)):
        rows.append(row("colour", "%s %s" % (fmt(F(low)), fmt(F(high))), (level, c), colour(low, high, level, c)))

    for low, high, ds, c, scan, x0, x1 in ((-64.0, 64.0, 0.02, 20, "v", 10, 49),
                                           (-30.0, 90.0, 0.035, 300, "v", 5, 104),
                                           (-50.0, 50.0, 0.02, 10, "h", 10, 29),
                                           (-50.0, 50.0, 0.02, 0, "v", 12, 12)):
        levels = [int(v) for v in rng.randint(0, 256, size=x1 - x0 + 1)]
        rows.append(row("profile", "%s %s %s %d %s" % (fmt(F(low)), fmt(F(high)), fmt(F(ds)), c, scan),
                        [x0, 40, x1] + levels, profile(low, high, ds, c, scan, x0, x1, levels)))
    return "\n".join(rows) + "\n"


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        sys.stderr.write(__doc__)
        return 2
    return value_table.run([argv[0], argv[1], os.path.join(argv[2], "doppler-cases.tsv")], table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
