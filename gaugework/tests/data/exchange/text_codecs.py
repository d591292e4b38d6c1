#!/usr/bin/python3
"""Expected text conversions of the measurement definitions, worked out with
Python's codecs, independently of the C++ code.

Wide text is UTF-16 units. The UTF-8 conversions treat it as UCS-2: each
unit is one character, so a surrogate unit cannot be written as UTF-8 and
UTF-8 of a character beyond U+FFFF cannot be read ("!bad", the conversion
throws). The multi-byte ("ANSI") conversions use the locale's code page,
UTF-8 or GBK; a text the code page cannot hold converts to nothing ("!empty").

Each row: function, locale, input (hex: bytes, or 4 digits per wide unit)
and the expected output in the same notation. An empty field is an empty
text.

  text_codecs.py --write TABLE   writes the table
  text_codecs.py --check TABLE   fails when the table differs from the codecs
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import value_table  # noqa: E402

LOCALES = {"C.UTF-8": "utf-8", "zh_CN.GBK": "gbk"}


def units_hex(text):
    data = text.encode("utf-16-le", "surrogatepass")
    return "".join(f"{data[i + 1]:02X}{data[i]:02X}" for i in range(0, len(data), 2))


def units_of(hex_units):
    return [int(hex_units[i:i + 4], 16) for i in range(0, len(hex_units), 4)]


def wide_text(hex_units):
    data = b"".join(u.to_bytes(2, "little") for u in units_of(hex_units))
    return data.decode("utf-16-le")  # strict: a lone surrogate raises


def utf8_to_unicode(data):
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return "!bad"
    if any(ord(c) > 0xFFFF for c in text):
        return "!bad"
    return units_hex(text)


def unicode_to_utf8(hex_units):
    out = b""
    for unit in units_of(hex_units):
        try:
            out += chr(unit).encode("utf-8")
        except UnicodeEncodeError:
            return "!bad"
    return out.hex().upper()


def ansi_to_unicode(codec, data):
    try:
        return units_hex(data.decode(codec)) if data else ""
    except UnicodeDecodeError:
        return "!empty"


def unicode_to_ansi(codec, hex_units):
    try:
        return wide_text(hex_units).encode(codec).hex().upper()
    except (UnicodeDecodeError, UnicodeEncodeError):
        return "!empty"


def ansi_to_utf8(codec, data):
    wide = ansi_to_unicode(codec, data)
    return wide if wide.startswith("!") else unicode_to_utf8(wide)


ASCII = b"OB.BPD Hadlock"
NAME = "\u80ce\u513f\u53cc\u9876\u5f84"  # the biparietal diameter of the fetus
BYTE_CASES = [
    b"",
    ASCII,
    "\u00e9".encode("utf-8"),
    NAME.encode("utf-8"),
    NAME.encode("utf-8")[:-1],  # cut inside the last character
    b"\x80",
    b"\xc0\xaf",  # overlong "/"
    b"\xe0\x80\xaf",
    b"\xed\xa0\x80",  # an encoded surrogate
    "\U0001F600".encode("utf-8"),
    b"\xf4\x90\x80\x80",
    b"A" + "\u4e2d".encode("utf-8") + b"B",
    "\uffff".encode("utf-8"),
]
GBK_CASES = [
    NAME.encode("gbk"),
    b"HC " + "\u5934\u56f4".encode("gbk"),
    NAME.encode("gbk")[:-1],  # a lead byte without its trail byte
]
WIDE_CASES = [
    "",
    units_hex("Abc"),
    units_hex("\u00e9"),
    units_hex(NAME),
    "FFFF",
    "D83D",
    "DE00",
    "D83DDE00",
    units_hex("\ud55c"),  # a Hangul syllable: not in GBK
    units_hex("L\u4e2dR"),
]


def rows():
    out = []
    for data in BYTE_CASES:
        out.append(("UTF8ToUnicode", "C.UTF-8", data.hex().upper(), utf8_to_unicode(data)))
    for units in WIDE_CASES:
        out.append(("UnicodeToUTF8", "C.UTF-8", units, unicode_to_utf8(units)))
    for loc, codec in LOCALES.items():
        cases = [d for d in BYTE_CASES if codec == "utf-8"] + [d for d in GBK_CASES if codec == "gbk"]
        for data in cases:
            out.append(("AnsiToUnicode", loc, data.hex().upper(), ansi_to_unicode(codec, data)))
            out.append(("GetUTF8FullName", loc, data.hex().upper(), ansi_to_utf8(codec, data).replace("!bad", "")))
        for units in WIDE_CASES:
            out.append(("UnicodeToAnsi", loc, units, unicode_to_ansi(codec, units)))
    return out


def table():
    lines = ["# function\tlocale\tinput\texpected"]
    for row in rows():
        lines.append("\t".join(field.replace("!empty", "") for field in row))
    return "\n".join(lines) + "\n"


def main(argv):
    return value_table.run(argv, table(), __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
