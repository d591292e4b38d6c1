/*
 * Checks that screen-capture files are refused by UScreenCapFile and that UScreenCapFileSource,
 * built on a path, behaves as a source without frames. Both tests collect the log first, make
 * their calls, and then match the lines by position, so the order of calls fixes the order of the
 * expected messages.
 */
#include "UScreenCapFile.h"
#include "UScreenCapFileSource.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "UDIB.h"

#include <gtest/gtest.h>

#include <string>

// No screen-capture file layout is known: every file is refused with the
// reason logged, and nothing is read from it.
TEST(ScreenCapFileTest, EveryFileIsRefusedWithTheReasonLogged)
{
    ScopedTempDir dir;
    const std::string existing = dir / "capture.cin";
    // A present file with 4096 bytes shows that the refusal does not come from a missing or empty
    // file.
    WriteWholeFile(existing, std::string(4096, '\x5A'));
    const std::string missing = dir / "missing.cin";
    ScopedCaptureLog log;
    UScreenCapFile file;
    EXPECT_FALSE(file.OpenFile(nullptr));
    EXPECT_FALSE(file.OpenFile(existing.c_str()));
    EXPECT_FALSE(file.OpenFile(missing.c_str()));
    const auto lines = log.LinesOf("zuvavir.utility");
    // One line for each of the three refusals, in call order; the ASSERT protects the indexing
    // below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].text.find("no path"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find(existing + " not opened: the screen-capture file format is not known"),
              std::string::npos)
        << lines[1].text;
    EXPECT_NE(lines[2].text.find(missing), std::string::npos) << lines[2].text;

    EXPECT_EQ(file.GetFrameWidth(), 0);
    EXPECT_EQ(file.GetFrameHeight(), 0);
    EXPECT_EQ(file.GetFrameCount(), 0);
    UDIB dib(1, 1, 32, nullptr);
    // Index 0 fails like the others, since with a frame count of 0 no index is in range.
    for (int index : {-1, 0, 1, 1000})
        EXPECT_FALSE(file.GetFrameImage(index, dib)) << index;
    // The bitmap keeps its size and depth: nothing was written into it.
    EXPECT_EQ(dib.Width(), 1);
    EXPECT_EQ(dib.Height(), 1);
    EXPECT_EQ(dib.BitCount(), 32);
}

TEST(ScreenCapFileTest, TheSourceNeverConnectsAndHasNoFrames)
{
    ScopedTempDir dir;
    const std::string path = dir / "capture.cin";
    WriteWholeFile(path, "not a capture");
    ScopedCaptureLog log;
    // The cast gives both list elements the type const char*, which the deduced initializer list
    // requires.
    for (const char* source : {path.c_str(), static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(source ? source : "(null)");
        UScreenCapFileSource capture(nullptr, 7, source);
        EXPECT_FALSE(capture.Connect());
        EXPECT_FALSE(capture.Connected());
        EXPECT_EQ(capture.TotalOfFrames(), 0);
        EXPECT_EQ(capture.FrameWidth(), 0);
        EXPECT_EQ(capture.FrameHeight(), 0);
        EXPECT_EQ(capture.FrameRates(), 0);
        // A depth of 24 is reported even though width, height and frame count are all 0.
        EXPECT_EQ(capture.BitCount(), 24);
        EXPECT_EQ(capture.CurrentFrameNo(), 0);
        // Already at the end without a single frame, so a loop that runs until EndOfFrames stops
        // at once.
        EXPECT_TRUE(capture.EndOfFrames());
        UDIB dib;
        EXPECT_FALSE(capture.GetFrame(&dib, 0));
        EXPECT_FALSE(capture.GetFrame(&dib));
        EXPECT_FALSE(capture.GetFrame(nullptr));
        capture.Reset();
        EXPECT_EQ(capture.CurrentFrameNo(), 0);
        // Sound calls succeed although nothing is connected, and Disconnect below does too.
        EXPECT_TRUE(capture.PlaySound(0, 16, true));
        EXPECT_TRUE(capture.EndOfSound());
        EXPECT_TRUE(capture.Disconnect());
    }
    const auto lines = log.LinesOf("zuvavir.utility");
    // Two sources leave two lines in total, so the failed GetFrame calls log nothing of their own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find(path), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("no path"), std::string::npos) << lines[1].text;
}
