// Image zoom strategies: the integer kernels against independent
// references, the copy when nothing is reduced, the ratio and shrink
// helpers, and the bilinear kernel on outputs beyond 32-bit products.

#include "CaptureLogOutput.h"
#include "LargeBufPool.h"
#include "ScopedLargeBufPools.h"
#include "UBufferHandler.h"
#include "UCubicConvolutionZoomStrategy.h"
#include "UDIB.h"
#include "UFilterZoomStrategy.h"
#include "UGrayImageResizeTool.h"
#include "UImage.h"
#include "UImageResizeTool.h"
#include "UImageScale.h"
#include "ULinear16PtsZoomStrategy.h"
#include "ULinear16PtsZoomStrategyEx.h"
#include "ULinear4PtsZoomStrategy.h"
#include "USimpleZoomStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Republishes two inherited helpers as public members, so the test can call them directly without
// any image.
class ExposedSimple : public USimpleZoomStrategy
{
public:
    using USimpleZoomStrategy::AdjustUnDistortionImageWidthHeightRatio;
    using USimpleZoomStrategy::GetShrinkMultiple;
};

class ZoomStrategyTest : public ::testing::Test
{
protected:
    // As a fixture member this is built before each test body and destroyed after it, so it
    // outlives the buffers the tests give back with lfree.
    ScopedLargeBufPools m_Pools;
};

std::vector<uint8_t> ZoomNoise(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(0, 255);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<uint8_t>(d(gen));
    return v;
}

std::unique_ptr<UImage> MakeImage(int w, int h, const std::vector<uint8_t>& bytes)
{
    // The vector must hold w * h * 4 bytes, because the image reads one 32-bit value per pixel.
    return std::make_unique<UImage>(w, h, reinterpret_cast<const unsigned int*>(bytes.data()), 0);
}

std::vector<uint8_t> ZoomBytesOf(const UImage& img)
{
    const auto* p = reinterpret_cast<const uint8_t*>(img.Data());
    return std::vector<uint8_t>(p, p + static_cast<size_t>(img.Width()) * img.Height() * 4);
}

std::vector<uint8_t> ZoomBytesOf(const UDIB& dib)
{
    const uint8_t* p = dib.GetConstImageData();
    return std::vector<uint8_t>(p, p + dib.GetImageLen());
}

// Bilinear reference: the exact weighted mean at (j * sw / dw, i * sh / dh),
// rounded half up, in double precision. `tie` is set where the mean lies
// within rounding noise of a half, where either neighbour is right.
int BilinearRef(const std::vector<uint8_t>& src, int sw, int sh, int bytes, int dw, int dh, int j, int i, int c,
                bool& tie)
{
    // Positions are anchored at the top left corner: 9 columns into 4 put j = 1 at 2.25, so x0 = 2
    // and u = 0.25.
    const double x = double(j) * sw / dw;
    const double y = double(i) * sh / dh;
    const int x0 = int(x), y0 = int(y);
    // In the last column or row the missing neighbour is the pixel itself, so the blend there
    // stays within the source.
    const int x1 = std::min(x0 + 1, sw - 1), y1 = std::min(y0 + 1, sh - 1);
    const double u = x - x0, v = y - y0;
    auto p = [&](int px, int py) { return double(src[size_t((py * sw + px) * bytes + c)]); };
    const double mean =
        p(x0, y0) * (1 - u) * (1 - v) + p(x1, y0) * u * (1 - v) + p(x0, y1) * (1 - u) * v + p(x1, y1) * u * v;
    tie = std::fabs(mean - std::floor(mean) - 0.5) < 1e-7;
    return int(std::floor(mean + 0.5));
}

