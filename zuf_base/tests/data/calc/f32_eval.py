#!/usr/bin/env python3
"""Oracle for the formula calculator tests: evaluates formulas over + - * /,
parentheses, numbers and variables with Python's own parser, rounding every
value to single precision as the calculator does.

    python3 f32_eval.py OUT NAME=VALUE ... -- FORMULA ...

Writes one line per formula to OUT: the value as a decimal text, or ERROR
when a divisor lies within 1e-6 of zero or a value exceeds 1e15.
"""
import re
import struct
import sys


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class Refused(Exception):
    pass


class F32:
    def __init__(self, v):
        self.v = f32(v)
        if self.v > 1e15:
            raise Refused()

    def __add__(self, o):
        return F32(self.v + o.v)

    def __sub__(self, o):
        return F32(self.v - o.v)

    def __mul__(self, o):
        return F32(self.v * o.v)

    def __truediv__(self, o):
        if -1e-6 <= o.v <= 1e-6:
            raise Refused()
        return F32(self.v / o.v)


NUMBER = re.compile(r"(?<![A-Za-z_])(\d+\.?\d*(?:[eE][+-]?\d+)?)")


def main(argv):
    out = argv[1]
    split = argv.index("--")
    names = {}
    for binding in argv[2:split]:
        name, value = binding.split("=", 1)
        names[name] = F32(float(value))
    lines = []
    for formula in argv[split + 1:]:
        text = NUMBER.sub(r"F32(\1)", formula)
        try:
            lines.append(repr(eval(text, {"F32": F32, "__builtins__": {}}, dict(names)).v))
        except (Refused, ZeroDivisionError):
            lines.append("ERROR")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv)
