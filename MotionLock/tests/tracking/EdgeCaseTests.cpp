// The plug-in's boundary cases through the loaded library: what it exports,
// calls out of order, null and unfit arguments, runs restarted without a
// reset, masks that exclude everything, and instances used in turn.

#include "MotionLockPlugin.h"
#include "SyntheticTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Border around the frame on each side, so the texture measures 200 x 160. It bounds how far a
// frame may be shifted: the largest offset used below is 14 px (frame 7 at 2 px a frame). A test
// that moves further than 20 px needs a larger margin.
constexpr int kMargin = 20;
constexpr int kFrames = 8;
// Fits the int16_t fields of a point and lies far outside the coordinates these tests expect,
// which run from -7 to 46, so an untouched element cannot pass for a tracked one.
constexpr int16_t kUnwritten = -999;

// Built on the first call and kept until the program ends. Every frame is cut from this one
// texture, so the true displacement between two frames is the difference of their offsets.
const Texture& SharedTexture()
{
    static const Texture texture(kWidth + 2 * kMargin, kHeight + 2 * kMargin, 2.5, 110.0, 35.0, 26);
    return texture;
}

// A frame of the texture moved by whole pixels.
std::vector<uint8_t> Frame(int dx, int dy)
{
    // CutFrame takes a generator. Starting a new one from the same seed in each call keeps a frame
    // independent of the frames cut before it, so cutting the same offset twice gives the same
    // pixels.
    Random unused(0);
    FrameLook look;
    look.dx = dx;
    look.dy = dy;
    return CutFrame(SharedTexture(), kWidth, kHeight, kMargin, look, unused);
}

// One element per frame, indices 0 to 7. It serves both as the array handed to the tracker and as
// the untouched pattern to compare with after a refused call.
std::vector<Mypoint> UnwrittenPoints()
{
    return std::vector<Mypoint>(kFrames, Mypoint(kUnwritten, kUnwritten));
}

// Mostly used to give a run its start point, which has to be in the array before the first frame
// is tracked, because later points are that point plus the displacement. The index is not checked
// and the values must fit int16_t.
void SetPoint(std::vector<Mypoint>& points, int index, int x, int y)
{
    // Field by field: the records' assignment operators live in the plug-in,
    // which this program does not link.
    points[index].x = static_cast<int16_t>(x);
    points[index].y = static_cast<int16_t>(y);
}

// Compares the whole array, so a stray write to any element shows up, not just one at the index
// being tracked. The size check comes first because the loop indexes b by the length of a.
bool SamePoints(const std::vector<Mypoint>& a, const std::vector<Mypoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

class MotionLockEdgeCases : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test calls through a
        // library that did not load.
        ASSERT_TRUE(m_plugin.Loaded());
        m_image.nWidth = kWidth;
        m_image.nHeight = kHeight;
        m_image.nFirstFrameIndex = 0;
        // Points into m_mask without owning it. A test may change the mask's bytes in place, but
        // resizing or replacing the vector would leave this pointer dangling.
        m_image.pMask = m_mask.data();
    }

    // Makes one call with the fixture's image record, where nFirstFrameIndex is 0, so frame k
    // belongs to points[k]. The instance may be null, but the other pointers are always set here;
    // tests that need them null or altered call m_plugin.Track directly.
    bool Track(MotionLockAlgm* instance, const std::vector<uint8_t>& frame, int index, bool first,
               std::vector<Mypoint>& points)
    {
        TrackingPara tracking;
        tracking.nFrameIndex = index;
        tracking.bFirstFrame = first ? 1 : 0;
        return m_plugin.Track(instance, frame.data(), &m_image, &tracking, points.data());
    }

    MotionLockPlugin m_plugin;
    // One byte per pixel, 19200 in all, where 1 includes a pixel and 0 excludes it. The
    // parentheses matter: braces would select the constructor that takes a list of elements
    // instead of a count and a value.
    std::vector<uint8_t> m_mask = std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight, 1);
    ImagePara m_image;
};

