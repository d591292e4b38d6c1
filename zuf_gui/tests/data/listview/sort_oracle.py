#!/usr/bin/env python3
"""The order a list sorted by an integer column must have.

Reads one value per line from the file named first ("-" for a cell never
given a value) and prints the values in ascending order, one per line: cells
without a value first, then by value. With "--descending" the order is the
reverse of that.
"""
import sys


def main():
    path = sys.argv[1]
    descending = "--descending" in sys.argv[2:]
    with open(path, encoding="ascii") as f:
        values = [line.strip() for line in f if line.strip()]
    keyed = [(0, 0) if v == "-" else (1, int(v)) for v in values]
    ordered = sorted(keyed, reverse=descending)
    for has, value in ordered:
        print(value if has else "-")


if __name__ == "__main__":
    main()