// Compares tightly packed rows, dw * bytes apart. FAIL leaves just this function, so one mismatch
// is reported per call and the calling test goes on. A rowStep above 1 samples rows to keep large
// outputs quick.
void ExpectBilinear(const std::vector<uint8_t>& src, int sw, int sh, int bytes, const uint8_t* out, int dw, int dh,
                    int rowStep = 1)
{
    for (int i = 0; i < dh; i += rowStep)
        for (int j = 0; j < dw; ++j)
            for (int c = 0; c < bytes; ++c)
            {
                bool tie = false;
                const int ref = BilinearRef(src, sw, sh, bytes, dw, dh, j, i, c, tie);
                const int got = out[(size_t(i) * dw + j) * bytes + c];
                // On a tie the double-precision mean cannot tell which way an exact integer sum
                // rounds, so a difference of one passes; elsewhere the bytes must be equal.
                if (tie ? std::abs(got - ref) > 1 : got != ref)
                    FAIL() << "pixel " << j << "," << i << " channel " << c << ": " << got << " != " << ref;
            }
}

TEST_F(ZoomStrategyTest, RatioAndShrinkHelpers)
{
    short w = 0, h = 0;
    // The side that needs the stronger reduction decides: 400 / 200 = 2 beats 300 / 200 = 1.5, so
    // both sides are halved to 200x150. The second call is the same with the sides swapped.
    ExposedSimple::AdjustUnDistortionImageWidthHeightRatio(400, 300, 200, 200, w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    ExposedSimple::AdjustUnDistortionImageWidthHeightRatio(300, 400, 200, 200, w, h);
    EXPECT_EQ(w, 150);
    EXPECT_EQ(h, 200);
    // Both are limits on entry and results on return. Dividing by 2 would leave 12 / 2 = 6, above
    // the limit of 5, so the multiple is 3; 8 / 3 truncates to 2.
    short tw = 5, th = 5;
    EXPECT_EQ(ExposedSimple::GetShrinkMultiple(12, 8, tw, th), 3);
    EXPECT_EQ(tw, 4);
    EXPECT_EQ(th, 2);
}

TEST_F(ZoomStrategyTest, BilinearMatchesTheReferenceInEveryForm)
{
    struct Case
    {
        int sw, sh, bits, dw, dh;
    };
    // Each case reduces at least one side, since otherwise the strategy copies the source and the
    // kernel never runs. 13x3 to 5x3 reduces the width alone, and 6x6 to 1x1 reads just the first
    // pixel.
    const Case cases[] = {{9, 7, 32, 4, 3}, {9, 7, 24, 8, 2}, {5, 11, 8, 3, 10}, {13, 3, 32, 5, 3}, {6, 6, 24, 1, 1}};
    unsigned seed = 1;
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << k.sw << "x" << k.sh << " " << k.bits << " -> " << k.dw << "x" << k.dh);
        const int bytes = k.bits / 8;
        const auto src = ZoomNoise(size_t(k.sw * k.sh * bytes), seed++);
        // The bitmap takes its height before its width, the reverse of MakeImage.
        UDIB dib(k.sh, k.sw, k.bits, src.data());
        ULinear4PtsZoomStrategy zoom;
        short ow = 0, oh = 0;
        std::unique_ptr<UDIB> made(zoom.Zoom(dib, short(k.dw), short(k.dh), ow, oh, false));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->BitCount(), k.bits);
        ExpectBilinear(src, k.sw, k.sh, bytes, made->GetConstImageData(), k.dw, k.dh);

        UBufferHandler buffer;
        // The second form writes into a buffer handler that the caller must release with lfree. It
        // has to give the same pixels as the bitmap form above.
        zoom.Zoom(buffer, dib, short(k.dw), short(k.dh), ow, oh, false);
        ASSERT_TRUE(buffer.Allocated());
        ExpectBilinear(src, k.sw, k.sh, bytes, static_cast<const uint8_t*>(buffer.GetPtr()), k.dw, k.dh);
        lfree(&buffer);

        // The image form is tried with 32-bit sources alone, because MakeImage reads four bytes
        // per pixel.
        if (k.bits == 32)
        {
            auto img = MakeImage(k.sw, k.sh, src);
            std::unique_ptr<UImage> out(zoom.Zoom(nullptr, img.get(), short(k.dw), short(k.dh)));
            ASSERT_TRUE(out);
            ExpectBilinear(src, k.sw, k.sh, 4, reinterpret_cast<const uint8_t*>(out->Data()), k.dw, k.dh);
        }
    }
}

