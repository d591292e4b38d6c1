#pragma once

#include <string>

class OFCondition;

// DCMTK's process-wide set-up, done once whichever thread comes first: the
// JPEG and RLE decoders registered (decoded colour frames come out
// interleaved, lossy YCbCr as RGB), the data dictionary built and DCMTK's
// own messages quietened, since this library reports through its results.
// DCMTK's JPEG-LS decoder is not registered: its bundled library stops the
// process on some bad streams, so JPEG-LS frames go to CharLS
// (DcmJpegLsDecoder) instead.
class DcmtkLibrary
{
public:
    // False, for good and logged once, when the set-up ran out of memory:
    // DCMTK must not be used then.
    static bool EnsureStarted();

    // The system's words a failed DCMTK call carries when the machine
    // refused it (a file stream that could not be opened: "Too many open
    // files"; memory: "Cannot allocate memory"), not the bytes it read;
    // empty for any other failure. DCMTK words a stream's open failure as
    // the system's message of its errno, which no refusal of the bytes is.
    static std::string SystemWords(const OFCondition& condition);
};
