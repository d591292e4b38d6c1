#pragma once

// DCMTK's process-wide set-up, done once whichever thread comes first: the
// JPEG and RLE decoders registered (decoded colour frames come out
// interleaved, lossy YCbCr as RGB) and DCMTK's own messages quietened, since
// this library reports through its results.
class DcmtkLibrary
{
public:
    static void EnsureStarted();
};
