/*
 * Resizes packed 1-, 3- or 4-byte pixels with a separable filter, in two steps per output row. The
 * source rows under the filter are first blended into one row of floats, which is then filtered
 * along its columns into output bytes. Column weights are the same for every row and are built
 * once; row weights are worked out for each output row. Both steps have a plain and an SSE2 form
 * that add the same products in the same order. Rounding to bytes happens only at the end.
 */
#include "UImageResizeKernel.h"

#include "UException.h"
#include "UPCInformation.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace
{
// Distance from the centre, in source samples, at which the filter ends; Resize and BuildColumns
// widen it when the picture shrinks.
constexpr float kLanczosSupport = 3.0f;
constexpr int kLanczosSamples = 301; // 0.00 to 3.00 in steps of 0.01
// Beyond this many pixels a side, float centres no longer step exactly.
constexpr size_t kMaxSide = size_t{1} << 24;

// Shared by the whole process. Resize reads it once at its start, so a change made meanwhile
// cannot split a picture between two values.
std::atomic<int> g_OutputThreshold{1};

double Sinc(double t)
{
    // The limit of sin(a) / a at zero, where the division itself would be 0 / 0.
    if (t == 0.0)
        return 1.0;
    const double a = M_PI * t;
    return std::sin(a) / a;
}

const std::array<float, kLanczosSamples>& LanczosTable()
{
    // Filled on the first call; the language makes other threads wait until it is complete. Only
    // distances from zero up are stored, as the filter is symmetric.
    static const std::array<float, kLanczosSamples> table = [] {
        std::array<float, kLanczosSamples> t{};
        for (int i = 0; i < kLanczosSamples; ++i)
        {
            const double x = i / 100.0;
            // Negative between 1 and 2: at x = 1.5 the product is about -0.135. Filtered sums can
            // therefore fall below 0 or rise above 255, which ToByte handles.
            t[static_cast<size_t>(i)] = static_cast<float>(Sinc(x) * Sinc(x / 3.0));
        }
        return t;
    }();
    return table;
}

struct AlignedFree
{
    // Memory from aligned_alloc must go back through free; the default delete[] would not match
    // it.
    void operator()(float* p) const { std::free(p); }
};
using FloatBuffer = std::unique_ptr<float[], AlignedFree>;

// The vector path loads whole 16-byte groups of these buffers.
FloatBuffer AllocFloats(size_t count)
{
    // Keeps the multiplication and the rounding up below from wrapping to a small size.
    if (count > (std::numeric_limits<size_t>::max() - 64) / sizeof(float))
        return nullptr;
    // aligned_alloc is given a multiple of the alignment: 5 floats take 20 bytes and get 32. The
    // contents are not initialised.
    const size_t bytes = std::max<size_t>(16, (count * sizeof(float) + 15) & ~size_t{15});
    return FloatBuffer(static_cast<float*>(std::aligned_alloc(16, bytes)));
}

void Normalise(float* w, size_t n, float sum, bool vectorPath)
{
    // Weights that add up to 1 keep an even area at its own value. A sum already within 0.0001 of
    // 1 is left as it is, and one near zero is not divided by.
    if (!(std::fabs(sum - 1.0f) > 0.0001f && std::fabs(sum) > 0.0001f))
        return;
    // The vector path keeps the fast approximate reciprocal: its results
    // differ from the exact one by a unit at most.
    const float r = vectorPath ? _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(sum))) : 1.0f / sum;
    for (size_t i = 0; i < n; ++i)
        w[i] *= r;
}

// The weights of the source samples that feed the output sample centred at
// `centre`. The arguments use the source index itself against the centre,
// stepped in single precision as the weights are summed.
void Taps(float centre, float support, float invScale, size_t limit, const UImageResizeKernel::Filter& filter,
          bool vectorPath, float* w, size_t capacity, size_t& first, size_t& count)
{
    const float lo = std::ceil(centre - support);
    // A window that starts before the picture is cut at sample 0; converting a negative float to
    // size_t would be undefined.
    first = lo < 1.0f ? 0 : static_cast<size_t>(lo);
    const size_t end = std::min(static_cast<size_t>(std::ceil(centre + support)), limit);
    // Bounded by capacity so that rounding in the window's ends cannot write past w.
    count = end > first ? std::min(end - first, capacity) : 0;
    // For 4 samples shrunk to 2, the first centre is 1, the support 6 and invScale 0.5: samples 0
    // to 3 get the arguments -0.5, 0, 0.5 and 1.
    float arg = (static_cast<float>(first) - centre) * invScale;
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        w[i] = filter.weight(arg);
        sum += w[i];
        arg += invScale;
    }
    Normalise(w, count, sum, vectorPath);
}

