#!/usr/bin/python3
"""Expected drawing texts of the trend graphs, worked out from the layout
rules independently of the C++ code.

Each case names a graph kind, a layout (plot top-left and bottom-right
corners, the origin offset and the drawing area's bottom-right corner, in
pixels), the dates it needs and the stored values of the patient's earlier
exams. The expected table holds, per case and drawing element, the kind,
the point list and the label list.

Graph kinds:
  imt   the manual intima-media graph of the right side (Far wall, angle 1)
        of the CCA op, layout type 1: maximum, minimum and mean against the
        age in years; exams "date:max:min:mean", "-" for no value
  rimt  the automatic intima-media graph of the left side: the mean;
        exams "date:mean"
  qas   the vessel diameter graph (mm): right and left curves; the x axis
        spans twice the age in completed years today; exams
        "date:right:left"
  ivf   the uterus length graph (cm) over the days since the LMP, x fixed to
        0..31; an optional fixed y range; exams "day:value"
  flc   the automatic follicle size graph (cm) of the left side, one curve
        per follicle position, 32 days from the LMP; exams
        "day:position:value"

Fields the rules keep in single precision (steps, scales, plot sizes, the
fertility and follicle tick values, the stored values) are rounded to
float32 where the rules compute them; the rest is double precision.
Numbers are written half away from zero on the exact binary value.

  trend_layouts.py --write CASES EXPECTED   writes the two tables
  trend_layouts.py --check CASES EXPECTED   fails when a table differs
"""

import os
import sys
from datetime import date, timedelta
from decimal import Decimal, ROUND_HALF_UP
from math import ceil, floor, log10

import numpy as np

# The write-or-check command line the table scripts share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

f32 = np.float32


def fl(value):
    """A value as the float32 the rules keep, read back as a double."""
    return float(f32(value))


# ---- Texts ------------------------------------------------------------

def fixed(value, decimals):
    quantum = Decimal(1).scaleb(-decimals)
    text = str(Decimal(float(value)).quantize(quantum, rounding=ROUND_HALF_UP))
    if text.startswith("-") and decimals > 0 and Decimal(text) == 0:
        text = text[1:]
    return text


def integer_digits(value):
    digits = 0
    while value > 0.999999:
        value /= 10.0
        digits += 1
    return digits


def significant(value, digits):
    """The value with `digits` significant digits, for values whose integer
    part has exactly that many digits (the case of every axis label)."""
    assert integer_digits(value) == digits
    return fixed(value, 0)


def joined(entries):
    return " ".join(entries)


def point_list(points):
    return joined("%d,%d" % (x, y) for x, y in points)


def trunc(value):
    return int(value)


def int16(value):
    return (value + 32768) % 65536 - 32768


# ---- Step searches ------------------------------------------------------

def step_search_double(span, previous, keep_all=False):
    """1, 2, 5 x 10^p for p = floor(log10 span) - 1 and p + 1, the first
    with 3 to 7 steps; when none fits, step and power stay and the count is
    the last candidate's (every output stays with keep_all, the fertility
    graphs' rule). A span of 0 or less keeps everything."""
    step, power, count = previous
    if not span > 0:
        return previous
    e = floor(log10(span))
    for p in (e - 1, e):
        for m in (1.0, 2.0, 5.0):
            candidate = m * 10.0 ** p
            count = ceil(span / candidate)
            if 3 <= count <= 7:
                return fl(candidate), p, count
    return previous if keep_all else (step, power, count)


def step_search_keep(span, previous):
    return step_search_double(span, previous, keep_all=True)


def step_search_single(span, previous):
    """The follicle graphs' search, in single precision."""
    span = f32(span)
    if not span > 0:
        return previous
    e = int(np.floor(np.log10(span)))
    for p in (e - 1, e):
        for m in (1.0, 2.0, 5.0):
            candidate = f32(f32(m) * f32(10.0) ** f32(p))
            count = int(np.ceil(f32(span / candidate)))
            if 3 <= count <= 7:
                return float(candidate), p, count
    return previous


