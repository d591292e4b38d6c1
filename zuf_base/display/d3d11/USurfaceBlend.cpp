#include "USurfaceBlend.h"

#include "UPCInformation.h"

#include <initializer_list>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{
uint32_t PlainPixel(uint32_t s, uint32_t d)
{
    const int a = static_cast<int>(s >> 24);
    if (a == 255)
        return s | 0xFF000000u;
    if (a == 0)
        return d;
    uint32_t out = 0;
    for (int shift : {0, 8, 16})
    {
        const int sc = static_cast<int>((s >> shift) & 0xFFu);
        const int dc = static_cast<int>((d >> shift) & 0xFFu);
        out |= static_cast<uint32_t>(dc + a * (sc - dc) / 255) << shift;
    }
    const int da = static_cast<int>(d >> 24);
    out |= static_cast<uint32_t>(da + a * (a - da) / 255) << 24;
    return out;
}

// d + floor(a * (s - d) / 256) written as (d * (256 - a) + s * a) >> 8: the
// same value, and never negative nor above 16 bits, so the vector path can
// use unsigned 16-bit lanes.
#ifndef __SSE2__
uint32_t PairChannelPixel(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    uint32_t out = 0;
    for (int shift : {0, 8, 16, 24})
    {
        const uint32_t sc = (s >> shift) & 0xFFu;
        const uint32_t dc = (d >> shift) & 0xFFu;
        out |= ((dc * (256 - a) + sc * a) >> 8) << shift;
    }
    return out;
}
#endif
} // namespace

void USurfaceBlend::BlendRowPlain(uint32_t* destination, const uint32_t* source, int count)
{
    for (int i = 0; i < count; ++i)
        destination[i] = PlainPixel(source[i], destination[i]);
}

void USurfaceBlend::BlendRowSse2(uint32_t* destination, const uint32_t* source, int count)
{
    int i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const uint32_t a0 = source[i] >> 24;
        const uint32_t a1 = source[i + 1] >> 24;
        if (a0 == 255 && a1 == 255)
        {
            destination[i] = source[i];
            destination[i + 1] = source[i + 1];
            continue;
        }
        if (a0 == 0 && a1 == 0)
            continue;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + i)), zero);
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(destination + i)), zero);
        // Each pixel's alpha in its four lanes.
        const __m128i a = _mm_set_epi16(static_cast<short>(a1), static_cast<short>(a1), static_cast<short>(a1),
                                        static_cast<short>(a1), static_cast<short>(a0), static_cast<short>(a0),
                                        static_cast<short>(a0), static_cast<short>(a0));
        const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), a);
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(d, inverse), _mm_mullo_epi16(s, a));
        const __m128i blended = _mm_packus_epi16(_mm_srli_epi16(sum, 8), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(destination + i), blended);
#else
        destination[i] = PairChannelPixel(source[i], destination[i]);
        destination[i + 1] = PairChannelPixel(source[i + 1], destination[i + 1]);
#endif
    }
    if (i < count)
        destination[i] = PlainPixel(source[i], destination[i]);
}

void USurfaceBlend::BlendRow(uint32_t* destination, const uint32_t* source, int count)
{
    if (HostHasVectorPath())
        BlendRowSse2(destination, source, count);
    else
        BlendRowPlain(destination, source, count);
}

bool USurfaceBlend::HostHasVectorPath()
{
    try
    {
        return UPCInformation::Instance()->SSEVersion() >= UPCInformation::SIMD_SSE2;
    }
    catch (...)
    {
        // The machine facts could not be read: the plain path always works.
        return false;
    }
}
