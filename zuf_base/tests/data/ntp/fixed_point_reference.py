#!/usr/bin/python3
"""Reference values for the NTP text conversions, worked out with exact
fractions. Reads one case per line (fields separated by tabs) from the file
named on the command line and prints one result per line:

  atolfp <text>                         -> "<int hex> <frac hex>" or "fail"
  dolfptoa <int> <frac> <neg> <decimals> <ms>
  dofptoa <value> <neg> <decimals> <ms>
  mfptoa <int> <frac> <decimals>
  mfptoms <int> <frac> <decimals>
  decodenetnum <text>                   -> host-order address in hex or "fail"

Numbers are decimal or 0x-prefixed hexadecimal.
"""
import math
import re
import sys
from fractions import Fraction

TWO32 = 1 << 32


def fixed_text(value, negative, decimals, milliseconds, max_digits):
    count = max(decimals, 0)
    if milliseconds:
        count += 3
    count = min(count, max_digits)
    scaled = value * 10 ** count
    digits = math.floor(scaled)
    if scaled - digits >= Fraction(1, 2):
        digits += 1
    after_point = count - 3 if milliseconds else count
    text = str(digits).rjust(after_point + 1, "0")
    if after_point > 0:
        text = text[:-after_point] + "." + text[-after_point:]
    return ("-" if negative else "") + text


def lfp_value(integer, fraction):
    return Fraction(integer) + Fraction(fraction, TWO32)


def signed_magnitude(integer, fraction):
    whole = (integer << 32) | fraction
    negative = whole >= 1 << 63
    if negative:
        whole = (1 << 64) - whole
    return negative, lfp_value(whole >> 32, whole & 0xFFFFFFFF)


def atolfp(text):
    match = re.fullmatch(r"\s*([-+]?)(?=[0-9.])([0-9]*)(?:\.([0-9]*))?\s*", text, re.ASCII)
    if not match:
        return "fail"
    integer = int(match.group(2) or "0")
    if integer >= TWO32:
        return "fail"
    digits = (match.group(3) or "")[:9]
    fraction = 0
    if digits:
        fraction = round(Fraction(int(digits), 10 ** len(digits)) * TWO32)
    whole = (integer << 32) + fraction
    if match.group(1) == "-":
        whole = ((1 << 64) - whole) % (1 << 64)
    return "%08x %08x" % (whole >> 32, whole & 0xFFFFFFFF)


def decodenetnum(text):
    match = re.fullmatch(r"(\[?)([0-9]+)\.([0-9]+)\.([0-9]+)\.([0-9]+)(\]?)", text, re.ASCII)
    if not match or (match.group(1) == "[") != (match.group(6) == "]"):
        return "fail"
    octets = [int(match.group(i)) for i in range(2, 6)]
    if any(o > 255 for o in octets):
        return "fail"
    return "%08x" % ((octets[0] << 24) | (octets[1] << 16) | (octets[2] << 8) | octets[3])


def number(text):
    return int(text, 0)


def answer(fields):
    kind = fields[0]
    if kind == "atolfp":
        return atolfp(fields[1])
    if kind == "decodenetnum":
        return decodenetnum(fields[1])
    if kind == "dolfptoa":
        integer, fraction, negative, decimals, ms = map(number, fields[1:6])
        return fixed_text(lfp_value(integer, fraction), negative != 0, decimals, ms != 0, 12)
    if kind == "dofptoa":
        value, negative, decimals, ms = map(number, fields[1:5])
        return fixed_text(Fraction(value, 1 << 16), negative != 0, decimals, ms != 0, 6)
    if kind in ("mfptoa", "mfptoms"):
        integer, fraction, decimals = map(number, fields[1:4])
        negative, magnitude = signed_magnitude(integer, fraction)
        return fixed_text(magnitude, negative, decimals, kind == "mfptoms", 12)
    raise ValueError("unknown case " + kind)


def main():
    with open(sys.argv[1], encoding="ascii") as cases:
        for line in cases.read().split("\n"):
            if line:
                print(answer(line.split("\t")))


main()
