// Nine-grid information derived from skin images: the border rules, the
// outline tracing and the corner cells, against what a Python script
// derives from the test skin's pixels on its own
// (tests/data/skin/derive_img_ui_info.py).

#include "CaptureLogOutput.h"
#include "FuzzReplay.h"
#include "ImgUiInfoDeriveFuzz.h"
#include "ScopedClipRectPool.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImgUiInfoLib.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kSkin = std::string(TEST_DATA_DIR) + "/skin";

struct ImgUiInfoExpected
{
    bool ok = false;
    std::vector<int> numbers; // w h sx sy ex ey left right top bottom
    std::map<std::string, std::string> cells;
};

std::map<std::string, ImgUiInfoExpected> ReadExpected()
{
    std::map<std::string, ImgUiInfoExpected> out;
    std::ifstream in(kSkin + "/img_ui_info_expected.txt");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string name, state;
        words >> name >> state;
        ImgUiInfoExpected& e = out[name];
        e.ok = state == "ok";
        if (!e.ok)
            continue;
        for (int i = 0; i < 10; ++i)
        {
            int n = 0;
            words >> n;
            e.numbers.push_back(n);
        }
        std::string cell;
        while (words >> cell)
            e.cells[cell.substr(0, 2)] = cell.substr(3);
    }
    return out;
}

// The region's pixels as the script lists them: "x,y" joined by ";", by
// row, then column.
std::string PixelsOf(const URegion& region)
{
    std::string out;
    if (region.IsEmpty())
        return out;
    const URect& b = region.GetBoundRect();
    for (int y = b.Top(); y < b.Bottom(); ++y)
        for (int x = b.Left(); x < b.Right(); ++x)
            if (region.PtInRegion(x, y))
                out += (out.empty() ? "" : ";") + std::to_string(x) + "," + std::to_string(y);
    return out;
}

std::vector<int> NumbersOf(const ImgUiInfo& i)
{
    return {i.mImgWidth,          i.mImgHeight,          i.mImgValidStartPosi.GetX(), i.mImgValidStartPosi.GetY(),
            i.mImgValidEndPosi.GetX(), i.mImgValidEndPosi.GetY(), i.mLeftWidth, i.mRightWidth,
            i.mTopHeight,         i.mBottomHeight};
}

bool RegionsEmpty(const ImgUiInfo& i)
{
    return i.mTopLeftRgn.IsEmpty() && i.mBottomLeftRgn.IsEmpty() && i.mTopRightRgn.IsEmpty() &&
           i.mBottomRightRgn.IsEmpty();
}

// The library and the icon library are process-wide: each test starts
// with neither holding anything and leaves them so.
class ImgUiInfoDeriveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UImgUiInfoLib::Release();
        UIconLib::Instance()->ResetForTesting();
        UIconLib::Instance()->AddIconFilesDir(UString((kSkin + "/icons").c_str()));
    }
    void TearDown() override
    {
        UImgUiInfoLib::Release();
        UIconLib::Instance()->ResetForTesting();
    }

    static ImgUiInfo Get(const char* name)
    {
        ImgUiInfo info;
        EXPECT_TRUE(UImgUiInfoLib::Instance()->GetImgUiInfo(name, info)) << name;
        return info;
    }

    static void ExpectEntry(const ImgUiInfo& info, const ImgUiInfoExpected& e, const std::string& what)
    {
        EXPECT_EQ(NumbersOf(info), e.numbers) << what;
        EXPECT_EQ(PixelsOf(info.mTopLeftRgn), e.cells.at("TL")) << what;
        EXPECT_EQ(PixelsOf(info.mBottomLeftRgn), e.cells.at("BL")) << what;
        EXPECT_EQ(PixelsOf(info.mTopRightRgn), e.cells.at("TR")) << what;
        EXPECT_EQ(PixelsOf(info.mBottomRightRgn), e.cells.at("BR")) << what;
    }

    // Regions and pictures take their memory from these pools; both
    // libraries drop theirs in TearDown, before the pools go.
    ScopedClipRectPool m_Pool{4096};
};
} // namespace

// Every picture of the test skin gives what the script derives from its
// pixels: valid area, bands and each corner cell's cut pixels.
TEST_F(ImgUiInfoDeriveTest, EntriesMatchTheScriptsDerivation)
{
    ScopedCaptureLog log;
    const auto expected = ReadExpected();
    ASSERT_GE(expected.size(), 12u);
    for (const auto& [name, e] : expected)
    {
        ImgUiInfo info;
        const bool ok = UImgUiInfoLib::Instance()->GetImgUiInfo(name.c_str(), info);
        ASSERT_EQ(ok, e.ok) << name;
        if (ok)
            ExpectEntry(info, e, name);
    }
    EXPECT_EQ(log.AssertCount(), 0);
}

