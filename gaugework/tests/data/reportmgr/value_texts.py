#!/usr/bin/python3
"""Expected report value texts, worked out independently of the C++ code.

Each case stores one value (unit, state) of an item at data index 0 and
asks for one cell kind. The expected text follows the report rules:
conversion into the item's display unit in single precision, decimals of
the display unit rounded half away from zero on the single-precision value,
"0" for a magnitude of at most 1e-6, "?" outside the unit's range, "*"
after a value whose state is not 2 (valid), the percentile band texts and
the normal range of obstetric range items.

A second table holds the gestational-age cells of a biparietal diameter
over the test GA table (rows every 10 mm, GA = 30 + 20 x tens of mm in
days): the age as weeks and days, and the expected date of delivery
(exam date + 280 - age days) as year/month/day.

A third table holds the obstetric cells of the report data handler for a
biparietal diameter over the same tables: the age (57), its spread (59:
the age less and plus the table's 7 days, only when the patient has a
clinical age), the date of delivery (61) and the growth percentile (64)
against the test growth table (mean 36 mm, 2 SD 6 mm at 126 days),
placed on the normal distribution by |z| rounded to 0.01 and bounded to
"<3%" and ">97%".

  value_texts.py --write TABLE GA_TABLE OB_TABLE   writes the tables
  value_texts.py --check TABLE GA_TABLE OB_TABLE   fails when a table differs from the rules
"""

import os
import sys
from datetime import date, timedelta
from decimal import Decimal, ROUND_HALF_UP
from math import erf, sqrt

import numpy as np

# The write-or-check command line the table scripts share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

# code: (factor to the category's base, decimals, low, high)
UNITS = {
    13000: (1.0, 2, -100000.0, 100000.0),
    3000: (1000.0, 3, 0.0, 9.999),
    3001: (10.0, 2, 0.0, 999.9),
    3002: (1.0, 1, 0.0, 9999.0),
    8000: (1000.0, 2, 0.0, 999.999),
    8001: (1.0, 0, 0.0, 999999.0),
}

# item: display unit
ITEMS = {7100001: 3001, 7100002: 3002, 7100003: 8000, 7100004: 13000,
         112435: 13000, 110557: 13000, 110558: 13000}
WHOLE_NUMBER_ITEMS = {7100004}
PERCENTILE_ITEMS = {112435}
# item: (low, high, depends on the gestational age)
RANGE_ITEMS = {110557: (71.0, 87.0, True), 110558: (70.0, 86.0, False)}

# (item, stored unit, stored value, state, cell kind, percentile band)
CASES = [
    (7100001, 3001, 12.346, 2, 1, 0),
    (7100001, 3001, 12.346, 1, 1, 0),
    (7100001, 3001, 12.344, 2, 52, 0),
    (7100001, 3002, 123.46, 2, 1, 0),
    (7100001, 3000, 0.12346, 2, 53, 0),
    (7100001, 3001, 0.0, 2, 1, 0),
    (7100001, 3001, 0.0000005, 2, 54, 0),
    (7100001, 3001, 1000.5, 2, 1, 0),
    (7100001, 3001, -3.2, 2, 1, 0),
    (7100001, 3001, 7.0, 2, 2, 0),
    (7100001, 3001, 7.0, 2, 15, 0),
    (7100001, 3001, 4.999, 3, 53, 0),
    (7100002, 3001, 12.346, 2, 1, 0),
    (7100002, 3002, 0.26, 2, 1, 0),
    (7100002, 3001, 999.9, 2, 52, 0),
    (7100003, 8001, 3456.7, 2, 1, 0),
    (7100003, 8001, 3456.7, 1, 53, 0),
    (7100003, 8000, 1.005001, 2, 1, 0),
    (7100004, 13000, 2.5, 2, 1, 0),
    (7100004, 13000, 2.4, 2, 52, 0),
    (7100004, 13000, 7.6, 1, 1, 0),
    (112435, 13000, 50.0, 2, 1, 1),
    (112435, 13000, 50.0, 1, 1, 1),
    (112435, 13000, 5.0, 2, 1, 1),
    (112435, 13000, 10.0, 2, 1, 1),
    (112435, 13000, 95.0, 2, 1, 1),
    (112435, 13000, 5.0, 2, 1, 0),
    (112435, 13000, 2.0, 2, 1, 0),
    (112435, 13000, 97.0, 2, 1, 0),
    (112435, 13000, 98.5, 2, 1, 0),
    (110558, 13000, 80.0, 2, 52, 0),
    (110558, 13000, 90.0, 2, 52, 0),
    (110558, 13000, 90.0, 1, 1, 0),
    (110558, 13000, 80.0, 1, 53, 0),
    (110557, 13000, 95.0, 2, 52, 0),
    (110557, 13000, 95.0, 1, 1, 0),
]


def f32(value):
    return np.float32(value)


def convert(value, unit_from, unit_to):
    if unit_from == unit_to:
        return f32(value)
    return f32(f32(value) * f32(UNITS[unit_from][0]) / f32(UNITS[unit_to][0]))


def in_range(value, unit):
    _, _, low, high = UNITS[unit]
    v = float(f32(value))
    return float(f32(low)) - 1e-6 < v < float(f32(high)) + 1e-6


def decimals_text(value, decimals):
    quantum = Decimal(1).scaleb(-decimals)
    return str(Decimal(float(value)).quantize(quantum, rounding=ROUND_HALF_UP))