def plot_scales(layout, x_count, x_step, y):
    """0.9 of the axis area over the steps drawn, in single precision."""
    plot_width = fl((layout.x1 - layout.x0) * 0.9)
    plot_height = fl((layout.y1 - layout.y0) * 0.9)
    y_scale = fl(f32(plot_height) / f32(y["count"] * y["step"]))
    x_scale = fl(f32(plot_width) / f32(x_count * x_step))
    return x_scale, y_scale


def value_axis(y_max, y_min, previous=(0.0, 0, 0)):
    """The value axis of the intima-media and vessel graphs: whole numbers
    around equal ends, ends out to whole powers, the step again, the top
    count steps above the bottom, the start a step below it (not below 0),
    two more steps to draw."""
    if abs(y_max - y_min) <= 1e-10:
        y_min = int(y_min) - 1
        y_max = int(y_max) + 1
    step, power, count = step_search_double(y_max - y_min, previous)
    scale = 10.0 ** power
    y_max = int(ceil(y_max / scale)) * scale
    y_min = int(floor(y_min / scale)) * scale
    step, power, count = step_search_double(y_max - y_min, (step, power, count))
    y_max = fl(count * step) + y_min
    start = max(0.0, y_min - step)
    return dict(y_max=y_max, y_min=y_min, step=step, power=power, count=count + 2, start=start)


# ---- Layout ---------------------------------------------------------------

class Layout:
    def __init__(self, text):
        (self.x0, self.y0, self.x1, self.y1, self.dx, self.dy, self.ax, self.ay) = (int(v) for v in text.split(","))


def parse_date(text):
    year, month, day = (int(v) for v in text.split("-"))
    return date(year, month, day)


JULIAN_OF_1970 = 2440588


def julian(day):
    return (day - date(1970, 1, 1)).days + JULIAN_OF_1970


def age_years(birthday, exam):
    """Days from the birthday to the exam over 365.0; an empty birthday is
    day 0 of the Julian count."""
    born = julian(birthday) if birthday is not None else 0
    return (julian(exam) - born) / 365.0


def optional(text):
    return None if text == "-" else float(f32(float(text)))


# ---- Intima-media graphs ------------------------------------------------------

def imt_elements(layout, birthday, exams, series_of_lists, x_title_key=4, y_title_key=5):
    """exams: (date, [value per list]); the lists' series numbers."""
    lists = []
    for index, series in enumerate(series_of_lists):
        points = [(age_years(birthday, day), values[index], series)
                  for day, values in exams if values[index] is not None and values[index] > -1.0]
        lists.append(points)
    curves = [points for points in lists if points]
    all_points = [p for points in lists for p in points]
    x_max = max(p[0] for p in all_points)
    x_min = min(p[0] for p in all_points)
    y_max = max(p[1] for p in all_points)
    y_min = min(p[1] for p in all_points)
    if abs(y_min - y_max) <= 1e-6:
        if abs(y_max) <= 1e-6:
            y_max, y_min = 1.5, 0.0
        else:
            y_max, y_min = y_max * 1.25, y_min * 0.8
    if abs(y_min - y_max) <= 1e-6:
        y_min, y_max = y_min * 0.8, y_max * 1.25
    if abs(x_max - x_min) <= 1e-10:
        x_step, x_power, x_count, x_start = fl(x_max), 0, 2, 0.0
        equal_ages = True
    else:
        equal_ages = False
        x_step, x_power, x_count = step_search_double(x_max - x_min, (0.0, 0, 0))
        scale = 10.0 ** x_power
        x_max = int(ceil(x_max / scale)) * scale
        x_min = int(floor(x_min / scale)) * scale
        x_step, x_power, x_count = step_search_double(x_max - x_min, (x_step, x_power, x_count))
        x_step = fl(ceil(x_step))
        x_start = max(0.0, x_min - x_step)
        x_max = fl(x_count * x_step) + x_start
        x_count += 1
    y = value_axis(y_max, y_min)
    x_scale, y_scale = plot_scales(layout, x_count, x_step, y)

    elements = {}
    labels = []
    label = ""
    points = []
    for i in range(y["count"] + 1):
        v = fl(i * y["step"]) + y["start"]
        if y["step"] > 0.999999:
            if v > 0:
                label = significant(v, integer_digits(v))
        else:
            label = fixed(v, abs(y["power"]))
        labels.append(label)
        points.append((layout.x0 - layout.dx, layout.y1 - (layout.dy + trunc((v - y["start"]) * y_scale))))
    elements[y_title_key] = ("line curve", point_list(points), joined(labels))

    points = []
    for i in range(x_count + 1):
        tick = x_start + fl(i * x_step)
        points.append((trunc((tick - x_start) * x_scale) + layout.x0 - layout.dx, layout.y1 - layout.dy))
    if not equal_ages:
        labels = [fixed(x_start + fl(i * x_step), 0) for i in range(x_count + 1)]
    else:
        labels = ["null", fixed(x_max, 0), "null"]
    elements[x_title_key] = ("line curve", point_list(points), joined(labels))

    for index, curve in enumerate(curves):
        points = [(trunc((x - x_start) * x_scale) + layout.x0 - layout.dx,
                   layout.y1 - trunc((v - y["start"]) * y_scale) - layout.dy) for x, v, _ in curve]
        elements[index] = ("trend point" if len(curve) > 1 else "scatter point", point_list(points), "")
    return elements


