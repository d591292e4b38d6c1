#!/usr/bin/python3
"""The vessel density and area of a region on an analysis plane, in numpy.

  region_density_ref.py PLANES WIDTH HEIGHT FRAME THRESHOLD MM_PER_PIXEL REGION [EXCLUDED]

PLANES holds the frames' planes (float32, little-endian, frames x height x
width). REGION and EXCLUDED are files of int16 x, y pairs: the pixels of a
shape's fill, and those of a region taken out of it (a ring is the outer
region without the inner one). Prints five numbers: the region's pixels,
those of them on the plane, those on the plane whose value is not zero and
not below THRESHOLD in that frame, the density (the last over the second in
per cent, to one decimal as the analysis rounds it: half away from zero in
float32) and the area of the pixels on the plane in square millimetres.
"""
import sys

import numpy as np


def mask_of(path, width, height):
    xy = np.fromfile(path, dtype="<i2").reshape(-1, 2).astype(np.int64)
    mask = np.zeros((height, width), bool)
    inside = (xy[:, 0] >= 0) & (xy[:, 0] < width) & (xy[:, 1] >= 0) & (xy[:, 1] < height)
    mask[xy[inside, 1], xy[inside, 0]] = True
    # The whole region, as a set of pixels (a fill may name one twice).
    return mask, {(int(x), int(y)) for x, y in xy}


def main():
    if len(sys.argv) not in (8, 9):
        sys.exit(__doc__)
    path, width, height, frame = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    threshold, mm = np.float32(sys.argv[5]), float(sys.argv[6])
    planes = np.fromfile(path, dtype="<f4").reshape(-1, height, width)
    mask, pixels = mask_of(sys.argv[7], width, height)
    if len(sys.argv) == 9:
        excluded_mask, excluded = mask_of(sys.argv[8], width, height)
        mask &= ~excluded_mask
        pixels -= excluded
    values = planes[frame][mask]
    counted = int(np.count_nonzero((values >= threshold) & (values != 0)))
    on_plane = int(np.count_nonzero(mask))
    density = 0.0
    if on_plane > 0:
        share = np.float32(counted) / np.float32(on_plane) * np.float32(100.0) * np.float32(10.0)
        density = float(np.floor(share + np.float32(0.5)) / np.float32(10.0))
    print(len(pixels), on_plane, counted, density, on_plane * mm * mm)


if __name__ == "__main__":
    main()
