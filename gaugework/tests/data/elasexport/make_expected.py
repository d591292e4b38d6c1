#!/usr/bin/env python3
"""The expected elastography export documents of the fixture exams.

Usage:
  make_expected.py EXAMS.json OUTDIR   writes OUTDIR/<exam name>.xml for each exam
  make_expected.py --order FILE.xml    prints each element with its attribute
                                       names in document order, one per line

The exams list what is stored (measured values with their qualifiers, LSM/TSM,
STQ, STEQ samples and LST rows); this script works out, on its own, what the
export document of each exam holds: which records the stored values make,
their ratios (computed in single precision, as the values are kept), the
statistics of the samples marked for calculation, and every number text with
its decimals rounded half up on the exact binary value. Standard library only.
"""

import json
import math
import os
import struct
import sys
import xml.etree.ElementTree as ET
from decimal import ROUND_HALF_UP, Decimal


def f32(x):
    return struct.unpack("<f", struct.pack("<f", float(x)))[0]


def fixed(x, decimals):
    """Fixed-point text, halves up in magnitude, no "-" on a zero text."""
    x = f32(x)
    q = Decimal(1).scaleb(-decimals)
    text = str(Decimal(abs(x)).quantize(q, rounding=ROUND_HALF_UP))
    if x < 0 and any(c not in "0." for c in text):
        text = "-" + text
    return text


def pct(x):
    return fixed(x, 2) + "%"


def rlb(x):
    return "Off" if f32(x) < 0 else pct(x)


def on_off(b):
    return "On" if b else "Off"


def true_false(b):
    return "true" if b else "false"


def ratio(a, b):
    a, b = f32(a), f32(b)
    if -0.000001 <= b <= 0.000001:
        return 0.0
    return f32(a / b)


# ---- units (factors of the unit table: mm 1, cm 10) ----

FACTORS = {3001: 10.0, 3002: 1.0}


def convert(unit, value, target):
    value = f32(value)
    if unit == target or unit <= 0:
        return value
    return f32(f32(value * f32(FACTORS[unit])) / f32(FACTORS[target]))


# ---- qualifier texts ----

METRIC_KEYS = {0: "E", 1: "Cs", 2: "G"}
HQE_KEYS = {1: "On", 2: "Off"}


def shell_key(v):
    return "None" if v == 1 else "%.1f" % ((v - 2) * 0.5 - 9.5)


def shell_offset(v):
    return f32((v - 2) * 0.5 - 9.5)


def qualifier_text(q):
    terms = []
    if "MassNo" in q:
        terms.append("MassNo=%d" % q["MassNo"])
    if "Shell" in q:
        terms.append("Shell=" + shell_key(q["Shell"]))
    if "Metric" in q:
        terms.append("Metric=" + METRIC_KEYS[q["Metric"]])
    if "HQE" in q:
        terms.append("HQE=" + HQE_KEYS[q["HQE"]])
    return ";".join(terms)


def is_base(q):
    return q.get("Shell", -1) in (-1, 1, 21)


# ---- statistics, as the query interface works them out (single precision) ----

