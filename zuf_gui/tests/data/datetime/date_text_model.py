#!/usr/bin/env python3
"""Dates as a date editor shows them, after Python's datetime.

Prints `count` lines "format year month day text" for random dates (seeded)
in each of the six short date formats: 0 year/month/day, 1 month/day/year,
2 day/month/year with four-digit years; 3, 4 and 5 the same orders with the
two-digit year of a date in 2000-2099.
"""
import datetime
import random
import sys

ORDERS = {0: "ymd", 1: "mdy", 2: "dmy"}


def text(date, fmt):
    year, month, day = date.isoformat().split("-")
    if fmt >= 3:
        year = date.strftime("%y")
    parts = {"y": year, "m": month, "d": day}
    return "/".join(parts[c] for c in ORDERS[fmt % 3])


def main():
    count = int(sys.argv[1])
    rng = random.Random(int(sys.argv[2]))
    first = datetime.date(1, 1, 1).toordinal()
    last = datetime.date(9999, 12, 31).toordinal()
    for fmt in range(6):
        for _ in range(count):
            if fmt >= 3:
                date = datetime.date.fromordinal(rng.randint(datetime.date(2000, 1, 1).toordinal(),
                                                             datetime.date(2099, 12, 31).toordinal()))
            else:
                date = datetime.date.fromordinal(rng.randint(first, last))
            print(fmt, date.year, date.month, date.day, text(date, fmt))


if __name__ == "__main__":
    main()
