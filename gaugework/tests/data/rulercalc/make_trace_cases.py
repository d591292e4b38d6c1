#!/usr/bin/python3
"""Case table of the spectrum trace calculators and of the automatic
Zuvavir calculation, worked out here with NumPy (single precision where
the program measures in single precision), independently of the C++ code.

Synthetic spectra: each cardiac cycle is a raised-cosine systolic peak on
a diastolic decay; 1 to 4 cycles, reversed and not, two sets of scales.
The maximum envelope is that spectrum, the mean envelope a fraction of
it. The envelopes are written as rows (manual trace) or as speed-edge
levels (automatic trace and automatic calculation, the Overview's
formula); the levels are read back to rows the way the program's common
algorithms do, and the per-cycle parameters come from the trace-parameter
code of make_algm_cases.py.

  trace-cases.tsv   one case a row:
      kind     auto  (automatic trace calculator, levels)
               trace (manual trace calculator, rows)
               single (manual trace without cycles, rows, repeated columns)
               calc  (automatic calculation, levels)
      name, rect top and bottom, base-line row, reverse, velocity scale w
      (cm/s a row), time scale t (ms a column), calibration angle,
      columns, max envelope, mean envelope, cycle starts, cycle ends
      (space separated, "-" for none), and the results: meaning:value in
      the order the calculator adds them (a heart rate as rate/cycles,
      "inv" for the 1e16 marker), or for calc the data-set fields by name

  make_trace_cases.py --write FOLDER   writes the table
  make_trace_cases.py --check FOLDER   fails when it differs
"""

import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import value_table  # noqa: E402
import make_algm_cases as algm  # noqa: E402

F = np.float32
INVALID = F(1e16)


def fmt(v):
    if isinstance(v, (int, np.integer)):
        return str(int(v))
    if F(v) == INVALID:
        return "inv"
    return "%.9g" % float(v)


def ints(values):
    return " ".join(str(int(v)) for v in values) if len(values) else "-"


# ---------------------------------------------------------------- spectra
def cycle_velocity(n, peak, ed_start, ed_end, systole):
    """cm/s at the n columns of one cycle."""
    tau = np.arange(n, dtype=np.float64)
    decay = ed_end + (ed_start - ed_end) * np.exp(-tau / (0.35 * n))
    sys_cols = int(systole * n)
    rise = np.zeros(n)
    rise[:sys_cols] = 0.5 * peak * (1.0 - np.cos(2.0 * np.pi * tau[:sys_cols] / sys_cols))
    return decay + rise


def spectrum(lengths, peaks):
    """Velocities at the columns b0 .. bm, one sample a column."""
    v = [20.0]
    for k, (n, peak) in enumerate(zip(lengths, peaks)):
        v.extend(cycle_velocity(n + 1, peak, v[-1], 12.0 + 2.0 * k, 0.38)[1:].tolist())
    return np.array(v)


def rows_of(velocity, base, w, reverse):
    d = np.trunc(velocity / float(w) + 0.5).astype(np.int64)
    return base + d if reverse else base - d


def level_of(row, top, bottom, reverse):
    return algm.level_of_row(int(row), top, bottom, reverse)


def row_back(level, top, bottom, base, reverse):
    base_level = algm.level_of_row(base, top, bottom, reverse)
    return algm.row_of_level(int(level), base_level, base, reverse, top, bottom)


# ------------------------------------------------------ trace calculators
def index_results(ps, ed, tamax):
    out = []
    if abs(ed) > 0.01:
        out.append((50, F(abs(F(ps) / F(ed)))))
    if abs(ps) > 0.01:
        out.append((51, F(abs(F(ed) / F(ps)))))
    if abs(tamax) > 0.01 and tamax < 1e15:
        out.append((52, F(abs(F(F(ps) - F(ed)) / F(tamax)))))
    if abs(ps) > 0.01:
        out.append((53, F(abs(F(F(ps) - F(ed)) / F(ps)))))
    return out


