#pragma once

#include "DicomExport.h"

#include <cstddef>
#include <cstdint>

// One segment of a DICOM RLE frame: the byte runs (a control byte n, then
// n + 1 literal bytes for n up to 127, or one byte repeated 257 - n times
// for n above 128; 128 codes nothing) that code one byte of every sample of
// the frame, its plane. A segment is whole when its runs code exactly its
// plane within its own bytes; what follows the plane is a pad (a control
// byte whose run the segment no longer holds, or 128s), never another run.
// A segment cut short, or one whose runs end before the plane is coded or
// go past it, is refused before a byte of it is decoded, so that no reader
// shows a frame its stream never held (black past the cut).
class DICOM_EXPORT DcmRleSegment
{
public:
    enum Verdict
    {
        kWhole,
        // The runs end before the plane is coded (the last of them whole).
        kFewer,
        // The segment's bytes end inside a run before the plane is coded.
        kEndsInARun,
    };

    struct Walk
    {
        Verdict verdict = kWhole;
        // The plane's bytes the runs code (all of them when whole), a cut
        // literal run's bytes counted.
        uint64_t coded = 0;
    };

    // The segment's `length` bytes at `segment` against a plane of `plane`
    // bytes, without writing a byte.
    static Walk Check(const uint8_t* segment, size_t length, uint64_t plane);

    // Decodes a segment that Check found whole: byte i of its plane goes to
    // out[i * stride]. False for a segment that is not whole, found as it
    // is decoded (the plane's bytes before the fault are written).
    static bool Decode(const uint8_t* segment, size_t length, uint64_t plane, uint8_t* out, size_t stride);
};
