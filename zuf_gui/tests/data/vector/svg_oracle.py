#!/usr/bin/python3
"""Expected scene dumps for the SVG fixtures in svg/: each <name>.svg is read
with xml.etree by the reader's rules and written as <name>.dump, the format
the reader test prints its scene in."""
import glob
import math
import os
import re
import xml.etree.ElementTree as ET

PATH_COMMANDS = "MmZzLlHhVvCcSsQqTtAaFfPp"
NUMBER_START = "0123456789+-.eE"
PATH_NUMBER_END = " ,\t\n\r" + PATH_COMMANDS
POINTS_NUMBER_END = "+-" + PATH_COMMANDS + " ,\t\n\r"
STYLE_VALUE_START = "0123456789+-.eEaAbBcCdDfF"
STYLE_VALUE_END = " ,;\t\n\r"
STOP, MOVE, LINE, QUAD, CUBIC, ARC, CLOSE = 0, 1, 2, 3, 4, 6, 7


class Missing(Exception):
    pass


def atof(s):
    m = re.match(r"\s*[+-]?(\d+\.?\d*([eE][+-]?\d+)?|\.\d+([eE][+-]?\d+)?)", s)
    return float(m.group(0)) if m else 0.0


def atoi(s):
    m = re.match(r"\s*[+-]?\d+", s)
    return int(m.group(0)) if m else 0


def find_first_of(text, chars, start):
    for i in range(start, len(text)):
        if text[i] in chars:
            return i
    return -1


def f32(v):
    import struct
    return struct.unpack("f", struct.pack("f", v))[0]


def multiply(t, m):
    sx, shy, shx, sy, tx, ty = t
    return [sx * m[0] + shy * m[2], shy * m[3] + sx * m[1], shx * m[0] + sy * m[2],
            sy * m[3] + shx * m[1], tx * m[0] + ty * m[2] + m[4], ty * m[3] + tx * m[1] + m[5]]


def colour(text):
    if text.startswith("#"):
        text = text[1:]
    m = re.match(r"\s*([+-]?)(0[xX])?([0-9a-fA-F]+)", text)
    if not m:
        return 0
    v = int(m.group(3), 16)
    if m.group(1) == "-":
        v = -v
    return v & 0xFFFFFFFF


def number_list(text, most):
    out = [0.0] * most
    o = text.find("(")
    if o < 0:
        return out
    c = text.find(")", o + 1)
    inside = text[o + 1:] if c < 0 else text[o + 1:c]
    i = n = 0
    while i < len(inside) and n < most:
        if inside[i] not in NUMBER_START:
            i += 1
            continue
        out[n] = f32(atof(inside[i:]))
        n += 1
        while i < len(inside) and inside[i] in NUMBER_START:
            i += 1
    return out


class Scene:
    def __init__(self):
        self.paths, self.attrs = [], []

    def begin(self):
        self.attrs.append(dict(fill=0, stroke=0, fc=0xFFFFFFFF, sc=0xFFFFFFFF, sw=1.0, t=[1, 0, 0, 1, 0, 0]))
        self.paths.append([])

    def cur(self):
        return self.paths[-1]

    def base(self, rel):
        p = self.cur()
        if rel and p and 1 <= p[-1][0] <= 6:
            return p[-1][1], p[-1][2]
        return 0.0, 0.0

    def add(self, cmd, pts, rel):
        bx, by = self.base(rel)
        for x, y in pts:
            self.cur().append((cmd, x + bx, y + by))

    def end(self):
        # The last command of an empty path reads as STOP.
        if self.cur() and self.cur()[-1][0] != STOP:
            self.cur().append((STOP, 0, 0))

    def close(self):
        if self.cur() and 1 <= self.cur()[-1][0] <= 6:
            self.cur().append((CLOSE, 0, 0))

    def hv(self, v, rel, horizontal):
        p = self.cur()
        lx, ly = (p[-1][1], p[-1][2]) if p else (0.0, 0.0)
        drawing = bool(p) and 1 <= p[-1][0] <= 6
        if horizontal:
            pt = (v + lx, ly) if rel and drawing else ((v, 0.0) if rel else (v, ly))
        else:
            pt = (lx, v + ly) if rel and drawing else ((0.0, v) if rel else (lx, v))
        p.append((LINE, pt[0], pt[1]))

    def smooth(self, cmd, pts, rel):
        p = self.cur()
        if not p or not 1 <= p[-1][0] <= 6:
            return
        L = p[-1]
        P = p[-2] if len(p) > 1 else (STOP, 0, 0)
        c = (2 * L[1] - P[1], 2 * L[2] - P[2]) if P[0] in (QUAD, CUBIC) else (L[1], L[2])
        bx, by = self.base(rel)
        p.append((cmd, c[0], c[1]))
        for x, y in pts:
            p.append((cmd, x + bx, y + by))


