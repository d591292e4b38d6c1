// Colour contrast loops whose first frame is hard to tell from a grey one,
// opened through the main window as the launcher opens them: the contrast
// image on the left, drawn through the program's default colour map from a
// dark start, or tinted faintly, or grey with a small saturated colour box;
// each coded without loss, JPEG-LS NEAR 10 (dcmcjpls) and baseline JPEG
// quality 75 (dcmcjpeg). Each must be known as colour (the left image
// analysed, no question asked), and its region's curve, parameters and the
// sheet's PkI, AT, TTP and AUC must be the numpy reference's luma analysis
// of the left image on the copy's frames as DCMTK decodes them, within what
// the coding moves of the lossless copy. A loop the first frame cannot
// tell (a dark grey loop coded NEAR 10, which the coder gives back as one
// flat colour) asks the user, whose side, clicked in the position dialog,
// is stored and analysed.

#include "CodedLoopSupport.h"

#include "BoundedWait.h"
#include "ConversionChunkHold.h"
#include "RunProgram.h"
#include "UDcm2RgbUtil.h"
#include "UVavePrivateDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Two images of 80 x 60, whose centres hold 16 x 12 = 192 pixels.
const window_test::LoopGeometry kGeometry = {64, 180, 80, {"2,2,82,62", "92,2,172,62"}, 80, 60};

struct Coding
{
    const char* name;
    std::vector<std::string> coder;
    const char* decoder;
};
const std::vector<Coding> kCodings = {
    {"lossless", {}, nullptr},
    {"JPEG-LS NEAR 10", {"dcmcjpls", "+en", "+md", "10"}, "dcmdjpls"},
    {"baseline JPEG quality 75", {"dcmcjpeg", "+eb", "+q", "75"}, "dcmdjpeg"},
};

float Param(const std::vector<float>& block, int32_t at)
{
    return block.size() == 20 ? block[size_t(at)] : -2.0F;
}

// The position dialog asked because the loop's colour could not be told
// says so, and which side it proposes, all of it in its box.
void ExpectColourQuestion(const window_test::CodedLoopRun& run)
{
    EXPECT_NE(run.question.find("could not tell"), std::string::npos) << run.question;
    EXPECT_NE(run.question.find("colour"), std::string::npos) << run.question;
    EXPECT_NE(run.question.find("proposes the left"), std::string::npos) << run.question;
    EXPECT_TRUE(run.questionFits) << run.question;
}

class ColourLoopSideTest : public window_test::CodedLoopTest
{
protected:
    ColourLoopSideTest() : CodedLoopTest(kGeometry) {}

    // The program's default colour map, as the loop script reads a map.
    std::string DefaultMapFile()
    {
        const std::string path = Folder("default-map.txt");
        std::ofstream out(path);
        for (const UVavePrivateDefaults::Rgb& c : UVavePrivateDefaults().m_DefaultColorMap)
            out << int(c.r) << " " << int(c.g) << " " << int(c.b) << "\n";
        return path;
    }
    // The loop coded as `coding` says, and the native copy of its frames as
    // the coding's own decoder gives them back.
    void Code(const std::string& original, const Coding& coding, const std::string& coded, const std::string& decoded)
    {
        std::vector<std::string> coder = coding.coder;
        coder.push_back(original);
        coder.push_back(coded);
        ASSERT_EQ(RunProgram(coder), 0);
        ASSERT_EQ(RunProgram({coding.decoder, coded, decoded}), 0);
    }
};