def statis(values):
    """median, IQR, IQR / median, mean, SD, SD / mean in percent; -1 where
    there is nothing to compute."""
    out = dict(median=-1.0, iqr=-1.0, ratio=-1.0, mean=-1.0, sd=-1.0, cv=-1.0)
    if not values:
        return out
    x = sorted(f32(v) for v in values)
    n = len(x)
    s = 0.0
    sq = 0.0
    for v in x:
        s = f32(s + v)
        sq = f32(sq + f32(v * v))
    fn = f32(n)
    mean = f32(s / fn)
    sd = f32(math.sqrt(abs(f32(f32(sq / fn) - f32(mean * mean)))))
    out["mean"], out["sd"] = mean, sd
    if mean < -1e-6 or mean > 1e-6:
        out["cv"] = f32(f32(sd / mean) * 100.0)
    median = x[n // 2] if n % 2 == 1 else f32(f32(x[n // 2] + x[n // 2 - 1]) / 2.0)
    out["median"] = median
    if n < 2:
        return out
    p1 = (n + 3.0) * 0.25
    k = int(math.floor(p1 + 1e-5))
    q1 = f32(x[k - 1] + f32(f32(x[min(k + 1, n) - 1] - x[k - 1]) * f32(p1 - k)))
    p3 = (3.0 * n + 1.0) * 0.25
    m = int(math.ceil(p3 - 1e-5))
    q3 = f32(x[m - 1] - f32(f32(x[m - 1] - x[m - 2]) * f32(m - p3)))
    iqr = f32(q3 - q1)
    out["iqr"] = iqr
    out["ratio"] = -1.0 if -1e-6 <= median <= 1e-6 else f32(iqr / median)
    return out


# ---- the measurement records ----

def gather(values, items, kind, metric_of=None):
    """First pass over the stored values of the given items: values by
    qualifier text and item name, and the base texts of every index."""
    by_text, bases = {}, {}
    for v in values:
        if v["item"] not in items or v["index"] < 0:
            continue
        q = dict(v.get("qualifier", {}))
        if kind in ("elas", "elasratio") and "Metric" not in q:
            continue
        q["MassNo"] = v["index"] + 1
        if kind == "dr":
            metric = metric_of(v["item"])
            q.pop("Metric", None)
            if metric >= 0:
                q["Metric"] = metric
        text = qualifier_text(q)
        index_bases = bases.setdefault(v["index"], [])
        if kind in ("elas", "elasratio"):
            if is_base(q) and text not in index_bases:
                index_bases.append(text)
        elif kind in ("strain", "strainratio"):
            if is_base(q):
                bases[v["index"]] = [text]
        elif kind == "dr":
            if metric_of(v["item"]) == -1:
                bases[v["index"]] = [text]
            elif not index_bases:
                base = dict(q)
                base.pop("Metric", None)
                bases[v["index"]] = [qualifier_text(base)]
        elif kind == "rac":
            bases[v["index"]] = [text]
        by_text.setdefault(text, {})[v["item"]] = (f32(v["value"]), v.get("unit", 13000))
    return by_text, bases


def with_category(text, name, value):
    """A qualifier text with one category set anew (None removes it)."""
    q = parse_text(text)
    q.pop(name, None)
    if value is not None:
        q[name] = value
    return qualifier_text(q)


def parse_text(text):
    q = {}
    for term in filter(None, text.split(";")):
        name, key = term.split("=")
        if name == "MassNo":
            q[name] = int(key)
        elif name == "Shell":
            q[name] = 1 if key == "None" else int(round((float(key) + 9.5) / 0.5 + 2))
        elif name == "Metric":
            q[name] = {v: k for k, v in METRIC_KEYS.items()}[key]
        elif name == "HQE":
            q[name] = {v: k for k, v in HQE_KEYS.items()}[key]
    return q


def first_key(name, parts):
    for part, field in parts:
        if part in name:
            return field
    return None


A_PARTS = [(".A.Max", "Max"), (".A.Mean", "Mean"), (".A.Min", "Min"), (".A.SD", "SD"), (".A.RLBIndex", "RLB")]
SHELL_PARTS = [(".1A.Max", "A1Max"), (".1A.Mean", "A1Mean"), (".1A.Min", "A1Min"), (".1A.SD", "A1SD"),
               (".1A.RLBIndex", "A1RLB"), (".Shell.Max", "ShellMax"), (".Shell.Mean", "ShellMean"),
               (".Shell.Min", "ShellMin"), (".Shell.SD", "ShellSD"), (".Shell.RLBIndex", "ShellRLB")]


def fill(named, parts, record):
    for name in sorted(named):
        field = first_key(name, parts)
        if field is not None:
            record[field] = named[name][0]
    return record


def elas_records(values, items, caption, direction, kind):
    by_text, bases = gather(values, items, kind)
    records = []
    for index in sorted(bases):
        for text in sorted(bases[index]):
            if text not in by_text:
                continue
            q = parse_text(text)
            a = fill(by_text[text], A_PARTS, dict(Max=0.0, Mean=0.0, Min=0.0, SD=0.0, RLB=-1.0))
            shells = []
            for v in range(2, 41):
                shell_text = with_category(text, "Shell", v)
                if shell_text not in by_text:
                    continue
                s = fill(by_text[shell_text], SHELL_PARTS,
                         dict(A1Max=0.0, A1Mean=0.0, A1Min=0.0, A1SD=0.0, A1RLB=-1.0, ShellMax=0.0, ShellMean=0.0,
                              ShellMin=0.0, ShellSD=0.0, ShellRLB=-1.0))
                for stat in ("Max", "Mean", "Min", "SD"):
                    s["AShell" + stat] = (ratio(s["Shell" + stat], a[stat]) if direction
                                          else ratio(a[stat], s["Shell" + stat]))
                shells.append((shell_offset(v), s))
            records.append(dict(name=caption, metric=q.get("Metric", -1), hqe=q.get("HQE") == 1, a=a,
                                shells=sorted(shells, key=lambda e: e[0])))
    return records


def er_records(values, items, caption, direction, kind):
    by_text, bases = gather(values, items, kind)
    records = []
    for index in sorted(bases):
        for text in sorted(bases[index]):
            if text not in by_text:
                continue
            q = parse_text(text)
            a = dict(A=0.0, ARLB=-1.0, B=0.0, BRLB=-1.0)
            for name in sorted(by_text[text]):
                value = by_text[text][name][0]
                if ".Ratio.A.RLBIndex" in name:
                    a["ARLB"] = value
                elif ".Ratio.B.RLBIndex" in name:
                    a["BRLB"] = value
                elif ".Ratio.A" in name and ".Ratio.A.Diam" not in name:
                    a["A"] = value
                elif ".Ratio.B" in name and ".Ratio.B.Diam" not in name:
                    a["B"] = value
            a["Ratio"] = ratio(a["A"], a["B"]) if direction else ratio(a["B"], a["A"])
            shells = []
            for v in range(2, 41):
                shell_text = with_category(text, "Shell", v)
                if shell_text not in by_text:
                    continue
                s = dict(A1=0.0, Shell=0.0, A1RLB=-1.0, ShellRLB=-1.0)
                for name in sorted(by_text[shell_text]):
                    value = by_text[shell_text][name][0]
                    field = first_key(name, [(".Ratio.1A.RLBIndex", "A1RLB"), (".Ratio.Shell.RLBIndex", "ShellRLB"),
                                             (".Ratio.1A", "A1"), (".Ratio.Shell", "Shell")])
                    if field:
                        s[field] = value
                if direction:
                    s["A1B"], s["ShellA"], s["ShellB"] = (ratio(s["A1"], a["B"]), ratio(s["Shell"], a["A"]),
                                                          ratio(s["Shell"], a["B"]))
                else:
                    s["A1B"], s["ShellA"], s["ShellB"] = (ratio(a["B"], s["A1"]), ratio(a["A"], s["Shell"]),
                                                          ratio(a["B"], s["Shell"]))
                shells.append((shell_offset(v), s))
            records.append(dict(name=caption, metric=q.get("Metric", -1), hqe=q.get("HQE") == 1, a=a,
                                shells=sorted(shells, key=lambda e: e[0])))
    return records


def dr_records(values, study, caption):
    table = {row[0]: row for row in study["table"]}
    metric_of = {}
    for item in study["items"]:
        if item in table:
            for m, name in enumerate(table[item]):
                metric_of[name] = m
        else:
            metric_of[item] = -1
    # The items in the order they are read: each table row's three, others once.
    order = []
    for item in study["items"]:
        order.extend(table[item] if item in table else [item])
    ordered = [v for item in order for v in values if v["item"] == item]
    by_text, bases = gather(ordered, set(order), "dr", lambda item: metric_of[item])
    records = []
    for index in sorted(bases):
        for text in bases[index]:
            q = parse_text(text)
            r = dict(name=caption, hqe=q.get("HQE") == 1, d1=(0.0, 0), d2=(0.0, 0), metrics={})
            for name in sorted(by_text.get(text, {})):
                if ".ElasDirect.D1.Diam" in name:
                    r["d1"] = by_text[text][name]
                elif ".ElasDirect.D2.Diam" in name:
                    r["d2"] = by_text[text][name]
            for j in range(3):
                metric_text = with_category(text, "Metric", j)
                if metric_text not in by_text:
                    continue
                m = dict(D1=0.0, D2=0.0, D1D2=0.0, D2D1=0.0)
                for name in sorted(by_text[metric_text]):
                    value = by_text[metric_text][name]
                    field = first_key(name, [(".DirectionalRatio.D1D2", "D1D2"), (".DirectionalRatio.D2D1", "D2D1"),
                                             (".DirectionalRatio.D1", "D1"), (".DirectionalRatio.D2", "D2"),
                                             (".ElasDirect.D1.Diam", "d1"), (".ElasDirect.D2.Diam", "d2")])
                    if field in ("d1", "d2"):
                        r[field] = value
                    elif field:
                        m[field] = value[0]
                r["metrics"][j] = m
            records.append(r)
    return records


def rac_records(values, items, caption):
    by_text, bases = gather(values, items, "rac")
    records = []
    for index in sorted(bases):
        for text in bases[index]:
            q = parse_text(text)
            r = dict(name=caption, hqe=q.get("HQE") == 1, sag=(0.0, 0), xs=(0.0, 0), SagCs=0.0, XSCs=0.0,
                     SagXS=0.0, RAC=0.0)
            for name in sorted(by_text[text]):
                value = by_text[text][name]
                field = first_key(name, [(".Axial.Diam", "xs"), (".Axial.VMean", "XSCs"), (".Sagittal.Diam", "sag"),
                                         (".Sagittal.VMean", "SagCs"), (".ElasRatio.RAC", "RAC"),
                                         (".ElasRatio.Sag.XS", "SagXS")])
                if field in ("xs", "sag"):
                    r[field] = value
                elif field:
                    r[field] = value[0]
            records.append(r)
    return records


# ---- the document ----

def sub(parent, tag, attrs=()):
    e = ET.SubElement(parent, tag)
    for k, v in attrs:
        e.set(k, v)
    return e


def metric_groups(root, group_tag, item_tag, records, format_a, format_shell):
    if not records:
        return
    group = ET.Element(group_tag)
    names = [("EMetricGroup", "E,kPa"), ("CSMetricGroup", "Cs,m/s"), ("GMetricGroup", "G,kPa")]
    groups = [ET.Element(n, {"MetricType": t}) for n, t in names]
    offsets = [set(), set(), set()]
    used = [False] * 3
    for r in records:
        m = r["metric"]
        if m not in (0, 1, 2):
            continue
        item = sub(groups[m], item_tag, [("Measurement", r["name"]), ("HQE", on_off(r["hqe"]))])
        sub(item, "AValue", format_a(r["a"]))
        shell_group = sub(item, "ShellGroup")
        for offset, s in r["shells"]:
            sub(shell_group, "ShellData", [("ShellThick", fixed(offset, 1))] + format_shell(s))
            offsets[m].add(offset)
        used[m] = True
    for m in range(3):
        groups[m].set("ShellList", ";".join(fixed(o, 1) for o in sorted(offsets[m], reverse=True)))
        if used[m]:
            group.append(groups[m])
    root.append(group)


def strain_group(root, group_tag, item_tag, records, format_a, format_shell):
    if not records:
        return
    group = ET.Element(group_tag)
    offsets = set()
    for r in records:
        item = sub(group, item_tag, [("Measurement", r["name"])])
        sub(item, "AValue", format_a(r["a"]))
        shell_group = sub(item, "ShellGroup")
        for offset, s in r["shells"]:
            sub(shell_group, "ShellData", [("ShellThick", fixed(offset, 1))] + format_shell(s))
            offsets.add(offset)
    group.set("ShellList", ";".join(fixed(o, 1) for o in sorted(offsets, reverse=True)))
    root.append(group)


def e_base(a, elas):
    value = (lambda x: fixed(x, 2)) if elas else pct
    attrs = [(k, value(a[k])) for k in ("Mean", "Max", "Min", "SD")]
    if elas:
        attrs.append(("RLBIndex", rlb(a["RLB"])))
    return attrs


def e_shell(s, elas):
    value = (lambda x: fixed(x, 2)) if elas else pct
    attrs = [("A1" + k, value(s["A1" + k])) for k in ("Mean", "Max", "Min", "SD")]
    if elas:
        attrs.append(("A1RLBIndex", rlb(s["A1RLB"])))
    attrs += [("Shell" + k, value(s["Shell" + k])) for k in ("Mean", "Max", "Min", "SD")]
    if elas:
        attrs.append(("ShellRLBIndex", rlb(s["ShellRLB"])))
    attrs += [("AShell" + k, fixed(s["AShell" + k], 2)) for k in ("Mean", "Max", "Min", "SD")]
    if elas:
        attrs.append(("AShellRLBIndex", "Off"))
    return attrs


def er_base(a, elas):
    value = (lambda x: fixed(x, 2)) if elas else pct
    attrs = [("A", value(a["A"])), ("B", value(a["B"])), ("ABRatio", fixed(a["Ratio"], 2))]
    if elas:
        attrs += [("ARLBIndex", rlb(a["ARLB"])), ("BRLBIndex", rlb(a["BRLB"]))]
    return attrs


def er_shell(s, elas):
    value = (lambda x: fixed(x, 2)) if elas else pct
    attrs = [("A1", value(s["A1"])), ("Shell", value(s["Shell"])), ("ShellA", fixed(s["ShellA"], 2)),
             ("A1BRatio", fixed(s["A1B"], 2)), ("ShellBRatio", fixed(s["ShellB"], 2))]
    if elas:
        attrs += [("A1RLBIndex", rlb(s["A1RLB"])), ("ShellRLBIndex", rlb(s["ShellRLB"]))]
    return attrs


PREFIX = {0: "E", 1: "Cs", 2: "G"}
STATIS_TAGS = ["MedianData", "IQRData", "IQRMedianData", "AvgData", "StdData", "StdAvgData"]


def lesion_block(values):
    s = statis(values)
    return [s["median"], s["iqr"], f32(s["ratio"] * 100.0), s["mean"], s["sd"], s["cv"]]


def single_data(parent, lesion, text_diam):
    src = ET.Element("SrcData")
    any_g = any(2 in p["metrics"] for p in lesion["points"])
    for number, p in enumerate(lesion["points"], start=1):
        attrs = [("No", str(number)), ("Depth", fixed(convert(p["depth_unit"], p["depth"], 3001), 2)),
                 ("Diam", p["diam_text"] if text_diam else fixed(convert(p["diam_unit"], p["diam"], 3002), 1)),
                 ("RLBIndex", rlb(p["rlb"])), ("Calc", true_false(p["calc"])), ("HQE", on_off(p["hqe"]))]
        d = sub(src, "Data", attrs)
        for m in sorted(p["metrics"]):
            mean, mx, mn, sd = p["metrics"][m]
            for suffix, v in (("Mean", mean), ("Max", mx), ("Min", mn), ("SD", sd)):
                d.set(PREFIX[m] + suffix, fixed(v, 2))
        g = p["metrics"].get(2)
        if any_g and (g is None or not f32(g[0]) > -0.1):
            for suffix in ("Mean", "Max", "Min", "SD"):
                d.set("G" + suffix, "---")
    stats = ET.Element("StatisticsData")
    children = [ET.Element(t) for t in STATIS_TAGS]
    for m in sorted(lesion["statis"]):
        columns = lesion["statis"][m]
        for g_index, suffix in enumerate(("Mean", "Max", "Min", "SD")):
            block = lesion_block(columns[g_index])
            for i, child in enumerate(children):
                ratio_column = i in (2, 5)
                v = block[i]
                child.set(PREFIX[m] + suffix,
                          "---" if f32(v) < 0 else fixed(v, 1 if ratio_column else 2) + ("%" if ratio_column else ""))
    for child in children:
        stats.append(child)
    parent.append(src)
    parent.append(stats)


def lsm_set(samples, name, cs):
    """The LSM/TSM set: every sample, statistics over the marked ones."""
    points = []
    for s in sorted(samples, key=lambda s: s["index"]):
        metrics = {0: s["e"]}
        if cs:
            metrics[1] = s["cs"]
        if "g" in s and f32(s["g"][0]) > -0.1:
            metrics[2] = s["g"]
        points.append(dict(depth=s["depth_mm"], depth_unit=3002, diam=s["diam_cm"], diam_unit=3001, diam_text="",
                           rlb=s["rlb"], calc=s["calc"], hqe=s["hqe"], metrics=metrics))
    statis_metrics = [0] + ([1] if cs else []) + ([2] if any(2 in p["metrics"] for p in points) else [])
    lesion_statis = {}
    for m in statis_metrics:
        marked = [p["metrics"][m] for p in points if p["calc"] and m in p["metrics"]]
        lesion_statis[m] = [[v[k] for v in marked] for k in range(4)]
    return dict(name=name, points=points, statis=lesion_statis)


def quant_sets(samples, mode, kind, cs):
    """The STQ or STEQ sets of a mode, one per lesion with samples."""
    sets = []
    for lesion in range(0, 11):
        rows = [s for s in samples if s["mode"] == mode and s["lesion"] == lesion]
        if not rows:
            continue
        name = ("STQ_Rpt" if kind == "stq" else "STEQ") + (" Lesion%d" % lesion if lesion > 0 else "")
        points = []
        for s in sorted(rows, key=lambda s: s["data_no"]):
            metrics = {0: s["e"]}
            if cs and "cs" in s:
                metrics[1] = s["cs"]
            if "g" in s:
                metrics[2] = s["g"]
            size = [convert(3002, v, 3001) for v in s["size_mm"]]
            points.append(dict(depth=s["depth_mm"], depth_unit=3002, diam=0.0, diam_unit=0,
                               diam_text="%.1fx%.1f" % (size[0], size[1]), rlb=-1.0, calc=s["calc"], hqe=s["hqe"],
                               metrics=metrics))
        lesion_statis = {}
        for m in [0] + ([1] if cs else []) + [2]:
            marked = [p["metrics"][m] for p in points if p["calc"] and m in p["metrics"]]
            lesion_statis[m] = [[v[k] for v in marked] for k in range(4)]
        sets.append(dict(name=name, points=points, statis=lesion_statis))
    return sets


def lst_group(root, rows, mode):
    if not rows:
        return
    group = sub(root, "VTEGroupData")
    src = sub(group, "SrcData")
    for number, r in enumerate(rows, start=1):
        size1, size2 = (convert(3002, v, 3001) for v in r["size_mm"])
        sub(src, "Data", [("No", str(number)), ("Depth", fixed(convert(3002, r["depth_mm"], 3001), 2)),
                          ("Diam", fixed(size2, 1) + "x" + fixed(size1, 1)),
                          ("EMean", fixed(r["e"], 2) if r["valid"] else "X.X"),
                          ("CsMean", fixed(r["cs"], 2) if r["valid"] else "X.X"), ("LAA", fixed(r["laa"], 0)),
                          ("Calc", true_false(r["calc"]))])
    stats = sub(group, "StatisticsData")
    children = [sub(stats, t) for t in STATIS_TAGS]
    marked = [r for r in rows if r["calc"]]
    # The statistics rows: E, Cs and the attenuation (written under "LAA").
    for name, key in (("EMean", "e"), ("CsMean", "cs"), ("LAA", "laa")):
        s = statis([r[key] if r["valid"] else 0.0 for r in marked])
        values = [s["median"], s["iqr"], f32(s["ratio"] * 100.0), s["mean"], s["sd"], s["cv"]]
        tested = [s["median"], s["iqr"], s["ratio"], s["mean"], s["sd"], s["cv"]]
        for i, child in enumerate(children):
            ratio_column = i in (2, 5)
            child.set(name, "---" if f32(tested[i]) < f32(-0.0001)
                      else fixed(values[i], 1 if ratio_column else 2) + ("%" if ratio_column else ""))
    valid = sum(1 for r in rows if r["valid"])
    share = f32(f32(valid) / f32(len(rows)))
    sub(group, "ValidData", [("ValidTitle", "Valid"), ("ValidNum", str(valid)), ("RatioTitle", "RLB Ratio"),
                             ("RatioValue", fixed(f32(share * 100.0), 0) + "%")])


def document(exam, definitions):
    t = exam["template"]
    values = exam.get("values", [])
    root = ET.Element("ElasData")
    p = exam.get("patient", {})
    pid = p.get("id", "") + ("/" + p["other"] if p.get("other") else "")
    names = p.get("names", ["", "", ""])
    name = names[0]
    if names[1]:
        name += ("," if name else "") + names[1]
    if names[2]:
        name += (" " if name else "") + names[2]
    sub(root, "PatientInfo", [("ID", pid), ("Name", name)])

    elas, elas_ratio, strain, strain_ratio, dr, rac = [], [], [], [], [], []
    if t.get("study") == definitions["custom_study"]:
        off = set(exam.get("packages_off", []))
        for part in definitions["parts"]:
            if part.get("package") in off:
                continue
            items = set(part.get("items", []))
            if part["kind"] == "elas":
                elas += elas_records(values, items, part["caption"], True, "elas")
            elif part["kind"] == "strain":
                strain += elas_records(values, items, part["caption"], False, "strain")
            elif part["kind"] == "elasratio":
                elas_ratio += er_records(values, items, part["caption"], True, "elasratio")
            elif part["kind"] == "strainratio":
                strain_ratio += er_records(values, items, part["caption"], False, "strainratio")
            elif part["kind"] == "dr":
                dr += dr_records(values, part, part["caption"])
            elif part["kind"] == "rac":
                rac += rac_records(values, items, part["caption"])

    metric_groups(root, "ElasGroupData", "ElasData", elas, lambda a: e_base(a, True), lambda s: e_shell(s, True))
    metric_groups(root, "ElasRatioGroupData", "ElasRatioData", elas_ratio, lambda a: er_base(a, True),
                  lambda s: er_shell(s, True))

    region = t["region"]
    lsm_visible = region == 9 and t["id"] not in ("EM_FAST", "EM_ABD", "EM_SF", "EM_VAS", "EM_OB")
    samples = exam.get("lsm", []) if lsm_visible else exam.get("tsm", []) if region == 1 else []
    if samples:
        group = ET.Element("LSMGroupData")
        single_data(group, lsm_set(samples, "LSM" if lsm_visible else "TSM", True), False)
        group.set("DataName", "LSM" if lsm_visible else "TSM")
        root.append(group)

    if dr:
        group = sub(root, "DRGroupData")
        for r in dr:
            attrs = [("Measurement", r["name"]), ("HQE", on_off(r["hqe"]))]
            for key, (value, unit) in (("D1Diam", r["d1"]), ("D2Diam", r["d2"])):
                attrs.append((key, fixed(convert(unit, value, 3001), 2) if 3000 <= unit <= 3999 else "---"))
            for j, suffix in ((0, "_E"), (1, "_Cs"), (2, "_G")):
                if j in r["metrics"]:
                    m = r["metrics"][j]
                    attrs += [("D1" + suffix, fixed(m["D1"], 2)), ("D2" + suffix, fixed(m["D2"], 2)),
                              ("D1D2" + suffix, fixed(m["D1D2"], 2)), ("D2D1" + suffix, fixed(m["D2D1"], 2))]
            sub(group, "DRData", attrs)
    if rac:
        group = sub(root, "RACGroupData")
        for r in rac:
            sub(group, "RACData", [("Measurement", r["name"]), ("HQE", on_off(r["hqe"])),
                                   ("SagDiam", fixed(convert(r["sag"][1], r["sag"][0], 3001), 2)),
                                   ("XSDiam", fixed(convert(r["xs"][1], r["xs"][0], 3001), 2)),
                                   ("Sag_Cs", fixed(r["SagCs"], 2)), ("XS_Cs", fixed(r["XSCs"], 2)),
                                   ("SagXS", fixed(r["SagXS"], 2)), ("RAC", fixed(r["RAC"], 2))])

    for tag, kind, mode in (("STEQGroupData", "steq", t.get("steq_mode", 0)), ("STQGroupData", "stq",
                                                                               t.get("stq_mode", 0))):
        sets = quant_sets(exam.get(kind, []), mode, kind, True)
        if sets:
            group = sub(root, tag)
            for lesion in sets:
                single_data(sub(group, "STQData", [("Name", lesion["name"])]), lesion, True)

    if lsm_visible:
        lst_group(root, exam.get("lst", []), exam.get("lst_mode", 1))

    strain_group(root, "StrainGroupData", "StrainData", strain, lambda a: e_base(a, False),
                 lambda s: e_shell(s, False))
    strain_group(root, "StrainRatioGroupData", "StrainRatioData", strain_ratio, lambda a: er_base(a, False)[:3],
                 lambda s: er_shell(s, False))
    return ET.ElementTree(root)


def order_listing(path):
    lines = []

    def walk(e, depth):
        lines.append("  " * depth + e.tag + " " + " ".join(e.attrib.keys()))
        for child in e:
            walk(child, depth + 1)

    walk(ET.parse(path).getroot(), 0)
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) == 3 and argv[1] == "--order":
        sys.stdout.write(order_listing(argv[2]))
        return 0
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        data = json.load(f)
    os.makedirs(argv[2], exist_ok=True)
    for exam in data["exams"]:
        tree = document(exam, data["definitions"])
        tree.write(os.path.join(argv[2], exam["name"] + ".xml"), encoding="UTF-8", xml_declaration=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
