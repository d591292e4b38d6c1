#!/usr/bin/python3
"""Expected drawing texts of the fetal growth curves, worked out from the
layout rules independently of the C++ code.

Each case names a layout (plot top-left and bottom-right corners, the
origin offset and the drawing area's bottom-right corner, in pixels), the
rows of one growth table of the femur length ("ga:lower:middle:upper" in
mm, -1 for no value), the patient's gestational age at the open exam, the
current value (mm) and the earlier exams' values ("value@days before").

Rules:
  x axis length = 0.9 x plot width, y axis length = 0.9 x plot height,
  x scale = x length / 315 (days);
  the largest table value is the largest upper value (from -1); the value
  axis step is 1, 2 or 5 times 10^p for p = floor(log10 max) - 1, then p,
  the first giving 3 to 7 steps (ceil(max / step)); the top is steps x step
  and the y scale y length / top;
  "rounded" is 0.5 added and truncated toward zero;
  y axis: (x0, yb), then per step i the point at bottom - rounded(i x step x
  y scale) - origin y with its label (integer digits as significant digits
  for a step of 1 or more, else |p| decimals), then 40 pixels above the last;
  x axis: weeks 0, 5, ..., 45 at rounded(x scale x 7 x w) + left - origin x,
  then 50 pixels right of week 45, labels the weeks;
  table lines: middle over every row, upper and lower over the last
  band-row-count rows (rows with a band, counted from the end after the
  leading rows without one), -1 values skipped, x = days x x scale + left -
  origin x and y = bottom - value x y scale - origin y truncated toward
  zero; a point within 8 pixels (x and y distances added) of the last one
  written is left out, the last point always written; middle colour
  008000, the others the layout colour;
  measured points: value in range (above -1e-6, below the larger of the top
  and the table maximum plus 1e-6) with a valid GA (1 to 315 days) at
  (rounded(days x x scale + left), rounded(bottom - value x y scale)),
  inside the plot rectangle, minus the origin; otherwise empty.

Pixel arithmetic is single precision, as the rules compute it; labels are
written half away from zero on the exact binary value.

The growth comparison chart: the scale spans 4 to 46 weeks over column 1
(294 days), day d of a GA text weeks x 7 + days - 28 at the column's left +
rounded(d x column width / 294); the scale's points at weeks 4 (left edge),
5 to 45 by 5 and the right edge, labelled "10w" ... "40w" at the tens and
"null" elsewhere; rows per page (chart bottom - grid top) / row height - 3,
pages the items over that, rounded up (one page without item rows when
there is no room or no such page).

  growth_layouts.py --write CASES EXPECTED COMPARE   writes the three tables
  growth_layouts.py --check CASES EXPECTED COMPARE   fails when a table differs
"""

import sys
from decimal import Decimal, ROUND_HALF_UP
from math import ceil, floor, log10

import numpy as np

F = np.float32

CASES = [
    # name, layout, table rows, patient GA, current value, earlier exams
    ("three-rows", "60,40,560,340,10,5,600,420",
     "98:15:20:25;126:30:36:42;154:45:52:59", 120, 31.0, "22@30;40@-10"),
    ("trimmed-band", "30,20,430,260,0,0,450,300",
     "70:-1:5:-1;84:-1:8:-1;98:6:11:16;112:9:14:19;126:-1:17:-1;140:14:20:26;154:17:23:29;168:20:26:32",
     150, 24.0, "12@50;19@20"),
    ("thinned-middle", "20,10,220,210,5,5,240,230",
     "98:0.1:0.2:0.3;99:0.1:0.2:0.3;104:0.12:0.22:0.32;200:0.3:0.4:0.48", 103, 0.25, ""),
    ("out-of-range", "60,40,560,340,10,5,600,420",
     "98:15:20:25;126:30:36:42;154:45:52:59", 200, 80.0, "500@5;30@250"),
    ("large-values", "100,50,900,650,20,10,950,700",
     "100:200:300:400;200:900:1100:1300;280:2000:2500:3000", 250, 2600.0, "1500@40"),
]


def rounded(v):
    # 0.5 added in single precision, then truncated toward zero.
    return int(F(F(v) + F(0.5)))