def imt_case(layout, fields):
    birthday = parse_date(fields["birthday"])
    exams = []
    for text in fields["exams"].split(";"):
        day, v_max, v_min, v_mean = text.split(":")
        exams.append((parse_date(day), [optional(v_max), optional(v_min), optional(v_mean)]))
    exams.sort(key=lambda e: e[0])
    return imt_elements(layout, birthday, exams, [0, 1, 2])


def rimt_case(layout, fields):
    birthday = parse_date(fields["birthday"])
    exams = []
    for text in fields["exams"].split(";"):
        day, v_mean = text.split(":")
        exams.append((parse_date(day), [optional(v_mean)]))
    exams.sort(key=lambda e: e[0])
    return imt_elements(layout, birthday, exams, [1])


# ---- Vessel quality-analysis graph ------------------------------------------

def completed_years(birthday, today):
    if birthday is None or today < birthday:
        return -1
    years = today.year - birthday.year
    months = years * 12 + (today.month - birthday.month)
    if today.day < birthday.day:
        months -= 1
    if years < 0 or months < 0:
        return -1
    return months // 12


def qas_case(layout, fields):
    birthday = None if fields["birthday"] == "-" else parse_date(fields["birthday"])
    today = parse_date(fields["today"])
    curves = [[], []]
    exams = []
    for text in fields["exams"].split(";"):
        day, right, left = text.split(":")
        exams.append((parse_date(day), optional(right), optional(left)))
    exams.sort(key=lambda e: e[0])
    for day, right, left in exams:
        for side, value in ((0, right), (1, left)):
            if value is not None:
                curves[side].append((fl(age_years(birthday, day)), value))
    all_points = curves[0] + curves[1]
    x_max = max(p[0] for p in all_points)
    x_min = min(p[0] for p in all_points)
    y_max = max(p[1] for p in all_points)
    y_min = min(p[1] for p in all_points)

    years = completed_years(birthday, today)
    span = 100 if years <= 0 else 2 * years
    x_min, x_max = 0.0, float(span)
    x_step, x_power, x_count = step_search_double(span, (0.0, 0, 0))
    scale = 10.0 ** x_power
    x_max = int(ceil(x_max / scale)) * scale
    x_min = int(floor(x_min / scale)) * scale
    x_step, x_power, x_count = step_search_double(x_max - x_min, (x_step, x_power, x_count))
    if x_step < 0.1:
        x_min = float(int(x_min))
        x_step = fl(int(x_max) + 1 - x_min)
        x_count = 1
    x_max = fl(x_count * x_step) + x_min
    y = value_axis(y_max, y_min)
    x_scale, y_scale = plot_scales(layout, x_count, x_step, y)

    elements = {}
    labels = []
    points = []
    for i in range(y["count"] + 1):
        v = fl(i * y["step"]) + y["start"]
        if abs(v) <= 1e-6:
            labels.append("0")
        elif y["step"] > 0.999999:
            labels.append(significant(v, integer_digits(v)))
        else:
            labels.append(fixed(v, abs(y["power"])))
        points.append((layout.x0 - layout.dx, layout.y1 - (trunc((v - y["start"]) * y_scale) + layout.dy)))
    elements[6] = ("line curve", point_list(points), joined(labels))
    decimals = abs(x_power) if abs(x_power) <= 1 else 1
    points = [(trunc(f32(f32(i * x_step) * f32(x_scale))) + layout.x0 - layout.dx, layout.y1 - layout.dy)
              for i in range(x_count + 1)]
    labels = [fixed(x_min + fl(i * x_step), decimals) for i in range(x_count + 1)]
    elements[5] = ("line curve", point_list(points), joined(labels))
    for side in (0, 1):
        if not curves[side]:
            continue
        points = [(trunc((x - x_min) * x_scale) + layout.x0 - layout.dx,
                   layout.y1 - trunc((v - y["start"]) * y_scale) - layout.dy) for x, v in curves[side]]
        elements[side] = ("trend point", point_list(points), "")
    return elements