TEST_F(ZoomStrategyTest, BilinearHalvingTakesEvenPixelsUnchanged)
{
    const auto src = ZoomNoise(4 * 4 * 4, 3);
    auto img = MakeImage(4, 4, src);
    ULinear4PtsZoomStrategy zoom;
    // Samples fall on columns and rows 0 and 2 with no fraction left, so a single pixel carries
    // the full weight. The comparison of four bytes includes the fourth channel.
    std::unique_ptr<UImage> out(zoom.Zoom(nullptr, img.get(), 2, 2));
    ASSERT_TRUE(out);
    const auto got = ZoomBytesOf(*out);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(std::memcmp(&got[size_t(y * 2 + x) * 4], &src[size_t(2 * y * 4 + 2 * x) * 4], 4), 0);
}

// W x H x 255 passes 2^32 here: the weighted sums need 64 bits.
TEST_F(ZoomStrategyTest, BilinearOnOutputsOfSixteenMillionPixels)
{
    // One row fewer than the source is enough of a reduction to run the kernel, although the width
    // grows from 2 to 4096. Row i lies at i + i / 4096, so the vertical fraction creeps from 0 to
    // 4095/4096.
    const int sw = 2, sh = 4097, dw = 4096, dh = 4096;
    std::vector<uint8_t> src(size_t(sw * sh));
    // Column 0 steps by 37 modulo 256, so row 7 holds 259 & 255 = 3 and neighbouring rows differ
    // clearly. Column 1 is 255 throughout.
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            src[size_t(y * sw + x)] = uint8_t(x ? 255 : (y * 37) & 255);
    UDIB dib(sh, sw, 8, src.data());
    ULinear4PtsZoomStrategy zoom;
    UBufferHandler buffer;
    short ow = 0, oh = 0;
    zoom.Zoom(buffer, dib, short(dw), short(dh), ow, oh, false);
    ASSERT_TRUE(buffer.Allocated());
    ASSERT_EQ(ow, dw);
    ASSERT_EQ(oh, dh);
    const auto* out = static_cast<const uint8_t*>(buffer.GetPtr());
    // The right half copies the flat bright column; the left blends rows.
    EXPECT_EQ(out[size_t(dw) * dh - 1], 255);
    // Checking each 61st row compares 68 of the 4096 rows, from 0 to 4087, which keeps the
    // double-precision reference affordable.
    ExpectBilinear(src, sw, sh, 1, out, dw, dh, 61);
    lfree(&buffer);
}

TEST_F(ZoomStrategyTest, IntegerKernelsCopyWhenNothingIsReduced)
{
    const auto src = ZoomNoise(5 * 4 * 3, 8);
    UDIB dib(4, 5, 24, src.data());
    USimpleZoomStrategy simple;
    ULinear4PtsZoomStrategy linear;
    ULinear16PtsZoomStrategy sixteen;
    for (UAbstractZoomStrategy* zoom : std::initializer_list<UAbstractZoomStrategy*>{&simple, &linear, &sixteen})
    {
        short ow = 0, oh = 0;
        // 9x4 is wider and equally high, so neither side shrinks and the result keeps the source
        // size of 5x4, not the size asked for.
        std::unique_ptr<UDIB> made(zoom->Zoom(dib, 9, 4, ow, oh, false));
        ASSERT_TRUE(made);
        EXPECT_EQ(ow, 5);
        EXPECT_EQ(oh, 4);
        // Equal vectors also mean equal lengths: 5 pixels of 3 bytes give rows of 15 bytes, stored
        // without padding.
        EXPECT_EQ(ZoomBytesOf(*made), src);
        UBufferHandler buffer;
        // Cleared so that the values checked below must come from the second call.
        ow = oh = 0;
        zoom->Zoom(buffer, dib, 5, 30, ow, oh, true);
        ASSERT_TRUE(buffer.Allocated());
        EXPECT_EQ(ow, 5);
        EXPECT_EQ(oh, 4);
        EXPECT_EQ(std::memcmp(buffer.GetPtr(), src.data(), src.size()), 0);
        lfree(&buffer);
    }
}

