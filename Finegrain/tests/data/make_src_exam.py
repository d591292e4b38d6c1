#!/usr/bin/python3
"""Packs a super-resolution exam's parameter files into a DICOM file.

The C++ tests write the four files through the data tree; this tool builds a
small ultrasound image with the DICOM library's own fixture tool and stores
the files as the private elements (8FF1,6201) to (8FF1,6204), the way the
scanner carries its back-end state (Debian's python3-pydicom).

  make_src_exam.py --out exam.dcm --be-txt BE.txt --be-bin BE.bin \
                   --vm-txt VM.txt --vm-bin VM.bin [--transfer-syntax implicit]
                   [--vr OB|UN|LO] [--omit 6203] [--region X0,Y0,X1,Y1,DX,DY]
                   [--frames N] [--display-frame-rate R]

An element whose file is not given, or whose number is given to --omit, is
left out. --vr sets the value representation written in an explicit file
(an implicit file names none). Prints nothing on success.

  make_src_exam.py --synthesize DIR [--seed N] [--scale K]

writes a synthetic exam's frames and its truth instead, for a C++ test tool to
store through the data tree and pack with the first form: speckle B frames
(b.raw), microbubble tracks in the super-resolution frames (sr.raw), analysis
planes of Gaussian vessels (plane.raw, float32), the fused frames numpy makes
of them (fused.raw), all little-endian, and truth.json naming the sizes, the
valid rectangle, the vessels' centres, widths and peaks, the tracks and
regions with their occupancy (the fraction of super-resolution pixels that are
not zero). The planes' values are of a scanner's magnitude beside the
analysis values its pack carries (the test fixtures' pack: an intensity floor
of 12.5 for the vessel profiles, 20.75 for the densities): the vessels peak
at 24 to 70 times the floor, which cuts only their tails, so that a line
across a vessel measures its width with the scanner's pack as without a
floor.
--scale multiplies every length of the exam (frame sizes, the valid
rectangle's corner, the vessels' centres and widths, the regions, the tracks'
moves) by K, so that a program's own windows leave room on its images.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "outside", "dicom", "tests", "data"))

import make_dicom  # noqa: E402
from pydicom.tag import Tag  # noqa: E402

ELEMENTS = (("be_txt", 0x6201), ("be_bin", 0x6202), ("vm_txt", 0x6203), ("vm_bin", 0x6204))


# The lengths at scale 1.
FRAMES, BASE_WIDTH, BASE_HEIGHT = 4, 64, 48
BASE_SR_WIDTH, BASE_SR_HEIGHT = 32, 24
BASE_TOP, BASE_LEFT = 10, 16
BASE_VESSELS = ((7.0, 1.5, 300.0), (22.0, 2.5, 500.0))  # centre column, width (sigma), peak of each vessel
BASE_REGIONS = ((0, 0, 16, 12), (16, 12, 32, 24), (4, 4, 28, 20))  # x0, y0, x1, y1 (end exclusive)


def synthesize(folder, seed, scale=1):
    import json
    import numpy as np

    WIDTH, HEIGHT, SR_WIDTH, SR_HEIGHT = (scale * n for n in (BASE_WIDTH, BASE_HEIGHT, BASE_SR_WIDTH, BASE_SR_HEIGHT))
    TOP, LEFT = scale * BASE_TOP, scale * BASE_LEFT
    VESSELS = tuple((scale * c, scale * w, p) for c, w, p in BASE_VESSELS)
    REGIONS = tuple(tuple(scale * n for n in r) for r in BASE_REGIONS)
    rng = np.random.default_rng(seed)
    os.makedirs(folder, exist_ok=True)
    # Speckle: Rayleigh-distributed grey levels, never 0 so the overlay's
    # kept pixels can be told from replaced ones.
    grey = np.clip(rng.rayleigh(40.0, (FRAMES, HEIGHT, WIDTH)), 1, 255).astype(np.uint32)
    b = np.uint32(0xFF000000) | (grey << 16) | (grey << 8) | grey

    sr = np.zeros((FRAMES, SR_HEIGHT, SR_WIDTH), np.uint32)
    tracks = []
    for k in range(6):
        x, y = float(rng.uniform(2, SR_WIDTH - 3)), float(rng.uniform(2, SR_HEIGHT - 3))
        vx, vy = scale * float(rng.uniform(-2, 2)), scale * float(rng.uniform(-2, 2))
        colour = int(0xFF000000 | (0x40 + 0x20 * k) << 16 | 0x80 << 8 | 0xFF - 0x10 * k)
        points = []
        for f in range(FRAMES):
            col, row = int(round(x + vx * f)), int(round(y + vy * f))
            if 0 <= col < SR_WIDTH and 0 <= row < SR_HEIGHT:
                sr[f, row, col] = colour
                points.append([f, col, row])
        tracks.append({"colour": colour, "points": points})

    cols = np.arange(SR_WIDTH, dtype=np.float64)
    profile = sum(peak * np.exp(-0.5 * ((cols - centre) / width) ** 2) for centre, width, peak in VESSELS)
    plane = np.broadcast_to(profile.astype(np.float32), (FRAMES, SR_HEIGHT, SR_WIDTH)).copy()
    plane *= (1.0 + np.arange(FRAMES, dtype=np.float32) / 4.0)[:, None, None]  # each frame's scale

    fused = b.copy()
    window = fused[:, TOP:TOP + SR_HEIGHT, LEFT:LEFT + SR_WIDTH]
    fused[:, TOP:TOP + SR_HEIGHT, LEFT:LEFT + SR_WIDTH] = np.where(sr != 0, sr, window)

    for name, array in (("b.raw", b), ("sr.raw", sr), ("plane.raw", plane), ("fused.raw", fused)):
        array.astype(array.dtype.newbyteorder("<")).tofile(os.path.join(folder, name))
    regions = []
    for f in range(FRAMES):
        for x0, y0, x1, y1 in REGIONS:
            part = sr[f, y0:y1, x0:x1]
            regions.append({"frame": f, "x0": x0, "y0": y0, "x1": x1, "y1": y1,
                            "occupancy": float(np.count_nonzero(part)) / part.size})
    truth = {
        "frames": FRAMES, "width": WIDTH, "height": HEIGHT, "srWidth": SR_WIDTH, "srHeight": SR_HEIGHT,
        "top": TOP, "bottom": TOP + SR_HEIGHT - 1, "left": LEFT, "right": LEFT + SR_WIDTH - 1,
        "frameScale": [1.0 + f / 4.0 for f in range(FRAMES)],
        "vessels": [{"centre": c, "width": w, "peak": p} for c, w, p in VESSELS],
        "tracks": tracks, "regions": regions,
    }
    with open(os.path.join(folder, "truth.json"), "w") as f:
        json.dump(truth, f, indent=1)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--synthesize":
        parser = argparse.ArgumentParser()
        parser.add_argument("--synthesize", required=True)
        parser.add_argument("--seed", type=int, default=7)
        parser.add_argument("--scale", type=int, default=1)
        args = parser.parse_args()
        if args.scale < 1:
            parser.error("--scale must be 1 or more")
        synthesize(args.synthesize, args.seed, args.scale)
        return
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--be-txt")
    parser.add_argument("--be-bin")
    parser.add_argument("--vm-txt")
    parser.add_argument("--vm-bin")
    parser.add_argument("--transfer-syntax", default="explicit", choices=["explicit", "implicit"])
    parser.add_argument("--vr", default="OB")
    parser.add_argument("--omit", action="append", default=[])
    parser.add_argument("--region", action="append", default=[],
                        help="X0,Y0,X1,Y1[,DX,DY]: an ultrasound region, as the DICOM fixture tool takes it")
    parser.add_argument("--frames", help="frames of the DICOM file's own pixel data, as the fixture tool takes it")
    parser.add_argument("--display-frame-rate", help="Recommended Display Frame Rate, as written")
    args = parser.parse_args()

    base_args = ["--out", args.out, "--transfer-syntax", args.transfer_syntax]
    if args.frames is not None:
        base_args += ["--frames", args.frames]
    if args.display_frame_rate is not None:
        base_args += ["--display-frame-rate", args.display_frame_rate]
    for region in args.region:
        base_args += ["--region", region]
    base = make_dicom.make_parser().parse_args(base_args)
    ds = make_dicom.build_dataset(base)
    ds.add_new(Tag(0x8FF1, 0x0062), "LO", "SRC BACKEND")
    omitted = {int(x, 16) for x in args.omit}
    for name, element in ELEMENTS:
        path = getattr(args, name)
        if path is None or element in omitted:
            continue
        with open(path, "rb") as f:
            data = f.read()
        if args.vr == "LO":
            ds.add_new(Tag(0x8FF1, element), "LO", data.decode("latin-1"))
        else:
            ds.add_new(Tag(0x8FF1, element), args.vr, data)
    ds.save_as(args.out, write_like_original=False)


if __name__ == "__main__":
    main()
