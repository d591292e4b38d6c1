#!/usr/bin/python3
"""Prints an application GUI file as xml.etree reads it: the root's tag and
attributes in document order, then every element depth-first, one line per
element: depth, tag and attributes in document order."""
import sys
import xml.etree.ElementTree as ET


def attrs(element):
    return ";".join(f"{k}={v}" for k, v in element.attrib.items())


def walk(element, depth, out):
    out.append(f"{depth} {element.tag} {attrs(element)}")
    for child in element:
        walk(child, depth + 1, out)


def main():
    root = ET.parse(sys.argv[1]).getroot()
    out = []
    walk(root, 0, out)
    print("\n".join(out))


if __name__ == "__main__":
    main()