TEST_F(MotionLockEdgeCases, ExportsTheFourCFunctionsAndTheRecordOperatorsOnly)
{
    // The last four are the Itanium C++ ABI names of the records' copy assignment operators. Such
    // a name encodes namespace, class and parameter types, so a change to any of these makes the
    // lookup return null.
    for (const char* name : {"dllGetInstance", "dllDestroyInstance", "DynamicTracking", "ResetDynamicTrackParam",
                             "_ZN11UMotionLock9ImageParaaSERKS0_", "_ZN11UMotionLock12TrackingParaaSERKS0_",
                             "_ZN11UMotionLock7MypointaSERKS0_", "_ZN11UMotionLock9BlockParaaSERKS0_"})
        EXPECT_NE(dlsym(m_plugin.Handle(), name), nullptr) << name;
    // The tracking class stays inside the plug-in.
    for (const char* name : {"_ZN14MotionLockAlgmC1Ev", "_ZN14MotionLockAlgmD0Ev", "_ZN14MotionLockAlgm5ResetEv"})
        EXPECT_EQ(dlsym(m_plugin.Handle(), name), nullptr) << name;
}

TEST_F(MotionLockEdgeCases, NullInstanceIsRefusedOrIgnored)
{
    std::vector<Mypoint> points = UnwrittenPoints();
    const std::vector<uint8_t> frame = Frame(0, 0);
    EXPECT_FALSE(Track(nullptr, frame, 0, true, points));
    EXPECT_FALSE(Track(nullptr, frame, 1, false, points));
    // Neither call returns anything to check: the test shows that they come back, and the
    // comparison below covers all four calls at once.
    m_plugin.Reset(nullptr);
    m_plugin.DestroyInstance(nullptr);
    EXPECT_TRUE(SamePoints(points, UnwrittenPoints()));
}

TEST_F(MotionLockEdgeCases, TrackingOutsideARunReturnsFalseAndWritesNothing)
{
    ScopedInstance instance(m_plugin);
    std::vector<Mypoint> points = UnwrittenPoints();
    const std::vector<uint8_t> start = Frame(0, 0);
    const std::vector<uint8_t> moved = Frame(2, 1);

    EXPECT_FALSE(Track(instance.Get(), moved, 1, false, points)) << "before any first frame";
    EXPECT_TRUE(SamePoints(points, UnwrittenPoints()));

    SetPoint(points, 0, 0, 0);
    ASSERT_TRUE(Track(instance.Get(), start, 0, true, points));
    m_plugin.Reset(instance.Get());
    // Taken after the valid first frame and the reset, so the comparison sees only what the
    // refused call does.
    const std::vector<Mypoint> before = points;
    EXPECT_FALSE(Track(instance.Get(), moved, 1, false, points)) << "after a reset";
    EXPECT_TRUE(SamePoints(points, before));
}

// Each row sets exactly one flag, so a refusal can be put down to that argument alone.
struct NullCase
{
    const char* name;
    bool nullFrame;
    bool nullImage;
    bool nullTracking;
    bool nullPoints;
};

const NullCase kNullCases[] = {
    {"frame", true, false, false, false},
    {"image record", false, true, false, false},
    {"tracking record", false, false, true, false},
    {"point array", false, false, false, true},
};

