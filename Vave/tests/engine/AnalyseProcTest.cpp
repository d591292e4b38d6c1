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

namespace
{
// Frames of 100 x 64 pixels whose top-left image is 80 x 60: its centre
// window is columns 32 .. 47 and rows 24 .. 35, 192 pixels.
constexpr int32_t kStride = 100;
constexpr int32_t kRows = 64;
constexpr int32_t kImageW = 80;
constexpr int32_t kImageH = 60;
using Pixel = std::array<int, 3>;
using PixelAt = std::function<Pixel(int32_t, int32_t)>;

std::vector<uint8_t> FrameOf(const PixelAt& pixel)
{
    std::vector<uint8_t> f(size_t(kStride) * kRows * 3);
    for (int32_t y = 0; y < kRows; ++y)
        for (int32_t x = 0; x < kStride; ++x)
        {
            const Pixel p = pixel(x, y);
            for (size_t k = 0; k < 3; ++k)
                f[(size_t(y) * kStride + x) * 3 + k] = uint8_t(std::clamp(p[k], 0, 255));
        }
    return f;
}

// The loop fixture's speckle, from `low` over 70 levels.
int Speckle(int32_t x, int32_t y, int low = 20)
{
    return low + (x * 37 + y * 11) % 70;
}

// Coding noise of a channel: -reach .. reach, of no sign, fixed per pixel
// and channel.
int Noise(int32_t x, int32_t y, int channel, int reach)
{
    const uint32_t h = (uint32_t(x) * 73856093U) ^ (uint32_t(y) * 19349663U) ^ (uint32_t(channel + 1) * 83492791U);
    return reach == 0 ? 0 : int((h * 2654435761U) >> 16) % (2 * reach + 1) - reach;
}

bool InCentre(int32_t x, int32_t y)
{
    return x >= 32 && x < 48 && y >= 24 && y < 36;
}

// The program's default colour map.
std::vector<std::array<uint8_t, 3>> DefaultMap()
{
    const UVavePrivateDefaults defaults;
    std::vector<std::array<uint8_t, 3>> map;
    for (const UVavePrivateDefaults::Rgb& c : defaults.m_DefaultColorMap)
        map.push_back({c.r, c.g, c.b});
    return map;
}

Pixel Mapped(int level)
{
    static const std::vector<std::array<uint8_t, 3>> map = DefaultMap();
    const std::array<uint8_t, 3>& c = map[size_t(std::clamp(level, 0, 255))];
    return {c[0], c[1], c[2]};
}
} // namespace

