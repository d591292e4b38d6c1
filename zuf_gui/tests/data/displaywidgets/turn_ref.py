#!/usr/bin/python3
"""The turn about a centre from one point to another, in whole degrees: the
difference of the two directions (atan2, y pointing down, so that a turn
clockwise on the screen is positive), brought into -180..180 and rounded.

Usage: turn_ref.py <cx> <cy> <fx,fy,tx,ty> ...   (one result per line)
"""

import math
import sys


def main():
    cx, cy = int(sys.argv[1]), int(sys.argv[2])
    for case in sys.argv[3:]:
        fx, fy, tx, ty = (int(v) for v in case.split(","))
        d = math.atan2(ty - cy, tx - cx) - math.atan2(fy - cy, fx - cx)
        while d > math.pi:
            d -= 2 * math.pi
        while d <= -math.pi:
            d += 2 * math.pi
        print(round(math.degrees(d)))


if __name__ == "__main__":
    main()