// The Part's cases, with the numbers written out.
TEST_F(ImgUiInfoDeriveTest, EdgeCases)
{
    struct Case
    {
        const char* what;
        const char* name;
        std::vector<int> numbers; // w h sx sy ex ey left right top bottom
        bool regionsEmpty;
    };
    const Case cases[] = {
        {"fully opaque 40x20", "Skin_Opaque", {40, 20, 0, 0, 40, 20, 0, 0, 0, 0}, true},
        // Radii 6, 4, 3 and 7: each band is the larger corner on its side.
        {"quarter circles", "Skin_RoundBtn", {40, 20, 0, 0, 40, 20, 6, 7, 6, 7}, false},
        {"24-bit key background", "Skin_KeyBg", {32, 18, 2, 1, 29, 16, 2, 2, 2, 2}, false},
        {"24-bit without key colour", "Skin_NoKey", {20, 12, 0, 0, 20, 12, 0, 0, 0, 0}, true},
        {"one pixel", "Skin_Dot", {1, 1, 0, 0, 1, 1, 0, 0, 0, 0}, true},
        // Left 5 and right 4 reach the width 8: the left band leaves one column.
        {"band clamp across", "Skin_SlantTall", {8, 20, 0, 0, 8, 20, 3, 4, 5, 4}, false},
        // Top 5 and bottom 4 reach the height 9 exactly: the top band gives one row.
        {"band clamp down", "Skin_SlantWide", {30, 9, 0, 0, 30, 9, 5, 4, 4, 4}, false},
    };
    for (const Case& c : cases)
    {
        const ImgUiInfo info = Get(c.name);
        EXPECT_EQ(NumbersOf(info), c.numbers) << c.what;
        EXPECT_EQ(RegionsEmpty(info), c.regionsEmpty) << c.what;
    }

    ImgUiInfo info;
    EXPECT_FALSE(UImgUiInfoLib::Instance()->GetImgUiInfo("", info));
    EXPECT_FALSE(UImgUiInfoLib::Instance()->GetImgUiInfo(nullptr, info));
    // No shape pixel: nothing derived, nothing stored.
    EXPECT_FALSE(UImgUiInfoLib::Instance()->GetImgUiInfo("Skin_DotClear", info));
    EXPECT_FALSE(UImgUiInfoLib::Instance()->GetImgUiInfo("Skin_DotClear", info));
}

// The corner regions hold exactly the see-through pixels of the corners:
// each region, in its own box at its corner of the picture, against the
// picture's pixels that are not fully opaque.
TEST_F(ImgUiInfoDeriveTest, CornerRegionsHoldTheSeeThroughPixels)
{
    const ImgUiInfo info = Get("Skin_RoundBtn");
    const UImage* image = UIconLib::Instance()->LoadIcon(UString("Skin_RoundBtn"), true);
    ASSERT_NE(image, nullptr);
    struct Corner
    {
        const char* what;
        const URegion* region;
        bool right;
        bool bottom;
    };
    const Corner corners[] = {{"top-left", &info.mTopLeftRgn, false, false},
                              {"bottom-left", &info.mBottomLeftRgn, false, true},
                              {"top-right", &info.mTopRightRgn, true, false},
                              {"bottom-right", &info.mBottomRightRgn, true, true}};
    for (const Corner& c : corners)
    {
        ASSERT_FALSE(c.region->IsEmpty()) << c.what;
        const URect& box = c.region->GetBoundRect();
        EXPECT_EQ(box.Left(), 0) << c.what;
        EXPECT_EQ(box.Top(), 0) << c.what;
        const int ox = c.right ? image->Width() - box.Width() : 0;
        const int oy = c.bottom ? image->Height() - box.Height() : 0;
        int seeThrough = 0;
        for (int y = 0; y < box.Height(); ++y)
            for (int x = 0; x < box.Width(); ++x)
            {
                const bool clear = (*image->GetAddr(ox + x, oy + y) >> 24) != 0xFF;
                seeThrough += clear;
                EXPECT_EQ(c.region->PtInRegion(x, y), clear) << c.what << " " << x << "," << y;
            }
        EXPECT_GT(seeThrough, 0) << c.what;
    }
}

// A name no icon folder holds is derived from the error picture and kept
// under the name asked for.
TEST_F(ImgUiInfoDeriveTest, UnknownNameGetsTheErrorPicturesEntry)
{
    const auto expected = ReadExpected();
    ExpectEntry(Get("Skin_NoSuchPicture"), expected.at("IconNotFound"), "unknown name");
    // Kept: with the error picture gone, the name still gives the entry.
    UIconLib::Instance()->ResetForTesting();
    ExpectEntry(Get("Skin_NoSuchPicture"), expected.at("IconNotFound"), "kept");
}

// A second lookup of an analysed name is a lookup: with the pictures gone
// (another analysis would give the built-in error picture) the first entry
// still comes back.
TEST_F(ImgUiInfoDeriveTest, SecondLookupDoesNotAnalyseAgain)
{
    const auto expected = ReadExpected();
    ExpectEntry(Get("Skin_RoundBtn"), expected.at("Skin_RoundBtn"), "first");
    UIconLib::Instance()->ResetForTesting();
    ExpectEntry(Get("Skin_RoundBtn"), expected.at("Skin_RoundBtn"), "second");
    // The same lookup of a picture not analysed before now analyses the
    // built-in error picture, which differs.
    EXPECT_NE(NumbersOf(Get("Skin_Tall")), expected.at("Skin_Tall").numbers);
}

