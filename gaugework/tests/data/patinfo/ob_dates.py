#!/usr/bin/python3
"""Expected obstetric dates, worked out independently of the C++ code.

From a clinical reference date of one kind (0 LMP, 1 IVF, 2 PRV with the
GA of the previous exam, 3 BBT, 4 EDD, 5 none, 6 DOC) and the exam date:
the gestational age in days (the days from the LMP to the exam, the LMP
being the reference date, 14 days before it for IVF, BBT and DOC, or the
previous GA before it for PRV; valid from 1 to 315), the EDD (exam date -
GA + cycle), the LMP (EDD - cycle) and the BBT date (EDD - cycle + 14). From
an EDD: the GA at the exam (the exam may lie at most 35 days after the EDD)
and the LMP. Texts: the GA as weeks "w" days "d", dates as YYYY/MM/DD; a
text operation given a capacity smaller than the text's length + 1 fails
and reports the length. A reference date after the exam date fails.

A second table holds the texts of the patient-information tests that
follow from these rules or from unit arithmetic in single precision: the
height of 170 cm in inches (x 10 / 25.4, two decimals) and the weight of
65 kg in pounds (x 1000 / 453.5924, one decimal), the clinical GA, EDD and
LMP of the test record (LMP 2025-01-10, exam 2025-04-20), and the
ultrasound EDD of a GA of 140 days counted from the test's today
(2025-06-15), under both cycles.

  ob_dates.py --write TABLE TEXT_TABLE   writes the tables
  ob_dates.py --check TABLE TEXT_TABLE   fails when a table differs from the rules
"""

import os
import sys
from datetime import date, timedelta

import numpy as np

# The write-or-check command line the table scripts share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

VALID_GA = range(1, 316)
DAYS_AFTER_EDD = 35
KINDS_14 = (1, 3, 6)


def ga_from_reference(kind, ref, exam, prev):
    if ref > exam:
        return None
    if kind == 0:
        lmp = ref
    elif kind in KINDS_14:
        lmp = ref - timedelta(days=14)
    elif kind == 2:
        if prev not in VALID_GA:
            return None
        lmp = ref - timedelta(days=prev)
    else:
        return None
    ga = (exam - lmp).days
    return ga if ga in VALID_GA else None


def edd_from_reference(kind, ref, exam, prev, cycle):
    ga = ga_from_reference(kind, ref, exam, prev)
    if ga is None:
        return None
    return exam - timedelta(days=ga) + timedelta(days=cycle)


def is_valid_lmp(lmp, exam):
    return lmp <= exam and (exam - lmp).days in VALID_GA


def ga_from_edd(edd, exam, cycle):
    if edd + timedelta(days=DAYS_AFTER_EDD) < exam:
        return None
    ga = (exam - (edd - timedelta(days=cycle))).days
    return ga if ga in VALID_GA else None


def lmp_from_edd(edd, exam, cycle):
    if edd + timedelta(days=DAYS_AFTER_EDD) < exam:
        return None
    lmp = edd - timedelta(days=cycle)
    return lmp if is_valid_lmp(lmp, exam) else None


def lmp_from_reference(kind, ref, exam, prev, cycle):
    edd = edd_from_reference(kind, ref, exam, prev, cycle)
    return None if edd is None else lmp_from_edd(edd, exam, cycle)


def bbt_from_reference(kind, ref, exam, prev, cycle):
    edd = edd_from_reference(kind, ref, exam, prev, cycle)
    return None if edd is None else edd - timedelta(days=cycle) + timedelta(days=14)


def ga_text(ga):
    weeks, days = divmod(ga, 7)
    return "%dw%dd" % (weeks, days)


def date_text(d):
    return "%04d/%02d/%02d" % (d.year, d.month, d.day)


def text_row(text, capacity):
    """ok, buffer text, length after the call."""
    if text is None:
        return "0", "-", "-1"
    if capacity < len(text) + 1:
        return "0", "-", str(len(text))
    return "1", text, str(len(text))


LMP = date(2024, 1, 1)
EXAM = date(2024, 4, 10)
EDD_280 = LMP + timedelta(days=280)


