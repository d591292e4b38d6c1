#pragma once

#include "DcmJpegStreamWalk.h"
#include "DicomExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The marker structure of one JPEG-LS frame (ITU T.87), read before DCMTK's
// JPEG-LS decoder gets it, and the frame written again without what that
// decoder cannot take although the syntax allows it: application segments
// (APPn) and comments (COM), which a JPEG-LS decoder passes over, and fill
// bytes (0xFF) before a marker. The decoder refuses most application
// segments and every fill byte before a header marker, so streams that
// other encoders write (an APP segment right after the start of the image,
// padding before the scan) would never be shown.
//
// Everything else is copied unchanged: the frame header (SOF55), the preset
// parameters (LSE), restart intervals (DRI), line counts (DNL), scan headers
// and their entropy-coded data with the restart markers inside them. In the
// coded data a 0xFF byte is followed by a byte below 0x80 (T.87 stuffs a
// zero bit there); a 0xFF followed by anything else starts a marker. A
// stream that breaks the syntax (no start of image, a byte that starts no
// marker where a marker must stand, a segment longer than the stream, a
// marker JPEG-LS does not define, a frame or scan header out of range, no
// end of image) is refused whole: nothing of it is decoded. What follows the
// end-of-image marker (a fragment's padding) is neither read nor written.
class DICOM_EXPORT DcmJpegLsStreamTidy
{
public:
    enum Verdict
    {
        kSound,
        kNoStartOfImage,
        kStartOfImageAgain,
        // A byte that starts no marker where a marker must stand.
        kNotAMarker,
        // A marker that JPEG-LS does not define (the frame headers of
        // ITU T.81, its tables, a reserved code) or a restart marker
        // outside a scan.
        kForeignMarker,
        kSegmentCut,
        kLengthBelowTwo,
        kSegmentPastEnd,
        kFrameHeaderOutOfRange,
        kFrameHeaderAgain,
        kScanBeforeFrameHeader,
        kScanHeaderOutOfRange,
        kEndsBeforeAnyScan,
        kNoEndOfImage,
    };

    struct Result
    {
        Verdict eVerdict = kSound;
        // Where the marker (or byte) the walk stopped at starts: the
        // end-of-image marker for a sound stream.
        std::size_t nOffset = 0;
        // Bytes of the stream left out of the copy (segments and fill bytes).
        std::size_t nDropped = 0;
        // What the frame header says, once it was read (in range or not).
        DcmJpegStreamWalk::FrameHeader frame;

        bool Sound() const { return eVerdict == kSound; }
    };

    // Writes the frame `data` of `length` bytes into `out` without its APPn
    // and COM segments and its fill bytes, up to and with its end-of-image
    // marker. `out` is emptied first; it is meaningful only when the result
    // is sound, and never longer than `length`.
    static Result Tidy(const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t>& out);

    // A short English text of the verdict, for log lines.
    static const char* Describe(Verdict verdict);

    // Logs why a frame was refused (logger "zuvavir.dicom"), with `frame`
    // naming it ("reader, JPEG-LS frame 3 of 1.2.3").
    static void LogRefusal(const Result& tidy, const char* frame);
};
