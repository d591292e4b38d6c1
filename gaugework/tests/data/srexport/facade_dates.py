#!/usr/bin/python3
"""Expected obstetric dates of the exam facade, worked out with Python's
datetime, independently of the C++ code.

Dates are packed as year * 65536 + month * 256 + day; -1 is the invalid
date or age. A gestational age (GA) is valid from 1 to 315 days. The LMP
lies the cycle (280 or 287 days) before the EDC and 14 days before a BBT or
IVF date; a previous exam with its GA puts the LMP that GA before the exam.
The GA at a date is the days from the LMP to the date, when valid.

Each row: operation, cycle, up to three arguments (unused ones 0) and the
expected answer.

  facade_dates.py --write TABLE   writes the table
  facade_dates.py --check TABLE   fails when the table differs from the rules
"""

import os
import sys
from datetime import date, timedelta

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

VALID_GA = range(1, 316)
INVALID = -1


def pack(d):
    return d.year * 65536 + d.month * 256 + d.day


def unpack(n):
    if n < 0:
        return None
    try:
        return date(n >> 16, (n >> 8) & 0xFF, n & 0xFF)
    except ValueError:
        return None


def ga_between(lmp, day):
    if lmp is None or day is None:
        return INVALID
    ga = (day - lmp).days
    return ga if ga in VALID_GA else INVALID


def lmp_from_edc(edc, cycle):
    return None if edc is None else edc - timedelta(days=cycle)


def lmp_from_bbt(bbt):
    return None if bbt is None else bbt - timedelta(days=14)


def lmp_from_ga(ga, day):
    return None if day is None or ga not in VALID_GA else day - timedelta(days=ga)


def packed(d):
    return INVALID if d is None else pack(d)


def answer(op, cycle, a, b, c):
    if op == "LMPfromEDC":
        return packed(lmp_from_edc(unpack(a), cycle))
    if op == "EDCfromBBT":
        lmp = lmp_from_bbt(unpack(a))
        return packed(None if lmp is None else lmp + timedelta(days=cycle))
    if op == "EDCfromGA":
        lmp = lmp_from_ga(a, unpack(b))
        return packed(None if lmp is None else lmp + timedelta(days=cycle))
    if op == "GAfromLMP":
        return ga_between(unpack(a), unpack(b))
    if op == "GAfromEDC":
        return ga_between(lmp_from_edc(unpack(a), cycle), unpack(b))
    if op in ("GAfromIVF", "GAfromBBT"):
        return ga_between(lmp_from_bbt(unpack(a)), unpack(b))
    if op == "GAfromPRV":
        return ga_between(lmp_from_ga(b, unpack(a)), unpack(c))
    raise ValueError(op)


def d(y, m, day):
    return pack(date(y, m, day))


CASES = [
    ("LMPfromEDC", d(2024, 10, 8), 0, 0),
    ("LMPfromEDC", d(2025, 3, 1), 0, 0),
    ("LMPfromEDC", d(2024, 2, 29), 0, 0),
    # 30 February: no day.
    ("LMPfromEDC", 2024 * 65536 + 2 * 256 + 30, 0, 0),
    ("EDCfromBBT", d(2024, 1, 16), 0, 0),
    ("EDCfromBBT", d(2023, 12, 25), 0, 0),
    ("EDCfromGA", 100, d(2024, 5, 1), 0),
    # The average ultrasound age of the facade's store test.
    ("EDCfromGA", 101, d(2024, 5, 1), 0),
    ("EDCfromGA", 1, d(2024, 3, 1), 0),
    ("EDCfromGA", 315, d(2024, 12, 31), 0),
    ("EDCfromGA", 0, d(2024, 5, 1), 0),
    ("EDCfromGA", 316, d(2024, 5, 1), 0),
    ("EDCfromGA", -1, d(2024, 5, 1), 0),
    ("GAfromLMP", d(2024, 1, 2), d(2024, 3, 1), 0),
    ("GAfromLMP", d(2024, 1, 2), d(2024, 10, 8), 0),
    ("GAfromLMP", d(2024, 1, 2), d(2024, 1, 2), 0),
    ("GAfromLMP", d(2024, 3, 1), d(2024, 1, 2), 0),
    ("GAfromLMP", d(2023, 1, 1), d(2023, 11, 12), 0),
    ("GAfromLMP", d(2023, 1, 1), d(2023, 11, 13), 0),
    ("GAfromEDC", d(2024, 10, 8), d(2024, 3, 1), 0),
    ("GAfromEDC", d(2025, 1, 15), d(2024, 6, 30), 0),
    ("GAfromEDC", d(2024, 10, 8), d(2023, 12, 1), 0),
    ("GAfromIVF", d(2024, 1, 16), d(2024, 3, 1), 0),
    ("GAfromIVF", d(2024, 2, 28), d(2024, 9, 1), 0),
    ("GAfromBBT", d(2024, 1, 16), d(2024, 3, 1), 0),
    ("GAfromBBT", d(2024, 3, 1), d(2024, 3, 10), 0),
    ("GAfromPRV", d(2024, 2, 1), 30, d(2024, 3, 1)),
    ("GAfromPRV", d(2024, 2, 1), 0, d(2024, 3, 1)),
    ("GAfromPRV", d(2024, 2, 1), 316, d(2024, 3, 1)),
    ("GAfromPRV", d(2024, 5, 20), 140, d(2024, 8, 2)),
]


def table():
    lines = ["# op\tcycle\ta\tb\tc\texpected"]
    for cycle in (280, 287):
        for op, a, b, c in CASES:
            lines.append(f"{op}\t{cycle}\t{a}\t{b}\t{c}\t{answer(op, cycle, a, b, c)}")
    return "\n".join(lines) + "\n"


def main(argv):
    return value_table.run(argv, table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
