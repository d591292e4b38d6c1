#include "aflibConverter.h"

#include "UException.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{
constexpr int IBUFFSIZE = 4096;
// Room after the IBUFFSIZE samples of a pass for the filter's reach: the
// input buffers hold IBUFFSIZE + kMaxMargin samples.
constexpr int kMaxMargin = 256;
constexpr int Np = 15;            // fraction bits of the position
constexpr uint32_t Pmask = (1u << Np) - 1;
constexpr int Na = 7;             // fraction bits between table entries
constexpr int Amask = (1 << Na) - 1;
constexpr int Npc = 256;          // table entries per input sample
constexpr int Nhc = 14;           // product rounding
constexpr int Nhg = 2;            // sum shift before scaling
constexpr int NLpScl = 13;        // scale fraction bits
constexpr int kLinearMargin = 10;
constexpr double kMaxFactor = 65536.0;

// The modified Bessel function of the first kind, order 0, by its series.
double BesselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    const double half = x / 2.0;
    for (int k = 1; k < 200; ++k)
    {
        term *= (half / k) * (half / k);
        sum += term;
        if (term < sum * 1e-17)
            break;
    }
    return sum;
}

// The wing of a Kaiser-windowed sinc low-pass: cut-off at 0.45 of the input
// rate (a roll-off of 0.9, so a sign change every 256 / 0.9 entries), the
// window spanning the whole wing, peak scaled to 32767.
aflibConverter::FilterTable MakeFilter(uint16_t nmult, uint16_t scale, double beta)
{
    constexpr double kCutoff = 0.45;
    const int wing = Npc * (nmult - 1) / 2;
    std::vector<double> c(wing);
    c[0] = 2.0 * kCutoff;
    for (int i = 1; i < wing; ++i)
    {
        const double t = M_PI * i / Npc;
        c[i] = std::sin(2.0 * t * kCutoff) / t;
    }
    const double norm = 1.0 / BesselI0(beta);
    for (int i = 1; i < wing; ++i)
    {
        const double x = static_cast<double>(i) / (wing - 1);
        c[i] *= BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - x * x))) * norm;
    }
    aflibConverter::FilterTable table;
    table.nmult = nmult;
    table.scale = scale;
    table.imp.resize(wing);
    table.impD.resize(wing);
    for (int i = 0; i < wing; ++i)
        table.imp[i] = static_cast<int16_t>(std::lround(c[i] / c[0] * 32767.0));
    for (int i = 0; i + 1 < wing; ++i)
        table.impD[i] = static_cast<int16_t>(table.imp[i + 1] - table.imp[i]);
    table.impD[wing - 1] = static_cast<int16_t>(-table.imp[wing - 1]);
    // Neighbours are close, so no difference wraps: entry + difference is
    // the next entry, and interpolated entries stay 16-bit values.
    for (int i = 0; i + 1 < wing; ++i)
        ZUF_ASSERT(table.imp[i] + table.impD[i] == table.imp[i + 1]);
    table.taps = static_cast<uint16_t>(wing / Npc);
    const int taps = table.taps;
    for (auto* row : {&table.rowImp, &table.rowImpD, &table.revImp, &table.revImpD})
        row->resize(wing);
    for (int r = 0; r < Npc; ++r)
        for (int j = 0; j < taps; ++j)
        {
            table.rowImp[r * taps + j] = table.imp[r + j * Npc];
            table.rowImpD[r * taps + j] = table.impD[r + j * Npc];
            table.revImp[r * taps + taps - 1 - j] = table.imp[r + j * Npc];
            table.revImpD[r * taps + taps - 1 - j] = table.impD[r + j * Npc];
        }
    return table;
}

