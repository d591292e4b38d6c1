#!/usr/bin/python3
"""Packs a super-resolution exam's parameter files into a DICOM file.

The C++ tests write the four files through the data tree; this tool builds a
small ultrasound image with the DICOM library's own fixture tool and stores
the files as the private elements (8FF1,6201) to (8FF1,6204), the way the
scanner carries its back-end state (Debian's python3-pydicom).

  make_src_exam.py --out exam.dcm --be-txt BE.txt --be-bin BE.bin \
                   --vm-txt VM.txt --vm-bin VM.bin [--transfer-syntax implicit]
                   [--vr OB|UN|LO] [--omit 6203] [--region X0,Y0,X1,Y1,DX,DY]

An element whose file is not given, or whose number is given to --omit, is
left out. --vr sets the value representation written in an explicit file
(an implicit file names none). Prints nothing on success.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "outside", "dicom", "tests", "data"))

import make_dicom  # noqa: E402
from pydicom.tag import Tag  # noqa: E402

ELEMENTS = (("be_txt", 0x6201), ("be_bin", 0x6202), ("vm_txt", 0x6203), ("vm_bin", 0x6204))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True)
    parser.add_argument("--be-txt")
    parser.add_argument("--be-bin")
    parser.add_argument("--vm-txt")
    parser.add_argument("--vm-bin")
    parser.add_argument("--transfer-syntax", default="explicit", choices=["explicit", "implicit"])
    parser.add_argument("--vr", default="OB")
    parser.add_argument("--omit", action="append", default=[])
    parser.add_argument("--region", action="append", default=[],
                        help="X0,Y0,X1,Y1[,DX,DY]: an ultrasound region, as the DICOM fixture tool takes it")
    args = parser.parse_args()

    base_args = ["--out", args.out, "--transfer-syntax", args.transfer_syntax]
    for region in args.region:
        base_args += ["--region", region]
    base = make_dicom.make_parser().parse_args(base_args)
    ds = make_dicom.build_dataset(base)
    ds.add_new(Tag(0x8FF1, 0x0062), "LO", "SRC BACKEND")
    omitted = {int(x, 16) for x in args.omit}
    for name, element in ELEMENTS:
        path = getattr(args, name)
        if path is None or element in omitted:
            continue
        with open(path, "rb") as f:
            data = f.read()
        if args.vr == "LO":
            ds.add_new(Tag(0x8FF1, element), "LO", data.decode("latin-1"))
        else:
            ds.add_new(Tag(0x8FF1, element), args.vr, data)
    ds.save_as(args.out, write_like_original=False)


if __name__ == "__main__":
    main()
