#include "UBilinearTurn.h"

#include "PremultipliedAlpha.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// 256-bit sampling where the processor has it, chosen at run time.
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace
{
// The inverse transform's translations are read back from this far around
// the estimate (in 1/65536 of a source pixel); the estimate is within a few,
// and each candidate more costs cairo a probe square to draw.
constexpr int kTurnWindow = 24;
// Larger canvases are left to the painter: the frame canvas doubles the
// memory a canvas takes.
constexpr int64_t kTurnMaxCanvas = int64_t(1) << 24;
// The frame's width in canvas pixels: its middle is fully covered.
constexpr double kTurnFrameWidth = 3;
// The smallest factor of the inverse transform (sine or cosine over the
// zoom) drawn here.
constexpr double kTurnLeastFactor = 0.008;

int32_t TurnToFixed(double v)
{
    return static_cast<int32_t>(std::nearbyint(v * 65536.0));
}

// What a calibration sample holds in one channel: the picture alternates 0
// (even columns or rows) and 255 (odd ones), so the value spells the
// sample's 7-bit fraction and the parity of its whole part.
inline int TurnCalibrationValue(int64_t v)
{
    const int64_t s = v - 0x8000;
    const int whole = static_cast<int>(s >> 16);
    const int d = static_cast<int>((s >> 9) & 127) << 1;
    const int w = (whole & 1) != 0 ? 256 - d : d;
    return (255 * w) >> 8;
}

// A channel pair of a premultiplied word spread over 16-bit lanes.
inline uint32_t TurnBlend(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t dx, uint32_t dy)
{
    // Down the columns first (each lane at most 255 * 256), then across in
    // 32-bit lanes: the same sum of four products cairo forms.
    const uint32_t idy = 256 - dy, idx = 256 - dx;
    const uint32_t leftLo = (tl & 0x00FF00FFu) * idy + (bl & 0x00FF00FFu) * dy;
    const uint32_t leftHi = ((tl >> 8) & 0x00FF00FFu) * idy + ((bl >> 8) & 0x00FF00FFu) * dy;
    const uint32_t rightLo = (tr & 0x00FF00FFu) * idy + (br & 0x00FF00FFu) * dy;
    const uint32_t rightHi = ((tr >> 8) & 0x00FF00FFu) * idy + ((br >> 8) & 0x00FF00FFu) * dy;
    const auto spread = [](uint32_t v) { return uint64_t(v & 0xFFFFu) | uint64_t(v >> 16) << 32; };
    const uint64_t lo = spread(leftLo) * idx + spread(rightLo) * dx;
    const uint64_t hi = spread(leftHi) * idx + spread(rightHi) * dx;
    return static_cast<uint32_t>((lo >> 16) & 0xFFu) | static_cast<uint32_t>((lo >> 48) & 0xFFu) << 16 |
           static_cast<uint32_t>((hi >> 16) & 0xFFu) << 8 | static_cast<uint32_t>((hi >> 48) & 0xFFu) << 24;
}

#if defined(__SSE2__)
// The same as TurnBlend on two pixels of the upper row and two of the lower
// one, four channels at once.
inline uint32_t TurnBlendPairs(const uint32_t* upper, const uint32_t* lower, uint32_t dx, uint32_t dy)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper)), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower)), zero);
    // Each 16-bit lane at most 255 * 256.
    const __m128i column = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - dy))),
                                         _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(dy))));
    const __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - dx)),
                                               _mm_set1_epi16(static_cast<short>(dx)));
    const __m128i low = _mm_mullo_epi16(column, weights), high = _mm_mulhi_epu16(column, weights);
    const __m128i sum = _mm_add_epi32(_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high));
    const __m128i channels = _mm_srli_epi32(sum, 16);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(channels, zero), zero);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
}
#endif

#if defined(__SSE2__)
// One sample with the four weights as 7-bit products (each at most 2^14,
// all four 2^14: a quarter of the 8-bit weights' products, so that the sum
// shifted by 14 is the same): the four channels in 32-bit lanes.
inline __m128i TurnBlendMadd(const uint32_t* p, int w, uint32_t fx, uint32_t fy)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + w));
    // Left and right pixel byte by byte: (tl.b, tr.b, tl.g, tr.g, ...).
    const __m128i pairs = _mm_unpacklo_epi64(_mm_unpacklo_epi8(top, _mm_srli_si128(top, 4)),
                                             _mm_unpacklo_epi8(bottom, _mm_srli_si128(bottom, 4)));
    const uint32_t ix = 128 - fx, iy = 128 - fy;
    const __m128i upper = _mm_set1_epi32(static_cast<int>(ix * iy | (fx * iy) << 16));
    const __m128i lower = _mm_set1_epi32(static_cast<int>(ix * fy | (fx * fy) << 16));
    const __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(pairs, zero), upper),
                                      _mm_madd_epi16(_mm_unpackhi_epi8(pairs, zero), lower));
    return _mm_srli_epi32(sum, 14);
}

// Two samples (upper left pixels p and q, 7-bit fractions): both
// premultiplied results, the first in the low half.
inline uint64_t TurnBlendTwo(const uint32_t* p, const uint32_t* q, int w, uint32_t fx0, uint32_t fy0, uint32_t fx1,
                             uint32_t fy1)
{
    const __m128i first = TurnBlendMadd(p, w, fx0, fy0), second = TurnBlendMadd(q, w, fx1, fy1);
    return static_cast<uint64_t>(
        _mm_cvtsi128_si64(_mm_packus_epi16(_mm_packs_epi32(first, second), _mm_setzero_si128())));
}
#endif

std::atomic<bool> g_TurnWideAllowed{true};

#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
bool UseWideVectors()
{
    static const bool available = __builtin_cpu_supports("avx2") != 0;
    return available && g_TurnWideAllowed.load(std::memory_order_relaxed);
}
#endif

#if defined(__SSE2__)
// Inner samples of a row run: the picture under 32768 pixels a side, so
// that every inner sample's position fits a 32-bit lane (the lanes may wrap
// in between, the samples themselves do not).
struct TurnRun
{
    const uint32_t* src;
    int w;
    int64_t a, d;
    int64_t spanX, spanY;
    // Whether the probes left some translations open.
    bool open;
};