// For each output column, the weights and the run of source pixels they apply to: count[x] pixels
// from first[x] on.
struct ColumnMatrix
{
    FloatBuffer weights; // one row of `stride` floats per output column
    std::unique_ptr<size_t[]> first;
    std::unique_ptr<size_t[]> count;
    size_t stride = 0;
};

bool BuildColumns(size_t sourceWidth, size_t width, const UImageResizeKernel::Filter& filter, bool vectorPath,
                  ColumnMatrix& m)
{
    if (width == 0)
        return false;
    const float rx = static_cast<float>(sourceWidth) / static_cast<float>(width);
    // When enlarging, the filter keeps its own width. When shrinking, it is stretched by the ratio
    // so that every source pixel still contributes.
    const float fx = std::max(1.0f, rx);
    const float sx = filter.support * fx;
    const size_t taps = static_cast<size_t>(std::ceil(2.0f * sx)) + 2;
    // A multiple of 4 floats, so each row of weights starts on a 16-byte boundary. Shrinking 100
    // to 25 gives sx = 12, 26 taps and a stride of 32.
    m.stride = (taps + 7) & ~size_t{3};
    if (width > std::numeric_limits<size_t>::max() / m.stride)
        return false;
    m.weights = AllocFloats(width * m.stride);
    m.first.reset(new (std::nothrow) size_t[width]);
    m.count.reset(new (std::nothrow) size_t[width]);
    if (!m.weights || !m.first || !m.count)
        return false;
    const float invScale = 1.0f / fx;
    // Half a step in, the middle of the source span that the first output column covers.
    float cx = rx / 2.0f;
    for (size_t x = 0; x < width; ++x, cx += rx)
        Taps(cx, sx, invScale, sourceWidth, filter, vectorPath, m.weights.get() + x * m.stride, m.stride, m.first[x],
             m.count[x]);
    return true;
}

// Adds n consecutive source rows, each times its weight, into one float per source byte. The sums
// stay unrounded and may lie outside 0..255.
void BlendRowsPlain(const unsigned char* rows, size_t rowBytes, const float* w, size_t n, float* blend)
{
    std::fill(blend, blend + rowBytes, 0.0f);
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char* row = rows + i * rowBytes;
        const float wi = w[i];
        for (size_t j = 0; j < rowBytes; ++j)
            blend[j] += wi * static_cast<float>(row[j]);
    }
}

// Sixteen bytes at a time; each float gets the same product added in the
// same order as on the plain path.
void BlendRowsSse2(const unsigned char* rows, size_t rowBytes, const float* w, size_t n, float* blend)
{
    std::fill(blend, blend + rowBytes, 0.0f);
    const __m128i zero = _mm_setzero_si128();
    for (size_t i = 0; i < n; ++i)
    {
        const unsigned char* row = rows + i * rowBytes;
        const __m128 wv = _mm_set1_ps(w[i]);
        size_t j = 0;
        for (; j + 16 <= rowBytes; j += 16)
        {
            // Unaligned load, because a source row may start at any address; blend is aligned and
            // moves on by 16 floats, so the aligned load and store below are valid.
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + j));
            // Interleaving with zero bytes widens without a sign: 16 bytes become two groups of
            // 16-bit values, then four groups of 32-bit ones.
            const __m128i lo = _mm_unpacklo_epi8(bytes, zero);
            const __m128i hi = _mm_unpackhi_epi8(bytes, zero);
            const __m128 f[4] = {_mm_cvtepi32_ps(_mm_unpacklo_epi16(lo, zero)),
                                 _mm_cvtepi32_ps(_mm_unpackhi_epi16(lo, zero)),
                                 _mm_cvtepi32_ps(_mm_unpacklo_epi16(hi, zero)),
                                 _mm_cvtepi32_ps(_mm_unpackhi_epi16(hi, zero))};
            for (int q = 0; q < 4; ++q)
            {
                float* d = blend + j + 4 * q;
                _mm_store_ps(d, _mm_add_ps(_mm_load_ps(d), _mm_mul_ps(wv, f[q])));
            }
        }
        const float wi = w[i];
        // The last rowBytes % 16 bytes: a row of 50 has 48 done above and 2 here.
        for (; j < rowBytes; ++j)
            blend[j] += wi * static_cast<float>(row[j]);
    }
}

