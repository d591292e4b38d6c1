#!/usr/bin/python3
"""Reference computations of the contrast analysis engine, in numpy.

Written from the engine's documented rules, not from its code: float32
wherever the engine works in single precision, float64 where it sums in
double. The engine's tests run it as a child process and compare.

Commands (all take the exam description where they need it):
  inversion   --private P.json
      the 766-entry colour-inversion table, one number per line
  lut         --slope S --offset-in P1 --offset-out P2
      the 65,536-entry grey-level table of the linear mode
  gain-offset --private P.json --mode M
      the gain offset in dB (float32)
  grey        FRAME-OPTIONS --out OUT
      the grey images of the contrast rectangle of every frame, raw bytes
  whole-tic   FRAME-OPTIONS [--exclude A-B ...] [--missing I,J,...]
              [--time REPEAT]
      the whole-frame curve, one float32 value per line; with --time only
      the best time in seconds of REPEAT runs of the computation (the frames
      read from their files inside each run, the start-up left out)

FRAME-OPTIONS
  --private P.json       colour map, gains and mapping constants
  --mode M               0 luma, 1 gain-compensated linear, 2 gain index
  --frames FILE          raw RGB frames, one after another, or
  --chunks FOLDER        chunk files FOLDER/0.tmp, 1.tmp, ... of 100 frames
  --frame-width W --frame-height H --count N
  --rect L,T,W,H         the contrast rectangle
  --offset X,Y           added to the rectangle's left and top (default 0,0)

P.json holds: red, green, blue (256 bytes each), overall_gain,
first_gains (8), second_gains (8), gain_constant, offset_in, offset_out,
slope.
"""

import argparse
import json
import math
import os
import sys
import time

import numpy as np

F32 = np.float32
INTENSITY_PER_GREY = F32(0.3765)


def load_private(path):
    with open(path, encoding="utf-8") as f:
        p = json.load(f)
    return p


def inversion_table(p):
    sums = (np.array(p["red"], dtype=np.int64) + np.array(p["green"], dtype=np.int64)
            + np.array(p["blue"], dtype=np.int64))
    table = np.zeros(766, dtype=np.uint8)
    for v in range(766):
        distance = np.abs(v - sums)
        k = int(np.argmin(distance))  # the first (lowest) index on ties
        if distance[k] < 256:
            table[v] = k
    return table


def gain_sum(values):
    total = F32(0.0)
    for g in values:
        total = F32(float(total) + float(g))
    return total


def gain_offset(p, mode):
    first = float(gain_sum(p["first_gains"]))
    if mode == 1:
        second = float(gain_sum(p["second_gains"]))
        return F32(0.125 * first + p["overall_gain"] + 0.125 * second + p["gain_constant"])
    return F32(0.125 * first + p["overall_gain"])


def linearisation_table(p):
    k = np.arange(256, dtype=np.float64)
    s, p1, p2 = float(p["slope"]), float(p["offset_in"]), float(p["offset_out"])
    with np.errstate(divide="ignore", invalid="ignore"):
        level = (k - (p2 - p1 * s)) / s
    level = np.nan_to_num(level, nan=0.0, posinf=65535.0, neginf=0.0)
    return np.clip(level, 0.0, 65535.0).astype(np.float32)


def offset16(value):
    if not value > 0.0:
        return 0
    return 65535 if value >= 65535.0 else int(math.trunc(value))


def grey_level_table(slope, offset_in, offset_out):
    """16.16 fixed point: start at round-half offset, one slope step per entry."""
    s = float(F32(slope))
    d0 = int(math.trunc((float(offset_out) - float(offset_in) * s + 0.5) * 65536.0))
    e = int(math.trunc(s * 65536.0))
    d = d0 + e * np.arange(65536, dtype=np.int64)
    out = np.where(d < 0, 0, np.where(d < 0xFF0000, d >> 16, 255))
    return out.astype(np.uint8)


class Converter:
    def __init__(self, p, mode):
        self.mode = mode
        if mode in (1, 2):
            self.table = inversion_table(p)
            self.goff = gain_offset(p, mode)
        if mode == 1:
            self.lin = linearisation_table(p)
            self.lut = grey_level_table(p["slope"], offset16(p["offset_in"]), offset16(p["offset_out"]))
            self.slope = F32(p["slope"])

    def grey(self, rgb):
        """rgb: (h, w, 3) uint8 -> (h, w) uint8."""
        c = rgb.astype(np.int32)
        if self.mode == 1:
            index = self.table[c.sum(axis=2)].astype(np.float32)
            gain_level = F32(F32(self.goff * F32(65535.0)) / F32(96.0))
            level = (self.lin[index.astype(np.int64)] - gain_level).astype(np.float32)
            whole = np.where(level >= F32(65535.0), 65535,
                             np.where(level > F32(0.0), np.trunc(np.where(level > 0, level, 0)), 0))
            return self.lut[whole.astype(np.int64)]
        if self.mode == 2:
            index = self.table[c.sum(axis=2)].astype(np.float32)
            gain_index = F32(F32(self.goff * F32(255.0)) / F32(96.0))
            g = (index - gain_index).astype(np.float32)
            out = np.where(g <= 0, 0, np.where(g >= 255, 255, np.trunc(np.clip(g, 0, 255))))
            return out.astype(np.uint8)
        return ((76 * c[:, :, 0] + 150 * c[:, :, 1] + 30 * c[:, :, 2]) >> 8).astype(np.uint8)