def cases():
    """(operation, kind, reference, exam, previous GA, cycle, capacity)"""
    rows = []
    for cycle in (280, 287):
        for kind in range(7):
            for op in ("GA", "EDD", "LMP", "BBT"):
                rows.append((op, kind, LMP, EXAM, 30, cycle, 0))
        for ga in (0, 1, 315, 316):
            for op in ("GA", "EDD", "LMP", "BBT"):
                rows.append((op, 0, EXAM - timedelta(days=ga), EXAM, 0, cycle, 0))
        for prev in (0, 1, 315, 316):
            rows.append(("GA", 2, EXAM - timedelta(days=10), EXAM, prev, cycle, 0))
        for kind in (1, 3, 6):
            rows.append(("GA", kind, EXAM + timedelta(days=1), EXAM, 0, cycle, 0))
        for after in (-100, 0, 35, 36):
            for op in ("GAFROMEDD", "LMPFROMEDD"):
                rows.append((op, 4, EDD_280, EDD_280 + timedelta(days=after), 0, cycle, 0))
        for before in (0, 1, 315, 316):
            rows.append(("ISVALIDLMP", 0, EXAM - timedelta(days=before), EXAM, 0, cycle, 0))
        rows.append(("ISVALIDLMP", 0, EXAM + timedelta(days=1), EXAM, 0, cycle, 0))
        for capacity in (5, 6, 64):
            rows.append(("GATEXT", 0, LMP, EXAM, 0, cycle, capacity))
        for capacity in (10, 11, 64):
            rows.append(("EDDTEXT", 0, LMP, EXAM, 0, cycle, capacity))
            rows.append(("LMPFROMEDDTEXT", 4, EDD_280, EXAM, 0, cycle, capacity))
        rows.append(("GAFROMEDDTEXT", 4, EDD_280, EXAM, 0, cycle, 64))
        rows.append(("GATEXT", 0, EXAM, EXAM, 0, cycle, 64))
    return rows


def expected(op, kind, ref, exam, prev, cycle, capacity):
    """ok, result, length (the last for text operations only)."""
    if op == "GA":
        r = ga_from_reference(kind, ref, exam, prev)
        return ("0", "-", "") if r is None else ("1", str(r), "")
    if op in ("EDD", "LMP", "BBT"):
        f = {"EDD": edd_from_reference, "LMP": lmp_from_reference, "BBT": bbt_from_reference}[op]
        r = f(kind, ref, exam, prev, cycle)
        return ("0", "-", "") if r is None else ("1", r.isoformat(), "")
    if op == "GAFROMEDD":
        r = ga_from_edd(ref, exam, cycle)
        return ("0", "-", "") if r is None else ("1", str(r), "")
    if op == "LMPFROMEDD":
        r = lmp_from_edd(ref, exam, cycle)
        return ("0", "-", "") if r is None else ("1", r.isoformat(), "")
    if op == "ISVALIDLMP":
        return ("1" if is_valid_lmp(ref, exam) else "0", "-", "")
    if op == "GATEXT":
        r = ga_from_reference(kind, ref, exam, prev)
        return text_row(None if r is None else ga_text(r), capacity)
    if op == "EDDTEXT":
        r = edd_from_reference(kind, ref, exam, prev, cycle)
        return text_row(None if r is None else date_text(r), capacity)
    if op == "GAFROMEDDTEXT":
        r = ga_from_edd(ref, exam, cycle)
        return text_row(None if r is None else ga_text(r), capacity)
    if op == "LMPFROMEDDTEXT":
        r = lmp_from_edd(ref, exam, cycle)
        return text_row(None if r is None else date_text(r), capacity)
    raise ValueError(op)


def table():
    lines = ["# op\tkind\treference\texam\tprevious GA\tcycle\tcapacity\tok\tresult\tlength"]
    for row in cases():
        op, kind, ref, exam, prev, cycle, capacity = row
        ok, result, length = expected(*row)
        lines.append("\t".join([op, str(kind), ref.isoformat(), exam.isoformat(), str(prev), str(cycle),
                                str(capacity), ok, result, length]))
    return "\n".join(lines) + "\n"


RECORD_LMP = date(2025, 1, 10)
RECORD_EXAM = date(2025, 4, 20)
TODAY = date(2025, 6, 15)


def converted(value, from_factor, to_factor, decimals):
    result = np.float32(value) * np.float32(from_factor) / np.float32(to_factor)
    return "%.*f" % (decimals, float(result))


def text_table():
    lines = ["# name\ttext"]
    lines.append("height-inch\t" + converted(170, 10.0, 25.4, 2) + "In")
    lines.append("weight-pound\t" + converted(65, 1000.0, 453.5924, 1) + "lbs")
    ga = ga_from_reference(0, RECORD_LMP, RECORD_EXAM, 0)
    lines.append("clinical-ga\t" + ga_text(ga))
    for cycle in (280, 287):
        edd = edd_from_reference(0, RECORD_LMP, RECORD_EXAM, 0, cycle)
        lines.append("clinical-edd-%d\t%s" % (cycle, date_text(edd)))
        lines.append("clinical-lmp-%d\t%s" % (cycle, date_text(lmp_from_edd(edd, RECORD_EXAM, cycle))))
        lines.append("ultrasound-edd-%d\t%s" % (cycle, date_text(TODAY - timedelta(days=140) + timedelta(days=cycle))))
    return "\n".join(lines) + "\n"


def main(argv):
    return value_table.run_tables(argv, [table, text_table], __doc__, "rules")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
