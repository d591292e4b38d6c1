#!/usr/bin/env python3
"""Reference pictures of the marks the spectrum and colour drawers paint.

Each scene is a 120 x 100 canvas, one bit a pixel: the reference lines of
the regurgitation integral mark (rows base - trunc(+-v / scale) for 100 and
300 cm/s, the sign by the reverse flag, each drawn across the canvas when
on it), its V1 line (down the canvas through the cursor), and the colour
velocity profile graph (a zero line across the rectangle's middle row,
value i at column left + i * (width - 1) // (n - 1), raised by
round(v * half / largest) rows with half = (height - 1) // 2, halves away
from zero; values beyond 1e15 break the curve, a value alone is a dot).
Straight lines are the framework's: both ends drawn, slanted ones walked
from the same end with the midpoint decision d >= 0 stepping.

    make_mark_refs.py <dir>              write <dir>/<scene>.pbm
    make_mark_refs.py --check <dir>      exit 1 when a file differs
    make_mark_refs.py --png in.pbm out.png
"""

import math
import pathlib
import sys

from PIL import Image

# The toolkit's line walk, shared with the other reference scripts.
_top = pathlib.Path(__file__).resolve().parent
while not (_top / "zuf_gui" / "tests" / "support").is_dir():
    _top = _top.parent
sys.path.insert(0, str(_top / "zuf_gui" / "tests" / "support"))
from framework_lines import segment  # noqa: E402

WIDTH, HEIGHT = 120, 100
INVALID = 1e16

# scene -> what is painted
SCENES = {
    "mr_reference_lines": ("mr", dict(scale=5.0, base=20, reverse=False, cursor=None)),
    "mr_reversed": ("mr", dict(scale=5.0, base=90, reverse=True, cursor=None)),
    "mr_v1": ("mr", dict(scale=5.0, base=20, reverse=False, cursor=(37, 55))),
    "mr_off_canvas": ("mr", dict(scale=2.0, base=20, reverse=False, cursor=None)),
    "profile": ("profile", dict(rect=(10, 10, 90, 50), values=[0, 2, 4, 8, 4, INVALID, -4, -8, 0])),
    "profile_gaps": ("profile", dict(rect=(0, 60, 120, 100), values=[3, INVALID, -6, -6, 2e15, 0])),
}




def trunc_div(a, b):
    return int(math.trunc(a / b))


def half_away(x):
    return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


def mr_dots(scale, base, reverse, cursor):
    dots = []
    for v in (100.0, 300.0):
        row = base - trunc_div(v if reverse else -v, scale)
        if 0 <= row < HEIGHT:
            dots += segment((0, row), (WIDTH - 1, row))
    if cursor is not None:
        dots += segment((cursor[0], 0), (cursor[0], HEIGHT - 1))
    return dots


def profile_dots(rect, values):
    left, top, right, bottom = rect
    width = right - left
    middle = top + (bottom - top - 1) // 2
    half = (bottom - top - 1) // 2
    dots = segment((left, middle), (left + width - 1, middle))
    measured = [abs(v) <= 1e15 for v in values]
    largest = max([abs(v) for v, m in zip(values, measured) if m] + [0.0])
    n = len(values)

    def at(i):
        x = left if n == 1 else left + i * (width - 1) // (n - 1)
        rise = half_away(values[i] * half / largest) if largest > 0 else 0
        return (x, middle - rise)

    for i in range(n):
        if not measured[i]:
            continue
        prev = i > 0 and measured[i - 1]
        nxt = i + 1 < n and measured[i + 1]
        if nxt:
            dots += segment(at(i), at(i + 1))
        elif not prev:
            dots += segment(at(i), at(i))
    return dots


def render(kind, args):
    bits = [[0] * WIDTH for _ in range(HEIGHT)]
    dots = mr_dots(**args) if kind == "mr" else profile_dots(**args)
    for x, y in dots:
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            bits[y][x] = 1
    return "P1\n%d %d\n" % (WIDTH, HEIGHT) + "".join("".join(str(b) for b in row) + "\n" for row in bits)


def main(argv):
    if len(argv) == 4 and argv[1] == "--png":
        Image.open(argv[2]).convert("L").save(argv[3])
        return 0
    check = len(argv) == 3 and argv[1] == "--check"
    if not check and len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = argv[-1]
    status = 0
    for name, (kind, args) in SCENES.items():
        text = render(kind, args)
        path = "%s/%s.pbm" % (folder, name)
        if check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs: %s" % path, file=sys.stderr)
                status = 1
        else:
            with open(path, "w") as f:
                f.write(text)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