TEST_F(MotionLockEdgeCases, NullArgumentsReturnFalseAndLeaveTheRunAsItWas)
{
    const std::vector<uint8_t> start = Frame(0, 0);
    const std::vector<uint8_t> moved = Frame(4, -3);
    for (const NullCase& c : kNullCases)
    {
        SCOPED_TRACE(c.name);
        ScopedInstance instance(m_plugin);
        std::vector<Mypoint> points = UnwrittenPoints();
        SetPoint(points, 0, 0, 0);
        // The order matters. The first pass refuses a first frame and then starts a valid run; the
        // second pass refuses a tracking step inside that run, which the valid step after the loop
        // then continues.
        for (bool first : {true, false})
        {
            TrackingPara tracking;
            tracking.nFrameIndex = first ? 0 : 1;
            tracking.bFirstFrame = first ? 1 : 0;
            const std::vector<Mypoint> before = points;
            EXPECT_FALSE(m_plugin.Track(instance.Get(), c.nullFrame ? nullptr : (first ? start : moved).data(),
                                        c.nullImage ? nullptr : &m_image, c.nullTracking ? nullptr : &tracking,
                                        c.nullPoints ? nullptr : points.data()))
                << (first ? "first frame" : "tracking");
            EXPECT_TRUE(SamePoints(points, before));
            if (first)
            {
                // A refused first frame starts no run.
                EXPECT_FALSE(Track(instance.Get(), moved, 1, false, points));
                ASSERT_TRUE(Track(instance.Get(), start, 0, true, points));
            }
        }
        // The refused step left the run intact.
        ASSERT_TRUE(Track(instance.Get(), moved, 1, false, points));
        // The start point is (0, 0), so the point equals the frame's offset. A refused call that
        // had replaced the reference or moved the position would show here.
        EXPECT_EQ(points[1].x, 4);
        EXPECT_EQ(points[1].y, -3);
    }
}

TEST_F(MotionLockEdgeCases, FramesTheRunCannotTakeAreRefused)
{
    const std::vector<uint8_t> start = Frame(0, 0);
    const std::vector<uint8_t> moved = Frame(1, 1);
    struct FirstFrameCase
    {
        const char* name;
        int width;
        int height;
        bool nullMask;
    };
    // 40000 exceeds 32767, the largest int16_t coordinate. The frame and mask buffers hold only
    // 19200 bytes, so these sizes must be refused before any pixel is read.
    const FirstFrameCase firstCases[] = {
        {"zero width", 0, kHeight, false},   {"negative height", kWidth, -1, false},
        {"wider than a point can hold", 40000, 1, false}, {"no mask", kWidth, kHeight, true},
    };
    for (const FirstFrameCase& c : firstCases)
    {
        SCOPED_TRACE(c.name);
        ScopedInstance instance(m_plugin);
        std::vector<Mypoint> points = UnwrittenPoints();
        ImagePara image = m_image;
        image.nWidth = c.width;
        image.nHeight = c.height;
        image.pMask = c.nullMask ? nullptr : m_mask.data();
        TrackingPara tracking;
        tracking.bFirstFrame = 1;
        EXPECT_FALSE(m_plugin.Track(instance.Get(), start.data(), &image, &tracking, points.data()));
        // This call uses the fixture's valid image record, so it can fail only because the refused
        // first frame left no run behind.
        EXPECT_FALSE(Track(instance.Get(), moved, 1, false, points)) << "no run was started";
    }

    ScopedInstance instance(m_plugin);
    std::vector<Mypoint> points = UnwrittenPoints();
    // The run below starts at frame 12 with a first index of 10, so its start point belongs in
    // element 12 - 10 = 2.
    SetPoint(points, 2, 0, 0);
    ImagePara image = m_image;
    image.nFirstFrameIndex = 10;
    TrackingPara tracking;
    tracking.nFrameIndex = 12;
    tracking.bFirstFrame = 1;
    ASSERT_TRUE(m_plugin.Track(instance.Get(), start.data(), &image, &tracking, points.data()));
    const std::vector<Mypoint> before = points;
    tracking.bFirstFrame = 0;

    tracking.nFrameIndex = 9;  // before the first element of the point array
    EXPECT_FALSE(m_plugin.Track(instance.Get(), moved.data(), &image, &tracking, points.data()));
    ImagePara narrower = image;
    narrower.nWidth = kWidth - 1;  // a frame of another size than the run's
    // Frame 13 maps to element 3, which is in range, so the width is the only reason left to
    // refuse the call. The same index succeeds below with the right width.
    tracking.nFrameIndex = 13;
    EXPECT_FALSE(m_plugin.Track(instance.Get(), moved.data(), &narrower, &tracking, points.data()));
    EXPECT_TRUE(SamePoints(points, before));

    ASSERT_TRUE(m_plugin.Track(instance.Get(), moved.data(), &image, &tracking, points.data()));
    EXPECT_EQ(points[3].x, 1);
    EXPECT_EQ(points[3].y, 1);
}

