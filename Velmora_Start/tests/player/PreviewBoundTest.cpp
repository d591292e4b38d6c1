// The launcher's preview makes a picture of each file's image size only for
// a file whose first frame the reader's checks pass: a loop of a few
// kilobytes whose image claims up to 2 GB is left out of the timeline, with
// the reader's line, no block of its size is asked for, and the sound loop
// beside it plays as its own.

#include "CaptureLogOutput.h"
#include "DicomFixture.h"
#include "LargestAllocation.h"
#include "OversizedFrames.h"
#include "ScopedLargeBufPools.h"
#include "StartTestApp.h"
#include "UDicomPlayerController.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class PreviewBoundTest : public ::testing::Test
{
protected:
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ScopedStartConfig m_Config;
    ScopedDicomLibrary m_Library;
    ScopedTempDir m_Folder;
};

TEST_F(PreviewBoundTest, ALoopThatClaimsMoreThanItHoldsIsLeftOutBeforeItsPictureIsMade)
{
    std::vector<oversized_frames::Case> cases;
    for (const oversized_frames::Case& c : oversized_frames::Cases())
        if (c.samples == 3 && c.kind != nullptr && std::string(c.kind) != "native pixel data")
            cases.push_back(c);
    ASSERT_EQ(cases.size(), 3u);
    const std::string sound = m_Folder / "sound.dcm";
    std::vector<dicom_fixture::Spec> specs = {
        {sound, {"--rows", "6", "--columns", "8", "--photometric", "RGB", "--frames", "4", "--compress", "rle"}}};
    for (const oversized_frames::Case& c : cases)
    {
        std::vector<std::string> options = {"--pattern", "random", "--sop-uid", "1.2.3.32." + std::to_string(specs.size())};
        options.insert(options.end(), c.options.begin(), c.options.end());
        specs.push_back({m_Folder / (std::string(c.name) + ".dcm"), options});
    }
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        ScopedCaptureLog log;
        largest_allocation::Watch watch;
        UDicomPlayerController controller({specs[i + 1].path, sound});
        if (watch.Watching())
        {
            EXPECT_LT(watch.Largest(), size_t{1} << 20);
        }
        // Only the sound loop's four frames.
        ASSERT_EQ(controller.frameCount(), 4);
        QPixmap pixmap;
        ASSERT_TRUE(controller.getPixmap(3, pixmap, nullptr));
        EXPECT_EQ(pixmap.width(), 8);
        EXPECT_EQ(pixmap.height(), 6);
        const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.dicom");
        ASSERT_EQ(lines.size(), 1u);
        const std::string expected = oversized_frames::Refusal(cases[i], "1.2.3.32." + std::to_string(i + 1));
        EXPECT_EQ(lines[0].text.substr(0, expected.size()), expected);
    }
}
} // namespace
