#!/usr/bin/python3
"""Expected texts of the report template walk, worked out independently of
the C++ code.

values.tsv: an item shown in centimetres (2 decimals) whose value is stored
in another unit: converted in single precision, rounded half away from zero
on the single-precision value, followed by the unit name.

ob.tsv: obstetric items over the test GA tables (a row every 10 mm from
10 mm, GA = 30 + 20 x tens of mm in days, each row with its spread below
and above): the GA as weeks and days, the normal range (GA less the spread
below, GA plus the spread above) and the deviation text, the byte 0x06
before the spread when both sides are equal, else "+" (written here as
"\\x06" and "+").

bline.tsv: Keen B-line sums laid out in lines: the comma-separated tokens
keep their commas, a line takes tokens while its width in DejaVu Sans at
12 points (96 dpi) stays below 901 pixels, the token that would reach 901
starts the next line, and a token wider than that stands alone. Widths are
FreeType's unhinted advances of each character rounded to whole pixels.

  walk_oracles.py --write VALUES OB BLINE   writes the tables
  walk_oracles.py --check VALUES OB BLINE   fails when a table differs from the rules
"""

import sys
from decimal import Decimal, ROUND_HALF_UP

import freetype
import numpy as np

# unit code: (factor to millimetres, name)
UNITS = {3000: (1000.0, "m"), 3001: (10.0, "cm"), 3002: (1.0, "mm")}

# (stored unit, stored value) of an item shown in centimetres
VALUE_CASES = [(3002, 25.0), (3002, 12.345), (3002, 12.355), (3000, 0.012345), (3001, 7.125), (3002, 0.04)]

# (item, stored millimetres, spread below, spread above)
OB_CASES = [(110514, 30.0, 3, 3), (110517, 50.0, 2, 3), (110514, 100.0, 3, 3)]


FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_POINTS = 12
FONT_DPI = 96
LINE_LIMIT = 901

# B-line sums: zone results joined by commas
BLINE_CASES = [
    "R1: 2 lines,R2: 3 lines",
    ",".join(f"Zone R{k}: {k % 4} B-lines, confluent" for k in range(1, 13)),
    "W" * 90 + ",short,also short",
]


def char_widths():
    face = freetype.Face(FONT)
    face.set_char_size(FONT_POINTS * 64, 0, FONT_DPI, FONT_DPI)
    cache = {}

    def width(text):
        total = 0
        for ch in text:
            if ch not in cache:
                face.load_char(ch, freetype.FT_LOAD_NO_HINTING)
                cache[ch] = int(Decimal(face.glyph.linearHoriAdvance / 65536).quantize(0, rounding=ROUND_HALF_UP))
            total += cache[ch]
        return total

    return width


def bline_lines(text, width):
    parts = text.split(",")
    tokens = [p + "," for p in parts[:-1]] + [parts[-1]]
    lines = []
    line = ""
    for token in tokens:
        if line and width(line + token) >= LINE_LIMIT:
            lines.append(line)
            line = ""
        line += token
    if line:
        lines.append(line)
    return lines


def shown_cm(unit, value):
    converted = np.float32(value)
    if unit != 3001:
        converted = np.float32(np.float32(value) * np.float32(UNITS[unit][0]) / np.float32(UNITS[3001][0]))
    text = Decimal(float(converted)).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    return f"{text}cm"


def week_day(days):
    weeks, rest = divmod(days, 7)
    return f"{weeks}w{rest}d"


def ob_texts(mm, below, above):
    ga = 30 + 20 * int(mm // 10)
    spread = ("\\x06" if below == above else "+") + f"{above}d"
    return week_day(ga), week_day(ga - below) + "-" + week_day(ga + above), spread


def tables():
    values = ["# stored unit\tstored value\ttext"]
    for unit, value in VALUE_CASES:
        values.append(f"{unit}\t{value!r}\t{shown_cm(unit, value)}")
    ob = ["# item\tstored mm\tbelow\tabove\tGA\trange\tdeviation"]
    for item, mm, below, above in OB_CASES:
        ga, rng, dev = ob_texts(mm, below, above)
        ob.append(f"{item}\t{mm!r}\t{below}\t{above}\t{ga}\t{rng}\t{dev}")
    width = char_widths()
    bline = ["# sum text\tlines joined by |"]
    for text in BLINE_CASES:
        bline.append(f"{text}\t{'|'.join(bline_lines(text, width))}")
    return ["\n".join(values) + "\n", "\n".join(ob) + "\n", "\n".join(bline) + "\n"]


def main(argv):
    if len(argv) != 5 or argv[1] not in ("--write", "--check"):
        print(__doc__)
        return 2
    ok = True
    for path, text in zip(argv[2:], tables()):
        if argv[1] == "--write":
            with open(path, "w", encoding="utf-8", newline="\n") as out:
                out.write(text)
            continue
        with open(path, encoding="utf-8", newline="") as current:
            if current.read() != text:
                print(f"{path} differs from the rules; rewrite it with --write")
                ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