// The expected point is the start point plus the offset: from (7, -2), a move of (5, 0) must give
// (12, -2). Pairing equal offsets with different start points shows that the caller's point is
// added and not replaced.
struct StepCase
{
    const char* name;
    int dx;
    int dy;
    Mypoint startPoint;
    Mypoint expected;
};

const StepCase kStepCases[] = {
    // The zero offset costs 0 and wins both passes.
    {"identical frame", 0, 0, Mypoint(0, 0), Mypoint(0, 0)},
    {"identical frame, caller's start point", 0, 0, Mypoint(7, -2), Mypoint(7, -2)},
    // The coarse pass stops at +3 or +6; the fine pass reaches +5.
    {"five pixels right", 5, 0, Mypoint(0, 0), Mypoint(5, 0)},
    {"five pixels right, caller's start point", 5, 0, Mypoint(7, -2), Mypoint(12, -2)},
    {"up and left", -4, -7, Mypoint(0, 0), Mypoint(-4, -7)},
};

TEST_F(MotionLockEdgeCases, OneStepAfterTheStartFrame)
{
    const std::vector<uint8_t> start = Frame(0, 0);
    for (const StepCase& c : kStepCases)
    {
        SCOPED_TRACE(c.name);
        ScopedInstance instance(m_plugin);
        std::vector<Mypoint> points = UnwrittenPoints();
        SetPoint(points, 0, c.startPoint.x, c.startPoint.y);
        ASSERT_TRUE(Track(instance.Get(), start, 0, true, points));
        ASSERT_TRUE(Track(instance.Get(), Frame(c.dx, c.dy), 1, false, points));
        EXPECT_EQ(points[1].x, c.expected.x);
        EXPECT_EQ(points[1].y, c.expected.y);
        EXPECT_EQ(points[0].x, c.startPoint.x) << "the start frame's point is the caller's";
    }
}

TEST_F(MotionLockEdgeCases, EmptyMaskKeepsEveryFrameAtTheStartPoint)
{
    // Filled in place, so m_image.pMask stays valid.
    std::fill(m_mask.begin(), m_mask.end(), 0);
    ScopedInstance instance(m_plugin);
    std::vector<Mypoint> points = UnwrittenPoints();
    SetPoint(points, 0, 3, -1);
    ASSERT_TRUE(Track(instance.Get(), Frame(0, 0), 0, true, points));
    for (int k = 1; k < kFrames; ++k)
    {
        // The frames really do move, and the step still succeeds. Were the mask ignored, frame 7
        // would land at (3 + 14, -1 - 7) = (17, -8) instead of staying at (3, -1).
        ASSERT_TRUE(Track(instance.Get(), Frame(2 * k, -k), k, false, points));
        EXPECT_EQ(points[k].x, 3) << "frame " << k;
        EXPECT_EQ(points[k].y, -1) << "frame " << k;
    }
}