// Samples count pixels from row[0] on, four at a time: the number drawn
// (a multiple of four), or -1 where a sample's fraction was left open
// (cairo's could be either).
inline int TurnSampleFour(const TurnRun& r, uint32_t* row, int count, int64_t sx, int64_t sy)
{
    const auto lanes = [](int64_t v, int64_t step) {
        return _mm_setr_epi32(static_cast<int>(v), static_cast<int>(v + step), static_cast<int>(v + 2 * step),
                              static_cast<int>(v + 3 * step));
    };
    __m128i xs = lanes(sx, r.a), ys = lanes(sy, r.d);
    const __m128i stepX = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(4 * r.a)));
    const __m128i stepY = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(4 * r.d)));
    const __m128i spanX = _mm_set1_epi32(static_cast<int>(r.spanX));
    const __m128i spanY = _mm_set1_epi32(static_cast<int>(r.spanY));
    const __m128i seven = _mm_set1_epi32(127), full = _mm_set1_epi32(128);
    const __m128i highHalf = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m128i pitch = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(r.w) << 16 | 1u));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const uint32_t* src = r.src;
    const int w = r.w;
    int i = 0;
    for (; i + 3 < count; i += 4, xs = _mm_add_epi32(xs, stepX), ys = _mm_add_epi32(ys, stepY))
    {
        if (r.open)
        {
            const __m128i sameX = _mm_cmpeq_epi32(_mm_srai_epi32(_mm_add_epi32(xs, spanX), 9), _mm_srai_epi32(xs, 9));
            const __m128i sameY = _mm_cmpeq_epi32(_mm_srai_epi32(_mm_add_epi32(ys, spanY), 9), _mm_srai_epi32(ys, 9));
            if (_mm_movemask_epi8(_mm_and_si128(sameX, sameY)) != 0xFFFF)
                return -1;
        }
        const __m128i fx = _mm_and_si128(_mm_srli_epi32(xs, 9), seven);
        const __m128i fy = _mm_and_si128(_mm_srli_epi32(ys, 9), seven);
        const __m128i ix = _mm_sub_epi32(full, fx), iy = _mm_sub_epi32(full, fy);
        // The four 7-bit products, each at most 2^14: left and right ones
        // paired in each lane.
        const __m128i upper = _mm_or_si128(_mm_mullo_epi16(ix, iy), _mm_slli_epi32(_mm_mullo_epi16(fx, iy), 16));
        const __m128i lower = _mm_or_si128(_mm_mullo_epi16(ix, fy), _mm_slli_epi32(_mm_mullo_epi16(fx, fy), 16));
        // Upper left pixel: row * w + column.
        const __m128i at = _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(xs, 16), _mm_and_si128(ys, highHalf)), pitch);
        alignas(16) int index[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(index), at);
        const auto sample = [&](int k, __m128i wu, __m128i wl) {
            const uint32_t* p = src + index[k];
            const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + w));
            // Left and right pixel byte by byte, widened.
            const __m128i topPairs = _mm_unpacklo_epi8(_mm_unpacklo_epi8(top, _mm_srli_si128(top, 4)), zero);
            const __m128i bottomPairs = _mm_unpacklo_epi8(_mm_unpacklo_epi8(bottom, _mm_srli_si128(bottom, 4)), zero);
            return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(topPairs, wu), _mm_madd_epi16(bottomPairs, wl)), 14);
        };
        const __m128i s0 = sample(0, _mm_shuffle_epi32(upper, 0x00), _mm_shuffle_epi32(lower, 0x00));
        const __m128i s1 = sample(1, _mm_shuffle_epi32(upper, 0x55), _mm_shuffle_epi32(lower, 0x55));
        const __m128i s2 = sample(2, _mm_shuffle_epi32(upper, 0xAA), _mm_shuffle_epi32(lower, 0xAA));
        const __m128i s3 = sample(3, _mm_shuffle_epi32(upper, 0xFF), _mm_shuffle_epi32(lower, 0xFF));
        const __m128i four = _mm_packus_epi16(_mm_packs_epi32(s0, s1), _mm_packs_epi32(s2, s3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), four);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(four, alpha), alpha)) != 0xFFFF)
            PremultipliedAlpha::ToStraightRun(row + i, 4);
    }
    return i;
}
#endif

#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Two samples (upper left pixels p and q) with their lanes' weights as in
// TurnSampleFour: p's in the low half, q's in the high one.
__attribute__((target("avx2"))) inline __m256i TurnSampleTwo(const uint32_t* p, const uint32_t* q, int w,
                                                               __m256i wu, __m256i wl)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i top =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), 1);
    const __m256i bottom =
        _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + w))),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + w)), 1);
    const __m256i topPairs = _mm256_unpacklo_epi8(_mm256_unpacklo_epi8(top, _mm256_srli_si256(top, 4)), zero);
    const __m256i bottomPairs =
        _mm256_unpacklo_epi8(_mm256_unpacklo_epi8(bottom, _mm256_srli_si256(bottom, 4)), zero);
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(topPairs, wu), _mm256_madd_epi16(bottomPairs, wl)),
                             14);
}

