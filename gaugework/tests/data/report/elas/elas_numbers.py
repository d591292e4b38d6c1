#!/usr/bin/python3
"""Expected number cells of the elastography tables of the report document.

Each case is a field of a table row, a value stored in single precision,
and the cell text: the exact single-precision value rounded half up (away
from zero) to the field's decimals with Python's decimal module, with the
field's unit sign, or the field's text for a missing value. A value that
rounds to zero is written without a sign, as the number formatter does.
Worked out independently of the C++ code.

  elas_numbers.py --write TABLE   writes the table
  elas_numbers.py --check TABLE   fails when the table differs from the rules
"""

import os
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import oracle_table  # noqa: E402

# field: (decimals, factor, suffix, bound below which the value is missing,
# text of a missing value)
FIELDS = {
    "E": (2, 1, "", None, None),
    "Cs": (2, 1, "", None, None),
    "G": (2, 1, "", Decimal("-0.0001"), "---"),
    "Depth": (2, 1, "", Decimal("-0.01"), "---"),
    "Diam": (1, 1, "", None, None),
    "RLB": (2, 1, "%", Decimal("-0.1"), "Off"),
    "Median": (2, 1, "", Decimal("-0.0001"), "---"),
    "IQRMedian": (1, 100, "%", Decimal("-0.0001"), "---"),
    "CV": (1, 1, "%", Decimal("-0.0001"), "---"),
}

# (field, value as typed): ties that single precision holds exactly, values
# just beside a tie, bounds, and plain values.
CASES = [
    ("E", "12.345"), ("E", "0.125"), ("E", "2.675"), ("E", "1000.005"), ("E", "0"),
    ("Cs", "1.005"), ("Cs", "3.14159"),
    ("G", "-1"), ("G", "-0.00009"), ("G", "0.375"), ("G", "7.625"),
    ("Depth", "-1"), ("Depth", "-0.02"), ("Depth", "4.255"), ("Depth", "0.5"),
    ("Diam", "5.25"), ("Diam", "5.35"), ("Diam", "0.05"), ("Diam", "9.95"),
    ("RLB", "-1"), ("RLB", "0"), ("RLB", "85.125"), ("RLB", "99.995"),
    ("Median", "-1"), ("Median", "6.125"), ("Median", "2.345"),
    ("IQRMedian", "-1"), ("IQRMedian", "0.125"), ("IQRMedian", "0.0625"), ("IQRMedian", "0.3"),
    ("CV", "-1"), ("CV", "12.25"), ("CV", "12.35"), ("CV", "0"),
]


def single(value):
    return struct.unpack("<f", struct.pack("<f", float(value)))[0]


def text(field, value):
    decimals, factor, suffix, bound, missing = FIELDS[field]
    exact = Decimal(single(value))
    if bound is not None and exact < bound:
        return missing
    quantum = Decimal(1).scaleb(-decimals)
    rounded = (exact * factor).quantize(quantum, rounding=ROUND_HALF_UP)
    if rounded.is_zero():
        rounded = abs(rounded)
    return str(rounded) + suffix


def table():
    lines = ["# field\tvalue\ttext"]
    for field, value in CASES:
        lines.append(f"{field}\t{value}\t{text(field, value)}")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(oracle_table.main(sys.argv, table, __doc__))