// A frame coded without loss holds colour when one pixel of its image's
// centre is off grey: G apart from R or B by a single level is enough, and
// only the centre of the image counts.
TEST(VaveAnalyseProc, HasColorInCentre)
{
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    auto grey = [](int32_t x, int32_t y) {
        const int v = Speckle(x, y);
        return Pixel{v, v, v};
    };
    // Grey but where the predicate holds, G one level above R and B there.
    auto offWhere = [&](const std::function<bool(int32_t, int32_t)>& off) {
        return FrameOf([&, off](int32_t x, int32_t y) {
            Pixel p = grey(x, y);
            if (off(x, y))
                ++p[1];
            return p;
        });
    };
    auto at = [](int32_t px, int32_t py) { return [px, py](int32_t x, int32_t y) { return x == px && y == py; }; };
    struct Case
    {
        const char* name;
        std::vector<uint8_t> frame;
        int32_t w;
        int32_t h;
        bool result;
        bool out;
    };
    const std::vector<Case> cases = {
        {"grey", FrameOf(grey), kImageW, kImageH, true, false},
        {"one pixel off grey, the window's first", offWhere(at(32, 24)), kImageW, kImageH, true, true},
        {"one pixel off grey, the window's last", offWhere(at(47, 35)), kImageW, kImageH, true, true},
        {"left of the window", offWhere(at(31, 30)), kImageW, kImageH, true, false},
        {"right of the window", offWhere(at(48, 30)), kImageW, kImageH, true, false},
        {"above and below the window", offWhere([](int32_t, int32_t y) { return y == 23 || y == 36; }), kImageW,
         kImageH, true, false},
        {"a colour beside a 40-wide image, in the frame's centre",
         offWhere([](int32_t x, int32_t) { return x >= 40; }), 40, kImageH, true, false},
        {"an empty window", offWhere([](int32_t, int32_t) { return true; }), 2, 2, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool out = !c.out;
        const bool result =
            holder->HasColorInCentre(c.frame.data(), int64_t(c.frame.size()), kStride, kRows, c.w, c.h, 24, out);
        EXPECT_EQ(result, c.result);
        // Untouched when there was nothing to check.
        EXPECT_EQ(out, c.result ? c.out : !c.out);
    }
    bool untouched = true;
    EXPECT_FALSE(holder->HasColorInCentre(nullptr, 0, kStride, kRows, kImageW, kImageH, 24, untouched));
    EXPECT_TRUE(untouched);
    // Rows beyond the frame's bytes are not read: the window's rows past the
    // end count for nothing.
    const std::vector<uint8_t> lastRowOff = offWhere([](int32_t x, int32_t y) { return InCentre(x, y) && y == 35; });
    for (const auto& [kept, colour] : {std::pair{size_t(35), false}, std::pair{size_t(36), true}})
    {
        SCOPED_TRACE(kept);
        const std::vector<uint8_t> shortFrame(lastRowOff.begin(), lastRowOff.begin() + kept * kStride * 3);
        bool out = !colour;
        EXPECT_TRUE(holder->HasColorInCentre(shortFrame.data(), int64_t(shortFrame.size()), kStride, kRows, kImageW,
                                             kImageH, 24, out));
        EXPECT_EQ(out, colour);
    }
}

// The centre judged with what the loop's coding can make of a grey image:
// past that reach one pixel is colour; within it, a centre in the colour
// map's channel order is colour in that order (coded near-lossless, only
// with several of its colours, as a flat run of one colour may be grey),
// one apart without
// a sign as noise is, grey; a grey one is grey without loss, and coded
// with loss holds no colour left, as does one with too few pixels off grey
// for a sign to show among them; anything else cannot tell.
TEST(VaveAnalyseProc, CentreColourByCoding)
{
    ScopedAnalysisEngine engine;
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    const UVaveFrameCoding lossless = UVaveFrameCoding::Lossless();
    const UVaveFrameCoding near10 = UVaveFrameCoding::NearLossless(10);
    const UVaveFrameCoding lossy = UVaveFrameCoding::Lossy();
    auto greyCoded = [](int reach, int low = 20) {
        return FrameOf([=](int32_t x, int32_t y) {
            const int v = Speckle(x, y, low);
            return Pixel{v + Noise(x, y, 0, reach), v + Noise(x, y, 1, reach), v + Noise(x, y, 2, reach)};
        });
    };
    // The contrast image before the bolus: levels 8 to 23 through the
    // default map (brown, channels at most 13 apart), coded with noise.
    auto darkMapped = [](int reach) {
        return FrameOf([=](int32_t x, int32_t y) {
            const Pixel c = Mapped(8 + (x * 37 + y * 11) % 16);
            return Pixel{c[0] + Noise(x, y, 0, reach), c[1] + Noise(x, y, 1, reach), c[2] + Noise(x, y, 2, reach)};
        });
    };
    // One colour over the centre (a coder's flat run).
    auto flat = [](Pixel c) { return FrameOf([=](int32_t, int32_t) { return c; }); };
    // Grey with a saturated box over 4 of the centre's 192 pixels.
    auto sparse = [](int reach) {
        return FrameOf([=](int32_t x, int32_t y) {
            if (x >= 40 && x < 42 && y >= 30 && y < 32)
                return Pixel{200, 40, 40};
            const int v = Speckle(x, y);
            return Pixel{v + Noise(x, y, 0, reach), v + Noise(x, y, 1, reach), v + Noise(x, y, 2, reach)};
        });
    };
    // Grey with the first n pixels of the centre's top row (columns 32 on)
    // one level redder: what a coding leaves of a faint tint, too few to
    // keep the map's order over the centre.
    auto offGreyOneWay = [](int n) {
        return FrameOf([=](int32_t x, int32_t y) {
            const int v = Speckle(x, y);
            return y == 24 && x >= 32 && x < 32 + n ? Pixel{v + 1, v, v} : Pixel{v, v, v};
        });
    };
    // A faint warm tint: R 4 levels up, B 4 down.
    auto tinted = [](int reach) {
        return FrameOf([=](int32_t x, int32_t y) {
            const int v = Speckle(x, y);
            return Pixel{v + 4 + Noise(x, y, 0, reach), v + Noise(x, y, 1, reach), v - 4 + Noise(x, y, 2, reach)};
        });
    };
    const std::vector<std::array<uint8_t, 3>> defaultMap = DefaultMap();
    // A map whose entries keep no channel order (the fixture's maker map).
    std::vector<std::array<uint8_t, 3>> unordered;
    for (int i = 0; i < 256; ++i)
        unordered.push_back({uint8_t((i * 3 + 1) % 256), uint8_t(255 - i), uint8_t((i * 7 + 5) % 256)});

    struct Case
    {
        const char* name;
        std::vector<uint8_t> frame;
        UVaveFrameCoding coding;
        const std::vector<std::array<uint8_t, 3>>* map;
        CentreColour verdict;
    };
    const std::vector<Case> cases = {
        {"lossless grey", greyCoded(0), lossless, &defaultMap, CentreColour::kGrey},
        {"lossless grey, a single pixel off", sparse(0), lossless, &defaultMap, CentreColour::kColour},
        {"lossless dark map", darkMapped(0), lossless, &defaultMap, CentreColour::kColour},
        {"lossless faint tint", tinted(0), lossless, &defaultMap, CentreColour::kColour},
        {"lossless, channels 1 apart", flat({50, 51, 50}), lossless, nullptr, CentreColour::kColour},

        {"NEAR 10 grey", greyCoded(10), near10, &defaultMap, CentreColour::kGrey},
        {"NEAR 10 dark grey", greyCoded(10, 0), near10, &defaultMap, CentreColour::kGrey},
        {"NEAR 10 dark map", darkMapped(1), near10, &defaultMap, CentreColour::kColourInMapOrder},
        {"NEAR 10 dark map, a map without an order", darkMapped(1), near10, &unordered, CentreColour::kUnsure},
        {"NEAR 10 dark map, no map known", darkMapped(1), near10, nullptr, CentreColour::kUnsure},
        {"NEAR 10 sparse box", sparse(10), near10, &defaultMap, CentreColour::kColour},
        {"NEAR 10 faint tint", tinted(1), near10, &defaultMap, CentreColour::kColourInMapOrder},
        {"NEAR 10, one colour 21 apart", flat({60, 50, 39}), near10, &defaultMap, CentreColour::kColour},
        {"NEAR 10, one colour 20 apart", flat({60, 50, 40}), near10, &defaultMap, CentreColour::kUnsure},
        {"NEAR 10, a flat grey run against the map", flat({14, 17, 18}), near10, &defaultMap, CentreColour::kUnsure},

        {"lossy grey", greyCoded(0), lossy, &defaultMap, CentreColour::kNoColourLeft},
        {"NEAR 10 grey without noise", greyCoded(0), near10, &defaultMap, CentreColour::kNoColourLeft},
        {"lossy, the default map's darkest entries given back grey", flat({3, 3, 3}), lossy, &defaultMap,
         CentreColour::kNoColourLeft},
        {"lossy, 9 pixels off grey one way", offGreyOneWay(9), lossy, &defaultMap, CentreColour::kNoColourLeft},
        {"lossy, 10 pixels off grey one way", offGreyOneWay(10), lossy, &defaultMap, CentreColour::kUnsure},
        {"lossy grey with noise", greyCoded(3), lossy, &defaultMap, CentreColour::kGrey},
        {"lossy dark map", darkMapped(0), lossy, &defaultMap, CentreColour::kColourInMapOrder},
        {"lossy dark map of one colour", flat(Mapped(15)), lossy, &defaultMap, CentreColour::kColourInMapOrder},
        {"lossy sparse box", sparse(0), lossy, &defaultMap, CentreColour::kColour},
        {"lossy faint tint", tinted(0), lossy, &defaultMap, CentreColour::kColourInMapOrder},
        {"lossy, channels 25 apart", flat({40, 65, 50}), lossy, &defaultMap, CentreColour::kColour},
        {"lossy, channels 24 apart against the map", flat({40, 64, 50}), lossy, &defaultMap, CentreColour::kUnsure},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CentreColourEvidence evidence{c.coding, c.map != nullptr ? *c.map : std::vector<std::array<uint8_t, 3>>{}};
        CentreColour verdict = CentreColour(-1);
        ASSERT_TRUE(holder->JudgeCentreColour(c.frame.data(), int64_t(c.frame.size()), kStride, kImageW, kImageH, 24,
                                              evidence, verdict));
        EXPECT_EQ(verdict, c.verdict);
    }
    // Nothing to judge: the verdict stays.
    CentreColour verdict = CentreColour(-1);
    const std::vector<uint8_t> grey = greyCoded(0);
    EXPECT_FALSE(holder->JudgeCentreColour(nullptr, 0, kStride, kImageW, kImageH, 24, {near10, defaultMap}, verdict));
    EXPECT_FALSE(holder->JudgeCentreColour(grey.data(), int64_t(grey.size()), kStride, 2, 2, 24, {near10, defaultMap},
                                           verdict));
    EXPECT_EQ(verdict, CentreColour(-1));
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
    CentreColour colour = CentreColour(-1);
    EXPECT_EQ(exam->JudgeLoopColour(colour), UVaveLoopColourVerdict::Progress::kNoFrame);
    EXPECT_EQ(colour, CentreColour(-1));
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
        CentreColour colour = CentreColour::kColour;
        EXPECT_EQ(exam->JudgeLoopColour(colour), UVaveLoopColourVerdict::Progress::kDecided);
        EXPECT_EQ(colour, CentreColour::kGrey);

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
