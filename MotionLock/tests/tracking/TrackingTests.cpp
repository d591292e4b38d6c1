// The tracker through the plug-in loaded by path, as the program uses it:
// frames cut from a smooth random texture at known offsets, tracked forward
// and backward from a start frame in the middle of the loop, the points
// compared with the true displacement from the start frame.

#include "MotionLockPlugin.h"
#include "SyntheticTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{
using motionlock_test::CutFrame;
using motionlock_test::FrameLook;
using motionlock_test::MotionLockPlugin;
using motionlock_test::Random;
using motionlock_test::ScopedInstance;
using motionlock_test::Texture;
using UMotionLock::ImagePara;
using UMotionLock::Mypoint;
using UMotionLock::TrackingPara;

constexpr int kTrackingWidth = 200;
constexpr int kTrackingHeight = 150;
constexpr int kTrackingMargin = 32;
// Frame indices of a loop need not start at 0: the point array maps
// nFirstFrameIndex to its first element.
constexpr int kFirstIndex = 100;
// Written by the test before tracking, so a point the tracker never wrote
// shows up.
constexpr Mypoint kTrackingUnwritten{-999, -999};

const Texture& TrackingSharedTexture()
{
    // Grey levels of mean 110 and standard deviation 35, correlated over a
    // few pixels like speckle after smoothing.
    static const Texture texture(kTrackingWidth + 2 * kTrackingMargin, kTrackingHeight + 2 * kTrackingMargin, 2.5, 110.0, 35.0, 38);
    return texture;
}

std::vector<uint8_t> FullMask()
{
    return std::vector<uint8_t>(static_cast<size_t>(kTrackingWidth) * kTrackingHeight, 1);
}

// Excludes the left part of the frame (as outside a scan sector) and a
// rectangle inside the block (as a shadow): both cut into the block, while
// the block centre stays in the mask at every true position (a candidate
// whose centre is masked is never taken).
std::vector<uint8_t> PartialMask()
{
    std::vector<uint8_t> mask = FullMask();
    for (int y = 0; y < kTrackingHeight; ++y)
        for (int x = 0; x < kTrackingWidth; ++x)
            if (x < 72 || (x >= 120 && x < 140 && y >= 55 && y < 80))
                mask[static_cast<size_t>(y) * kTrackingWidth + x] = 0;
    return mask;
}

ImagePara MakeImagePara(const std::vector<uint8_t>& mask)
{
    ImagePara image;
    image.nWidth = kTrackingWidth;
    image.nHeight = kTrackingHeight;
    image.nFirstFrameIndex = kFirstIndex;
    image.pMask = mask.data();
    return image;
}

TrackingPara MakeTrackingPara(int frame, int start, bool first)
{
    TrackingPara tracking;
    tracking.nFrameIndex = kFirstIndex + frame;
    tracking.nStartFrameIndex = kFirstIndex + start;
    tracking.bFirstFrame = first ? 1 : 0;
    return tracking;
}

struct Loop
{
    std::vector<FrameLook> looks;
    std::vector<std::vector<uint8_t>> frames;
};

Loop MakeLoop(const std::vector<FrameLook>& looks, uint32_t noiseSeed)
{
    Loop loop;
    loop.looks = looks;
    Random random(noiseSeed);
    for (const FrameLook& look : looks)
        loop.frames.push_back(CutFrame(TrackingSharedTexture(), kTrackingWidth, kTrackingHeight, kTrackingMargin, look, random));
    return loop;
}

// Tracks the loop as the program does: forward from the start frame, a
// reset, then backward from the start frame again. The start frame's point
// is (0, 0), so every other point is the displacement from the start frame.
std::vector<Mypoint> TrackLoop(const MotionLockPlugin& plugin, const Loop& loop, int start,
                               const std::vector<uint8_t>& mask)
{
    const int count = static_cast<int>(loop.frames.size());
    std::vector<Mypoint> points(count, kTrackingUnwritten);
    // Set field by field: the records' assignment operators live in the
    // plug-in, which this program does not link.
    points[start].x = 0;
    points[start].y = 0;
    ScopedInstance instance(plugin);
    const ImagePara image = MakeImagePara(mask);
    for (int direction : {1, -1})
    {
        TrackingPara first = MakeTrackingPara(start, start, true);
        EXPECT_TRUE(plugin.Track(instance.Get(), loop.frames[start].data(), &image, &first, points.data()));
        for (int k = start + direction; k >= 0 && k < count; k += direction)
        {
            TrackingPara step = MakeTrackingPara(k, start, false);
            EXPECT_TRUE(plugin.Track(instance.Get(), loop.frames[k].data(), &image, &step, points.data()))
                << "frame " << k;
        }
        plugin.Reset(instance.Get());
    }
    return points;
}

class MotionLockTracking : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_plugin.Loaded()); }

    MotionLockPlugin m_plugin;
};

// ---------------------------------------------------------------------------
// Integer rigid motion: every point exact.

