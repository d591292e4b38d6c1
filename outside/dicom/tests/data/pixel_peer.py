#!/usr/bin/python3
"""The pixel data of a DICOM file as pydicom reads it, for the DICOM
library's frame tests.

  pixel_peer.py array IN OUT    pixel_array of every frame, as bytes, rows
                                top-down, samples interleaved
  pixel_peer.py rgb IN OUT      the same, YBR_FULL and YBR_FULL_422 colour
                                converted to RGB by convert_color_space
                                (pydicom leaves native and RLE YBR as stored)
  pixel_peer.py stored IN OUT   the stored bytes of every frame: for each, its
                                length (4 bytes, little endian) and its bytes;
                                encapsulated frames as generate_pixel_data_frame
                                gives them, native frames as slices of the value
"""

import struct
import sys

import numpy as np
import pydicom
from pydicom.encaps import generate_pixel_data_frame
from pydicom.pixel_data_handlers.util import convert_color_space


def main():
    mode, source, target = sys.argv[1:4]
    dataset = pydicom.dcmread(source, force=True)
    with open(target, "wb") as out:
        if mode in ("array", "rgb"):
            array = dataset.pixel_array
            photometric = str(dataset.get("PhotometricInterpretation", ""))
            if mode == "rgb" and photometric in ("YBR_FULL", "YBR_FULL_422"):
                array = convert_color_space(array, photometric, "RGB")
            out.write(np.ascontiguousarray(array).tobytes())
            return
        frames = int(dataset.get("NumberOfFrames", 1) or 1)
        if dataset.file_meta.TransferSyntaxUID.is_encapsulated:
            for frame in generate_pixel_data_frame(dataset.PixelData, frames):
                out.write(struct.pack("<I", len(frame)) + frame)
        else:
            size = dataset.Rows * dataset.Columns * dataset.SamplesPerPixel * (dataset.BitsAllocated // 8)
            if dataset.get("PhotometricInterpretation", "") == "YBR_FULL_422":
                # Two lumas and one pair of chromas for each two pixels.
                size = size // 3 * 2
            for number in range(frames):
                frame = dataset.PixelData[number * size:(number + 1) * size]
                out.write(struct.pack("<I", len(frame)) + frame)


if __name__ == "__main__":
    main()
