#!/usr/bin/python3
"""Model of moving one column of a header to a new place, as a Python list.

  column_moves.py WIDTHS HIDDEN

WIDTHS is a comma list of column widths, HIDDEN a comma list (maybe empty)
of hidden column numbers. For every pair (FROM, TO) with both from -1 to
the column count (bad indexes included) one line is printed:

  FROM TO ORDER XS

ORDER is the comma list of the original column numbers in their new order;
XS the comma list "column:x" of the visible columns, x being the sum of the
widths of the visible columns before it. Bad or equal indexes leave the
order as it was.
"""
import sys


def main():
    widths = [int(w) for w in sys.argv[1].split(",")]
    hidden = {int(h) for h in sys.argv[2].split(",") if h}
    n = len(widths)
    for frm in range(-1, n + 1):
        for to in range(-1, n + 1):
            order = list(range(n))
            if 0 <= frm < n and 0 <= to < n and frm != to:
                order.insert(to, order.pop(frm))
            xs, x = [], 0
            for c in order:
                if c in hidden:
                    continue
                xs.append("%d:%d" % (c, x))
                x += widths[c]
            print(frm, to, ",".join(str(c) for c in order), ",".join(xs))


if __name__ == "__main__":
    main()
