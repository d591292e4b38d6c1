#!/usr/bin/python3
"""Writes DICOM test files: images, their attributes and hostile variants.

The tests of the DICOM library, the platform's reader and the storage service
make their fixtures with this tool at test time (Debian's python3-pydicom and
python3-numpy; DCMTK's dcmcrle and dcmcjpeg for compressed copies). Every file
is a valid ultrasound-like image unless an option breaks it on purpose.

Examples
  make_dicom.py --out a.dcm
  make_dicom.py --out rgb.dcm --rows 600 --columns 800 --photometric RGB
  make_dicom.py --out loop.dcm --frames 5 --frame-time 33.3 --compress rle
  make_dicom.py --out jpeg.dcm --photometric RGB --frames 3 --compress jpeg-baseline
  make_dicom.py --out red.dcm --photometric YBR_FULL --pattern red --compress rle
  make_dicom.py --out bad.dcm --compress rle --rle-header 1,64,9000
  make_dicom.py --out gb.dcm --charset GB18030 --patient-name "王^小东"
  make_dicom.py --out bomb.dcm --nest-depth 10000
  make_dicom.py --out p.dcm --set 00180015=CS:BREAST --remove 00080018
  make_dicom.py --out r.dcm --region 10,20,300,400 --region 500,20,700,400
  make_dicom.py --out x.dcm --private 8FF10060=LO:CREATOR --private 8FF16099=LO:MODE

Image
  --rows, --columns        size (default 16 x 16)
  --frames N               frames of pixel data (default 1)
  --number-of-frames TEXT  Number of Frames (0028,0008) as written; "none"
                           leaves it out (default: the frame count when
                           --frames is above 1, absent otherwise)
  --photometric P          MONOCHROME2 (default), MONOCHROME1, RGB, YBR_FULL,
                           YBR_FULL_422 (native: two lumas and one pair of
                           chromas per two pixels; needs even columns)
  --bits 8|16              bits allocated and stored (default 8)
  --bits-stored N          bits stored, when fewer than allocated (samples
                           below 2^N, high bit N - 1)
  --planar 0|1             planar configuration of colour images (default 0)
  --pattern P              gradient (default), random (--seed), constant,
                           red (colour images: pure red, written in the
                           photometric's colour space)
  --no-pixel-data          no (7FE0,0010)
  --pixel-bytes N          write exactly N bytes of native pixel data
                           (shorter or longer than the image needs)
  --sr-text TEXT           a Basic Text SR instead of an image: no pixel
                           data, Modality SR, and a content tree of one TEXT
                           item holding TEXT

Encoding
  --transfer-syntax T      explicit (default), implicit, big, deflate
  --compress C             rle, jpeg-baseline, jpeg-extended, jpeg-lossless
                           (process 14, selection value 1), jpeg-lossless-any
                           (process 14, selection value 6), jpeg-spectral
                           (spectral selection), jpeg-progressive, jpeg-ls
                           (lossless), jpeg-ls-near (near-lossless, deviation
                           2); made by DCMTK. jpeg-restart: baseline grey
                           frames with a restart marker after every row of
                           blocks, made by libjpeg-turbo's cjpeg.
                           jpeg-separate-scans: baseline colour frames of one
                           scan per component (YBR_FULL, no subsampling),
                           made by cjpeg -scans. jpeg2000: lossless JPEG
                           2000 code-streams of 8-bit frames, made by
                           python3-pil (OpenJPEG)
  --compress-args TEXT     more options for the compressor, split at spaces
                           (e.g. "+en +md 3 +t1 4 +rs 30 +is" for dcmcjpls)
  --fragment-kb N          split compressed frames into fragments of N KB
  --no-offset-table        leave the basic offset table empty
  --encapsulate UID        store the frames' bytes as given, one fragment per
                           frame (--fragments-per-frame), under transfer syntax
                           UID (for stored-bytes tests, e.g. JPEG 2000)
  --fragments-per-frame N  fragments of each encapsulated frame (default 1)
  --no-meta                write the dataset without preamble and meta header

Attributes (texts are given in UTF-8 and written in --charset)
  --charset TERM           Specific Character Set (e.g. "ISO_IR 100",
                           "ISO_IR 192", "GB18030"); none by default
  --patient-id, --patient-name, --other-patient-ids, --sex, --birth-date,
  --age, --size, --weight, --comments, --study-uid, --study-date,
  --study-time, --study-description, --accession, --series-uid,
  --series-number, --series-description, --series-date, --series-time,
  --modality, --body-part, --protocol, --sop-uid, --sop-class-uid,
  --instance-number, --creation-date, --creation-time, --image-type,
  --processing-function
                           the attribute's value; "none" leaves it out
  --frame-time MS          Frame Time (0018,1063)
  --frame-time-vector V    Frame Time Vector (0018,1065), values joined by "\\"
  --display-frame-rate R   Recommended Display Frame Rate (0008,2144)
  --region X0,Y0,X1,Y1[,DX,DY]
                           one item of Sequence of Ultrasound Regions
                           (0018,6011), repeatable; spatial format 1, data
                           type 1, flags 0, units 3, reference pixel 0,0
  --referenced-study CLASS,INSTANCE
                           one item of Referenced Study Sequence (0008,1110),
                           repeatable
  --set TAG=VR:VALUE       any element (TAG as 8 hex digits); VALUE "" for
                           empty; repeatable
  --item-text SEQ/TAG=VR:VALUE
                           one item holding one element, appended to the
                           sequence SEQ (made when missing); repeatable
  --private TAG=VR:VALUE   the same, for private elements
  --skip-gui-bytes N       (8FF1,6110) OB of N bytes (byte i is i mod 251),
                           with its private creator (8FF1,0061)
  --remove TAG             drop an element, repeatable (meta elements too)
  --override TAG=VR:VALUE  set an element after everything else, compression
                           included (for image attributes that disagree with
                           the pixel data)

Hostile variants (applied to the finished file)
  --rle-header W0,W1,...   overwrite the first words of the first RLE
                           fragment's header (segment count, then offsets)
  --frame-cut PERCENT      keep only the first PERCENT % of the first frame's
                           stored bytes (an encapsulated file: RLE, JPEG,
                           JPEG-LS), one fragment a frame, the other frames
                           as they are
  --frame-stream PATH      the same with the bytes of PATH in place of the
                           first frame's (e.g. an RLE frame made by hand)
  --jpeg-insert HEX        insert these bytes into each JPEG frame after its
                           JFIF APP0 segment (after its start-of-image marker
                           when it has none), one fragment a frame: e.g.
                           FF01, a TEM marker before the frame header
  --jpeg-insert-after CODE=HEX
                           insert these bytes into each JPEG frame after the
                           first segment of marker 0xFF CODE, one fragment a
                           frame: e.g. F7=FFF8000D0100010001000100010003,
                           a JPEG-LS preset segment after the frame header
  --jpeg-fill CODE=N       insert N fill bytes (0xFF) before the first marker
                           0xFF CODE (two hex digits) of each JPEG frame, one
                           fragment a frame: e.g. DA=3 before the scan header
  --jpeg-stream PATH       replace the JPEG file's one frame by the bytes of
                           PATH, as they are
  --jpeg-split N,...       with --jpeg-stream: fragments end at these offsets
                           of the stream (one fragment without it)
  --jpeg-stream-of FILE    like --jpeg-stream, with the first frame's bytes
                           of the DICOM file FILE
  --jpeg-frame-size R,C    overwrite the rows and columns of each JPEG or
                           JPEG-LS frame's frame header (of a JPEG 2000
                           frame's image and tile size), the coded data left
                           as they are
  --jpeg-precision P       overwrite the sample precision of each JPEG or
                           JPEG-LS frame's frame header (0 to 255), the coded
                           data left as they are
  --jpeg-extra-scans N     add N scans before each progressive JPEG frame's
                           end-of-image marker, each a DC refinement of the
                           first component that changes no sample (decoders
                           warn of a progression that refines bits already
                           sent)
  --jpeg-scans N           rewrite each progressive JPEG frame (at most 32767
                           blocks a component) into N scans of a sound
                           progression: its DC scans, then scans of single AC
                           coefficients, each first sent and then refined bit
                           by bit, that code no coefficient (the frame decodes
                           to its DC samples whatever N)
  --jpeg-empty-scans R,C,N replace the JPEG file's one frame by a progressive
                           grey frame of R rows and C columns (multiples of
                           8) in N scans: a DC scan of one bit a block, then
                           scans of single AC coefficients, first sent and
                           then refined, each of runs of 32767 empty blocks
                           (the frame decodes to one grey); for the cost of
                           many scans over a large frame
  --relabel UID            name another transfer syntax in the meta header,
                           the pixel data left as they are
  --nest-depth N           a sequence (0040,A730) nested N levels deep (a
                           deflated file at most 150)
  --nest-length L          undefined (default) or defined lengths of the nest
  --patch-length TAG=LEN   overwrite the length field of the first element
                           TAG with LEN (decimal or 0x hex)
  --deflate-bomb R,C       a deflated file's pixel data replaced by zeros of
                           R rows and C columns (its samples and bits), Rows
                           and Columns set to match, deflated as repeats of
                           one flushed block: a few hundred kilobytes that
                           inflate to as many bytes as the image takes
  --truncate N             keep only the first N bytes (negative: drop the
                           last -N bytes)

Many files in one run
  --batch LIST             LIST holds one file per line: the options of that
                           file (--out included) as a shell would split them;
                           empty lines and lines starting with # are skipped.
                           Saves the interpreter's start-up per file.

The tool prints nothing on success and exits with 2 on bad arguments.
"""