TEST_F(ZoomStrategyTest, SixteenPointKernels)
{
    // One row: the row above is the row itself; column -1 is column 0.
    const std::vector<uint8_t> row = {40, 1, 1, 1, 80, 2, 2, 2, 120, 3, 3, 3, 200, 4, 4, 4};
    auto img = MakeImage(4, 1, row);
    ULinear16PtsZoomStrategy zoom;
    // The weights are 8/16 in the first group and 4/8 in the second, together 1, and each shift
    // truncates by itself. Output 0 is (560 >> 4) + (240 >> 3) = 35 + 30 = 65; output 1 is (1200
    // >> 4) + (640 >> 3) = 75 + 80 = 155.
    std::unique_ptr<UImage> out(zoom.Zoom(nullptr, img.get(), 2, 1));
    ASSERT_TRUE(out);
    // x0 = 0: p(-1) = p(0) = 40, p(1) = 80, p(2) = 120.
    EXPECT_EQ(ZoomBytesOf(*out)[0], ((40 + 80 + 2 * 40 + 2 * 120 + 40 + 80) >> 4) + ((2 * 40 + 2 * 80) >> 3));
    // x0 = 2: p(1) = 80, p(2) = 120, p(3) = 200, p(4) = 200.
    EXPECT_EQ(ZoomBytesOf(*out)[4], ((120 + 200 + 2 * 80 + 2 * 200 + 120 + 200) >> 4) + ((2 * 120 + 2 * 200) >> 3));

    // This kernel weighs the sampled row 5, 10, 10, 5 and the row above 1, 2, 2, 1, with a single
    // division by 36. Here the sum is 2000 + 400 = 2400, and 2400 / 36 truncates to 66.
    ULinear16PtsZoomStrategyEx ex;
    std::unique_ptr<UImage> outEx(ex.Zoom(nullptr, img.get(), 2, 1));
    ASSERT_TRUE(outEx);
    EXPECT_EQ(outEx->GetRGBFormat(), IMG_RGB_ALPHA);
    EXPECT_EQ(ZoomBytesOf(*outEx)[0], (5 * 40 + 10 * 40 + 10 * 80 + 5 * 120 + 40 + 2 * 40 + 2 * 80 + 120) / 36);

    // The buffer form copies the first two and last two columns.
    const auto src = ZoomNoise(8 * 4, 11);
    UDIB dib(4, 8, 8, src.data());
    UBufferHandler buffer;
    short ow = 0, oh = 0;
    zoom.Zoom(buffer, dib, 7, 3, ow, oh, false);
    ASSERT_TRUE(buffer.Allocated());
    const auto* got = static_cast<const uint8_t*>(buffer.GetPtr());
    for (int i = 0; i < 3; ++i)
    {
        // Rows 0, 1 and 2 come from source rows 0, 1 and 2 (8 / 3 truncates). Output columns 0, 1
        // and 6 start at source columns 0, 1 and 6, and must hold those bytes unblended.
        const int m = i * 4 / 3;
        for (int j : {0, 1, 6})
        {
            const int x0 = j * 8 / 7;
            EXPECT_EQ(got[i * 7 + j], src[size_t(m * 8 + x0)]) << j << "," << i;
        }
    }
    lfree(&buffer);
}

