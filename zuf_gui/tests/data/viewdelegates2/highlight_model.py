#!/usr/bin/python3
"""The model of how a cell text is split around the matches of its
highlight text, for the cell painters of the item views.

Pieces alternate: even positions are plain text, odd positions are matches
(in the text's own letters). Both texts are compared in lower case; the scan
goes on behind each match. A highlight that is empty or not found leaves the
text whole, one piece.

Writes highlight_pieces.txt beside this script: one case a line, the text,
the highlight, the number of pieces and the pieces, separated by tabs.
With --check it writes nothing and fails when the file differs from what
the model gives (so the file cannot drift from the model).
"""

import os
import sys

CASES = [
    ("AbcAbc", "BC"),
    ("xyz", "X"),
    ("abc", "q"),
    ("abc", ""),
    ("abc", "ABC"),
    ("aaaa", "aa"),
    ("aaa", "aa"),
    ("Hello World", "o"),
    ("Wide first piece", "piece"),
    ("ends with Tag", "tag"),
    ("MiXeD mixed MIXED", "mixed"),
    ("a.b.c", "."),
]


def pieces(text, highlight):
    low_text, low_highlight = text.lower(), highlight.lower()
    if not low_highlight or low_text.find(low_highlight) < 0:
        return [text]
    out = []
    pos = 0
    while True:
        found = low_text.find(low_highlight, pos)
        if found < 0:
            out.append(text[pos:])
            return out
        out.append(text[pos:found])
        out.append(text[found:found + len(highlight)])
        pos = found + len(highlight)
        if pos == len(text):
            out.append("")
            return out


def table():
    lines = []
    for text, highlight in CASES:
        p = pieces(text, highlight)
        lines.append("\t".join([text, highlight, str(len(p))] + p))
    return "\n".join(lines) + "\n"


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "highlight_pieces.txt")
    if "--check" in sys.argv[1:]:
        with open(path, newline="\n") as f:
            kept = f.read()
        if kept != table():
            print("highlight_pieces.txt differs from the model; run highlight_model.py", file=sys.stderr)
            return 1
        return 0
    with open(path, "w", newline="\n") as f:
        f.write(table())
    return 0


if __name__ == "__main__":
    sys.exit(main())
