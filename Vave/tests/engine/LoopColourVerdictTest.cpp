// The colour of a loop's contrast image as the exam tells it from the
// frames of its loop, converted chunk by chunk: loops of 250 frames (three
// chunks) made by the loop script and coded by DCMTK (dcmcjpeg, dcmcjpls),
// their conversion held in the test after a chunk. A frame that tells
// decides (the first frame without loss); past a first frame that cannot
// tell, the verdict goes as far as the conversion has come and no further,
// decides as soon as a converted frame tells, and waits for the whole loop
// only when no frame before its end tells: grey when none ever held colour,
// unsure when one could not be told.

#include "BoundedWait.h"
#include "ConversionChunkHold.h"
#include "FileTestSupport.h"
#include "ScopedVaveExam.h"
#include "UDcm2RgbUtil.h"
#include "UVavePrivateDefaults.h"
#include "UVaveRgbFrameReader.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kVerdictLoopFrames = 250;

// Lets every chunk through as the scope ends, before the exam waits for
// its conversion.
struct LetAllThrough
{
    vave_test::ConversionChunkHold& hold;
    ~LetAllThrough() { hold.LetThrough(1 << 20); }
};

std::string VerdictMapFile(const std::string& folder)
{
    const std::string path = folder + "/default-map.txt";
    std::ofstream out(path);
    for (const UVavePrivateDefaults::Rgb& c : UVavePrivateDefaults().m_DefaultColorMap)
        out << int(c.r) << " " << int(c.g) << " " << int(c.b) << "\n";
    return path;
}
} // namespace