// An entry of the corner-info file is used as written, whether the picture
// exists (and would derive otherwise) or not.
TEST_F(ImgUiInfoDeriveTest, FileEntryUsedWithoutAnalysis)
{
    UImgUiInfoLib::Instance()->AddImgUiInfoFile((kSkin + "/IconCornerInfo.ini").c_str());
    const std::vector<int> written = {40, 30, 0, 0, 40, 30, 6, 6, 5, 5};
    ASSERT_NE(ReadExpected().at("Skin_Listed").numbers, written);
    for (const char* name : {"Skin_Listed", "Skin_FileOnly"})
    {
        const ImgUiInfo info = Get(name);
        EXPECT_EQ(NumbersOf(info), written) << name;
        EXPECT_TRUE(RegionsEmpty(info)) << name;
    }
}

// Pictures of each pixel format choose their border rule: opaque pictures
// trace against a key colour only when their top corners agree, pictures
// with alpha against full opacity, and a picture of unknown format is
// reported and taken whole.
TEST_F(ImgUiInfoDeriveTest, BorderRuleByPixelFormat)
{
    // 6 x 4: a frame of one colour around an inner 4 x 2 block; the inner
    // block is half see-through.
    auto pixels = [](uint32_t frame, uint32_t inner) {
        std::vector<unsigned> p(24, frame);
        for (int y = 1; y < 3; ++y)
            for (int x = 1; x < 5; ++x)
                p[y * 6 + x] = inner;
        return p;
    };
    struct Case
    {
        const char* what;
        IMG_RGB_FORMAT format;
        std::vector<unsigned> pixels;
        std::vector<int> numbers;
        int reports;
    };
    std::vector<unsigned> corners = pixels(0xFF102030u, 0xFF405060u);
    corners[5] = 0xFF102031u;
    const Case cases[] = {
        {"opaque on a key colour", IMG_RGB_OPAQUE, pixels(0xFF102030u, 0xFF405060u), {6, 4, 1, 1, 5, 3, 0, 0, 0, 0}, 0},
        {"opaque, top corners differ", IMG_RGB_OPAQUE, corners, {6, 4, 0, 0, 6, 4, 0, 0, 0, 0}, 0},
        {"alpha: opaque inside", IMG_RGB_ALPHA, pixels(0x80102030u, 0xFF405060u), {6, 4, 1, 1, 5, 3, 0, 0, 0, 0}, 0},
        {"alpha: nothing opaque", IMG_RGB_ALPHA, pixels(0x00102030u, 0xFE405060u), {}, 0},
        {"unknown format", IMG_RGB_UNKNOWN, pixels(0x00102030u, 0x00405060u), {6, 4, 0, 0, 6, 4, 0, 0, 0, 0}, 2},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        ScopedCaptureLog log;
        const std::string name = "Format_" + std::to_string(n++);
        UIconLibTestAccess::Insert(name.c_str(), new UImage(6, 4, c.pixels.data(), c.format, 0));
        ImgUiInfo info;
        const bool ok = UImgUiInfoLib::Instance()->GetImgUiInfo(name.c_str(), info);
        EXPECT_EQ(ok, !c.numbers.empty()) << c.what;
        if (ok)
        {
            EXPECT_EQ(NumbersOf(info), c.numbers) << c.what;
        }
        EXPECT_EQ(log.AssertCount(), c.reports) << c.what;
        if (c.reports > 0)
        {
            EXPECT_EQ(log.AssertCount("image && IMG_RGB_UNKNOWN != image->GetRGBFormat()"), 1) << c.what;
            EXPECT_EQ(log.AssertCount("false"), 1) << c.what;
        }
    }
}

// The fuzz target's kept inputs, and a sweep of seeded random pictures of
// every pixel format, hold the derivation's properties.
TEST_F(ImgUiInfoDeriveTest, FuzzInputsAndRandomPicturesKeepTheProperties)
{
    ScopedCaptureLog log;
    const auto inputs = fuzz_replay::InputsIn(
        {fuzz_replay::CorpusFolder("ImgUiInfoDeriveFuzz"), fuzz_replay::DataFolder("imguiderive")});
    ASSERT_GE(inputs.size(), 5u);
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        const std::string bytes = fuzz_replay::Bytes(input);
        img_ui_derive_fuzz::CheckOneInput(fuzz_replay::Data(bytes), bytes.size());
    }
    std::mt19937 random(87);
    for (int i = 0; i < 600; ++i)
    {
        std::vector<std::uint8_t> bytes(4 + 4 * 256);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        // Mostly the palette, whose few values make shapes and key colours.
        bytes[3] = i % 4 != 0 ? 1 : 0;
        img_ui_derive_fuzz::CheckOneInput(bytes.data(), bytes.size());
    }
}