// Each colour loop in each coding is known as colour and analysed on its
// contrast image as the reference analyses it.
TEST_F(ColourLoopSideTest, ColourLoopsAreKnownAsColourAndAnalysedAsTheirLumaReference)
{
    const std::string map = DefaultMapFile();
    struct ColourLoop
    {
        const char* name;
        std::vector<std::string> options;
    };
    const std::vector<ColourLoop> loops = {
        // Levels 8 to 23 before the bolus: brown, channels at most 13 apart.
        {"dark first frame through the default map",
         {"--speckle", "8,24", "--map-regions", "0", "--colour-map", map, "--bolus-regions", "0"}},
        // R, G and B of 20 to 89 at 1, 0.95 and 0.9: at most 9 apart.
        {"faint tint", {"--tint-regions", "0", "--tint", "0.95,0.9", "--bolus-regions", "0"}},
        // 4 of the centre's 192 pixels.
        {"sparse colour box", {"--grey", "--bolus-regions", "0", "--colour-box", "41,33,43,35,200,40,40"}},
    };
    for (const ColourLoop& l : loops)
    {
        SCOPED_TRACE(l.name);
        const std::string name = FolderName(l.name);
        const std::string original = LoopPath(name + "-lossless");
        std::vector<std::string> options = l.options;
        // The bolus slowed to arrive after about a second and a half and peak
        // two seconds later, so that the fit finds its arrival, peak and fall.
        options.insert(options.end(), {"--bolus-pace", "2.5"});
        ASSERT_TRUE(vave_test::MakeLoops({{original, LoopOptions(options)}}));
        window_test::CodedLoopRun lossless;
        for (const Coding& c : kCodings)
        {
            SCOPED_TRACE(c.name);
            const std::string caseName = name + "-" + FolderName(c.name);
            std::string loop = original;
            std::string decoded = original;
            if (c.decoder != nullptr)
            {
                loop = LoopPath(caseName);
                decoded = Folder(caseName) + "/decoded.dcm";
                ASSERT_NO_FATAL_FAILURE(Code(original, c, loop, decoded));
            }
            window_test::CodedLoopRun run;
            ASSERT_NO_FATAL_FAILURE(Open(loop, run));
            // Colour: the contrast image is the left one, and nobody is asked.
            EXPECT_TRUE(run.left);
            EXPECT_EQ(run.storedSide, "Left");
            EXPECT_EQ(run.positionDialogs, 0);
            EXPECT_EQ(run.boxes, 0);
            // A local region of 32 x 32 over the bolus's disc (radius 15 about
            // the image's centre).
            ASSERT_NO_FATAL_FAILURE(Analyse(run, QPointF(24, 14), QPointF(56, 46)));

            std::vector<double> curve;
            const vave_region_test::ReferenceFit fit = ReferenceOf(decoded, caseName, run, true, curve);
            ExpectCurve(run, curve);
            vave_region_test::ExpectParamsMatch(run.block, fit);
            // The bolus is there, and the sheet shows the parameters.
            EXPECT_GT(Param(run.block, UContrastFittingAlgm::PARAM_PI), 5.0F);
            EXPECT_GT(Param(run.block, UContrastFittingAlgm::PARAM_AT), 0.0F);
            const std::pair<const char*, int32_t> shown[] = {{"PkI", UContrastFittingAlgm::PARAM_PI},
                                                             {"AT", UContrastFittingAlgm::PARAM_AT},
                                                             {"TTP", UContrastFittingAlgm::PARAM_TTP},
                                                             {"AUC", UContrastFittingAlgm::PARAM_AUC}};
            for (const auto& [title, at] : shown)
            {
                ASSERT_EQ(run.shown.count(title), 1U) << title;
                EXPECT_NEAR(std::stod(run.shown[title]), Param(run.block, at), 0.0051) << title;
            }
            if (c.decoder == nullptr)
            {
                lossless = run;
                continue;
            }
            // Within what the coding moves of the lossless copy: the peak and
            // the area within 5 % (NEAR 10 moves the dark map's levels by up
            // to 10, the area by some 3 %), the times within a frame.
            for (int32_t at : {UContrastFittingAlgm::PARAM_PI, UContrastFittingAlgm::PARAM_AUC})
            {
                const float want = Param(lossless.block, at);
                EXPECT_NEAR(Param(run.block, at), want, 0.05 * want) << "parameter " << at;
            }
            for (int32_t at : {UContrastFittingAlgm::PARAM_AT, UContrastFittingAlgm::PARAM_TTP})
                EXPECT_NEAR(Param(run.block, at), Param(lossless.block, at), 0.1 + 1e-4) << "parameter " << at;
        }
    }
}

