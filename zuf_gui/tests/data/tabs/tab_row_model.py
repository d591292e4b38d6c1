#!/usr/bin/python3
"""The model of a page control's row of tabs above its pages.

It follows the row's rules on its own: which tabs fit from the first
visible one, where each visible tab goes (the active one at the top, the
others lowered), when the left/right switcher exists and which of its
arrows work, how activating a tab scrolls the row far enough to show it
whole, how the arrows scroll it, and in the cascade style which tabs are
narrowed to begin and end slivers around a run of full tabs that holds the
active one.

Each case is a control with seeded tab widths, control width, margins,
distances and layout values, and a list of steps: "+" adds the next tab
(the first added becomes active), "A<i>" activates tab i, "L" and "R" are
the switcher's arrows. After every step the model writes the state.

Writes tab_row_cases.txt beside this script:
  case <name> <width> <tabMargin> <lrMargin> <distance> <hMargin> <widen>
       <heighten> <switcherWidth> <style> <n> <normal widths...> <steps...>
  step <op> <first> <visible> <switcher> <left> <right> <active>
       then per tab: <width> <form> <shown> <x> <y>   (x y -9999 when hidden)
With --check it writes nothing and fails when the file differs from what
the model gives (so the file cannot drift from the model).
"""

import os
import random
import sys

BEGIN, MIDDLE, END = 0, 1, 2
BEGIN_WIDTH, END_WIDTH = 10, 30
GAP_BEGIN, GAP_END = -2, -5
MIN_MIDDLE_WIDTH = 8  # the tests' "ZUF_MinHorizonalTabWidth"
HIDDEN = -9999


class Tab:
    def __init__(self, normal):
        self.normal = normal
        self.width = normal
        self.posi = MIDDLE
        self.active = False
        self.shown = False
        self.x = HIDDEN
        self.y = HIDDEN
        self.cascade = False

    def set_width(self, w):
        if self.posi == MIDDLE:
            w = max(w, MIN_MIDDLE_WIDTH)
        self.width = w

    def set_posi(self, posi):
        if not self.cascade or posi == self.posi:
            return
        self.posi = posi
        self.set_width({BEGIN: BEGIN_WIDTH, MIDDLE: self.normal, END: END_WIDTH}[posi])


