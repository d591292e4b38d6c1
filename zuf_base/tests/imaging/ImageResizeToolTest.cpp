// Lanczos resize tools: the plain and SSE2 paths against an independent
// double-precision reference, the output threshold and the cached output.

#include "UGrayImageResizeTool.h"
#include "UImageResizeKernel.h"
#include "UImageResizeTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// Checks the colour and grey Lanczos resize tools by running them on generated pixels, with the
// vector path switched on and off through this access class. The Ref functions compute the
// expected bytes on their own: RefWeights gives the weights along one axis, and RefResize sums
// over both axes, rounds and clamps. ColourResize and GreyResize build a fresh tool for each call,
// so the output kept inside a tool plays no part there; the last test keeps its tools alive to
// check that reuse. The output threshold outlasts a single call, so the order in which tools are
// made and destroyed matters.
class UImageResizeToolTestAccess
{
public:
    static void SetVectorPath(UImageResizeTool& tool, bool on) { tool.m_bVectorPath = on; }
    static void SetVectorPath(UGrayImageResizeTool& tool, bool on) { tool.m_bVectorPath = on; }
    static const unsigned char* GetResizedImage(UImageResizeTool& tool, int w, int h, int bits)
    {
        return tool.GetResizedImage(w, h, bits);
    }
    static bool CloneResizedImage(UImageResizeTool& tool, unsigned char* out) { return tool.CloneResizedImage(out); }
    static bool IsImageAvailable(const UImageResizeTool& tool, const unsigned char* src, const char* name, size_t w,
                                 size_t h, size_t ow, size_t oh)
    {
        return tool.IsImageAvailable(src, name, w, h, ow, oh);
    }
    static void SetSrcFileName(UImageResizeTool& tool, const char* name) { tool.SetSrcFileName(name); }
    static size_t ResizedBits(const UImageResizeTool& tool) { return tool.ResizedBits(); }
};

namespace
{
using Access = UImageResizeToolTestAccess;

// ---- An independent reference: the same filter definition, written as a
// plain two-dimensional sum in double precision.
double RefSinc(double t)
{
    // At 0 the quotient would be 0 / 0, so the limit 1 is returned instead.
    return t == 0.0 ? 1.0 : std::sin(M_PI * t) / (M_PI * t);
}

// Rounds the distance to hundredths before evaluating the filter, so 0.125 counts as 0.13. The
// product of the two sincs is the Lanczos window of radius 3; from 3.01 on the weight is 0.
double RefKernel(double x)
{
    const int i = static_cast<int>(std::floor(100.0 * std::fabs(x) + 0.5));
    return i > 300 ? 0.0 : RefSinc(i / 100.0) * RefSinc(i / 300.0);
}

// The weights for one output position along one axis: w[i] belongs to source sample first + i, so
// the samples used are consecutive.
struct RefTaps
{
    long first = 0;
    std::vector<double> w;
};

// Finds the source samples that feed output position `out` on one axis. A reduction widens the
// filter by the ratio, while an enlargement keeps the radius at 3. For 16 to 8 and out 0 the ratio
// is 2, the centre 1 and the support 6, so samples -5 to 6 are wanted and 0 to 6 remain after
// clipping to the source.
RefTaps RefWeights(long out, long srcLen, long outLen)
{
    const double ratio = static_cast<double>(srcLen) / static_cast<double>(outLen);
    const double scale = std::max(1.0, ratio);
    const double support = 3.0 * scale;
    // The centre is not shifted back by half a sample: at equal sizes it lies midway between
    // samples `out` and `out` + 1.
    const double centre = (out + 0.5) * ratio;
    RefTaps t;
    t.first = std::max(0L, static_cast<long>(std::ceil(centre - support)));
    const long end = std::min(static_cast<long>(std::ceil(centre + support)), srcLen);
    double sum = 0;
    for (long i = t.first; i < end; ++i)
    {
        t.w.push_back(RefKernel((i - centre) / scale));
        sum += t.w.back();
    }
    // Samples clipped at a border take their weight with them, which would darken or brighten the
    // edge, so the rest are scaled to sum to 1. A sum already close to 1 is kept, and one close to
    // 0 is not divided by.
    if (std::fabs(sum - 1.0) > 0.0001 && std::fabs(sum) > 0.0001)
        for (double& v : t.w)
            v /= sum;
    return t;
}

// Sums the whole neighbourhood for each output byte, weighting a sample by its row weight times
// its column weight. `sb` and `ob` are bytes per pixel, and rows are packed without padding.
std::vector<int> RefResize(const std::vector<uint8_t>& src, long sw, long sh, int sb, long dw, long dh, int ob,
                           int threshold)
{
    std::vector<int> out(static_cast<size_t>(dw * dh * ob));
    for (long y = 0; y < dh; ++y)
    {
        const RefTaps ty = RefWeights(y, sh, dh);
        for (long x = 0; x < dw; ++x)
        {
            const RefTaps tx = RefWeights(x, sw, dw);
            for (int c = 0; c < ob; ++c)
            {
                double s = 0;
                for (size_t i = 0; i < ty.w.size(); ++i)
                    for (size_t k = 0; k < tx.w.size(); ++k)
                    {
                        const long sy = ty.first + static_cast<long>(i);
                        const long sx = tx.first + static_cast<long>(k);
                        // A channel the source lacks counts as 255, so 3 bytes to 4 yields a full
                        // fourth byte; 4 to 3 just never reads the fourth.
                        const double v = c < sb ? src[static_cast<size_t>((sy * sw + sx) * sb + c)] : 255.0;
                        s += ty.w[i] * tx.w[k] * v;
                    }
                // Adding 0.5 and truncating rounds to the nearest value. The threshold is compared
                // after that and is inclusive: with 1, a sum of 1.4 becomes 1 and then 0, while
                // 1.5 becomes 2 and stays. Negative sums also end at 0.
                int v = static_cast<int>(s + 0.5);
                v = v >= 255 ? 255 : (v <= threshold ? 0 : v);
                out[static_cast<size_t>((y * dw + x) * ob + c)] = v;
            }
        }
    }
    return out;
}

// Both bounds are inclusive. A fixed seed repeats the same bytes from run to run, though another
// standard library may map the generator's numbers to different ones.
std::vector<uint8_t> Noise(size_t n, unsigned seed, int lo, int hi)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(lo, hi);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<uint8_t>(d(gen));
    return v;
}

