"""What a closed outline through integer points holds, worked out with numpy
and Shapely from the outline alone, for the test scripts of every module
that measures traced regions.

A pixel is the unit square around its centre (x, y). The region of an
outline is what even-odd filling covers: the points a ray from which
crosses the outline an odd number of times. A traced outline runs through
pixel centres; a centre on the outline itself is taken a hair to the right
of it on even rows and to the left on odd rows, and a hair below it in even
columns and above it in odd ones (y grows downwards).
"""

import numpy as np
from shapely.geometry import LineString, MultiPolygon
from shapely.ops import polygonize, unary_union


def distinct(points):
    """The points without one repeated next to itself (the last on the first
    included)."""
    out = []
    for p in points:
        p = (float(p[0]), float(p[1]))
        if not out or out[-1] != p:
            out.append(p)
    while len(out) > 1 and out[-1] == out[0]:
        out.pop()
    return out


def _row_bands(xs, ys):
    """For a grid of rows (each row of ys one y), the row of each y value;
    None for other points."""
    if np.ndim(ys) != 2 or ys.shape[1] == 0 or not np.all(ys == ys[:, :1]):
        return None
    return ys[:, 0]


def _rows_of(bands, upper, lower):
    """The slice of the grid's rows from upper to lower."""
    if bands is None:
        return slice(None)
    return slice(int(np.searchsorted(bands, upper, "left")), int(np.searchsorted(bands, lower, "right")))


def _crossings(points, xs, ys, counts):
    """How many edges of the outline that are not flat each point (xs, ys)
    counts, by counts(at, xs, ys, upper, lower): where the edge crosses the
    point's row, the points, and the edge's upper and lower rows."""
    count = np.zeros(np.shape(xs), dtype=np.int64)
    bands = _row_bands(xs, ys)
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        if y0 == y1:
            continue
        rows = _rows_of(bands, min(y0, y1), max(y0, y1))
        band_x, band_y = xs[rows], ys[rows]
        at = x0 + (band_y - y0) * (x1 - x0) / (y1 - y0)
        count[rows] += counts(at, band_x, band_y, min(y0, y1), max(y0, y1)).astype(np.int64)
    return count


def _plainly_left(at, xs, ys, upper, lower):
    """The count of a point off the outline: edges crossing its row left of
    it (any rule for points on the outline does)."""
    return (upper <= ys) & (ys < lower) & (at < xs)


def centres_inside(points, xs, ys):
    """Whether each pixel centre (xs, ys) lies in the outline's region, a
    centre on the outline nudged as the module docstring says."""
    points = distinct(points)
    xs = np.asarray(xs, dtype=np.float64)
    ys = np.asarray(ys, dtype=np.float64)
    def counts(at, xs, ys, upper, lower):
        even_column = np.mod(xs, 2) == 0
        # Nudged below (even columns) the centre meets the edges from their
        # upper row to above their lower one; nudged above, from below their
        # upper row to their lower one.
        meets = ((upper < ys) & (ys < lower)) | ((ys == upper) & even_column) | ((ys == lower) & ~even_column)
        # Nudged right (even rows) it lies past a crossing through it.
        return meets & ((at < xs) | ((at == xs) & (np.mod(ys, 2) == 0)))

    return _crossings(points, xs, ys, counts) % 2 == 1


def on_outline(points, xs, ys):
    """Whether each point (xs, ys) lies on the outline."""
    points = distinct(points)
    xs = np.asarray(xs, dtype=np.float64)
    ys = np.asarray(ys, dtype=np.float64)
    on = np.zeros(xs.shape, dtype=bool)
    bands = _row_bands(xs, ys)
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        rows = _rows_of(bands, min(y0, y1), max(y0, y1))
        band_x, band_y = xs[rows], ys[rows]
        cross = (x1 - x0) * (band_y - y0) - (y1 - y0) * (band_x - x0)
        within = ((min(x0, x1) <= band_x) & (band_x <= max(x0, x1)) & (min(y0, y1) <= band_y)
                  & (band_y <= max(y0, y1)))
        on[rows] |= (cross == 0) & within
    return on


def centre_weights(points, xs, ys, rays=32):
    """Each pixel's share of the region by its centre: 1 strictly inside, 0
    outside, and for a centre on the outline the share of the region round
    it (of points a hair away in `rays` directions): a half on a side, a
    quarter at a square's corner, none where the outline runs back along
    itself. The unbiased count, where every side of the outline counts
    alike, that the nudging keeps to."""
    points = distinct(points)
    xs = np.asarray(xs, dtype=np.float64)
    ys = np.asarray(ys, dtype=np.float64)
    strictly = _crossings(points, xs, ys, _plainly_left) % 2 == 1
    on = on_outline(points, xs, ys)
    weights = np.where(strictly, 1.0, 0.0)
    if np.any(on):
        ox, oy = xs[on], ys[on]
        around = np.zeros(ox.shape)
        for k in range(rays):
            # Directions off the lattice's, a hair away: no edge through them.
            t = 2.0 * np.pi * (k + 0.37) / rays
            px, py = ox + 1e-4 * np.cos(t), oy + 1e-4 * np.sin(t)
            around += _crossings(points, px, py, _plainly_left) % 2
        weights[on] = around / rays
    return weights


def region(points):
    """The even-odd region as a Shapely geometry: the faces of the outline's
    own lines that lie inside an odd number of times."""
    points = distinct(points)
    if len(points) < 3:
        return MultiPolygon()
    lines = unary_union(LineString(points + [points[0]]))
    odd = []
    for face in polygonize(lines):
        inner = face.representative_point()
        xs, ys = np.array([inner.x]), np.array([inner.y])
        if _crossings(points, xs, ys, _plainly_left)[0] % 2 == 1:
            odd.append(face)
    return unary_union(odd) if odd else MultiPolygon()


def area(points):
    """The area of the even-odd region, in square pixels."""
    return region(points).area


def grid(points, margin=1):
    """The pixel centres round the outline's bounding box, as meshgrid
    arrays."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return np.meshgrid(np.arange(np.floor(min(xs)) - margin, np.ceil(max(xs)) + margin + 1, dtype=np.float64),
                       np.arange(np.floor(min(ys)) - margin, np.ceil(max(ys)) + margin + 1, dtype=np.float64))