// The same as TurnSampleFour eight at a time with 256-bit vectors: each
// half of a vector holds one of two samples four apart, so that packing
// puts the eight back in order. Only where the processor has them.
__attribute__((target("avx2"))) int TurnSampleEight(const TurnRun& r, uint32_t* row, int count, int64_t sx,
                                                      int64_t sy)
{
    alignas(32) int startX[8], startY[8];
    for (int k = 0; k < 8; ++k)
    {
        startX[k] = static_cast<int>(sx + k * r.a);
        startY[k] = static_cast<int>(sy + k * r.d);
    }
    __m256i xs = _mm256_load_si256(reinterpret_cast<const __m256i*>(startX));
    __m256i ys = _mm256_load_si256(reinterpret_cast<const __m256i*>(startY));
    const __m256i stepX = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(8 * r.a)));
    const __m256i stepY = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(8 * r.d)));
    const __m256i spanX = _mm256_set1_epi32(static_cast<int>(r.spanX));
    const __m256i spanY = _mm256_set1_epi32(static_cast<int>(r.spanY));
    const __m256i seven = _mm256_set1_epi32(127), full = _mm256_set1_epi32(128);
    const __m256i highHalf = _mm256_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m256i pitch = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(r.w) << 16 | 1u));
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const uint32_t* src = r.src;
    const int w = r.w;
    int i = 0;
    for (; i + 7 < count; i += 8, xs = _mm256_add_epi32(xs, stepX), ys = _mm256_add_epi32(ys, stepY))
    {
        if (r.open)
        {
            const __m256i sameX =
                _mm256_cmpeq_epi32(_mm256_srai_epi32(_mm256_add_epi32(xs, spanX), 9), _mm256_srai_epi32(xs, 9));
            const __m256i sameY =
                _mm256_cmpeq_epi32(_mm256_srai_epi32(_mm256_add_epi32(ys, spanY), 9), _mm256_srai_epi32(ys, 9));
            if (_mm256_movemask_epi8(_mm256_and_si256(sameX, sameY)) != -1)
                return -1;
        }
        const __m256i fx = _mm256_and_si256(_mm256_srli_epi32(xs, 9), seven);
        const __m256i fy = _mm256_and_si256(_mm256_srli_epi32(ys, 9), seven);
        const __m256i ix = _mm256_sub_epi32(full, fx), iy = _mm256_sub_epi32(full, fy);
        const __m256i upper =
            _mm256_or_si256(_mm256_mullo_epi16(ix, iy), _mm256_slli_epi32(_mm256_mullo_epi16(fx, iy), 16));
        const __m256i lower =
            _mm256_or_si256(_mm256_mullo_epi16(ix, fy), _mm256_slli_epi32(_mm256_mullo_epi16(fx, fy), 16));
        const __m256i at =
            _mm256_madd_epi16(_mm256_or_si256(_mm256_srli_epi32(xs, 16), _mm256_and_si256(ys, highHalf)), pitch);
        alignas(32) int index[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(index), at);
        const __m256i s0 = TurnSampleTwo(src + index[0], src + index[4], w, _mm256_shuffle_epi32(upper, 0x00),
                                         _mm256_shuffle_epi32(lower, 0x00));
        const __m256i s1 = TurnSampleTwo(src + index[1], src + index[5], w, _mm256_shuffle_epi32(upper, 0x55),
                                         _mm256_shuffle_epi32(lower, 0x55));
        const __m256i s2 = TurnSampleTwo(src + index[2], src + index[6], w, _mm256_shuffle_epi32(upper, 0xAA),
                                         _mm256_shuffle_epi32(lower, 0xAA));
        const __m256i s3 = TurnSampleTwo(src + index[3], src + index[7], w, _mm256_shuffle_epi32(upper, 0xFF),
                                         _mm256_shuffle_epi32(lower, 0xFF));
        const __m256i eight = _mm256_packus_epi16(_mm256_packs_epi32(s0, s1), _mm256_packs_epi32(s2, s3));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), eight);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(eight, alpha), alpha)) != -1)
            PremultipliedAlpha::ToStraightRun(row + i, 8);
    }
    return i;
}
#endif

// Narrows [from, to) to the columns whose sample s (in 16.16) lies in
// [low, high), s being start + step * (x - left).
void TurnColumns(int left, int64_t start, int64_t step, int64_t low, int64_t high, int& from, int& to)
{
        if (step == 0)
        {
            if (start < low || start >= high)
                to = from;
            return;
        }
        // Floor division of possibly negative numbers: a floating-point
        // estimate, made exact.
        const auto floorDiv = [](int64_t p, int64_t q) {
            int64_t d = static_cast<int64_t>(std::floor(double(p) / double(q)));
            // q * d <= p < q * (d + 1) for q > 0, reversed for q < 0.
            if (q > 0)
            {
                while (q * d > p)
                    --d;
                while (q * (d + 1) <= p)
                    ++d;
            }
            else
            {
                while (q * d < p)
                    --d;
                while (q * (d + 1) >= p)
                    ++d;
            }
            return d;
        };
        int64_t first, last;
        if (step > 0)
        {
            first = -floorDiv(-(low - start), step);
            last = floorDiv(high - 1 - start, step);
        }
        else
        {
            first = -floorDiv(-(high - 1 - start), step);
            last = floorDiv(low - start, step);
        }
        from = static_cast<int>(std::max<int64_t>(from, left + first));
        to = static_cast<int>(std::min<int64_t>(to, left + last + 1));
    }

// Each channel times coverage / 255, rounded as cairo composites a
// partly covered pixel.
inline uint32_t TurnCover(uint32_t c, uint32_t coverage)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        uint32_t t = ((c >> shift) & 0xFFu) * coverage + 0x80u;
        t = (t + (t >> 8)) >> 8;
        out |= (t & 0xFFu) << shift;
    }
    return out;
}
} // namespace

// The inverse transform as cairo's sampler applies it: for the canvas pixel
// (x, y), the source position is ((a * px + b * py + 0x8000) >> 16) + c with
// px and py the pixel centre in 16.16 fixed point (the second row alike).
struct UBilinearTurn::Fixed
{
    int64_t a, b, c;
    int64_t d, e, f;
    // The drawing's box on the canvas, right and bottom exclusive.
    int left, top, right, bottom;
    // How much larger the translations may be as far as the frame tells.
    int64_t spanX, spanY;
    // The frame's width in picture pixels; 0 when the whole picture is
    // drawn instead.
    int band;

    int64_t RowX(int x, int y) const
    {
        return ((a * (int64_t(x) * 65536 + 0x8000) + b * (int64_t(y) * 65536 + 0x8000) + 0x8000) >> 16) + c;
    }
    int64_t RowY(int x, int y) const
    {
        return ((d * (int64_t(x) * 65536 + 0x8000) + e * (int64_t(y) * 65536 + 0x8000) + 0x8000) >> 16) + f;
    }
};

UBilinearTurn::UBilinearTurn() = default;

UBilinearTurn::~UBilinearTurn()
{
    ReleaseCanvas();
    if (m_pCalibration != nullptr)
        cairo_surface_destroy(m_pCalibration);
}

void UBilinearTurn::ReleaseCanvas()
{
    for (cairo_t* context : {m_pContext, m_pScratchContext})
        if (context != nullptr)
            cairo_destroy(context);
    for (cairo_surface_t* surface : {m_pCanvasSurface, m_pScratchSurface})
        if (surface != nullptr)
            cairo_surface_destroy(surface);
    m_pContext = m_pScratchContext = nullptr;
    m_pCanvasSurface = m_pScratchSurface = nullptr;
    m_pCanvas = nullptr;
    m_nWidth = m_nHeight = 0;
    m_Scratch.clear();
    m_Scratch.shrink_to_fit();
}