// The largest channel spread over the centre of the first image (40 % to
// 60 % of each side) of a loop's first frame, as pydicom decodes it.
const char* const kFirstCentreSpread = R"(
import sys, pydicom
path, x0, y0, w, h = sys.argv[1], *(int(v) for v in sys.argv[2:6])
frame = pydicom.dcmread(path).pixel_array[0].astype(int)
cx0, cx1 = int(0.4 * w + 0.5), int(0.6 * w + 0.5)
cy0, cy1 = int(0.4 * h + 0.5), int(0.6 * h + 0.5)
centre = frame[y0 + cy0:y0 + cy1, x0 + cx0:x0 + cx1]
print(int((centre.max(axis=2) - centre.min(axis=2)).max()))
)";

// Colour loops whose coding leaves their first frame with no colour: the
// default map's levels 0 to 10 (entries (0, 1, 1), (1, 2, 1), ...) before
// the bolus, coded JPEG-LS NEAR 10 in each interleave and baseline JPEG
// quality 50 and 75, and a tint of R + 3, G + 1 over the usual speckle at
// quality 50: the centre of each decoded first frame is grey to within 2
// levels. Each is known as colour from its later frames (the left image
// analysed, no question asked), and analysed as the reference analyses
// the left image of its decoded frames. Grey loops as dark, coded the same
// ways, whose frames never show colour, stay grey without a question.
TEST_F(ColourLoopSideTest, ColourLoopsWhoseCodingLeavesTheFirstFrameGreyAreToldByTheirLaterFrames)
{
    const std::string map = DefaultMapFile();
    const Coding near10Line = {"JPEG-LS NEAR 10, line interleaved", {"dcmcjpls", "+en", "+md", "10", "+il"},
                               "dcmdjpls"};
    const Coding near10Sample = {"JPEG-LS NEAR 10, sample interleaved", {"dcmcjpls", "+en", "+md", "10", "+is"},
                                 "dcmdjpls"};
    const Coding near10None = {"JPEG-LS NEAR 10, not interleaved", {"dcmcjpls", "+en", "+md", "10", "+in"},
                               "dcmdjpls"};
    const Coding jpeg50 = {"baseline JPEG quality 50", {"dcmcjpeg", "+eb", "+q", "50"}, "dcmdjpeg"};
    const Coding jpeg75 = kCodings[2];
    struct DarkLoop
    {
        const char* name;
        std::vector<std::string> options;
        std::vector<Coding> codings;
        bool colour;
    };
    const std::vector<DarkLoop> loops = {
        {"the default map's levels 0 to 10",
         {"--speckle", "0,11", "--map-regions", "0", "--colour-map", map, "--bolus-regions", "0"},
         {near10Line, near10Sample, near10None, jpeg50, jpeg75},
         true},
        {"a tint of R + 3, G + 1", {"--tint-regions", "0", "--tint-offset", "3,1,0", "--bolus-regions", "0"}, {jpeg50},
         true},
        {"grey levels 0 to 10, the bolus in the right image", {"--grey", "--speckle", "0,11", "--bolus-regions", "1"},
         {near10Line, jpeg50},
         false},
    };
    for (const DarkLoop& l : loops)
    {
        SCOPED_TRACE(l.name);
        const std::string name = FolderName(l.name);
        const std::string original = LoopPath(name + "-lossless");
        std::vector<std::string> options = l.options;
        options.insert(options.end(), {"--bolus-pace", "2.5"});
        ASSERT_TRUE(vave_test::MakeLoops({{original, LoopOptions(options)}}));
        window_test::CodedLoopRun lossless;
        ASSERT_NO_FATAL_FAILURE(Open(original, lossless));
        EXPECT_EQ(lossless.left, l.colour);
        ASSERT_NO_FATAL_FAILURE(Analyse(lossless, QPointF(24, 14), QPointF(56, 46)));
        for (const Coding& c : l.codings)
        {
            SCOPED_TRACE(c.name);
            const std::string caseName = name + "-" + FolderName(c.name);
            const std::string loop = LoopPath(caseName);
            const std::string decoded = Folder(caseName) + "/decoded.dcm";
            ASSERT_NO_FATAL_FAILURE(Code(original, c, loop, decoded));
            // The first frame holds no colour the coding could not make of
            // a grey one.
            std::string spread;
            ASSERT_TRUE(dicom_fixture::RunPython(kFirstCentreSpread, {decoded, "2", "2", "80", "60"}, spread));
            EXPECT_LE(std::stoi(spread), 2);

            window_test::CodedLoopRun run;
            ASSERT_NO_FATAL_FAILURE(Open(loop, run));
            EXPECT_EQ(run.left, l.colour);
            EXPECT_EQ(run.storedSide, l.colour ? "Left" : "Right");
            EXPECT_EQ(run.positionDialogs, 0);
            EXPECT_EQ(run.boxes, 0);
            ASSERT_NO_FATAL_FAILURE(Analyse(run, QPointF(24, 14), QPointF(56, 46)));

            std::vector<double> curve;
            const vave_region_test::ReferenceFit fit = ReferenceOf(decoded, caseName, run, l.colour, curve);
            ExpectCurve(run, curve);
            vave_region_test::ExpectParamsMatch(run.block, fit);
            EXPECT_GT(Param(run.block, UContrastFittingAlgm::PARAM_PI), 5.0F);
            // Within what the coding moves of the lossless copy: at levels 0
            // to 10 its error is as large as the loop before the bolus, and
            // moves the baseline the curve stands on (NEAR 10 the area by
            // some 6 %, JPEG 75 the peak's time by two frames); the other
            // image, without the bolus, would give no peak at all.
            for (int32_t at : {UContrastFittingAlgm::PARAM_PI, UContrastFittingAlgm::PARAM_AUC})
            {
                const float want = Param(lossless.block, at);
                EXPECT_NEAR(Param(run.block, at), want, 0.1 * want) << "parameter " << at;
            }
            for (int32_t at : {UContrastFittingAlgm::PARAM_AT, UContrastFittingAlgm::PARAM_TTP})
                EXPECT_NEAR(Param(run.block, at), Param(lossless.block, at), 0.3 + 1e-4) << "parameter " << at;
        }
    }
}

