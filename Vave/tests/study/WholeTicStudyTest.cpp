/*
 * Checks the study that holds an exam's curve, one float per frame, against a real analysis engine
 * and small loops opened as exams. The tests follow the curve's path: the exam makes the study and
 * its geometry, the engine calculates the curve, and a save splits it between a data tree and a
 * raw file, from which another study loads it. The engine is set up before the loop is opened, and
 * the raw file is closed and reopened between writing and reading.
 */
#include "StudyTestSupport.h"

#include "UDataTree.h"
#include "UFile.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveWholeTICStudy.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using vave_study_test::OpenedLoop;

namespace
{
constexpr unsigned short kWholeRawWrite = 0x302; // read and write, created anew
constexpr unsigned short kWholeRawRead = 0;

// One loop and the side of its contrast image, with the values expected once the study exists. A
// tissue position of -1, -1 goes with a loop that has no second image and so cannot be tracked.
struct GeometryCase
{
    const char* loop;
    bool contrastOnLeft;
    int32_t contrastX, tissueX, tissueY, imageWidth, imageHeight, totalWidth;
    bool tracking;
};
} // namespace

TEST(WholeTicStudy, DerivesImageGeometryAndTracking)
{
    // The first two rows swap only the side: contrast and tissue trade x 512 and 0, while the
    // total stays 2 x 512 = 1024.
    const GeometryCase cases[] = {
        {"wide", false, 512, 0, 0, 512, 8, 1024, true},
        {"wide", true, 0, 512, 0, 512, 8, 1024, true},
        {"two", true, 0, 40, 2, 40, 38, 80, true},
        {"single", true, 0, -1, -1, 15, 14, 15, false},
    };
    for (const GeometryCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.loop) + (c.contrastOnLeft ? " left" : " right"));
        vave_analysis_test::ScopedAnalysisEngine engine;
        OpenedLoop exam(c.loop, c.contrastOnLeft);
        ASSERT_GT(exam->GetFrameCount(), 0);
        // Tracking is on here for every row, "single" included, so the false expected of that row
        // further down shows that it was switched off after this point.
        ASSERT_TRUE(exam->IsTrackingEnabled());
        UVaveWholeTICStudy* study = exam->GetWholeTicStudy();
        ASSERT_NE(study, nullptr);
        // The exam keeps one study: asking again gives the same object.
        EXPECT_EQ(exam->GetWholeTicStudy(), study);
        EXPECT_EQ(study->GetContrastX(), c.contrastX);
        EXPECT_EQ(study->GetTissueX(), c.tissueX);
        EXPECT_EQ(study->GetTissueY(), c.tissueY);
        EXPECT_EQ(study->GetImageWidth(), c.imageWidth);
        EXPECT_EQ(study->GetImageHeight(), c.imageHeight);
        EXPECT_EQ(study->GetTotalWidth(), c.totalWidth);
        EXPECT_EQ(study->GetTotalHeight(), c.imageHeight);
        EXPECT_EQ(exam->IsTrackingEnabled(), c.tracking);
        // Starts at a length no curve has, so the check below passes only if GetTIC sets it.
        int32_t length = -1;
        ASSERT_NE(study->GetTIC(length), nullptr);
        EXPECT_EQ(length, exam->GetFrameCount());
    }
}

// The getter answers null, not an empty study, so callers must test the pointer.
TEST(WholeTicStudy, WithoutFramesThereIsNoStudy)
{
    ScopedVaveExam exam("");
    EXPECT_EQ(exam->GetWholeTicStudy(), nullptr);
}

