#!/usr/bin/python3
"""Expected results for the utility tests, worked out here apart from the
C++ code: unit sizes from the definitions of the units, body surface areas
from the published formulas, and obstetric dates with Python's datetime.

Writes the C++ tables to standard output; the tests include them as
UtilityExpectations.inc and check that this script still prints the same:

    /usr/bin/python3 make_expectations.py > UtilityExpectations.inc
"""

import datetime
import math
import struct

# ---------------------------------------------------------------- units

INCH_MM = 25.4
FOOT_MM = 12 * INCH_MM
POUND_G = 453.59237
OUNCE_G = POUND_G / 16
STANDARD_GRAVITY = 9.80665
MMHG_PA = 133.322387415
PSI_PA = POUND_G / 1000 * STANDARD_GRAVITY / (INCH_MM / 1000) ** 2
CUBIC_INCH_CM3 = (INCH_MM / 10) ** 3

# The size of every unit in a base unit of its quantity. Units of one
# quantity share a base; the table counts the amounts pmol/L, nmol/L, U/L and
# U as 1 against g/cm3, and ages in days (a month 30, a year 365).
SIZES = {
    # plain numbers
    13000: 1, 13001: 1e3, 13002: 1e6,
    # lengths in mm, unsigned and signed
    3002: 1, 3001: 10, 3000: 1000, 3004: FOOT_MM, 3003: INCH_MM, 3005: 1e-3, 3006: 10,
    24002: 1, 24001: 10, 24000: 1000, 24004: FOOT_MM, 24003: INCH_MM, 24005: 1e-3,
    # areas in m2
    2000: 1, 2002: 1e-4, 2001: 1e-2, 2003: 1e-6, 2004: (INCH_MM / 1000) ** 2,
    # velocities in m/s, signed and unsigned
    5000: 1, 5001: 1e-3, 5002: 1e-2, 5003: INCH_MM / 1000,
    17000: 1, 17001: 1e-3, 17002: 1e-2, 17003: INCH_MM / 1000, 17004: 1e-3 / 1e-3,
    # times in s
    10000: 1, 10001: 60, 10002: 1e-3,
    # masses in g
    8001: 1, 8000: 1000, 8002: 1e-3, 8003: POUND_G, 8004: OUNCE_G,
    # volumes in cm3, twice
    6000: 1, 6001: 1e-3, 6002: CUBIC_INCH_CM3, 6004: 1000, 6003: 1, 6005: 1,
    18001: 1000, 18000: 1, 18002: 1, 18003: 1e-3, 18004: CUBIC_INCH_CM3, 18005: 1,
    # densities in g/cm3
    1000: 1, 1002: 1e-9, 1003: 1e-3, 1004: 1, 1005: 1000, 1010: 1e-9 / 1e-3,
    1001: OUNCE_G / CUBIC_INCH_CM3,
    1007: 1, 1008: 1, 1006: 1, 1009: 1,
    # pressures in Pa
    4000: 1, 4001: STANDARD_GRAVITY, 4002: MMHG_PA, 4003: PSI_PA, 4004: 1000,
    # volume flows in ml/s
    7000: 1, 7001: 1 / 60, 7002: 1000 / 60, 7003: 1e6 / 60, 7004: 1e-3 / 60, 7005: CUBIC_INCH_CM3,
    # mass flows in g/s
    9000: 1, 9001: 1000 / 60, 9002: POUND_G,
    # heart rate, angle, ratio (a fraction is 100 %), acceleration
    11000: 1, 12000: 1, 14000: 1, 14001: 100,
    15000: 1, 15001: 1e-3, 15002: 1e-2,
    16000: 1, 19000: 1, 20000: 1,
    # ages in days
    21000: 1, 21001: 7, 21004: 7, 21002: 30, 21003: 365,
    22000: 1, 23000: 1,
}

