#!/usr/bin/python3
"""The area of a region of the vessel analysis inside an image, in Shapely.

  cut_region_truth.py LEFT TOP RIGHT BOTTOM SHAPE [SHAPE]

The image covers the pixels LEFT <= x < RIGHT, TOP <= y < BOTTOM, a pixel
being the unit square around its centre (x, y). A SHAPE is
"ellipse:X1,Y1,X2,Y2,X3,Y3,X4,Y4", the ellipse of four axis ends (sorted by
x and then y, one axis from the first to the last, the other between the
middle two: centre the first axis's midpoint, half-axes half the two
lengths, the second perpendicular to the first), or "polygon:X,Y,X,Y,..."
(closed). With a second SHAPE the region is the first less the second (a
ring). Prints five numbers: the region's whole area, its area inside the
image, the number of rows of pixel centres inside the image that the region
covers, the number of pixels whose centres lie in the region and in the
image, and of those whose centres lie strictly inside it (off its outline);
all in pixels.
"""
import math
import sys

import numpy as np
from shapely import affinity
from shapely.geometry import Point, Polygon, box


def shape_of(text):
    kind, _, numbers = text.partition(":")
    v = [float(n) for n in numbers.split(",")]
    if kind == "ellipse":
        p = sorted(zip(v[0::2], v[1::2]))
        (x1, y1), (x2, y2) = p[0], p[3]
        half_a = math.hypot(x2 - x1, y2 - y1) / 2.0
        half_b = math.hypot(p[2][0] - p[1][0], p[2][1] - p[1][1]) / 2.0
        unit = Point(0.0, 0.0).buffer(1.0, 1024)
        shape = affinity.scale(unit, half_a, half_b, origin=(0.0, 0.0))
        shape = affinity.rotate(shape, math.atan2(y2 - y1, x2 - x1), origin=(0.0, 0.0), use_radians=True)
        return affinity.translate(shape, (x1 + x2) / 2.0, (y1 + y2) / 2.0)
    if kind == "polygon":
        return Polygon(list(zip(v[0::2], v[1::2])))
    sys.exit("unknown shape " + kind)


def main():
    if len(sys.argv) not in (6, 7):
        sys.exit(__doc__)
    left, top, right, bottom = (float(n) for n in sys.argv[1:5])
    region = shape_of(sys.argv[5])
    if len(sys.argv) == 7:
        region = region.difference(shape_of(sys.argv[6]))
    image = box(left - 0.5, top - 0.5, right - 0.5, bottom - 0.5)
    inside = region.intersection(image)
    # The pixel centres of the image that lie in the region.
    xs, ys = np.meshgrid(np.arange(left, right), np.arange(top, bottom))
    from shapely import vectorized  # noqa: E402
    covered = vectorized.contains(region.buffer(1e-9), xs, ys)
    strictly = vectorized.contains(region.buffer(-1e-9), xs, ys)
    rows = int(np.count_nonzero(covered.any(axis=1)))
    print(region.area, inside.area, rows, int(np.count_nonzero(covered)), int(np.count_nonzero(strictly)))


if __name__ == "__main__":
    main()
