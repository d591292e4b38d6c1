/*
 * Scales pictures by averaging source pixels around each sampled position. The image and bitmap
 * forms share RowAndAbove, while the buffer form takes FourRows; the base class calls the kernel
 * it is handed. Both kernels write through an advancing dst, so they depend on ForEachSample
 * visiting the destination pixels in storage order.
 */
#include "ULinear16PtsZoomStrategy.h"

#include "UZoomSampling.h"

namespace
{
bool RowAndAbove(const unsigned char* src, int sw, int sh, int bytes, unsigned char* dst, int dw, int dh)
{
    UZoomSampling::ForEachSample(sw, sh, dw, dh, [&](int x0, int y0) {
        const UZoomSampling::Rows r(src, sw, bytes, y0, y0 > 0 ? y0 - 1 : y0);
        for (int c = 0; c < bytes; ++c)
        {
            const int p0 = r.P(x0 - 1, c), p1 = r.P(x0, c), p2 = r.P(x0 + 1, c), p3 = r.P(x0 + 2, c);
            // The weights come to 8/16 and 4/8, together one. Each part is truncated by its own
            // shift: a plain area of 255 gives 2040 >> 4 = 127 plus 1020 >> 3 = 127, so 254, and
            // the byte cannot overflow.
            const int value = ((p1 + p2 + 2 * p0 + 2 * p3 + r.A(x0, c) + r.A(x0 + 1, c)) >> 4) + ((2 * p1 + 2 * p2) >> 3);
            *dst++ = static_cast<unsigned char>(value);
        }
    });
    return true;
}

// The buffer form: four rows, and the first and last two columns copied.
bool FourRows(const unsigned char* src, int sw, int sh, int bytes, unsigned char* dst, int dw, int dh)
{
    const size_t stride = static_cast<size_t>(sw) * bytes;
    UZoomSampling::ForEachSample(sw, sh, dw, dh, [&](int x0, int m) {
        const int above = m > 0 ? m - 1 : m;
        int m1 = m + 1;
        int m2 = m + 2;
        // Both lower rows fall back to m as soon as one is missing: with ten rows, m = 8 reads row
        // 8 in their place, not row 9.
        if (m1 >= sh || m2 >= sh)
            m1 = m2 = m;
        auto c_ = [&](int x, int row, int c) { return static_cast<int>(src[row * stride + static_cast<size_t>(x) * bytes + c]); };
        for (int c = 0; c < bytes; ++c)
        {
            // c_ does not clamp and the kernel reads x0 - 1 to x0 + 2: with sw = 10, column 8
            // would reach for column 10.
            if (x0 <= 1 || x0 >= sw - 2)
            {
                *dst++ = static_cast<unsigned char>(c_(x0, m, c));
                continue;
            }
            const int outer = c_(x0 - 1, m, c) + c_(x0 + 2, m, c) + c_(x0 - 1, m1, c) + c_(x0 + 2, m1, c) +
                              c_(x0, above, c) + c_(x0 + 1, above, c) + c_(x0, m2, c) + c_(x0 + 1, m2, c);
            const int inner = c_(x0, m, c) + c_(x0 + 1, m, c) + c_(x0, m1, c) + c_(x0 + 1, m1, c);
            *dst++ = static_cast<unsigned char>((outer >> 4) + (inner >> 3));
        }
    });
    return true;
}
} // namespace

UImage* ULinear16PtsZoomStrategy::Zoom(UImage* destination, const UImage* source, short w, short h)
{
    return ZoomImage(destination, source, w, h, true, IMG_RGB_OPAQUE, &RowAndAbove);
}

UDIB* ULinear16PtsZoomStrategy::Zoom(const UDIB& source, short w, short h, short& outW, short& outH, bool keepRatio)
{
    return ZoomDib(source, w, h, outW, outH, keepRatio, &RowAndAbove);
}

void ULinear16PtsZoomStrategy::Zoom(UBufferHandler& buffer, const UDIB& source, short w, short h, short& outW,
                                    short& outH, bool keepRatio)
{
    ZoomBuffer(buffer, source, w, h, outW, outH, keepRatio, &FourRows);
}
