#pragma once

#include "UImage.h"
#include "ZufBaseExport.h"

#include <functional>

class UBufferHandler;
class UDIB;

// One way of scaling pictures: a 32-bit image, a bitmap of whole-byte
// pixels into a new bitmap, or a bitmap into a large-pool buffer. The
// integer kernels are meant for reduction: asked for at least the source
// size in both directions they copy the source instead.
class ZUF_BASE_EXPORT UAbstractZoomStrategy
{
public:
    virtual ~UAbstractZoomStrategy() = default;

    // Scales source into destination (made w x h when null; the caller owns
    // it) and returns it; null when an argument is refused.
    virtual UImage* Zoom(UImage* destination, const UImage* source, short w, short h) = 0;
    // A new bitmap (the caller's) of outW x outH with the source's depth.
    virtual UDIB* Zoom(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio) = 0;
    // The pixels into buffer, allocated from the large buffer pools.
    virtual void Zoom(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW, short& outH,
                      bool keepRatio) = 0;

protected:
    // Computes dw x dh pixels of `bytes` bytes each from sw x sh of them.
    using Kernel = std::function<bool(const unsigned char* src, int sw, int sh, int bytes, unsigned char* dst,
                                      int dw, int dh)>;

    // The largest size of the image's proportions inside setW x setH.
    static void AdjustUnDistortionImageWidthHeightRatio(short imageW, short imageH, short setW, short setH,
                                                        short& outW, short& outH);

    // The common frame of the image form: checks, the new destination
    // (made with `format`), the copy when reducing nothing (copyWhenLarger).
    static UImage* ZoomImage(UImage* destination, const UImage* source, short w, short h, bool copyWhenLarger,
                             IMG_RGB_FORMAT format, const Kernel& kernel);
    // The common frames of the bitmap and buffer forms of the integer
    // kernels, with the copy when reducing nothing.
    static UDIB* ZoomDib(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio,
                         const Kernel& kernel);
    static void ZoomBuffer(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW, short& outH,
                           bool keepRatio, const Kernel& kernel);

    // The shared checks: the wanted size, the source size and depth (a
    // multiple of 8 unless allowOddBits) and its pixels. Failed ones are
    // reported and answer false.
    static bool CheckArguments(short w, short h, const UDIB& source, bool allowOddBits);
    // outW x outH = w x h, or the ratio-keeping size inside it (at least one
    // pixel a side).
    static void OutputSize(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio);
    // Allocates outW x outH pixels of the source's depth in buffer and lets
    // fill write them; reports a handler left empty.
    static void FillBuffer(UBufferHandler& buffer, const UDIB& source, short outW, short outH,
                           const std::function<void(unsigned char*)>& fill);
};