// One wing's sum for one output: the taps of a table row, interpolated
// between entries by `a`, against the input from `x` on, each product
// rounded on its own. The loop runs over whole rows of a fixed length
// where the table has one, so the compiler turns it into vector code.
template <int FixedTaps>
int32_t WingSum(const int16_t* imp, const int16_t* impD, int32_t a, const int16_t* x, bool dropFirst, bool dropLast,
                int rowTaps)
{
    const int taps = FixedTaps ? FixedTaps : rowTaps;
    // An interpolated entry lies between two neighbouring entries (or the
    // last one and 0), so it is a 16-bit value, and the products are 16 by
    // 16 bits, which the vector units multiply directly. (t + half) >> Nhc
    // rounds as "add half when the bit below the cut is set".
    auto term = [&](int j) {
        const int16_t c = static_cast<int16_t>(imp[j] + ((impD[j] * a) >> Na));
        return (int32_t(c) * x[j] + (1 << (Nhc - 1))) >> Nhc;
    };
    int32_t sum = 0;
    for (int j = 0; j < taps; ++j)
        sum += term(j);
    // Taps the wing does not take come out again; each term stands alone,
    // so the sum is the same as without them.
    if (dropFirst)
        sum -= term(0);
    if (dropLast)
        sum -= term(taps - 1);
    return sum;
}

// Upsampling rows kept per converter: enough for a factor meeting up to
// this many phases (2 meets two, 1 one).
constexpr int kUpRowSlots = 64;

// The sum over `n` taps of (c * x + half) >> Nhc, each product rounded on
// its own, from the taps as (c, 1) pairs: paired with (x, half), one
// multiply-add gives c * x + half per tap (at most 2^30 + 2^13, no wrap).
// A fixed width (the large filter's 64) lets the loop unroll.
template <int FixedWidth>
int32_t PairSum(const int16_t* pairs, const int16_t* x, int width)
{
    const int n = FixedWidth ? FixedWidth : width;
    int32_t sum = 0;
    int j = 0;
#if defined(__SSE2__)
    const __m128i half = _mm_set1_epi16(1 << (Nhc - 1));
    __m128i acc0 = _mm_setzero_si128();
    __m128i acc1 = _mm_setzero_si128();
    // Up to the last whole group of eight: so bounded, the optimizer knows
    // where the loop ends and that the tap loop below runs under eight
    // times (for the fixed width, not at all).
    const int groups = n - n % 8;
    for (; j < groups; j += 8)
    {
        const __m128i xv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + j));
        const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 2 * j));
        const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 2 * j + 8));
        acc0 = _mm_add_epi32(acc0, _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(xv, half), c0), Nhc));
        acc1 = _mm_add_epi32(acc1, _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(xv, half), c1), Nhc));
    }
    __m128i acc = _mm_add_epi32(acc0, acc1);
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, _MM_SHUFFLE(1, 0, 3, 2)));
    acc = _mm_add_epi32(acc, _mm_shuffle_epi32(acc, _MM_SHUFFLE(2, 3, 0, 1)));
    sum = _mm_cvtsi128_si32(acc);
#endif
    for (; j < n; ++j)
        sum += (int32_t(pairs[2 * j]) * x[j] + (1 << (Nhc - 1))) >> Nhc;
    return sum;
}

#if defined(__x86_64__)
bool HasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// PairSum over the large filter's 64 taps, eight to a vector: each input
// sample widened to a 32-bit lane with the half in its upper 16 bits is
// the (x, half) pair that meets the tap's (c, 1) pair in one multiply-add,
// as in PairSum.
__attribute__((target("avx2"))) inline int32_t PairSum64Avx2(const int16_t* pairs, const int16_t* x)
{
    const __m256i half = _mm256_set1_epi32(1 << (Nhc - 1 + 16));
    __m256i acc0 = _mm256_setzero_si256();
    __m256i acc1 = _mm256_setzero_si256();
    for (int j = 0; j < 64; j += 16)
    {
        const __m256i x0 =
            _mm256_or_si256(_mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + j))), half);
        const __m256i x1 = _mm256_or_si256(
            _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(x + j + 8))), half);
        const __m256i c0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + 2 * j));
        const __m256i c1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + 2 * j + 16));
        acc0 = _mm256_add_epi32(acc0, _mm256_srai_epi32(_mm256_madd_epi16(x0, c0), Nhc));
        acc1 = _mm256_add_epi32(acc1, _mm256_srai_epi32(_mm256_madd_epi16(x1, c1), Nhc));
    }
    const __m256i acc = _mm256_add_epi32(acc0, acc1);
    __m128i sum = _mm_add_epi32(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(sum);
}
#endif

