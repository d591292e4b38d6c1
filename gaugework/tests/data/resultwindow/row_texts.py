#!/usr/bin/python3
"""The name and value texts of single-row result items, worked out here from
the display rules themselves, independently of the C++ code: its own unit
factors (the float arithmetic of the converter is copied by rounding every
step to single precision) and Python's '%.*f' for the numbers.

  row-texts.tsv   one case per row: value kind, value, unit, item id, value
                  range status, valid range (flag, minimum, maximum, unit),
                  qualifier terms, item text, velocities without sign, the
                  image's shear-wave metric, then the expected name, value
                  text and reported conditions

  row_texts.py --write TABLE   writes the table
  row_texts.py --check TABLE   fails when the table differs
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

# code: (category, name, digits, factor to the category's base)
UNITS = {
    13000: (13000, "", 2, 1.0),
    3000: (3000, "m", 3, 1000.0),
    3001: (3000, "cm", 2, 10.0),
    3002: (3000, "mm", 1, 1.0),
    3006: (3000, "cm", 2, 10.0),
    4004: (4000, "kPa", 2, 1000.0),
    5000: (5000, "m/s", 2, 1.0),
    5002: (5000, "cm/s", 2, 0.01),
    6000: (6000, "cm\u00b3", 2, 1.0),
    10001: (10000, "min", 1, 60.0),
    19000: (19000, "cm", 2, 1.0),
}

# The definitions the tests add (definition/resultwindow-items.sql):
# id -> (user unit, has parameter 20)
ITEMS = {
    113272: (3001, False),
    113276: (3001, False),
    113278: (3001, False),
    114007: (3001, False),
    113416: (6000, False),
    113431: (3001, False),
    120001: (5002, False),
    120002: (3006, False),
    120003: (4004, True),
    120004: (4004, False),
    120006: (3001, False),
}
PELVIC_BSD = {120002}
VELOCITY_LIKE = 114859
RULER_UNIT = 3002
# The bound as the single-precision value compares: a float of 1e15 is out.
NO_NUMBER = struct.unpack("f", struct.pack("f", 1e15))[0]
CAPTIONS = {
    (2, 1): "Far", (2, 2): "Mid", (3, 1): "Near", (3, 3): "Empty", (4, 1): "60", (4, 10): "Anterior",
    (6, 1): "U-Pole", (6, 3): "L-Pole", (12, 7): "Dist", (12, 1): "Upper",
}


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def convert(value, src, dst):
    if src == dst or src <= 0:
        return value
    return f32(f32(value * f32(UNITS[src][3])) / f32(UNITS[dst][3]))


def fixed(x, decimals):
    text = "%.*f" % (decimals, x)
    # A negative value that rounds to zero shows without its sign.
    if text.startswith("-") and decimals > 0 and set(text[1:]) <= set("0."):
        text = text[1:]
    return text


def with_unit(text, unit):
    name = UNITS[unit][1]
    return text + " " + name if name else text


def ruler_family(c):
    n = c - 113272
    return n in list(range(0, 6)) + list(range(7, 13)) + list(range(14, 20)) + list(range(21, 27)) \
        or 114003 <= c <= 114008


def one_decimal_ruler(c):
    return c - 113272 in (4, 5, 11, 12, 18, 19, 25, 26) or c in (114007, 114008)


def velocity_like(unit, c):
    return UNITS[unit][0] in (5000, 19000) or c == VELOCITY_LIKE


def speed_unit(unit, c, metric):
    if unit == 4004 and c in ITEMS and ITEMS[c][1] and metric == 1:
        return 5000
    return unit


def float_text(v, u, c, absolute, metric):
    v = f32(v)
    inside = -NO_NUMBER < v < NO_NUMBER
    defined = c in ITEMS
    if defined and ruler_family(c):
        shown = RULER_UNIT
        text = fixed(convert(v, u, RULER_UNIT), 1 if one_decimal_ruler(c) else 2) if inside else ""
    elif defined and 0 <= c - 113416 <= 15:
        shown = ITEMS[c][0]
        digits = 3 if shown in (6000, 6003, 18000, 18002) else UNITS[shown][2]
        text = fixed(convert(v, u, shown), digits) if inside else ""
    else:
        shown = ITEMS[c][0] if defined else u
        text = ""
        if inside:
            x = convert(v, u, shown)
            if velocity_like(shown, c) and x < 1e-6 and absolute:
                x = abs(x)
            if c in PELVIC_BSD:
                x = abs(x)
            text = fixed(x, UNITS[shown][2])
    if inside:
        shown = speed_unit(shown, c, metric)
    return with_unit(text, shown)


def range_text(v, u, c, absolute, metric):
    v = f32(v)
    shown = ITEMS[c][0] if c in ITEMS else u
    text = ""
    if -NO_NUMBER < v < NO_NUMBER:
        x = convert(v, u, shown)
        if velocity_like(shown, c) and absolute:
            x = abs(x)
        text = fixed(x, UNITS[shown][2])
        shown = speed_unit(shown, c, metric)
    return with_unit(text, shown)


def significant3(x):
    """The integer kind's short number: 3 significant digits from 1 on."""
    x += 0.000001
    whole = len(str(int(abs(x))))
    return "%.*f" % (max(0, 3 - whole), x)