// Positions relative to the start frame (index 10): at most 6 px a frame
// and 15 px in all, rising and falling on both sides of the start.
const std::vector<int> kPathX = {-12, -8, -3, 1, 5, 9, 12, 15, 11, 6, 0, 6, 12, 15, 14, 8, 2, -4, -10, -15, -9};
const std::vector<int> kPathY = {3, 5, 1, -2, -6, -10, -13, -9, -4, -1, 0, -3, -7, -11, -15, -12, -6, 0, 5, 10, 14};
constexpr int kPathStart = 10;

struct IntegerCase
{
    const char* name;
    bool moveX;
    bool moveY;
    double ramp;  // gain rise from the first to the last frame
    bool partialMask;
};

const IntegerCase kIntegerCases[] = {
    {"HorizontalOnly", true, false, 0.0, false},
    {"VerticalOnly", false, true, 0.0, false},
    {"Diagonal", true, true, 0.0, false},
    {"BrightnessRamp30Percent", true, true, 0.3, false},
    {"PartialMask", true, true, 0.0, true},
    {"RampAndPartialMask", true, true, 0.3, true},
};

TEST_F(MotionLockTracking, IntegerMotionIsTrackedExactlyForwardAndBackward)
{
    for (const IntegerCase& c : kIntegerCases)
    {
        SCOPED_TRACE(c.name);
        std::vector<FrameLook> looks;
        const int count = static_cast<int>(kPathX.size());
        for (int k = 0; k < count; ++k)
        {
            FrameLook look;
            look.dx = c.moveX ? kPathX[k] : 0;
            look.dy = c.moveY ? kPathY[k] : 0;
            look.gain = 1.0 + c.ramp * k / (count - 1);
            looks.push_back(look);
        }
        const std::vector<uint8_t> mask = c.partialMask ? PartialMask() : FullMask();
        const std::vector<Mypoint> points = TrackLoop(m_plugin, MakeLoop(looks, 1), kPathStart, mask);
        for (int k = 0; k < count; ++k)
        {
            EXPECT_EQ(points[k].x, static_cast<int>(looks[k].dx)) << "frame " << k;
            EXPECT_EQ(points[k].y, static_cast<int>(looks[k].dy)) << "frame " << k;
        }
    }
}

// ---------------------------------------------------------------------------
// Sub-pixel and noisy motion: bounded error, no drift.

struct ErrorStats
{
    double worstX = 0.0;
    double worstY = 0.0;
    double mean = 0.0;  // over both axes of every frame but the start
};

ErrorStats CompareWithTruth(const std::vector<Mypoint>& points, const Loop& loop, int start)
{
    ErrorStats stats;
    double sum = 0.0;
    int terms = 0;
    for (size_t k = 0; k < points.size(); ++k)
    {
        if (static_cast<int>(k) == start)
            continue;
        const double ex = std::abs(points[k].x - (loop.looks[k].dx - loop.looks[start].dx));
        const double ey = std::abs(points[k].y - (loop.looks[k].dy - loop.looks[start].dy));
        stats.worstX = std::max(stats.worstX, ex);
        stats.worstY = std::max(stats.worstY, ey);
        sum += ex + ey;
        terms += 2;
    }
    stats.mean = sum / terms;
    return stats;
}

// A breathing-like motion of fractional offsets: a slow swing with a faster
// one on top, under 6 px a frame.
std::vector<FrameLook> SubPixelLooks(int count, double noise)
{
    std::vector<FrameLook> looks;
    for (int k = 0; k < count; ++k)
    {
        FrameLook look;
        look.dx = 7.0 * std::sin(2.0 * M_PI * k / 60.0 + 0.3) + 2.2 * std::sin(2.0 * M_PI * k / 23.0);
        look.dy = 5.0 * std::sin(2.0 * M_PI * k / 45.0) + 1.7 * std::cos(2.0 * M_PI * k / 17.0 + 1.0);
        look.noise = noise;
        looks.push_back(look);
    }
    return looks;
}

TEST_F(MotionLockTracking, SubPixelMotionStaysWithinOnePixelWithoutDriftOver150Frames)
{
    // The start frame sits early, so the forward run is long enough for any
    // drift to show.
    constexpr int kStart = 20;
    const Loop loop = MakeLoop(SubPixelLooks(150, 0.0), 2);
    const std::vector<Mypoint> points = TrackLoop(m_plugin, loop, kStart, FullMask());
    const ErrorStats stats = CompareWithTruth(points, loop, kStart);
    EXPECT_LE(stats.worstX, 1.0);
    EXPECT_LE(stats.worstY, 1.0);
    EXPECT_LE(stats.mean, 0.5);
}

TEST_F(MotionLockTracking, NoisyFramesStayWithinOneAndAHalfPixels)
{
    // Independent noise of sigma 10 grey levels in every frame, the start
    // frame included, on the texture of sigma 35.
    constexpr int kStart = 30;
    const Loop loop = MakeLoop(SubPixelLooks(60, 10.0), 3);
    const std::vector<Mypoint> points = TrackLoop(m_plugin, loop, kStart, FullMask());
    const ErrorStats stats = CompareWithTruth(points, loop, kStart);
    EXPECT_LE(stats.worstX, 1.5);
    EXPECT_LE(stats.worstY, 1.5);
    EXPECT_LE(stats.mean, 0.6);
}
}  // namespace