# Every unit in table order: code, stored category, name bytes, decimals,
# smallest and largest valid value.
ROWS = [
    (13000, 13000, b"", 2, -100000, 100000),
    (13001, 13000, b"K", 2, 0, 100000),
    (13002, 13000, b"M", 2, 0, 100000),
    (3002, 3000, b"mm", 1, 0, 9999),
    (3001, 3000, b"cm", 2, 0, 999.9),
    (3000, 3000, b"m", 3, 0, 9.999),
    (3004, 3000, b"ft", 2, 0, 32.805),
    (3003, 3000, b"In", 2, 0, 393.661),
    (3005, 3000, b"um", 0, 0, 9999000),
    (3006, 3000, b"cm", 2, -999.9, 999.9),
    (2000, 2000, b"m\xC2\xB2", 2, 0, 99.999),
    (2002, 2000, b"cm\xC2\xB2", 2, 0, 999.99),
    (2001, 2000, b"dm\xC2\xB2", 2, 0, 9999.9),
    (2003, 2000, b"mm\xC2\xB2", 0, 0, 99999),
    (2004, 2000, b"in\xC2\xB2", 2, 0, 154998.77),
    (5000, 5000, b"m/s", 2, -99.999, 99.999),
    (5001, 5000, b"mm/s", 1, -99999, 99999),
    (5002, 5000, b"cm/s", 2, -9999.9, 9999.9),
    (5003, 5000, b"ins/s", 2, -3936.969, 3936.969),
    (17000, 17000, b"m/s", 2, 0, 99.999),
    (17001, 17000, b"mm/s", 1, 0, 99999),
    (17002, 17000, b"cm/s", 2, 0, 9999.9),
    (17003, 17000, b"ins/s", 2, 0, 3936.969),
    (17004, 17000, b"mm/ms", 2, 0, 99.999),
    (10000, 10000, b"S", 3, -99.999, 99.999),
    (10001, 10000, b"min", 1, -1.667, 1.667),
    (10002, 10000, b"ms", 0, -99999, 99999),
    (8001, 8000, b"g", 0, 0, 999999),
    (8000, 8000, b"kg", 2, 0, 999.999),
    (8002, 8000, b"mg", 1, 0, 999999000),
    (8003, 8000, b"lbs", 1, 0, 2204.62),
    (8004, 8000, b"oz", 1, 0, 35273.93),
    (6000, 6000, b"cm\xC2\xB3", 2, 0, 99999),
    (6001, 6000, b"mm\xC2\xB3", 1, 0, 99999000),
    (6002, 6000, b"in\xC2\xB3", 1, 0, 6102.313),
    (6004, 6000, b"Unit_L", 2, 0, 99.999),
    (6003, 6000, b"ml", 2, 0, 99999),
    (6005, 6000, b"cc", 2, 0, 99999),
    (18001, 18000, b"Unit_L", 2, 0, 99.999),
    (18000, 18000, b"ml", 2, 0, 99999),
    (18002, 18000, b"cm\xC2\xB3", 2, 0, 99999),
    (18003, 18000, b"mm\xC2\xB3", 1, 0, 99999000),
    (18004, 18000, b"in\xC2\xB3", 1, 0, 6102.313),
    (18005, 18000, b"cc", 2, 0, 99999),
    (1009, 18000, b"U", 0, 1, 10000),
    (1000, 1000, b"g/cm\x1B", 1, 0, 99999.9),
    (1002, 1000, b"ng/ml", 2, 0, 99999900),
    (1003, 1000, b"mg/ml", 2, 0, 99999900),
    (1007, 1000, b"pmol/L", 2, 0.01, 100000),
    (1008, 1000, b"nmol/L", 1, 0.1, 100000),
    (1006, 1000, b"U/L", 1, 0.1, 100000),
    (1004, 1000, b"g/ml", 2, 0, 99999.9),
    (1005, 1000, b"kg/ml", 2, 0, 99.9999),
    (1010, 1000, b"ng/mm\x1B", 2, 0, 99999900),
    (1001, 1000, b"oz/in\x1B", 1, 0, 57803.6),
    (4000, 4000, b"N/m\x1A", 1, 0, 99999.9),
    (4001, 4000, b"kg/m\x1A", 1, 0, 10197.2),
    (4002, 4000, b"mmHg", 2, 0, 750.1),
    (4003, 4000, b"lbs/in\x1A", 1, 0, 14.5),
    (4004, 4000, b"kPa", 2, 0, 9999.9),
    (7000, 7000, b"ml/s", 1, 0, 1666.667),
    (7001, 7000, b"ml/min", 1, 0, 100000.016),
    (7002, 7000, b"L/min", 3, 0, 99.999),
    (7003, 7000, b"m\x1B/min", 3, 0, 0.099999),
    (7004, 7000, b"mm\x1B/min", 0, 0, 99999000),
    (7005, 7000, b"in\x1B/s", 1, 0, 101.70626),
    (9000, 9000, b"g/s", 1, 0, 99999.9),
    (9001, 9000, b"kg/min", 1, 0, 5999.9),
    (9002, 9000, b"lbs/s", 1, 0, 220.462),
    (11000, 11000, b"Bpm", 0, 0, 999),
    (12000, 12000, b"\x0C", 0, -180, 360),
    (14000, 14000, b"%", 2, 0, 999.999),
    (14001, 14000, b"", 4, 0, 9.99999),
    (15000, 15000, b"m/s\x1A", 2, 0, 99.999),
    (15001, 15000, b"mm/s\x1A", 1, 0, 99999),
    (15002, 15000, b"cm/s\x1A", 2, 0, 9999.9),
    (16000, 16000, b"mmHg/s", 2, 0, 100000),
    (19000, 19000, b"cm", 2, -999999.9, 999999.9),
    (20000, 20000, b"circ/s", 2, 0, 999999.9),
    (21000, 21000, b"Days", 0, 0, 99999),
    (21001, 21000, b"Weeks", 0, 0, 99999),
    (21004, 21000, b"Week&Day", 0, 0, 99999),
    (21002, 21000, b"Months", 0, 0, 99999),
    (21003, 21000, b"Years", 0, 0, 99999),
    (22000, 22000, b"ng/ml\x1A", 2, 0, 999.999),
    (24002, 24000, b"mm", 1, -9999, 9999),
    (24001, 24000, b"cm", 2, -999.9, 999.9),
    (24000, 24000, b"m", 3, -9.999, 9.999),
    (24004, 24000, b"ft", 2, -32.805, 32.805),
    (24003, 24000, b"In", 2, -393.661, 393.661),
    (24005, 24000, b"um", 0, -9999000, 9999000),
    (23000, 23000, b"dB", 2, 0, 999999),
]


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def c_bytes(b):
    """A C string literal; octal escapes never swallow a following digit."""
    out = ''
    for ch in b:
        c = chr(ch)
        if ch < 128 and (c.isalnum() or c in ' /%&'):
            out += c
        else:
            out += '\\%03o' % ch
    return '"' + out + '"'


