#!/usr/bin/env python3
"""Prints "year month day fat-date" lines: the 16-bit date that Python's zip
writer packs into a local file header (the DOS date layout) for every day of
a few years around leap years and century rules, and the ends of the range."""
import datetime
import struct
import zipfile


def dos_date(d):
    info = zipfile.ZipInfo("x", date_time=(d.year, d.month, d.day, 0, 0, 0))
    info.CRC = info.compress_size = info.file_size = 0
    header = info.FileHeader()
    # signature, version, system, flags, method, time, date
    return struct.unpack_from("<4s2B4H", header)[6]


days = []
for year in (1980, 2000, 2023, 2024, 2100):
    d = datetime.date(year, 1, 1)
    while d.year == year:
        days.append(d)
        d += datetime.timedelta(days=1)
days += [datetime.date(2107, 12, 31), datetime.date(2107, 1, 1), datetime.date(2099, 2, 28)]
for d in days:
    print(d.year, d.month, d.day, dos_date(d))
