// Interpolating scaler: the three modes against a plain double-precision
// reference, the corner anchoring and the refused rectangles.

#include "CaptureLogOutput.h"
#include "UImageScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
// The seed fixes the sequence, so a failing case gives the same bytes on the next run. The fourth
// byte is random too, which lets the tests see that its source value is dropped.
std::vector<uint8_t> Pixels(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> d(0, 255);
    std::vector<uint8_t> v(static_cast<size_t>(w * h * 4));
    for (auto& b : v)
        b = static_cast<uint8_t>(d(gen));
    return v;
}

std::vector<uint8_t> Scale(int mode, const std::vector<uint8_t>& src, int left, int top, int width, int height,
                           int iw, int ih, int ow, int oh)
{
    // The 0xCD filling makes a pixel the scaler skips show up as a mismatch in the caller. A
    // refused call is recorded as a failure, but the filling is still returned.
    std::vector<uint8_t> out(static_cast<size_t>(ow * oh * 4), 0xCD);
    UImageScale scale;
    scale.SetInterpolationMode(mode);
    EXPECT_TRUE(scale.ScaleImage32(src.data(), left, top, width, height, iw, ih, out.data(), ow, oh));
    return out;
}

// ---- Reference, in double precision.
double Cubic(double t)
{
    // Kernel over four neighbours with negative outer lobes. Halfway between two pixels the
    // weights are -0.125, 0.625, 0.625 and -0.125, which add up to 1; at t = 0 the weight is 1, at
    // other whole distances 0.
    t = std::fabs(t);
    return t < 1 ? 1 - 2 * t * t + t * t * t : (t < 2 ? 4 - 8 * t + 5 * t * t - t * t * t : 0);
}

int Clamp(long v, long lo, long hi)
{
    return static_cast<int>(std::min(std::max(v, lo), hi));
}

std::vector<int> Reference(int mode, const std::vector<uint8_t>& src, int left, int top, int width, int height,
                           int iw, int ih, int ow, int oh)
{
    // A rectangle reaching past the right or bottom edge is cut before the step is worked out:
    // left 3 and width 50 in a picture 9 wide leave 6 columns, so 7 output columns step by 6/7.
    const int uw = std::min(width, iw - left);
    const int uh = std::min(height, ih - top);
    // Neighbours are clamped to the picture, not to the rectangle, so samples at the rectangle's
    // edge may blend in pixels just outside it.
    auto at = [&](long x, long y, int c) {
        return double(src[static_cast<size_t>((Clamp(y, 0, ih - 1) * iw + Clamp(x, 0, iw - 1)) * 4 + c)]);
    };
    std::vector<int> out;
    for (int i = 0; i < oh; ++i)
        for (int j = 0; j < ow; ++j)
        {
            // No half-pixel offset: output 0 falls exactly on the rectangle's corner. Nine columns
            // into four sample 0, 2.25, 4.5 and 6.75.
            const double fy = i * double(uh) / oh;
            const double fx = j * double(uw) / ow;
            const long sx = left + long(fx);
            const long sy = top + long(fy);
            const double u = fx - std::floor(fx);
            const double v = fy - std::floor(fy);
            for (int c = 0; c < 3; ++c)
            {
                double value = 0;
                if (mode == 0)
                    value = at(sx, sy, c);
                else if (mode == 1)
                    value = at(sx, sy, c) * (1 - u) * (1 - v) + at(sx + 1, sy, c) * u * (1 - v) +
                            at(sx, sy + 1, c) * (1 - u) * v + at(sx + 1, sy + 1, c) * u * v;
                else
                    for (int a = -1; a <= 2; ++a)
                        for (int b = -1; b <= 2; ++b)
                            value += Cubic(a - u) * Cubic(b - v) * at(sx + a, sy + b, c);
                // The negative lobes can carry a bicubic sum below 0 or above 255, hence the
                // clamp. The cast then truncates rather than rounds.
                out.push_back(static_cast<int>(std::clamp(value, 0.0, 255.0)));
            }
            out.push_back(255);
        }
    return out;
}

TEST(ImageScaleTest, ModesMatchTheReference)
{
    struct Case
    {
        int left, top, width, height, iw, ih, ow, oh;
    };
    // In turn: reducing, enlarging, an inner rectangle, one cut at the picture's edges, a single
    // pixel spread over 3x2, and one ending exactly in the bottom right corner (6 + 3 = 9, 4 + 3 =
    // 7).
    const Case cases[] = {{0, 0, 9, 7, 9, 7, 4, 3},     {0, 0, 9, 7, 9, 7, 20, 13},  {2, 1, 5, 4, 9, 7, 11, 9},
                          {3, 2, 50, 50, 9, 7, 7, 3},   {0, 0, 1, 1, 3, 3, 3, 2},    {6, 4, 3, 3, 9, 7, 5, 5}};
    unsigned seed = 1;
    for (int mode : {0, 1, 2})
        for (const Case& k : cases)
        {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " rect " << k.left << "," << k.top << " "
                                            << k.width << "x" << k.height << " -> " << k.ow << "x" << k.oh);
            const auto src = Pixels(k.iw, k.ih, seed++);
            const auto out = Scale(mode, src, k.left, k.top, k.width, k.height, k.iw, k.ih, k.ow, k.oh);
            const auto ref = Reference(mode, src, k.left, k.top, k.width, k.height, k.iw, k.ih, k.ow, k.oh);
            ASSERT_EQ(out.size(), ref.size());
            // Single against double precision may land on either side of a
            // whole number.
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], ref[i], 1) << "byte " << i;
        }
}