# ---- Fertility and follicle graphs --------------------------------------------

def single_value_labels(step, power, count, base):
    labels = []
    values = []
    for i in range(count + 1):
        v = f32(f32(i * step) + f32(base))
        if abs(float(v)) <= 1e-6:
            labels.append("0")
        elif step > 0.999999:
            labels.append(significant(float(v), integer_digits(float(v))))
        else:
            labels.append(fixed(float(v), abs(power)))
        values.append(float(v))
    return labels, values


def month_day(day):
    return "%d/%d" % (day.month, day.day)


def ivf_case(layout, fields):
    lmp = parse_date(fields["lmp"])
    points = []
    for text in fields["exams"].split(";"):
        day, value = text.split(":")
        if 0 <= int(day) <= 30:
            points.append((float(int(day)), fl(float(value))))
    points.sort(key=lambda p: p[0])
    y_max = max(p[1] for p in points)
    y_min = min(p[1] for p in points)
    x_min, x_max = 0.0, 31.0
    x_step, x_power, x_count = step_search_keep(x_max - x_min, (0.0, 0, 0))
    if x_step < 0.1:
        x_min = float(int(x_min))
        x_count = 1
        x_step = fl(int(x_max) + 1 - x_min)
    x_max = fl(x_count * x_step) + x_min
    if fields["yrange"] != "-":
        y_min, y_max = (float(v) for v in fields["yrange"].split(","))
    elif abs(y_max - y_min) <= 1e-10:
        y_min, y_max = float(int(y_min) - 1), float(int(y_max) + 1)
    y_step, y_power, y_count = step_search_keep(y_max - y_min, (0.0, 0, 0))
    scale = 10.0 ** y_power
    y_max = int(ceil(y_max / scale)) * scale
    y_min = int(floor(y_min / scale)) * scale
    y_step, y_power, y_count = step_search_keep(y_max - y_min, (y_step, y_power, y_count))
    y_max = fl(y_count * y_step) + y_min
    y_base = max(0.0, y_min - y_step)

    plot_width = f32((layout.x1 - layout.x0) * 0.9)
    plot_height = f32((layout.y1 - layout.y0) * 0.9)
    per_y = f32(plot_height / f32((y_count + 2) * y_step))
    x_ticks = min(x_count + 2, 7)
    per_x = f32(plot_width / f32(x_ticks * x_step))

    elements = {}
    labels, values = single_value_labels(y_step, y_power, y_count + 2, y_base)
    tick_points = [(layout.x0 - layout.dx, layout.y1 - trunc((v - y_base) * float(per_y)) - layout.dy) for v in values]
    elements[6] = ("line curve", point_list(tick_points), joined(labels))
    tick_points = [(int16(trunc(f32(f32(i * x_step) * per_x)) + layout.x0 - layout.dx), layout.y1 - layout.dy)
                   for i in range(x_ticks + 1)]
    labels = [month_day(lmp + timedelta(days=d)) for d in range(0, 31, 5)]
    elements[5] = ("line curve", point_list(tick_points), joined(labels))
    curve = [(trunc((x - x_min) * float(per_x)) + layout.x0 - layout.dx,
              layout.y1 - trunc((v - y_base) * float(per_y)) - layout.dy) for x, v in points]
    elements[0] = ("trend point" if len(points) >= 2 else "scatter point", point_list(curve), "")
    return elements