class Row:
    def __init__(self, width, tab_margin, lr_margin, distance, h_margin, widen, heighten, lrw, style):
        self.W = width
        self.tab_margin = tab_margin
        self.lr_margin = lr_margin
        self.distance = distance
        self.hm = h_margin
        self.widen = widen
        self.heighten = heighten
        self.lrw = lrw
        self.style = style
        self.layout_all = style == 1
        self.tabs = []
        self.first = 0
        self.switcher = False
        self.left = False
        self.right = False
        self.active = None

    # --- widths ---
    def visible_num(self):
        count = len(self.tabs)
        if self.first < 0 or self.first > count:
            self.first = 0
        room = self.W - self.lr_margin - (self.lrw if self.switcher else 0)
        total, n = 0, 0
        for i in range(self.first, count):
            total += self.tabs[i].width
            if total > room:
                break
            n += 1
        return n

    def total_width(self):
        total = sum(t.width for t in self.tabs)
        n = len(self.tabs)
        if n >= 2:
            total += (n - 1) * (self.widen + self.distance) + self.tab_margin
        return total

    def gap(self, i):
        if self.style != 1:
            return self.distance
        if self.tabs[i].posi == BEGIN:
            return GAP_BEGIN
        if i + 1 < len(self.tabs) and self.tabs[i + 1].posi == END:
            return GAP_END
        return self.distance

    def gap_by_type(self, posi):
        if self.style != 1:
            return self.distance
        return {BEGIN: GAP_BEGIN, END: GAP_END}.get(posi, self.distance)

    # --- the switcher ---
    def reset_arrows(self):
        if self.switcher:
            self.left = self.first > 0
            self.right = self.first + self.visible_num() < len(self.tabs)

    def create_switcher(self):
        if self.switcher or self.total_width() < self.W - self.lr_margin:
            return
        self.switcher = True
        self.reset_arrows()
        if self.style == 1:
            self.left, self.right = False, True

    def delete_switcher(self):
        self.first = 0
        self.switcher = False

    # --- layout ---
    def layout_common(self):
        count = len(self.tabs)
        for t in self.tabs:
            t.shown = False
        first = max(0, self.first)
        if self.layout_all:
            s = 0
            for i in range(min(first, count) - 1, -1, -1):
                t = self.tabs[i]
                s += t.width + self.gap(i) + self.hm
                t.x, t.y = -s, 0 if i == self.active else self.heighten
                t.shown = True
        n = count - first if self.layout_all else self.visible_num()
        x = self.tab_margin
        for placed, i in enumerate(range(first, count)):
            if placed >= n:
                break
            t = self.tabs[i]
            t.x, t.y = x, 0 if i == self.active else self.heighten
            x += t.width + self.gap(i) + self.hm
            t.shown = True

    def try_cascade(self, a):
        n = len(self.tabs)
        if n == 0:
            return
        room = self.W - self.tab_margin - (self.lrw if self.switcher else 0)

        def full(i):
            return self.gap_by_type(MIDDLE) + self.hm + self.tabs[i].normal

        begin_slot = BEGIN_WIDTH + self.gap_by_type(BEGIN) + self.hm
        end_slot = END_WIDTH + self.gap_by_type(END) + self.hm
        # The last full tab counted from the start.
        last, total = n - 1, 0
        for i in range(n):
            total += full(i)
            if total + (n - i - 1) * end_slot > room:
                last = i - 1
                break
        first = 0
        if last < a:
            first, total = 0, 0
            for k in range(n - 1, -1, -1):
                total += full(k)
                if total + k * begin_slot > room:
                    first = k + 1
                    break
            last = n - 1
            if a < first:
                first = last = a
                s = full(a)

                def over():
                    return first * begin_slot + (n - last - 1) * end_slot + s > room

                for _ in range(n):
                    if first > 0:
                        first -= 1
                        s += full(first)
                        if over():
                            first += 1
                            break
                    if last < n - 1:
                        last += 1
                        s += full(last)
                        if over():
                            last -= 1
                            break
        for i, t in enumerate(self.tabs):
            t.set_posi(END if i > last else MIDDLE if i >= first else BEGIN)
        if self.switcher:
            self.left, self.right = first > 0, last < n - 1

    def layout(self):
        if self.style == 1:
            # The cascade's run fits the room: the row starts at tab 0.
            self.first = 0
            self.try_cascade(max(0, self.active if self.active is not None else -1))
        self.layout_common()

    def refresh(self):
        self.layout()
        if self.switcher and self.style != 1:
            self.reset_arrows()

    # --- activation and scrolling ---
    def make_visible(self, i):
        if self.tabs[i].width > self.W or i < self.first:
            self.first = i
        else:
            room = self.W - self.lr_margin - (self.lrw if self.switcher else 0)
            total = 0
            for j in range(i, -1, -1):
                total += self.tabs[j].width
                if total > room:
                    self.first = max(self.first, j + 1)
                    break
        self.refresh()

    def activate(self, i):
        old = self.active
        self.active = i
        if not self.layout_all:
            if i < self.first:
                self.first = i
            if self.switcher:
                if self.lrw + self.total_width() < self.W - self.lr_margin:
                    self.delete_switcher()
            else:
                self.create_switcher()
        if i == old:
            if not self.switcher:
                self.make_visible(i)
            return
        t = self.tabs[i]
        if not t.active:
            t.active = True
            t.set_width(t.normal)
        if old is not None:
            o = self.tabs[old]
            o.set_width(o.normal)
            o.active = False
        self.make_visible(i)
        self.make_visible(i)

    def add(self, normal):
        t = Tab(normal)
        t.cascade = self.style == 1
        self.tabs.append(t)
        self.create_switcher()
        self.refresh()
        if self.active is None:
            self.activate(0)

    def scroll_left(self):
        if self.style == 1:
            if self.active is not None and self.active > 0:
                self.activate(self.active - 1)
            self.layout()
            return
        if self.first > 0:
            self.first -= 1
            self.refresh()

    def scroll_right(self):
        if not self.switcher:
            return
        if self.style == 1:
            if self.active is not None and self.active + 1 < len(self.tabs):
                self.activate(self.active + 1)
            self.layout()
            return
        rest = sum(t.width for t in self.tabs[max(0, self.first):])
        if rest <= self.W - self.lr_margin - self.lrw:
            return
        if self.first < len(self.tabs) - 1:
            self.first += 1
            self.refresh()

    def state(self, op):
        fields = [op, self.first, self.visible_num(), int(self.switcher),
                  int(self.left) if self.switcher else -1, int(self.right) if self.switcher else -1,
                  -1 if self.active is None else self.active]
        for t in self.tabs:
            fields += [t.width, t.posi, int(t.shown), t.x if t.shown else HIDDEN, t.y if t.shown else HIDDEN]
        return "step " + " ".join(str(f) for f in fields)


def make_cases():
    rng = random.Random(112)
    cases = []
    # The cascade example: five tabs, two of which fit in full width, the
    # fourth one activated.
    cases.append(("cascade_example", 400, 0, 0, 4, 0, 0, 3, 60, 1, [110, 110, 110, 110, 110], ["A3", "R", "L", "A0"]))
    for k in range(60):
        style = 1 if k % 3 == 2 else 0
        n = rng.randint(2, 9)
        widths = [rng.randint(30, 140) for _ in range(n)]
        width = rng.randint(180, 620)
        distance = rng.randint(0, 6)
        steps = []
        for _ in range(10):
            r = rng.random()
            if r < 0.5:
                steps.append("A%d" % rng.randrange(n))
            elif r < 0.75:
                steps.append("R")
            else:
                steps.append("L")
        cases.append(("seed%d" % k, width, rng.randint(0, 20), rng.randint(0, 30), distance, rng.randint(0, 3),
                      rng.randint(0, 3), rng.randint(0, 4), rng.randint(40, 70), style, widths, steps))
    return cases


def table():
    lines = []
    for (name, width, tab_margin, lr_margin, distance, hm, widen, heighten, lrw, style, widths,
         steps) in make_cases():
        lines.append(" ".join(str(v) for v in ["case", name, width, tab_margin, lr_margin, distance, hm, widen,
                                                 heighten, lrw, style, len(widths)] + widths + steps))
        row = Row(width, tab_margin, lr_margin, distance, hm, widen, heighten, lrw, style)
        for w in widths:
            row.add(w)
            lines.append(row.state("+"))
        for op in steps:
            if op == "L":
                row.scroll_left()
            elif op == "R":
                row.scroll_right()
            else:
                # A refused or repeated activation is the control's own
                # business; the model follows SetActivePage.
                row.activate(int(op[1:]))
            lines.append(row.state(op))
        lines.append("end")
    return "\n".join(lines) + "\n"


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tab_row_cases.txt")
    text = table()
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                print("tab_row_cases.txt differs from the model: run tab_row_model.py", file=sys.stderr)
                return 1
        return 0
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
