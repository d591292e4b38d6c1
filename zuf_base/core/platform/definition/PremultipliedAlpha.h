#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Framework pixels are straight-alpha 0xAARRGGBB words; cairo reads and
// writes premultiplied ones. These convert one word each way, rounding to
// the nearest value.
namespace PremultipliedAlpha
{
inline uint32_t FromStraight(uint32_t c)
{
    const uint32_t a = c >> 24;
    if (a == 0xFF)
        return c;
    if (a == 0)
        return 0;
    uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((c >> shift) & 0xFFu) * a + 127) / 255) << shift;
    return out;
}

// Straight channel values by alpha (high byte) and premultiplied value (low
// byte): three divisions a pixel would dominate turning large drawings back.
inline const uint8_t* StraightTable()
{
    static const std::array<uint8_t, 256 * 256> table = [] {
        std::array<uint8_t, 256 * 256> t{};
        for (uint32_t a = 1; a < 256; ++a)
            for (uint32_t v = 0; v < 256; ++v)
            {
                const uint32_t s = (v * 255 + a / 2) / a;
                t[a * 256 + v] = static_cast<uint8_t>(s > 0xFF ? 0xFFu : s);
            }
        return t;
    }();
    return table.data();
}

// With the table at hand, for loops over many pixels.
inline uint32_t ToStraight(uint32_t c, const uint8_t* table)
{
    const uint32_t a = c >> 24;
    if (a == 0xFF)
        return c;
    if (a == 0)
        return 0;
    const uint8_t* row = table + a * 256;
    return a << 24 | uint32_t(row[(c >> 16) & 0xFFu]) << 16 | uint32_t(row[(c >> 8) & 0xFFu]) << 8 |
           uint32_t(row[c & 0xFFu]);
}

inline uint32_t ToStraight(uint32_t c)
{
    return ToStraight(c, StraightTable());
}

// The same as ToStraight on each of count words in place, four at a time
// where the processor allows: the table's three scattered reads a pixel are
// what turning a large translucent drawing back costs. With n = v * 255 +
// a / 2 (below 2^17, exact in a float), n / a = k + j / a for a whole k and
// 0 <= j < a; (n + 0.5) / a then lies at least 0.5 / a inside (k, k + 1).
// Multiplying by the rounded 1 / a errs by under 2^-23 of at most 65153 / a,
// far less than 0.5 / a: truncating the product gives k, the table's value,
// with one division for four words.
inline void ToStraightRun(uint32_t* pixels, size_t count)
{
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i zero = _mm_setzero_si128();
    // Up to the last whole group of four: so bounded, the optimizer knows
    // where the loop ends and that the word loop below runs under four
    // times (for a count known when inlined, not at all).
    const size_t groups = count - count % 4;
    for (; i < groups; i += 4)
    {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i a = _mm_srli_epi32(p, 24);
        const __m128i half = _mm_srli_epi32(a, 1);
        const __m128 reciprocal = _mm_div_ps(_mm_set1_ps(1.0F), _mm_cvtepi32_ps(a));
        const auto channel = [&](int shift) {
            const __m128i v = _mm_and_si128(_mm_srli_epi32(p, shift), low);
            const __m128i n = _mm_add_epi32(_mm_sub_epi32(_mm_slli_epi32(v, 8), v), half);
            const __m128 middle = _mm_add_ps(_mm_cvtepi32_ps(n), _mm_set1_ps(0.5F));
            __m128i s = _mm_cvttps_epi32(_mm_mul_ps(middle, reciprocal));
            const __m128i over = _mm_cmpgt_epi32(s, low);
            s = _mm_or_si128(_mm_andnot_si128(over, s), _mm_and_si128(over, low));
            return _mm_and_si128(s, low);
        };
        __m128i out = _mm_slli_epi32(a, 24);
        out = _mm_or_si128(out, _mm_slli_epi32(channel(16), 16));
        out = _mm_or_si128(out, _mm_slli_epi32(channel(8), 8));
        out = _mm_or_si128(out, channel(0));
        // Alpha 0 has no reciprocal: such words are 0.
        out = _mm_andnot_si128(_mm_cmpeq_epi32(a, zero), out);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), out);
    }
#endif
    const uint8_t* table = StraightTable();
    for (; i < count; ++i)
        pixels[i] = ToStraight(pixels[i], table);
}
} // namespace PremultipliedAlpha
