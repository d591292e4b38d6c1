#!/usr/bin/env python3
"""Writes highlight_pieces.txt: how a cell text splits round the case-blind
matches of a highlight text, worked out independently of the C++ code with
str.lower().find in a loop. One case a line: text, highlight and the
pieces, separated by tabs; "-" for a highlight that gives no pieces (the
text is written whole). Plain pieces stand at even positions, matches at
odd ones; a match that ends the text is followed by an empty piece."""

import os

CASES = [
    ("AbcAbc", "BC"),
    ("xyz", "X"),
    ("abc", "q"),
    ("abc", ""),
    ("aaaa", "aa"),
    ("Hello World", "o"),
    ("ABC", "abc"),
    ("Wide first piece", "piece"),
]


def pieces(text, highlight):
    if not highlight:
        return None
    low_text, low_sep = text.lower(), highlight.lower()
    out, pos = [], 0
    while True:
        found = low_text.find(low_sep, pos)
        if found < 0:
            if out:
                out.append(text[pos:])
            break
        out.append(text[pos:found])
        out.append(text[found:found + len(highlight)])
        pos = found + len(highlight)
        if pos >= len(text):
            out.append("")
            break
    return out or None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "highlight_pieces.txt"), "w", newline="\n") as f:
        for text, highlight in CASES:
            p = pieces(text, highlight)
            f.write("%s\t%s\t%s\n" % (text, highlight, "-" if p is None else "\t".join(["|" + s for s in p])))


if __name__ == "__main__":
    main()
