"""What the scripts that write the drawing tests' pictures and references
share: pictures made from a pixel function, raw .argb files (0xAARRGGBB
words, little-endian, rows top-down) with a .png of the same pixels beside
each for eyes, and the command line every such script answers:

  <script> [output folder]
  <script> --png <in.argb> <out.png> <width> <height>
  <script> --check   (the files beside the script are what it writes)
"""

import filecmp
import os
import struct
import sys
import tempfile

from PIL import Image


def picture(w, h, pixel):
    """An RGB picture whose pixel at (x, y) is pixel(x, y)."""
    img = Image.new("RGB", (w, h))
    img.putdata([pixel(x, y) for y in range(h) for x in range(w)])
    return img


def argb(rgb):
    r, g, b = rgb
    return 0xFF000000 | r << 16 | g << 8 | b


def rgba(p):
    return ((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, (p >> 24) & 0xFF)


def write_argb(path, canvas):
    """Writes the rows of words as <path>.argb and <path>.png."""
    words = [p for row in canvas for p in row]
    with open(path + ".argb", "wb") as f:
        f.write(struct.pack("<%dI" % len(words), *words))
    img = Image.new("RGBA", (len(canvas[0]), len(canvas)))
    img.putdata([rgba(p) for p in words])
    img.save(path + ".png", optimize=False)


def argb_to_png(source, target, width, height):
    with open(source, "rb") as f:
        data = f.read()
    words = struct.unpack("<%dI" % (width * height), data[:4 * width * height])
    img = Image.new("RGBA", (width, height))
    img.putdata([rgba(p) for p in words])
    img.save(target)


def check(here, write_all):
    """0 when every .argb file write_all writes stands the same in here."""
    with tempfile.TemporaryDirectory() as tmp:
        write_all(tmp)
        bad = []
        for root, _, files in os.walk(tmp):
            for name in files:
                made = os.path.join(root, name)
                kept = os.path.join(here, os.path.relpath(made, tmp))
                if name.endswith(".argb") and (not os.path.exists(kept) or not filecmp.cmp(made, kept, shallow=False)):
                    bad.append(os.path.relpath(made, tmp))
        if bad:
            print("differs from what the script writes: " + ", ".join(sorted(bad)))
            return 1
    return 0


def main(script, write_all):
    """The command line of the script at path script, whose write_all writes
    every file into the folder it is given."""
    here = os.path.dirname(os.path.abspath(script))
    if len(sys.argv) == 6 and sys.argv[1] == "--png":
        argb_to_png(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
        return 0
    if len(sys.argv) == 2 and sys.argv[1] == "--check":
        return check(here, write_all)
    write_all(sys.argv[1] if len(sys.argv) > 1 else here)
    return 0