TEST_F(ZoomStrategyTest, FlatImagesStayFlat)
{
    // The level is even on purpose of the sums above: 78 splits into 39 + 39 without loss in the
    // two shifts of the sixteen-point kernel, while 79 would give 39 + 39 = 78.
    const std::vector<uint8_t> flat(12 * 9 * 4, 78);
    auto img = MakeImage(12, 9, flat);
    USimpleZoomStrategy simple;
    ULinear4PtsZoomStrategy linear;
    ULinear16PtsZoomStrategy sixteen;
    ULinear16PtsZoomStrategyEx sixteenEx;
    UCubicConvolutionZoomStrategy cubic;
    UFilterZoomStrategy filter;
    // The second value is the tolerance. It is 0 for all six strategies, so ASSERT_NEAR demands
    // exact equality.
    const std::pair<UAbstractZoomStrategy*, int> strategies[] = {
        {&simple, 0}, {&linear, 0}, {&sixteen, 0}, {&sixteenEx, 0}, {&cubic, 0}, {&filter, 0}};
    for (const auto& [zoom, slack] : strategies)
    {
        std::unique_ptr<UImage> out(zoom->Zoom(nullptr, img.get(), 5, 4));
        ASSERT_TRUE(out);
        for (size_t i = 0; i < size_t(5 * 4 * 4); ++i)
        {
            // The bicubic scaler writes an opaque fourth byte.
            const int expected = zoom == &cubic && i % 4 == 3 ? 255 : 78;
            ASSERT_NEAR(ZoomBytesOf(*out)[i], expected, slack) << typeid(*zoom).name() << " byte " << i;
        }
    }
}

TEST_F(ZoomStrategyTest, NearestSamplesTruncatedPositions)
{
    const auto src = ZoomNoise(7 * 5 * 4, 12);
    auto img = MakeImage(7, 5, src);
    USimpleZoomStrategy zoom;
    // The image form scales each direction by its own ratio: columns 0, 2, 4 from 7 / 3 and rows
    // 0, 1, 2, 3 from 5 / 4.
    std::unique_ptr<UImage> out(zoom.Zoom(nullptr, img.get(), 3, 4));
    ASSERT_TRUE(out);
    const auto got = ZoomBytesOf(*out);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
        {
            const int row = int(i * 5.0 / 4), col = int(j * 7.0 / 3);
            EXPECT_EQ(std::memcmp(&got[size_t(i * 3 + j) * 4], &src[size_t(row * 7 + col) * 4], 4), 0);
        }
    // The bitmap form uses one scale for both directions: max(5/4, 7/3).
    UDIB dib(5, 7, 32, src.data());
    short ow = 0, oh = 0;
    std::unique_ptr<UDIB> made(zoom.Zoom(dib, 3, 4, ow, oh, false));
    ASSERT_TRUE(made);
    const auto bytes = ZoomBytesOf(*made);
    // Kept in single precision, because near whole numbers a double could truncate to another
    // pixel.
    const float s = 7.0f / 3.0f;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
        {
            // The shared scale is too large for the rows: row 3 would land near 3 * 7 / 3 = 7,
            // beyond the last row 4, so the clamp is needed. Rows become 0, 2, 4, 4.
            const int row = std::min(int(float(i) * s), 4), col = std::min(int(float(j) * s), 6);
            EXPECT_EQ(std::memcmp(&bytes[size_t(i * 3 + j) * 4], &src[size_t(row * 7 + col) * 4], 4), 0);
        }
}