// A first frame that cannot tell asks the user: each side clicked in the
// position dialog is framed, stored and analysed.
TEST_F(ColourLoopSideTest, AnUnsureFirstFrameAsksTheUserForTheSide)
{
    // Grey, dark, the bolus in the right image; NEAR 10 gives the dark
    // centre back as one flat colour whose channels lie apart.
    const std::string original = Folder("dark-grey.dcm");
    ASSERT_TRUE(vave_test::MakeLoops(
        {{original, LoopOptions({"--grey", "--speckle", "8,24", "--bolus-regions", "1"})}}));
    const Coding near10 = kCodings[1];
    struct SideCase
    {
        const char* name;
        window_test::PositionAnswer answer;
        bool left;
    };
    const SideCase cases[] = {
        {"left kept", window_test::PositionAnswer::kLeft, true},
        {"switched to the right", window_test::PositionAnswer::kRight, false},
    };
    for (const SideCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = FolderName(c.name);
        const std::string loop = LoopPath(name);
        const std::string decoded = Folder(name) + "/decoded.dcm";
        ASSERT_NO_FATAL_FAILURE(Code(original, near10, loop, decoded));
        window_test::CodedLoopRun run;
        ASSERT_NO_FATAL_FAILURE(Open(loop, run, nullptr, c.answer));
        EXPECT_EQ(run.positionDialogs, 1);
        EXPECT_EQ(run.boxes, 1);
        ExpectColourQuestion(run);
        EXPECT_EQ(run.framedLeft, c.left);
        EXPECT_EQ(run.left, c.left);
        EXPECT_EQ(run.storedSide, c.left ? "Left" : "Right");
        ASSERT_NO_FATAL_FAILURE(Analyse(run));
        // The side chosen is the side analysed, and not the other.
        std::vector<double> chosen;
        std::vector<double> other;
        ReferenceOf(decoded, name, run, c.left, chosen);
        ReferenceOf(decoded, name, run, !c.left, other);
        ExpectCurve(run, chosen);
        ASSERT_EQ(other.size(), chosen.size());
        double apart = 0.0;
        for (size_t i = 0; i < chosen.size(); ++i)
            apart = std::max(apart, std::fabs(chosen[i] - other[i]));
        EXPECT_GT(apart, 1.0);
    }
    // The question reads the same, whole in its box, beside windows of the
    // sizes the launcher's tab gives and the screens the program runs on.
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1280, 800), QSize(1280, 706)})
    {
        const std::string name = "asked at " + std::to_string(size.width()) + "x" + std::to_string(size.height());
        SCOPED_TRACE(name);
        const std::string loop = LoopPath(FolderName(name));
        ASSERT_NO_FATAL_FAILURE(Code(original, near10, loop, Folder(FolderName(name)) + "/decoded.dcm"));
        m_WindowSize = size;
        window_test::CodedLoopRun run;
        ASSERT_NO_FATAL_FAILURE(Open(loop, run));
        EXPECT_EQ(run.positionDialogs, 1);
        ExpectColourQuestion(run);
        EXPECT_TRUE(run.left);
        EXPECT_EQ(run.storedSide, "Left");
    }
}
// Loops of 250 frames, three chunks of the conversion, whose bolus reaches
// the middle of its image from frame 100 on (its pace 20 times the
// script's): the first chunk's frames are as before it.
const window_test::LoopGeometry kLateGeometry = {64, 180, 250, {"2,2,82,62", "92,2,172,62"}, 80, 60};

