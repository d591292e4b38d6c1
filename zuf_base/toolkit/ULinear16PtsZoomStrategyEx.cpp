#include "ULinear16PtsZoomStrategyEx.h"

#include "UZoomSampling.h"

UImage* ULinear16PtsZoomStrategyEx::Zoom(UImage* destination, const UImage* source, short w, short h)
{
    return ZoomImage(destination, source, w, h, true, IMG_RGB_ALPHA,
                     [](const unsigned char* src, int sw, int sh, int bytes, unsigned char* dst, int dw, int dh) {
                         UZoomSampling::ForEachSample(sw, sh, dw, dh, [&](int x0, int y0) {
                             const UZoomSampling::Rows r(src, sw, bytes, y0, y0 > 0 ? y0 - 1 : y0);
                             for (int c = 0; c < bytes; ++c)
                             {
                                 const int sum = 5 * r.P(x0 - 1, c) + 10 * r.P(x0, c) + 10 * r.P(x0 + 1, c) +
                                                 5 * r.P(x0 + 2, c) + r.A(x0 - 1, c) + 2 * r.A(x0, c) +
                                                 2 * r.A(x0 + 1, c) + r.A(x0 + 2, c);
                                 *dst++ = static_cast<unsigned char>(sum / 36);
                             }
                         });
                         return true;
                     });
}