def value_text(case):
    kind, value, unit, c = case["kind"], case["value"], case["unit"], case["item"]
    if kind == "F":
        text = float_text(float(value), unit, c, case["abs"], case["metric"])
    elif kind == "I":
        x = float(int(value))
        shown = unit
        if c in ITEMS:
            shown = ITEMS[c][0]
            x = convert(x, unit, shown)
        text = with_unit(significant3(x), shown)
    elif kind == "S":
        text = value
    elif kind == "H":
        rate, count = (int(p) for p in value.split(","))
        text = "" if rate == -2 ** 31 else "%d(%d)" % (rate, count)
        text = with_unit(text, unit)
    else:
        raise ValueError(kind)
    status = case["status"]
    if status == 1:
        text += "*"
    elif status == 2:
        text = "?"
    elif status == 3:
        text = ""
    elif status == 4:
        text += "--"
    flag, low, high, runit = case["range"]
    if flag == 0:
        text += " (GA None)"
    elif flag == 1:
        text += " (" + range_text(low, runit, c, case["abs"], case["metric"]) + "~" + \
            range_text(high, runit, c, case["abs"], case["metric"]) + ")"
    elif flag == 2:
        text += " (GA OOR)"
    return text


def name_text(case):
    side = ""
    fetus = ""
    parts = {}
    reports = []
    for category, value in case["quals"]:
        if category == 0:
            if value != -1:
                fetus += "(" + chr(64 + value) + ")"
        elif category == 1:
            side = {1: "Lt", 2: "Rt"}.get(value, "")
            if value not in (1, 2):
                reports.append("false")
            side += " "
        elif category == 2:
            if value != 4:
                parts[2] = CAPTIONS[(2, value)] + " "
        elif category in (3, 4, 6):
            parts[category] = CAPTIONS[(category, value)] + " "
        elif 7 <= category <= 11:
            pass
        elif category == 12:
            if value != 27:
                parts[12] = CAPTIONS[(12, value)] + " "
        else:
            reports.append("false")
    name = side + "".join(parts.get(k, "") for k in (2, 12, 6, 4, 3)) + case["text"] + fetus
    return name, reports


def case(kind, value, unit, item, text="", status=0, rng=(3, 0.0, 0.0, 13000), quals=(), absolute=0, metric=0):
    return {"kind": kind, "value": value, "unit": unit, "item": item, "text": text, "status": status,
            "range": rng, "quals": list(quals), "abs": absolute, "metric": metric}


