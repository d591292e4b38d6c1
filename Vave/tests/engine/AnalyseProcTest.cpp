// The analysis engine behind its holder: the analysed range, stored curves,
// the centre colour check, the arrival threshold of the configuration, the
// exam data manager's forwards and progress, and the whole-frame curve of a
// loop opened by the manager against the reference on pydicom's pixels.

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedVaveExam.h"
#include "UDcm2RgbUtil.h"
#include "ScopedVaveConfig.h"
#include "UEnvironmentConfig.h"
#include "UVavePrivateDefaults.h"
#include "VaveAnalysisSupport.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

using namespace vave_analysis_test;

namespace
{
} // namespace

TEST(VaveAnalyseProc, HolderCreatesAndReplacesItsEngine)
{
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    EXPECT_EQ(holder, UVaveAnalyseProcMng::GetInstance());
    EXPECT_TRUE(holder->IsReady());
    holder->SetProgressDone(42.0F);
    EXPECT_EQ(holder->GetProgressDone(), 42.0F);
    EXPECT_EQ(holder->GetProgressTotal(), 100.0F);
    holder->ResetProgress();
    EXPECT_EQ(holder->GetProgressDone(), 0.0F);
    holder->SetProgressDone(42.0F);
    holder->Create();
    EXPECT_EQ(holder->GetProgressDone(), 0.0F);
    EXPECT_EQ(holder->GetStartPage(), -1);
    EXPECT_EQ(holder->GetEndPage(), -1);
}

// Initialize takes the whole loop as the range unless one was set; setting a
// bound out of range reports it and keeps the value.
TEST(VaveAnalyseProc, AnalysedRange)
{
    ScopedAssertRecorder asserts;
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    MemoryFrameReader reader;
    std::vector<float> tic(20, 1.0F);
    ASSERT_TRUE(holder->InitWithWholeTic(ImageInfo(&reader, 20, 4, 4, 0, 0, 4, 4), tic.data(), 0, 0));
    EXPECT_EQ(holder->GetStartPage(), 0);
    EXPECT_EQ(holder->GetEndPage(), 19);
    holder->SetStartPage(20);
    holder->SetEndPage(-1);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0 <= start_page && start_page < m_nImageCount",
                                                             "0 <= end_page && end_page < m_nImageCount"}));
    EXPECT_EQ(holder->GetStartPage(), 20);
    EXPECT_EQ(holder->GetEndPage(), -1);
    asserts.Clear();
    holder->SetStartPage(3);
    holder->SetEndPage(15);
    EXPECT_EQ(asserts.Count(), 0u);
    // A range set before stays for an exam with fewer frames.
    ASSERT_TRUE(holder->InitWithWholeTic(ImageInfo(&reader, 8, 4, 4, 0, 0, 4, 4), tic.data(), 0, 0));
    EXPECT_EQ(holder->GetStartPage(), 3);
    EXPECT_EQ(holder->GetEndPage(), 15);
}

// A stored curve replaces the computed one; a null curve changes nothing.
TEST(VaveAnalyseProc, StoredWholeTic)
{
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    MemoryFrameReader reader;
    const ContrastImageInfo info = ImageInfo(&reader, 5, 4, 4, 0, 0, 4, 4);
    EXPECT_FALSE(holder->InitWithWholeTic(info, nullptr, 0, 0));
    EXPECT_EQ(engine->GetWholeTic(), nullptr);
    EXPECT_EQ(engine->GetImageCount(), 0);

    const std::vector<float> stored = {1.5F, 2.5F, 3.5F, 4.5F, 5.5F};
    ASSERT_TRUE(holder->InitWithWholeTic(info, stored.data(), 2, 3));
    ASSERT_NE(engine->GetWholeTic(), nullptr);
    EXPECT_EQ(std::vector<float>(engine->GetWholeTic(), engine->GetWholeTic() + 5), stored);
    // Ten spare values, 0.
    EXPECT_EQ(std::vector<float>(engine->GetWholeTic() + 5, engine->GetWholeTic() + 15), std::vector<float>(10, 0.0F));
    EXPECT_EQ(engine->GetImageCount(), 5);
    EXPECT_EQ(engine->GetFrameSource(), &reader);

    ContrastImageInfo other = info;
    other.nFrameCount = 9;
    EXPECT_FALSE(holder->InitWithWholeTic(other, nullptr, 0, 0));
    EXPECT_EQ(engine->GetImageCount(), 5);
    EXPECT_EQ(std::vector<float>(engine->GetWholeTic(), engine->GetWholeTic() + 5), stored);
}