// The output starts as 0xCD, so bytes the tool leaves unwritten stand out in the comparisons. The
// tool is destroyed on return, before the caller looks at the bytes or at the threshold.
std::vector<uint8_t> ColourResize(const std::vector<uint8_t>& src, size_t sw, size_t sh, size_t sbits, size_t dw,
                                  size_t dh, size_t obits, bool vector, int threshold = 1)
{
    std::vector<uint8_t> out(dw * dh * obits / 8, 0xCD);
    UImageResizeTool tool(src.data(), sw, sh, sbits, IMAGE_FILTER_LANCZOS3, threshold);
    Access::SetVectorPath(tool, vector);
    EXPECT_TRUE(tool.ResizeImage(out.data(), dw, dh, obits));
    return out;
}

// Takes no threshold of its own, unlike ColourResize.
std::vector<uint8_t> GreyResize(const std::vector<uint8_t>& src, size_t sw, size_t sh, size_t dw, size_t dh,
                                bool vector)
{
    std::vector<uint8_t> out(dw * dh, 0xCD);
    UGrayImageResizeTool tool(src.data(), sw, sh, IMAGE_FILTER_LANCZOS3);
    Access::SetVectorPath(tool, vector);
    EXPECT_TRUE(tool.ResizeImage(out.data(), dw, dh));
    return out;
}

struct SizeCase
{
    size_t sw, sh, dw, dh;
};
// Reductions, enlargements, same size, odd widths that leave a tail after
// the 16-byte groups, and one-pixel sides.
const SizeCase kSizes[] = {{8, 6, 8, 6},   {16, 12, 8, 6},  {13, 7, 5, 3},  {7, 5, 15, 11},
                           {21, 9, 9, 21}, {1, 9, 4, 3},    {9, 1, 3, 1},   {37, 17, 12, 5}};

