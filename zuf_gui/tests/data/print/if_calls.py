#!/usr/bin/python3
"""The painter calls that the area-tree walker makes for every page of an
IF file, read with Python's own XML parser: one line per call, in order,
fields separated by "|".

  page|<index>                       a page starts (not a painter call)
  font|<face>|<points %.6f>|<bold>   SetFont (the face after the alias table)
  align|<code>                       SetTextAlign
  pen|<ARGB hex>                     SetPenColor
  width|<millimetres %.6f>           SetLineWidth
  line|<x1>|<y1>|<x2>|<y2>           DrawLine
  text|<x>|<y>|<text>                DrawText
  image|<x>|<y>|<w>|<h>|<path>|<type> DrawImageFile
  skip|<element>                     an element the walker reports and skips

A length L (millipoints) is trunc(L / (72000.00001799999 / dpi)); positions
add the origin first. The font size is trunc(size * dpi / base) / 2834.64567
* 2.854 rounded to single precision.

Usage: if_calls.py <file.if> <draw dpi> <base dpi>
"""

import math
import re
import struct
import sys
import xml.etree.ElementTree as ET

STEP = 72000.00001799999
BLACK = 0xFF000000
ALIASES = {
    "微软雅黑": "WenQuanYi Zen Hei",
    "Myriad Pro": "DejaVu Sans", "sans-serif": "DejaVu Sans", "Helvetica": "DejaVu Sans", "Arial": "DejaVu Sans",
    "Times": "DejaVu Serif", "Times Roman": "DejaVu Serif", "Times-Roman": "DejaVu Serif",
    "Times New Roman": "DejaVu Serif", "serif": "DejaVu Serif",
    "Courier": "DejaVu Sans Mono", "monospace": "DejaVu Sans Mono",
}
XLINK = "{http://www.w3.org/1999/xlink}href"


def atoi(text):
    text = (text or "").lstrip()
    digits = ""
    for i, ch in enumerate(text):
        if ch.isdigit() or (i == 0 and ch in "+-"):
            digits += ch
        else:
            break
    try:
        return int(digits)
    except ValueError:
        return 0


def local(tag):
    return tag.split("}")[-1]


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


class Walker:
    def __init__(self, dpi, base, out):
        self.dpi, self.base, self.out = dpi, base, out
        self.family = "微软雅黑"
        self.weight = 400
        self.size = 10000

    def px(self, value):
        return math.trunc(value / (STEP / self.dpi))

    def emit(self, *fields):
        self.out.append("|".join(str(f) for f in fields))

    def page(self, node):
        self.emit("page", atoi(node.get("index")))
        for child in node:
            if local(child.tag) == "content":
                for view in child:
                    if local(view.tag) == "viewport":
                        self.group(view, (0, 0))

    def translate(self, text):
        dx = dy = 0
        if not text:
            return dx, dy
        o, c, e = text.find("("), text.find(","), text.find(")")
        if o < 0 or c < 0 or e < 0:
            return dx, dy
        if c > o:
            dx = atoi(text[o + 1:c])
        if e > c:
            dy = atoi(text[c + 1:e])
        return dx, dy

    def group(self, node, origin):
        dx, dy = self.translate(node.get("transform"))
        child_origin = (origin[0] + dx, origin[1] + dy)
        for child in node:
            self.element(local(child.tag), child, child_origin)

    def element(self, name, node, origin):
        if name == "border-rect":
            self.border(node, origin)
        elif name == "font":
            self.font(node)
        elif name == "text":
            self.text(node, origin)
        elif name == "image":
            self.image(node, origin)
        elif name in ("g", "viewport"):
            self.group(node, origin)
        elif name == "rect":
            self.rect(node, origin)
        elif name == "clip-rect":
            pass
        else:
            self.emit("skip", name)

    def border(self, node, origin):
        left = self.px(atoi(node.get("x")) + origin[0])
        top = self.px(atoi(node.get("y")) + origin[1])
        right = left + self.px(atoi(node.get("width")))
        bottom = top + self.px(atoi(node.get("height")))
        self.emit("pen", "%08X" % BLACK)
        for edge, line in (("top", (right, top, left, top)), ("left", (left, top, left, bottom)),
                           ("bottom", (left, bottom, right, bottom)), ("right", (right, bottom, right, top))):
            if node.get(edge):
                self.emit("width", "%.6f" % f32(0.35277778))
                self.emit("line", *line)

    def font(self, node):
        family, weight, size = node.get("family"), node.get("weight"), node.get("size")
        if family:
            self.family = "Times" if family == "any" else family
        if weight:
            self.weight = atoi(weight)
            if self.weight not in (400, 700):
                self.emit("skip", "weight")
        if size:
            self.size = atoi(size)
        scaled = self.size * self.dpi // self.base
        points = f32(scaled / 2834.64567 * 2.854)
        self.emit("font", ALIASES.get(self.family, self.family), "%.6f" % points, int(self.weight == 700))
        self.emit("align", 24)

    def text(self, node, origin):
        self.emit("pen", "%08X" % BLACK)
        x = self.px(atoi(node.get("x")) + origin[0])
        y = self.px(atoi(node.get("y")) + origin[1])
        if node.text:
            self.emit("text", x, y, node.text)
        for child in node:
            self.emit("skip", local(child.tag))
            if child.tail:
                self.emit("text", x, y, child.tail)

    def image(self, node, origin):
        href = node.get(XLINK) or ""
        if not href.startswith("file:///"):
            return
        escapes = {"%25": "%", "%23": "#", "%7b": "{", "%7d": "}", "%5e": "^"}
        path = re.sub("%25|%23|%7b|%7d|%5e", lambda m: escapes[m.group(0)], href[7:])
        x = self.px(atoi(node.get("x")) + origin[0])
        y = self.px(atoi(node.get("y")) + origin[1])
        self.emit("image", x, y, self.px(atoi(node.get("width"))), self.px(atoi(node.get("height"))), path,
                  node.get("type") or "")

    def rect(self, node, origin):
        left = self.px(atoi(node.get("x")) + origin[0])
        top = self.px(atoi(node.get("y")) + origin[1])
        width = self.px(atoi(node.get("width")))
        height_attribute = atoi(node.get("height"))
        rows = self.px(height_attribute)
        if height_attribute > 0 and rows < 1:
            rows = 1
        fill = node.get("fill") or ""
        digits = ""
        for ch in fill[1:]:
            if ch in "0123456789abcdefABCDEF":
                digits += ch
            else:
                break
        colour = (abs(int(digits, 16)) if digits else 0) & 0xFFFFFFFF
        self.emit("pen", "%08X" % (colour | BLACK))
        for r in range(rows):
            self.emit("line", left, top + r, left + width, top + r)
        self.emit("pen", "%08X" % BLACK)


def calls(path, dpi, base):
    out = []
    walker = Walker(dpi, base, out)
    root = ET.parse(path).getroot()
    for sequence in root:
        if local(sequence.tag) != "page-sequence":
            continue
        for page in sequence:
            walker.page(page)
    return out


def main():
    path, dpi, base = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    sys.stdout.write("".join(line + "\n" for line in calls(path, dpi, base)))


if __name__ == "__main__":
    main()