// WordToHword's rounding and clamp, inline for the output loops.
inline int16_t RoundToHword(int64_t value, int shift)
{
    value = (value + (int64_t(1) << (shift - 1))) >> shift;
    return static_cast<int16_t>(std::clamp<int64_t>(value, -32768, 32767));
}
// The upsampling outputs from kept rows: each output's row for its phase
// (`rowFor` makes one not kept yet) summed by `sum` against the input
// from the row's first tap on, scaled and rounded.
template <class Sum, class RowFor>
inline __attribute__((always_inline)) void UpRowsWith(const int16_t* x, int16_t* y, uint32_t& time, int count,
                                                     uint32_t step, uint16_t scale, int taps, const Sum& sum,
                                                     const RowFor& rowFor)
{
    for (int k = 0; k < count; ++k)
    {
        const int i = static_cast<int>(time >> Np);
        int64_t v = sum(rowFor(static_cast<uint16_t>(time & Pmask)), x + i - (taps - 1));
        v >>= Nhg;
        v *= scale;
        y[k] = RoundToHword(v, NLpScl);
        time += step;
    }
}

template <class RowFor>
void UpRows(const int16_t* x, int16_t* y, uint32_t& time, int count, uint32_t step, uint16_t scale, int taps,
            const RowFor& rowFor)
{
    const int width = 2 * taps;
    if (width == 64)
        UpRowsWith(x, y, time, count, step, scale, taps,
                   [](const int16_t* pairs, const int16_t* from) { return PairSum<64>(pairs, from, 64); }, rowFor);
    else
        UpRowsWith(x, y, time, count, step, scale, taps,
                   [width](const int16_t* pairs, const int16_t* from) { return PairSum<0>(pairs, from, width); },
                   rowFor);
}

#if defined(__x86_64__)
struct PairSum64Avx2Call
{
    __attribute__((target("avx2"))) int32_t operator()(const int16_t* pairs, const int16_t* from) const
    {
        return PairSum64Avx2(pairs, from);
    }
};

// UpRows for the large filter on a processor with AVX2.
template <class RowFor>
__attribute__((target("avx2"))) void UpRowsAvx2(const int16_t* x, int16_t* y, uint32_t& time, int count,
                                                uint32_t step, uint16_t scale, const RowFor& rowFor)
{
    UpRowsWith(x, y, time, count, step, scale, 32, PairSum64Avx2Call(), rowFor);
}
#endif
} // namespace

const aflibConverter::FilterTable& aflibConverter::LargeFilter()
{
    static const FilterTable table = MakeFilter(65, 14746, 10.0);
    return table;
}

const aflibConverter::FilterTable& aflibConverter::SmallFilter()
{
    static const FilterTable table = MakeFilter(13, 13128, 9.5);
    return table;
}

aflibConverter::aflibConverter(bool largeFilter, bool linearInterpolation, bool interpolateFilter)
    : mInterpFilter(interpolateFilter), mLargeFilter(largeFilter), mLinear(linearInterpolation)
{
}

aflibConverter::~aflibConverter()
{
    deleteMemory();
}

void aflibConverter::deleteMemory()
{
    mInput.clear();
    mOutput.clear();
}

