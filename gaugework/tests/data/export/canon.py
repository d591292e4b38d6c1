#!/usr/bin/env python3
"""Prints an XML document as one line per element: the depth as indent,
the tag, then the attributes by name (the framework's writer puts them in
name order whatever order they were set in). Two documents with the same
elements in the same order and the same attributes and values print the same
text, whatever their declaration, white space and quoting."""
import sys
import xml.etree.ElementTree as ET


def dump(element, depth, out):
    attrs = " ".join('%s="%s"' % (k, v) for k, v in sorted(element.attrib.items()))
    out.append("  " * depth + element.tag + (" " + attrs if attrs else ""))
    for child in element:
        dump(child, depth + 1, out)


def main():
    lines = []
    dump(ET.parse(sys.argv[1]).getroot(), 0, lines)
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