def convertible(a, b):
    return a // 1000 == b // 1000 or (3000 <= a < 4000 and 24000 <= b < 25000)


def unit_tables(out):
    assert len(ROWS) == 92 and set(r[0] for r in ROWS) == set(SIZES)
    out.append('// code, stored category, name, decimals, minimum, maximum')
    out.append('const ExpectedUnitRow kExpectedUnitRows[] = {')
    for code, category, name, digits, low, high in ROWS:
        out.append('    {%d, %d, %s, %d, %s, %s},' % (code, category, c_bytes(name), digits,
                                                     f32(low).hex(), f32(high).hex()))
    out.append('};')
    out.append('')
    out.append('// from, to, the size of from in units of to')
    out.append('const ExpectedConversion kExpectedConversions[] = {')
    codes = [r[0] for r in ROWS]
    for a in codes:
        for b in codes:
            if a != b and convertible(a, b):
                out.append('    {%d, %d, %r},' % (a, b, SIZES[a] / SIZES[b]))
    out.append('};')
    out.append('')


# ---------------------------------------------------------------- body surface

def dubois(w_kg, h_cm):
    """DuBois and DuBois (1916)."""
    return 0.007184 * w_kg ** 0.425 * h_cm ** 0.725


def dubois_73_58(w_kg, h_cm):
    """The same powers with the constant 73.58 / 10000."""
    return 0.007358 * w_kg ** 0.425 * h_cm ** 0.725


def haycock(w_kg, h_cm):
    """Haycock, Schwartz and Wisotsky (1978)."""
    return 0.024265 * w_kg ** 0.5378 * h_cm ** 0.3964


VET = {
    0: lambda w: 0.112 * w ** 0.67,
    1: lambda w: 0.098 * w ** 0.67,
    2: lambda w: 0.008 * w + 1.09,
    3: lambda w: 0.14 * w ** 0.57,
    4: lambda w: 0.085 * w ** 0.67,
}

HEIGHTS = [(170, 3001), (1700, 3002), (1.7, 3000), (5.75, 3004), (69, 3003), (52.5, 3001), (0, 3001)]
WEIGHTS = [(70, 8000), (70000, 8001), (154, 8003), (2464, 8004), (3.4, 8000), (450, 8000), (0, 8000)]


