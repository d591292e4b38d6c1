#!/usr/bin/python3
"""Writes contrast loops: multi-frame RGB DICOM files of one or more regions.

Builds on the DICOM library's fixture generator (make_dicom.py, pydicom and
numpy); its options for the image and the attributes are taken as they are
(--rows, --columns, --region, --creation-date, --creation-time, --compress,
--transfer-syntax, --private, --set ...). The frames are drawn here: a grey
speckle background and, inside every region, a disc that fills with contrast
pixel by pixel (a gamma-variate bolus whose arrival grows with the distance
from the disc's centre) and moves by a known offset per frame. A JSON file
beside the loop (--truth) tells what was drawn.

Examples
  make_contrast_loop.py --out a.dcm --frames 250 --rows 64 --columns 96 \\
      --region 4,4,40,60 --region 50,4,86,60 --frame-rate 10
  make_contrast_loop.py --out m.dcm --manufacturer CORVANE --model X9 \\
      --colormap --quant --transfer-syntax implicit

Own options
  --frame-rate R       Recommended Display Frame Rate (0008,2144)
  --manufacturer TEXT  Manufacturer (0008,0070)
  --model TEXT         Manufacturer's Model Name (0008,1090)
  --colormap           the 8FF1 colour-map attributes: 6036, 6037, 6038 (256
                       values each), 6031 (overall gain), 6034 (8 gains),
                       6030 (mapping-table selector, --selector)
  --selector V         the value of (8FF1,6030) (default 55.0)
  --quant              the 9EF1 attributes: 0060, 6002 (8 gains), 6001 (two
                       offsets), 6004 (slope), 6003 (gain constant)
  --motion DX,DY       the disc's move per frame in pixels (default 0,0)
  --bolus-pace F        the bolus's times (arrival and rise) stretched F times
                       (default 1: arrival 5 frames + 0.5 a pixel from the
                       disc's centre, peak 8 frames after it)
  --grey               the bolus drawn grey (R = G = B), so that no frame
                       holds colour
  --bolus-regions LIST the regions (indices from 0, comma-separated) whose
                       disc fills with contrast (default: all; "none": no
                       region)
  --tint-regions LIST  the regions whose whole image is drawn tinted: G and
                       B of each pixel at 0.8 and 0.3 of R, as the contrast
                       is drawn (default: none)
  --tint G,B           the tint's factors of R for G and B (default 0.8,0.3)
  --tint-offset R,G,B  the tint drawn as levels added to the channels of each
                       pixel of the tint regions, the bolus drawn in its own
                       colour below it (in place of the factors)
  --speckle LOW,HIGH   the speckle's levels, LOW to HIGH - 1 (default 20,90)
  --map-regions LIST   the regions drawn through a colour map: each pixel's
                       level (speckle and bolus, 0 to 255) becomes the map's
                       entry of that level (needs --colour-map)
  --colour-map PATH    the map: 256 lines of "R G B", entry 0 first
  --colour-box X0,Y0,X1,Y1,R,G,B
                       a box of one colour over columns X0 to X1 - 1 and
                       rows Y0 to Y1 - 1 of every frame, drawn last
  --mark-columns LIST  white marks one pixel wide down every region at these
                       columns of the region (comma-separated, from its left)
  --mark-rows LIST     white marks one pixel high across every region at these
                       rows of the region (from its top)
  --seed N             the speckle's seed (default 1)
  --truth PATH         where the JSON of the truth goes (default: none)
  --batch LIST         one loop per line of LIST (the options of one call)
"""

import argparse
import json
import os
import shlex
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "..", "outside", "dicom", "tests", "data"))
import make_dicom  # noqa: E402


def private_values(args):
    """The private attributes as (tag, VR, values) with their truth."""
    items = []
    truth = {}
    if args.colormap:
        red = [(i * 3 + 1) % 256 for i in range(256)]
        green = [(255 - i) for i in range(256)]
        blue = [(i * 7 + 5) % 256 for i in range(256)]
        gains = [round(0.5 * j - 1.25, 2) for j in range(8)]
        items += [(0x8FF10060, "LO", "VAVE COLOUR"),
                  (0x8FF16036, "IS", red), (0x8FF16037, "IS", green), (0x8FF16038, "IS", blue),
                  (0x8FF16031, "DS", "3.5"), (0x8FF16034, "DS", [str(g) for g in gains]),
                  (0x8FF16030, "DS", args.selector)]
        truth.update(red=red, green=green, blue=blue, overall_gain=3.5, first_gains=gains,
                     selector=float(args.selector))
    if args.quant:
        gains = [round(1.5 - 0.25 * j, 2) for j in range(8)]
        items += [(0x9EF10060, "LO", "VAVE QUANT"), (0x9EF16002, "DS", [str(g) for g in gains]),
                  (0x9EF16001, "DS", ["28000", "80"]), (0x9EF16004, "DS", "0.0075"),
                  (0x9EF16003, "DS", "-4.5")]
        truth.update(second_gains=gains, offset_in=28000.0, offset_out=80.0, slope=0.0075,
                     gain_constant=-4.5)
    return items, truth