def number(value, unit, decimals):
    magnitude = abs(float(value))
    if magnitude >= 1e15:
        return ""
    if magnitude <= 1e-6:
        return "0"
    if not in_range(value, unit):
        return "?"
    return decimals_text(value, decimals)


def expected(item, unit, value, state, kind, band):
    if kind == 1:
        by_index = True
    elif 2 <= kind <= 15:
        return ""  # nothing stored at that index
    elif kind in (52, 53, 54):
        by_index = False
    else:
        raise ValueError(kind)
    display = ITEMS[item]
    stored = f32(value)
    if item in WHOLE_NUMBER_ITEMS:
        whole = f32(np.trunc(f32(stored + f32(0.5))))
        return number(convert(whole, unit, display), display, UNITS[display][1])
    if item in PERCENTILE_ITEMS:
        low, high = (10.0, 90.0) if band else (3.0, 97.0)
        if low < stored < high:
            text = number(convert(stored, unit, display), display, UNITS[display][1])
            return text + ("*" if state != 2 else "")
        if stored < low:
            return "<%d" % low
        if stored > high:
            return ">%d" % high
        return ""
    if not in_range(stored, unit):
        return "?"
    text = number(convert(stored, unit, display), display, UNITS[display][1])
    if not by_index and item in RANGE_ITEMS:
        low, high, by_age = RANGE_ITEMS[item]
        if by_age:
            # No clinical gestational age: every value counts as in range.
            return text + " (GA None)"
        v = float(convert(stored, unit, 13000))
        inside = float(f32(low)) - 1e-6 < v < float(f32(high)) + 1e-6
        digits = UNITS[13000][1]
        return (text + ("" if inside else "*") + " (" + decimals_text(f32(low), digits) + "~" +
                decimals_text(f32(high), digits) + ")")
    return text + ("*" if state != 2 else "")


def table():
    lines = ["# item\tstored unit\tstored value\tstate\tkind\tband\ttext"]
    for item, unit, value, state, kind, band in CASES:
        text = expected(item, unit, value, state, kind, band)
        lines.append("%d\t%d\t%r\t%d\t%d\t%d\t%s" % (item, unit, value, state, kind, band, text))
    return "\n".join(lines) + "\n"


# Biparietal diameters in cm of the GA cells; the exam date.
GA_CASES = [4.0, 6.0, 9.0, 2.0]
GA_EXAM = date(2026, 3, 15)


def ga_table():
    lines = ["# BPD cm\tGA text\tEDD text"]
    for cm in GA_CASES:
        days = 30 + int(round(cm * 10)) // 10 * 20
        weeks, rest = divmod(days, 7)
        edd = GA_EXAM + timedelta(days=280 - days)
        lines.append("%r\t%dw%dd\t%04d/%02d/%02d" % (cm, weeks, rest, edd.year, edd.month, edd.day))
    return "\n".join(lines) + "\n"


def hadlock_ga(cm):
    return 30 + int(round(cm * 10)) // 10 * 20


def weeks_days(days):
    weeks, rest = divmod(days, 7)
    return "%dw%dd" % (weeks, rest)


# The growth rows of the biparietal diameter: GA days: (mean, 2 SD) in mm.
GROWTH = {126: (36.0, 6.0)}
GROWTH_BOUNDS = (3, 97)


def percentile_text(cm, patient_ga):
    if patient_ga not in GROWTH:
        return ""
    mean, two_sd = GROWTH[patient_ga]
    mm = float(f32(f32(cm) * f32(10.0)))
    z = round(abs(mm - mean) / (two_sd / 2.0), 2)
    p = 0.5 * (1.0 + erf(z / sqrt(2.0))) if z < 3.090001 else 0.999
    percent = (1.0 - p) * 100.0 if mm < mean + 1e-6 else p * 100.0
    low, high = GROWTH_BOUNDS
    if percent < low:
        return "<%d%%" % low
    if percent > high:
        return ">%d%%" % high
    return "%s%%" % decimals_text(percent, 0)


def ob_cell_text(cm, patient_ga, tag):
    days = hadlock_ga(cm)
    if tag == 57:
        return weeks_days(days)
    if tag == 59:
        if patient_ga < 0:
            return ""
        return weeks_days(days - 7) + "-" + weeks_days(days + 7)
    if tag == 61:
        edd = GA_EXAM + timedelta(days=280 - days)
        return "%04d/%02d/%02d" % (edd.year, edd.month, edd.day)
    if tag == 64:
        return percentile_text(cm, patient_ga)
    raise ValueError(tag)


# (BPD cm, patient GA days or -1, tag)
OB_CELL_CASES = [
    (6.0, 150, 57), (6.0, -1, 57), (4.0, 150, 57),
    (6.0, 150, 59), (4.0, 150, 59), (6.0, -1, 59),
    (6.0, -1, 61), (9.0, 150, 61),
    (3.6, 126, 64), (3.9, 126, 64), (3.3, 126, 64), (2.0, 126, 64), (5.0, 126, 64), (3.6, -1, 64),
]


def ob_table():
    lines = ["# BPD cm\tpatient GA days\ttag\ttext"]
    for cm, patient_ga, tag in OB_CELL_CASES:
        lines.append("%r\t%d\t%d\t%s" % (cm, patient_ga, tag, ob_cell_text(cm, patient_ga, tag)))
    return "\n".join(lines) + "\n"


def main(argv):
    return value_table.run_tables(argv, [table, ga_table, ob_table], __doc__, "rules")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