import argparse
import io
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import zlib

import numpy as np
import pydicom
from pydicom.dataset import Dataset, FileDataset, FileMetaDataset
from pydicom.encaps import encapsulate, generate_pixel_data_frame
from pydicom.pixel_data_handlers.util import convert_color_space
from pydicom.sequence import Sequence
from pydicom.tag import Tag
from pydicom.uid import (ExplicitVRBigEndian, ExplicitVRLittleEndian, ImplicitVRLittleEndian,
                         DeflatedExplicitVRLittleEndian, UID, generate_uid)

US_MULTIFRAME = "1.2.840.10008.5.1.4.1.1.3.1"
US_IMAGE = "1.2.840.10008.5.1.4.1.1.6.1"
BASIC_TEXT_SR = "1.2.840.10008.5.1.4.1.1.88.11"
NEST_TAG = 0x0040A730

ATTRIBUTES = [
    # option, tag, VR, default
    ("patient_id", 0x00100020, "LO", "PID0001"),
    ("patient_name", 0x00100010, "PN", "Doe^Jane^Q"),
    ("other_patient_ids", 0x00101000, "LO", "none"),
    ("sex", 0x00100040, "CS", "F"),
    ("birth_date", 0x00100030, "DA", "19800102"),
    ("age", 0x00101010, "AS", "044Y"),
    ("size", 0x00101020, "DS", "1.75"),
    ("weight", 0x00101030, "DS", "62.5"),
    ("comments", 0x00104000, "LT", "none"),
    ("study_uid", 0x0020000D, "UI", "generate"),
    ("study_date", 0x00080020, "DA", "20240131"),
    ("study_time", 0x00080030, "TM", "101530.250"),
    ("study_description", 0x00081030, "LO", "Liver CEUS"),
    ("accession", 0x00080050, "SH", "ACC42"),
    ("series_uid", 0x0020000E, "UI", "generate"),
    ("series_number", 0x00200011, "IS", "3"),
    ("series_description", 0x0008103E, "LO", "Contrast loop"),
    ("series_date", 0x00080021, "DA", "20240131"),
    ("series_time", 0x00080031, "TM", "101600"),
    ("modality", 0x00080060, "CS", "US"),
    ("body_part", 0x00180015, "CS", "ABDOMEN"),
    ("protocol", 0x00181030, "LO", "ABD"),
    ("sop_uid", 0x00080018, "UI", "generate"),
    ("sop_class_uid", 0x00080016, "UI", "auto"),
    ("instance_number", 0x00200013, "IS", "7"),
    ("creation_date", 0x00080012, "DA", "20240131"),
    ("creation_time", 0x00080013, "TM", "101601.5"),
    ("image_type", 0x00080008, "CS", "ORIGINAL\\PRIMARY"),
    ("processing_function", 0x00185020, "LO", "none"),
]

SYNTAXES = {
    "explicit": ExplicitVRLittleEndian,
    "implicit": ImplicitVRLittleEndian,
    "big": ExplicitVRBigEndian,
    "deflate": DeflatedExplicitVRLittleEndian,
}

COMPRESSORS = {
    "rle": ["dcmcrle"],
    "jpeg-baseline": ["dcmcjpeg", "+eb", "+un"],
    "jpeg-extended": ["dcmcjpeg", "+ee", "+un"],
    "jpeg-lossless": ["dcmcjpeg", "+e1"],
    "jpeg-lossless-any": ["dcmcjpeg", "+el"],
    "jpeg-spectral": ["dcmcjpeg", "+es", "+un"],
    "jpeg-progressive": ["dcmcjpeg", "+ep", "+un"],
    # Not DCMTK's: cjpeg of libjpeg-turbo, for restart markers and for
    # frames of one scan per component.
    "jpeg-restart": None,
    "jpeg-separate-scans": None,
    "jpeg-ls": ["dcmcjpls", "+el"],
    "jpeg-ls-near": ["dcmcjpls", "+en", "+un"],
    # Not DCMTK's (Debian's has no JPEG 2000 coder): OpenJPEG through PIL.
    "jpeg2000": None,
}

COLOUR_PHOTOMETRICS = ("RGB", "YBR_FULL", "YBR_FULL_422")


def fail(message):
    sys.stderr.write("make_dicom: %s\n" % message)
    sys.exit(2)


def parse_tag(text):
    try:
        value = int(text.replace(",", "").replace("(", "").replace(")", ""), 16)
    except ValueError:
        fail("bad tag %r" % text)
    if value < 0 or value > 0xFFFFFFFF:
        fail("bad tag %r" % text)
    return value


def parse_assignment(text):
    if "=" not in text or ":" not in text.split("=", 1)[1]:
        fail("expected TAG=VR:VALUE, got %r" % text)
    tag, rest = text.split("=", 1)
    vr, value = rest.split(":", 1)
    return parse_tag(tag), vr.upper(), value


