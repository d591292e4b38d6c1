#!/usr/bin/python3
"""Expected number texts of the report data pack's special tables.

Each case is a value stored in single precision and the number of
decimals its cell shows; the text is the exact single-precision value
rounded half up (away from zero) to those decimals, worked out with
Python's decimal module independently of the C++ code.

  number_texts.py --write TABLE   writes the table
  number_texts.py --check TABLE   fails when the table differs from the rules
"""

import os
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import oracle_table  # noqa: E402

# (value as typed, decimals): ties that single precision holds exactly,
# values just beside a tie, and plain values.
CASES = [
    ("0.125", 3), ("0.0625", 3), ("0.8125", 3), ("1.0005", 3), ("0.3335", 3), ("12.3456", 3),
    ("2.25", 1), ("2.35", 1), ("0.05", 1), ("9.95", 1), ("10.0", 1), ("123.45", 1),
    ("0.5", 0), ("1.5", 0), ("2.5", 0), ("412.5", 0), ("399.49", 0), ("7.0", 0),
]


def text(value, decimals):
    single = struct.unpack("<f", struct.pack("<f", float(value)))[0]
    exact = Decimal(single)
    quantum = Decimal(1).scaleb(-decimals)
    return str(exact.quantize(quantum, rounding=ROUND_HALF_UP))


def table():
    lines = ["# value\tdecimals\ttext"]
    for value, decimals in CASES:
        lines.append(f"{value}\t{decimals}\t{text(value, decimals)}")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(oracle_table.main(sys.argv, table, __doc__))
