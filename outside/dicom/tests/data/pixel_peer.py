#!/usr/bin/python3
"""The pixel data of a DICOM file as pydicom reads it, for the DICOM
library's frame tests.

  pixel_peer.py array IN OUT    pixel_array of every frame, as bytes, rows
                                top-down, samples interleaved, each in this
                                machine's byte order
  pixel_peer.py rgb IN OUT      the same, YBR_FULL and YBR_FULL_422 colour
                                converted to RGB by convert_color_space
                                (pydicom leaves native and RLE YBR as stored);
                                colour of 16-bit samples at its Bits Stored
                                by the same formulas here, native
                                YBR_FULL_422 of 16 bits widened here too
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


def deep_ybr_to_rgb(array, bits):
    """YBR_FULL samples of `bits` bits as RGB of the same depth: the 8-bit
    formulas of convert_color_space with the chromas centred on half the
    range, rounded and held inside it."""
    matrix = np.asarray([[1.000, 1.000, 1.000],
                         [0.000, -0.114 * 1.772 / 0.587, 1.772],
                         [1.402, -0.299 * 1.402 / 0.587, 0.000]], dtype=np.float64)
    middle = float(1 << (bits - 1))
    values = array.astype(np.float64) - [0.0, middle, middle]
    values = np.floor(values @ matrix + 0.5)
    return np.clip(values, 0, (1 << bits) - 1).astype(array.dtype)


def deep_native_422(dataset):
    """Native YBR_FULL_422 of 16-bit samples (two lumas and one pair of
    chromas for each two pixels, which pydicom does not widen) as full YBR."""
    frames = int(dataset.get("NumberOfFrames", 1) or 1)
    rows, columns = dataset.Rows, dataset.Columns
    packed = np.frombuffer(dataset.PixelData, dtype="<u2")[:frames * rows * columns * 2]
    packed = packed.reshape(frames, rows, columns // 2, 4)
    full = np.empty((frames, rows, columns // 2, 2, 3), dtype=np.uint16)
    full[..., 0, 0] = packed[..., 0]
    full[..., 1, 0] = packed[..., 1]
    full[..., :, 1] = packed[..., 2:3]
    full[..., :, 2] = packed[..., 3:4]
    full = full.reshape(frames, rows, columns, 3)
    return full[0] if frames == 1 else full


def main():
    mode, source, target = sys.argv[1:4]
    dataset = pydicom.dcmread(source, force=True)
    with open(target, "wb") as out:
        if mode in ("array", "rgb"):
            photometric = str(dataset.get("PhotometricInterpretation", ""))
            deep = int(dataset.get("BitsAllocated", 8)) == 16 and int(dataset.get("SamplesPerPixel", 1)) == 3
            native = not dataset.file_meta.TransferSyntaxUID.is_encapsulated
            if deep and native and photometric == "YBR_FULL_422":
                array = deep_native_422(dataset)
            else:
                array = dataset.pixel_array
            if mode == "rgb" and photometric in ("YBR_FULL", "YBR_FULL_422"):
                if deep:
                    array = deep_ybr_to_rgb(array, int(dataset.get("BitsStored", 16)))
                else:
                    array = convert_color_space(array, photometric, "RGB")
            # Samples in this machine's byte order, as the reader gives them
            # (pydicom keeps a big-endian file's order).
            array = array.astype(array.dtype.newbyteorder("="), copy=False)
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