class Frames:
    """Frames of a raw file or of chunk files, by index."""

    def __init__(self, args):
        self.w, self.h, self.n = args.frame_width, args.frame_height, args.count
        self.size = self.w * self.h * 3
        self.raw = args.frames
        self.chunks = args.chunks
        self.cache = {}

    def frame(self, i):
        if self.raw:
            data = np.fromfile(self.raw, dtype=np.uint8, count=self.size, offset=i * self.size)
        else:
            k = i // 100
            if k not in self.cache:
                self.cache = {k: np.fromfile(os.path.join(self.chunks, "%d.tmp" % k), dtype=np.uint8)}
            chunk = self.cache[k]
            at = (i - k * 100) * self.size
            data = chunk[at:at + self.size]
        if data.size < self.size:
            return None
        return data.reshape(self.h, self.w, 3)


def cut(frame, left, top, w, h):
    """The rectangle; what lies outside the frame is 0."""
    out = np.zeros((h, w, 3), dtype=np.uint8)
    fh, fw = frame.shape[0], frame.shape[1]
    y0, y1 = max(top, 0), min(top + h, fh)
    x0, x1 = max(left, 0), min(left + w, fw)
    if y1 > y0 and x1 > x0:
        out[y0 - top:y1 - top, x0 - left:x1 - left] = frame[y0:y1, x0:x1]
    return out


def rect_of(args):
    left, top, w, h = (int(v) for v in args.rect.split(","))
    ox, oy = (int(v) for v in args.offset.split(","))
    return left + ox, top + oy, w, h


def grey_images(args):
    p = load_private(args.private)
    conv = Converter(p, args.mode)
    frames = Frames(args)
    left, top, w, h = rect_of(args)
    with open(args.out, "wb") as out:
        for i in range(args.count):
            out.write(conv.grey(cut(frames.frame(i), left, top, w, h)).tobytes())


def edge(fraction, size):
    return int(math.trunc(fraction * size + 0.5))


def whole_tic(args):
    p = load_private(args.private)
    conv = Converter(p, args.mode)
    frames = Frames(args)
    left, top, w, h = rect_of(args)
    n = args.count
    missing = set(int(v) for v in args.missing.split(",") if v) if args.missing else set()
    excluded = [tuple(int(v) for v in r.split("-")) for r in (args.exclude or [])]
    c0, c1, r0, r1 = edge(0.3, w), edge(0.7, w), edge(0.3, h), edge(0.7, h)
    area = (c1 - c0) * (r1 - r0)

    def window_sum(i):
        if i in missing:
            return None
        frame = frames.frame(i)
        if frame is None:
            return None
        grey = conv.grey(cut(frame, left, top, w, h))
        intensity = grey[r0:r1, c0:c1].astype(np.float32) * INTENSITY_PER_GREY
        return float(intensity.astype(np.float64).sum())

    m = min(n, 10)
    sums = [window_sum(i) for i in range(m)]
    readable = [s for s in sums if s is not None]
    baseline = F32(sum(readable) / (area * len(readable))) if readable and area > 0 else F32(0.0)
    curve = np.zeros(n, dtype=np.float32)
    last = 0
    for i in range(n):
        if any(a <= i <= b for (a, b) in excluded):
            if i == n - 1:
                curve[last + 1:i + 1] = curve[last]
            continue
        s = sums[i] if i < m else window_sum(i)
        s = 0.0 if s is None else s
        value = max(F32(0.0), F32(s / area - float(baseline))) if area > 0 else F32(0.0)
        curve[i] = value
        if i - last > 1:
            before = curve[last]
            for j in range(last + 1, i):
                curve[j] = F32(F32(F32(i - j) * before + F32(j - last) * value) / F32(i - last))
        last = i
    return curve


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command")
    parser.add_argument("--private")
    parser.add_argument("--mode", type=int, default=0)
    parser.add_argument("--frames")
    parser.add_argument("--chunks")
    parser.add_argument("--frame-width", type=int)
    parser.add_argument("--frame-height", type=int)
    parser.add_argument("--count", type=int)
    parser.add_argument("--rect")
    parser.add_argument("--offset", default="0,0")
    parser.add_argument("--out")
    parser.add_argument("--exclude", action="append")
    parser.add_argument("--missing")
    parser.add_argument("--time", type=int)
    parser.add_argument("--slope", type=float)
    parser.add_argument("--offset-in", type=int)
    parser.add_argument("--offset-out", type=int)
    args = parser.parse_args()

    if args.command == "inversion":
        print("\n".join(str(v) for v in inversion_table(load_private(args.private))))
    elif args.command == "lut":
        print("\n".join(str(v) for v in grey_level_table(args.slope, args.offset_in, args.offset_out)))
    elif args.command == "gain-offset":
        print(repr(float(gain_offset(load_private(args.private), args.mode))))
    elif args.command == "grey":
        grey_images(args)
    elif args.command == "whole-tic":
        if args.time:
            best = None
            for _ in range(args.time):
                start = time.perf_counter()
                whole_tic(args)
                took = time.perf_counter() - start
                best = took if best is None else min(best, took)
            print(repr(best))
        else:
            print("\n".join(repr(float(v)) for v in whole_tic(args)))
    else:
        sys.exit("unknown command " + args.command)


if __name__ == "__main__":
    main()
