#!/usr/bin/python3
"""Makes one-colour pictures with Pillow for the slide export's tests.

Usage: make_pictures.py <folder> <name>:<width>x<height>:<RRGGBB> ...
The format follows the name's extension (jpg and jpeg: JPEG, otherwise
PNG).
"""

import os
import sys

from PIL import Image


def main():
    folder = sys.argv[1]
    for spec in sys.argv[2:]:
        name, size, colour = spec.split(":")
        width, height = (int(v) for v in size.split("x"))
        rgb = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))
        path = os.path.join(folder, name)
        ext = name.rsplit(".", 1)[-1].lower() if "." in name else ""
        image = Image.new("RGB", (width, height), rgb)
        if ext in ("jpg", "jpeg"):
            image.save(path, "JPEG", quality=95)
        else:
            image.save(path, "PNG")


if __name__ == "__main__":
    main()