CASES = [
    # The ruler family: millimetres, with 2 or 1 decimals.
    case("F", "12.345", 3001, 113272, "Ruler A"),
    case("F", "1.234", 3001, 113276, "Ruler B"),
    case("F", "0.4321", 3001, 114007, "Ruler C"),
    case("F", "2e15", 3001, 113272, "Ruler A"),
    # Just outside the family: the definition's unit and digits.
    case("F", "1.234", 3001, 113278, "Ruler gap"),
    # The definition family: 3 decimals for volumes, else the unit's digits.
    case("F", "1.2346", 6000, 113416, "Volume"),
    case("F", "25", 3002, 113431, "Length"),
    # Velocities, with and without sign; the signed length category too.
    case("F", "-0.5", 5000, 120001, "Vel", absolute=0),
    case("F", "-0.5", 5000, 120001, "Vel", absolute=1),
    case("F", "0.75", 5000, 120001, "Vel", absolute=1),
    case("F", "-3.5", 19000, 999, "Shift", absolute=1),
    case("F", "-2", 13000, VELOCITY_LIKE, "Like", absolute=1),
    case("F", "-2", 13000, VELOCITY_LIKE, "Like", absolute=0),
    # A pelvic BSD result never shows a sign.
    case("F", "-1.5", 3006, 120002, "BSD"),
    # kPa of an item with parameter 20 reads as m/s under metric 1.
    case("F", "12.5", 4004, 120003, "Stiff", metric=1),
    case("F", "12.5", 4004, 120003, "Stiff", metric=0),
    case("F", "12.5", 4004, 120004, "Plain kPa", metric=1),
    case("F", "1e15", 4004, 120003, "Stiff", metric=1),
    # The bounds of the written values.
    case("F", "1e15", 3001, 999, "Big"),
    case("F", "-1e15", 3001, 999, "Big"),
    case("F", "9.99e14", 13000, 999, "Big"),
    case("F", "-9.99e14", 13000, 999, "Big"),
    # Status marks.
    case("F", "3.25", 3001, 999, "Mark", status=1),
    case("F", "3.25", 3001, 999, "Mark", status=2),
    case("F", "3.25", 3001, 999, "Mark", status=3),
    case("F", "3.25", 3001, 999, "Mark", status=4),
    case("F", "3.25", 3001, 999, "Mark", status=7),
    # Valid ranges, each bound with its unit.
    case("F", "1.5", 3001, 113278, "Range", rng=(1, 10.0, 20.0, 3002)),
    case("F", "1.5", 3001, 999, "Range", rng=(1, 1.0, 2.5, 3001)),
    case("F", "1.5", 3001, 999, "Range", rng=(0, 0.0, 0.0, 3001)),
    case("F", "1.5", 3001, 999, "Range", rng=(2, 0.0, 0.0, 3001)),
    case("F", "1.5", 3001, 999, "Range", status=3, rng=(1, 1.0, 2.5, 3001)),
    case("F", "-0.25", 5000, 120001, "Vel", rng=(1, -30.0, 30.0, 5002), absolute=1),
    case("F", "-0.25", 5000, 120001, "Vel", rng=(1, -30.0, 30.0, 5002), absolute=0),
    case("F", "5", 4004, 120003, "Stiff", rng=(1, 2.0, 7.5, 4004), metric=1),
    # Integers, converted to the definition's unit when there is one.
    case("I", "25", 3002, 120006, "Count"),
    case("I", "7", 13000, 999, "Count"),
    # Texts and heart rates.
    case("S", "no findings", 13000, 999, "Note"),
    case("S", "no findings", 13000, 999, "Note", status=1),
    case("H", "72,3", 13000, 999, "HR"),
    case("H", "%d,3" % -2 ** 31, 13000, 999, "HR"),
    case("H", "72,3", 10001, 999, "HR"),
    # Names: side, qualifier parts in their order, the fetus letter.
    case("F", "1", 3001, 999, "Dist", quals=[(1, 1), (0, 2)]),
    case("F", "1", 3001, 999, "Dist", quals=[(0, 1)]),
    case("F", "1", 3001, 999, "Dist", quals=[(1, 3)]),
    case("F", "1", 3001, 999, "Dist", quals=[(1, 1), (1, 2)]),
    case("F", "1", 3001, 999, "Dist", quals=[(3, 1), (4, 1), (6, 1), (12, 7), (2, 1), (1, 2)]),
    case("F", "1", 3001, 999, "Dist", quals=[(2, 4), (12, 27), (0, -1), (7, 1), (11, 2)]),
    case("F", "1", 3001, 999, "Dist", quals=[(5, 1), (2, 2)]),
    case("F", "1", 3001, 999, "Dist", quals=[(6, 1), (6, 3)]),
]


def table():
    lines = ["# kind\tvalue\tunit\titem\tstatus\trange flag\tmin\tmax\trange unit\tqualifiers\ttext\tabs\tmetric"
             "\tname\tvalue text\treports"]
    for c in CASES:
        name, reports = name_text(c)
        flag, low, high, runit = c["range"]
        cells = [c["kind"], c["value"], str(c["unit"]), str(c["item"]), str(c["status"]), str(flag), repr(low),
                 repr(high), str(runit), " ".join("%d:%d" % q for q in c["quals"]), c["text"], str(c["abs"]),
                 str(c["metric"]), name, value_text(c), " ".join(reports)]
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(value_table.run(sys.argv, table(), __doc__))