// The study's curve is the engine's for the exam as it is opened, and the
// saved "TIC" holds exactly frame count x 4 bytes that load back bit for
// bit and reach the engine.
TEST(WholeTicStudy, CalculatesSavesAndLoadsTheCurve)
{
    vave_analysis_test::ScopedAnalysisEngine engine;
    OpenedLoop exam("two");
    UVaveWholeTICStudy* study = exam->GetWholeTicStudy();
    ASSERT_NE(study, nullptr);
    ASSERT_TRUE(study->StartCalc());
    // The curve may be read only after this wait, as StartCalc does not promise a finished one.
    study->WaitForCalc();
    int32_t length = 0;
    const float* tic = study->GetTIC(length);
    ASSERT_EQ(length, 32);
    const std::vector<float> ours(tic, tic + length);

    std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
    const ContrastImageInfo info = vave_analysis_test::OpenedExamImageInfo(exam.Get(), reader.get());
    // Filled with -1 so that a frame the engine left unwritten would not pass for a zero in the
    // curve.
    std::vector<float> direct(32, -1.0F);
    int32_t count = 0;
    ASSERT_TRUE(UVaveAnalyseProcMng::GetInstance()->CalcWholeTic(info, direct.data(), count, 0, 0));
    EXPECT_EQ(0, std::memcmp(ours.data(), direct.data(), 32 * sizeof(float)));
    // Without a real peak, two all-zero curves would satisfy the comparison above.
    EXPECT_GT(*std::max_element(ours.begin(), ours.end()), 0.3F);

    const std::string rawPath = exam.Folder() + "/raw.bin";
    UFile raw;
    ASSERT_TRUE(raw.Open(rawPath.c_str(), kWholeRawWrite));
    UDataTree tree("VaveAnalyzeResult", nullptr);
    ASSERT_TRUE(study->Save(&tree, &raw));
    EXPECT_FALSE(study->Save(&tree, &raw)) << "a second sub-tree of the same name";
    // Still 128 bytes: the refused second save added nothing to the file.
    EXPECT_EQ(raw.GetLength(), 32 * 4);
    raw.Close();

    ASSERT_TRUE(raw.Open(rawPath.c_str(), kWholeRawRead));
    const UDataTree* saved = tree.GetSubTree("WholeTICStudy");
    ASSERT_NE(saved, nullptr);
    // Room for one float too many: asking for 132 bytes where 128 are stored must fail.
    std::vector<float> bytes(33);
    EXPECT_FALSE(saved->GetLargeRawDataElement("TIC", bytes.data(), 33 * 4, &raw));
    ASSERT_TRUE(saved->GetLargeRawDataElement("TIC", bytes.data(), 32 * 4, &raw));
    EXPECT_EQ(0, std::memcmp(bytes.data(), ours.data(), 32 * 4));

    // This engine has calculated nothing, so the curve found in it below can only have come from
    // Load.
    vave_analysis_test::ScopedAnalysisEngine fresh;
    // Built directly, because the exam's getter would return the study that already has its curve.
    UVaveWholeTICStudy loaded(exam.Get());
    ASSERT_TRUE(loaded.Load(saved, &raw));
    const float* back = loaded.GetTIC(length);
    EXPECT_EQ(0, std::memcmp(back, ours.data(), 32 * 4));
    ASSERT_NE(fresh->GetWholeTic(), nullptr);
    EXPECT_EQ(0, std::memcmp(fresh->GetWholeTic(), ours.data(), 32 * 4));
    // Load hands over geometry too: 40 is the image width and tissue x of "two" in the table
    // above.
    EXPECT_EQ(fresh->GetWidth(), 40);
    EXPECT_EQ(fresh->GetTrackLeft(), 40);

    // A tree without the curve: false, the curve kept.
    UDataTree empty("WholeTICStudy", nullptr);
    EXPECT_FALSE(loaded.Load(&empty, &raw));
    EXPECT_EQ(0, std::memcmp(loaded.GetTIC(length), ours.data(), 32 * 4));
    raw.Close();
}

// A curve holds a signal once it rises by a grey level's intensity in some
// frame; before it is calculated or loaded it holds none.
TEST(WholeTicStudy, HoldsASignalOnceItRisesByAGreyLevel)
{
    vave_analysis_test::ScopedAnalysisEngine engine;
    OpenedLoop exam("two");
    const float step = UImgImpContrastAnalyseProc::GreyToIntensity(1);
    struct SignalCurve
    {
        const char* name;
        float peak;
        int32_t at;
        bool signal;
    };
    // The limit itself counts as a signal, and the nearest float below it does not. Index 31 is
    // the last of 32 frames, so a search that stops early would miss it.
    const SignalCurve cases[] = {
        {"flat", 0.0F, 0, false},
        {"just below a grey level", std::nextafter(step, 0.0F), 17, false},
        {"a grey level in the last frame", step, 31, true},
        {"a bolus", 12.5F, 9, true},
    };
    const std::string rawPath = exam.Folder() + "/signal.bin";
    for (const SignalCurve& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> curve(32, 0.0F);
        curve[size_t(c.at)] = c.peak;
        UFile raw;
        ASSERT_TRUE(raw.Open(rawPath.c_str(), kWholeRawWrite));
        UDataTree tree("VaveAnalyzeResult", nullptr);
        // Written by hand under the names the study loads from, so the curve's values are chosen
        // here, not calculated.
        UDataTree* sub = tree.AddSubTree("WholeTICStudy");
        ASSERT_NE(sub, nullptr);
        ASSERT_TRUE(sub->AddLargeRawDataElement("TIC", curve.data(), int64_t(curve.size() * sizeof(float)), &raw));
        raw.Close();
        ASSERT_TRUE(raw.Open(rawPath.c_str(), kWholeRawRead));
        UVaveWholeTICStudy study(exam.Get());
        EXPECT_FALSE(study.HoldsSignal()) << "before its curve is there";
        ASSERT_TRUE(study.Load(sub, &raw));
        raw.Close();
        EXPECT_EQ(study.HoldsSignal(), c.signal);
    }
}