TEST(ImageResizeToolTest, BothPathsMatchTheDoublePrecisionReference)
{
    // The seed moves on for each combination, so the plain and vector runs get different pixels;
    // each is held against the reference, not against the other.
    unsigned seed = 1;
    for (const SizeCase& s : kSizes)
        for (const auto& depth : {std::pair<int, int>{3, 3}, {4, 4}, {3, 4}, {4, 3}})
            for (bool vector : {false, true})
            {
                SCOPED_TRACE(testing::Message() << s.sw << "x" << s.sh << "->" << s.dw << "x" << s.dh << " bytes "
                                                << depth.first << "->" << depth.second << " vector " << vector);
                // Mid-range values: the filter's overshoot stays clear of the
                // threshold and the top, where one unit changes a clamp.
                const auto src = Noise(s.sw * s.sh * depth.first, seed++, 40, 215);
                const auto out = ColourResize(src, s.sw, s.sh, depth.first * 8, s.dw, s.dh, depth.second * 8, vector);
                const auto ref = RefResize(src, s.sw, s.sh, depth.first, s.dw, s.dh, depth.second, 1);
                ASSERT_EQ(out.size(), ref.size());
                // One unit is allowed because a sum close to a half can round either way: 99.499
                // gives 99 and 99.501 gives 100.
                for (size_t i = 0; i < out.size(); ++i)
                    ASSERT_NEAR(out[i], ref[i], 1) << "byte " << i;
            }
}

TEST(ImageResizeToolTest, GreyToolMatchesTheReference)
{
    unsigned seed = 100;
    for (const SizeCase& s : kSizes)
        for (bool vector : {false, true})
        {
            SCOPED_TRACE(testing::Message() << s.sw << "x" << s.sh << "->" << s.dw << "x" << s.dh << " vector "
                                            << vector);
            const auto src = Noise(s.sw * s.sh, seed++, 40, 215);
            const auto out = GreyResize(src, s.sw, s.sh, s.dw, s.dh, vector);
            // One byte per pixel in and out, with threshold 1, the value the colour tests also
            // use.
            const auto ref = RefResize(src, s.sw, s.sh, 1, s.dw, s.dh, 1, 1);
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], ref[i], 1) << "byte " << i;
        }
}

TEST(ImageResizeToolTest, VectorAndPlainPathsAgreeWithinOne)
{
    // The full byte range is used here, so the clamps at both ends take part as well.
    const auto src = Noise(97 * 61 * 4, 7, 0, 255);
    for (const SizeCase& s : {SizeCase{97, 61, 40, 25}, SizeCase{97, 61, 97, 61}, SizeCase{97, 61, 150, 90}})
    {
        const auto plain = ColourResize(src, s.sw, s.sh, 32, s.dw, s.dh, 32, false);
        const auto vector = ColourResize(src, s.sw, s.sh, 32, s.dw, s.dh, 32, true);
        int most = 0;
        for (size_t i = 0; i < plain.size(); ++i)
            most = std::max(most, std::abs(plain[i] - vector[i]));
        EXPECT_LE(most, 1) << s.dw << "x" << s.dh;
        // The same bytes are read as grey with twice the width: 194 x 61 is 11834 of the 23668
        // bytes, so the source buffer is long enough.
        const auto gPlain = GreyResize(src, s.sw * 2, s.sh, s.dw, s.dh, false);
        const auto gVector = GreyResize(src, s.sw * 2, s.sh, s.dw, s.dh, true);
        for (size_t i = 0; i < gPlain.size(); ++i)
            ASSERT_LE(std::abs(gPlain[i] - gVector[i]), 1);
    }
}

// Weights that sum to 1 return a constant unchanged, also at the borders and for one-pixel sides.
// The match is exact because rounding absorbs small errors in the sum: 76.99 still gives 77. Both
// values lie above the threshold and below 255, so no clamp hides a wrong sum.
TEST(ImageResizeToolTest, FlatImagesStayFlat)
{
    for (const SizeCase& s : kSizes)
        for (bool vector : {false, true})
        {
            const std::vector<uint8_t> src(s.sw * s.sh * 4, 77);
            const auto out = ColourResize(src, s.sw, s.sh, 32, s.dw, s.dh, 32, vector);
            EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 77; }))
                << s.sw << "x" << s.sh << "->" << s.dw << "x" << s.dh;
            const auto grey = GreyResize(std::vector<uint8_t>(s.sw * s.sh, 200), s.sw, s.sh, s.dw, s.dh, vector);
            EXPECT_TRUE(std::all_of(grey.begin(), grey.end(), [](uint8_t b) { return b == 200; }));
        }
}