TEST(LoopColourVerdictTest, TheVerdictGoesAsFarAsTheConversionHasComeAndDecidesAtTheFirstFrameThatTells)
{
    ScopedTempDir temp;
    const std::string map = VerdictMapFile(temp.Path());
    // Two images of 40 x 38; the bolus reaches the middle of the first from
    // frame 100 on (its pace 20 times the script's), so that the frames of
    // the first chunk are as before it.
    const std::vector<std::string> image = {"--rows", "48", "--columns", "100", "--frames",
                                            std::to_string(kVerdictLoopFrames), "--frame-rate", "10", "--region",
                                            "2,2,42,40,0.1,0.1", "--region", "52,2,92,40,0.1,0.1", "--bolus-pace",
                                            "20"};
    const std::vector<std::string> darkMap = {"--speckle", "0,11", "--map-regions", "0", "--colour-map", map,
                                              "--bolus-regions", "0"};
    const std::vector<std::string> jpeg50 = {"--compress", "jpeg-baseline", "--compress-args", "+q 50"};
    struct VerdictCase
    {
        const char* name;
        std::vector<std::vector<std::string>> options;
        CentreColour verdict;
        // The chunk whose frames decide: 0 for the first frame, -1 for
        // none before the end.
        int decidingChunk;
    };
    const std::vector<VerdictCase> cases = {
        {"the default map's levels 0 to 10 without loss", {darkMap}, CentreColour::kColour, 0},
        {"the same, baseline JPEG quality 50", {darkMap, jpeg50}, CentreColour::kColour, 1},
        {"the same, JPEG-LS NEAR 10",
         {darkMap, {"--compress", "jpeg-ls-near", "--compress-args", "+md 10"}},
         CentreColour::kColour,
         1},
        {"grey levels 0 to 10, the bolus in the right image, quality 50",
         {{"--grey", "--speckle", "0,11", "--bolus-regions", "1"}, jpeg50},
         CentreColour::kGrey,
         -1},
        // Given back as one flat colour whose channels lie apart.
        {"grey levels 8 to 23, the bolus in the right image, NEAR 10",
         {{"--grey", "--speckle", "8,24", "--bolus-regions", "1"},
          {"--compress", "jpeg-ls-near", "--compress-args", "+md 10"}},
         CentreColour::kUnsure,
         -1},
    };
    std::vector<vave_test::Loop> loops;
    for (size_t k = 0; k < cases.size(); ++k)
    {
        std::vector<std::string> options = image;
        for (const std::vector<std::string>& more : cases[k].options)
            options.insert(options.end(), more.begin(), more.end());
        loops.push_back({temp.Path() + "/verdict" + std::to_string(k) + ".dcm", options});
    }
    ASSERT_TRUE(vave_test::MakeLoops(loops));

    for (size_t k = 0; k < cases.size(); ++k)
    {
        const VerdictCase& c = cases[k];
        SCOPED_TRACE(c.name);
        // What the conversion's threads call outlives the exam.
        vave_test::ConversionChunkHold hold;
        std::atomic<int> told{0};
        ScopedVaveExam exam(temp.Path() + "/root" + std::to_string(k));
        LetAllThrough atTheEnd{hold};
        UDcm2RgbUtil* conversion = exam->GetConversion();
        exam->SetConversionListener([&told] { ++told; });
        conversion->SetChunkGateForTesting([&hold](const std::string& path) { hold.Gate(path); });
        exam->LoadDcmFile(loops[k].path);
        ASSERT_EQ(exam->GetFrameCount(), kVerdictLoopFrames);
        hold.WaitUntilHeldAfter(0);
        const std::vector<UVaveRgbChunk>& table = exam->GetFrameTable();
        ASSERT_EQ(table.size(), 3U);
        const std::string chunk1 = table[1].m_strPath;
        const std::string chunk2 = table[2].m_strPath;

        // The first chunk converted and held there: frame 0 and the frames
        // past it that are converted (a frame of the next chunk read would
        // wait for ever).
        CentreColour verdict = CentreColour(-1);
        UVaveLoopColourVerdict::Progress progress = exam->JudgeLoopColour(verdict);
        EXPECT_EQ(conversion->GetChunkState(chunk1), UDcm2RgbUtil::ChunkState::kComing);
        EXPECT_GE(told.load(), 1);
        if (c.decidingChunk == 0)
        {
            EXPECT_EQ(progress, UVaveLoopColourVerdict::Progress::kDecided);
            EXPECT_EQ(verdict, c.verdict);
            continue;
        }
        EXPECT_EQ(progress, UVaveLoopColourVerdict::Progress::kWaiting);
        EXPECT_EQ(verdict, CentreColour(-1));
        // Asked again with nothing converted since: nothing more is read.
        EXPECT_EQ(exam->JudgeLoopColour(verdict), UVaveLoopColourVerdict::Progress::kWaiting);

        // The second chunk converted, the third held back.
        hold.LetThrough(0);
        hold.WaitUntilHeldAfter(1);
        EXPECT_EQ(conversion->GetChunkState(chunk1), UDcm2RgbUtil::ChunkState::kConverted);
        progress = exam->JudgeLoopColour(verdict);
        EXPECT_EQ(conversion->GetChunkState(chunk2), UDcm2RgbUtil::ChunkState::kComing);
        EXPECT_GE(told.load(), 2);
        if (c.decidingChunk == 1)
        {
            EXPECT_EQ(progress, UVaveLoopColourVerdict::Progress::kDecided);
            EXPECT_EQ(verdict, c.verdict);
            continue;
        }
        EXPECT_EQ(progress, UVaveLoopColourVerdict::Progress::kWaiting);

        // No frame told before the end: the verdict comes with the last.
        // A listener let go is not called again.
        exam->SetConversionListener({});
        const int toldBefore = told.load();
        hold.LetThrough(1);
        hold.WaitUntilHeldAfter(2);
        EXPECT_EQ(conversion->GetChunkState(chunk2), UDcm2RgbUtil::ChunkState::kConverted);
        EXPECT_EQ(exam->JudgeLoopColour(verdict), UVaveLoopColourVerdict::Progress::kDecided);
        EXPECT_EQ(verdict, c.verdict);
        hold.LetThrough(2);
        exam->GetConversion()->End();
        EXPECT_EQ(told.load(), toldBefore);
    }
}