inline unsigned char ToByte(int v, int threshold)
{
    // Tested before the threshold, so full white survives however high that is set. With a
    // threshold of 1, the value 1 becomes 0 and 2 stays 2.
    if (v >= 255)
        return 255;
    if (v <= threshold)
        return 0;
    return static_cast<unsigned char>(v);
}

void ColumnPassPlain(const float* blend, size_t sourceBytes, const ColumnMatrix& m, size_t width,
                     unsigned char* out, size_t outputBytes, int threshold)
{
    for (size_t x = 0; x < width; ++x)
    {
        const float* mw = m.weights.get() + x * m.stride;
        const size_t f = m.first[x];
        const size_t n = m.count[x];
        for (size_t c = 0; c < outputBytes; ++c)
        {
            float s = 0.0f;
            // A 3-byte source has no fourth channel: it counts as opaque.
            if (c < sourceBytes)
                for (size_t k = 0; k < n; ++k)
                    s += mw[k] * blend[(f + k) * sourceBytes + c];
            else
                for (size_t k = 0; k < n; ++k)
                    s += mw[k] * 255.0f;
            // The conversion truncates, so adding 0.5 rounds to nearest: 99.6 becomes 100.
            out[x * outputBytes + c] = ToByte(static_cast<int>(s + 0.5f), threshold);
        }
    }
}

// The four channels of a pixel in one register: each lane adds the products
// in the plain path's order. A 3-byte source reads one float past the pixel
// (the blend row has padding behind it) and replaces it with 255.
void ColumnPassSse2(const float* blend, size_t sourceBytes, const ColumnMatrix& m, size_t width,
                    unsigned char* out, size_t outputBytes, int threshold)
{
    // Clears the highest lane, which holds the next pixel's first channel or the padding, so that
    // OR can put 255 there.
    const __m128 keep = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 opaque = _mm_set_ps(255.0f, 0.0f, 0.0f, 0.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    alignas(16) int32_t v[4];
    for (size_t x = 0; x < width; ++x)
    {
        const float* mw = m.weights.get() + x * m.stride;
        const float* px = blend + m.first[x] * sourceBytes;
        const size_t n = m.count[x];
        __m128 acc = _mm_setzero_ps();
        if (sourceBytes == 4)
        {
            for (size_t k = 0; k < n; ++k, px += 4)
                acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(mw[k]), _mm_loadu_ps(px)));
        }
        else
        {
            for (size_t k = 0; k < n; ++k, px += 3)
            {
                const __m128 p = _mm_or_ps(_mm_and_ps(_mm_loadu_ps(px), keep), opaque);
                acc = _mm_add_ps(acc, _mm_mul_ps(_mm_set1_ps(mw[k]), p));
            }
        }
        // Truncates like the plain path's conversion to int, so both round alike.
        _mm_store_si128(reinterpret_cast<__m128i*>(v), _mm_cvttps_epi32(_mm_add_ps(acc, half)));
        unsigned char* o = out + x * outputBytes;
        // With 3-byte output the fourth lane is computed but not written.
        for (size_t c = 0; c < outputBytes; ++c)
            o[c] = ToByte(v[c], threshold);
    }
}

bool DepthsAccepted(size_t sourceBytes, size_t outputBytes)
{
    // Grey goes only to grey, while 3- and 4-byte pixels may be turned into each other.
    if (sourceBytes == 1 || outputBytes == 1)
        return sourceBytes == outputBytes;
    return (sourceBytes == 3 || sourceBytes == 4) && (outputBytes == 3 || outputBytes == 4);
}
} // namespace