TEST(ImageResizeToolTest, SameSizeMixesEachPixelWithItsRightNeighbour)
{
    // sinc(1/2) * sinc(1/6) = 0.6366 * 0.9549 = 0.6079, the weight of the two samples nearest to a
    // centre that lies between them.
    EXPECT_NEAR(UImageResizeKernel::Lanczos3(0.5f), 0.6079f, 0.0001f);
    EXPECT_EQ(UImageResizeKernel::Lanczos3(0.0f), 1.0f);
    EXPECT_EQ(UImageResizeKernel::Lanczos3(3.01f), 0.0f);
    // One bright pixel at 3: the output centres lie at x + 1/2, so pixels 2
    // and 3 both take it with the same weight and neither equals the source.
    std::vector<uint8_t> row(12, 100);
    row[3] = 200;
    for (bool vector : {false, true})
    {
        // Centres 2.5 and 3.5 are both 0.5 away from pixel 3. The six weights sum to about 0.994,
        // so its share is 0.6079 / 0.994 = 0.61 and both outputs come to about 161.
        const auto out = GreyResize(row, 12, 1, 12, 1, vector);
        EXPECT_EQ(out[2], out[3]);
        EXPECT_GT(out[3], 100);
        EXPECT_LT(out[3], 200);
        EXPECT_NE(out, row);
    }
}

TEST(ImageResizeToolTest, ThresholdAndClampsOfOutputBytes)
{
    struct Case
    {
        uint8_t flat;
        int threshold;
        uint8_t expected;
    };
    // The pairs 1 and 2 at threshold 1, and 10 and 11 at threshold 10, pin the limit as inclusive:
    // a value equal to it becomes 0, the next one is kept.
    const Case cases[] = {{1, 1, 0}, {2, 1, 2}, {10, 10, 0}, {11, 10, 11}, {255, 1, 255}, {0, 1, 0}};
    for (const Case& c : cases)
        for (bool vector : {false, true})
        {
            // A flat source keeps its value through the filter, so the output shows the threshold
            // and clamp alone.
            const std::vector<uint8_t> src(10 * 10 * 3, c.flat);
            const auto out = ColourResize(src, 10, 10, 24, 6, 7, 24, vector, c.threshold);
            EXPECT_TRUE(std::all_of(out.begin(), out.end(), [&](uint8_t b) { return b == c.expected; }))
                << int(c.flat) << " threshold " << c.threshold;
        }
    // The tool's destruction set the threshold back: a grey resize keeps 5.
    EXPECT_EQ(UImageResizeKernel::OutputThreshold(), 1);
    // 5 is above the threshold of 1 and stays; under a threshold of 10 it would come out as 0.
    const auto grey = GreyResize(std::vector<uint8_t>(25, 5), 5, 5, 3, 3, false);
    EXPECT_EQ(grey, std::vector<uint8_t>(9, 5));
}

TEST(ImageResizeToolTest, LobesAtAStepAreClampedNotWrapped)
{
    // Dark then bright: the lobes go below 0 beside the step and above 255
    // on its far side.
    std::vector<uint8_t> row(16, 0);
    // The step lies between pixels 7 and 8. Output 6 has its centre at 6.5 and sees bright pixels
    // only at distances 1.5 and 2.5, whose weights sum to about -0.11, giving about -28. Output 8
    // gets about 1.11 * 255 = 283. Cut to a byte without a clamp, these would appear as bright and
    // dark specks.
    std::fill(row.begin() + 8, row.end(), 255);
    for (bool vector : {false, true})
    {
        const auto out = GreyResize(row, 16, 1, 16, 1, vector);
        const auto ref = RefResize(row, 16, 1, 1, 16, 1, 1, 1);
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_NEAR(out[i], ref[i], 1) << i;
        EXPECT_EQ(out[6], 0);   // a negative lobe
        EXPECT_EQ(out[8], 255); // a lobe above 255
    }
}

TEST(ImageResizeToolTest, TwentyFourBitSourceGetsOpaqueAlpha)
{
    const auto src = Noise(9 * 7 * 3, 3, 0, 255);
    for (bool vector : {false, true})
    {
        const auto out = ColourResize(src, 9, 7, 24, 5, 4, 32, vector);
        // Starts at the fourth byte and steps by pixel, so only the channel missing from the
        // source is checked.
        for (size_t i = 3; i < out.size(); i += 4)
            ASSERT_EQ(out[i], 255) << i;
    }
}

