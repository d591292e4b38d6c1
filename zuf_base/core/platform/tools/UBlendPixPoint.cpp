#include "UBlendPixPoint.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#define ZUF_BLEND_ROWS_AVX2 1
#else
#define ZUF_BLEND_ROWS_AVX2 0
#endif

uint32_t UBlendPixPoint::CalValue(uint32_t alpha) const
{
    if (alpha == 0)
        return 0;
    if (alpha >= 255)
        return (m_nColour & 0xFFFFFFu) | (alpha << 24);
    return Over(m_nColour, m_nBackground, alpha);
}

namespace
{
#if ZUF_BLEND_ROWS_AVX2
// Whether count words from a and from b share memory: then the pixels are
// blended one by one in order, as a later colour may be an earlier result.
bool RowsOverlap(const uint32_t* a, const uint32_t* b, int count)
{
    const auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
    const uintptr_t bytes = static_cast<uintptr_t>(count) * sizeof(uint32_t);
    return x < y + bytes && y < x + bytes;
}

bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// The channel at Shift of eight blends: n / f with n = 256 a c + (256 - a)
// b k, what Over's multiply by the reciprocal gives. Where Over applies n <
// 2^24 and 256 <= f < 2^16, so both are whole numbers a float holds
// exactly. The quotient q = n / f is rounded once to the nearest float; one
// that is not whole lies at least 1 / f > 2^-16 below the next whole number,
// and floats below 256 lie at most 2^-16 apart, so the rounding never
// reaches it and the truncation is floor (n / f), Over's quotient.
template <int Shift>
__attribute__((target("avx2"))) __m256i ChannelQuotient(__m256i colours, __m256i below, __m256i frontWeight,
                                                        __m256i belowWeight, __m256 divisor)
{
    const __m256i low = _mm256_set1_epi32(0xFF);
    const __m256i c = _mm256_and_si256(_mm256_srli_epi32(colours, Shift), low);
    const __m256i k = _mm256_and_si256(_mm256_srli_epi32(below, Shift), low);
    const __m256i n = _mm256_add_epi32(_mm256_mullo_epi32(frontWeight, c), _mm256_mullo_epi32(belowWeight, k));
    const __m256i q = _mm256_cvttps_epi32(_mm256_div_ps(_mm256_cvtepi32_ps(n), divisor));
    return _mm256_slli_epi32(q, Shift);
}

// PointOver of eight colours at lightnesses 0 to 255 on eight pixels.
__attribute__((target("avx2"))) __m256i PointOver8(__m256i colours, __m256i lightness, __m256i below)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i frontWeight = _mm256_slli_epi32(lightness, 8);
    const __m256i belowWeight =
        _mm256_mullo_epi32(_mm256_sub_epi32(_mm256_set1_epi32(256), lightness), _mm256_srli_epi32(below, 24));
    const __m256i f = _mm256_add_epi32(frontWeight, belowWeight);
    // f is 0 only in lanes whose blend is not taken; 1 keeps their division
    // finite.
    const __m256 divisor = _mm256_cvtepi32_ps(_mm256_max_epi32(f, _mm256_set1_epi32(1)));
    __m256i blended = _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(f, 8), _mm256_set1_epi32(0xFF)), 24);
    blended = _mm256_or_si256(blended, ChannelQuotient<0>(colours, below, frontWeight, belowWeight, divisor));
    blended = _mm256_or_si256(blended, ChannelQuotient<8>(colours, below, frontWeight, belowWeight, divisor));
    blended = _mm256_or_si256(blended, ChannelQuotient<16>(colours, below, frontWeight, belowWeight, divisor));
    const __m256i front = _mm256_or_si256(colours, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m256i onClear = _mm256_or_si256(_mm256_and_si256(colours, _mm256_set1_epi32(0x00FFFFFF)),
                                            _mm256_slli_epi32(lightness, 24));
    __m256i out = _mm256_blendv_epi8(blended, onClear, _mm256_cmpeq_epi32(below, zero));
    out = _mm256_blendv_epi8(out, front, _mm256_cmpeq_epi32(lightness, _mm256_set1_epi32(255)));
    return _mm256_blendv_epi8(out, below, _mm256_cmpeq_epi32(lightness, zero));
}

// The whole groups of eight of a row; returns how many pixels were done.
// Groups wholly opaque are copied and groups wholly at lightness 0 skipped.
template <bool OwnAlpha>
__attribute__((target("avx2"))) int OverRowAvx2(uint32_t* row, const uint32_t* colours, const int* lightness,
                                                int count)
{
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + i));
        __m256i a;
        if constexpr (OwnAlpha)
            a = _mm256_srli_epi32(c, 24);
        else
            a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lightness + i));
        __m256i* at = reinterpret_cast<__m256i*>(row + i);
        const int full = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(a, opaque)));
        if (full == 0xFF)
        {
            _mm256_storeu_si256(at, _mm256_or_si256(c, alphaBits));
            continue;
        }
        const int none = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(a, _mm256_setzero_si256())));
        if (none == 0xFF)
            continue;
        _mm256_storeu_si256(at, PointOver8(c, a, _mm256_loadu_si256(at)));
    }
    return i;
}
#endif

// A row as OverRow or OverRowOwnAlpha blends it.
template <bool OwnAlpha>
void BlendRow(uint32_t* row, const uint32_t* colours, const int* lightness, int count)
{
    int i = 0;
#if ZUF_BLEND_ROWS_AVX2
    if (count >= 8 && HasAvx2() && !RowsOverlap(row, colours, count))
        i = OverRowAvx2<OwnAlpha>(row, colours, lightness, count);
#endif
    for (; i < count; ++i)
        row[i] = UBlendPixPoint::PointOver(colours[i], row[i],
                                           OwnAlpha ? colours[i] >> 24 : static_cast<uint32_t>(lightness[i]));
}
} // namespace

void UBlendPixPoint::OverRow(uint32_t* row, const uint32_t* colours, const int* lightness, int count)
{
    BlendRow<false>(row, colours, lightness, count);
}

void UBlendPixPoint::OverRowOwnAlpha(uint32_t* row, const uint32_t* colours, int count)
{
    BlendRow<true>(row, colours, nullptr, count);
}

#undef ZUF_BLEND_ROWS_AVX2