TEST_F(ZoomStrategyTest, CubicAndFilterUseTheirScalers)
{
    const auto src = ZoomNoise(11 * 8 * 4, 13);
    auto img = MakeImage(11, 8, src);
    UCubicConvolutionZoomStrategy cubic;
    // The width grows from 11 to 15 and is really scaled, unlike with the integer kernels, where a
    // side may stay at the source size.
    std::unique_ptr<UImage> c(cubic.Zoom(nullptr, img.get(), 15, 6));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetRGBFormat(), IMG_RGB_ALPHA);
    std::vector<uint8_t> expected(15 * 6 * 4);
    UImageScale scale;
    scale.SetInterpolationMode(UImageScale::BICUBIC);
    // The strategy must match a direct call of the scaler over the whole picture, byte for byte.
    ASSERT_TRUE(scale.ScaleImage32(src.data(), 0, 0, 11, 8, 11, 8, expected.data(), 15, 6));
    EXPECT_EQ(ZoomBytesOf(*c), expected);

    UFilterZoomStrategy filter;
    std::unique_ptr<UImage> f(filter.Zoom(nullptr, img.get(), 6, 5));
    ASSERT_TRUE(f);
    std::vector<uint8_t> lanczos(6 * 5 * 4);
    {
        // A default-built filter strategy has to agree with this tool, made with the Lanczos
        // filter and a last argument of 1.
        UImageResizeTool tool(src.data(), 11, 8, 32, IMAGE_FILTER_LANCZOS3, 1);
        ASSERT_TRUE(tool.ResizeImage(lanczos.data(), 6, 5, 32));
    }
    EXPECT_EQ(ZoomBytesOf(*f), lanczos);

    // The image form passes the strategy's threshold on.
    auto dim = MakeImage(4, 4, std::vector<uint8_t>(64, 10));
    // A level equal to the threshold is already suppressed: a flat 10 with threshold 10 comes back
    // as 0 in all four channels.
    UFilterZoomStrategy strict(10);
    std::unique_ptr<UImage> d(strict.Zoom(nullptr, dim.get(), 2, 2));
    ASSERT_TRUE(d);
    EXPECT_EQ(ZoomBytesOf(*d), std::vector<uint8_t>(16, 0));

    // Grey bitmaps: the buffer form uses the grey tool, the bitmap form
    // comes back as 24 bits.
    const auto grey = ZoomNoise(11 * 8, 14);
    UDIB dib(8, 11, 8, grey.data());
    UBufferHandler buffer;
    short ow = 0, oh = 0;
    filter.Zoom(buffer, dib, 5, 4, ow, oh, false);
    ASSERT_TRUE(buffer.Allocated());
    std::vector<uint8_t> greyOut(5 * 4);
    UGrayImageResizeTool greyTool(grey.data(), 11, 8, IMAGE_FILTER_LANCZOS3);
    ASSERT_TRUE(greyTool.ResizeImage(greyOut.data(), 5, 4));
    EXPECT_EQ(std::memcmp(buffer.GetPtr(), greyOut.data(), greyOut.size()), 0);
    lfree(&buffer);
    // Unlike the buffer form, this one widens the 8-bit source to three bytes per pixel. The test
    // checks depth and size, not the pixels.
    std::unique_ptr<UDIB> asColour(filter.Zoom(dib, 5, 4, ow, oh, false));
    ASSERT_TRUE(asColour);
    EXPECT_EQ(asColour->BitCount(), 24);
    EXPECT_EQ(asColour->Width(), 5);
    EXPECT_EQ(asColour->Height(), 4);
}

TEST_F(ZoomStrategyTest, RefusedArgumentsAreReported)
{
    ScopedCaptureLog capture;
    const auto src = ZoomNoise(6 * 6 * 4, 15);
    auto img = MakeImage(6, 6, src);
    ULinear4PtsZoomStrategy zoom;
    // A null first argument asks for a new image. Each refused call breaks a single condition, so
    // the count of 1 shows which check stopped it.
    EXPECT_EQ(zoom.Zoom(nullptr, img.get(), 0, 3), nullptr);
    EXPECT_EQ(capture.AssertCount("w > 0 && h > 0"), 1);
    EXPECT_EQ(zoom.Zoom(nullptr, nullptr, 3, 3), nullptr);
    EXPECT_EQ(capture.AssertCount("p_src_image!=NULL"), 1);
    UImage empty;
    EXPECT_EQ(zoom.Zoom(nullptr, &empty, 3, 3), nullptr);
    EXPECT_EQ(capture.AssertCount("src_w > 0 && src_h > 0"), 1);
    UImage wrong(2, 2, nullptr, 0);
    // A destination passed in must already have the requested size. A 2x2 image for a 3x3 result
    // is refused and keeps its zero bytes.
    EXPECT_EQ(zoom.Zoom(&wrong, img.get(), 3, 3), nullptr);
    EXPECT_EQ(capture.AssertCount("w==p_img->Width() && h==p_img->Height()"), 1);
    EXPECT_EQ(ZoomBytesOf(wrong), std::vector<uint8_t>(16, 0));

    UDIB odd(4, 4, 12, nullptr);
    short ow = 0, oh = 0;
    EXPECT_EQ(zoom.Zoom(odd, 2, 2, ow, oh, false), nullptr);
    EXPECT_EQ(capture.AssertCount("bit_count % 8 == 0"), 1);
}
} // namespace

