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
  roi-tic     FRAME-OPTIONS --pixels FILE [--offsets FILE] [--exclude A-B ...]
              [--missing I,J,...] [--time REPEAT]
      the region curve, one float32 value per line; FILE holds one "x y"
      pixel per line, the offsets one "dx dy" line per frame
  kernels
      the twenty smoothing kernels: their half-widths, then 20 rows of 81
      weights
  smooth      --curve FILE [--part-sums]
      per sample: the fitted value, the kernel number (0 .. 19) and q; with
      --part-sums the window sums are slid as the first design did
      (truncated samples, absolute abscissae, float32)
  fit         --curve FILE --rate R --threshold T --start S --end E
              [--no-params]
      the twenty parameters, then the frames A, P, E' and J, then four tie
      flags (1 where a decision on A, P, E or J came within 1e-4 of going
      the other way), then the fitted curve

  param-maps  FRAME-OPTIONS --pixels FILE --map-size W,H [--offsets FILE]
              [--exclude A-B ...] [--missing I,J,...] --threshold T
              [--skip-maps] --out OUT [--time REPEAT]
      the baseline image and the six raw maps of the global region (see
      MAPS below) into OUT; FILE holds one "x y" pixel per line, the offsets
      one "dx dy" line per frame (tracking asked for when given)
  smooth-maps --maps FILE --map-size W,H --window A,B [--means] --out OUT
              [--time REPEAT]
      the six maps of FILE (MAPS without the baseline) smoothed with an
      A x B window (A columns, B rows) into OUT, in the same layout; with
      --means then the window means of the three integer maps (float64,
      NaN where a cell kept its value)
  param-images --maps FILE --map-size W,H --rate R --threshold T --count N
              [--manual LO,HI] --out OUT [--time REPEAT]
      from six shown maps: per type 1 to 12 the values (float32 cells),
      then per type 1 to 14 the display range (two float64, automatic)
      and the rendered colours (int32 cells), with the automatic range or,
      with --manual, the range LO to HI in display units

  batch LIST
      the commands of LIST, one a line (its words as they would be given);
      each output is preceded by the number of words it holds

FILE of --curve: one value per line, read as float32.

FRAME-OPTIONS
  --private P.json       colour map, gains and mapping constants
  --mode M               0 luma, 1 gain-compensated linear, 2 gain index
  --frames FILE          raw RGB frames, one after another, or
  --chunks FOLDER        chunk files FOLDER/0.tmp, 1.tmp, ... of 100 frames
  --frame-width W --frame-height H --count N
  --rect L,T,W,H         the contrast rectangle
  --offset X,Y           added to the rectangle's left and top (default 0,0)

MAPS (little-endian, row after row of W x H cells): the baseline image
(float64, only in the output of param-maps), arrival, peak frame and end
frame (int32), peak intensity, wash-in and wash-out (float32).

