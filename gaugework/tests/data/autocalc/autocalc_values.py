#!/usr/bin/python3
"""Expected values of the automatic calculation, worked out from the
published clinical forms, independently of the C++ code.

Each case gives the LVOT diameter LVOTd (cm), the LVOT VTI (cm), the heart
rate HR (1/min), a dog's weight W (kg), the time-averaged mean velocity
TAMEAN (cm/s), a vessel diameter Diam (cm) and a vessel area Area (cm^2):
  SV = pi/4 x LVOTd^2 x VTI            (mL)
  CO = SV x HR / 1000                  (L/min)
  BSA = 0.112 x W^0.67                 (m^2, dogs)
  CI = CO / BSA, SI = SV / BSA
  VF = TAMEAN x pi/4 x Diam^2 x 60     (mL/min)
  VF(area) = TAMEAN x Area x 60        (mL/min)

  autocalc_values.py --write TABLE   writes the table
  autocalc_values.py --check TABLE   fails when the table differs from the forms
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

# LVOTd, VTI, HR, W, TAMEAN, Diam, Area
CASES = (
    (2.0, 20.0, 70.0, 25.0, 15.0, 0.6, 0.3),
    (1.8, 18.5, 95.0, 8.0, 22.5, 0.45, 0.16),
    (2.35, 24.1, 58.0, 42.0, -4.5, 0.8, 0.52),
    (0.9, 9.7, 160.0, 3.2, 38.0, 0.25, 0.05),
)
COLUMNS = ("LVOTd", "VTI", "HR", "W", "TAMEAN", "Diam", "Area", "SV", "CO", "CI", "SI", "VF", "VFArea")


def expected(case):
    lvotd, vti, hr, weight, tamean, diam, area = case
    sv = math.pi / 4.0 * lvotd * lvotd * vti
    co = sv * hr / 1000.0
    bsa = 0.112 * weight ** 0.67
    vf = tamean * math.pi / 4.0 * diam * diam * 60.0
    return (sv, co, co / bsa, sv / bsa, vf, tamean * area * 60.0)


def table():
    lines = ["\t".join(COLUMNS)]
    for case in CASES:
        cells = ["%.9g" % v for v in case] + ["%.9g" % v for v in expected(case)]
        lines.append("\t".join(cells))
    return "\n".join(lines) + "\n"


def main(argv):
    return value_table.run(argv, table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