class Reader:
    def __init__(self, scene):
        self.s = scene
        self.group = [1, 0, 0, 1, 0, 0]

    def style(self, st):
        for key in ("fill", "stroke", "stroke-width"):
            at = st.find(key)
            if at < 0:
                continue
            after = at + len(key)
            rest = st[after:].lstrip(" \t")
            if rest.startswith(":") and rest[1:].lstrip(" \t").startswith("none"):
                if key == "fill":
                    self.s.attrs[-1]["fill"] = 0
                elif key == "stroke":
                    self.s.attrs[-1]["stroke"] = 0
                continue
            start = find_first_of(st, STYLE_VALUE_START, after)
            if start < 0:
                raise Missing()
            end = find_first_of(st, STYLE_VALUE_END, start)
            value = st[start:] if end < 0 else st[start:end]
            a = self.s.attrs[-1]
            if key == "fill":
                a["fill"], a["fc"] = 1, colour(value)
            elif key == "stroke":
                a["stroke"], a["sc"] = 1, colour(value)
            else:
                a["stroke"], a["sw"] = 1, atof(value)

    def attributes(self, e):
        a = self.s.attrs[-1]
        st = e.get("style", "")
        if st:
            self.style(st)
        fill = e.get("fill", "")
        if fill == "none":
            a["fill"] = 0
        elif fill:
            a["fill"], a["fc"] = 1, colour(fill)
        stroke = e.get("stroke", "")
        if stroke == "none":
            a["stroke"] = 0
        elif stroke:
            a["stroke"], a["sc"] = 1, colour(stroke)
        sw = e.get("stroke-width", "")
        if sw:
            a["stroke"], a["sw"] = 1, atof(sw)
        tr = e.get("transform", "")
        if tr.startswith("matrix"):
            a["t"] = multiply(a["t"], number_list(tr, 6))
        elif tr.startswith("translate"):
            n = number_list(tr, 2)
            a["t"][4] += n[0]
            a["t"][5] += n[1]
        a["t"] = multiply(a["t"], self.group)

    def path_data(self, d):
        pos = 0
        counts = dict(M=2, L=2, H=1, V=1, C=6, S=4, Q=4, T=2, A=7)
        while pos < len(d):
            at = find_first_of(d, PATH_COMMANDS, pos)
            if at < 0:
                return
            c = d[at]
            rel = c.islower()
            C = c.upper()
            n, frm = [], at
            for _ in range(counts.get(C, 0)):
                start = find_first_of(d, NUMBER_START, frm) if frm < len(d) else -1
                if start < 0:
                    raise Missing()
                end = find_first_of(d, PATH_NUMBER_END, start)
                n.append(atof(d[start:] if end < 0 else d[start:end]))
                frm = len(d) if end < 0 else end
            s = self.s
            if C == "M":
                s.add(MOVE, [(n[0], n[1])], rel)
            elif C == "L":
                s.add(LINE, [(n[0], n[1])], rel)
            elif C == "H":
                s.hv(n[0], rel, True)
            elif C == "V":
                s.hv(n[0], rel, False)
            elif C == "C":
                s.add(CUBIC, [(n[0], n[1]), (n[2], n[3]), (n[4], n[5])], rel)
            elif C == "S":
                s.smooth(CUBIC, [(n[0], n[1]), (n[2], n[3])], rel)
            elif C == "Q":
                s.add(QUAD, [(n[0], n[1]), (n[2], n[3])], rel)
            elif C == "T":
                s.smooth(QUAD, [(n[0], n[1])], rel)
            elif C == "A":
                bx, by = s.base(rel)
                p = s.cur()
                one = lambda v: 1.0 if abs(v - 1.0) <= 1e-10 else 0.0
                p += [(ARC, n[0], n[1]), (ARC, n[2], 0.0), (ARC, one(n[3]), 0.0), (ARC, one(n[4]), 0.0),
                      (ARC, n[5] + bx, n[6] + by)]
            else:
                if C == "Z":
                    s.close()
                frm = at + 1
            pos = frm

    def path(self, e, styled):
        self.s.begin()
        try:
            if styled is e:
                self.path_data(e.get("d", ""))
                self.attributes(e)
            else:
                self.attributes(styled)
                self.path_data(e.get("d", ""))
        except Missing:
            pass
        self.s.end()

    def poly(self, e, close):
        self.s.begin()
        pts = e.get("points", "")
        frm, first = 0, True
        try:
            while frm < len(pts):
                xs = find_first_of(pts, NUMBER_START, frm)
                if xs < 0:
                    break
                xe = find_first_of(pts, POINTS_NUMBER_END, xs + 1)
                x = atof(pts[xs:] if xe < 0 else pts[xs:xe])
                frm = len(pts) if xe < 0 else xe
                ys = find_first_of(pts, NUMBER_START, frm) if frm < len(pts) else -1
                if ys < 0:
                    raise Missing()
                ye = find_first_of(pts, POINTS_NUMBER_END, ys + 1)
                y = atof(pts[ys:] if ye < 0 else pts[ys:ye])
                frm = len(pts) if ye < 0 else ye
                self.s.add(MOVE if first else LINE, [(x, y)], False)
                first = False
            if close:
                self.s.close()
            self.attributes(e)
        except Missing:
            pass
        self.s.end()

    def rect(self, e):
        self.s.begin()
        x, y, w, h = (atoi(e.get(k, "")) for k in ("x", "y", "width", "height"))
        self.s.add(MOVE, [(x, y)], False)
        self.s.add(LINE, [(x + w, y), (x + w, y + h), (x, y + h)], False)
        try:
            self.attributes(e)
            self.s.close()
        except Missing:
            pass
        self.s.end()

    def line(self, e):
        self.s.begin()
        self.s.add(MOVE, [(atoi(e.get("x1", "")), atoi(e.get("y1", "")))], False)
        self.s.add(LINE, [(atoi(e.get("x2", "")), atoi(e.get("y2", "")))], False)
        try:
            self.attributes(e)
        except Missing:
            pass
        self.s.end()

    def ellipse(self, e):
        self.s.begin()
        try:
            self.attributes(e)
            self.s.close()
        except Missing:
            pass
        self.s.end()

    def group_children(self, g):
        for c in g:
            t = tag(c)
            if t == "rect":
                self.rect(c)
            elif t == "line":
                self.line(c)
            elif t == "polyline":
                self.poly(c, False)
            elif t == "path":
                self.path(c, g)
            elif t == "g":
                self.group_children(c)

    def svg_children(self, svg):
        for c in svg:
            t = tag(c)
            if t == "rect":
                self.rect(c)
            elif t == "g":
                tr = c.get("transform", "")
                if tr.startswith("translate"):
                    n = number_list(tr, 2)
                    self.group[4] += n[0]
                    self.group[5] += n[1]
                self.group_children(c)
            elif t == "path":
                self.path(c, c)
            elif t == "line":
                self.line(c)
            elif t == "polyline":
                self.poly(c, False)
            elif t == "polygon":
                self.poly(c, True)
            elif t == "ellipse":
                self.ellipse(c)


def tag(e):
    return e.tag.split("}")[-1] if isinstance(e.tag, str) else ""


def num(v):
    return "%.6f" % (v + 0.0)


def dump(scene):
    out = []
    for i, (p, a) in enumerate(zip(scene.paths, scene.attrs)):
        out.append("path %d fill %d %08X stroke %d %08X width %s transform %s" % (
            i, a["fill"], a["fc"], a["stroke"], a["sc"], num(a["sw"]), " ".join(num(v) for v in a["t"])))
        for cmd, x, y in p:
            out.append("  %d %s %s" % (cmd, num(x), num(y)))
    return "\n".join(out) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name in sorted(glob.glob(os.path.join(here, "svg", "*.svg"))):
        scene = Scene()
        reader = Reader(scene)
        root = ET.parse(name).getroot()
        for svg in [e for e in root.iter() if tag(e) == "svg"]:
            reader.svg_children(svg)
        with open(name[:-4] + ".dump", "w") as f:
            f.write(dump(scene))


main()
