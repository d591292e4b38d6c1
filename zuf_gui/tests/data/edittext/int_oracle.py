#!/usr/bin/env python3
"""Reads one signed digit string a line and writes its value as Python's int reads it."""
import sys

with open(sys.argv[1], encoding="ascii") as source:
    for line in source:
        print(int(line.strip()))
