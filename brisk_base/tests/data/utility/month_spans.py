#!/usr/bin/env python3
"""Prints "fromYear fromMonth toYear toMonth days" lines: for spans from the
first of one month to the first of another, the days the calendar counts
beyond 30 per month (negative spans run backwards), summed from the month
lengths of Python's calendar module."""
import calendar


def month_days(year, month):
    return calendar.monthrange(year, month)[1]


def correction(from_year, from_month, to_year, to_month):
    start = from_year * 12 + from_month - 1
    end = to_year * 12 + to_month - 1
    step = 1 if end >= start else -1
    total = 0
    index = start
    while index != end:
        # Walking backwards crosses the month before the current one.
        month_index = index if step > 0 else index - 1
        total += step * (month_days(month_index // 12, month_index % 12 + 1) - 30)
        index += step
    return total


for from_year in (1899, 1900, 1999, 2000, 2015, 2019, 2020, 2023, 2024, 2099, 2100):
    for from_month in range(1, 13):
        for to_year in range(from_year - 1, from_year + 6):
            for to_month in range(1, 13):
                print(from_year, from_month, to_year, to_month,
                      correction(from_year, from_month, to_year, to_month))
