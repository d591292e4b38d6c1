#include "ULinear16PtsZoomStrategyEx.h"

#include "UZoomSampling.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// One destination pixel of four channels from the four source pixels that
// start at row and above (none of them clamped).
inline void Linear16Interior(const unsigned char* row, const unsigned char* above, unsigned char* dst)
{
#if defined(__SSE2__)
    // The eight products of each channel in 16-bit lanes (a sum is at most
    // 36 * 255), the two halves added, and the quotient by 36 as a high
    // multiplication: floor(x * 58255 / 2^21) equals floor(x / 36) for
    // every x below 74,898.
    const __m128i zero = _mm_setzero_si128();
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above));
    __m128i sum = _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), _mm_setr_epi16(5, 5, 5, 5, 10, 10, 10, 10));
    sum = _mm_add_epi16(sum, _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), _mm_setr_epi16(10, 10, 10, 10, 5, 5, 5, 5)));
    sum = _mm_add_epi16(sum, _mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_setr_epi16(1, 1, 1, 1, 2, 2, 2, 2)));
    sum = _mm_add_epi16(sum, _mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_setr_epi16(2, 2, 2, 2, 1, 1, 1, 1)));
    sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
    const __m128i quotient = _mm_srli_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(static_cast<short>(58255))), 5);
    const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(quotient, quotient));
    std::memcpy(dst, &packed, 4);
#else
    for (int c = 0; c < 4; ++c)
    {
        const int sum = 5 * row[c] + 10 * row[4 + c] + 10 * row[8 + c] + 5 * row[12 + c] + above[c] +
                        2 * above[4 + c] + 2 * above[8 + c] + above[12 + c];
        dst[c] = static_cast<unsigned char>(sum / 36);
    }
#endif
}
} // namespace

UImage* ULinear16PtsZoomStrategyEx::Zoom(UImage* destination, const UImage* source, short w, short h)
{
    return ZoomImage(destination, source, w, h, true, IMG_RGB_ALPHA,
                     [](const unsigned char* src, int sw, int sh, int bytes, unsigned char* dst, int dw, int dh) {
                         UZoomSampling::ForEachSample(sw, sh, dw, dh, [&](int x0, int y0) {
                             const UZoomSampling::Rows r(src, sw, bytes, y0, y0 > 0 ? y0 - 1 : y0);
                             // Columns x0 - 1 to x0 + 2 inside the source need
                             // no clamping: the same sums without it.
                             if (bytes == 4 && x0 >= 1 && x0 + 2 < sw)
                             {
                                 const size_t first = static_cast<size_t>(x0 - 1) * 4;
                                 Linear16Interior(r.row + first, r.above + first, dst);
                                 dst += 4;
                                 return;
                             }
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