void aflibConverter::initialize(double factor, int channels, double volume)
{
    deleteMemory();
    ZUF_ASSERT_MSG(factor > 0 && factor <= kMaxFactor, "resampling factor out of range");
    ZUF_ASSERT(channels > 0);
    mFactor = factor;
    mChannels = channels;
    mVolume = volume;
    mInitial = true;
    mTime = 0;
    mTaken = 0;
    // A bad factor or channel count leaves no buffers: resample refuses.
    if (!(factor > 0 && factor <= kMaxFactor) || channels <= 0)
        return;
    mInput.assign(channels, std::vector<int16_t>(IBUFFSIZE + kMaxMargin, 0));
    mOutput.assign(channels, std::vector<int16_t>(std::max(1, static_cast<int>(factor * IBUFFSIZE)), 0));
}

int aflibConverter::err_ret(const char* text)
{
    std::printf("resample: %s \n\n", text);
    return -1;
}

int16_t aflibConverter::WordToHword(int64_t value, int shift)
{
    return RoundToHword(value, shift);
}

double aflibConverter::margin() const
{
    if (mLinear)
        return kLinearMargin;
    const FilterTable& filter = mLargeFilter ? LargeFilter() : SmallFilter();
    return ((filter.nmult + 1) / 2) * std::max(1.0, 1.0 / mFactor) + 10;
}

uint32_t aflibConverter::timeStep() const
{
    return static_cast<uint32_t>(double(1 << Np) / mFactor + 0.5);
}

int aflibConverter::outputsFor(int inCount) const
{
    if (mInput.empty() || inCount <= 0 || margin() > kMaxMargin || timeStep() == 0)
        return 0;
    const int m = static_cast<int>(margin());
    // Samples past an output's position that it reads.
    const int reach = mLinear ? 1 : m - 10;
    const int64_t lastIndex = int64_t(m) + inCount - 1 - reach;
    const int64_t start = mInitial ? int64_t(m) << Np : int64_t(mTime);
    const int64_t room = ((lastIndex + 1) << Np) - start;
    if (room <= 0)
        return 0;
    const int64_t count = (room - 1) / timeStep() + 1;
    return static_cast<int>(std::min<int64_t>(count, 0x7FFFFFFF));
}

int aflibConverter::resample(int& inCount, int outCount, short* input, short* output)
{
    if (mInput.empty())
        return err_ret("converter not initialised");
    if (inCount < 0 || outCount < 0 || (inCount > 0 && input == nullptr) || (outCount > 0 && output == nullptr))
        return err_ret("bad arguments");
    int result = 0;
    if (mLinear)
        result = resampleFast(inCount, outCount, input, output);
    else
    {
        const FilterTable& filter = mLargeFilter ? LargeFilter() : SmallFilter();
        const uint16_t scale = static_cast<uint16_t>(static_cast<int64_t>(filter.scale * mVolume));
        result = resampleWithFilter(inCount, outCount, input, output, filter, scale);
    }
    mInitial = false;
    return result;
}

int aflibConverter::readData(int inCount, const short* input, int readPos, bool first)
{
    if (first)
        mTaken = 0;
    const int n = std::max(0, std::min(inCount - mTaken, IBUFFSIZE - readPos));
    for (int c = 0; c < mChannels; ++c)
        std::memcpy(mInput[c].data() + readPos, input + mTaken + int64_t(inCount) * c, sizeof(int16_t) * n);
    mTaken += n;
    return mTaken < inCount ? 0 : readPos + n - 1;
}

