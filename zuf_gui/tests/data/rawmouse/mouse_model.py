#!/usr/bin/python3
"""Model of the raw mouse's rules, independent of its code: reads buffered
mouse states, one per line, "<ms> <dx> <dy> <dz> <b0> <b1> <modifiers>"
(the clock when the state is read; button bytes as numbers), and prints the
input items and window messages they make, one per line:
  "ki <kind> <value> <code> <modifiers>"  and  "msg <wParam> <lParam>".

Rules: movement packs x into the low and y into the high 16 bits of a
32-bit value, taken as signed; no item without movement. A button whose
high bit falls is released (action 1); one whose high bit rises is a double
click (action 3) when at most 300 ms passed since that button's last press
(the last press time then goes back to 0), else a press (action 0) and the
last press time becomes now. Button codes: first button release 1, press 0,
double 2; second 4, 3, 5 (exchanged with --swapped).
The wheel (signed 16 bits) sends wParam 1 when positive, 0 when negative,
lParam its size.

Usage: mouse_model.py [--swapped] <states file>
"""

import sys


def main():
    swapped = "--swapped" in sys.argv[1:-1]
    codes = [(1, 0, 2), (4, 3, 5)]
    if swapped:
        codes.reverse()
    previous = [0, 0]
    last_press = [0, 0]
    out = []
    with open(sys.argv[-1]) as f:
        lines = f.read().splitlines()
    for line in lines:
        if not line.strip():
            continue
        ms, dx, dy, dz, b0, b1, mods = (int(v) for v in line.split())
        packed = (dx & 0xFFFF) | ((dy & 0xFFFF) << 16)
        if packed >= 1 << 31:
            packed -= 1 << 32
        if packed != 0:
            out.append("ki 3 %d 0 0" % packed)
        for b, now in enumerate((b0, b1)):
            was_down = previous[b] & 0x80
            is_down = now & 0x80
            release, press, double = codes[b]
            if was_down and not is_down:
                out.append("ki 4 1 %d %d" % (release, mods))
            elif not was_down and is_down:
                if (ms - last_press[b]) % (1 << 64) <= 300:
                    out.append("ki 4 3 %d %d" % (double, mods))
                    last_press[b] = 0
                else:
                    out.append("ki 4 0 %d %d" % (press, mods))
                    last_press[b] = ms
            previous[b] = now
        wheel = dz & 0xFFFF
        if wheel >= 1 << 15:
            wheel -= 1 << 16
        if wheel != 0:
            out.append("msg %d %d" % (1 if wheel > 0 else 0, abs(wheel) & 0xFFFF))
    for line in out:
        print(line)


if __name__ == "__main__":
    main()
