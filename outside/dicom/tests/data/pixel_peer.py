#!/usr/bin/python3
"""The pixel data of a DICOM file as pydicom reads it, for the DICOM
library's frame tests.

  pixel_peer.py array IN OUT    pixel_array of every frame, as bytes, rows
                                top-down, samples interleaved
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


def main():
    mode, source, target = sys.argv[1:4]
    dataset = pydicom.dcmread(source, force=True)
    with open(target, "wb") as out:
        if mode == "array":
            out.write(np.ascontiguousarray(dataset.pixel_array).tobytes())
            return
        frames = int(dataset.get("NumberOfFrames", 1) or 1)
        if dataset.file_meta.TransferSyntaxUID.is_encapsulated:
            for frame in generate_pixel_data_frame(dataset.PixelData, frames):
                out.write(struct.pack("<I", len(frame)) + frame)
        else:
            size = dataset.Rows * dataset.Columns * dataset.SamplesPerPixel * (dataset.BitsAllocated // 8)
            for number in range(frames):
                frame = dataset.PixelData[number * size:(number + 1) * size]
                out.write(struct.pack("<I", len(frame)) + frame)


if __name__ == "__main__":
    main()