// One resampling run in passes: fill the input buffers, let the kernel
// make up to one pass of output per channel, hand the output over and move
// the unused input down. `keep` samples past the buffer's end are kept for
// the next pass (the filter's reach; none for linear interpolation).
template <class Kernel>
int aflibConverter::RunPasses(int& inCount, int outCount, const short* input, short* output, int m, int outBuffer,
                              int perPass, int keep, Kernel kernel)
{
    int advance = IBUFFSIZE - 2 * m;
    if (mInitial)
        mTime = uint32_t(m) << Np;
    int readPos = m;
    int last = 0;
    int produced = 0;
    int consumed = 0;
    bool first = true;
    do
    {
        if (last == 0)
        {
            last = readData(inCount, input, readPos, first);
            first = false;
            if (last != 0 && last - m < advance)
            {
                advance = last - m;
                if (advance <= 0)
                    break;
            }
        }
        int count = std::min(outCount - produced, perPass);
        uint32_t time = mTime;
        for (int c = 0; c < mChannels; ++c)
        {
            time = mTime;
            advance = kernel(c, time, count);
        }
        mTime = time - (uint32_t(advance) << Np);
        if (last != 0)
        {
            last -= advance + m;
            if (last == 0)
                last = 1;
        }
        produced += count;
        if (produced > outCount)
        {
            count -= produced - outCount;
            produced = outCount;
        }
        if (count > outBuffer)
            return err_ret("Output array overflow");
        for (int c = 0; c < mChannels; ++c)
        {
            std::memcpy(output + int64_t(c) * outCount + (produced - count), mOutput[c].data(),
                        sizeof(int16_t) * count);
            // Keep what the next pass still needs: the filter's history
            // before the new position and the samples not yet passed.
            std::memmove(mInput[c].data(), mInput[c].data() + advance, sizeof(int16_t) * (IBUFFSIZE + keep - advance));
        }
        readPos = IBUFFSIZE - advance;
        consumed += advance;
    } while (produced < outCount);
    inCount = consumed;
    return produced;
}

int aflibConverter::resampleWithFilter(int& inCount, int outCount, const short* input, short* output,
                                       const FilterTable& filter, uint16_t scale)
{
    const int outBuffer = static_cast<int>(mFactor * IBUFFSIZE);
    if (mFactor < 1)
        scale = static_cast<uint16_t>(scale * mFactor + 0.5);

    // The buffers hold kMaxMargin samples beyond a pass: a reach past that
    // would move samples from beyond their end.
    const double reach = margin();
    if (reach > kMaxMargin || 2 * reach > IBUFFSIZE)
        return err_ret("IBUFFSIZE (or factor) is too small");
    const int m = static_cast<int>(reach);
    const int perPass = outBuffer - static_cast<int>(2 * m * mFactor);
    if (perPass < 1 || timeStep() == 0)
        return err_ret("IBUFFSIZE (or factor) is too small");

    return RunPasses(inCount, outCount, input, output, m, outBuffer, perPass, m,
                     [&](int c, uint32_t& time, int count) {
                         return mFactor >= 1 ? SrcUp(mInput[c].data(), mOutput[c].data(), time, count, filter, scale)
                                             : SrcUD(mInput[c].data(), mOutput[c].data(), time, count, filter, scale);
                     });
}

int aflibConverter::resampleFast(int& inCount, int outCount, const short* input, short* output)
{
    const int outBuffer = static_cast<int>(mFactor * IBUFFSIZE);
    const int m = kLinearMargin;
    const int perPass = outBuffer - static_cast<int>(2 * m * mFactor);
    if (perPass < 1 || timeStep() == 0)
        return err_ret("IBUFFSIZE (or factor) is too small");

    return RunPasses(inCount, outCount, input, output, m, outBuffer, perPass, 0,
                     [&](int c, uint32_t& time, int count) {
                         return SrcLinear(mInput[c].data(), mOutput[c].data(), time, count);
                     });
}

int aflibConverter::SrcLinear(const int16_t* x, int16_t* y, uint32_t& time, int count) const
{
    const uint32_t step = timeStep();
    const uint32_t start = time;
    for (int k = 0; k < count; ++k)
    {
        const uint32_t i = time >> Np;
        const int32_t f = static_cast<int32_t>(time & Pmask);
        const int32_t v = (x[i] * ((1 << Np) - f) + x[i + 1] * f + (1 << (Np - 1))) >> Np;
        y[k] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
        time += step;
    }
    return static_cast<int>((time >> Np) - (start >> Np));
}