def multi_cycle(c):
    """The cycle calculation over rows (already converted)."""
    x, mx, mn = c["x"], c["max_rows"], c["mean_rows"]
    n = len(x)
    x0 = x[0]
    w, t = c["w"], c["t"]
    g1, g2 = [], []
    f = 0
    for k, (s, e) in enumerate(zip(c["starts"], c["ends"])):
        m = s - x0 + (1 if k > 0 else 0)
        cnt = e - s + (1 if k == 0 else 0)
        g1.append(algm.geometry(x[m:m + cnt], mx[m:m + cnt], c["base"], w, t, c["rev"]))
        g2.append(algm.geometry(x[m:m + cnt], mn[m:m + cnt], c["base"], w, t, c["rev"]))
        f = min(n, f + cnt)
    cn = len(g1)
    mean = lambda g, i: sum(float(r[i]) for r in g) / cn  # noqa: E731
    ps, ed, md, tamax = mean(g1, 0), mean(g1, 2), mean(g1, 1), mean(g1, 3)
    out = [(41, ps), (42, ed), (43, md)]
    if tamax < 1e15:
        out.append((44, tamax))
    out.append((46, sum(float(r[7]) for r in g1) * 4 * float(w) ** 2 / f / 10000))
    out.append((45, 4 * float(F(ps)) ** 2 / 10000))
    out.append((47, mean(g1, 6) * float(w) * float(t) / 1000))
    if any(v > 0 for v in c["mean"]):
        tamean = mean(g2, 3)
        if tamean < 1e15:
            out.append((54, tamean))
        out.append((55, sum(float(r[7]) for r in g2) * 4 * float(w) ** 2 / f / 10000))
    out += index_results(ps, ed, tamax)
    out += [(48, mean(g1, 8)), (49, mean(g1, 9))]
    periods = [(e - s + (1 if k == 0 else 0)) * float(t) for k, (s, e) in enumerate(zip(c["starts"], c["ends"]))]
    counted = [p for p in periods if p > 1e-5]
    if counted:
        out.append((21, "%d/%d" % (int(sum(60000.0 / p for p in counted) / len(counted) + 0.5), len(counted))))
    out.append((69, float(c["angle"])))
    return out


def single_cycle(c):
    base = c["base"]
    x, mx, mn = [], [], []
    for i, xi in enumerate(c["x"]):
        if i > 0 and xi == c["x"][i - 1]:
            if abs(c["max"][i] - base) >= abs(mx[-1] - base):
                mx[-1] = c["max"][i]
            mn[-1] = max(mn[-1], c["mean"][i])
            continue
        x.append(xi)
        mx.append(c["max"][i])
        mn.append(c["mean"][i])
    kept = len(x)
    w, t = c["w"], c["t"]
    g1 = algm.geometry(x, mx, base, w, t, c["rev"])
    has_mean = any(v > 0 for v in c["mean"])
    g2 = algm.geometry(x, mn, base, w, t, c["rev"])
    ps, ed, tamax = float(g1[0]), float(g1[2]), float(g1[3])
    out = [(41, ps), (42, ed), (43, float(g1[1]))]
    if tamax < 1e15:
        out.append((44, tamax))
    if has_mean:
        if tamax < 1e15:
            out.append((54, float(g2[3])))
        out.append((55, float(g2[7]) * 4 * float(w) ** 2 / kept / 10000))
    out.append((45, 4 * ps ** 2 / 10000))
    out.append((46, float(g1[7]) * 4 * float(w) ** 2 / kept / 10000))
    out.append((47, float(g1[6]) * float(w) * float(t) / 1000))
    out += [(48, float(g1[8])), (49, float(g1[9]))]
    out += index_results(ps, ed, tamax)
    d = (x[-1] - x[0]) * float(t)
    if d > 1e-5:
        out.append((21, "%d/1" % int(60000.0 / d + 0.5)))
    out.append((69, float(c["angle"])))
    return out