// The centre check takes a frame for colour only when enough of its centre
// is further from grey than lossy coding moves a grey pixel: a grey frame
// coded near-lossless stays grey, a colour-map image stays colour.
TEST(VaveAnalyseProc, HasColorInCentre)
{
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    // A frame 100 wide and 64 high whose top-left image is 80 x 60: its
    // centre window is columns 32 .. 47 and rows 24 .. 35, 192 pixels, of
    // which a 32nd is 6.
    constexpr int32_t stride = 100;
    constexpr int32_t rows = 64;
    constexpr int32_t w = 80;
    constexpr int32_t h = 60;
    using Pixel = std::array<int, 3>;
    // The loop fixture's speckle, 20 to 89.
    auto speckle = [](int32_t x, int32_t y) { return 20 + (x * 37 + y * 11) % 70; };
    auto frameOf = [&](const std::function<Pixel(int32_t, int32_t)>& pixel) {
        std::vector<uint8_t> f(size_t(stride) * rows * 3);
        for (int32_t y = 0; y < rows; ++y)
            for (int32_t x = 0; x < stride; ++x)
            {
                const Pixel p = pixel(x, y);
                for (size_t k = 0; k < 3; ++k)
                    f[(size_t(y) * stride + x) * 3 + k] = uint8_t(std::clamp(p[k], 0, 255));
            }
        return f;
    };
    auto grey = [&](int32_t x, int32_t y) {
        const int v = speckle(x, y);
        return Pixel{v, v, v};
    };
    // Grey with the channels d apart (R up, G down by half of d each).
    auto apart = [&](int d) {
        return frameOf([&, d](int32_t x, int32_t y) {
            const int v = speckle(x, y) + 20;
            return Pixel{v + d - d / 2, v - d / 2, v};
        });
    };
    // Grey with a strong colour where the predicate holds.
    auto markedWhere = [&](const std::function<bool(int32_t, int32_t)>& marked) {
        return frameOf([&, marked](int32_t x, int32_t y) { return marked(x, y) ? Pixel{200, 40, 40} : grey(x, y); });
    };
    // The first n pixels of the centre window, row by row, marked.
    auto firstOfWindow = [&](int n) {
        return markedWhere([n](int32_t x, int32_t y) {
            return x >= 32 && x < 48 && y >= 24 && y < 36 && (y - 24) * 16 + (x - 32) < n;
        });
    };
    // The maker's colour map over grey levels.
    const UVavePrivateDefaults defaults;
    auto mapped = [&](const std::function<int(int32_t, int32_t)>& level) {
        return frameOf([&, level](int32_t x, int32_t y) {
            const UVavePrivateDefaults::Rgb& c = defaults.m_DefaultColorMap[size_t(std::clamp(level(x, y), 0, 255))];
            return Pixel{c.r, c.g, c.b};
        });
    };
    struct Case
    {
        const char* name;
        std::vector<uint8_t> frame;
        int32_t w, h;
        bool result;
        bool out;
    };
    const std::vector<Case> cases = {
        {"grey", frameOf(grey), w, h, true, false},
        // JPEG-LS at NEAR 10 keeps each channel within 10 of the original.
        {"grey coded near-lossless, channels 20 apart", apart(20), w, h, true, false},
        {"channels 24 apart throughout", apart(24), w, h, true, false},
        {"channels 25 apart throughout", apart(25), w, h, true, true},
        {"one coloured pixel in the window", firstOfWindow(1), w, h, true, false},
        {"a 32nd of the window but one coloured", firstOfWindow(5), w, h, true, false},
        {"a 32nd of the window coloured", firstOfWindow(6), w, h, true, true},
        {"coloured left of the window", markedWhere([](int32_t x, int32_t) { return x < 32; }), w, h, true, false},
        {"coloured right of the window", markedWhere([](int32_t x, int32_t) { return x >= 48; }), w, h, true, false},
        {"coloured above and below the window",
         markedWhere([](int32_t, int32_t y) { return y < 24 || y >= 36; }), w, h, true, false},
        {"a colour beside a 40-wide image, in the frame's centre",
         markedWhere([](int32_t x, int32_t) { return x >= 40; }), 40, h, true, false},
        {"the maker's colour map over the loop's speckle", mapped(speckle), w, h, true, true},
        {"a dark colour-map image, one pixel in ten past the map's faint end",
         mapped([](int32_t x, int32_t y) { return (x + 3 * y) % 10 == 0 ? 60 : 20; }), w, h, true, true},
        // The map's first 35 entries are closer to grey than near-lossless
        // coding leaves a grey pixel: an image in them cannot be told apart.
        {"a colour-map image fainter than coding moves grey", mapped([](int32_t, int32_t) { return 34; }), w, h,
         true, false},
        {"an empty window", firstOfWindow(192), 2, 2, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool out = !c.out;
        const bool result =
            holder->HasColorInCentre(c.frame.data(), int64_t(c.frame.size()), stride, rows, c.w, c.h, 24, out);
        EXPECT_EQ(result, c.result);
        // Untouched when there was nothing to check.
        EXPECT_EQ(out, c.result ? c.out : !c.out);
    }
    bool untouched = true;
    EXPECT_FALSE(holder->HasColorInCentre(nullptr, 0, stride, rows, w, h, 24, untouched));
    EXPECT_TRUE(untouched);
    // Rows beyond the frame's bytes are not read: the coloured window's
    // rows past the end count for nothing.
    const std::vector<uint8_t> coloured = firstOfWindow(192);
    for (const auto& [kept, colour] : {std::pair{size_t(24), false}, std::pair{size_t(25), true}})
    {
        SCOPED_TRACE(kept);
        const std::vector<uint8_t> shortFrame(coloured.begin(), coloured.begin() + kept * stride * 3);
        bool out = !colour;
        EXPECT_TRUE(
            holder->HasColorInCentre(shortFrame.data(), int64_t(shortFrame.size()), stride, rows, w, h, 24, out));
        EXPECT_EQ(out, colour);
    }
}

// The arrival threshold of the configuration, 3 without one; a negative one
// is reported and kept.
TEST(VaveAnalyseProc, ArrivalThresholdOfTheConfiguration)
{
    struct Case
    {
        const char* lines;
        float threshold;
        size_t reports;
    };
    for (const Case& c : {Case{"", 3.0F, 0}, Case{"ContrastParamImage_TicIAT=2.5\n", 2.5F, 0},
                          Case{"ContrastParamImage_TicIAT=-1.25\n", -1.25F, 1},
                          Case{"ContrastParamImage_TicIAT=-0.0000001\n", -0.0000001F, 0},
                          Case{"ContrastParamImage_TicIAT=many\n", 3.0F, 0}})
    {
        SCOPED_TRACE(c.lines);
        ScopedVaveConfig config(c.lines);
        ScopedAssertRecorder asserts;
        UImgImpContrastAnalyseProc proc;
        EXPECT_EQ(proc.GetTicArrivalThreshold(), c.threshold);
        EXPECT_EQ(asserts.Count(), c.reports);
        if (c.reports > 0)
        {
            EXPECT_EQ(asserts.Reported().front(), "FLOAT_GREATER_EQUAL(seg, 0.0F)");
        }
    }
}

TEST(VaveAnalyseProc, TrackReferenceAndExcludedFrames)
{
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    ASSERT_TRUE(engine->InitWithWholeTic(ImageInfo(&reader, 2, 64, 64, 0, 0, 41, 33), std::vector<float>(2).data(), 0, 0));
    // (20.5 + 0.5, 19.8 + 0.5), truncated.
    EXPECT_EQ(engine->GetTrackReference(), UPoint(21, 20));
    const std::vector<FrameRange> ranges = {{3, 5}, {9, 9}};
    const std::vector<bool> excluded = {false, false, false, true, true, true, false, false, false, true, false};
    for (int32_t i = 0; i < int32_t(excluded.size()); ++i)
    {
        EXPECT_EQ(UImgImpContrastAnalyseProc::IsFrameExcluded(i, ranges), excluded[size_t(i)]) << i;
    }
}

// The manager's forwards and its progress over passes.
TEST(VaveAnalyseProc, ExamDataManagerForwardsAndProgress)
{
    ScopedTempDir temp;
    ScopedVaveExam exam(temp.Path() + "/root");
    ScopedAnalysisEngine engine;
    MemoryFrameReader reader;
    ASSERT_TRUE(engine->InitWithWholeTic(ImageInfo(&reader, 30, 4, 4, 0, 0, 4, 4), std::vector<float>(30).data(), 0, 0));
    exam->SetFitStartPage(4);
    exam->SetFitEndPage(25);
    EXPECT_EQ(exam->GetFitStartPage(), 4);
    EXPECT_EQ(exam->GetFitEndPage(), 25);
    EXPECT_EQ(engine->GetStartPage(), 4);

    exam->SetExpectedPasses(2);
    exam->AddFinishedPass();
    UVaveAnalyseProcMng::GetInstance()->SetProgressDone(40.0F);
    EXPECT_EQ(exam->GetAnalyseTotal(), 100.0F);
    EXPECT_EQ(exam->GetAnalyseDone(), 40.0F);
    EXPECT_EQ(exam->GetProgress(), 70.0F);

    // No exam: no first frame to look at.
    bool colour = true;
    EXPECT_FALSE(exam->HasColorInFirstFrame(colour));
    EXPECT_TRUE(colour);
}

// The manager makes the engine when it is made.
TEST(VaveAnalyseProc, ManagerMakesTheEngine)
{
    ScopedTempDir temp;
    ScopedVaveExam exam(temp.Path() + "/root");
    EXPECT_NE(UVaveAnalyseProcMng::GetInstance()->GetProc(), nullptr);
    EXPECT_TRUE(UVaveAnalyseProcMng::GetInstance()->IsReady());
}

// Loops opened by the manager (plain, and the maker's with its colour data):
// the whole-frame curve of the contrast image as the whole-image study asks
// for it, against the reference run on pydicom's pixels; the first frame's
// centre has no colour.
TEST(VaveAnalyseProc, WholeTicOfAnOpenedLoop)
{
    ScopedTempDir temp;
    struct LoopCase
    {
        const char* name;
        std::vector<std::string> options;
        int mode;
    };
    const std::vector<std::string> image = {"--rows", "48", "--columns", "100", "--frames", "32", "--frame-rate",
                                            "10", "--region", "2,2,42,40", "--region", "50,4,90,44"};
    auto with = [&image](std::vector<std::string> more) {
        more.insert(more.begin(), image.begin(), image.end());
        return more;
    };
    const std::vector<LoopCase> loops = {
        {"plain", with({}), CONVERSION_LUMA},
        {"maker", with({"--manufacturer", "CORVANE", "--colormap", "--quant"}), CONVERSION_GAIN_LINEAR},
    };
    std::vector<vave_test::Loop> specs;
    for (const LoopCase& l : loops)
    {
        specs.push_back({temp.Path() + "/" + l.name + ".dcm", l.options});
    }
    ASSERT_TRUE(vave_test::MakeLoops(specs));

    for (const LoopCase& l : loops)
    {
        SCOPED_TRACE(l.name);
        const std::string path = temp.Path() + "/" + l.name + ".dcm";
        ScopedVaveExam exam(temp.Path() + "/root_" + l.name);
        exam->LoadDcmFile(path);
        ASSERT_EQ(exam->GetFrameCount(), 32);
        ASSERT_EQ(exam->GetConversionMode(), l.mode);
        bool colour = true;
        EXPECT_TRUE(exam->HasColorInFirstFrame(colour));
        EXPECT_FALSE(colour);

        // As the whole-image study builds it: the contrast image on the left.
        ASSERT_EQ(exam->GetRegionList().size(), 2u);
        std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
        const ContrastImageInfo info = OpenedExamImageInfo(UVaveExamDataMng::GetInstance(), reader.get());
        ScopedAnalysisEngine engine;
        std::vector<float> tic(32, -1.0F);
        int32_t count = 0;
        ASSERT_TRUE(UVaveAnalyseProcMng::GetInstance()->CalcWholeTic(info, tic.data(), count, 0, 0));
        EXPECT_EQ(count, 32);
        std::future<int> ended = std::async(std::launch::async, [&exam] { return exam->GetConversion()->End(); });
        synctest::Finish(ended, "conversion");

        const std::string frames = vave_test::ExpectedRgbFrames(path, temp.Path() + "/frames.raw",
                                                                {"2,2,42,40", "50,4,90,44"});
        ASSERT_EQ(frames.size(), size_t(32) * exam->GetFrameWidth() * exam->GetFrameHeight() * 3);
        const std::string json = temp.Path() + "/private.json";
        WritePrivateJson(json, info.PrivateInfo);
        std::vector<std::string> args = ReferenceFrameArgs(json, l.mode, temp.Path() + "/frames.raw", info);
        args.insert(args.begin(), "whole-tic");
        const std::vector<double> reference = Reference(args);
        ASSERT_EQ(reference.size(), 32u);
        for (size_t i = 0; i < 32; ++i)
        {
            EXPECT_LE(std::fabs(tic[i] - reference[i]), 1e-5 * std::fabs(reference[i])) << "frame " << i;
        }
        // The disc fills with contrast: a curve, not a line of 0s.
        EXPECT_GT(*std::max_element(reference.begin(), reference.end()), 0.3);
    }
}
