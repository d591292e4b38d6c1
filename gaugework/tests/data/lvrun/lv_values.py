#!/usr/bin/python3
"""Expected values of the LV run's calculations, worked out from the
published forms, independently of the C++ code.

Each case gives IVSd, LVIDd, LVPWd and LVIDs in cm (as the ruler reports
them in the case's unit, "cm" or "mm"):
  Teichholz V = 7 D^3 / (2.4 + D)                        (mL)
  EDV = V(LVIDd), ESV = V(LVIDs), EF = 100 (EDV - ESV) / EDV
  FS = 100 (LVIDd - LVIDs) / LVIDd                       (%)
  LV mass = 0.8 x 1.04 x ((IVSd + LVIDd + LVPWd)^3 - LVIDd^3) + 0.6   (g)
(Teichholz 1976; the ASE cube formula with Devereux's correction.)

  lv_values.py --write TABLE   writes the table
  lv_values.py --check TABLE   fails when the table differs from the forms
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

# IVSd, LVIDd, LVPWd, LVIDs (cm), and the unit the ruler reports them in.
CASES = (
    (0.93, 4.87, 1.02, 3.12, "cm"),
    (1.21, 5.63, 1.18, 4.05, "cm"),
    (0.64, 3.38, 0.71, 2.17, "cm"),
    (1.07, 4.41, 0.96, 2.88, "mm"),
)
COLUMNS = ("IVSd", "LVIDd", "LVPWd", "LVIDs", "Unit", "EDV", "EF", "FS", "Mass")


def teichholz(d):
    return 7.0 * d ** 3 / (2.4 + d)


def expected(case):
    ivsd, lvidd, lvpwd, lvids, _unit = case
    edv = teichholz(lvidd)
    esv = teichholz(lvids)
    ef = 100.0 * (edv - esv) / edv
    fs = 100.0 * (lvidd - lvids) / lvidd
    mass = 0.8 * 1.04 * ((ivsd + lvidd + lvpwd) ** 3 - lvidd ** 3) + 0.6
    return (edv, ef, fs, mass)


def table():
    lines = ["\t".join(COLUMNS)]
    for case in CASES:
        cells = ["%.9g" % v for v in case[:4]] + [case[4]] + ["%.9g" % v for v in expected(case)]
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


def main(argv):
    return value_table.run(argv, table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