# ---------------------------------------------------- automatic calculation
def auto_calc(c):
    """The data set of the automatic calculation over the cycles."""
    xs, mx, mn = c["x"], c["max_rows"], c["mean_rows"]
    n = len(xs)
    w, t = c["w"], c["t"]
    g1, g2 = [], []
    pos = 0
    for k, (s, e) in enumerate(zip(c["starts"], c["ends"])):
        cnt = e - s + (1 if k == 0 else 0)
        g1.append(algm.geometry(xs[pos:pos + cnt], mx[pos:pos + cnt], c["base"], w, t, c["rev"]))
        g2.append(algm.geometry(xs[pos:pos + cnt], mn[pos:pos + cnt], c["base"], w, t, c["rev"]))
        pos += cnt
    m = len(g1)
    avg = lambda g, i: sum(float(r[i]) for r in g) / m  # noqa: E731
    ps, ed, md = avg(g1, 0), avg(g1, 2), avg(g1, 1)
    tamax, tamean = avg(g1, 3), avg(g2, 3)
    span = (xs[-1] - xs[0]) * float(t)
    hr = float(int(m * 60000.0 / span + 0.5)) if span > 1e-5 else float(INVALID)
    out = [("PS", ps), ("ED", ed), ("MD", md), ("TAMAX", tamax), ("TAMEAN", tamean),
           ("AT", avg(g1, 8)), ("DT", avg(g1, 9)), ("HR", hr),
           ("PPG", 4 * float(F(ps)) ** 2 / 10000),
           ("VTI", avg(g1, 6) * float(w) * float(t) / 1000),
           ("MPG", 4 * sum(float(r[7]) for r in g1) * float(w) ** 2 / n / 10000),
           ("MMPG", 4 * sum(float(r[7]) for r in g2) * float(w) ** 2 / n / 10000)]
    out.append(("S/D", abs(ps / ed) if abs(ed) > 0.01 else float(INVALID)))
    out.append(("D/S", abs(ed / ps) if abs(ps) > 0.01 else float(INVALID)))
    out.append(("PI", abs((ps - ed) / tamax) if abs(tamax) > 0.01 else float(INVALID)))
    out.append(("RI", abs((ps - ed) / ps) if abs(ps) > 0.01 else float(INVALID)))
    return out


# ------------------------------------------------------------------ cases
SCALES = (
    # w (cm/s a row), t (ms a column), rect top, bottom, base unreversed, base reversed
    (0.5, 4.0, 20, 420, 300, 120),
    (1.25, 2.5, 10, 266, 200, 60),
)
LENGTHS = ((200, 180, 220, 190), (320, 300, 340, 310))
PEAKS = (110.0, 95.0, 120.0, 100.0)
PAD_BEFORE = 4
PAD_AFTER = 3


def synthetic(n_cycles, reverse, scale_index):
    w, t, top, bottom, base_n, base_r = SCALES[scale_index]
    base = base_r if reverse else base_n
    lengths = LENGTHS[scale_index][:n_cycles]
    velocity = spectrum(lengths, PEAKS[:n_cycles])
    b0 = 60
    bounds = [b0]
    for n in lengths:
        bounds.append(bounds[-1] + n)
    # Columns before the first cycle (two without a value) and after it.
    x = list(range(b0 - PAD_BEFORE, bounds[-1] + 1 + PAD_AFTER))
    v = np.concatenate([np.full(PAD_BEFORE, velocity[0]), velocity, np.full(PAD_AFTER, velocity[-1])])
    rows = rows_of(v, base, w, reverse)
    mean_rows = rows_of(0.6 * v, base, w, reverse)
    return dict(name="spectrum_%dc_%s_s%d" % (n_cycles, "rev" if reverse else "up", scale_index), top=top,
                bottom=bottom, base=base, rev=reverse, w=F(w), t=F(t), angle=30 + 5 * n_cycles, x=x, rows=rows,
                mean_rows=mean_rows, starts=bounds[:-1], ends=bounds[1:])


