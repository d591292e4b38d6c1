// The coder of uncompressed frames: layout and colour changes through the
// pixel coders' conversions, checked against the colour formulas written out
// here, and frames that do not fit refused.

#include <gtest/gtest.h>

#include "UDcmNativeFrameCoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
// Options for a frame of 7 columns and 5 rows, so 35 pixels and 105 bytes for three 8-bit samples.
// The stored bits follow the allocated ones, so passing 0 leaves a frame without any sample size.
UCODER_OPTION NativeOption(COLOR_TYPE coded, bool codedByPlane, COLOR_TYPE raw, bool rawByPlane, int bits = 8)
{
    UCODER_OPTION option;
    option.eCodedColor = coded;
    option.bCodedByPlane = codedByPlane;
    option.eRawColor = raw;
    option.bRawByPlane = rawByPlane;
    option.nColumns = 7;
    option.nRows = 5;
    option.nBitsAllocated = bits;
    option.nBitsStored = bits;
    return option;
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on each
// run and a failing pixel can be found again.
std::vector<unsigned char> NativeRandomFrame(size_t bytes, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned char> frame(bytes);
    for (unsigned char& b : frame)
        b = static_cast<unsigned char>(rng());
    return frame;
}

// Full-range YCbCr to RGB, as the DICOM standard gives it.
unsigned char NativeClamp(double v)
{
    // Rounds first, then limits, and only then narrows. With s[0] and s[2] both 255 the red
    // formula gives 433.05, which becomes 255; a bare cast of 433 would wrap to 177. The limits
    // are long because std::clamp needs one type for its three arguments and lround returns long.
    return static_cast<unsigned char>(std::clamp(std::lround(v), 0L, 255L));
}

TEST(NativeFrameCoder, FramesComeOutAsRgbByPixel)
{
    const int pixels = 7 * 5;
    const std::vector<unsigned char> stored = NativeRandomFrame(pixels * 3, 11);
    struct Case
    {
        const char* name;
        COLOR_TYPE coded;
        bool byPlane;
    };
    // The first three cases change layout, colour or both; the last changes neither, so it checks
    // the plain copy.
    for (const Case& c : {Case{"rgb_by_plane", COLOR_RGB, true}, Case{"ybr_by_pixel", COLOR_YBR_FULL, false},
                          Case{"ybr_by_plane", COLOR_YBR_FULL, true}, Case{"rgb_by_pixel", COLOR_RGB, false}})
    {
        SCOPED_TRACE(c.name);
        UDcmNativeFrameCoder coder;
        const UCODER_OPTION option = NativeOption(c.coded, c.byPlane, COLOR_RGB, false);
        coder.SetOption(&option);
        coder.Read(stored.data(), static_cast<int32_t>(stored.size()));
        std::vector<unsigned char> out(stored.size());
        ASSERT_EQ(coder.DecodeInto(out.data(), static_cast<uint32_t>(out.size())), 1);
        for (int p = 0; p < pixels; ++p)
        {
            double s[3];
            // By plane, sample 1 of pixel 2 lies at 1 * 35 + 2 = 37; by pixel it lies at 2 * 3 + 1
            // = 7.
            for (int k = 0; k < 3; ++k)
                s[k] = c.byPlane ? stored[k * pixels + p] : stored[p * 3 + k];
            unsigned char expected[3];
            if (c.coded == COLOR_RGB)
            {
                for (int k = 0; k < 3; ++k)
                    expected[k] = static_cast<unsigned char>(s[k]);
            }
            else
            {
                // The samples are Y, Cb and Cr, with the two colour differences centred on 128.
                // When both are 128 the terms vanish and all three results equal Y.
                expected[0] = NativeClamp(s[0] + 1.402 * (s[2] - 128));
                expected[1] = NativeClamp(s[0] - 0.344136 * (s[1] - 128) - 0.714136 * (s[2] - 128));
                expected[2] = NativeClamp(s[0] + 1.772 * (s[1] - 128));
            }
            // One level of difference is accepted, so a conversion that rounds otherwise than
            // NativeClamp still passes.
            for (int k = 0; k < 3; ++k)
                ASSERT_LE(std::abs(int(out[p * 3 + k]) - int(expected[k])), 1) << "pixel " << p << " sample " << k;
        }
        // Decode and Write give the same bytes.
        ASSERT_EQ(coder.Decode(), 1);
        EXPECT_EQ(coder.Size(), stored.size());
        std::vector<unsigned char> written(stored.size());
        ASSERT_EQ(coder.Write(written.data(), static_cast<uint32_t>(written.size())), 1);
        EXPECT_EQ(written, out);
        // One byte less than the frame, 104 for 105, must be refused rather than cut short.
        EXPECT_EQ(coder.Write(written.data(), static_cast<uint32_t>(written.size() - 1)), 0);
    }
}

// One set of options serves both directions: Encode goes from the raw layout to the coded one and
// DecodeInto goes back. Both colours are RGB, so samples only move and the result must match
// exactly.
TEST(NativeFrameCoder, EncodeThenDecodeGivesTheFrameBack)
{
    const std::vector<unsigned char> rgb = NativeRandomFrame(7 * 5 * 3, 5);
    UDcmNativeFrameCoder coder;
    const UCODER_OPTION option = NativeOption(COLOR_RGB, true, COLOR_RGB, false);
    coder.SetOption(&option);
    coder.Read(rgb.data(), static_cast<int32_t>(rgb.size()));
    ASSERT_EQ(coder.Encode(), 1);
    std::vector<unsigned char> planes(rgb.size());
    ASSERT_EQ(coder.Write(planes.data(), static_cast<uint32_t>(planes.size())), 1);
    // The planes start at 0, 35 and 70 and must open with the three samples of the first pixel.
    // Without these checks a coder that never reordered anything would pass the round trip too.
    EXPECT_EQ(planes[0], rgb[0]);
    EXPECT_EQ(planes[35], rgb[1]);
    EXPECT_EQ(planes[70], rgb[2]);
    // The options are not set again, so they have to survive Encode and a second Read.
    coder.Read(planes.data(), static_cast<int32_t>(planes.size()));
    std::vector<unsigned char> back(rgb.size());
    ASSERT_EQ(coder.DecodeInto(back.data(), static_cast<uint32_t>(back.size())), 1);
    EXPECT_EQ(back, rgb);
}

TEST(NativeFrameCoder, FramesThatDoNotFitAreRefused)
{
    // 210 bytes, enough for the longest length in the cases, 7 * 5 * 6, so Read is never told of
    // more bytes than exist.
    const std::vector<unsigned char> stored = NativeRandomFrame(7 * 5 * 3 * 2, 3);
    struct Case
    {
        const char* name;
        UCODER_OPTION option;
        int32_t length;
        uint32_t capacity;
    };
    // Each row breaks one condition. The long input also gets a capacity of 106, so the output is
    // not what fails, and the 16-bit row has matching sizes of 210, so only the reordering of wide
    // samples is left to refuse.
    const std::vector<Case> cases = {
        {"short_input", NativeOption(COLOR_RGB, true, COLOR_RGB, false), 7 * 5 * 3 - 1, 7 * 5 * 3},
        {"long_input", NativeOption(COLOR_RGB, true, COLOR_RGB, false), 7 * 5 * 3 + 1, 7 * 5 * 3 + 1},
        {"small_output", NativeOption(COLOR_RGB, true, COLOR_RGB, false), 7 * 5 * 3, 7 * 5 * 3 - 1},
        {"wide_samples_by_plane", NativeOption(COLOR_RGB, true, COLOR_RGB, false, 16), 7 * 5 * 6, 7 * 5 * 6},
        {"no_size", NativeOption(COLOR_RGB, true, COLOR_RGB, false, 0), 7 * 5 * 3, 7 * 5 * 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UDcmNativeFrameCoder coder;
        coder.SetOption(&c.option);
        coder.Read(stored.data(), c.length);
        // The buffer is larger than the capacity passed in each case, so a write past the stated
        // capacity lands in the 0x33 filling and shows up instead of damaging memory.
        std::vector<unsigned char> out(stored.size(), 0x33);
        EXPECT_EQ(coder.DecodeInto(out.data(), c.capacity), 0);
        // Decode has a store of its own: only the output is too small there.
        EXPECT_EQ(coder.Decode(), std::string(c.name) == "small_output" ? 1 : 0);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned char b) { return b == 0x33; }));
    }
    // Wide grey samples are copied as they are.
    UDcmNativeFrameCoder grey;
    // Colour and layout are the same on both sides, so 16-bit samples pass here although the
    // by-plane case above refuses them: 35 pixels of two bytes make 70.
    const UCODER_OPTION option = NativeOption(COLOR_MONOCHROME2, false, COLOR_MONOCHROME2, false, 16);
    grey.SetOption(&option);
    grey.Read(stored.data(), 7 * 5 * 2);
    std::vector<unsigned char> out(7 * 5 * 2);
    ASSERT_EQ(grey.DecodeInto(out.data(), static_cast<uint32_t>(out.size())), 1);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), stored.begin()));
}
} // namespace