int32_t aflibConverter::FilterUp(const FilterTable& filter, const int16_t* x, int index, uint16_t phase,
                                 int step) const
{
    // Entries phase >> Na, + 256, ... to the wing's end. The right wing
    // (step 1) leaves out the wing's last entry, and at phase 0 its first
    // (the centre tap, which the left wing takes). The left wing (step -1)
    // walks the input backwards: its reversed row meets the input from its
    // earliest sample on.
    const int row = phase >> Na;
    const int32_t a = mInterpFilter ? (phase & Amask) : 0;
    const int taps = filter.taps;
    const bool forward = step == 1;
    const int16_t* imp = (forward ? filter.rowImp : filter.revImp).data() + row * taps;
    const int16_t* impD = (forward ? filter.rowImpD : filter.revImpD).data() + row * taps;
    const bool dropFirst = forward && phase == 0;
    const bool dropLast = forward && row == Npc - 1;
    // At phase 0 the right wing starts one entry later but at the same input,
    // so its row meets the input one sample earlier, the first tap dropped.
    const int16_t* from = forward ? x + index - (dropFirst ? 1 : 0) : x + index - (taps - 1);
    switch (taps)
    {
    case 32:
        return WingSum<32>(imp, impD, a, from, dropFirst, dropLast, taps);
    case 6:
        return WingSum<6>(imp, impD, a, from, dropFirst, dropLast, taps);
    default:
        return WingSum<0>(imp, impD, a, from, dropFirst, dropLast, taps);
    }
}

const int16_t* aflibConverter::UpRow(const FilterTable& filter, uint16_t phase, int slot) const
{
    const int taps = filter.taps;
    const int width = 2 * taps;
    UpRowCache& cache = mUpRows;
    if (cache.filter != &filter || cache.width != width)
    {
        cache.filter = &filter;
        cache.width = width;
        cache.keys.assign(kUpRowSlots, -1);
        cache.pairs.assign(size_t(kUpRowSlots) * 2 * width, 0);
    }
    int16_t* pairs = cache.pairs.data() + size_t(slot) * 2 * width;
    if (cache.keys[slot] == phase)
        return pairs;
    cache.keys[slot] = phase;
    // Position j of the row meets input index - (taps - 1) + j. The left
    // wing walks the input backwards from the output's position: its
    // reversed row at the phase fills positions 0 .. taps - 1. The right
    // wing starts one sample later at the mirrored phase; it leaves out the
    // wing's last entry (row 255) and, at phase 0, its first one (the centre
    // tap, which the left wing takes), so it starts at the same input one
    // entry later. A tap left out stays 0, whose rounded product is 0.
    auto tap = [&](const std::vector<int16_t>& imp, const std::vector<int16_t>& impD, int row, int32_t a, int j) {
        return static_cast<int16_t>(imp[row * taps + j] + ((impD[row * taps + j] * a) >> Na));
    };
    for (int j = 0; j < width; ++j)
    {
        pairs[2 * j] = 0;
        pairs[2 * j + 1] = 1;
    }
    const int leftRow = phase >> Na;
    const int32_t leftA = mInterpFilter ? (phase & Amask) : 0;
    for (int j = 0; j < taps; ++j)
        pairs[2 * j] = tap(filter.revImp, filter.revImpD, leftRow, leftA, j);
    const uint16_t mirrored = static_cast<uint16_t>((0u - phase) & Pmask);
    const int rightRow = mirrored >> Na;
    const int32_t rightA = mInterpFilter ? (mirrored & Amask) : 0;
    const bool dropFirst = mirrored == 0;
    const bool dropLast = rightRow == Npc - 1;
    const int first = taps - (dropFirst ? 1 : 0);
    for (int j = dropFirst ? 1 : 0; j < taps - (dropLast ? 1 : 0); ++j)
        pairs[2 * (first + j)] = tap(filter.rowImp, filter.rowImpD, rightRow, rightA, j);
    return pairs;
}

