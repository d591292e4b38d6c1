#!/usr/bin/env python3
"""Writes the configuration files the reader's tests read, and lookups.json:
for every file whether it gives a root (and which), and for every lookup the
answer and the value the reader must give, worked out here with Python's
json module.

Usage: make_config_files.py <folder>
"""
import json
import math
import os
import re
import struct
import sys

BOM = b"\xef\xbb\xbf"

NESTED = {
    "name": "a b",
    "level": 3,
    "inner": {"deep": 5, "list": [1, 2]},
    "ratio": 0.1,
    "negative": -3.7,
    "big": 1e30,
    "tiny": 1e-7,
    "huge": 1e300,
    "int_max": 2147483647,
    "beyond_int": 2147483648,
    "below_int": -2147483649,
    "text_number": "42.9xyz",
    "spaced_text": " \t-7.5e1 rest",
    "hex_text": "0x10",
    "inf_text": "inf",
    "point_text": ".5",
    "exponent_only": "3e",
    "too_big_text": "1e999",
    "words": "two words",
    "flag_true": True,
    "flag_false": False,
    "nothing": None,
    "list": [1, "two", {"three": 3}],
    "empty_list": [],
    "empty_object": {},
    "unicode": "gr\u00fc\u00dfe \u65e5\u672c",
    "tab_in_text": "a\tb",
}

KEYS = sorted(NESTED) + ["deep", "missing", ""]


def number_of_text(text):
    """The decimal number a text starts with after white space, else 0."""
    match = re.match(r"[ \t\n\r\v\f]*([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)", text)
    return float(match.group(1)) if match else 0.0


def as_double(value):
    if isinstance(value, bool):
        return 1.0 if value else 0.0
    if isinstance(value, (int, float)):
        return float(value)
    if isinstance(value, str):
        return number_of_text(value)
    return 0.0


def as_int(value):
    d = as_double(value)
    if math.isnan(d):
        return 0
    if d >= 2147483647:
        return 2147483647
    if d <= -2147483648:
        return -2147483648
    return int(d)


def float_bits(value):
    d = as_double(value)
    try:
        packed = struct.pack("<f", d)
    except OverflowError:
        packed = struct.pack("<f", math.copysign(math.inf, d))
    return struct.unpack("<I", packed)[0]


def as_text(value):
    if isinstance(value, str):
        return value
    if isinstance(value, (bool, int, float)):
        return json.dumps(value)
    return ""


def as_node(value):
    if isinstance(value, dict):
        return value
    if isinstance(value, list):
        return {str(i): v for i, v in enumerate(value)}
    return {}


def parse(content):
    """The root a file's bytes give, or None: a UTF-8 byte-order mark is
    skipped; the rest must be strict JSON."""
    if content.startswith(BOM):
        content = content[len(BOM):]

    def reject(name):
        raise ValueError(name)

    try:
        return json.loads(content.decode("utf-8"), parse_constant=reject)
    except ValueError:
        return None


def files():
    pretty = json.dumps(NESTED, indent=2, ensure_ascii=False).encode("utf-8")
    return {
        "nested": pretty,
        "compact": json.dumps(NESTED, separators=(",", ":")).encode("ascii"),
        "crlf": pretty.replace(b"\n", b"\r\n"),
        "bom": BOM + b'{\r\n  "level": 7,\r\n  "name": "x y"\r\n}\r\n',
        "duplicate": b'{"level": 1, "level": 2}',
        "array_root": b"[1, 2, 3]",
        "number_root": b"5",
        "invalid": b'{"level": 1,',
        "trailing_comma": b'{"level": 1,}',
        "comment": b'{"level": 1 /* one */}',
        "nan": b'{"level": NaN}',
        "bad_utf8": b'{"name": "\xff"}',
        "two_values": b'{"level": 1} {"level": 2}',
        "empty": b"",
        "blank": b" \r\n\t ",
        "bom_only": BOM,
    }


def main():
    folder = sys.argv[1]
    out = {"files": [], "lookups": []}
    written = files()
    for name, content in written.items():
        with open(os.path.join(folder, name + ".json"), "wb") as f:
            f.write(content)
    # A folder under the file's name, and no file at all.
    os.mkdir(os.path.join(folder, "folder.json"))
    roots = {name: parse(content) for name, content in written.items()}
    roots["folder"] = None
    roots["missing"] = None
    for name, root in roots.items():
        out["files"].append({"file": name, "has_root": root is not None, "root": root})
        for key in KEYS:
            for kind in ("int", "float", "string", "node"):
                lookup = {"file": name, "key": key, "kind": kind, "answer": root is not None}
                if isinstance(root, dict) and key in root:
                    value = root[key]
                    lookup["value"] = {"int": as_int, "float": float_bits, "string": as_text,
                                       "node": as_node}[kind](value)
                out["lookups"].append(lookup)
    with open(os.path.join(folder, "lookups.json"), "w") as f:
        json.dump(out, f, indent=1)


if __name__ == "__main__":
    main()