def draw_frames(args, regions):
    rows, cols, frames = args.rows, args.columns, args.frames
    rng = np.random.default_rng(args.seed)
    low, high = args.speckle
    speckle = rng.integers(low, high, size=(rows, cols), dtype=np.int32)
    data = np.empty((frames, rows, cols, 3), dtype=np.uint8)
    yy, xx = np.mgrid[0:rows, 0:cols]
    dx, dy = (float(v) for v in args.motion.split(","))
    discs = []
    for (x0, y0, x1, y1) in regions:
        discs.append(((x0 + x1) / 2.0, (y0 + y1) / 2.0, max(2.0, min(x1 - x0, y1 - y0) / 4.0)))
    pace = args.bolus_pace
    filled = range(len(discs)) if args.bolus_regions is None else args.bolus_regions
    tint = (1.0, 1.0, 1.0) if args.grey else (1.0, 0.8, 0.3)
    t = np.arange(frames, dtype=np.float64)
    for f in range(frames):
        frame = np.repeat(speckle[:, :, None], 3, axis=2).astype(np.float64)
        for k in filled:
            cx, cy, radius = discs[k]
            px, py = cx + dx * f, cy + dy * f
            distance = np.hypot(xx - px, yy - py)
            inside = distance <= radius
            # Arrival grows with the distance from the centre: a per-pixel
            # bolus (gamma variate, peak 150 at 8 frames after arrival).
            arrival = (5.0 + distance * 0.5) * pace
            since = np.clip(t[f] - arrival, 0.0, None)
            rise = 8.0 * pace
            level = 150.0 * (since / rise) ** 2 * np.exp(2.0 * (1.0 - since / rise))
            # A region drawn through a colour map takes the bolus as a level.
            drawn_tint = (1.0, 1.0, 1.0) if k in args.map_regions else tint
            for c in range(3):
                frame[inside, c] += level[inside] * drawn_tint[c]
        for k in args.tint_regions:
            x0, y0, x1, y1 = regions[k]
            if args.tint_offset is not None:
                frame[y0:y1, x0:x1] += np.array(args.tint_offset, dtype=np.float64)
                continue
            frame[y0:y1, x0:x1, 1] = frame[y0:y1, x0:x1, 0] * args.tint[0]
            frame[y0:y1, x0:x1, 2] = frame[y0:y1, x0:x1, 0] * args.tint[1]
        for k in args.map_regions:
            # The level, drawn grey so far, becomes the map's colour.
            x0, y0, x1, y1 = regions[k]
            level = np.clip(frame[y0:y1, x0:x1, 0], 0, 255).astype(np.int64)
            frame[y0:y1, x0:x1] = args.colour_map[level]
        if args.colour_box is not None:
            x0, y0, x1, y1, r, g, b = args.colour_box
            frame[y0:y1, x0:x1] = (r, g, b)
        data[f] = np.clip(frame, 0, 255).astype(np.uint8)
    truth = {"discs": [{"x": cx, "y": cy, "radius": r} for (cx, cy, r) in discs],
             "motion_per_frame": [dx, dy], "bolus": {"peak": 150.0, "peak_after": 8.0 * pace,
                                                     "arrival": "(5 + 0.5 x distance) x %g" % pace},
             "bolus_regions": list(filled), "grey": bool(args.grey), "tint_regions": list(args.tint_regions),
             "tint": list(args.tint), "tint_offset": args.tint_offset, "speckle": list(args.speckle), "map_regions": list(args.map_regions),
             "colour_box": args.colour_box}
    # Marks of known place, over the discs: lines one pixel wide across the
    # whole region, at columns and rows counted from the region's corner.
    marks = {"columns": args.mark_columns, "rows": args.mark_rows}
    for (x0, y0, x1, y1) in regions:
        for c in args.mark_columns:
            if 0 <= x0 + c < min(x1, cols):
                data[:, y0:y1, x0 + c, :] = 255
        for r in args.mark_rows:
            if 0 <= y0 + r < min(y1, rows):
                data[:, y0 + r, x0:x1, :] = 255
    if args.mark_columns or args.mark_rows:
        truth["marks"] = marks
    return data, truth


def region_indices(text):
    """A comma-separated list of region indices; "none" is the empty list."""
    if text is None:
        return None
    if text == "none":
        return []
    return [int(v) for v in text.split(",")]


def int_list(text):
    return [int(v) for v in text.split(",") if v.strip()] if text else []


def float_pair(text):
    values = [float(v) for v in text.split(",")]
    if len(values) != 2:
        raise argparse.ArgumentTypeError("two numbers, comma-separated")
    return tuple(values)


