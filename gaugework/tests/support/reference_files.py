"""The command line the picture reference scripts of the measurement tests share.

    <script> <dir>                      write the reference files
    <script> --check <dir>              exit 1 when a file differs or is missing
    <script> --png in.argb out.png w h  a reference picture as PNG

A picture is kept as w x h little-endian 32-bit ARGB words, row by row.
"""

import os
import struct
import sys

from PIL import Image


def argb_bytes(image):
    """The ARGB words of an RGBA picture."""
    return b"".join(struct.pack("<I", a << 24 | r << 16 | g << 8 | b) for r, g, b, a in image.getdata())


def to_png(source, target, width, height):
    with open(source, "rb") as f:
        words = struct.unpack("<%dI" % (width * height), f.read())
    image = Image.new("RGBA", (width, height))
    image.putdata([((w >> 16) & 0xFF, (w >> 8) & 0xFF, w & 0xFF, w >> 24) for w in words])
    image.save(target)


def run(argv, usage, outputs):
    """Runs the command line; outputs(folder) gives {path: bytes} in the order they are written or checked.
    A "differs: <path>" line goes to stderr for each file that differs."""
    if len(argv) == 6 and argv[1] == "--png":
        to_png(argv[2], argv[3], int(argv[4]), int(argv[5]))
        return 0
    check = len(argv) == 3 and argv[1] == "--check"
    if not check and len(argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    status = 0
    for path, data in outputs(argv[-1]).items():
        path = str(path)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                print("differs: %s" % path, file=sys.stderr)
                status = 1
        else:
            os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    return status