namespace
{
// A context over the pixels, or null (nothing kept) when cairo refuses.
bool TurnContext(uint32_t* pixels, int width, int height, bool antialias, cairo_surface_t*& surface,
                 cairo_t*& context)
{
    surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                  width, height, width * 4);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        surface = nullptr;
        context = nullptr;
        return false;
    }
    context = cairo_create(surface);
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS)
    {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
        surface = nullptr;
        context = nullptr;
        return false;
    }
    cairo_set_antialias(context, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    return true;
}
} // namespace

bool UBilinearTurn::SetCanvas(unsigned int* pixels, int width, int height, bool antialias)
{
    m_DrawnRows.clear();
    ReleaseCanvas();
    if (pixels == nullptr || width <= 0 || height <= 0 || width > INT_MAX / 4 ||
        static_cast<int64_t>(width) * height > kTurnMaxCanvas)
        return false;
    // The frame and probes are drawn on a canvas of their own of the same
    // size (cairo's rounding depends on the drawing's extents on it).
    m_Scratch.assign(static_cast<size_t>(width) * height, 0u);
    if (!TurnContext(pixels, width, height, antialias, m_pCanvasSurface, m_pContext) ||
        !TurnContext(m_Scratch.data(), width, height, antialias, m_pScratchSurface, m_pScratchContext))
    {
        ReleaseCanvas();
        return false;
    }
    m_bAntialias = antialias;
    m_pCanvas = pixels;
    m_nWidth = width;
    m_nHeight = height;
    return true;
}

void UBilinearTurn::SetSource(const unsigned int* pixels, int width, int height, int pitch)
{
    const bool valid = pixels != nullptr && width > 0 && height > 0 && pitch >= width;
    m_pSource = valid ? pixels : nullptr;
    m_nSrcWidth = valid ? width : 0;
    m_nSrcHeight = valid ? height : 0;
    m_nSrcPitch = valid ? pitch : 0;
    if (m_pCalibration != nullptr && (!valid || cairo_image_surface_get_width(m_pCalibration) != width ||
                                      cairo_image_surface_get_height(m_pCalibration) != height))
    {
        cairo_surface_destroy(m_pCalibration);
        m_pCalibration = nullptr;
    }
}

void UBilinearTurn::Identity()
{
    if (m_pContext == nullptr)
        return;
    cairo_identity_matrix(m_pContext);
    cairo_identity_matrix(m_pScratchContext);
}

void UBilinearTurn::Translate(int dx, int dy)
{
    if (m_pContext == nullptr)
        return;
    cairo_translate(m_pContext, dx, dy);
    cairo_translate(m_pScratchContext, dx, dy);
}

void UBilinearTurn::Scale(double sx, double sy)
{
    if (m_pContext == nullptr || sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy))
        return;
    cairo_scale(m_pContext, sx, sy);
    cairo_scale(m_pScratchContext, sx, sy);
}

void UBilinearTurn::Rotate(double angle)
{
    if (m_pContext == nullptr || !std::isfinite(angle))
        return;
    cairo_rotate(m_pContext, angle);
    cairo_rotate(m_pScratchContext, angle);
}

void UBilinearTurn::UpdatePremultiplied()
{
    const size_t count = static_cast<size_t>(m_nSrcWidth) * m_nSrcHeight;
    bool current = m_MadeFrom.size() == count;
    for (int y = 0; current && y < m_nSrcHeight; ++y)
        current = std::memcmp(m_pSource + static_cast<size_t>(y) * m_nSrcPitch,
                              &m_MadeFrom[static_cast<size_t>(y) * m_nSrcWidth],
                              static_cast<size_t>(m_nSrcWidth) * sizeof(uint32_t)) == 0;
    if (current)
        return;
    m_MadeFrom.resize(count);
    m_Premultiplied.resize(count);
    for (int y = 0; y < m_nSrcHeight; ++y)
    {
        const unsigned int* row = m_pSource + static_cast<size_t>(y) * m_nSrcPitch;
        uint32_t* kept = &m_MadeFrom[static_cast<size_t>(y) * m_nSrcWidth];
        uint32_t* to = &m_Premultiplied[static_cast<size_t>(y) * m_nSrcWidth];
        std::memcpy(kept, row, static_cast<size_t>(m_nSrcWidth) * sizeof(uint32_t));
        for (int x = 0; x < m_nSrcWidth; ++x)
            to[x] = PremultipliedAlpha::FromStraight(kept[x]);
    }
}

cairo_surface_t* UBilinearTurn::Calibration()
{
    if (m_pCalibration != nullptr)
        return m_pCalibration;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_nSrcWidth, m_nSrcHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < m_nSrcHeight; ++y)
        for (int x = 0; x < m_nSrcWidth; ++x)
        {
            const uint32_t c = 0xFF000000u | ((x & 1) != 0 ? 0x00FF0000u : 0u) | ((y & 1) != 0 ? 0x0000FF00u : 0u);
            std::memcpy(data + static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x), &c, 4);
        }
    cairo_surface_mark_dirty(surface);
    m_pCalibration = surface;
    return surface;
}

void UBilinearTurn::ChooseProbes(const Fixed& fixed)
{
    // Candidate k's sample at a pixel is s - kTurnWindow + k, with s the
    // estimate's: the pixel tells candidates k and k + 1 apart where that
    // sample is the last of a 7-bit fraction (one pixel in 512). Only
    // samples a pixel inside the picture's edge count: their four pixels
    // are all in the picture.
    m_Probes.clear();
    const uint64_t pairs = (uint64_t(1) << (2 * kTurnWindow)) - 1;
    uint64_t wantX = pairs, wantY = pairs;
    const int64_t w = m_nSrcWidth, h = m_nSrcHeight;
    for (int y = fixed.top; y < fixed.bottom && (wantX | wantY) != 0; ++y)
    {
        const int64_t startX = fixed.RowX(fixed.left, y) - 0x8000 - kTurnWindow;
        const int64_t startY = fixed.RowY(fixed.left, y) - 0x8000 - kTurnWindow;
        // Only the columns sampled a pixel inside the picture's edge.
        int from = fixed.left, to = fixed.right;
        TurnColumns(fixed.left, startX, fixed.a, int64_t(1) << 16, (w - 2) << 16, from, to);
        TurnColumns(fixed.left, startY, fixed.d, int64_t(1) << 16, (h - 2) << 16, from, to);
        int64_t sx = startX + fixed.a * (from - fixed.left), sy = startY + fixed.d * (from - fixed.left);
        for (int x = from; x < to; ++x, sx += fixed.a, sy += fixed.d)
        {
            const int kx = static_cast<int>((511 - (sx & 511)) & 511);
            const int ky = static_cast<int>((511 - (sy & 511)) & 511);
            bool take = false;
            if (kx < 2 * kTurnWindow && ((wantX >> kx) & 1) != 0)
            {
                wantX &= ~(uint64_t(1) << kx);
                take = true;
            }
            if (ky < 2 * kTurnWindow && ((wantY >> ky) & 1) != 0)
            {
                wantY &= ~(uint64_t(1) << ky);
                take = true;
            }
            if (take)
                m_Probes.push_back({x, y});
        }
    }
}