def flc_case(layout, fields):
    lmp = parse_date(fields["lmp"])
    by_position = {}
    for text in fields["exams"].split(";"):
        day, position, value = text.split(":")
        if not 0 <= int(day) <= 30:
            continue
        # Values of one position on one day are averaged after rounding to
        # the unit's two decimals.
        rounded = fl(trunc(float(f32(float(value))) * 100.0 + 0.5) / 100.0)
        by_position.setdefault(int(position), {}).setdefault(julian(lmp) + int(day), []).append(rounded)
    curves = []
    for position in sorted(by_position):
        days = by_position[position]
        curves.append((position, [(float(d), fl(sum(days[d]) / len(days[d]))) for d in sorted(days)]))
    all_points = [p for _, curve in curves for p in curve]
    y_max = max(p[1] for p in all_points)
    y_min = min(p[1] for p in all_points)
    origin = julian(lmp)
    if abs(y_max - y_min) <= 1e-10:
        y_min, y_max = float(int(y_min) - 1), float(int(y_max) + 1)
    step, power, count = step_search_single(y_max - y_min, (0.0, 0, 0))
    scale = 10.0 ** power
    y_max = int(ceil(y_max / scale)) * scale
    y_min = int(floor(y_min / scale)) * scale
    step, power, count = step_search_single(y_max - y_min, (step, power, count))
    y_max = fl(count * step) + y_min
    y_base = max(0.0, y_min - step)
    per_y = f32((layout.y1 - layout.y0) * 0.9 / float(f32((count + 2) * step)))
    per_day = f32((layout.x1 - layout.x0) * 0.9 / 32)

    elements = {}
    labels, values = single_value_labels(step, power, count + 2, y_base)
    tick_points = [(layout.x0 - layout.dx, layout.y1 - trunc((v - y_base) * float(per_y)) - layout.dy) for v in values]
    elements[32] = ("line curve", point_list(tick_points), joined(labels))
    tick_points = [(int16(trunc(f32(f32(i) * per_day)) + layout.x0 - layout.dx), layout.y1 - layout.dy)
                   for i in range(33)]
    labels = [month_day(lmp + timedelta(days=i)) if i >= 1 and (i - 1) % 5 == 0 else "null" for i in range(33)]
    elements[31] = ("line curve", point_list(tick_points), joined(labels))
    for n, (position, curve) in enumerate(curves):
        points = [(trunc((x - origin) * float(per_day)) + layout.x0 - layout.dx,
                   layout.y1 - trunc((v - y_base) * float(per_y)) - layout.dy) for x, v in curve]
        elements[n + 1] = ("trend point" if len(curve) >= 2 else "scatter point", point_list(points), str(position + 1))
    return elements


# ---- Cases ------------------------------------------------------------------

LAYOUT_A = "60,40,560,340,10,5,600,420"
LAYOUT_B = "30,20,430,260,0,0,450,300"

