#!/usr/bin/env python3
"""The calendar page's day grid as Python's calendar module sees it.

For every month of the years given, one line: year, month, the 42 day
numbers of six weeks starting on Sunday, and for each cell 1 when the day
lies outside the month. A month that starts on a Sunday shows a whole week of
the month before in the first row, so the first row never holds the 1st.
"""
import calendar
import datetime
import sys


def grid(year, month):
    cal = calendar.Calendar(firstweekday=calendar.SUNDAY)
    weeks = cal.monthdatescalendar(year, month)
    start = weeks[0][0]
    if datetime.date(year, month, 1).weekday() == calendar.SUNDAY:
        start -= datetime.timedelta(days=7)
    days = [start + datetime.timedelta(days=i) for i in range(42)]
    return [d.day for d in days], [0 if d.month == month else 1 for d in days]


def main():
    first, last = int(sys.argv[1]), int(sys.argv[2])
    for year in range(first, last + 1):
        for month in range(1, 13):
            values, outside = grid(year, month)
            print(year, month, ",".join(map(str, values)), "".join(map(str, outside)))


if __name__ == "__main__":
    main()