bool UBilinearTurn::ReadTranslation(Fixed& fixed)
{
    // Candidate translations c0 - kTurnWindow .. c0 + kTurnWindow for each
    // row of the transform; a sample that tells them apart drops the ones
    // that do not give it. Samples change with the translation in steps, so
    // the survivors are a run around the true one, unless the run touches
    // the window's end (the true one may lie beyond). The run's first is
    // taken, and the sampling checks that the run's last gives the same
    // fractions everywhere. The probes decide; every fourth row of the
    // frame checks them.
    const int64_t c0 = fixed.c, f0 = fixed.f;
    const uint64_t all = (uint64_t(1) << (2 * kTurnWindow + 1)) - 1;
    uint64_t aliveX = all, aliveY = all;
    fixed.c = 0;
    fixed.f = 0;
    const auto test = [&](uint32_t p, int64_t baseX, int64_t baseY) {
        // Only fully covered samples of four picture pixels.
        if ((p >> 24) != 0xFFu)
            return;
        const int red = static_cast<int>((p >> 16) & 0xFFu), green = static_cast<int>((p >> 8) & 0xFFu);
        for (uint64_t bits = aliveX; bits != 0; bits &= bits - 1)
        {
            const int k = __builtin_ctzll(bits);
            if (TurnCalibrationValue(baseX + c0 + k - kTurnWindow) != red)
                aliveX &= ~(uint64_t(1) << k);
        }
        for (uint64_t bits = aliveY; bits != 0; bits &= bits - 1)
        {
            const int k = __builtin_ctzll(bits);
            if (TurnCalibrationValue(baseY + f0 + k - kTurnWindow) != green)
                aliveY &= ~(uint64_t(1) << k);
        }
    };
    for (const Probe& probe : m_Probes)
        test(m_Scratch[static_cast<size_t>(probe.y) * m_nWidth + probe.x], fixed.RowX(probe.x, probe.y),
             fixed.RowY(probe.x, probe.y));
    const auto inside = [](uint64_t alive) {
        return alive != 0 && (alive & 1) == 0 && (alive >> (2 * kTurnWindow)) == 0;
    };
    if (!inside(aliveX) || !inside(aliveY))
        return false;
    const int loX = __builtin_ctzll(aliveX), loY = __builtin_ctzll(aliveY);
    fixed.c = c0 + loX - kTurnWindow;
    fixed.f = f0 + loY - kTurnWindow;
    fixed.spanX = 63 - __builtin_clzll(aliveX) - loX;
    fixed.spanY = 63 - __builtin_clzll(aliveY) - loY;
    return true;
}

void UBilinearTurn::ClearRows(int top, int bottom, int left, int right)
{
    for (int y = top; y < bottom; ++y)
        std::memset(m_pCanvas + static_cast<size_t>(y) * m_nWidth + left, 0,
                    static_cast<size_t>(right - left) * sizeof(uint32_t));
}