TEST_F(MotionLockEdgeCases, ANewRunAfterAResetFillsEarlierFramesAndLeavesTheStartPoint)
{
    // Frames 0..7 moved 2 px right and 1 px down per frame; start at frame 4.
    constexpr int kStart = 4;
    ScopedInstance instance(m_plugin);
    std::vector<Mypoint> points = UnwrittenPoints();
    SetPoint(points, kStart, 40, 30);
    ASSERT_TRUE(Track(instance.Get(), Frame(2 * kStart, kStart), kStart, true, points));
    for (int k = kStart + 1; k < kFrames; ++k)
        ASSERT_TRUE(Track(instance.Get(), Frame(2 * k, k), k, false, points));
    // Ends the forward run so that the backward one can start from the same frame. Nothing
    // rewrites the points in between, so elements 4 to 7 must survive both the reset and the
    // second run.
    m_plugin.Reset(instance.Get());
    ASSERT_TRUE(Track(instance.Get(), Frame(2 * kStart, kStart), kStart, true, points));
    for (int k = kStart - 1; k >= 0; --k)
        ASSERT_TRUE(Track(instance.Get(), Frame(2 * k, k), k, false, points));
    for (int k = 0; k < kFrames; ++k)
    {
        // Frame 0 is expected at (40 - 8, 30 - 4) = (32, 26) and frame 7 at (40 + 6, 30 + 3) =
        // (46, 33).
        EXPECT_EQ(points[k].x, 40 + 2 * (k - kStart)) << "frame " << k;
        EXPECT_EQ(points[k].y, 30 + (k - kStart)) << "frame " << k;
    }
}

TEST_F(MotionLockEdgeCases, AFirstFrameWithoutResetStartsAFreshRunAndFreesTheOldOne)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "needs LeakSanitizer to see the released buffers";
#else
    {
        // The inner scope destroys the instance before the leak check, so buffers still owned by
        // the second run are not in question there.
        ScopedInstance instance(m_plugin);
        std::vector<Mypoint> points = UnwrittenPoints();
        SetPoint(points, 0, 0, 0);
        ASSERT_TRUE(Track(instance.Get(), Frame(0, 0), 0, true, points));
        ASSERT_TRUE(Track(instance.Get(), Frame(3, 3), 1, false, points));
        // A new run at frame 5, on a texture moved elsewhere, with no reset:
        // the new start frame is the reference from now on.
        SetPoint(points, 5, 0, 0);
        ASSERT_TRUE(Track(instance.Get(), Frame(-6, 2), 5, true, points));
        ASSERT_TRUE(Track(instance.Get(), Frame(-2, 0), 6, false, points));
        // Measured from the new start frame: -2 - (-6) = 4 and 0 - 2 = -2. Against the first run's
        // reference at (0, 0) the frame's offset would be (-2, 0).
        EXPECT_EQ(points[6].x, 4);
        EXPECT_EQ(points[6].y, -2);
    }
    // The first run's buffers are no longer reachable: a plug-in that
    // overwrote their owners would leak them here.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST_F(MotionLockEdgeCases, InstancesUsedInTurnStayIndependent)
{
    ScopedInstance a(m_plugin);
    ScopedInstance b(m_plugin);
    std::vector<Mypoint> pointsA = UnwrittenPoints();
    std::vector<Mypoint> pointsB = UnwrittenPoints();
    SetPoint(pointsA, 0, 0, 0);
    SetPoint(pointsB, 0, 0, 0);
    ASSERT_TRUE(Track(a.Get(), Frame(0, 0), 0, true, pointsA));
    // The second instance starts on a different frame, so a shared reference would show at once:
    // frame 1 of the first, at (1, 0), would be measured from (5, 5) and give (-4, -5) instead of
    // (1, 0).
    ASSERT_TRUE(Track(b.Get(), Frame(5, 5), 0, true, pointsB));
    for (int k = 1; k < kFrames; ++k)
    {
        ASSERT_TRUE(Track(a.Get(), Frame(k, 0), k, false, pointsA));
        ASSERT_TRUE(Track(b.Get(), Frame(5, 5 - k), k, false, pointsB));
        EXPECT_EQ(pointsA[k].x, k);
        EXPECT_EQ(pointsA[k].y, 0);
        // Relative to its own start at (5, 5), the frame at (5, 5 - k) has moved by (0, -k), a
        // different direction from the first instance's path, so swapped state cannot go
        // unnoticed.
        EXPECT_EQ(pointsB[k].x, 0);
        EXPECT_EQ(pointsB[k].y, -k);
    }
}
}  // namespace