def half_up(value, decimals):
    q = Decimal(1).scaleb(-decimals)
    return str(Decimal(float(value)).quantize(q, rounding=ROUND_HALF_UP))


def integer_digits(v):
    n = 0
    v = float(v)
    while v > 0.999999:
        v /= 10.0
        n += 1
    return n


def search_step(max_value):
    e = floor(log10(max_value))
    for p in (e - 1, e):
        for m in (1.0, 2.0, 5.0):
            step = m * 10.0 ** p
            count = ceil(max_value / step)
            if count < 3:
                continue
            if count <= 7:
                return F(step), p, count
    return F(0), 0, 0


def parse_table(text):
    rows = []
    for part in text.split(";"):
        ga, low, mid, high = part.split(":")
        rows.append((int(ga), F(float(low)), F(float(mid)), F(float(high))))
    return rows


def band_rows(rows):
    count = len(rows)
    for _, low, _, high in rows:
        if low >= 0 or high >= 0:
            break
        count -= 1
    return count


def join(points):
    return " ".join(f"{x},{y}" for x, y in points)


def expected(case):
    name, layout, table, patient_ga, current, exams = case
    ptlx, ptly, pbrx, pbry, ox, oy, abrx, abry = (int(v) for v in layout.split(","))
    rows = parse_table(table)
    xlen = F(F(pbrx - ptlx) * F(0.9))
    ylen = F(F(pbry - ptly) * F(0.9))
    xscale = F(xlen / F(315.0))
    table_max = F(-1.0)
    for _, _, _, high in rows:
        table_max = max(table_max, high)
    step, power, count = search_step(float(table_max))
    ymax = F(F(count) * step)
    yscale = F(ylen / ymax)
    out = []

    x0 = ptlx - ox
    yb = pbry - oy
    ypoints = [(x0, yb)]
    ylabels = ["0"]
    y = yb
    for i in range(1, count + 1):
        v = F(F(i) * step)
        y = pbry - rounded(F(v * yscale)) - oy
        ypoints.append((x0, y))
        if step > F(0.999999):
            ylabels.append(str(int(Decimal(float(v)).quantize(Decimal(1), rounding=ROUND_HALF_UP))))
        else:
            ylabels.append(half_up(v, abs(power)))
    ypoints.append((x0, y - 40))
    xpoints = []
    xlabels = []
    x = x0
    for w in range(0, 50, 5):
        x = rounded(F(F(xscale * F(7.0)) * F(w))) + ptlx - ox
        xpoints.append((x, yb))
        xlabels.append(str(w))
    xpoints.append((x + 50, yb))

    nband = band_rows(rows)
    for line in (0, 1, 2):
        use = rows if line == 1 else rows[len(rows) - nband:]
        pts = []
        for ga, low, mid, high in use:
            v = (high, mid, low)[line]
            if abs(float(v) + 1.0) <= 0.000001:
                continue
            px = F(F(F(F(ga) * xscale) + F(ptlx)) - F(0.0)) - F(ox)
            py = F(F(F(pbry) - F(v * yscale)) - F(0.0)) - F(oy)
            pts.append((int(np.trunc(px)), int(np.trunc(py))))
        if not pts:
            continue
        written = [pts[0]]
        for k in range(1, len(pts)):
            xw, yw = written[-1]
            if abs(pts[k][0] - xw) + abs(pts[k][1] - yw) > 8 or k == len(pts) - 1:
                written.append(pts[k])
        out.append((name, str(line), join(written), "", "008000" if line == 1 else "layout"))
    out.append((name, "3", join(xpoints), " ".join(xlabels), "layout"))
    out.append((name, "4", join(ypoints), " ".join(ylabels), "layout"))

    def place(value, days):
        value = F(value)
        if not (value > F(-0.000001) and value < max(ymax, table_max) + F(0.000001) and 1 <= days <= 315):
            return ""
        px = rounded(F(F(F(days) * xscale) + F(ptlx)) - F(0.0))
        py = rounded(F(F(pbry) - F(value * yscale)) - F(0.0))
        if not (ptlx <= px <= pbrx and ptly <= py <= pbry):
            return ""
        return f"{px - ox},{py - oy}"

    out.append((name, "current", place(current, patient_ga), "", ""))
    history = []
    for entry in filter(None, exams.split(";")):
        value, before = entry.split("@")
        history.append(place(float(value), patient_ga - int(before)))
    out.append((name, "history", "|".join(history), "", ""))
    return out


