#!/usr/bin/python3
"""Prints every element of a DICOM file's dataset as pydicom reads it, one
line each, in the form the DICOM library's tests print what the library read:

  <path> <value type> <count> <values>

path: the tag in 8 hex digits, inside sequences prefixed with the sequence's
tag and item number ("00186011.1.00186018"); value type: the library's code
(0 text, 1 UL, 2 US, 3 FD, 4 SS, 5 AT, 6 UV, 7 SV, 8 SQ, 9 FL, 10 SL,
12 bytes); values: texts as hex of their bytes (values split at the
backslash, surrounding blanks removed), numbers in decimal ("%.17g" for
floats), bytes as their length and the hex of the first 16, sequences as the
item count. Usage: dump_elements.py FILE
"""

import sys

import pydicom
from pydicom.tag import Tag

TEXT = {"AE", "AS", "CS", "DA", "DS", "DT", "IS", "LO", "LT", "PN", "SH", "ST", "TM", "UC", "UI", "UR", "UT"}
CODES = {"UL": 1, "US": 2, "FD": 3, "SS": 4, "AT": 5, "UV": 6, "SV": 7, "SQ": 8, "FL": 9, "SL": 10}
PRIVATE_TEXTS = {0x8FF10060, 0x8FF16099, 0x8FF16054, 0x00631000}


def code_of(tag, vr):
    if vr in TEXT or tag in PRIVATE_TEXTS:
        return 0
    return CODES.get(vr, 12)


def text_values(raw):
    raw = raw.rstrip(b" \0")
    if not raw:
        return []
    return [part.rstrip(b" \0").lstrip(b" ") for part in raw.split(b"\\")]


def dump(dataset, prefix, out):
    for raw_element in list(dataset.elements()):
        tag = int(raw_element.tag)
        raw_value = getattr(raw_element, "value", None)
        element = dataset[tag]
        vr = element.VR
        code = code_of(tag, vr)
        path = prefix + "%08X" % tag
        if code == 8:
            out.append("%s 8 %d" % (path, len(element.value)))
            for number, item in enumerate(element.value):
                dump(item, "%s.%d." % (path, number), out)
            continue
        if code == 0:
            raw = raw_value if isinstance(raw_value, bytes) else None
            if raw is None:
                raw = raw_value.encode("latin-1") if isinstance(raw_value, str) else b""
            values = text_values(raw or b"")
            out.append("%s 0 %d %s" % (path, len(values), " ".join(v.hex() for v in values)))
        elif code == 12:
            raw = raw_value if isinstance(raw_value, bytes) else (element.value or b"")
            out.append("%s 12 %d %s" % (path, len(raw), raw[:16].hex()))
        else:
            value = element.value
            values = value if isinstance(value, (list, pydicom.multival.MultiValue)) else ([] if value is None else
                                                                                          [value])
            if code in (3, 9):
                text = " ".join("%.17g" % float(v) for v in values)
            elif code == 5:
                text = " ".join("%d" % int(Tag(v)) for v in values)
            else:
                text = " ".join("%d" % int(v) for v in values)
            out.append("%s %d %d %s" % (path, code, len(values), text))


def main():
    dataset = pydicom.dcmread(sys.argv[1], force=True)
    lines = []
    dump(dataset, "", lines)
    sys.stdout.write("\n".join(line.rstrip() for line in lines) + "\n")


if __name__ == "__main__":
    main()
