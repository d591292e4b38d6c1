#!/usr/bin/python3
"""Draws the analysis planes of a super-resolution loop with known truth.

  make_vessel_planes.py --out DIR

writes DIR/planes.raw (float32, little-endian, frames x height x width) and
DIR/truth.json. Frames 0 and 1 hold vertical Gaussian vessels of known
full width at half maximum (40 to 200 micrometres) and centre (to a fraction
of a micrometre), frame 1 at twice the height of frame 0; frames 2 and 3 are
microbubble occupancy maps whose every ten consecutive pixels of a row hold
exactly 3 (frame 2) or 1 (frame 3) bubbles of value 1.

  make_vessel_planes.py --count PLANES WIDTH HEIGHT FRAME THRESHOLD PIXELS

prints how many of the pixels (a file of int16 x, y pairs) hold a value that
is not below THRESHOLD and not zero in that frame, and how many pixels there
are: what a vessel density counts. Pixels outside the plane count as 0.
"""
import json
import math
import os
import sys

import numpy as np

WIDTH, HEIGHT, FRAMES = 1100, 160, 4
MM_PER_PIXEL = 0.005
FWHMS_UM = (40.0, 70.0, 100.0, 150.0, 200.0)


def draw(folder):
    os.makedirs(folder, exist_ok=True)
    xs = np.arange(WIDTH, dtype=np.float64)
    um = xs * MM_PER_PIXEL * 1000.0
    vessels = []
    profile = np.zeros(WIDTH)
    for i, fwhm in enumerate(FWHMS_UM):
        centre = (100 + 200 * i) * MM_PER_PIXEL * 1000.0 + 1.85 + 0.6 * i
        profile += np.exp(-4.0 * math.log(2.0) * ((um - centre) / fwhm) ** 2)
        vessels.append({"fwhmUm": fwhm, "centreUm": centre, "centrePx": centre / (MM_PER_PIXEL * 1000.0)})
    planes = np.zeros((FRAMES, HEIGHT, WIDTH), np.float32)
    planes[0] = profile[None, :]
    planes[1] = 2.0 * profile[None, :]
    yy, xx = np.mgrid[0:HEIGHT, 0:WIDTH]
    phase = (xx + 3 * yy) % 10
    planes[2] = (phase < 3).astype(np.float32)
    planes[3] = (phase < 1).astype(np.float32)
    planes.astype("<f4").tofile(os.path.join(folder, "planes.raw"))
    truth = {"width": WIDTH, "height": HEIGHT, "frames": FRAMES, "mmPerPixel": MM_PER_PIXEL,
             "vessels": vessels, "vesselFrames": [0, 1], "vesselHeights": [1.0, 2.0],
             "occupancy": [{"frame": 2, "percent": 30.0}, {"frame": 3, "percent": 10.0}]}
    with open(os.path.join(folder, "truth.json"), "w") as f:
        json.dump(truth, f, indent=1)


def count(path, width, height, frame, threshold, pixels):
    planes = np.fromfile(path, dtype="<f4").reshape(-1, height, width)
    xy = np.fromfile(pixels, dtype="<i2").reshape(-1, 2).astype(np.int64)
    inside = (xy[:, 0] >= 0) & (xy[:, 0] < width) & (xy[:, 1] >= 0) & (xy[:, 1] < height)
    values = np.zeros(len(xy), np.float32)
    values[inside] = planes[frame][xy[inside, 1], xy[inside, 0]]
    values[values < np.float32(threshold)] = 0.0
    print(int(np.count_nonzero(values)), len(xy))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--out":
        draw(sys.argv[2])
    elif len(sys.argv) == 8 and sys.argv[1] == "--count":
        count(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), float(sys.argv[6]), sys.argv[7])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