def typed_value(vr, value):
    """A command-line text as the value pydicom expects for the VR."""
    if value == "":
        return None if vr not in ("SQ",) else Sequence([])
    parts = value.split("\\")
    if vr in ("US", "SS", "UL", "SL", "UV", "SV"):
        numbers = [int(p, 0) for p in parts]
        return numbers if len(numbers) > 1 else numbers[0]
    if vr in ("FL", "FD"):
        numbers = [float(p) for p in parts]
        return numbers if len(numbers) > 1 else numbers[0]
    if vr == "AT":
        tags = [Tag(parse_tag(p)) for p in parts]
        return tags if len(tags) > 1 else tags[0]
    if vr in ("OB", "OW", "UN", "OF", "OD", "OL", "OV"):
        if value.startswith("hex:"):
            return bytes.fromhex(value[4:])
        return value.encode("latin-1")
    return value


def bits_stored(args):
    if args.bits_stored is None:
        return args.bits
    if not 1 <= args.bits_stored <= args.bits:
        fail("--bits-stored takes 1 to the bits allocated")
    return args.bits_stored


def pixel_frames(args, samples):
    rows, cols, frames = args.rows, args.columns, args.frames
    dtype = np.uint8 if args.bits <= 8 else np.uint16
    stored = bits_stored(args)
    if args.pattern == "random":
        rng = np.random.default_rng(args.seed)
        data = rng.integers(0, 1 << stored, size=(frames, rows, cols, samples), dtype=np.uint32)
    elif args.pattern == "constant":
        data = np.full((frames, rows, cols, samples), 0x5A, dtype=np.uint32)
    elif args.pattern == "red":
        if samples != 3:
            fail("--pattern red needs a colour photometric")
        data = np.zeros((frames, rows, cols, samples), dtype=np.uint32)
        data[..., 0] = 255
        if args.photometric != "RGB":
            data = convert_color_space(data.astype(np.uint8), "RGB", "YBR_FULL").astype(np.uint32)
    else:
        # Frame by frame and a few million samples at a time into the final
        # type: index grids over the whole loop, or over one frame of the
        # largest images, take eight bytes a sample, many gigabytes, and a
        # second run at the same time exhausts the memory.
        c = np.arange(cols).reshape(1, cols, 1) * 5
        s = np.arange(samples).reshape(1, 1, samples) * 71
        block = max(1, (1 << 22) // (cols * samples))
        data = np.empty((frames, rows, cols, samples), dtype=dtype)
        for f in range(frames):
            for first in range(0, rows, block):
                r = np.arange(first, min(rows, first + block)).reshape(-1, 1, 1) * 3
                data[f, first:first + len(r)] = (r + c + s + f * 37) % (1 << stored)
    data = data.astype(dtype, copy=False)
    if args.photometric == "YBR_FULL_422":
        # Each pair of pixels keeps both lumas and the first pixel's chromas.
        if cols % 2:
            fail("YBR_FULL_422 needs an even number of columns")
        pairs = data.reshape(frames, rows, cols // 2, 2, 3)
        packed = np.empty((frames, rows, cols // 2, 4), dtype=dtype)
        packed[..., 0] = pairs[..., 0, 0]
        packed[..., 1] = pairs[..., 1, 0]
        packed[..., 2] = pairs[..., 0, 1]
        packed[..., 3] = pairs[..., 0, 2]
        return packed
    if samples > 1 and args.planar == 1:
        data = data.transpose(0, 3, 1, 2)  # frame, sample, row, column
    return data


def code_item(value, meaning):
    item = Dataset()
    item.CodeValue = value
    item.CodingSchemeDesignator = "DCM"
    item.CodeMeaning = meaning
    return item


def add_text_report(ds, text):
    """The document of a Basic Text SR: a container holding one TEXT item."""
    ds.ValueType = "CONTAINER"
    ds.ConceptNameCodeSequence = Sequence([code_item("121181", "Dicom Object Catalog")])
    ds.ContinuityOfContent = "SEPARATE"
    ds.CompletionFlag = "COMPLETE"
    ds.VerificationFlag = "UNVERIFIED"
    finding = Dataset()
    finding.RelationshipType = "CONTAINS"
    finding.ValueType = "TEXT"
    finding.ConceptNameCodeSequence = Sequence([code_item("121071", "Finding")])
    finding.TextValue = text
    ds.ContentSequence = Sequence([finding])


def build_dataset(args):
    photometric = args.photometric
    samples = 3 if photometric in COLOUR_PHOTOMETRICS else 1
    syntax = UID(args.encapsulate) if args.encapsulate else SYNTAXES[args.transfer_syntax]

    meta = FileMetaDataset()
    meta.TransferSyntaxUID = syntax
    meta.ImplementationClassUID = UID("1.2.826.0.1.3680043.10.543.1")
    ds = FileDataset(args.out, {}, file_meta=meta, preamble=b"\0" * 128)
    ds.is_little_endian = args.transfer_syntax != "big" or bool(args.encapsulate)
    ds.is_implicit_VR = args.transfer_syntax == "implicit" and not args.encapsulate

    if args.charset and args.charset.lower() != "none":
        ds.SpecificCharacterSet = args.charset.split("\\") if "\\" in args.charset else args.charset

    for name, tag, vr, default in ATTRIBUTES:
        value = getattr(args, name)
        if value is None:
            value = default
        if value == "none":
            continue
        if value == "generate":
            value = generate_uid()
        if value == "auto":
            value = BASIC_TEXT_SR if args.sr_text is not None else US_MULTIFRAME if args.frames > 1 else US_IMAGE
        if name == "modality" and args.sr_text is not None and getattr(args, name) is None:
            value = "SR"
        ds.add_new(tag, vr, typed_value(vr, value))

    if args.frame_time is not None:
        ds.add_new(0x00181063, "DS", args.frame_time)
    if args.frame_time_vector is not None:
        ds.add_new(0x00181065, "DS", args.frame_time_vector.split("\\"))
    if args.display_frame_rate is not None:
        ds.add_new(0x00082144, "IS", args.display_frame_rate)

    if args.region:
        items = []
        for text in args.region:
            numbers = text.split(",")
            if len(numbers) not in (4, 6):
                fail("--region takes X0,Y0,X1,Y1[,DX,DY]")
            item = Dataset()
            item.add_new(0x00186012, "US", 1)
            item.add_new(0x00186014, "US", 1)
            item.add_new(0x00186016, "UL", 0)
            item.add_new(0x00186018, "UL", int(numbers[0]))
            item.add_new(0x0018601A, "UL", int(numbers[1]))
            item.add_new(0x0018601C, "UL", int(numbers[2]))
            item.add_new(0x0018601E, "UL", int(numbers[3]))
            item.add_new(0x00186020, "SL", 0)
            item.add_new(0x00186022, "SL", 0)
            item.add_new(0x00186024, "US", 3)
            item.add_new(0x00186026, "US", 3)
            item.add_new(0x00186028, "FD", 0.0)
            item.add_new(0x0018602A, "FD", 0.0)
            item.add_new(0x0018602C, "FD", float(numbers[4]) if len(numbers) == 6 else 0.01)
            item.add_new(0x0018602E, "FD", float(numbers[5]) if len(numbers) == 6 else 0.01)
            items.append(item)
        ds.add_new(0x00186011, "SQ", Sequence(items))

    if args.referenced_study:
        items = []
        for text in args.referenced_study:
            parts = text.split(",")
            if len(parts) != 2:
                fail("--referenced-study takes CLASS,INSTANCE")
            item = Dataset()
            item.add_new(0x00081150, "UI", parts[0])
            item.add_new(0x00081155, "UI", parts[1])
            items.append(item)
        ds.add_new(0x00081110, "SQ", Sequence(items))

    for text in (args.set or []) + (args.private or []):
        tag, vr, value = parse_assignment(text)
        ds.add_new(tag, vr, typed_value(vr, value))

    for text in args.item_text or []:
        if "/" not in text.split("=", 1)[0]:
            fail("--item-text takes SEQ/TAG=VR:VALUE, got %r" % text)
        sequence_text, assignment = text.split("/", 1)
        sequence_tag = parse_tag(sequence_text)
        tag, vr, value = parse_assignment(assignment)
        item = Dataset()
        item.add_new(tag, vr, typed_value(vr, value))
        if sequence_tag not in ds:
            ds.add_new(sequence_tag, "SQ", Sequence([]))
        ds[sequence_tag].value.append(item)

    if args.skip_gui_bytes is not None:
        ds.add_new(0x8FF10061, "LO", "SKIPGUI")
        ds.add_new(0x8FF16110, "OB", bytes(i % 251 for i in range(args.skip_gui_bytes)))

    if args.nest_depth:
        ds.add_new(NEST_TAG, "SQ", Sequence([]))

    if args.sr_text is not None:
        add_text_report(ds, args.sr_text)

    if not args.no_pixel_data and args.sr_text is None:
        ds.add_new(0x00280002, "US", samples)
        ds.add_new(0x00280004, "CS", photometric)
        if samples > 1:
            ds.add_new(0x00280006, "US", args.planar)
        number = args.number_of_frames
        if number is None:
            number = str(args.frames) if args.frames > 1 else "none"
        if number != "none":
            ds.add_new(0x00280008, "IS", number)
        ds.add_new(0x00280010, "US", args.rows)
        ds.add_new(0x00280011, "US", args.columns)
        ds.add_new(0x00280100, "US", args.bits)
        ds.add_new(0x00280101, "US", bits_stored(args))
        ds.add_new(0x00280102, "US", bits_stored(args) - 1)
        ds.add_new(0x00280103, "US", 0)
        data = pixel_frames(args, samples)
        if args.encapsulate:
            frames = []
            for frame in data:
                raw = frame.tobytes()
                frames.append(raw)
            fragments = args.fragments_per_frame
            ds.PixelData = encapsulate(frames, fragments_per_frame=fragments, has_bot=not args.no_offset_table)
            ds["PixelData"].VR = "OB"
            ds["PixelData"].is_undefined_length = True
        else:
            if args.bits == 1:
                raw = np.packbits((data & 1).reshape(-1), bitorder="little").tobytes()
            else:
                raw = data.tobytes() if ds.is_little_endian or args.bits == 8 else data.byteswap().tobytes()
            if args.pixel_bytes is not None:
                raw = (raw * (args.pixel_bytes // max(len(raw), 1) + 1))[:args.pixel_bytes]
            if len(raw) % 2:
                raw += b"\0"
            ds.add_new(0x7FE00010, "OB" if args.bits <= 8 else "OW", raw)

    for text in args.remove or []:
        tag = parse_tag(text)
        if (tag >> 16) == 0x0002:
            if tag in ds.file_meta:
                del ds.file_meta[tag]
        elif tag in ds:
            del ds[tag]
    return ds


def nest_bytes(depth, defined, little, implicit):
    """depth nested sequences of one item each, innermost item empty."""
    end = "<" if little else ">"

    def tag(value):
        return struct.pack(end + "HH", value >> 16, value & 0xFFFF)

    def sq_header(length):
        if implicit:
            return tag(NEST_TAG) + struct.pack(end + "I", length)
        return tag(NEST_TAG) + b"SQ\0\0" + struct.pack(end + "I", length)

    item_delim = tag(0xFFFEE00D) + struct.pack(end + "I", 0)
    seq_delim = tag(0xFFFEE0DD) + struct.pack(end + "I", 0)
    undefined = 0xFFFFFFFF
    item_head = 8
    sq_head = 8 if implicit else 12
    # Headers from the outside in, closings from the inside out: linear in
    # the depth, without recursion.
    opening = []
    closing = []
    for level in range(depth):
        if defined:
            # Below this level lie depth - level - 1 more levels of headers.
            inner = (depth - level - 1) * (sq_head + item_head)
            opening.append(sq_header(inner + item_head) + tag(0xFFFEE000) + struct.pack(end + "I", inner))
        else:
            opening.append(sq_header(undefined) + tag(0xFFFEE000) + struct.pack(end + "I", undefined))
            closing.append(item_delim + seq_delim)
    return b"".join(opening) + b"".join(reversed(closing))


def splice_nest(data, args, little, implicit):
    end = "<" if little else ">"
    tag = struct.pack(end + "HH", NEST_TAG >> 16, NEST_TAG & 0xFFFF)
    delim = struct.pack(end + "HHI", 0xFFFE, 0xE0DD, 0)
    if implicit:
        empty = tag + struct.pack(end + "I", 0xFFFFFFFF) + delim
        empty_defined = tag + struct.pack(end + "I", 0)
    else:
        empty = tag + b"SQ\0\0" + struct.pack(end + "I", 0xFFFFFFFF) + delim
        empty_defined = tag + b"SQ\0\0" + struct.pack(end + "I", 0)
    nest = nest_bytes(args.nest_depth, args.nest_length == "defined", little, implicit)
    for placeholder in (empty, empty_defined):
        where = data.find(placeholder)
        if where >= 0:
            return data[:where] + nest + data[where + len(placeholder):]
    fail("the nest placeholder was not found")


def patch_length(data, ds, text, little, implicit):
    tag_text, length_text = text.split("=", 1)
    tag = parse_tag(tag_text)
    length = int(length_text, 0)
    end = "<" if little else ">"
    pattern = struct.pack(end + "HH", tag >> 16, tag & 0xFFFF)
    start = 132 if data[128:132] == b"DICM" else 0
    where = data.find(pattern, start)
    if where < 0:
        fail("element %08X not found" % tag)
    if implicit and (tag >> 16) != 0x0002:
        offset = where + 4
        return data[:offset] + struct.pack(end + "I", length) + data[offset + 4:]
    vr = data[where + 4:where + 6]
    if vr in (b"OB", b"OW", b"OF", b"OD", b"OL", b"OV", b"SQ", b"UC", b"UN", b"UR", b"UT", b"SV", b"UV"):
        offset = where + 8
        return data[:offset] + struct.pack(end + "I", length) + data[offset + 4:]
    if length > 0xFFFF:
        fail("element %08X has a 16-bit length field" % tag)
    offset = where + 6
    return data[:offset] + struct.pack(end + "H", length) + data[offset + 2:]


def save_baseline_frames(written, path, streams):
    """The frames' JPEG Baseline streams stored in place of the pixels, one
    fragment a frame, in explicit VR little endian."""
    written.file_meta.TransferSyntaxUID = UID("1.2.840.10008.1.2.4.50")
    written.PixelData = encapsulate(streams, fragments_per_frame=1, has_bot=True)
    written["PixelData"].is_undefined_length = True
    written.is_implicit_VR = False
    written.is_little_endian = True
    written.save_as(path, write_like_original=False)


def compress_with_restarts(path, args):
    """Baseline grey frames from cjpeg -restart 1, one fragment a frame."""
    written = pydicom.dcmread(path)
    if args.photometric != "MONOCHROME2" or args.bits != 8:
        fail("jpeg-restart makes 8-bit MONOCHROME2 frames only")
    frames = written.pixel_array.reshape(args.frames, args.rows, args.columns)
    streams = []
    for frame in frames:
        picture = b"P5 %d %d 255\n" % (args.columns, args.rows) + frame.astype(np.uint8).tobytes()
        made = subprocess.run(["cjpeg", "-restart", "1", "-quality", "90"], input=picture, check=True,
                              stdout=subprocess.PIPE)
        streams.append(made.stdout)
    save_baseline_frames(written, path, streams)


def compress_separate_scans(path, args):
    """Baseline colour frames from cjpeg, each component in a scan of its own."""
    written = pydicom.dcmread(path)
    if args.photometric != "RGB" or args.bits != 8 or args.planar != 0:
        fail("jpeg-separate-scans makes frames of 8-bit interleaved RGB images only")
    frames = written.pixel_array.reshape(args.frames, args.rows, args.columns, 3)
    folder = os.path.dirname(os.path.abspath(path))
    with tempfile.NamedTemporaryFile("w", dir=folder, suffix=".scans", delete=False) as script:
        script.write("0;\n1;\n2;\n")
    try:
        streams = []
        for frame in frames:
            picture = b"P6 %d %d 255\n" % (args.columns, args.rows) + frame.astype(np.uint8).tobytes()
            made = subprocess.run(["cjpeg", "-baseline", "-sample", "1x1", "-scans", script.name, "-quality", "90"],
                                  input=picture, check=True, stdout=subprocess.PIPE)
            streams.append(made.stdout)
    finally:
        os.unlink(script.name)
    # cjpeg codes YCbCr.
    written.PhotometricInterpretation = "YBR_FULL"
    save_baseline_frames(written, path, streams)


def compress_jpeg2000(path, args):
    """Lossless JPEG 2000 code-streams of 8-bit frames, one fragment a frame."""
    from PIL import Image

    written = pydicom.dcmread(path)
    if args.bits != 8 or args.planar != 0 or args.photometric not in ("MONOCHROME2", "RGB"):
        fail("jpeg2000 makes frames of 8-bit grey or interleaved RGB images only")
    samples = 3 if args.photometric == "RGB" else 1
    frames = written.pixel_array.reshape(args.frames, args.rows, args.columns, samples)
    streams = []
    for frame in frames:
        picture = Image.fromarray(frame[:, :, 0] if samples == 1 else frame, "L" if samples == 1 else "RGB")
        out = io.BytesIO()
        picture.save(out, format="JPEG2000", no_jp2=True, irreversible=False)
        streams.append(out.getvalue())
    written.file_meta.TransferSyntaxUID = UID("1.2.840.10008.1.2.4.90")
    written.PixelData = encapsulate(streams, fragments_per_frame=1, has_bot=True)
    written["PixelData"].VR = "OB"
    written["PixelData"].is_undefined_length = True
    written.save_as(path, write_like_original=False)


def compress(path, args):
    if args.compress == "jpeg2000":
        compress_jpeg2000(path, args)
        return
    if args.compress == "jpeg-restart":
        compress_with_restarts(path, args)
        return
    if args.compress == "jpeg-separate-scans":
        compress_separate_scans(path, args)
        return
    command = list(COMPRESSORS[args.compress])
    if args.compress_args:
        command += args.compress_args.split()
    if args.fragment_kb:
        command += ["+fs", str(args.fragment_kb)]
    if args.no_offset_table:
        command += ["-ot"]
    folder = os.path.dirname(os.path.abspath(path))
    with tempfile.NamedTemporaryFile(dir=folder, suffix=".dcm", delete=False) as tmp:
        target = tmp.name
    try:
        subprocess.run(command + [path, target], check=True, stdout=subprocess.DEVNULL)
        # The temporary file was made private; the copy keeps the source's mode.
        os.chmod(target, os.stat(path).st_mode & 0o7777)
        os.replace(target, path)
    finally:
        if os.path.exists(target):
            os.unlink(target)


def rewrite_rle_header(path, text):
    """The first words of the first fragment's RLE header replaced."""
    written = pydicom.dcmread(path)
    if written.file_meta.TransferSyntaxUID != "1.2.840.10008.1.2.5":
        fail("--rle-header needs an RLE file")
    words = [int(word, 0) for word in text.split(",")]
    if not 1 <= len(words) <= 16:
        fail("--rle-header takes 1 to 16 words")
    frames = int(written.get("NumberOfFrames", 1) or 1)
    fragments = list(generate_pixel_data_frame(written.PixelData, frames))
    first = bytearray(fragments[0])
    first[:4 * len(words)] = struct.pack("<%dI" % len(words), *[w & 0xFFFFFFFF for w in words])
    fragments[0] = bytes(first)
    # One fragment a frame, as RLE stores them.
    written.PixelData = encapsulate(fragments, fragments_per_frame=1, has_bot=False)
    written["PixelData"].is_undefined_length = True
    written.save_as(path, write_like_original=True)


def rewrite_first_frame(path, option, change):
    """The first frame's stored bytes replaced by change(bytes), one
    fragment a frame, the other frames as they are."""
    written = pydicom.dcmread(path)
    if not written.file_meta.TransferSyntaxUID.is_compressed:
        fail("%s needs an encapsulated file" % option)
    frames = [bytes(frame) for frame in frame_streams(written)]
    frames[0] = change(frames[0])
    written.PixelData = encapsulate(frames, fragments_per_frame=1, has_bot=True)
    written["PixelData"].is_undefined_length = True
    written.save_as(path, write_like_original=True)


def cut_first_frame(path, percent):
    if not 0 <= percent < 100:
        fail("--frame-cut takes 0 to less than 100")
    rewrite_first_frame(path, "--frame-cut", lambda frame: frame[:int(len(frame) * percent / 100)])


def replace_first_frame(path, stream_path):
    with open(stream_path, "rb") as f:
        stream = f.read()
    rewrite_first_frame(path, "--frame-stream", lambda frame: stream)


def frame_streams(written):
    """The stored bytes of each frame of an encapsulated file."""
    return generate_pixel_data_frame(written.PixelData, int(written.get("NumberOfFrames", 1) or 1))


def read_jpeg_file(path, option):
    written = pydicom.dcmread(path)
    if not written.file_meta.TransferSyntaxUID.startswith("1.2.840.10008.1.2.4."):
        fail("%s needs a JPEG or JPEG-LS file" % option)
    return written


def save_jpeg_fragments(written, path, fragments, fragments_per_frame=1):
    written.PixelData = encapsulate(fragments, fragments_per_frame=fragments_per_frame, has_bot=True)
    written["PixelData"].is_undefined_length = True
    written.save_as(path, write_like_original=True)


def rewrite_jpeg_frames(path, option, change):
    """Each frame's stream passed through change(bytearray), one fragment a frame."""
    written = read_jpeg_file(path, option)
    streams = []
    for stream in frame_streams(written):
        stream = bytearray(stream)
        change(stream)
        streams.append(bytes(stream))
    save_jpeg_fragments(written, path, streams)


def insert_into_jpeg(path, text):
    """Bytes inserted into each JPEG frame's stream after its APP0 segment."""
    inserted = bytes.fromhex(text)

    def change(stream):
        if stream[:2] != b"\xff\xd8":
            fail("--jpeg-insert found a frame without a start-of-image marker")
        at = 2
        if stream[2:4] == b"\xff\xe0":
            at = 4 + struct.unpack(">H", bytes(stream[4:6]))[0]
        stream[at:at] = inserted
    rewrite_jpeg_frames(path, "--jpeg-insert", change)


def fill_before_jpeg_marker(path, text):
    """Fill bytes inserted before the first marker of a code in each JPEG frame."""
    code, _, count = text.partition("=")
    try:
        marker = bytes([0xFF, int(code, 16)])
        count = int(count)
    except ValueError:
        fail("--jpeg-fill takes CODE=N")
    if count < 1 or marker[1] == 0xFF:
        fail("--jpeg-fill takes a marker code and at least one fill byte")

    def change(stream):
        at = stream.find(marker)
        if at < 0:
            fail("--jpeg-fill found a frame without the marker")
        stream[at:at] = b"\xff" * count
    rewrite_jpeg_frames(path, "--jpeg-fill", change)


def insert_after_jpeg_marker(path, text):
    """Bytes inserted after the first segment of a marker in each JPEG frame."""
    code, _, data = text.partition("=")
    try:
        marker = int(code, 16)
        inserted = bytes.fromhex(data)
    except ValueError:
        fail("--jpeg-insert-after takes CODE=HEX")

    def change(stream):
        for at, found, end in jpeg_markers(stream):
            if found == marker:
                # A scan's end takes its coded data along: insert after its header.
                if found == 0xDA:
                    end = at + 2 + struct.unpack(">H", bytes(stream[at + 2:at + 4]))[0]
                stream[end:end] = inserted
                return
        fail("--jpeg-insert-after found a frame without the marker")
    rewrite_jpeg_frames(path, "--jpeg-insert-after", change)


def replace_jpeg_stream(path, stream, split):
    written = read_jpeg_file(path, "--jpeg-stream")
    if int(written.get("NumberOfFrames", 1) or 1) != 1:
        fail("--jpeg-stream needs a file of one frame")
    ends = [int(n) for n in split.split(",")] if split else []
    if ends != sorted(ends) or any(n <= 0 or n >= len(stream) for n in ends):
        fail("--jpeg-split takes ascending offsets inside the stream")
    starts = [0] + ends
    fragments = [stream[a:b] for a, b in zip(starts, ends + [len(stream)])]
    save_jpeg_fragments(written, path, fragments, len(fragments))


def jpeg_markers(stream):
    """The markers of a JPEG or JPEG-LS stream after its start-of-image
    marker and before its end-of-image marker, fill bytes passed over: the
    offset of each, its code and where what it starts ends (its segment, a
    scan's entropy-coded data with it)."""
    at = 2
    while at + 2 <= len(stream):
        if stream[at] != 0xFF:
            fail("a JPEG frame whose markers do not read")
        marker = stream[at + 1]
        if marker == 0xFF:
            at += 1
            continue
        if marker == 0xD9:
            return
        if 0xD0 <= marker <= 0xD7 or marker == 0x01:
            end = at + 2
        else:
            end = at + 2 + struct.unpack(">H", bytes(stream[at + 2:at + 4]))[0]
        if marker == 0xDA:
            while end + 1 < len(stream) and not (stream[end] == 0xFF and stream[end + 1] not in
                                                 (0x00, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7)):
                end += 1
        yield at, marker, end
        at = end


def jpeg_frame_header(stream):
    """Offset of the frame header marker (SOFn, or SOF55 of JPEG-LS)."""
    for at, marker, _ in jpeg_markers(stream):
        if (0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC)) or marker == 0xF7:
            return at
        if marker == 0xDA:
            break
    fail("a JPEG frame without a frame header")


def set_jpeg_frame_size(path, text):
    rows, columns = (int(n) for n in text.split(","))
    if not (0 <= rows <= 0xFFFF and 0 <= columns <= 0xFFFF):
        fail("--jpeg-frame-size takes rows and columns of 0 to 65535")

    def change(stream):
        if stream[:4] == b"\xff\x4f\xff\x51":
            # JPEG 2000: the image size past its offset, and one tile of it.
            x_offset, y_offset = struct.unpack(">II", bytes(stream[16:24]))
            stream[8:16] = struct.pack(">II", x_offset + columns, y_offset + rows)
            stream[24:40] = struct.pack(">IIII", columns, rows, 0, 0)
            return
        at = jpeg_frame_header(stream)
        stream[at + 5:at + 9] = struct.pack(">HH", rows, columns)
    rewrite_jpeg_frames(path, "--jpeg-frame-size", change)


def set_jpeg_precision(path, precision):
    if not 0 <= precision <= 0xFF:
        fail("--jpeg-precision takes a precision of 0 to 255")

    def change(stream):
        if stream[:4] == b"\xff\x4f\xff\x51":
            fail("--jpeg-precision needs JPEG or JPEG-LS frames")
        stream[jpeg_frame_header(stream) + 4] = precision
    rewrite_jpeg_frames(path, "--jpeg-precision", change)


def add_jpeg_scans(path, count):
    def change(stream):
        at = jpeg_frame_header(stream)
        if stream[at + 1] not in (0xC2, 0xC6, 0xCA, 0xCE):
            fail("--jpeg-extra-scans needs progressive JPEG frames")
        rows, columns, components = struct.unpack(">HHB", bytes(stream[at + 5:at + 10]))
        sampling = [stream[at + 11 + 3 * i] for i in range(components)]
        largest_h = max(s >> 4 for s in sampling)
        largest_v = max(s & 0x0F for s in sampling)
        h, v = sampling[0] >> 4, sampling[0] & 0x0F
        width = -(-columns * h // largest_h)
        height = -(-rows * v // largest_v)
        blocks = -(-width // 8) * -(-height // 8)
        # Ss 0, Se 0, Ah 1, Al 0: one raw bit a block, all zero.
        scan = bytes([0xFF, 0xDA, 0x00, 0x08, 0x01, stream[at + 10], 0x00, 0x00, 0x00, 0x10])
        scan += bytes(-(-blocks // 8))
        end = stream.rfind(b"\xff\xd9")
        if end < 0:
            fail("--jpeg-extra-scans needs frames with an end-of-image marker")
        stream[end:end] = scan * count
    rewrite_jpeg_frames(path, "--jpeg-extra-scans", change)


def jpeg_segments(stream):
    """The stream from its start-of-image marker as a list of pieces: each
    marker segment with its bytes, a scan with its entropy-coded data."""
    return [(marker, bytes(stream[at:end])) for at, marker, end in jpeg_markers(stream)]


def set_jpeg_scans(path, count):
    def change(stream):
        at = jpeg_frame_header(stream)
        if stream[at + 1] != 0xC2:
            fail("--jpeg-scans needs progressive Huffman-coded JPEG frames")
        rows, columns, components = struct.unpack(">HHB", bytes(stream[at + 5:at + 10]))
        parts = [(stream[at + 10 + 3 * i], stream[at + 11 + 3 * i]) for i in range(components)]
        largest_h = max(p[1] >> 4 for p in parts)
        largest_v = max(p[1] & 0x0F for p in parts)
        kept = bytearray(b"\xff\xd8")
        scans = 0
        for marker, piece in jpeg_segments(stream):
            # A scan's spectral selection starts 2 bytes after its components.
            if marker == 0xDA and piece[5 + 2 * piece[4]] != 0:
                continue
            scans += marker == 0xDA
            kept += piece
        chains = []
        for identity, sampling in parts:
            width = -(-columns * (sampling >> 4) // largest_h)
            height = -(-rows * (sampling & 0x0F) // largest_v)
            blocks = -(-width // 8) * -(-height // 8)
            if blocks > 32767:
                fail("--jpeg-scans codes at most 32767 blocks a component")
            # One end-of-band run over every block: symbol r0 (r the run's
            # bit length less one), then the run's low r bits.
            run = blocks.bit_length() - 1
            bits = "0" + format(blocks - (1 << run), "0%db" % run) if run else "0"
            bits += "1" * (-len(bits) % 8)
            data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
            # AC table 3 of this component: the one symbol, one bit long.
            table = bytes([0xFF, 0xC4, 0x00, 0x14, 0x13, 1] + [0] * 15 + [run << 4])
            for k in range(1, 64):
                for al in range(10, -1, -1):
                    ah = 0 if al == 10 else al + 1
                    header = bytes([0xFF, 0xDA, 0x00, 0x08, 0x01, identity, 0x03, k, k, (ah << 4) | al])
                    chains.append((table, header + data.replace(b"\xff", b"\xff\x00")))
        if count < scans or count > scans + len(chains):
            fail("--jpeg-scans takes %d to %d scans for this frame" % (scans, scans + len(chains)))
        table = None
        for needed, scan in chains[:count - scans]:
            if needed != table:
                kept += needed
                table = needed
            kept += scan
        kept += b"\xff\xd9"
        stream[:] = kept
    rewrite_jpeg_frames(path, "--jpeg-scans", change)


def deflate_bomb(path, text):
    """Zeros of the given size as the pixel data of a deflated file."""
    rows, columns = (int(n) for n in text.split(","))
    written = pydicom.dcmread(path)
    if written.file_meta.TransferSyntaxUID != DeflatedExplicitVRLittleEndian:
        fail("--deflate-bomb needs a deflated file")
    if not (1 <= rows <= 0xFFFF and 1 <= columns <= 0xFFFF):
        fail("--deflate-bomb takes rows and columns of 1 to 65535")
    size = rows * columns * int(written.SamplesPerPixel) * (int(written.BitsAllocated) // 8)
    size += size & 1
    written.Rows = rows
    written.Columns = columns
    del written.PixelData
    plain = io.BytesIO()
    written.save_as(plain, write_like_original=False)
    data = plain.getvalue()
    # The meta group's length follows (0002,0000) right after "DICM".
    dataset_at = 132 + 12 + struct.unpack("<I", data[140:144])[0]
    dataset = zlib.decompress(data[dataset_at:], -15)
    vr = b"OB" if int(written.BitsAllocated) == 8 else b"OW"
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    # A full flush forgets what came before: every block of zeros after it
    # deflates to the same bytes, written again instead of made again.
    head = packer.compress(dataset + struct.pack("<HH", 0x7FE0, 0x0010) + vr + b"\0\0" + struct.pack("<I", size))
    head += packer.flush(zlib.Z_FULL_FLUSH)
    block = 1 << 22
    zeros = packer.compress(bytes(block)) + packer.flush(zlib.Z_FULL_FLUSH)
    with open(path, "wb") as out:
        out.write(data[:dataset_at])
        out.write(head)
        for _ in range(size // block):
            out.write(zeros)
        out.write(packer.compress(bytes(size % block)))
        out.write(packer.flush())


class BitWriter:
    """Entropy-coded bits, 0xFF bytes stuffed, padded with ones."""

    def __init__(self):
        self.data = bytearray()
        self.byte = 0
        self.count = 0

    def put(self, value, bits):
        for shift in range(bits - 1, -1, -1):
            self.byte = (self.byte << 1) | ((value >> shift) & 1)
            self.count += 1
            if self.count == 8:
                self.data.append(self.byte)
                if self.byte == 0xFF:
                    self.data.append(0)
                self.byte = 0
                self.count = 0

    def finish(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.data)


def empty_progressive_stream(text):
    rows, columns, scans = (int(n) for n in text.split(","))
    if rows % 8 or columns % 8 or not (8 <= rows <= 0xFFF8 and 8 <= columns <= 0xFFF8) or not 1 <= scans <= 694:
        fail("--jpeg-empty-scans takes rows and columns of multiples of 8 and 1 to 694 scans")
    blocks = (rows // 8) * (columns // 8)

    def segment(marker, body):
        return bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + body
    stream = bytearray(b"\xff\xd8")
    stream += segment(0xDB, b"\x00" + b"\x01" * 64)
    stream += segment(0xC2, struct.pack(">BHHB", 8, rows, columns, 1) + b"\x01\x11\x00")
    # DC table 0: one code of one bit, difference category 0.
    stream += segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    stream += segment(0xDA, b"\x01\x01\x00\x00\x00\x00") + bytes((blocks + 7) // 8)
    # AC table 0: one code of one bit, EOB14 (a run of 16384 to 32767 empty
    # blocks, 14 bits more); the last run takes the rest.
    stream += segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\xe0")
    runs = BitWriter()
    left = blocks
    while left:
        run = min(left, 32767) if left - min(left, 32767) == 0 or left - 32767 >= 16384 else left - 16384
        if run < 16384:
            fail("--jpeg-empty-scans needs at least 16384 blocks")
        runs.put(0, 1)
        runs.put(run - 16384, 14)
        left -= run
    data = runs.finish()
    made = 1
    for k in range(1, 64):
        for al in range(10, -1, -1):
            if made == scans:
                break
            ah = 0 if al == 10 else al + 1
            stream += segment(0xDA, bytes([1, 1, 0, k, k, (ah << 4) | al])) + data
            made += 1
    stream += b"\xff\xd9"
    return bytes(stream)


def first_frame_stream(path):
    return next(frame_streams(pydicom.dcmread(path)))


def relabel(path, uid):
    written = pydicom.dcmread(path)
    written.file_meta.TransferSyntaxUID = UID(uid)
    written.save_as(path, write_like_original=True)


def make_parser():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out")
    parser.add_argument("--batch")
    parser.add_argument("--rows", type=int, default=16)
    parser.add_argument("--columns", type=int, default=16)
    parser.add_argument("--frames", type=int, default=1)
    parser.add_argument("--number-of-frames")
    parser.add_argument("--photometric", default="MONOCHROME2",
                        choices=["MONOCHROME1", "MONOCHROME2", "RGB", "YBR_FULL", "YBR_FULL_422"])
    # 1: one bit a sample, packed eight to a byte from the lowest bit on,
    # as segmentation objects store them.
    parser.add_argument("--bits", type=int, default=8, choices=[1, 8, 16])
    parser.add_argument("--bits-stored", type=int)
    parser.add_argument("--planar", type=int, default=0, choices=[0, 1])
    parser.add_argument("--pattern", default="gradient", choices=["gradient", "random", "constant", "red"])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--no-pixel-data", action="store_true")
    parser.add_argument("--pixel-bytes", type=int)
    parser.add_argument("--sr-text")
    parser.add_argument("--transfer-syntax", default="explicit", choices=sorted(SYNTAXES))
    parser.add_argument("--compress", choices=sorted(COMPRESSORS))
    parser.add_argument("--compress-args")
    parser.add_argument("--fragment-kb", type=int)
    parser.add_argument("--no-offset-table", action="store_true")
    parser.add_argument("--encapsulate")
    parser.add_argument("--fragments-per-frame", type=int, default=1)
    parser.add_argument("--no-meta", action="store_true")
    parser.add_argument("--charset")
    for name, _tag, _vr, _default in ATTRIBUTES:
        parser.add_argument("--" + name.replace("_", "-"), dest=name)
    parser.add_argument("--frame-time")
    parser.add_argument("--frame-time-vector")
    parser.add_argument("--display-frame-rate")
    parser.add_argument("--region", action="append")
    parser.add_argument("--referenced-study", action="append")
    parser.add_argument("--set", action="append")
    parser.add_argument("--private", action="append")
    parser.add_argument("--item-text", action="append")
    parser.add_argument("--skip-gui-bytes", type=int)
    parser.add_argument("--remove", action="append")
    parser.add_argument("--override", action="append")
    parser.add_argument("--nest-depth", type=int, default=0)
    parser.add_argument("--nest-length", default="undefined", choices=["undefined", "defined"])
    parser.add_argument("--patch-length", action="append")
    parser.add_argument("--rle-header")
    parser.add_argument("--frame-cut", type=float)
    parser.add_argument("--frame-stream")
    parser.add_argument("--jpeg-insert")
    parser.add_argument("--jpeg-insert-after")
    parser.add_argument("--jpeg-fill")
    parser.add_argument("--jpeg-stream")
    parser.add_argument("--jpeg-split")
    parser.add_argument("--jpeg-stream-of")
    parser.add_argument("--jpeg-frame-size")
    parser.add_argument("--jpeg-precision", type=int)
    parser.add_argument("--jpeg-extra-scans", type=int)
    parser.add_argument("--jpeg-scans", type=int)
    parser.add_argument("--relabel")
    parser.add_argument("--jpeg-empty-scans")
    parser.add_argument("--truncate", type=int)
    parser.add_argument("--deflate-bomb")
    return parser


def make_file(args):
    if not args.out:
        fail("--out is required")

    if args.frames < 1 or args.rows < 1 or args.columns < 1:
        fail("rows, columns and frames must be at least 1")
    if args.compress and (args.encapsulate or args.transfer_syntax != "explicit"):
        fail("--compress starts from an explicit little-endian file")
    if args.nest_depth > 150 and args.transfer_syntax == "deflate":
        fail("a deflated nest is re-encoded by pydicom, which recurses: at most 150 levels")

    ds = build_dataset(args)
    if args.no_meta:
        if args.compress:
            fail("--no-meta cannot be combined with --compress")
        ds.preamble = None
        ds.file_meta = FileMetaDataset()
        ds.save_as(args.out, write_like_original=True)
    else:
        ds.save_as(args.out, write_like_original=False)
    if args.compress:
        compress(args.out, args)
    if args.rle_header:
        rewrite_rle_header(args.out, args.rle_header)
    if args.frame_cut is not None:
        cut_first_frame(args.out, args.frame_cut)
    if args.frame_stream:
        replace_first_frame(args.out, args.frame_stream)
    if args.jpeg_stream:
        with open(args.jpeg_stream, "rb") as f:
            replace_jpeg_stream(args.out, f.read(), args.jpeg_split)
    if args.jpeg_stream_of:
        replace_jpeg_stream(args.out, first_frame_stream(args.jpeg_stream_of), args.jpeg_split)
    if args.jpeg_empty_scans:
        replace_jpeg_stream(args.out, empty_progressive_stream(args.jpeg_empty_scans), args.jpeg_split)
    if args.jpeg_frame_size:
        set_jpeg_frame_size(args.out, args.jpeg_frame_size)
    if args.jpeg_precision is not None:
        set_jpeg_precision(args.out, args.jpeg_precision)
    if args.jpeg_scans:
        set_jpeg_scans(args.out, args.jpeg_scans)
    if args.jpeg_extra_scans:
        add_jpeg_scans(args.out, args.jpeg_extra_scans)
    if args.jpeg_insert:
        insert_into_jpeg(args.out, args.jpeg_insert)
    if args.jpeg_insert_after:
        insert_after_jpeg_marker(args.out, args.jpeg_insert_after)
    if args.jpeg_fill:
        fill_before_jpeg_marker(args.out, args.jpeg_fill)
    if args.relabel:
        relabel(args.out, args.relabel)
    if args.deflate_bomb:
        deflate_bomb(args.out, args.deflate_bomb)
    if args.override:
        # After compression, so the compressor sees the true image.
        written = pydicom.dcmread(args.out, force=True)
        for text in args.override:
            tag, vr, value = parse_assignment(text)
            written.add_new(tag, vr, typed_value(vr, value))
        written.save_as(args.out, write_like_original=True)

    little = args.transfer_syntax != "big" or bool(args.encapsulate)
    implicit = args.transfer_syntax == "implicit" and not args.encapsulate
    if args.nest_depth and args.transfer_syntax == "deflate":
        # Spliced into an explicit little-endian copy, then deflated.
        ds.file_meta.TransferSyntaxUID = ExplicitVRLittleEndian
        ds.save_as(args.out, write_like_original=False)
        with open(args.out, "rb") as f:
            data = splice_nest(f.read(), args, True, False)
        with open(args.out, "wb") as f:
            f.write(data)
        nested = pydicom.dcmread(args.out)
        nested.file_meta.TransferSyntaxUID = DeflatedExplicitVRLittleEndian
        nested.save_as(args.out, write_like_original=False)
    if (args.nest_depth and args.transfer_syntax != "deflate") or args.patch_length or args.truncate is not None:
        with open(args.out, "rb") as f:
            data = f.read()
        if args.nest_depth and args.transfer_syntax != "deflate":
            data = splice_nest(data, args, little, implicit)
        for text in args.patch_length or []:
            data = patch_length(data, ds, text, little, implicit)
        if args.truncate is not None:
            data = data[:args.truncate] if args.truncate >= 0 else data[:len(data) + args.truncate]
        with open(args.out, "wb") as f:
            f.write(data)


def main():
    parser = make_parser()
    args = parser.parse_args()
    if args.batch:
        with open(args.batch, encoding="utf-8") as listing:
            for line in listing:
                line = line.strip()
                if line and not line.startswith("#"):
                    make_file(parser.parse_args(shlex.split(line)))
        return
    make_file(args)


if __name__ == "__main__":
    main()