float UImageResizeKernel::Lanczos3(float x)
{
    const float ax = std::fabs(x);
    // Also keeps the conversion below defined for huge and NaN arguments.
    if (!(ax < 3.01f))
        return 0.0f;
    // Nearest table entry: -0.5 reads entry 50 and 1.234 reads entry 123. Arguments from about
    // 3.005 up to the limit above round to 301, past the table, and give 0.
    const int i = static_cast<int>(100.0f * ax + 0.5f);
    return i > 300 ? 0.0f : LanczosTable()[static_cast<size_t>(i)];
}

UImageResizeKernel::Filter UImageResizeKernel::FilterOf(ImageFilterType type)
{
    ZUF_ASSERT(type == IMAGE_FILTER_LANCZOS3);
    // The type is only checked, not used to choose: Lanczos is the one filter handed out.
    return Filter{kLanczosSupport, &UImageResizeKernel::Lanczos3};
}

int UImageResizeKernel::OutputThreshold()
{
    // Relaxed order is enough, as no other data is published through this value.
    return g_OutputThreshold.load(std::memory_order_relaxed);
}

void UImageResizeKernel::SetOutputThreshold(int threshold)
{
    g_OutputThreshold.store(threshold, std::memory_order_relaxed);
}

bool UImageResizeKernel::HostHasVectorPath()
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

// Source and output rows are taken as packed, without padding between them. Every check and
// allocation comes before the first output byte is written, so a false result leaves the output
// untouched.
bool UImageResizeKernel::Resize(const unsigned char* source, size_t sourceWidth, size_t sourceHeight,
                                size_t sourceBytes, unsigned char* output, size_t width, size_t height,
                                size_t outputBytes, const Filter& filter, bool vectorPath)
{
    if (!source || !output || sourceWidth == 0 || sourceHeight == 0 || width == 0 || height == 0)
        return false;
    if (!DepthsAccepted(sourceBytes, outputBytes))
        return false;
    if (sourceWidth > kMaxSide || sourceHeight > kMaxSide || width > kMaxSide || height > kMaxSide)
        return false;

    const size_t rowBytes = sourceWidth * sourceBytes;
    const float ry = static_cast<float>(sourceHeight) / static_cast<float>(height);
    const float fy = std::max(1.0f, ry);
    const float sy = filter.support * fy;
    const size_t rowTaps = static_cast<size_t>(std::ceil(2.0f * sy)) + 2;
    FloatBuffer rowWeights = AllocFloats(rowTaps);
    // The three extra floats let the vector column pass load four at the last 3-byte pixel.
    FloatBuffer blend = AllocFloats(rowBytes + 3);
    if (!rowWeights || !blend)
        return false;
    // Set once for all rows, because the blend functions write only the first rowBytes floats.
    std::fill(blend.get() + rowBytes, blend.get() + rowBytes + 3, 0.0f);

    ColumnMatrix columns;
    if (!BuildColumns(sourceWidth, width, filter, vectorPath, columns))
        return false;

    // The vector column pass steps by 3 or 4 floats a pixel, so grey pictures use the plain one
    // even when their rows are blended with SSE2.
    const bool vectorColumns = vectorPath && sourceBytes != 1;
    const int threshold = OutputThreshold();
    const float invScale = 1.0f / fy;
    const size_t outRowBytes = width * outputBytes;
    float cy = ry / 2.0f;
    for (size_t y = 0; y < height; ++y, cy += ry)
    {
        size_t first = 0;
        size_t count = 0;
        Taps(cy, sy, invScale, sourceHeight, filter, vectorPath, rowWeights.get(), rowTaps, first, count);
        // Only the rows under the filter are read; first and count already lie within the source
        // height.
        const unsigned char* rows = source + first * rowBytes;
        if (vectorPath)
            BlendRowsSse2(rows, rowBytes, rowWeights.get(), count, blend.get());
        else
            BlendRowsPlain(rows, rowBytes, rowWeights.get(), count, blend.get());
        unsigned char* out = output + y * outRowBytes;
        if (vectorColumns)
            ColumnPassSse2(blend.get(), sourceBytes, columns, width, out, outputBytes, threshold);
        else
            ColumnPassPlain(blend.get(), sourceBytes, columns, width, out, outputBytes, threshold);
    }
    return true;
}