def bsa_tables(out):
    out.append('// kind (0, 1 human formulas, 2 paediatric cardiac, 10 + species veterinary),')
    out.append('// height, its unit, weight, its unit, expected square metres')
    out.append('const ExpectedBsa kExpectedBsa[] = {')
    rows = []
    for h, hu in HEIGHTS + [(-1, 3001)]:
        for w, wu in WEIGHTS + [(-2, 8000)]:
            hcm = f32(h) * SIZES[hu] / SIZES[3001]
            wkg = f32(w) * SIZES[wu] / SIZES[8000]
            invalid = h < 0 or w < 0
            rows.append((0, h, hu, w, wu, -1 if invalid else dubois_73_58(wkg, hcm)))
            rows.append((1, h, hu, w, wu, -1 if invalid else dubois(wkg, hcm)))
            rows.append((2, h, hu, w, wu, -1 if invalid else haycock(wkg, hcm)))
    for w, wu in WEIGHTS + [(-2, 8000)]:
        wkg = f32(w) * SIZES[wu] / SIZES[8000]
        for species in range(-1, 7):
            formula = VET.get(species)
            rows.append((10 + species, 0, 0, w, wu, -1 if w < 0 or formula is None else formula(wkg)))
    for kind, h, hu, w, wu, expected in rows:
        out.append('    {%d, %r, %d, %r, %d, %r},' % (kind, float(h), hu, float(w), wu, expected))
    out.append('};')
    out.append('')


# ---------------------------------------------------------------- obstetric dates

FIRST_DAY = datetime.date(1752, 9, 14)
LAST_DAY = datetime.date(9999, 12, 31)
MAX_GA = 315
LMP_TO_BBT = 14


def pack(d):
    return d.year * 65536 + d.month * 256 + d.day


def raw(y, m, d):
    return y * 65536 + m * 256 + d


def unpack(v):
    if v < 0:
        return None
    try:
        d = datetime.date(v >> 16, (v >> 8) & 0xFF, v & 0xFF)
    except ValueError:
        return None
    return d if FIRST_DAY <= d <= LAST_DAY else None


def add(v, days):
    d = unpack(v)
    if d is None:
        return -1
    try:
        r = d + datetime.timedelta(days=days)
    except OverflowError:
        return -1
    return pack(r) if FIRST_DAY <= r <= LAST_DAY else -1


def valid_ga(ga):
    return 1 <= ga <= MAX_GA


def ga_from_lmp(lmp, date):
    a, b = unpack(lmp), unpack(date)
    if a is None or b is None:
        return -1
    days = (b - a).days
    return days if valid_ga(days) else -1


def lmp_from_ga(ga, date):
    return add(date, -ga) if valid_ga(ga) else -1


def ob_ops(cycle):
    lmp_from_edc = lambda edc: add(edc, -cycle)
    lmp_from_bbt = lambda bbt: add(bbt, -LMP_TO_BBT)
    edc_from_lmp = lambda lmp: add(lmp, cycle)  # Naegele's rule
    return {
        'EDCfromLMP': lambda a, b, c: edc_from_lmp(a),
        'LMPfromEDC': lambda a, b, c: lmp_from_edc(a),
        'LMPfromBBT': lambda a, b, c: lmp_from_bbt(a),
        'EDCfromBBT': lambda a, b, c: edc_from_lmp(lmp_from_bbt(a)),
        'BBTfromEDC': lambda a, b, c: add(lmp_from_edc(a), LMP_TO_BBT),
        'GAfromLMP': lambda a, b, c: ga_from_lmp(a, b),
        'GAfromBBT': lambda a, b, c: ga_from_lmp(lmp_from_bbt(a), b),
        'GAfromIVF': lambda a, b, c: ga_from_lmp(lmp_from_bbt(a), b),
        'GAfromEDC': lambda a, b, c: ga_from_lmp(lmp_from_edc(a), b),
        # a = previous exam, b = date, c = GA at the previous exam
        'GAfromPRV': lambda a, b, c: ga_from_lmp(lmp_from_ga(c, a), b),
        # a = date, c = GA
        'LMPfromGA': lambda a, b, c: lmp_from_ga(c, a),
        'EDCfromGA': lambda a, b, c: edc_from_lmp(lmp_from_ga(c, a)),
    }


def ga_of_kind(cycle, kind, ref, ref_ga, date):
    ops = ob_ops(cycle)
    by_kind = {0: 'GAfromLMP', 1: 'GAfromBBT', 3: 'GAfromBBT', 6: 'GAfromBBT', 2: 'GAfromPRV', 4: 'GAfromEDC'}
    if kind not in by_kind:
        return -1
    return ops[by_kind[kind]](ref, date, ref_ga)