bool UBilinearTurn::SampleRows(const Fixed& fixed, int top, int bottom)
{
    const uint32_t* src = m_Premultiplied.data();
    const int w = m_nSrcWidth, h = m_nSrcHeight;
    const uint8_t* table = PremultipliedAlpha::StraightTable();
    const auto at = [&](int x, int y) -> uint32_t {
        return x < 0 || y < 0 || x >= w || y >= h ? 0u : src[static_cast<size_t>(y) * w + x];
    };
    const auto columns = [&](int64_t start, int64_t step, int64_t low, int64_t high, int& from, int& to) {
        TurnColumns(fixed.left, start, step, low, high, from, to);
    };
    // Where each row is drawn, for clearing it again.
    m_nDrawnTop = top;
    m_DrawnRows.assign(static_cast<size_t>(std::max(0, bottom - top)), {0, 0});
    for (int y = top; y < bottom; ++y)
    {
        uint32_t* row = m_pCanvas + static_cast<size_t>(y) * m_nWidth;
        const int64_t startX = fixed.RowX(fixed.left, y) - 0x8000, startY = fixed.RowY(fixed.left, y) - 0x8000;
        // Every pixel that touches the picture has its sample's four pixels
        // in [-2, size + 1): any other pixel stays 0.
        int first = fixed.left, end = fixed.right;
        columns(startX, fixed.a, -(int64_t(2) << 16), int64_t(w + 1) << 16, first, end);
        columns(startY, fixed.d, -(int64_t(2) << 16), int64_t(h + 1) << 16, first, end);
        if (first >= end)
            continue;
        m_DrawnRows[static_cast<size_t>(y - top)] = {first, end};
        // The columns sampled at least a pixel inside the picture's edge,
        // covered whole: the quick loop.
        int innerFrom = first, innerTo = end;
        columns(startX, fixed.a, int64_t(1) << 16, int64_t(w - 2) << 16, innerFrom, innerTo);
        columns(startY, fixed.d, int64_t(1) << 16, int64_t(h - 2) << 16, innerFrom, innerTo);
        if (innerFrom >= innerTo)
            innerFrom = innerTo = end;
        const bool open = fixed.spanX != 0 || fixed.spanY != 0;
        int64_t sx = startX + fixed.a * (first - fixed.left), sy = startY + fixed.d * (first - fixed.left);
        for (int x = first; x < end; ++x, sx += fixed.a, sy += fixed.d)
        {
            if (x == innerFrom)
            {
                int i = x;
#if defined(__SSE2__)
                // Eight or four at a time, positions stepped in 32-bit
                // lanes: every inner sample lies within the picture, so it
                // fits one when the picture is under 32768 pixels a side
                // (the lanes wrap in between, the samples themselves do
                // not). Larger pictures take the pairs below.
                if (w < 32768 && h < 32768 && i + 3 < innerTo)
                {
                    const TurnRun run{src, w, fixed.a, fixed.d, fixed.spanX, fixed.spanY, open};
                    int done = 0;
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
                    if (UseWideVectors())
                    {
                        done = TurnSampleEight(run, row + i, innerTo - i, sx, sy);
                        if (done < 0)
                            return false;
                    }
#endif
                    const int more = TurnSampleFour(run, row + i + done, innerTo - i - done, sx + fixed.a * done,
                                                    sy + fixed.d * done);
                    if (more < 0)
                        return false;
                    done += more;
                    i += done;
                    sx += fixed.a * done;
                    sy += fixed.d * done;
                }
#endif
                for (; i + 1 < innerTo; i += 2, sx += 2 * fixed.a, sy += 2 * fixed.d)
                {
                    const int64_t sx1 = sx + fixed.a, sy1 = sy + fixed.d;
                    // A sample whose fraction the probes left open: cairo's
                    // could be either.
                    if (open && (((sx + fixed.spanX) >> 9) != (sx >> 9) || ((sy + fixed.spanY) >> 9) != (sy >> 9) ||
                                 ((sx1 + fixed.spanX) >> 9) != (sx1 >> 9) || ((sy1 + fixed.spanY) >> 9) != (sy1 >> 9)))
                        return false;
                    const uint32_t* p = src + static_cast<size_t>(sy >> 16) * w + (sx >> 16);
                    const uint32_t* q = src + static_cast<size_t>(sy1 >> 16) * w + (sx1 >> 16);
#if defined(__SSE2__)
                    const auto seven = [](int64_t v) { return static_cast<uint32_t>((v >> 9) & 127); };
                    const uint64_t both = TurnBlendTwo(p, q, w, seven(sx), seven(sy), seven(sx1), seven(sy1));
                    uint32_t c0 = static_cast<uint32_t>(both), c1 = static_cast<uint32_t>(both >> 32);
#else
                    const auto fraction = [](int64_t v) { return static_cast<uint32_t>((v >> 9) & 127) << 1; };
                    uint32_t c0 = TurnBlend(p[0], p[1], p[w], p[w + 1], fraction(sx), fraction(sy));
                    uint32_t c1 = TurnBlend(q[0], q[1], q[w], q[w + 1], fraction(sx1), fraction(sy1));
#endif
                    if ((c0 & c1) < 0xFF000000u)
                    {
                        c0 = PremultipliedAlpha::ToStraight(c0, table);
                        c1 = PremultipliedAlpha::ToStraight(c1, table);
                    }
                    row[i] = c0;
                    row[i + 1] = c1;
                }
                // The last inner column, if any, goes through the loop below.
                x = i;
                if (x >= end)
                    break;
            }
            const int ix = static_cast<int>(sx >> 16), iy = static_cast<int>(sy >> 16);
            // A pixel a sample at least a pixel inside the picture's edge is
            // covered whole; nearer the edge cairo's coverage is on the
            // canvas.
            const bool inner = ix >= 1 && iy >= 1 && ix + 2 < w && iy + 2 < h;
            const uint32_t coverage = inner ? 0xFFu : row[x] >> 24;
            if (coverage == 0)
                continue;
            // A sample whose fraction the frame left open: cairo's could
            // be either.
            if (((sx + fixed.spanX) >> 9) != (sx >> 9) || ((sy + fixed.spanY) >> 9) != (sy >> 9))
                return false;
            const uint32_t dx = static_cast<uint32_t>((sx >> 9) & 127) << 1;
            const uint32_t dy = static_cast<uint32_t>((sy >> 9) & 127) << 1;
            uint32_t c;
            if (ix >= 0 && iy >= 0 && ix + 1 < w && iy + 1 < h)
            {
                const uint32_t* p = src + static_cast<size_t>(iy) * w + ix;
#if defined(__SSE2__)
                c = TurnBlendPairs(p, p + w, dx, dy);
#else
                c = TurnBlend(p[0], p[1], p[w], p[w + 1], dx, dy);
#endif
            }
            else
                c = TurnBlend(at(ix, iy), at(ix + 1, iy), at(ix, iy + 1), at(ix + 1, iy + 1), dx, dy);
            if (coverage != 0xFFu)
                c = TurnCover(c, coverage);
            row[x] = PremultipliedAlpha::ToStraight(c, table);
        }
    }
    return true;
}

void UBilinearTurn::AllowWideVectors(bool allowed)
{
    g_TurnWideAllowed.store(allowed, std::memory_order_relaxed);
}

bool UBilinearTurn::ClearDrawn()
{
    if (m_DrawnRows.empty() || m_pCanvas == nullptr)
        return false;
    for (size_t i = 0; i < m_DrawnRows.size(); ++i)
    {
        const auto [from, to] = m_DrawnRows[i];
        if (from < to)
            std::memset(m_pCanvas + (static_cast<size_t>(m_nDrawnTop) + i) * m_nWidth + from, 0,
                        static_cast<size_t>(to - from) * sizeof(uint32_t));
    }
    m_DrawnRows.clear();
    return true;
}