def read_colour_map(path):
    """256 entries of R, G and B, one "R G B" line each."""
    with open(path, encoding="utf-8") as listing:
        entries = [[int(v) for v in line.split()] for line in listing if line.strip()]
    if len(entries) != 256 or any(len(e) != 3 or not all(0 <= v <= 255 for v in e) for e in entries):
        make_dicom.fail("%s: not 256 lines of R G B" % path)
    return np.array(entries, dtype=np.float64)


def make_loop(argv):
    own = argparse.ArgumentParser(add_help=False)
    own.add_argument("--frame-rate")
    own.add_argument("--manufacturer")
    own.add_argument("--model")
    own.add_argument("--colormap", action="store_true")
    own.add_argument("--selector", default="55.0")
    own.add_argument("--quant", action="store_true")
    own.add_argument("--motion", default="0,0")
    own.add_argument("--truth")
    own.add_argument("--bolus-pace", type=float, default=1.0)
    own.add_argument("--grey", action="store_true")
    own.add_argument("--bolus-regions")
    own.add_argument("--tint-regions")
    own.add_argument("--tint", type=float_pair, default=(0.8, 0.3))
    own.add_argument("--tint-offset", type=int_list)
    own.add_argument("--speckle", type=int_list, default=[20, 90])
    own.add_argument("--map-regions")
    own.add_argument("--colour-map")
    own.add_argument("--colour-box", type=int_list)
    own.add_argument("--mark-columns", type=int_list, default=[])
    own.add_argument("--mark-rows", type=int_list, default=[])
    mine, rest = own.parse_known_args(argv)
    args = make_dicom.make_parser().parse_args(rest + ["--photometric", "RGB"])
    if not args.out:
        make_dicom.fail("--out is required")

    regions = []
    for text in args.region or []:
        numbers = [int(v) for v in text.split(",")[:4]]
        regions.append(tuple(numbers))
    args.motion = mine.motion
    args.grey = mine.grey
    args.bolus_pace = mine.bolus_pace
    args.bolus_regions = region_indices(mine.bolus_regions)
    args.tint_regions = region_indices(mine.tint_regions) or []
    for k in (args.bolus_regions or []) + args.tint_regions:
        if not 0 <= k < len(regions):
            make_dicom.fail("no region %d" % k)
    args.tint = mine.tint
    if mine.tint_offset is not None and len(mine.tint_offset) != 3:
        make_dicom.fail("--tint-offset: R,G,B")
    args.tint_offset = mine.tint_offset
    if len(mine.speckle) != 2 or not 0 <= mine.speckle[0] < mine.speckle[1] <= 256:
        make_dicom.fail("--speckle: LOW,HIGH with 0 <= LOW < HIGH <= 256")
    args.speckle = mine.speckle
    args.map_regions = region_indices(mine.map_regions) or []
    for k in args.map_regions:
        if not 0 <= k < len(regions):
            make_dicom.fail("no region %d" % k)
    if args.map_regions and not mine.colour_map:
        make_dicom.fail("--map-regions needs --colour-map")
    args.colour_map = read_colour_map(mine.colour_map) if mine.colour_map else None
    if mine.colour_box is not None and len(mine.colour_box) != 7:
        make_dicom.fail("--colour-box: X0,Y0,X1,Y1,R,G,B")
    args.colour_box = mine.colour_box
    args.mark_columns, args.mark_rows = mine.mark_columns, mine.mark_rows
    frames, drawn = draw_frames(args, regions)
    extra, private_truth = private_values(mine)

    # make_dicom draws and writes the file; the frames are ours.
    original = make_dicom.pixel_frames
    build = make_dicom.build_dataset
    make_dicom.pixel_frames = lambda a, samples: frames
    try:
        if mine.frame_rate is not None:
            args.display_frame_rate = mine.frame_rate
        sets = list(args.set or [])
        if mine.manufacturer is not None:
            sets.append("00080070=LO:" + mine.manufacturer)
        if mine.model is not None:
            sets.append("00081090=LO:" + mine.model)
        args.set = sets
        ds_extra = extra

        def build_with_private(a):
            ds = build(a)
            for tag, vr, value in ds_extra:
                ds.add_new(tag, vr, value)
            return ds
        make_dicom.build_dataset = build_with_private
        make_dicom.make_file(args)
    finally:
        make_dicom.pixel_frames = original
        make_dicom.build_dataset = build

    if mine.truth:
        truth = {"frames": args.frames, "rows": args.rows, "columns": args.columns,
                 "frame_rate": int(mine.frame_rate) if mine.frame_rate else None,
                 "regions": [list(r) for r in regions], "manufacturer": mine.manufacturer,
                 "model": mine.model, "private": private_truth}
        truth.update(drawn)
        with open(mine.truth, "w", encoding="utf-8") as out:
            json.dump(truth, out, indent=1)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--batch":
        with open(sys.argv[2], encoding="utf-8") as listing:
            for line in listing:
                line = line.strip()
                if line and not line.startswith("#"):
                    make_loop(shlex.split(line))
        return
    make_loop(sys.argv[1:])


if __name__ == "__main__":
    main()