# (name, kind, layout, fields)
CASES = [
    ("imt-three-exams", "imt", LAYOUT_A,
     {"birthday": "1970-05-15",
      "exams": "2020-01-10:0.8:0.5:0.65;2021-03-02:0.9:0.55:0.7;2022-07-20:1.1:0.6:0.8"}),
    ("imt-mean-only", "imt", LAYOUT_B,
     {"birthday": "1961-11-30", "exams": "2019-02-01:-:-:0.62;2023-09-14:-:-:0.94"}),
    ("imt-equal-ages", "imt", LAYOUT_A,
     {"birthday": "1980-01-01", "exams": "2020-06-01:0.7:0.7:0.7"}),
    ("imt-zero-value", "imt", LAYOUT_B, {"birthday": "1975-03-03", "exams": "2021-04-04:-:-:0"}),
    ("imt-wide-values", "imt", LAYOUT_A,
     {"birthday": "1950-07-07", "exams": "2000-01-01:3.2:1.1:2.4;2010-06-30:6.8:2.2:4.9;2024-02-02:12.5:4:8.1"}),
    ("rimt-two-exams", "rimt", LAYOUT_A, {"birthday": "1966-08-08", "exams": "2018-05-05:0.612;2022-10-10:0.734"}),
    ("rimt-one-exam", "rimt", LAYOUT_B, {"birthday": "1990-12-24", "exams": "2023-01-15:0.5"}),
    ("qas-35-years-11-months", "qas", LAYOUT_A,
     {"birthday": "1988-04-20", "today": "2024-03-25",
      "exams": "2019-05-01:6.2:6.0;2021-07-15:6.5:-;2023-11-30:6.9:6.4"}),
    ("qas-future-birthday", "qas", LAYOUT_B,
     {"birthday": "2025-01-01", "today": "2024-03-25", "exams": "2022-02-02:5.5:-;2023-03-03:5.8:-"}),
    ("qas-no-birthday", "qas", LAYOUT_B, {"birthday": "-", "today": "2024-03-25", "exams": "2023-03-03:-:7.25"}),
    ("ivf-uterus", "ivf", LAYOUT_A, {"lmp": "2024-03-01", "yrange": "-", "exams": "0:6.0;10:7.5;20:8.25"}),
    ("ivf-y-0-to-10", "ivf", LAYOUT_B, {"lmp": "2024-01-28", "yrange": "0,10", "exams": "3:4.0;17:6.5"}),
    ("ivf-one-point", "ivf", LAYOUT_A, {"lmp": "2023-12-20", "yrange": "-", "exams": "12:5.55"}),
    ("ivf-day-31-left-out", "ivf", LAYOUT_B, {"lmp": "2024-02-10", "yrange": "-", "exams": "30:7.1;31:9.9;5:6.3"}),
    ("flc-positions-0-and-3", "flc", LAYOUT_A,
     {"lmp": "2024-03-01", "exams": "5:0:1.2;10:0:1.5;10:3:0.9"}),
    ("flc-two-exams-one-day", "flc", LAYOUT_B, {"lmp": "2024-02-01", "exams": "8:1:1.0;8:1:1.3;14:1:1.8"}),
    ("flc-rounding", "flc", LAYOUT_A, {"lmp": "2024-01-05", "exams": "2:2:2.346;9:2:2.3449"}),
]

KINDS = {"imt": imt_case, "rimt": rimt_case, "qas": qas_case, "ivf": ivf_case, "flc": flc_case}
FIELD_ORDER = ("birthday", "today", "lmp", "yrange", "exams")


def cases_table():
    lines = ["# case\tkind\tlayout\tfields (name=value, separated by '|')"]
    for name, kind, layout, fields in CASES:
        text = "|".join("%s=%s" % (key, fields[key]) for key in FIELD_ORDER if key in fields)
        lines.append("\t".join((name, kind, layout, text)))
    return "\n".join(lines) + "\n"


def expected_table():
    lines = ["# case\telement\tkind\tpoints\tlabels"]
    for name, kind, layout, fields in CASES:
        elements = KINDS[kind](Layout(layout), fields)
        for key in sorted(elements):
            element_kind, points, labels = elements[key]
            lines.append("\t".join((name, str(key), element_kind, points, labels)))
    return "\n".join(lines) + "\n"


def main(argv):
    return value_table.run_tables(argv, [cases_table, expected_table], __doc__, "rules")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