bool UBilinearTurn::Fill()
{
    m_DrawnRows.clear();
    if (!Ready())
        return false;
    cairo_t* cr = m_pContext;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // Turned pictures only (an unturned one has cairo's own fast paths), and
    // not reduced along either side (cairo filters those otherwise).
    const double tilt = std::fabs(ctm.xy) + std::fabs(ctm.yx);
    if (!(tilt > 1e-6) || std::hypot(ctm.xx, ctm.yx) < 1.0 - 1e-9 || std::hypot(ctm.xy, ctm.yy) < 1.0 - 1e-9)
        return false;
    cairo_matrix_t inverse = ctm;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        return false;
    // Within about a fifth of a degree of a right angle cairo samples
    // otherwise: those are left to it, with a margin.
    const double leastX = std::min(std::fabs(inverse.xx), std::fabs(inverse.xy));
    const double leastY = std::min(std::fabs(inverse.yx), std::fabs(inverse.yy));
    if (leastX < kTurnLeastFactor || leastY < kTurnLeastFactor)
        return false;
    const double limit = 1 << 14;
    if (!(std::fabs(inverse.xx) < limit && std::fabs(inverse.xy) < limit && std::fabs(inverse.yx) < limit &&
          std::fabs(inverse.yy) < limit && std::fabs(inverse.x0) < 1e6 && std::fabs(inverse.y0) < 1e6))
        return false;

    // The picture's corners on the canvas, a pixel around for the edges.
    Fixed fixed{};
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    const double corners[4][2] = {{0, 0}, {double(m_nSrcWidth), 0}, {0, double(m_nSrcHeight)},
                                  {double(m_nSrcWidth), double(m_nSrcHeight)}};
    for (const auto& corner : corners)
    {
        double x = corner[0], y = corner[1];
        cairo_user_to_device(cr, &x, &y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    fixed.left = static_cast<int>(std::clamp(std::floor(minX) - 1, 0.0, double(m_nWidth)));
    fixed.top = static_cast<int>(std::clamp(std::floor(minY) - 1, 0.0, double(m_nHeight)));
    fixed.right = static_cast<int>(std::clamp(std::ceil(maxX) + 1, 0.0, double(m_nWidth)));
    fixed.bottom = static_cast<int>(std::clamp(std::ceil(maxY) + 1, 0.0, double(m_nHeight)));
    if (fixed.left >= fixed.right || fixed.top >= fixed.bottom)
        return false;
    // The translation is read back from a few squares that keep the
    // drawing's extents, which holds only for a picture the canvas shows
    // whole (cairo cuts the shape to the canvas first).
    if (!(minX >= 1 && minY >= 1 && maxX <= m_nWidth - 1 && maxY <= m_nHeight - 1))
        return false;

    // The estimate: the rounded factors, and translations exact at the
    // middle of the drawing. cairo keeps its fixed-point translation small
    // by moving the origin by whole pixels to where the transform moves
    // points least; the middle it makes exact is then seen from that
    // origin.
    fixed.a = TurnToFixed(inverse.xx);
    fixed.b = TurnToFixed(inverse.xy);
    fixed.d = TurnToFixed(inverse.yx);
    fixed.e = TurnToFixed(inverse.yy);
    {
        double tx = inverse.x0, ty = inverse.y0;
        double norm = std::max(std::fabs(tx), std::fabs(ty));
        for (int i = -1; i < 2; i += 2)
            for (int j = -1; j < 2; j += 2)
            {
                const double den = (inverse.xx + i) * (inverse.yy + j) - inverse.xy * inverse.yx;
                if (std::fabs(den) < 1e-12)
                    continue;
                const double x = (inverse.xy * inverse.y0 - (inverse.yy + j) * inverse.x0) / den;
                const double y = (inverse.yx * inverse.x0 - (inverse.xx + i) * inverse.y0) / den;
                if (norm > std::max(std::fabs(x), std::fabs(y)))
                {
                    norm = std::max(std::fabs(x), std::fabs(y));
                    tx = x;
                    ty = y;
                }
            }
        const double qx = (fixed.left + fixed.right) / 2.0 + std::floor(tx);
        const double qy = (fixed.top + fixed.bottom) / 2.0 + std::floor(ty);
        if (!(std::fabs(qx) < 1e6 && std::fabs(qy) < 1e6))
            return false;
        const int64_t px = TurnToFixed(qx), py = TurnToFixed(qy);
        fixed.c = TurnToFixed(inverse.xx * qx + inverse.xy * qy + inverse.x0) -
                  ((fixed.a * px + fixed.b * py + 0x8000) >> 16);
        fixed.f = TurnToFixed(inverse.yx * qx + inverse.yy * qy + inverse.y0) -
                  ((fixed.d * px + fixed.e * py + 0x8000) >> 16);
    }

    cairo_surface_t* calibration = Calibration();
    if (calibration == nullptr)
        return false;
    UpdatePremultiplied();

    // The frame along the edge (so that the drawing's extents stay those of
    // the whole picture, which cairo's rounding depends on) and a small
    // square about each probe, drawn on the frame canvas with the picture
    // of alternating columns and rows. The inner edge of the frame runs the
    // other way, so that the squares inside it are filled.
    const double t = ctm.xx * ctm.xx + ctm.yx * ctm.yx + ctm.xy * ctm.xy + ctm.yy * ctm.yy;
    const double det = ctm.xx * ctm.yy - ctm.xy * ctm.yx;
    const double least = std::sqrt(std::max(0.0, (t - std::sqrt(std::max(0.0, t * t - 4 * det * det))) / 2));
    if (!(least >= 1.0 - 1e-6))
        return false;
    fixed.band = static_cast<int>(std::max(3.0, std::ceil(kTurnFrameWidth / least)));
    if (m_nSrcWidth <= 2 * fixed.band + 2 || m_nSrcHeight <= 2 * fixed.band + 2)
        fixed.band = 0;
    ChooseProbes(fixed);
    const double half = 1.0 / least;
    const auto framePath = [&](cairo_t* context) {
        cairo_new_path(context);
        cairo_rectangle(context, 0, 0, m_nSrcWidth, m_nSrcHeight);
        if (fixed.band == 0)
            return;
        const double b = fixed.band;
        cairo_move_to(context, b, b);
        cairo_line_to(context, b, m_nSrcHeight - b);
        cairo_line_to(context, m_nSrcWidth - b, m_nSrcHeight - b);
        cairo_line_to(context, m_nSrcWidth - b, b);
        cairo_close_path(context);
    };
    // A square about a canvas pixel's centre, cut to the picture.
    const auto square = [&](cairo_t* context, int x, int y) {
        double u = x + 0.5, v = y + 0.5;
        cairo_device_to_user(context, &u, &v);
        const double left = std::max(0.0, u - half), top = std::max(0.0, v - half);
        const double right = std::min(double(m_nSrcWidth), u + half);
        const double bottom = std::min(double(m_nSrcHeight), v + half);
        if (left < right && top < bottom)
            cairo_rectangle(context, left, top, right - left, bottom - top);
    };
    cairo_t* scratch = m_pScratchContext;
    {
        // cairo's coverage first, as the alpha of an opaque black fill: it
        // tells which canvas pixels the drawing covers at its far ends.
        // Without anti-aliasing a frame gives the edge's coverage (within
        // it every pixel is covered whole); with it, cairo's coverage of an
        // edge pixel depends on the rest of its row, so the whole picture is
        // filled. Squares about the picture's corners, about those far-end
        // pixels and about the probes, cut to the picture, then keep the
        // drawing's extents at a fraction of cairo's cost (it composites
        // each row from its first drawn pixel to its last). The frame
        // canvas is all 0 before and after: without anti-aliasing it is
        // checked that the squares cover exactly the same extents (there
        // cairo's rounding follows the pixels drawn); with it the extents
        // follow the shape's bounds, which the corners keep, while the
        // coverage of the far-end pixels may differ.
        cairo_surface_flush(m_pCanvasSurface);
        cairo_save(cr);
        if (m_bAntialias)
        {
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, 0, m_nSrcWidth, m_nSrcHeight);
        }
        else
            framePath(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_flush(m_pCanvasSurface);
        const auto refuse = [&]() {
            ClearRows(fixed.top, fixed.bottom, fixed.left, fixed.right);
            cairo_surface_mark_dirty(m_pCanvasSurface);
            return false;
        };
        Extremes ends;
        if (!FindExtremes(fixed, ends))
            return refuse();
        m_Squares.clear();
        cairo_save(scratch);
        cairo_new_path(scratch);
        const auto add = [&](int x, int y) {
            square(scratch, x, y);
            // Everything a square can cover lies within two of its half
            // sides of the pixel, as far as the transform stretches.
            const int reach = static_cast<int>(std::ceil(2 * half * std::sqrt(t))) + 2;
            m_Squares.push_back({std::max(fixed.left, x - reach), std::max(fixed.top, y - reach),
                                 std::min(fixed.right, x + reach + 1), std::min(fixed.bottom, y + reach + 1)});
        };
        for (const auto& end : ends.pixels)
            add(end.x, end.y);
        for (const Probe& probe : m_Probes)
            add(probe.x, probe.y);
        // The picture's own corners, so that the drawn shape's bounds are
        // the picture's too.
        for (int i = 0; i < 4; ++i)
        {
            const double u = (i & 1) != 0 ? m_nSrcWidth - half : 0, v = (i & 2) != 0 ? m_nSrcHeight - half : 0;
            cairo_rectangle(scratch, u, v, half, half);
            double x = u + half / 2, y = v + half / 2;
            cairo_user_to_device(scratch, &x, &y);
            const int reach = static_cast<int>(std::ceil(2 * half * std::sqrt(t))) + 2;
            const int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(y));
            m_Squares.push_back({std::max(fixed.left, px - reach), std::max(fixed.top, py - reach),
                                 std::min(fixed.right, px + reach + 1), std::min(fixed.bottom, py + reach + 1)});
        }
        cairo_set_source_surface(scratch, calibration, 0, 0);
        cairo_fill(scratch);
        cairo_restore(scratch);
        cairo_surface_flush(m_pScratchSurface);
        bool same = true;
        for (const auto& end : ends.pixels)
            same = same && (m_bAntialias || m_Scratch[static_cast<size_t>(end.y) * m_nWidth + end.x] != 0);
        for (const PixelBox& box : m_Squares)
        {
            // A square whose pixels all lie within the extents cannot
            // widen them.
            if (box.left >= ends.left && box.right <= ends.right && box.top >= ends.top && box.bottom <= ends.bottom)
                continue;
            for (int y = box.top; y < box.bottom && !m_bAntialias; ++y)
                for (int x = box.left; x < box.right; ++x)
                    if (m_Scratch[static_cast<size_t>(y) * m_nWidth + x] != 0 &&
                        (x < ends.left || x >= ends.right || y < ends.top || y >= ends.bottom))
                        same = false;
        }
        const bool known = same && ReadTranslation(fixed);
        for (const PixelBox& box : m_Squares)
            for (int y = box.top; y < box.bottom && box.left < box.right; ++y)
                std::memset(&m_Scratch[static_cast<size_t>(y) * m_nWidth + box.left], 0,
                            static_cast<size_t>(box.right - box.left) * sizeof(uint32_t));
        cairo_surface_mark_dirty(m_pScratchSurface);
        if (!known)
            return refuse();
    }
    const bool sampled = SampleRows(fixed, fixed.top, fixed.bottom);
    if (!sampled)
    {
        m_DrawnRows.clear();
        ClearRows(fixed.top, fixed.bottom, fixed.left, fixed.right);
    }
    cairo_surface_mark_dirty(m_pCanvasSurface);
    return sampled;
}

bool UBilinearTurn::FindExtremes(const Fixed& fixed, Extremes& ends) const
{
    ends.top = ends.left = INT_MAX;
    ends.bottom = ends.right = INT_MIN;
    // Drawn: the frame's pixels and those sampled a pixel inside the
    // picture's edge (covered whole, left empty by the frame).
    const int64_t w = m_nSrcWidth, h = m_nSrcHeight;
    for (int y = fixed.top; y < fixed.bottom; ++y)
    {
        const uint32_t* row = m_pCanvas + static_cast<size_t>(y) * m_nWidth;
        const int64_t startX = fixed.RowX(fixed.left, y) - 0x8000, startY = fixed.RowY(fixed.left, y) - 0x8000;
        // Only pixels whose samples touch the picture can be drawn (the
        // frame's among them), and those sampled inside are: the search
        // for the frame's ends runs between the two.
        int outerFrom = fixed.left, outerTo = fixed.right;
        TurnColumns(fixed.left, startX, fixed.a, -(int64_t(2) << 16), (w + 1) << 16, outerFrom, outerTo);
        TurnColumns(fixed.left, startY, fixed.d, -(int64_t(2) << 16), (h + 1) << 16, outerFrom, outerTo);
        if (outerFrom >= outerTo)
            continue;
        int innerFrom = outerFrom, innerTo = outerTo;
        TurnColumns(fixed.left, startX, fixed.a, int64_t(1) << 16, (w - 2) << 16, innerFrom, innerTo);
        TurnColumns(fixed.left, startY, fixed.d, int64_t(1) << 16, (h - 2) << 16, innerFrom, innerTo);
        int first = outerFrom, last = outerTo - 1;
        if (innerFrom < innerTo)
        {
            while (first < innerFrom && row[first] == 0)
                ++first;
            while (last >= innerTo && row[last] == 0)
                --last;
        }
        else
        {
            while (first <= last && row[first] == 0)
                ++first;
            while (last >= first && row[last] == 0)
                --last;
        }
        if (first > last)
            continue;
        if (y < ends.top)
        {
            ends.top = y;
            ends.pixels[0] = {first, y};
        }
        ends.bottom = y + 1;
        ends.pixels[1] = {first, y};
        if (first < ends.left)
        {
            ends.left = first;
            ends.pixels[2] = {first, y};
        }
        if (last + 1 > ends.right)
        {
            ends.right = last + 1;
            ends.pixels[3] = {last, y};
        }
    }
    return ends.top < ends.bottom;
}
