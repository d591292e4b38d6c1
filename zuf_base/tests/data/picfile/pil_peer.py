"""The picture file tests' peer: Pillow writes and reads the same files.

  write <path> <format> <mode> <width> <height> <raw pixels> [option=value ...]
      makes an image of the raw pixels in <mode> ("RGB", "RGBA", "L") and
      saves it; mode "P" as an option converts it to a palette image first.
  read <path> <mode> <raw out>
      loads the file, converts it to <mode> and writes the raw pixels;
      prints "<width> <height>".
"""
import sys

from PIL import Image


def write(path, fmt, mode, width, height, raw, options):
    with open(raw, "rb") as f:
        image = Image.frombytes(mode, (int(width), int(height)), f.read())
    kwargs = {}
    for option in options:
        key, value = option.split("=", 1)
        if key == "convert":
            image = image.convert(value, palette=Image.ADAPTIVE) if value == "P" else image.convert(value)
        elif key in ("quality",):
            kwargs[key] = int(value)
        elif key == "subsampling":
            kwargs[key] = int(value)
        else:
            kwargs[key] = value
    image.save(path, fmt, **kwargs)


def read(path, mode, out):
    with Image.open(path) as image:
        image.load()
        converted = image.convert(mode)
        with open(out, "wb") as f:
            f.write(converted.tobytes())
        print(converted.width, converted.height)


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(*sys.argv[2:8], sys.argv[8:])
    elif sys.argv[1] == "read":
        read(*sys.argv[2:5])
    else:
        sys.exit(2)
