#!/usr/bin/python3
"""What a traced local region holds, by numpy and Shapely from its outline
alone (zuf_base's tests/support/outline_truth.py):

  trace_region_truth.py OUTLINES

OUTLINES holds one outline a line: its points "x y x y ..." as the study
keeps them, the pixels of the picture they lie on; the outline runs through
those pixels' centres, as it is drawn. For each
outline, in order, prints: the area of its even-odd region (square pixels);
the number of pixels whose nudged centres lie in it; the sum of the
pixels' shares of the region by their centres and the mean x and y of
those shares (pixel numbers); then the count of the pixels' runs followed
by the runs, each "first last row".
"""
import pathlib
import sys

import numpy as np

_top = pathlib.Path(__file__).resolve().parent
while not (_top / "zuf_base" / "tests" / "support").is_dir():
    _top = _top.parent
sys.path.insert(0, str(_top / "zuf_base" / "tests" / "support"))
import outline_truth  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="ascii") as outlines:
        for line in outlines:
            v = [int(n) for n in line.split()]
            # With the pixel centres at whole numbers, the outline's points
            # are the kept ones.
            points = [(float(x), float(y)) for x, y in zip(v[0::2], v[1::2])]
            xs, ys = outline_truth.grid(points)
            inside = outline_truth.centres_inside(points, xs, ys)
            weights = outline_truth.centre_weights(points, xs, ys)
            share = float(weights.sum())
            runs = []
            for r in range(inside.shape[0]):
                c = 0
                while c < inside.shape[1]:
                    if inside[r, c]:
                        first = c
                        while c + 1 < inside.shape[1] and inside[r, c + 1]:
                            c += 1
                        runs += [int(xs[r, first]), int(xs[r, c]), int(ys[r, first])]
                    c += 1
            print(repr(outline_truth.area(points)), int(np.count_nonzero(inside)), repr(share),
                  repr(float((weights * xs).sum() / share)), repr(float((weights * ys).sum() / share)),
                  len(runs) // 3, " ".join(str(n) for n in runs))


if __name__ == "__main__":
    main()