int32_t aflibConverter::FilterUD(const FilterTable& filter, const int16_t* x, int index, uint16_t phase, int step,
                                 uint16_t stride) const
{
    const int16_t* imp = filter.imp.data();
    const int16_t* impD = filter.impD.data();
    uint32_t p = (uint32_t(phase) * stride) >> Np;
    int end = static_cast<int>(filter.imp.size());
    if (step == 1)
    {
        --end;
        if (phase == 0)
            p += stride;
    }
    int32_t sum = 0;
    for (; static_cast<int>(p >> Na) < end; p += stride, index += step)
    {
        const int k = static_cast<int>(p >> Na);
        int32_t t = imp[k];
        if (mInterpFilter)
            t += (impD[k] * static_cast<int32_t>(p & Amask)) >> Na;
        t *= x[index];
        if (t & (1 << (Nhc - 1)))
            t += 1 << (Nhc - 1);
        sum += t >> Nhc;
    }
    return sum;
}

int aflibConverter::SrcUp(const int16_t* x, int16_t* y, uint32_t& time, int count, const FilterTable& filter,
                          uint16_t scale) const
{
    const uint32_t step = timeStep();
    const uint32_t start = time;
    const int taps = filter.taps;
    const int width = 2 * taps;
    // Positions move by whole samples and by `step`, starting from a whole
    // sample, so the phases are the multiples of gcd(step, 2^Np). When
    // there are few of them, each one's row is made once and then read.
    const uint32_t grain = std::gcd(step, uint32_t(1) << Np);
    const uint32_t phases = (uint32_t(1) << Np) / grain;
    if (phases <= kUpRowSlots && time % grain == 0)
    {
        UpRow(filter, static_cast<uint16_t>(time & Pmask), static_cast<int>((time & Pmask) / grain));
        const auto rowFor = [&](uint16_t phase) {
            const int slot = static_cast<int>(phase / grain);
            return mUpRows.keys[slot] == phase ? mUpRows.pairs.data() + size_t(slot) * 2 * width
                                               : UpRow(filter, phase, slot);
        };
#if defined(__x86_64__)
        if (width == 64 && HasAvx2())
            UpRowsAvx2(x, y, time, count, step, scale, rowFor);
        else
#endif
            UpRows(x, y, time, count, step, scale, taps, rowFor);
        return static_cast<int>((time >> Np) - (start >> Np));
    }
    for (int k = 0; k < count; ++k)
    {
        const int i = static_cast<int>(time >> Np);
        int64_t v = FilterUp(filter, x, i, static_cast<uint16_t>(time & Pmask), -1);
        v += FilterUp(filter, x, i + 1, static_cast<uint16_t>((0u - time) & Pmask), 1);
        v >>= Nhg;
        v *= scale;
        y[k] = RoundToHword(v, NLpScl);
        time += step;
    }
    return static_cast<int>((time >> Np) - (start >> Np));
}

int aflibConverter::SrcUD(const int16_t* x, int16_t* y, uint32_t& time, int count, const FilterTable& filter,
                          uint16_t scale) const
{
    const uint32_t step = timeStep();
    const uint16_t stride = static_cast<uint16_t>(std::min(double(Npc), mFactor * Npc) * (1 << Na) + 0.5);
    const uint32_t start = time;
    for (int k = 0; k < count; ++k)
    {
        const int i = static_cast<int>(time >> Np);
        int64_t v = FilterUD(filter, x, i, static_cast<uint16_t>(time & Pmask), -1, stride);
        v += FilterUD(filter, x, i + 1, static_cast<uint16_t>((0u - time) & Pmask), 1, stride);
        v >>= Nhg;
        v *= scale;
        y[k] = WordToHword(v, NLpScl);
        time += step;
    }
    return static_cast<int>((time >> Np) - (start >> Np));
}