P.json holds: red, green, blue (256 bytes each), overall_gain,
first_gains (8), second_gains (8), gain_constant, offset_in, offset_out,
slope.
"""

import argparse
import json
import math
import os
import shlex
import sys
import time

import numpy as np
from scipy.ndimage import uniform_filter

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


def open_loop(args):
    """The converter, the frames, the rectangle, the frame count and the
    frames that cannot be read."""
    conv = Converter(load_private(args.private), args.mode)
    missing = set(int(v) for v in args.missing.split(",") if v) if args.missing else set()
    return conv, Frames(args), rect_of(args), args.count, missing


def whole_tic(args):
    conv, frames, (left, top, w, h), n, missing = open_loop(args)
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


def read_pairs(path):
    with open(path, encoding="utf-8") as f:
        return [tuple(int(v) for v in line.split()) for line in f if line.strip()]


def read_curve(path):
    with open(path, encoding="utf-8") as f:
        return np.array([float(line) for line in f if line.strip()], dtype=np.float32)


def excluded_of(args):
    ranges = [tuple(int(v) for v in r.split("-")) for r in (args.exclude or [])]
    return lambda i: any(a <= i <= b for (a, b) in ranges)


def roi_tic(args):
    """The region's mean intensity per frame; excluded and unreadable frames
    bridged on the line between their neighbours (leading ones take the
    first value, trailing ones the last); then the mean of the first ten
    values removed, at least 0."""
    conv, frames, (left, top, w, h), n, missing = open_loop(args)
    excluded = excluded_of(args)
    pixels = np.array(read_pairs(args.pixels), dtype=np.int64).reshape(-1, 2)
    offsets = read_pairs(args.offsets) if args.offsets else None

    def value(i):
        frame = None if i in missing else frames.frame(i)
        if frame is None:
            return None
        grey = conv.grey(cut(frame, left, top, w, h))
        dx, dy = offsets[i] if offsets else (0, 0)
        xs, ys = pixels[:, 0] + dx, pixels[:, 1] + dy
        inside = (xs >= 0) & (xs < w) & (ys >= 0) & (ys < h)
        if not inside.any():
            return F32(0.0)
        intensity = grey[ys[inside], xs[inside]].astype(np.float32) * INTENSITY_PER_GREY
        return F32(intensity.astype(np.float64).sum() / int(inside.sum()))

    curve = np.zeros(n, dtype=np.float32)
    last = -1
    for i in range(n):
        if excluded(i):
            continue
        v = value(i)
        if v is None:
            continue
        curve[i] = v
        if last < 0:
            curve[:i] = v
        else:
            for j in range(last + 1, i):
                curve[j] = F32(F32(F32(i - j) * curve[last] + F32(j - last) * v) / F32(i - last))
        last = i
    curve[last + 1:] = curve[last] if last >= 0 else F32(0.0)
    m = min(n, 10)
    if m > 0:
        total = F32(0.0)
        for k in range(m):
            total = F32(total + curve[k])
        baseline = F32(total / F32(m))
        curve = np.maximum(F32(0.0), (curve - baseline).astype(np.float32))
    return curve


KERNEL_PI = F32(3.1415925)
WINDOW = 81
HALF_WINDOW = 40


def kernel_rows():
    """Half-widths from 15 to 40 on a logarithmic scale; raised-cosine
    weights (1 - cos(k pi / h)) / 2, the centre 1, normalised, centred in
    rows of 81."""
    l15 = F32(math.log(15.0))
    l40 = F32(math.log(40.0))
    step = F32(F32(l40 - l15) / F32(19.0))
    rows = np.zeros((20, WINDOW), dtype=np.float32)
    halves = []
    for j in range(20):
        exponent = F32(l15 + F32(F32(j) * step))
        half = int(math.exp(float(exponent)) + 0.5)
        c = np.zeros(2 * half + 1, dtype=np.float32)
        for k in range(2 * half + 1):
            angle = F32(F32(F32(k) * KERNEL_PI) / F32(half))
            c[k] = F32(F32(F32(1.0) - F32(math.cos(float(angle)))) / F32(2.0))
        c[half] = F32(1.0)
        total = F32(0.0)
        for weight in c:
            total = F32(total + weight)
        rows[j, HALF_WINDOW - half:HALF_WINDOW + half + 1] = (c / total).astype(np.float32)
        halves.append(half)
    return halves, rows


def extend(raw):
    """40 samples mirrored on each side without repeating the end sample
    (again and again for short curves, scipy's "mirror"), then one 0."""
    n = len(raw)
    at = np.arange(-HALF_WINDOW, n + HALF_WINDOW)
    if n == 1:
        index = np.zeros_like(at)
    else:
        period = 2 * (n - 1)
        index = np.mod(at, period)
        index = np.where(index > n - 1, period - index, index)
    x = np.zeros(n + WINDOW, dtype=np.float32)
    x[:n + WINDOW - 1] = raw[index]
    return x


def residual_variance(sy, sxy, syy, sx, sxx):
    return (syy - (sxx * sy * sy + WINDOW * sxy * sxy - 2.0 * sx * sy * sxy) / (WINDOW * sxx - sx * sx)) / WINDOW


def part_variances(x, n):
    """The sums slid in float32 with truncated samples at absolute
    abscissae (the first window's from the samples as they are)."""
    u = np.arange(1, WINDOW + 1, dtype=np.float32)
    sy = sxy = syy = sx = sxx = F32(0.0)
    for m in range(WINDOW):
        v = x[m]
        sy = F32(sy + v)
        sxy = F32(sxy + F32(u[m] * v))
        syy = F32(syy + F32(v * v))
        sx = F32(sx + u[m])
        sxx = F32(sxx + F32(u[m] * u[m]))
    out = np.zeros(n, dtype=np.float64)
    for i in range(n):
        numerator = F32(F32(F32(sxx * sy) * sy) + F32(F32(F32(WINDOW) * sxy) * sxy)) - F32(F32(F32(F32(2.0) * sx) * sy) * sxy)
        out[i] = F32(F32(syy - F32(numerator / F32(F32(F32(WINDOW) * sxx) - F32(sx * sx)))) / F32(WINDOW))
        t_out = F32(math.trunc(float(x[i])))
        t_in = F32(math.trunc(float(x[i + WINDOW]))) if i + WINDOW < len(x) else F32(0.0)
        a_out, a_in = F32(i + 1), F32(i + WINDOW + 1)
        sy = F32(F32(sy + t_in) - t_out)
        sxy = F32(F32(sxy + F32(a_in * t_in)) - F32(a_out * t_out))
        syy = F32(F32(syy + F32(t_in * t_in)) - F32(t_out * t_out))
        sx = F32(F32(sx - a_out) + a_in)
        sxx = F32(F32(sxx - F32(a_out * a_out)) + F32(a_in * a_in))
    return out


def smooth(raw, part_sums=False):
    """The fitted curve, the kernel of each sample and its q."""
    n = len(raw)
    _, rows = kernel_rows()
    x = extend(raw)
    windows = np.lib.stride_tricks.sliding_window_view(x.astype(np.float64), WINDOW)[:n]
    if part_sums:
        s2 = part_variances(x, n)
    else:
        u = np.arange(1, WINDOW + 1, dtype=np.float64)
        s2 = residual_variance(windows.sum(axis=1), windows @ u, (windows * windows).sum(axis=1),
                               float(u.sum()), float((u * u).sum()))
    s = np.sqrt(np.maximum(s2, 0.0))
    q = 400.0 / np.maximum(1.0, s)
    kernel = np.clip(np.floor(q + 0.5).astype(np.int64), 1, 20) - 1
    fitted = (windows * rows[kernel].astype(np.float64)).sum(axis=1).astype(np.float32)
    return fitted, kernel, q


TIE = 1e-4

# Where each parameter lies in the block.
GOF, HFT, AT, RT, FT, TTP, PKI, MTT, WIAUC, WOAUC, AUC, AS, DS, SR, MEAN = 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 19


def fit(raw, rate, theta, start, end, no_params=False):
    """The parameter block, the frames (A, P, E', J), the tie flags and the
    fitted curve."""
    n = len(raw)
    fitted, _, _ = smooth(raw)
    block = np.zeros(20, dtype=np.float32)
    r = raw.astype(np.float64)
    sstot = float(((r - r.sum() / n) ** 2).sum())
    ssres = float(((fitted.astype(np.float64) - r) ** 2).sum())
    ratio = ssres / sstot if sstot > 0 else (math.inf if ssres > 0 else 1.0)
    block[GOF] = F32(math.sqrt(min(1.0, max(0.0, 1.0 - ratio))))
    block[HFT] = F32(-1.0)
    frames = [-1, -1, -1, -1]
    ties = [0, 0, 0, 0]
    if no_params:
        return block, frames, ties, fitted
    theta = F32(theta)
    inv = F32(F32(1.0) / F32(rate))
    stop = min(end, n)
    start = max(start, 0)
    a = p = e = -1
    peak = F32(-1.0)
    rising = wi = wo = total = 0.0
    last = F32(0.0)
    fell = False
    values = np.maximum(F32(0.0), fitted)
    for k in range(start, stop):
        v = values[k]
        total += float(v)
        if a < 0:
            if v >= theta:
                a = k
            if v > peak:
                peak, p = v, k
        elif a < k:
            rising += float(v)
            if v > peak:
                wi += rising
                peak, p, rising, wo, e = v, k, 0.0, float(v), -1
            elif 0 < p < k and e < 0:
                wo += float(v)
                if v <= theta:
                    e = k
        if k == stop - 1:
            fell = 0 < p < e
            last = v
    for i in (RT, FT, MTT, WIAUC, WOAUC, AUC, AS, DS, SR, AT, TTP, PKI, MEAN):
        block[i] = F32(-1.0)
    scanned = stop - start
    if scanned <= 0 or not (rate > 0 and math.isfinite(rate)):
        if scanned > 0:
            block[PKI] = peak
            block[MEAN] = F32(total / scanned)
        return block, frames, ties, fitted
    block[PKI] = peak
    block[MEAN] = F32(total / scanned)
    block[TTP] = F32(F32(p) * inv)
    e_end = e if fell else stop - 1
    frames[:3] = [a, p, e_end]
    # Ties: a decision that a difference of 1e-4 would turn.
    ties[1] = int(any(abs(float(values[k]) - float(peak)) < TIE for k in range(start, stop) if k != p))
    if a >= 0:
        ties[0] = int(any(abs(float(values[k]) - float(theta)) < TIE for k in range(start, a + 1)))
        ties[2] = int(any(abs(float(values[k]) - float(theta)) < TIE for k in range(p + 1, e_end + 1)))
    if a < 0:
        return block, frames, ties, fitted
    block[AT] = F32(F32(a) * inv)
    block[RT] = F32(F32(p - a) * inv)
    d = F32(block[TTP] - block[AT])
    if d > 0.001:
        block[AS] = F32(F32(peak - theta) / d)
    block[WIAUC] = F32(F32(wi) * inv)
    block[WOAUC] = F32(F32(wo) * inv)
    falling = e_end - p
    if falling > 0.001:
        block[FT] = F32(F32(falling) * inv)
        block[DS] = F32(F32(peak - (theta if fell else last)) / block[FT])
        block[MTT] = F32(block[FT] + block[RT])
        if d > 0.001:
            block[SR] = F32(block[DS] / block[AS])
    else:
        block[WOAUC] = F32(0.0)
    block[AUC] = F32(block[WIAUC] + block[WOAUC])
    half = F32(float(fitted[p]) * 0.5)
    j = next((j for j in range(p + 1, n) if fitted[j] <= half), p)
    frames[3] = j
    ties[3] = int(any(abs(float(fitted[k]) - float(half)) < TIE for k in range(p + 1, (j if j > p else n - 1) + 1)))
    if j - p > 0.001:
        block[HFT] = F32(F32(j) * inv)
    return block, frames, ties, fitted


# The parameter maps of the global region.

MAP_OUTSIDE = -1
MAP_NONE = -2


def map_geometry(pixels, mw, mh):
    """The cell of each pixel and whether it lies inside the map; the
    origin is the smallest x and y of the pixels, from 10000 down."""
    minx = min([10000] + [int(v) for v in pixels[:, 0]])
    miny = min([10000] + [int(v) for v in pixels[:, 1]])
    cx = pixels[:, 0] - minx
    cy = pixels[:, 1] - miny
    inmap = (cx >= 0) & (cx < mw) & (cy >= 0) & (cy < mh)
    return np.where(inmap, cy * mw + cx, 0), inmap


def grey_of(conv, frames, rect, missing, i):
    """The grey image of frame i, or None when it cannot be read."""
    left, top, w, h = rect
    frame = None if i in missing else frames.frame(i)
    return None if frame is None else conv.grey(cut(frame, left, top, w, h))


def moved(pixels, inmap, offsets, i, w, h):
    """The pixels' positions in frame i and which of them are read."""
    dx, dy = offsets[i] if offsets else (0, 0)
    xs, ys = pixels[:, 0] + dx, pixels[:, 1] + dy
    return xs, ys, inmap & (xs >= 0) & (xs < w) & (ys >= 0) & (ys < h)


def baseline_image(conv, frames, rect, n, missing, pixels, inmap, offsets):
    """Per pixel the mean intensity of the first ten frames (excluded or
    not) that reached it; 0 where none did."""
    w, h = rect[2], rect[3]
    total = np.zeros(len(pixels), dtype=np.float64)
    count = np.zeros(len(pixels), dtype=np.int64)
    for j in range(min(n, 10)):
        grey = grey_of(conv, frames, rect, missing, j)
        if grey is None:
            continue
        xs, ys, act = moved(pixels, inmap, offsets, j, w, h)
        total[act] += (grey[ys[act], xs[act]].astype(np.float32) * INTENSITY_PER_GREY).astype(np.float64)
        count[act] += 1
    return np.where(count > 0, total / np.maximum(count, 1), 0.0)


def pixel_pass(conv, frames, rect, n, missing, excluded, pixels, inmap, offsets, base, theta):
    """The per-pixel pass, vectorised over the pixels of each frame: the six
    values of every pixel, -1 where a pixel was never read."""
    w, h = rect[2], rect[3]
    p = len(pixels)
    at = np.full(p, MAP_OUTSIDE, dtype=np.int32)
    pf = np.full(p, MAP_OUTSIDE, dtype=np.int32)
    ef = np.full(p, MAP_OUTSIDE, dtype=np.int32)
    pi = np.full(p, -1.0, dtype=np.float32)
    wi = np.full(p, -1.0, dtype=np.float32)
    wo = np.full(p, -1.0, dtype=np.float32)
    run = np.zeros(p, dtype=np.float32)
    last_read = -1
    for k in range(n):
        if excluded(k):
            continue
        grey = grey_of(conv, frames, rect, missing, k)
        if grey is None:
            continue
        last_read = k
        xs, ys, act = moved(pixels, inmap, offsets, k, w, h)
        idx = np.nonzero(act)[0]
        intensity = grey[ys[idx], xs[idx]].astype(np.float32) * INTENSITY_PER_GREY
        m = np.maximum(F32(0.0), (intensity.astype(np.float64) - base[idx]).astype(np.float32))
        # A cell starts at the first frame that reads it.
        start = idx[at[idx] == MAP_OUTSIDE]
        at[start] = pf[start] = ef[start] = MAP_NONE
        pi[start] = wi[start] = wo[start] = F32(0.0)
        a = at[idx]
        # Not arrived yet.
        sel = a == MAP_NONE
        i2, m2 = idx[sel], m[sel]
        at[i2[m2 >= theta]] = k
        up = m2 > pi[i2]
        pi[i2[up]] = m2[up]
        pf[i2[up]] = k
        # Arrived before this frame.
        sel = (a >= 0) & (a < k)
        i3, m3 = idx[sel], m[sel]
        run[i3] = (run[i3] + m3).astype(np.float32)
        up = m3 > pi[i3]
        u = i3[up]
        pi[u] = m3[up]
        pf[u] = k
        wi[u] = (wi[u] + run[u]).astype(np.float32)
        wo[u] = m3[up]
        run[u] = F32(0.0)
        ef[u] = MAP_NONE
        fall = (pf[i3] != MAP_NONE) & (pf[i3] < k) & (ef[i3] == MAP_NONE)
        fi, fm = i3[fall], m3[fall]
        wo[fi] = (wo[fi] + fm).astype(np.float32)
        ef[fi[fm <= theta]] = k
    # A cell still enhanced when the pass ends ends at the last frame read.
    ef[(pf != MAP_NONE) & (pf != MAP_OUTSIDE) & (ef == MAP_NONE)] = last_read
    return at, pf, ef, pi, wi, wo


def param_maps(args):
    conv, frames, rect, n, missing = open_loop(args)
    excluded = excluded_of(args)
    w = rect[2]
    pixels = np.array(read_pairs(args.pixels), dtype=np.int64).reshape(-1, 2)
    offsets = read_pairs(args.offsets) if args.offsets else None
    mw, mh = (int(v) for v in args.map_size.split(","))
    theta = F32(args.threshold)
    cell, inmap = map_geometry(pixels, mw, mh)
    base = baseline_image(conv, frames, rect, n, missing, pixels, inmap, offsets)
    cells = mw * mh
    baseline = np.zeros(cells, dtype=np.float64)
    baseline[cell[inmap]] = base[inmap]
    maps = [np.full(cells, MAP_OUTSIDE, dtype=np.int32) for _ in range(3)] + \
        [np.full(cells, -1.0, dtype=np.float32) for _ in range(3)]
    if not args.skip_maps:
        values = pixel_pass(conv, frames, rect, n, missing, excluded, pixels, inmap, offsets, base, theta)
        # Pixels left or right of the contrast image keep the outside marks.
        keep = inmap & (pixels[:, 0] >= 0) & (pixels[:, 0] < w)
        for target, v in zip(maps, values):
            target[cell[keep]] = v[keep]
    return [baseline] + maps


def read_maps(path, cells):
    data = open(path, "rb").read()
    maps = []
    at = 0
    for dtype in (np.int32, np.int32, np.int32, np.float32, np.float32, np.float32):
        maps.append(np.frombuffer(data, dtype=dtype, count=cells, offset=at).copy())
        at += 4 * cells
    return maps


def write_arrays(path, arrays):
    with open(path, "wb") as out:
        for a in arrays:
            out.write(np.ascontiguousarray(a).tobytes())


def near(v, target):
    return np.abs(v.astype(np.float64) - target) <= 1e-6


def smooth_map(m, a, b, integer):
    """One map smoothed with an a x b window: the mean of the non-empty
    cells of the window in a copy bordered by a // 2 columns and b // 2 rows
    (the first and last rows repeated as stored, then each row's first and
    last columns), as uniform_filter over value times mask and over the
    mask; cells outside the region and windows without a value keep theirs."""
    h, w = m.shape
    ha, hb = a // 2, b // 2
    if integer:
        hole = (m == MAP_OUTSIDE) | (m == MAP_NONE)
        border_empty = m == MAP_OUTSIDE
        outside = m == MAP_OUTSIDE
    else:
        # Values that are not finite are never summed.
        hole = ~np.isfinite(m) | near(m, -1.0) | near(m, -2.0)
        border_empty = ~np.isfinite(m) | near(m, -1.0)
        outside = near(m, -1.0)
    value = np.where(hole, 0.0, m.astype(np.float64))
    stored = np.where(border_empty, 0.0, np.where(np.isfinite(m), m, 0).astype(np.float64))
    copy = np.zeros((h + 2 * hb, w + 2 * ha), dtype=np.float64)
    mask = np.zeros_like(copy)
    copy[hb:hb + h, ha:ha + w] = value
    mask[hb:hb + h, ha:ha + w] = ~hole
    copy[:hb, ha:ha + w] = stored[0]
    mask[:hb, ha:ha + w] = ~border_empty[0]
    copy[hb + h:, ha:ha + w] = stored[-1]
    mask[hb + h:, ha:ha + w] = ~border_empty[-1]
    copy[:, :ha] = copy[:, ha:ha + 1]
    mask[:, :ha] = mask[:, ha:ha + 1]
    copy[:, ha + w:] = copy[:, ha + w - 1:ha + w]
    mask[:, ha + w:] = mask[:, ha + w - 1:ha + w]
    sums = uniform_filter(copy * mask, size=(b, a), mode="constant")[hb:hb + h, ha:ha + w]
    counts = uniform_filter(mask, size=(b, a), mode="constant")[hb:hb + h, ha:ha + w]
    has = counts * (a * b) > 0.5
    with np.errstate(divide="ignore", invalid="ignore"):
        mean = sums / counts
    change = has & ~outside
    out = m.copy()
    if integer:
        out[change] = np.trunc(mean[change] + 0.5).astype(np.int32)
    else:
        out[change] = mean[change].astype(np.float32)
    return out, np.where(change, mean, np.nan)


def smooth_maps(maps, mw, mh, a, b, means=False):
    """The six maps smoothed; with means, then the window means of the
    three integer maps (float64, NaN where a cell kept its value)."""
    done = [smooth_map(m.reshape(mh, mw), a, b, k < 3) for k, m in enumerate(maps)]
    out = [d[0].reshape(-1) for d in done]
    if means:
        out += [d[1].reshape(-1) for d in done[:3]]
    return out


def f_ramp(k):
    return (510 * k + 48) // 96


def jet_table():
    """The plain ramp, 192 colours 0x00RRGGBB, dark red to dark blue."""
    rows = []
    for i in range(192):
        if i < 24:
            rgb = (f_ramp(24 + i), 0, 0)
        elif i <= 72:
            rgb = (255, f_ramp(i - 24), 0)
        elif i <= 120:
            rgb = (f_ramp(120 - i), 255, f_ramp(i - 72))
        elif i <= 168:
            rgb = (0, f_ramp(168 - i), 255)
        else:
            rgb = (0, 0, f_ramp(216 - i))
        rows.append((rgb[0] << 16) | (rgb[1] << 8) | rgb[2])
    return np.array(rows, dtype=np.int64)


COLORS = 192
PLAIN_RAMP_TYPES = (2, 3, 4, 5, 6, 13, 14)
TIME_TYPES = range(2, 10)


def valid(v):
    return (v != MAP_OUTSIDE) & (v != MAP_NONE)


def cell_values(maps, t, theta, rate):
    """The map-unit value of every cell of type t (float32)."""
    at, pf, ef, pi, wi, wo = maps
    d = lambda x, y: (x.astype(np.int64) - y.astype(np.int64)).astype(np.float32)
    with np.errstate(divide="ignore", invalid="ignore"):
        return {
            1: pi, 2: at.astype(np.float32), 3: pf.astype(np.float32), 4: d(pf, at), 5: d(ef, pf), 6: d(ef, at),
            7: (wo + wi).astype(np.float32), 8: wi, 9: wo,
            10: ((pi - theta) / (d(pf, at) / rate)).astype(np.float32),
            11: ((pi - theta) / (d(ef, pf) / rate)).astype(np.float32),
            12: (d(pf, at) / d(ef, pf)).astype(np.float32),
        }[t]


def counted(maps, t, value):
    at, pf, ef, pi, wi, wo = maps
    return {
        1: valid(pf) & (at != MAP_NONE), 2: valid(at), 3: valid(pf) & (at != MAP_NONE),
        4: valid(at) & (pf.astype(np.int64) - at >= 0), 5: valid(ef) & (ef.astype(np.int64) - pf > 0),
        6: valid(at) & (ef != MAP_NONE) & (ef.astype(np.int64) - at > 0),
        7: valid(at) & (ef != MAP_NONE) & (value > 0), 8: (wi > 0) & valid(at), 9: (wo > 0) & valid(ef),
        10: (pf != MAP_NONE) & valid(at) & (at < pf), 11: (pf != MAP_NONE) & valid(ef) & (pf < ef),
        12: valid(at) & (ef != MAP_NONE) & (at < pf) & (pf < ef),
    }[t]


def param_values(maps, t, theta, rate):
    """GetValues of type t: display units, -1 (0 for type 7) where none."""
    at, pf, ef, pi, wi, wo = maps
    value = cell_values(maps, t, theta, rate)
    if t in TIME_TYPES:
        value = (value / rate).astype(np.float32)
    has = {
        4: valid(at), 5: valid(ef), 6: valid(at) & (ef != MAP_NONE), 7: valid(at) & (ef != MAP_NONE),
        10: (pf != MAP_NONE) & valid(at) & (at < pf), 11: (pf != MAP_NONE) & valid(ef) & (pf < ef),
        12: valid(at) & (ef != MAP_NONE) & (at < pf) & (pf < ef),
    }.get(t)
    if has is not None:
        value = np.where(has, value, F32(0.0) if t == 7 else F32(-1.0)).astype(np.float32)
    return value


LIMIT = 2147483647.0


def percentile_range(values, lo, hi, bins):
    """The histogram walk: lo and hi narrowed to the bins that hold the
    middle 98 % of the values in lo .. hi (the first and last bins dropped,
    the median bin counted twice on the way up)."""
    v = values.astype(np.float64)
    sel = v[(v >= lo) & (v <= hi)]
    n = len(sel)
    if n == 0:
        return lo, hi
    k = np.minimum(((sel - lo) * bins / (hi - lo)).astype(np.int64), bins - 1)
    hist = np.bincount(k, minlength=bins)[:bins].astype(np.int64)
    hist[0] = 0
    hist[bins - 1] = 0
    half, low_share, high_share = float(F32(0.5)), float(F32(0.01)), float(F32(0.99))
    total = 0
    g = None
    for i in range(bins):
        total += int(hist[i])
        if total / n > half:
            g = i
            break
    if g is None:
        g, total = 0, 0
    low = 0
    t = total
    for i in range(g, 0, -1):
        t -= int(hist[i])
        if t / n < low_share:
            low = i
            break
    high = bins - 1
    t = total
    for i in range(g, bins):
        t += int(hist[i])
        if t / n > high_share:
            high = i
            break
    return (low + 0.5) / bins * (hi - lo) + lo, (high + 0.5) / bins * (hi - lo) + lo


def auto_range(maps, t, theta, rate, frame_count):
    """The automatic range of type t in map units."""
    value = cell_values(maps, t, theta, rate)
    count = counted(maps, t, value)
    scratch = value if t <= 3 else np.where(count, value, F32(0.0) if t == 7 else F32(-1.0)).astype(np.float32)
    lo, hi = {2: (frame_count, -1.0), 3: (frame_count, -1.0), 4: (frame_count, -1.0),
              10: (4999.0, 0.0), 11: (4999.0, 0.0), 12: (4999.0, 0.0)}.get(t, (LIMIT, -LIMIT))
    lo, hi = float(lo), float(hi)
    chosen = value[count].astype(np.float64)
    if len(chosen):
        lo, hi = min(lo, float(chosen.min())), max(hi, float(chosen.max()))
    if hi < lo:
        return 0.0, 100.0
    if abs(hi - lo) <= 1e-6:
        return lo, hi
    return percentile_range(scratch, lo, hi, 256 if t == 1 else 5000)


def display_range(maps, t, theta, rate, frame_count):
    lo_hi_rate = float(rate)
    if t in (0, 13, 14):
        return 0.0, 100.0 / lo_hi_rate
    if t in (15, 16):
        return 0.0, 100.0
    lo, hi = auto_range(maps, t, theta, rate, frame_count)
    if t in TIME_TYPES:
        return lo / lo_hi_rate, hi / lo_hi_rate
    return lo, hi


def ramp_index(v, lo, hi):
    v = v.astype(np.float64)
    with np.errstate(divide="ignore", invalid="ignore"):
        x = np.trunc((COLORS - 1) * (v - lo) / (hi - lo))
    x = np.where(np.isnan(x), 0, np.clip(x, 0, COLORS - 1))
    return np.where(v <= lo, 0, np.where(v >= hi, COLORS - 1, x)).astype(np.int64)


def render(maps, t, theta, rate, frame_count, manual=None):
    """The colours of type t: black outside, else the ramp's colour."""
    at, pf, ef, pi, wi, wo = maps
    out = np.full(len(at), -1, dtype=np.int64)
    if manual is None:
        lo, hi = auto_range(maps, t, theta, rate, frame_count) if 1 <= t <= 12 else (0.0, 100.0)
    else:
        scale = float(rate) if t in TIME_TYPES else 1.0
        lo, hi = manual[0] * scale, manual[1] * scale
    value = cell_values(maps, t, theta, rate) if 1 <= t <= 12 else None
    if t == 1:
        sel = pf != MAP_OUTSIDE
        out[sel] = ramp_index(value[sel], lo, hi)
    elif 2 <= t <= 11:
        start = {2: at, 3: pf, 4: at, 5: ef, 6: at, 7: at, 8: at, 9: ef, 10: at, 11: ef}[t] != MAP_OUTSIDE
        out[start] = COLORS - 1 if t <= 6 else 0
        exists = {
            2: at != MAP_NONE, 3: at != MAP_NONE, 4: at != MAP_NONE, 5: ef != MAP_NONE,
            6: (at != MAP_NONE) & (ef != MAP_NONE), 7: (at != MAP_NONE) & (ef != MAP_NONE),
            8: np.ones(len(at), dtype=bool), 9: ef != MAP_NONE, 10: (at != MAP_NONE) & (at < pf),
            11: (ef != MAP_NONE) & (pf < ef),
        }[t]
        sel = start & exists
        out[sel] = ramp_index(value[sel], lo, hi)
    elif t == 12:
        start = at != MAP_OUTSIDE
        out[start] = 0
        sel = start & (at != MAP_NONE) & (ef != MAP_NONE) & (at < pf) & (pf < ef)
        r = value[sel].astype(np.float64)
        with np.errstate(divide="ignore", invalid="ignore"):
            x = np.trunc((r - lo) / (hi - lo) * (COLORS - 1))
        x = np.where(np.isnan(x), 0, np.clip(x, 0, COLORS - 1))
        out[sel] = np.where(r >= hi, COLORS - 1, np.where((r > lo) & (r < hi), x, 0)).astype(np.int64)
    table = jet_table()
    if t not in PLAIN_RAMP_TYPES:
        table = table[::-1]
    colours = np.where(out < 0, 0, table[np.clip(out, 0, COLORS - 1)])
    return colours.astype(np.int32)


def param_images(maps, theta, rate, frame_count, manual):
    arrays = [param_values(maps, t, theta, rate) for t in range(1, 13)]
    for t in range(1, 15):
        arrays.append(np.array(display_range(maps, t, theta, rate, frame_count), dtype=np.float64))
        arrays.append(render(maps, t, theta, rate, frame_count, manual))
    return arrays


def make_parser():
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
    parser.add_argument("--pixels")
    parser.add_argument("--offsets")
    parser.add_argument("--curve")
    parser.add_argument("--part-sums", action="store_true")
    parser.add_argument("--rate", type=float)
    parser.add_argument("--threshold", type=float, default=3.0)
    parser.add_argument("--start", type=int)
    parser.add_argument("--end", type=int)
    parser.add_argument("--no-params", action="store_true")
    parser.add_argument("--map-size")
    parser.add_argument("--skip-maps", action="store_true")
    parser.add_argument("--maps")
    parser.add_argument("--window")
    parser.add_argument("--manual")
    parser.add_argument("--means", action="store_true")
    return parser


def curve_or_time(compute, args):
    """The curve, one value per line, or with --time the best of REPEAT
    runs in seconds."""
    if not args.time:
        return "\n".join(repr(float(v)) for v in compute(args))
    best = None
    for _ in range(args.time):
        start = time.perf_counter()
        compute(args)
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return repr(best)


def best_time(compute, repeat):
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        compute()
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return repr(best)


def maps_command(args):
    """The map commands: their arrays into --out, or with --time only the
    best time in seconds of REPEAT runs (for param-maps with the frames
    read inside each run, for the others the maps already read)."""
    if args.command == "param-maps":
        compute = lambda: param_maps(args)
    else:
        mw, mh = (int(v) for v in args.map_size.split(","))
        maps = read_maps(args.maps, mw * mh)
        if args.command == "smooth-maps":
            a, b = (int(v) for v in args.window.split(","))
            compute = lambda: smooth_maps(maps, mw, mh, a, b, args.means)
        else:
            theta, rate = F32(args.threshold), F32(args.rate)
            manual = tuple(float(v) for v in args.manual.split(",")) if args.manual else None
            if args.time:
                compute = lambda: [render(maps, t, theta, rate, args.count) for t in range(1, 13)]
            else:
                compute = lambda: param_images(maps, theta, rate, args.count, manual)
    if args.time:
        return best_time(compute, args.time)
    write_arrays(args.out, compute())
    return ""


def run(args):
    """The output of one command."""
    if args.command == "inversion":
        return "\n".join(str(v) for v in inversion_table(load_private(args.private)))
    if args.command == "lut":
        return "\n".join(str(v) for v in grey_level_table(args.slope, args.offset_in, args.offset_out))
    if args.command == "gain-offset":
        return repr(float(gain_offset(load_private(args.private), args.mode)))
    if args.command == "grey":
        grey_images(args)
        return ""
    if args.command == "whole-tic":
        return curve_or_time(whole_tic, args)
    if args.command == "roi-tic":
        return curve_or_time(roi_tic, args)
    if args.command == "kernels":
        halves, rows = kernel_rows()
        return " ".join(str(h) for h in halves) + "\n" + "\n".join(
            " ".join(repr(float(w)) for w in row) for row in rows)
    if args.command == "smooth":
        fitted, kernel, q = smooth(read_curve(args.curve), args.part_sums)
        return "\n".join("%r %d %r" % (float(f), k, float(v)) for f, k, v in zip(fitted, kernel, q))
    if args.command == "fit":
        block, frames, ties, fitted = fit(read_curve(args.curve), args.rate, args.threshold, args.start,
                                          args.end, args.no_params)
        return "\n".join([" ".join(repr(float(v)) for v in block), " ".join(str(v) for v in frames + ties)]
                         + [repr(float(v)) for v in fitted])
    if args.command in ("param-maps", "smooth-maps", "param-images"):
        return maps_command(args)
    sys.exit("unknown command " + args.command)


def main():
    parser = make_parser()
    if len(sys.argv) == 3 and sys.argv[1] == "batch":
        # One command per line of the list; each output is preceded by the
        # number of words it holds.
        with open(sys.argv[2], encoding="utf-8") as listing:
            for line in listing:
                if line.strip():
                    out = run(parser.parse_args(shlex.split(line)))
                    print(len(out.split()))
                    print(out)
        return
    out = run(parser.parse_args())
    if out:
        print(out)


if __name__ == "__main__":
    main()