def as_levels(c):
    lv = [level_of(r, c["top"], c["bottom"], c["rev"]) for r in c["rows"]]
    ml = [level_of(r, c["top"], c["bottom"], c["rev"]) for r in c["mean_rows"]]
    lv[0] = lv[1] = -1
    ml[0] = ml[1] = -1
    back = [row_back(l, c["top"], c["bottom"], c["base"], c["rev"]) for l in lv]
    mback = [row_back(l, c["top"], c["bottom"], c["base"], c["rev"]) for l in ml]
    return lv, ml, back, mback


def row_line(kind, c, mx, mn, results):
    cells = [kind, c["name"], str(c["top"]), str(c["bottom"]), str(c["base"]), str(int(c["rev"])), fmt(c["w"]),
             fmt(c["t"]), str(c["angle"]), ints(c["x"]), ints(mx), ints(mn), ints(c["starts"]), ints(c["ends"])]
    cells.append(" ".join("%s:%s" % (k, v if isinstance(v, str) else fmt(F(v))) for k, v in results))
    return "\t".join(cells)


def two_peaks():
    """Two triangular cycles peaking at 100 and 80 cm/s (w = 1), periods
    of 800 and 1000 ms (t = 8 ms a column)."""
    base = 200
    x = list(range(10, 235))
    v = []
    for i in range(100):
        v.append(100.0 * (1 - (i - 30) / 70.0) if i > 30 else 100.0 * i / 30.0)
    for i in range(1, 126):
        v.append(80.0 * (1 - (i - 40) / 85.0) if i > 40 else 80.0 * i / 40.0)
    v = [max(vv, 4.0) for vv in v]
    rows = rows_of(np.array(v), base, 1.0, False)
    return dict(name="two_peaks_100_80", top=0, bottom=400, base=base, rev=False, w=F(1.0), t=F(8.0), angle=0, x=x,
                rows=rows, mean_rows=rows_of(0.5 * np.array(v), base, 1.0, False), starts=[10, 109],
                ends=[109, 234])


def single_trace():
    """A hand trace without cycles; the cursor went back over columns."""
    x = [100, 101, 101, 102, 104, 104, 105, 107, 110, 110, 112, 115, 118, 120]
    y = [200, 180, 176, 150, 140, 138, 150, 160, 170, 171, 176, 180, 185, 190]
    return dict(name="single_hand_trace", top=0, bottom=400, base=200, rev=False, w=F(0.75), t=F(5.0), angle=12,
                x=x, max=y, mean=[0] * len(x), starts=[], ends=[])


def table():
    lines = ["# kind\tname\ttop\tbottom\tbase\trev\tw\tt\tangle\tx\tmax\tmean\tstarts\tends\tresults"]
    cases = [synthetic(n, rev, s) for s in (0, 1) for rev in (False, True) for n in (1, 2, 3, 4)]
    cases.append(two_peaks())
    for c in cases:
        # Manual trace over rows.
        rc = dict(c, max=list(c["rows"]), mean=list(c["mean_rows"]), max_rows=list(c["rows"]),
                  mean_rows=list(c["mean_rows"]))
        lines.append(row_line("trace", rc, rc["max"], rc["mean"], multi_cycle(rc)))
        # Automatic trace and automatic calculation over levels.
        lv, ml, back, mback = as_levels(c)
        ac = dict(c, max=lv, mean=ml, max_rows=back, mean_rows=mback)
        lines.append(row_line("auto", ac, lv, ml, multi_cycle(ac)))
        lo = c["starts"][0] - c["x"][0]
        hi = c["ends"][-1] - c["x"][0] + 1
        cc = dict(ac, x=c["x"][lo:hi], max=lv[lo:hi], mean=ml[lo:hi], max_rows=back[lo:hi], mean_rows=mback[lo:hi])
        lines.append(row_line("calc", cc, cc["max"], cc["mean"], auto_calc(cc)))
    s = single_trace()
    lines.append(row_line("single", s, s["max"], s["mean"], single_cycle(s)))
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        sys.stderr.write(__doc__)
        return 2
    return value_table.run([argv[0], argv[1], os.path.join(argv[2], "trace-cases.tsv")], table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