# The growth comparison chart of the C++ test: grid origin (40, 100), rows of
# 30 pixels, columns 120, 294, 30, 60 and 90 pixels wide (column 1 30 high),
# three items on fetus 1; pages as "chart bottom/page".
COMPARE_ITEMS = 3
COMPARE_PAGES = ["400/1", "400/-1", "250/1", "250/2", "220/3", "220/4"]
# GA and range texts placed on the scale: the scale's own examples and those
# the test's stored values give.
COMPARE_GA = ["20w3d", "4w0d", "13w0d", "18w4d", "24w2d"]
COMPARE_RANGES = ["12w0d-14w6d", "12w0d-14w0d", "17w4d-19w4d", "23w2d-25w2d"]


def compare_rows():
    origin_x, origin_y, row_height = 40, 100, 30
    widths = [120, 294, 30, 60, 90]
    base = origin_x + widths[0]
    scale = F(F(widths[1]) / F(294.0))

    def ga_days(text):
        weeks, rest = text.split("w")
        return int(weeks) * 7 + int(rest.rstrip("d") or 0) - 28

    def ga_x(days):
        return base + rounded(F(F(days) * scale))

    rows = ["# kind\tkey\tpositions (page: items on page/pages, scale points, labels; ga: x; range: x1, x2)"]
    y = origin_y + 30 // 3 + 2 * row_height
    points = [(base, y)]
    labels = ["null"]
    for w in range(5, 50, 5):
        points.append((base + rounded(F(F(scale * F(7.0)) * F(w - 4))), y))
        labels.append(f"{w}w" if w % 10 == 0 else "null")
    points.append((base + widths[1], y))
    labels.append("null")
    for key in COMPARE_PAGES:
        bottom, page = (int(v) for v in key.split("/"))
        if page == -1:
            on_page, pages = COMPARE_ITEMS, 1
        else:
            per_page = (bottom - origin_y) // row_height - 3
            if per_page <= 0 or page < 1:
                on_page, pages = 0, 1
            else:
                first = per_page * (page - 1)
                last = min(COMPARE_ITEMS, page * per_page)
                on_page = max(last - first, 0)
                pages = -(-COMPARE_ITEMS // per_page)
        rows.append("\t".join(["page", key, f"{on_page}/{pages}", join(points), " ".join(labels)]))
    for text in COMPARE_GA:
        rows.append("\t".join(["ga", text, str(ga_x(ga_days(text))), "", ""]))
    for text in COMPARE_RANGES:
        low, high = text.split("-")
        rows.append("\t".join(["range", text, str(ga_x(ga_days(low))), str(ga_x(ga_days(high))), ""]))
    return rows


def case_rows():
    rows = ["# case\tlayout\ttable (ga:lower:middle:upper mm)\tpatient GA\tcurrent mm\texams (mm@days before)"]
    for name, layout, table, ga, current, exams in CASES:
        rows.append("\t".join([name, layout, table, str(ga), repr(current), exams]))
    return rows


def expected_rows():
    rows = ["# case\telement\tpoints\tlabels\tcolour"]
    for case in CASES:
        rows.extend("\t".join(r) for r in expected(case))
    return rows


def main(argv):
    if len(argv) != 5 or argv[1] not in ("--write", "--check"):
        print(__doc__)
        return 2
    tables = {argv[2]: case_rows(), argv[3]: expected_rows(), argv[4]: compare_rows()}
    if argv[1] == "--write":
        for path, rows in tables.items():
            with open(path, "w", newline="\n") as f:
                f.write("\n".join(rows) + "\n")
        return 0
    failed = False
    for path, rows in tables.items():
        with open(path, newline="\n") as f:
            if f.read() != "\n".join(rows) + "\n":
                print(f"{path} differs from what the rules give")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