class LateColourLoopTest : public window_test::CodedLoopTest
{
protected:
    LateColourLoopTest() : CodedLoopTest(kLateGeometry) {}
    void TearDown() override
    {
        // The conversion goes on to its end before the exam waits for it.
        m_Hold.LetThrough(1 << 20);
        CodedLoopTest::TearDown();
    }
    // Rounds of the window's loop, the studies' threads awaited on the way.
    void GoOn(int rounds)
    {
        for (int i = 0; i < rounds; ++i)
            RunUntil([] { return false; }, 1);
    }
    UDcm2RgbUtil::ChunkState StateOf(int chunk) const
    {
        return Exam()->GetConversion()->GetChunkState(Exam()->GetFrameTable().at(size_t(chunk)).m_strPath);
    }
    // Outlives the exams whose conversion it holds.
    vave_test::ConversionChunkHold m_Hold;
};

// The window opened on a loop coded baseline JPEG quality 50 whose first
// hundred frames cannot tell, its conversion held after the first chunk:
// the page opens at once, and the side waits, nothing written, while the
// window goes on. A colour loop (the default map's levels 0 to 10) is told
// by the second chunk's frames, before the third is converted; a grey one
// (levels 0 to 10, the bolus in the right image) only once every frame has
// been seen. No question is asked, and the loop is analysed on the side
// told: its whole-loop curve holds the bolus, its region is the
// reference's of that image.
TEST_F(LateColourLoopTest, TheSideWaitsForTheFramesThatTellItWhileTheWindowGoesOn)
{
    const std::string map = Folder("late-map.txt");
    {
        std::ofstream out(map);
        for (const UVavePrivateDefaults::Rgb& c : UVavePrivateDefaults().m_DefaultColorMap)
            out << int(c.r) << " " << int(c.g) << " " << int(c.b) << "\n";
    }
    const Coding jpeg50 = {"baseline JPEG quality 50", {"dcmcjpeg", "+eb", "+q", "50"}, "dcmdjpeg"};
    struct LateCase
    {
        const char* name;
        std::vector<std::string> options;
        bool colour;
    };
    const std::vector<LateCase> cases = {
        {"the default map's levels 0 to 10",
         {"--speckle", "0,11", "--map-regions", "0", "--colour-map", map, "--bolus-regions", "0"},
         true},
        {"grey levels 0 to 10, the bolus in the right image", {"--grey", "--speckle", "0,11", "--bolus-regions", "1"},
         false},
    };
    for (const LateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = FolderName(c.name);
        const std::string original = Folder(name + "-lossless.dcm");
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--bolus-pace", "20"});
        ASSERT_TRUE(vave_test::MakeLoops({{original, LoopOptions(options)}}));
        const std::string loop = LoopPath(name);
        const std::string decoded = Folder(name) + "/decoded.dcm";
        std::vector<std::string> coder = jpeg50.coder;
        coder.insert(coder.end(), {original, loop});
        ASSERT_EQ(RunProgram(coder), 0);
        ASSERT_EQ(RunProgram({jpeg50.decoder, loop, decoded}), 0);

        m_Hold.LetThrough(-1);
        ASSERT_NO_FATAL_FAILURE(StartWindow(loop, [this] {
            Exam()->GetConversion()->SetChunkGateForTesting([this](const std::string& path) { m_Hold.Gate(path); });
        }));
        window_test::CodedLoopRun run;
        const auto answers = AnswerBoxes(run, window_test::PositionAnswer::kLeft);
        m_pWindow->SlotParseServerData("FinishOpenPage");
        EXPECT_TRUE(m_pWindow->IsWaitingForImageSide());
        EXPECT_TRUE(Exam()->IsPageOpened());
        GoOn(5);
        EXPECT_TRUE(m_pWindow->IsWaitingForImageSide());
        EXPECT_EQ(StoredSide(loop), "");
        EXPECT_EQ(StateOf(1), UDcm2RgbUtil::ChunkState::kComing);
        EXPECT_EQ(answers->Answered(), 0);

        // The second chunk converted, and the window told.
        m_Hold.LetThrough(0);
        m_Hold.WaitUntilHeldAfter(1);
        if (c.colour)
        {
            ASSERT_TRUE(RunUntil([this] { return !m_pWindow->IsWaitingForImageSide(); }));
            // Told before the whole loop was converted.
            EXPECT_EQ(StateOf(2), UDcm2RgbUtil::ChunkState::kComing);
        }
        else
        {
            GoOn(5);
            EXPECT_TRUE(m_pWindow->IsWaitingForImageSide());
            EXPECT_EQ(StoredSide(loop), "");
            m_Hold.LetThrough(1);
            m_Hold.WaitUntilHeldAfter(2);
            ASSERT_TRUE(RunUntil([this] { return !m_pWindow->IsWaitingForImageSide(); }));
        }
        EXPECT_EQ(Exam()->IsProbeOnLeft(), c.colour);
        EXPECT_EQ(StoredSide(loop), c.colour ? "Left" : "Right");
        m_Hold.LetThrough(1 << 20);
        ASSERT_NO_FATAL_FAILURE(FinishOpening(loop, run, *answers));
        EXPECT_EQ(run.boxes, 0);
        EXPECT_EQ(run.positionDialogs, 0);
        ASSERT_NE(Exam()->FindWholeTicStudy(), nullptr);
        EXPECT_TRUE(Exam()->FindWholeTicStudy()->HoldsSignal());

        ASSERT_NO_FATAL_FAILURE(Analyse(run, QPointF(24, 14), QPointF(56, 46)));
        std::vector<double> curve;
        const vave_region_test::ReferenceFit fit = ReferenceOf(decoded, name, run, c.colour, curve);
        ExpectCurve(run, curve);
        vave_region_test::ExpectParamsMatch(run.block, fit);
        EXPECT_GT(Param(run.block, UContrastFittingAlgm::PARAM_PI), 5.0F);
        m_pWindow.reset();
    }
}
} // namespace
