/*
 * Scales by mixing the four source pixels around each output position, with whole-number weights.
 * The three Zoom forms hand the same kernel to the base class. A 1-bit bitmap takes a detour
 * instead: it is turned into an image, scaled by the image form and written out as a new bitmap.
 */
#include "ULinear4PtsZoomStrategy.h"

#include "UDIB.h"

#include <cstdint>
#include <memory>

namespace
{
// The products reach W x H x 255, beyond 32 bits for outputs of 2^23
// pixels and more: they are formed in 64 bits.
bool Bilinear(const unsigned char* src, int sw, int sh, int bytes, unsigned char* dst, int dw, int dh)
{
    const uint64_t W = static_cast<uint64_t>(dw);
    const uint64_t H = static_cast<uint64_t>(dh);
    const uint64_t area = W * H;
    const size_t stride = static_cast<size_t>(sw) * bytes;
    for (uint64_t i = 0; i < H; ++i)
    {
        const uint64_t y0 = i * sh / H;
        const uint64_t fy = i * sh % H;
        // Without a fraction the second row has weight zero, and at the bottom edge the last row
        // is repeated, so no read passes the source.
        const uint64_t y1 = fy != 0 && y0 + 1 < static_cast<uint64_t>(sh) ? y0 + 1 : y0;
        const unsigned char* r0 = src + y0 * stride;
        const unsigned char* r1 = src + y1 * stride;
        for (uint64_t j = 0; j < W; ++j)
        {
            // The position j * sw / W is kept as whole part x0 and remainder fx. Going from 2 to 4
            // columns, j = 1 gives x0 = 0 and fx = 2, an even mix of columns 0 and 1; j = 3 gives
            // x0 = 1 and repeats column 1.
            const uint64_t x0 = j * sw / W;
            const uint64_t fx = j * sw % W;
            const uint64_t x1 = fx != 0 && x0 + 1 < static_cast<uint64_t>(sw) ? x0 + 1 : x0;
            const uint64_t wp = (W - fx) * (H - fy);
            const uint64_t ws = fx * (H - fy);
            const uint64_t wq = (W - fx) * fy;
            const uint64_t wr = fx * fy;
            for (int c = 0; c < bytes; ++c)
            {
                // The four weights add up to area, so the quotient cannot exceed 255 even with the
                // rounding half added.
                const uint64_t sum = wp * r0[x0 * bytes + c] + ws * r0[x1 * bytes + c] + wq * r1[x0 * bytes + c] +
                                     wr * r1[x1 * bytes + c] + area / 2;
                *dst++ = static_cast<unsigned char>(sum / area);
            }
        }
    }
    return true;
}
} // namespace

UImage* ULinear4PtsZoomStrategy::Zoom(UImage* destination, const UImage* source, short w, short h)
{
    return ZoomImage(destination, source, w, h, true, IMG_RGB_OPAQUE, &Bilinear);
}

UDIB* ULinear4PtsZoomStrategy::Zoom(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio)
{
    if (source.BitCount() != 1)
        return ZoomDib(source, w, h, outW, outH, keepRatio, &Bilinear);
    if (!CheckArguments(w, h, source, true))
        return nullptr;
    UImage picture;
    picture.InitFromDib(source);
    std::unique_ptr<UImage> scaled(Zoom(nullptr, &picture, w, h));
    if (!scaled)
        return nullptr;
    // The constructor takes the height first. Creating the bitmap after the null check leaves
    // nothing to free when scaling fails; the caller receives ownership.
    auto* result = new UDIB(h, w, 24, nullptr);
    scaled->ToDIB(result, 3);
    return result;
}

void ULinear4PtsZoomStrategy::Zoom(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW,
                                   short& outH, bool keepRatio)
{
    ZoomBuffer(buffer, source, w, h, outW, outH, keepRatio, &Bilinear);
}