ANCHORS = [
    datetime.date(2024, 2, 28), datetime.date(2024, 2, 29), datetime.date(2024, 3, 1),
    datetime.date(2023, 2, 28), datetime.date(2023, 3, 1), datetime.date(2000, 2, 29),
    datetime.date(1900, 2, 28), datetime.date(1900, 3, 1), datetime.date(2023, 12, 31),
    datetime.date(2024, 1, 1), datetime.date(2023, 1, 31), datetime.date(2023, 4, 30),
    datetime.date(2023, 6, 30), datetime.date(2023, 9, 30), datetime.date(2023, 11, 30),
    datetime.date(2022, 5, 24), datetime.date(1752, 9, 14), datetime.date(1752, 9, 27),
    datetime.date(1752, 9, 28), datetime.date(1753, 6, 21), datetime.date(9999, 12, 31),
    datetime.date(9999, 3, 26), datetime.date(9999, 3, 27), datetime.date(9999, 12, 17),
    datetime.date(9999, 12, 18),
]
# Packed values that are no valid day.
INVALID = [
    raw(2023, 2, 29), raw(1900, 2, 29), raw(2100, 2, 29), raw(2024, 13, 1), raw(2024, 0, 10),
    raw(2024, 4, 31), raw(2024, 1, 0), raw(2024, 1, 32), raw(1752, 9, 13), raw(10000, 1, 1),
    raw(0, 1, 1), raw(2024, 1, 255), -1, 0, -raw(2024, 1, 1),
]
# The main anchors for two-date cases: leap days, month and year ends.
GA_ANCHORS = [pack(d) for d in ANCHORS[:11]] + [pack(ANCHORS[16]), pack(ANCHORS[20])]
OFFSETS = [-300, -287, -286, -285, -280, -279, -278, -1, 0, 1, 13, 14, 15, 28, 29, 35, 36,
           280, 287, 301, 314, 315, 316, 329, 330, 331]
GAS = [-1, 0, 1, 100, 280, 315, 316]


def ob_tables(out):
    dates = [pack(d) for d in ANCHORS] + INVALID
    cases = []
    for cycle in (280, 287):
        ops = ob_ops(cycle)
        for op in ('EDCfromLMP', 'LMPfromEDC', 'LMPfromBBT', 'EDCfromBBT', 'BBTfromEDC'):
            for d in dates:
                cases.append((op, cycle, d, 0, 0))
        for op in ('LMPfromGA', 'EDCfromGA'):
            for d in dates:
                for ga in GAS:
                    cases.append((op, cycle, d, 0, ga))
        for op in ('GAfromLMP', 'GAfromBBT', 'GAfromIVF', 'GAfromEDC'):
            if cycle == 287 and op != 'GAfromEDC':
                continue
            for ref in GA_ANCHORS:
                for k in OFFSETS:
                    date = add(ref, k)
                    if date != -1:
                        cases.append((op, cycle, ref, date, 0))
                for bad in INVALID[:4]:
                    cases.append((op, cycle, ref, bad, 0))
                    cases.append((op, cycle, bad, ref, 0))
        for ref in GA_ANCHORS:
            for ga in GAS:
                for k in (-1, 0, 1, 100, 214, 215, 216, 400):
                    date = add(ref, k)
                    if date != -1:
                        cases.append(('GAfromPRV', cycle, ref, date, ga))
        for ref in GA_ANCHORS[:6]:
            for kind in range(-1, 8):
                for k in (0, 1, 13, 14, 15, 100, 315, 316):
                    date = add(ref, k)
                    if date != -1:
                        cases.append(('GA%d' % kind, cycle, ref, date, 100))
            cases.append(('GA0', cycle, INVALID[0], ref, 100))
    out.append('// operation, cycle, first date, second date, GA, expected (packed dates, -1 none)')
    out.append('const ExpectedObCase kExpectedObCases[] = {')
    for op, cycle, a, b, c in cases:
        if op.startswith('GA') and op[2:].lstrip('-').isdigit():
            expected = ga_of_kind(cycle, int(op[2:]), a, c, b)
        else:
            expected = ob_ops(cycle)[op](a, b, c)
        out.append('    {"%s", %d, %d, %d, %d, %d},' % (op, cycle, a, b, c, expected))
    out.append('};')


def main():
    out = ['// Generated by make_expectations.py; do not edit.', '']
    unit_tables(out)
    bsa_tables(out)
    ob_tables(out)
    print('\n'.join(out))


if __name__ == '__main__':
    main()
