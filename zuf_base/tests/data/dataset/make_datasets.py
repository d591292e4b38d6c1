#!/usr/bin/env python3
"""Writes tagged data set files, independently of the library, for its tests.

Usage: make_datasets.py OUTPUT_FOLDER

Every number is big-endian. An element is its tag, a 32-bit length and then
either that many data bytes, or (length 0xFFFFFFFF) its children and a group
end (the tag again with length 0). A file is the top-level elements in order.
"""
import struct
import sys

GROUP = 0xFFFFFFFF


def tag(kind, value):
    if kind == "int":
        return struct.pack(">i", value)
    if kind == "text":
        return value.encode("ascii") + b"\0"
    return struct.pack(">HH", *value)


def data(kind, t, payload):
    return tag(kind, t) + struct.pack(">I", len(payload)) + payload


def group(kind, t, *children):
    return tag(kind, t) + struct.pack(">I", GROUP) + b"".join(children) + tag(kind, t) + struct.pack(">I", 0)


CASES = {
    # Integer tags, negative ones included, with a nested group.
    "int.ds": b"".join([
        data("int", 7, b"AB"),
        group("int", 1, data("int", 2, b"\x05"), group("int", -3, data("int", 0x7FFFFFFF, b"xyz"))),
        data("int", -1, bytes(range(200))),
    ]),
    # Text tags: an empty one and one of the longest length a reader keeps.
    "text.ds": b"".join([
        data("text", "alpha", b"\x01\x02"),
        group("text", "grp", data("text", "", b"\xff"), data("text", "L" * 255, b"long")),
    ]),
    # Pair tags (group, element).
    "pair.ds": b"".join([
        data("pair", (0x0010, 0x0020), b"pat"),
        group("pair", (0xFFFF, 0x0001), data("pair", (0, 0), b"\x00\x00\x00\x00\x00\x00")),
    ]),
}


def main():
    out = sys.argv[1]
    for name, content in CASES.items():
        with open(f"{out}/{name}", "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()