TEST(ImageResizeToolTest, EmptyOrUnsupportedRequestsFail)
{
    const std::vector<uint8_t> src(8 * 8 * 4, 9);
    // The fill pattern shows that a refused request wrote nothing, not only that it returned
    // false.
    std::vector<uint8_t> out(64 * 4, 0xAB);
    UImageResizeTool tool(src.data(), 8, 8, 32, IMAGE_FILTER_LANCZOS3, 1);
    EXPECT_FALSE(tool.ResizeImage(out.data(), 0, 4, 32));
    EXPECT_FALSE(tool.ResizeImage(out.data(), 4, 0, 32));
    // 16 bits is refused as an output depth even though the size and buffer are valid.
    EXPECT_FALSE(tool.ResizeImage(out.data(), 4, 4, 16));
    EXPECT_FALSE(tool.ResizeImage(nullptr, 4, 4, 32));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xAB; }));

    // A null source can be given to the constructor; the failure is reported by the resize.
    UImageResizeTool noSource(nullptr, 8, 8, 32, IMAGE_FILTER_LANCZOS3, 1);
    EXPECT_FALSE(noSource.ResizeImage(out.data(), 4, 4, 32));
    UGrayImageResizeTool grey(src.data(), 8, 8, IMAGE_FILTER_LANCZOS3);
    EXPECT_FALSE(grey.ResizeImage(out.data(), 0, 3));
    EXPECT_EQ(grey.GetResizedImage(0, 3), nullptr);
    // A negative size is tried apart from 0 because, converted to an unsigned type, it would
    // become a huge number that a test for 0 lets through.
    EXPECT_EQ(grey.GetResizedImage(-2, 3), nullptr);
}

TEST(ImageResizeToolTest, ResizedImageIsKeptForTheSameSize)
{
    std::vector<uint8_t> src(10 * 10 * 4, 60);
    UImageResizeTool tool(src.data(), 10, 10, 32, IMAGE_FILTER_LANCZOS3, 1);
    static const char kName[] = "a.bmp";
    Access::SetSrcFileName(tool, kName);
    // Nothing has been resized yet, so there is nothing to copy. The source itself is passed as
    // the destination, and it has to stay at 60 for the resize that follows.
    EXPECT_FALSE(Access::CloneResizedImage(tool, src.data()));
    // The returned buffer stays the tool's own: the test does not free it, and stops using `first`
    // once another size is requested.
    const unsigned char* first = Access::GetResizedImage(tool, 4, 3, 32);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Access::ResizedBits(tool), 32u);
    // The kept output matches on the source pointer, the name and the sizes; the two checks after
    // this change the name and then the output width, and each change alone is enough to miss.
    EXPECT_TRUE(Access::IsImageAvailable(tool, src.data(), kName, 10, 10, 4, 3));
    EXPECT_FALSE(Access::IsImageAvailable(tool, src.data(), "a.bmp copy", 10, 10, 4, 3));
    EXPECT_FALSE(Access::IsImageAvailable(tool, src.data(), kName, 10, 10, 5, 3));

    // Changed pixels are not seen: the same size gives the kept buffer.
    std::fill(src.begin(), src.end(), 200);
    EXPECT_EQ(Access::GetResizedImage(tool, 4, 3, 32), first);
    std::vector<uint8_t> copy(4 * 3 * 4);
    EXPECT_TRUE(Access::CloneResizedImage(tool, copy.data()));
    // The copy holds 60, the pixels at the time of the first resize, although the source now holds
    // 200.
    EXPECT_EQ(copy, std::vector<uint8_t>(copy.size(), 60));

    // A new width forces a fresh resize, which reads the source as it is now. To see changed
    // pixels a caller cannot rely on asking for the same size again.
    const unsigned char* other = Access::GetResizedImage(tool, 5, 3, 32);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other[0], 200);

    std::vector<uint8_t> g(6 * 6, 30);
    UGrayImageResizeTool grey(g.data(), 6, 6, IMAGE_FILTER_LANCZOS3);
    // The grey tool is asked without a name. Before the first resize nothing is available, even
    // with the right source and sizes.
    EXPECT_FALSE(grey.IsImageAvailable(g.data(), 6, 6, 3, 3));
    const unsigned char* kept = grey.GetResizedImage(3, 3);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(grey.IsImageAvailable(g.data(), 6, 6, 3, 3));
    std::fill(g.begin(), g.end(), 90);
    EXPECT_EQ(grey.GetResizedImage(3, 3), kept);
    std::vector<uint8_t> gcopy(9);
    EXPECT_TRUE(grey.CloneResizedImage(gcopy.data()));
    // The copy again shows the pixels from the first resize, 30 and not 90.
    EXPECT_EQ(gcopy, std::vector<uint8_t>(9, 30));
    // The reported size is that of the kept output, not of the 6 x 6 source.
    EXPECT_EQ(grey.ResizedWidth(), 3u);
    EXPECT_EQ(grey.ResizedHeight(), 3u);
}
} // namespace
