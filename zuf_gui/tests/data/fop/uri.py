#!/usr/bin/python3
"""The file URI that report XML gives a picture's local path, read from the
rules independently of the C++ code: a path that starts with "/" gets
"file://" before it; any other path gets "file:///" and has its backslashes
turned into slashes. Then, one pass after the other, "%" becomes "%25", "#"
"%23", "{" "%7b", "}" "%7d" and "^" "%5e"; nothing else changes.

Usage: uri.py <file>   -- each line of the file is a path in hex; prints
                          the URI of each, in hex, one per line.
"""

import sys

ESCAPES = [(b"%", b"%25"), (b"#", b"%23"), (b"{", b"%7b"), (b"}", b"%7d"), (b"^", b"%5e")]


def to_uri(path):
    if path.startswith(b"/"):
        uri = b"file://" + path
    else:
        uri = b"file:///" + path.replace(b"\\", b"/")
    for plain, escaped in ESCAPES:
        uri = uri.replace(plain, escaped)
    return uri


def main():
    with open(sys.argv[1]) as lines:
        for line in lines:
            print(to_uri(bytes.fromhex(line.strip())).hex())


if __name__ == "__main__":
    main()
