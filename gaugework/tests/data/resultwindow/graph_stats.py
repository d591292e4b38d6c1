#!/usr/bin/python3
"""The statistics and scaled curves of the histogram and profile graph
windows, worked out here from the window rules with NumPy, independently of
the C++ code. Single-precision steps of the rules are taken in float32.

  graph-stats.tsv   one case per row: name, kind (hist or profile), window
                    width and height, the curve, the region's four
                    statistics (mean, max, min, SD) or '-', then N, mean,
                    SD, peak share, first and last non-empty bin (histogram;
                    '-' for a profile), Gmax, Gmin, Gmean, Gsd (profile; '-'
                    for a histogram) and the curve as the window keeps it
                    after scaling to its height and averaging to its width

  graph_stats.py --write TABLE   writes the table
  graph_stats.py --check TABLE   fails when the table differs
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

f32 = np.float32


def fit_to_width(values, width):
    """Averages a curve longer than the width to about the width: bin k
    ends at round((k + 1) / r) (16-bit), the last at the end."""
    n = len(values)
    if n <= width:
        return list(values)
    r = f32(width) / f32(n)
    m = int(f32(n) * r)
    m = min(m, 1024)
    out = []
    begin = 0
    for k in range(m):
        end = n if k == m - 1 else int(np.int16(int(f32(k + 1) / r + f32(0.5))))
        end = min(end, n)
        part = values[begin:end] if end > begin else []
        out.append(sum(part) // len(part) if part else 0)
        if end > begin:
            begin = end
    return out


def histogram(values, width, height, region):
    n_total = 0.0
    weighted = 0.0
    second = 0.0
    peak = 0
    first = 0.0
    last = 0.0
    for i, v in enumerate(values):
        n_total += float(v)
        weighted += float(i) * float(v)
        second += float(i) * float(i) * float(v)
        peak = max(peak, v)
        if v > 0:
            last = float(i)
            if abs(first) < 1e-6:
                first = float(i)
    mean = sd = share = 0.0
    if peak != 0 and abs(n_total) >= 1e-6:
        mean = weighted / n_total
        share = peak / n_total * 100.0
        var = second / n_total - mean * mean
        if var > 0:
            sd = math.sqrt(var)
    scaled = [0 if peak == 0 else int(f32(v) / f32(peak) * f32(height - 5)) for v in values]
    kept = fit_to_width(scaled, width)
    if region is not None:
        mean, last, first, sd = (float(f32(x)) for x in region)
    return [n_total, mean, sd, share, first, last], kept


def profile(values, width, height):
    gmax = f32(0.0)
    gmin = f32(255.0)
    total = 0
    for v in values:
        total += v
        gmax = max(gmax, f32(v))
        gmin = min(gmin, f32(v))
    gmean = f32(0.0)
    gsd = f32(0.0)
    if values:
        gmean = f32(total) / f32(len(values))
        sq = 0.0
        for v in values:
            d = float(v) - float(gmean)
            sq += d * d
        gsd = f32(math.sqrt(sq / len(values)))
    scaled = [0 if gmax == 0 else int(f32(v) / gmax * f32(height - 3)) for v in values]
    return [float(gmax), float(gmin), float(gmean), float(gsd)], fit_to_width(scaled, width)


def cases():
    rng = np.random.default_rng(1217)
    spread = [int(x) for x in rng.integers(0, 50, 64)]
    wide = [int(x) for x in rng.integers(0, 4000, 256)]
    widest = [int(x) for x in rng.integers(0, 90, 1024)]
    line = [int(x) for x in rng.integers(0, 256, 40)]
    long_line = [int(x) for x in rng.integers(10, 240, 300)]
    return [
        ("hist_all_zeros", "hist", 200, 100, [0] * 16, None),
        ("hist_single_value", "hist", 200, 100, [0] * 7 + [42] + [0] * 8, None),
        ("hist_bin0_and_bin3", "hist", 200, 100, [5, 0, 0, 9, 0], None),
        ("hist_spread", "hist", 200, 100, spread, None),
        ("hist_region_record", "hist", 200, 100, spread, [12.5, 40.0, 3.0, 2.25]),
        ("hist_wider_than_window", "hist", 200, 100, wide, None),
        ("hist_full_buffer", "hist", 200, 100, widest, None),
        ("profile_all_zeros", "profile", 200, 100, [0, 0, 0], None),
        ("profile_single_value", "profile", 200, 100, [77], None),
        ("profile_above_255", "profile", 200, 100, [300, 400, 512], None),
        ("profile_line", "profile", 200, 100, line, None),
        ("profile_wider_than_window", "profile", 200, 100, long_line, None),
    ]


def num(x):
    return repr(float(x))


def table():
    lines = []
    for name, kind, width, height, values, region in cases():
        if kind == "hist":
            stats, kept = histogram(values, width, height, region)
            fields = [num(x) for x in stats] + ["-"] * 4
        else:
            stats, kept = profile(values, width, height)
            fields = ["-"] * 6 + [num(x) for x in stats]
        row = [name, kind, str(width), str(height), ",".join(str(v) for v in values),
               "-" if region is None else ",".join(num(x) for x in region)] + fields + [
                   ",".join(str(v) for v in kept)]
        lines.append("\t".join(row))
    return "".join(line + "\n" for line in lines)


if __name__ == "__main__":
    sys.exit(value_table.run(sys.argv, table(), __doc__))