TEST(ImageScaleTest, SameSizeNearestCopiesTheRectangleWithOpaqueFourthByte)
{
    const auto src = Pixels(6, 5, 9);
    const auto out = Scale(0, src, 1, 2, 4, 3, 6, 5, 4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
            {
                const int expected = c == 3 ? 255 : src[static_cast<size_t>(((y + 2) * 6 + x + 1) * 4 + c)];
                ASSERT_EQ(out[static_cast<size_t>((y * 4 + x) * 4 + c)], expected);
            }
}

TEST(ImageScaleTest, BilinearDoublingOfTwoPixels)
{
    const std::vector<uint8_t> src = {10, 100, 201, 0, 21, 50, 0, 0};
    // The samples lie at 0, 0.5, 1 and 1.5. At 0.5 the means 15.5, 75 and 100.5 truncate to 15, 75
    // and 100; at 1.5 the right neighbour is clamped to the last column, which repeats 21, 50, 0.
    const auto out = Scale(1, src, 0, 0, 2, 1, 2, 1, 4, 1);
    const std::vector<uint8_t> expected = {10, 100, 201, 255, 15, 75, 100, 255, 21, 50, 0, 255, 21, 50, 0, 255};
    EXPECT_EQ(out, expected);
}

TEST(ImageScaleTest, BicubicOnSourcePixelsGivesThemUnchanged)
{
    // Halving samples even columns and rows exactly.
    const auto src = Pixels(8, 6, 4);
    // A step of 2 leaves no fraction, so the sampled pixel weighs 1 and the other fifteen 0. That
    // allows exact equality here.
    const auto out = Scale(2, src, 0, 0, 8, 6, 8, 6, 4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(out[static_cast<size_t>((y * 4 + x) * 4 + c)],
                          src[static_cast<size_t>((2 * y * 8 + 2 * x) * 4 + c)]);
}

TEST(ImageScaleTest, FlatImagesStayFlat)
{
    // A weighted sum a hair below the level would truncate to one less, so the exact comparison
    // also checks that the weights add up to 1 closely enough.
    for (const uint8_t level : {1, 90, 163, 254})
    {
        const std::vector<uint8_t> src(7 * 5 * 4, level);
        for (int mode : {0, 1, 2})
        {
            const auto out = Scale(mode, src, 0, 0, 7, 5, 7, 5, 17, 12);
            for (size_t i = 0; i < out.size(); ++i)
                // The fourth byte is always opaque.
                ASSERT_EQ(out[i], i % 4 == 3 ? 255 : level) << "mode " << mode << " byte " << i;
        }
    }
}

// Left 4 or top 3 already lies outside the 4x3 picture. The 4x4 rectangle at (-3, -3) still covers
// pixel (0, 0) and is refused all the same, unlike an oversized width or height, which is cut to
// fit.
TEST(ImageScaleTest, RectanglesOutsideTheImageAreRefused)
{
    struct Case
    {
        int left, top, width, height;
    };
    // Past the right or bottom edge, negative corners, empty or negative
    // sizes: none may read outside the picture or write the output.
    const Case cases[] = {{4, 0, 2, 2}, {0, 3, 2, 2},  {-1, 0, 2, 2}, {0, -1, 2, 2}, {-3, -3, 4, 4},
                          {1, 1, 0, 2}, {1, 1, 2, 0},  {1, 1, -2, 2}, {1, 1, 2, -5}};
    const auto src = Pixels(4, 3, 5);
    for (int mode : {0, 1, 2})
        for (const Case& k : cases)
        {
            std::vector<uint8_t> out(6 * 5 * 4, 0xAB);
            UImageScale scale;
            scale.SetInterpolationMode(mode);
            EXPECT_FALSE(scale.ScaleImage32(src.data(), k.left, k.top, k.width, k.height, 4, 3, out.data(), 6, 5))
                << k.left << "," << k.top << " " << k.width << "x" << k.height;
            EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xAB; }));
        }
}

TEST(ImageScaleTest, NullPicturesAndEmptyOutputsAreReported)
{
    ScopedCaptureLog capture;
    const auto src = Pixels(4, 3, 6);
    std::vector<uint8_t> out(16, 0xAB);
    UImageScale scale;
    EXPECT_FALSE(scale.ScaleImage32(nullptr, 0, 0, 4, 3, 4, 3, out.data(), 2, 2));
    EXPECT_FALSE(scale.ScaleImage32(src.data(), 0, 0, 4, 3, 4, 3, nullptr, 2, 2));
    // An empty output leaves nothing to do and counts as success, yet the zero size is still
    // logged, as counted below.
    EXPECT_TRUE(scale.ScaleImage32(src.data(), 0, 0, 4, 3, 4, 3, out.data(), 0, 2));
    EXPECT_TRUE(scale.ScaleImage32(src.data(), 0, 0, 4, 3, 4, 3, out.data(), 2, 0));
    EXPECT_EQ(capture.AssertCount("lpbyBitsSrc32"), 1);
    EXPECT_EQ(capture.AssertCount("lpbyBitsDst32"), 1);
    EXPECT_EQ(capture.AssertCount("nWidthImgDst != 0"), 1);
    EXPECT_EQ(capture.AssertCount("nHeightImgDst != 0"), 1);
    // 7 is none of the three modes, so the call must fail. The final check of out covers all five
    // calls, since they share the buffer.
    scale.SetInterpolationMode(7);
    EXPECT_FALSE(scale.ScaleImage32(src.data(), 0, 0, 4, 3, 4, 3, out.data(), 2, 2));
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0xAB; }));
}
} // namespace