// The wide kernel against its sums written out per sample: columns and rows
// j * sw / dw and i * sh / dh by division, every neighbour clamped, over
// sizes that reduce by two (as the vector pictures do), by odd ratios, to a
// single column, and from sources too narrow for any unclamped pixel.
TEST_F(ZoomStrategyTest, WideKernelMatchesItsSumsPerSample)
{
    struct Case
    {
        int sw, sh, dw, dh;
    };
    // In 300 to 299, j = 298 starts at 89400 / 299 = 298, so its neighbour at 300 must be clamped
    // to 299. The 1x1 source makes every neighbour the same pixel.
    const Case cases[] = {{96, 96, 48, 48}, {97, 61, 48, 30}, {640, 480, 213, 157}, {5, 7, 3, 2},   {3, 3, 2, 2},
                          {2, 9, 1, 4},     {1, 1, 1, 1},     {300, 2, 299, 1},     {64, 64, 1, 1}, {33, 17, 32, 16}};
    unsigned seed = 5;
    for (const Case& c : cases)
    {
        const auto src = ZoomNoise(static_cast<size_t>(c.sw) * c.sh * 4, ++seed);
        auto img = MakeImage(c.sw, c.sh, src);
        std::unique_ptr<UImage> out(
            ULinear16PtsZoomStrategyEx().Zoom(nullptr, img.get(), static_cast<short>(c.dw), static_cast<short>(c.dh)));
        ASSERT_TRUE(out) << c.sw << "x" << c.sh;
        const std::vector<uint8_t> got = ZoomBytesOf(*out);
        // Clamps x alone. The rows passed in are y0, below sh because i < dh, and above, which is
        // never negative.
        auto at = [&](int x, int y, int ch) {
            x = std::clamp(x, 0, c.sw - 1);
            return int(src[(size_t(y) * c.sw + x) * 4 + ch]);
        };
        for (int i = 0; i < c.dh; ++i)
            for (int j = 0; j < c.dw; ++j)
            {
                // Integer division avoids a rounded step: 640 to 213 puts j = 212 at 135680 / 213
                // = 636, though the exact value is just short of 637. The products are 64-bit
                // before the division.
                const int x0 = int(int64_t(j) * c.sw / c.dw), y0 = int(int64_t(i) * c.sh / c.dh);
                const int above = y0 > 0 ? y0 - 1 : y0;
                for (int ch = 0; ch < 4; ++ch)
                {
                    // The weights add up to 36, so the sum is at most 36 * 255 = 9180 and dividing
                    // by 36 brings it back to 0..255, truncated.
                    const int sum = 5 * at(x0 - 1, y0, ch) + 10 * at(x0, y0, ch) + 10 * at(x0 + 1, y0, ch) +
                                    5 * at(x0 + 2, y0, ch) + at(x0 - 1, above, ch) + 2 * at(x0, above, ch) +
                                    2 * at(x0 + 1, above, ch) + at(x0 + 2, above, ch);
                    ASSERT_EQ(int(got[(size_t(i) * c.dw + j) * 4 + ch]), sum / 36)
                        << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " at " << j << "," << i;
                }
            }
    }
}

