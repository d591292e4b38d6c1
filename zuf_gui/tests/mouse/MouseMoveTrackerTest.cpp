#include "UMouseMoveTracker.h"

#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiConfigRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The tracker is process-wide: every test leaves it off and empty.
void SwitchOff(UMouseMoveTracker* tracker)
{
    if (tracker->IsTracking())
    {
        ScopedAssertRecorder quiet;
        tracker->EnableTrack();
    }
}

const std::string kStars = std::string(50, '*') + "\n";
} // namespace

TEST(MouseMoveTracker, WritesEverySeriesInNameOrderWithItsSummaryAndAppends)
{
    ScopedGuiConfigRoot root("[CONFIG]\nMouseMoveRecord=%ZufGuiDataDir%/moves.txt\n");
    root.WriteData("moves.txt", "earlier\n");
    UMouseMoveTracker* tracker = UMouseMoveTracker::GetInstance();
    SwitchOff(tracker);

    tracker->RecordTrack("ignored", 1, 1); // off: not kept
    tracker->EnableTrack();
    ASSERT_TRUE(tracker->IsTracking());
    const int xs[] = {5, 3, 3, 9, 9, 1};
    const int ys[] = {0, 7, -2, 4, 8, 6};
    for (int i = 0; i < 6; ++i)
        tracker->RecordTrack("raw", xs[i], ys[i]);
    tracker->RecordTrack("acc", -4, 2);
    tracker->RecordTrack("ac", 0, 0);
    UMouseMoveTracker copy(*tracker); // a copy shares the series
    copy.RecordTrack("ac", 2, -1);

    ScopedAssertRecorder asserts;
    tracker->EnableTrack();
    EXPECT_FALSE(tracker->IsTracking());
    EXPECT_EQ(asserts.Count(), 0u);
    const std::string expected =
        "earlier\n"
        "ac:\n(0, 0)  (2, -1)  \n"
        "count = 2, minX = 0, minY = -1, minP = (0, 0), maxX = 2, maxY = 0, maxP = (2, -1)\n"
        "acc:\n(-4, 2)  \n"
        "count = 1, minX = -4, minY = 2, minP = (-4, 2), maxX = -4, maxY = 2, maxP = (-4, 2)\n"
        "raw:\n(5, 0)  (3, 7)  (3, -2)  (9, 4)  (9, 8)  \n(1, 6)  \n"
        "count = 6, minX = 1, minY = -2, minP = (1, 6), maxX = 9, maxY = 8, maxP = (9, 8)\n" +
        kStars;
    EXPECT_EQ(ReadWholeFile(root.DataDir() + "/moves.txt"), expected);

    // Switched off, it starts empty: on and off again writes only the stars.
    tracker->EnableTrack();
    tracker->EnableTrack();
    EXPECT_EQ(ReadWholeFile(root.DataDir() + "/moves.txt"), expected + kStars);
}

TEST(MouseMoveTracker, AMissingLocationIsReportedAndTheSeriesAreStillDiscarded)
{
    ScopedGuiConfigRoot root("[CONFIG]\nOther=/x\n");
    UMouseMoveTracker* tracker = UMouseMoveTracker::GetInstance();
    SwitchOff(tracker);
    tracker->EnableTrack();
    tracker->RecordTrack("raw", 1, 2);
    {
        ScopedAssertRecorder asserts;
        tracker->EnableTrack();
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"path"});
    }
    root.WriteData("envconfig.ini", "[CONFIG]\nMouseMoveRecord=%ZufGuiDataDir%/nowhere/moves.txt\n");
    UZufGuiConfigManager::ReleaseResource();
    tracker->EnableTrack();
    ScopedAssertRecorder asserts;
    tracker->EnableTrack();
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"open"});
}
