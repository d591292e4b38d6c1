#!/usr/bin/python3
"""The model of a horizontal tool bar's four expansion layouts.

It follows the layout rules on its own: which buttons a bar of largest
size W x H shows, where each shown button goes, the bar's size and place
after the layout, and the control button (page-down / expand) with its
place and size when buttons are hidden. A layout may refuse a row that
would end with more than one standard slot free; the model marks such a
case "stopped" (the bar then keeps its buttons where they were).

Layouts: 0 diagonal, 1 anti-diagonal, 2 single row, 3 single row for the
touch pad (the plain bar's is the single row), 4 the expanding system
bar's touch-pad row (the single row, every shown button 5 lower).

Writes layout_cases.txt beside this script, one case per line:
  case <name> <type> <W> <H> <bw> <bh> <hm> <vm> <ax> <ay> <cw> <ch> <n>
       <widths...> => <stopped> <last> <barX> <barY> <barW> <barH>
       <ctl> <ctlX> <ctlY> <ctlW> <ctlH> <x y per shown button...>
(<ctl> is 1 with a control button, else 0 and four zeros follow.)
With --check it writes nothing and fails when the file differs from what
the model gives.
"""

import os
import random
import sys


def diagonal(W, H, bw, bh, hm, vm, ax, ay, cw, ch, widths):
    P = bw + hm
    R = vm + bh
    last = -1
    x, y, right, height = hm, vm, hm, vm + R
    overflow = False
    places = []
    for w in widths:
        remaining = W - x
        # The bar grown by one more row would pass H: this is the last row.
        if H - height < R:
            if 2 * P < remaining < 3 * P and w > P:
                return None
        elif remaining < w + hm and remaining > P:
            return None
        if x + w + hm <= W:
            places.append((x, y))
            x += w + hm
            right = max(right, x)
        elif height + R <= H:
            y += R
            height += R
            places.append((hm, y))
            x = hm + w + hm
        else:
            overflow = True
            break
        last += 1
    ctl = (hm, vm, bw, bh) if overflow else None
    return last, (ax, ay, right, height), ctl, places


def from_right(width, height, reserve, R, hm, widths, last):
    places = []
    x, y = width, height - R
    for w in widths[: last + 1]:
        x -= w + hm
        if x < reserve:
            x = width - w - hm
            y -= R
        places.append((x, y))
    return places


def antidiag(W, H, bw, bh, hm, vm, ax, ay, cw, ch, widths):
    P = bw + hm
    R = vm + bh
    limit = W
    for _ in range(2):
        last, x, row, height, overflow = -1, hm, 0, R, False
        for w in widths:
            x += w + hm
            if x <= limit:
                row = max(row, x)
            elif height + R <= H:
                height += R
                x = w + 2 * hm
            else:
                overflow = True
                limit -= P
                break
            last += 1
        if not overflow:
            break
    reserve = P if overflow else 0
    width = row + reserve
    places = from_right(width, height, reserve, R, hm, widths, last)
    ctl = (0, (height - bh) // 2, cw, ch) if overflow else None
    return last, (ax - width + W, ay - height, width, height), ctl, places


def single_row(W, H, bw, bh, hm, vm, ax, ay, cw, ch, widths, lower=0):
    R = vm + bh

    def measure(limit):
        last, x, row = -1, hm, 0
        for w in widths:
            nxt = x + w + hm
            if nxt <= limit:
                last += 1
                row = max(row, nxt)
                x = nxt
            elif 2 * R > H:
                return last, row, True
        return last, row, False

    last, row, overflow = measure(W - hm)
    if overflow:
        last, row, _ = measure(W - hm - cw)
    reserve = hm + cw if overflow else hm
    width = row + reserve
    places = [(x, y + lower) for x, y in from_right(width, R, reserve, R, hm, widths, last)]
    ctl = (0, (R - bh) // 2, cw, ch) if overflow else None
    return last, (ax - width, ay - R, width, R), ctl, places


def layout(kind, *args):
    if kind == 0:
        return diagonal(*args)
    if kind == 1:
        return antidiag(*args)
    if kind in (2, 3):
        return single_row(*args)
    return single_row(*args, lower=5)


def cases():
    rng = random.Random(20261219)
    out = []
    # The two worked examples first.
    out.append(("antidiag_example", 1, 300, 40, 32, 32, 4, 4, 500, 400, 32, 32, [32] * 10))
    out.append(("single_row_example", 2, 200, 40, 40, 30, 5, 5, 600, 500, 30, 30, [40] * 6))
    for i in range(240):
        kind = i % 5
        bw = rng.randint(20, 40)
        bh = rng.randint(20, 40)
        hm = rng.randint(0, 8)
        vm = rng.randint(0, 8)
        rows = rng.randint(1, 3) if kind in (0, 1) else 1
        H = rows * (bh + vm) + vm + rng.randint(0, bh // 2)
        W = rng.randint(2, 9) * (bw + hm) + rng.randint(0, bw)
        n = rng.randint(1, 14)
        if kind in (0, 1) and rows > 1:
            # Several rows are laid out with standard buttons.
            widths = [bw] * n
        else:
            widths = [rng.randint(bw // 2, bw + bw // 2) for _ in range(n)]
        cw = rng.randint(16, 32)
        ch = rng.randint(16, bh)
        ax = rng.randint(W + 10, 1200)
        ay = rng.randint(H + 10, 900)
        out.append(("seed%d" % i, kind, W, H, bw, bh, hm, vm, ax, ay, cw, ch, widths))
    return out


def render():
    lines = []
    for name, kind, W, H, bw, bh, hm, vm, ax, ay, cw, ch, widths in cases():
        head = "case %s %d %d %d %d %d %d %d %d %d %d %d %d %s" % (
            name, kind, W, H, bw, bh, hm, vm, ax, ay, cw, ch, len(widths), " ".join(map(str, widths)))
        result = layout(kind, W, H, bw, bh, hm, vm, ax, ay, cw, ch, widths)
        if result is None:
            lines.append(head + " => 1")
            continue
        last, bar, ctl, places = result
        tail = [0, last] + list(bar) + ([1] + list(ctl) if ctl else [0, 0, 0, 0, 0])
        for x, y in places:
            tail += [x, y]
        lines.append(head + " => " + " ".join(map(str, tail)))
    return "\n".join(lines) + "\n"


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layout_cases.txt")
    text = render()
    if "--check" in sys.argv:
        with open(path) as f:
            if f.read() != text:
                sys.exit("layout_cases.txt differs from the model; run layout_model.py")
        return
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
