#pragma once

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
};
