#!/usr/bin/env python3
"""Reference pictures of rulers painted through their adapters.

Each scene is a 200 x 150 framework screen of one background colour with
ruler outlines drawn on it: straight segments between pixel ends (both ends
drawn, the slanted ones always walked from the same end with the midpoint
decision d >= 0 stepping), in the ruler's pen colour, and for a ruler with
a side line the 4-neighbours of its outline that are not outline pixels, in
the side-line colour. Colours are straight-alpha 0xAARRGGBB words blended
source-over with the framework's integer rule.

    make_adapter_refs.py <dir>          write <dir>/<scene>.argb
    make_adapter_refs.py --check <dir>  exit 1 when a file differs
    make_adapter_refs.py --png in.argb out.png width height
"""

import pathlib
import sys

from PIL import Image

# The toolkit's line walk and the reference files' command line, shared
# with the other reference scripts.
_top = pathlib.Path(__file__).resolve().parent
while not (_top / "zuf_gui" / "tests" / "support").is_dir():
    _top = _top.parent
sys.path.insert(0, str(_top / "zuf_gui" / "tests" / "support"))
sys.path.insert(0, str(_top / "gaugework" / "tests" / "support"))
from reference_files import argb_bytes, run  # noqa: E402
from framework_lines import segment  # noqa: E402

WIDTH, HEIGHT = 200, 150
BACKGROUND = 0xFF202020
SIDE = 0xFF707070
ACTIVE = 0xFF00FF00      # layout "RULER_ACTIVE_COLOR" 65280
INACTIVE = 0xFFFFFF00    # layout "RULER_INACTIVE_COLOR" 16776960
WHITE = 0xFFFFFFFF
MAPPED = 0xFF3366CC      # the colour map's entry for the inactive role
HOVER = 0xFFFF3030       # the presets' active ruler colour

LINE_A = [(20, 20), (90, 45)]
LINE_B = [(20, 80), (95, 120)]
ELLIPSE = [(185, 75), (182, 83), (175, 91), (163, 95), (150, 97), (137, 95), (125, 91), (118, 83),
           (115, 75), (118, 67), (125, 59), (137, 55), (150, 53), (163, 55), (175, 59), (182, 67), (185, 75)]

# scene -> rulers: (polyline, pen colour, side-line colour or None). A new
# pen colour takes the side line away: the ruler lit under the cursor is its
# bare outline in the presets' active colour.
SCENES = {
    "roles": [(LINE_A, ACTIVE, None), (LINE_B, INACTIVE, SIDE), (ELLIPSE, WHITE, None)],
    "colour_map": [(LINE_A, ACTIVE, None), (LINE_B, MAPPED, SIDE), (ELLIPSE, MAPPED, SIDE)],
    "hover": [(LINE_B, HOVER, None)],
    "side_line": [(LINE_A, ACTIVE, None), (LINE_B, INACTIVE, SIDE)],
}




def outline(points):
    dots = []
    for p, q in zip(points, points[1:]):
        for dot in segment(p, q):
            if dot not in dots:
                dots.append(dot)
    return dots


def side_line(dots):
    taken = set(dots)
    side = []
    for x, y in dots:
        for n in ((x, y - 1), (x, y + 1), (x - 1, y), (x + 1, y)):
            if n not in taken and n not in side:
                side.append(n)
    return side


def blend(dst, src):
    """Straight-alpha source-over, integer, of two 0xAARRGGBB words."""
    sa = src >> 24
    if sa == 255:
        return src
    if sa == 0:
        return dst
    da = dst >> 24
    oa = sa + da * (255 - sa) // 255
    out = oa << 24
    for shift in (16, 8, 0):
        s = (src >> shift) & 0xFF
        d = (dst >> shift) & 0xFF
        c = (s * sa + d * da * (255 - sa) // 255) // oa if oa else 0
        out |= c << shift
    return out


def render(rulers):
    image = Image.new("RGBA", (WIDTH, HEIGHT))
    pixels = [BACKGROUND] * (WIDTH * HEIGHT)

    def put(x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            pixels[y * WIDTH + x] = blend(pixels[y * WIDTH + x], colour)

    for points, pen, side in rulers:
        dots = outline(points)
        for x, y in dots:
            put(x, y, pen)
        if side is not None:
            for x, y in side_line(dots):
                put(x, y, side)
    image.putdata([((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, p >> 24) for p in pixels])
    return image


def main(argv):
    return run(argv, __doc__, lambda folder: {"%s/%s.argb" % (folder, name): argb_bytes(render(rulers))
                                              for name, rulers in SCENES.items()})


if __name__ == "__main__":
    sys.exit(main(sys.argv))
