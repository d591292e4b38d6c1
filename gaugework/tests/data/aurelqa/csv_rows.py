#!/usr/bin/env python3
"""Reads a QA export as a spreadsheet program would and prints what it saw.

The first line says whether the file starts with the UTF-8 byte-order mark,
the second whether every line ends in CR LF; then one line per CSV row with
the fields joined by "|" (a blank line gives an empty row).
"""
import csv
import sys


def main(path):
    with open(path, "rb") as raw:
        data = raw.read()
    print("BOM" if data.startswith(b"\xef\xbb\xbf") else "NO-BOM")
    bare = data.replace(b"\r\n", b"")
    crlf = b"\n" not in bare and b"\r" not in bare and (b"\n" not in data or data.endswith(b"\r\n"))
    print("CRLF" if crlf else "NOT-CRLF")
    with open(path, encoding="utf-8-sig", newline="") as text:
        for row in csv.reader(text):
            print("|".join(row))


if __name__ == "__main__":
    main(sys.argv[1])
