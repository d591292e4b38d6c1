#!/usr/bin/python3
"""Files and reference frames for the frame conversion tests (Debian's
python3-pydicom, python3-numpy and python3-pil; DCMTK's tools).

  frame_peer.py frames IN OUT
      every frame of IN as pydicom's pixel_array, colour frames made RGB with
      convert_color_space, samples interleaved, little endian, one after the
      other
  frame_peer.py j2k OUT PHOTOMETRIC FRAMES ROWS COLUMNS
      a JPEG 2000 file: code streams written by Pillow (reversible, so
      lossless), wrapped by pydicom
  frame_peer.py jpeg12 OUT FRAMES ROWS COLUMNS
      a 12-bit grey JPEG (extended process) file, compressed by dcmcjpeg
  frame_peer.py damage IN OUT INDEX
      IN (encapsulated) with frame INDEX replaced by bytes no decoder takes
"""

import io
import subprocess
import sys
import tempfile

import numpy as np
import pydicom
from pydicom.dataset import FileDataset, FileMetaDataset
from pydicom.encaps import encapsulate, generate_pixel_data_frame
from pydicom.pixel_data_handlers.util import convert_color_space
from pydicom.uid import UID, generate_uid


def frames(source, target):
    ds = pydicom.dcmread(source)
    count = int(getattr(ds, "NumberOfFrames", 1) or 1)
    pixels = ds.pixel_array
    if count == 1:
        pixels = pixels[np.newaxis, ...]
    photometric = str(ds.PhotometricInterpretation)
    if int(ds.SamplesPerPixel) == 3 and photometric in ("YBR_FULL", "YBR_FULL_422"):
        pixels = np.stack([convert_color_space(frame, photometric, "RGB") for frame in pixels])
    dtype = "<u1" if int(ds.BitsAllocated) == 8 else "<u2"
    with open(target, "wb") as out:
        out.write(np.ascontiguousarray(pixels).astype(dtype).tobytes())


def base_dataset(path, syntax, photometric, count, rows, columns, bits, stored):
    meta = FileMetaDataset()
    meta.TransferSyntaxUID = UID(syntax)
    meta.MediaStorageSOPClassUID = UID("1.2.840.10008.5.1.4.1.1.3.1")
    meta.MediaStorageSOPInstanceUID = generate_uid()
    meta.ImplementationClassUID = UID("1.2.826.0.1.3680043.10.543.1")
    ds = FileDataset(path, {}, file_meta=meta, preamble=b"\0" * 128)
    ds.is_little_endian = True
    ds.is_implicit_VR = False
    ds.SOPClassUID = meta.MediaStorageSOPClassUID
    ds.SOPInstanceUID = meta.MediaStorageSOPInstanceUID
    ds.Modality = "US"
    ds.PatientID = "FRAMES"
    ds.StudyInstanceUID = generate_uid()
    ds.SeriesInstanceUID = generate_uid()
    samples = 3 if photometric != "MONOCHROME2" else 1
    ds.SamplesPerPixel = samples
    ds.PhotometricInterpretation = photometric
    if samples == 3:
        ds.PlanarConfiguration = 0
    if count > 1:
        ds.NumberOfFrames = str(count)
    ds.Rows = rows
    ds.Columns = columns
    ds.BitsAllocated = bits
    ds.BitsStored = stored
    ds.HighBit = stored - 1
    ds.PixelRepresentation = 0
    return ds, samples


def pattern(count, rows, columns, samples, limit, seed):
    rng = np.random.default_rng(seed)
    smooth = np.add.outer(np.arange(rows) * 3, np.arange(columns) * 5)
    data = np.empty((count, rows, columns, samples), dtype=np.int64)
    for f in range(count):
        for s in range(samples):
            noise = rng.integers(0, 8, size=(rows, columns))
            data[f, :, :, s] = (smooth + f * 37 + s * 71 + noise) % limit
    return data


def j2k(target, photometric, count, rows, columns):
    from PIL import Image

    ds, samples = base_dataset(target, "1.2.840.10008.1.2.4.90", photometric, count, rows, columns, 8, 8)
    data = pattern(count, rows, columns, samples, 256, 5).astype(np.uint8)
    streams = []
    for frame in data:
        image = Image.fromarray(frame[:, :, 0] if samples == 1 else frame, "L" if samples == 1 else "RGB")
        out = io.BytesIO()
        image.save(out, format="JPEG2000", no_jp2=True, irreversible=False)
        streams.append(out.getvalue())
    ds.PixelData = encapsulate(streams)
    ds["PixelData"].VR = "OB"
    ds["PixelData"].is_undefined_length = True
    ds.save_as(target, write_like_original=False)


def jpeg12(target, count, rows, columns):
    with tempfile.TemporaryDirectory() as folder:
        native = folder + "/native.dcm"
        ds, _ = base_dataset(native, "1.2.840.10008.1.2.1", "MONOCHROME2", count, rows, columns, 16, 12)
        ds.PixelData = pattern(count, rows, columns, 1, 4096, 9).astype("<u2").tobytes()
        ds["PixelData"].VR = "OW"
        ds.save_as(native, write_like_original=False)
        subprocess.run(["dcmcjpeg", "+ee", "+un", native, target], check=True)


def damage(source, target, index):
    ds = pydicom.dcmread(source)
    count = int(getattr(ds, "NumberOfFrames", 1) or 1)
    stored = list(generate_pixel_data_frame(ds.PixelData, count))
    # Too short for any header: every decoder refuses it.
    stored[index] = b"\xde\xad"
    ds.PixelData = encapsulate(stored)
    ds.save_as(target)


def main():
    mode = sys.argv[1]
    args = sys.argv[2:]
    if mode == "frames":
        frames(args[0], args[1])
    elif mode == "j2k":
        j2k(args[0], args[1], int(args[2]), int(args[3]), int(args[4]))
    elif mode == "jpeg12":
        jpeg12(args[0], int(args[1]), int(args[2]), int(args[3]))
    elif mode == "damage":
        damage(args[0], args[1], int(args[2]))
    else:
        sys.exit("unknown mode " + mode)


if __name__ == "__main__":
    main()
