#!/usr/bin/python3
"""What each closed outline of a case file holds, by numpy and Shapely from
the outline alone (tests/support/outline_truth.py):

  outline_cases.py CASES

CASES holds one outline a line: its points "x y x y ...". For each outline,
in order, prints: the area of its even-odd region (Shapely, from the faces
of its own lines); the number of pixels whose nudged centres lie in it; the
sum of the pixels' shares by their centres (a centre on the outline
counting a half) and the mean x and y of those shares; then the count of
the nudged pixels' runs followed by the runs, each "first last row", rows
top down, runs left to right.
"""
import pathlib
import sys

import numpy as np

_top = pathlib.Path(__file__).resolve().parent
while not (_top / "zuf_base" / "tests" / "support").is_dir():
    _top = _top.parent
sys.path.insert(0, str(_top / "zuf_base" / "tests" / "support"))
import outline_truth  # noqa: E402


def runs_of(mask, xs, ys):
    out = []
    for r in range(mask.shape[0]):
        row = mask[r]
        c = 0
        while c < row.size:
            if not row[c]:
                c += 1
                continue
            first = c
            while c + 1 < row.size and row[c + 1]:
                c += 1
            out.extend((int(xs[r, first]), int(xs[r, c]), int(ys[r, first])))
            c += 1
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="ascii") as cases:
        for line in cases:
            v = [int(n) for n in line.split()]
            points = list(zip(v[0::2], v[1::2]))
            xs, ys = outline_truth.grid(points)
            inside = outline_truth.centres_inside(points, xs, ys)
            weights = outline_truth.centre_weights(points, xs, ys)
            share = float(weights.sum())
            mean_x = float((weights * xs).sum() / share) if share > 0 else 0.0
            mean_y = float((weights * ys).sum() / share) if share > 0 else 0.0
            runs = runs_of(inside, xs, ys)
            print(repr(outline_truth.area(points)), int(np.count_nonzero(inside)), repr(share), repr(mean_x),
                  repr(mean_y), len(runs) // 3, " ".join(str(n) for n in runs))


if __name__ == "__main__":
    main()
