// The pelvic-floor help picture over a stand-in image side and preset: the
// points drawn for the parameter sets and modes, the background chosen by
// orientation and mode, a background of another size zoomed, the picture
// compared pixel by pixel with a reference worked out by a Python script
// (Pillow, FreeType) from the drawing rules; missing or relative folder
// keys and points at the picture's edge.

#include "FakeMeasImgInterface.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "RudevUrudev.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedEnvConfig.h"
#include "ScopedGuiFonts.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "SkinIconFolder.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UKeenPFMeasHelpPicCreator.h"
#include "UKeenPFMeasHelpPicDrawer.h"
#include "UKeenPFMeasImageDevice.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetRecords.h"
#include "UPainter.h"
#include "UPngFile.h"
#include "URect.h"
#include "URegion.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Reaches the drawer's point list, so that a list no parameter set makes
// can be drawn.
class UKeenPFMeasHelpPicDrawerTestAccess
{
public:
    // Both accessors return references into the drawer, so a test assigns through them. They have
    // to be used after InitPoints(), which works out the state they replace.
    static std::vector<int>& Points(UKeenPFMeasHelpPicDrawer& drawer) { return drawer.m_vecPoints; }
    static int& Height(UKeenPFMeasHelpPicDrawer& drawer) { return drawer.m_nHeight; }
};

namespace
{
constexpr int kPictureSize = 330;
// The two sizes and the circle colour serve twice: SetUp() registers the fonts and the icon the
// program draws with, and ExpectPicture() passes the same values to the script. Change them here
// only, or picture and reference drift apart.
constexpr int kLetterSize = 12;
constexpr int kNumberSize = 9;
constexpr uint32_t kCircle = 0x336699; // the one colour of SkinIconFolder's icons
const std::string kSans = std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf";

// The image side of a pelvic-floor image: mode and frame state are the
// test's; the flag the preset is asked with is noted.
class PelvicImg : public meas_test::FakeMeasImgInterface
{
public:
    int nMode = 0;
    bool bRest = true;
    int GetKeenPFRefCoord(UGUID) override { return nMode; }
    bool IsKeenPFRestFrmState(UGUID) override { return bRest; }
};

// Holds one parameter set per frame state and returns the one matching the flag. Each request is
// recorded in vecAsked, so a test can check both the flag and how often the drawer asked.
class PelvicPreset : public UMeasPresetInfoAccessor
{
public:
    UKeenPFMeasParamData rest;
    UKeenPFMeasParamData valsalva;
    std::vector<bool> vecAsked;
    UKeenPFMeasParamData GetKeenPFMeasParamData(bool b_rest) override
    {
        vecAsked.push_back(b_rest);
        return b_rest ? rest : valsalva;
    }
};

std::string HelpPictureScript() { return std::string(TEST_DATA_DIR) + "/keen/help_picture.py"; }

class KeenPFHelpPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The drawer's letters and numbers use different font groups, each registered at its own
        // size, so mixing them up would change the picture.
        UUIFontGroup::Instance()->AddGroup("SysTimeToolBtn", ScopedGuiFonts::Sans(kLetterSize),
                                           ScopedGuiFonts::Sans(kLetterSize));
        UUIFontGroup::Instance()->AddGroup("SysTipInfo", ScopedGuiFonts::Sans(kNumberSize),
                                           ScopedGuiFonts::Sans(kNumberSize));
        m_Skin.Add("KeenPFNumberCircle", 16, 16);
        m_pImg = new PelvicImg;
        // The identifier must be non-null, because InitPoints() reports an assertion when there is
        // no active image.
        m_pImg->activeBImg = UGUID(); // a fresh, non-null identifier
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pPreset = new PelvicPreset;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pPreset);
        // Only the background folder is created. The output folder is left out on purpose: its
        // absence after a failed build shows that nothing was written, and a successful build has
        // to create it, including the "out" level above it.
        std::filesystem::create_directories(BgDir());
    }
    void TearDown() override
    {
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    }

    std::string BgDir() const { return m_Dir.Path() + "/bg"; }
    std::string OutDir() const { return m_Dir.Path() + "/out/help"; }
    std::string OutFile() const { return OutDir() + "/MeasHelpImage.png"; }
    std::string Locations() const
    {
        return "KeenPFBgImageDir=" + BgDir() + "\nKeenPFHelpPicTempDir=" + OutDir() + "\n";
    }

    void Background(const std::string& name, int w, int h, const std::string& kind)
    {
        // A kind is either "solid:" with a hex colour or "pattern:" with a number. The fatal
        // assertion ends only this helper, not the calling test.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", HelpPictureScript(), "background", BgDir() + "/" + name,
                              std::to_string(w), std::to_string(h), kind}),
                  0);
    }
    // The four drawings of a full set: mirrored or not, mode 0 or not.
    void AllBackgrounds()
    {
        // Each drawing gets its own pattern number, so a picture built on the wrong background
        // cannot match the reference.
        Background("PF_C1.png", kPictureSize, kPictureSize, "pattern:1");
        Background("PF_Reversal_C1.png", kPictureSize, kPictureSize, "pattern:2");
        Background("PF_C2.png", kPictureSize, kPictureSize, "pattern:3");
        Background("PF_Reversal_C2.png", kPictureSize, kPictureSize, "pattern:4");
    }
    // The written picture against the reference of the background, mode,
    // orientation and points.
    void ExpectPicture(const std::string& background, int mode, bool flip, const std::vector<int>& points)
    {
        // The script takes the points as one comma-separated argument in drawing order: {0, 2, 3}
        // becomes "0,2,3".
        std::string list;
        for (int p : points)
            list += (list.empty() ? "" : ",") + std::to_string(p);
        // Six hex digits and the terminator take 7 of the 8 bytes; kCircle becomes "336699".
        char circle[8];
        std::snprintf(circle, sizeof(circle), "%06X", kCircle);
        std::string output;
        // The display's DPI goes along with the font sizes, so the reference text is sized for the
        // machine the test runs on. The script's output is kept and shown only when its exit code
        // is not 0.
        const int rc =
            RunProgram({"/usr/bin/python3", HelpPictureScript(), "check", OutFile(), BgDir() + "/" + background,
                        std::to_string(mode), flip ? "1" : "0", list, kSans, std::to_string(kLetterSize), kSans,
                        std::to_string(kNumberSize), std::to_string(RudevUrudev::GetDisplayHorizontalDPI()), circle,
                        m_Dir.Path() + "/diff.png"},
                       output);
        EXPECT_EQ(rc, 0) << output;
    }

    // Members are built in this order and destroyed in reverse after TearDown(), so the pools
    // exist before the fonts and icons and outlast them.
    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_ClipRects{8192};
    ScopedTempDir m_Dir;
    ScopedGuiFonts m_Fonts;
    SkinIconFolder m_Skin;
    PelvicImg* m_pImg = nullptr;       // owned by the holder
    PelvicPreset* m_pPreset = nullptr; // owned by the holder
};

UKeenPFMeasParamData PelvicSwitches(std::initializer_list<int> on)
{
    UKeenPFMeasParamData data;
    // Clear() is needed because a default-constructed set is not an empty one: the tests that
    // leave the preset untouched expect every point of mode 0. PelvicSwitches({4}) therefore turns
    // on RVA and nothing else.
    data.Clear();
    for (int n : on)
        data.m_aSwitch[n] = 1;
    return data;
}

// --- which points --------------------------------------------------------------

struct PointCase
{
    const char* name;
    int mode;
    std::vector<int> switches; // BSD 0, BL Desc. Max 1, PUA 2, PVA 3, RVA 4, UTA 5, Cx-SP 6, RA-SP 7
    // The expected indices in drawing order; the comparison is on the whole list, so order and
    // duplicates count.
    std::vector<int> points;
};

TEST_F(KeenPFHelpPictureTest, PointsFollowTheParameterSetAndMode)
{
    // Point 0 is in every list, and modes 1 and 2 add point 1. Some switches bring more than their
    // own point: UTA gives 2 and 3, RVA gives 2, 3 and 4. PVA and BL Desc. Max share point 5,
    // which appears once when both are on. Points 6 and 7 come only in mode 0.
    const std::vector<PointCase> cases = {
        {"mode 0, all", 0, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 2, 3, 4, 5, 6, 7}},
        {"mode 0, none", 0, {}, {0}},
        {"mode 1, all", 1, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5}},
        {"mode 2, none", 2, {}, {0, 1}},
        {"mode 3, none", 3, {}, {0}},
        {"BSD alone", 0, {0}, {0, 2}},
        {"PUA alone", 1, {2}, {0, 1, 2}},
        {"UTA alone", 0, {5}, {0, 2, 3}},
        {"RVA alone", 0, {4}, {0, 2, 3, 4}},
        {"PVA alone", 0, {3}, {0, 5}},
        {"BL Desc. Max alone", 0, {1}, {0, 5}},
        {"RA-SP without Cx-SP", 0, {7}, {0, 7}},
        {"distances outside mode 0", 2, {6, 7}, {0, 1}},
    };
    for (const PointCase& c : cases)
    {
        m_pImg->nMode = c.mode;
        m_pPreset->rest = UKeenPFMeasParamData();
        m_pPreset->rest.Clear();
        for (int n : c.switches)
            m_pPreset->rest.m_aSwitch[n] = 1;
        // A new drawer for each case, so no points or mode can carry over from the case before.
        UKeenPFMeasHelpPicDrawer drawer;
        drawer.InitPoints();
        EXPECT_EQ(drawer.GetPoints(), c.points) << c.name;
        EXPECT_EQ(drawer.GetMode(), c.mode) << c.name;
    }
}

TEST_F(KeenPFHelpPictureTest, TheFrameStatePicksTheParameterSet)
{
    m_pPreset->rest = PelvicSwitches({});
    m_pPreset->valsalva = PelvicSwitches({4});
    // With a frame that is not at rest the valsalva set applies. The rest set is empty, so picking
    // it by mistake would give {0} instead of {0, 2, 3, 4}.
    m_pImg->bRest = false;
    UKeenPFMeasHelpPicDrawer drawer;
    drawer.InitPoints();
    EXPECT_EQ(drawer.GetPoints(), (std::vector<int>{0, 2, 3, 4}));
    // One element means the preset was asked exactly once, with the flag for "not at rest".
    EXPECT_EQ(m_pPreset->vecAsked, std::vector<bool>{false});
}

TEST_F(KeenPFHelpPictureTest, OrientationDecidesTheMirroring)
{
    struct Case
    {
        bool vrev;
        int rotation;
        bool flip;
    };
    // The picture is mirrored when exactly one of two things holds: the image is not vertically
    // reversed, or it is rotated by 180 degrees. Reversed and rotated by 180 gives mirrored again,
    // while 90 degrees changes nothing.
    for (const Case& c : {Case{false, 0, true}, Case{true, 0, false}, Case{false, 90, true},
                          Case{false, 180, false}, Case{true, 180, true}})
    {
        m_pImg->bVRev = c.vrev;
        m_pImg->nRotation = c.rotation;
        UKeenPFMeasHelpPicDrawer drawer;
        drawer.InitPoints();
        EXPECT_EQ(drawer.IsFlip(), c.flip) << c.vrev << " " << c.rotation;
    }
}

TEST_F(KeenPFHelpPictureTest, NoActiveImageIsReported)
{
    // UGUID(0) is the null identifier, unlike the fresh one UGUID() makes in SetUp().
    m_pImg->activeBImg = UGUID(0);
    ScopedAssertRecorder asserts;
    UKeenPFMeasHelpPicDrawer drawer;
    drawer.InitPoints();
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"!active_img_id.IsNull()"});
    // The list must still begin with point 0 after the report; front() relies on it not being
    // empty.
    EXPECT_EQ(drawer.GetPoints().front(), 0);
}

// --- the written picture ---------------------------------------------------------

TEST_F(KeenPFHelpPictureTest, ModeZeroWithEveryParameterDrawsSevenPointsInOrder)
{
    AllBackgrounds();
    ScopedEnvConfig env(Locations());
    // The preset keeps its default-constructed set, which has to yield all seven points of mode 0.
    m_pImg->nMode = 0;
    m_pImg->bVRev = false; // upright image: the picture is mirrored
    ScopedAssertRecorder asserts;
    UKeenPFMeasHelpPicCreator creator;
    ASSERT_TRUE(creator.BuildNewImage());
    EXPECT_EQ(asserts.Count(), 0u) << ::testing::PrintToString(asserts.Reported());
    ASSERT_TRUE(std::filesystem::exists(OutFile()));
    ExpectPicture("PF_Reversal_C1.png", 0, true, {0, 2, 3, 4, 5, 6, 7});
}

TEST_F(KeenPFHelpPictureTest, PicturesOfEveryModeAndOrientationMatchTheReference)
{
    AllBackgrounds();
    ScopedEnvConfig env(Locations());
    struct Case
    {
        int mode;
        bool vrev;
        std::vector<int> switches;
        const char* background;
        bool flip;
        std::vector<int> points;
    };
    // Mode 0 takes a C1 drawing and modes 1 and 2 a C2 drawing; an image that is not reversed
    // takes the "Reversal" variant. All cases write the same output file, so each one is checked
    // before the next build replaces it.
    const std::vector<Case> cases = {
        {0, true, {}, "PF_C1.png", false, {0}},
        {0, true, {0, 1, 2, 3, 4, 5, 6, 7}, "PF_C1.png", false, {0, 2, 3, 4, 5, 6, 7}},
        {1, false, {0, 1, 2, 3, 4, 5}, "PF_Reversal_C2.png", true, {0, 1, 2, 3, 4, 5}},
        {1, true, {0, 1, 2, 3, 4, 5}, "PF_C2.png", false, {0, 1, 2, 3, 4, 5}},
        {2, true, {}, "PF_C2.png", false, {0, 1}},
        {2, false, {2}, "PF_Reversal_C2.png", true, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " vrev " << c.vrev);
        m_pImg->nMode = c.mode;
        m_pImg->bVRev = c.vrev;
        // Starts from an empty set, so switches of the previous case do not leak into this one.
        m_pPreset->rest = PelvicSwitches({});
        for (int n : c.switches)
            m_pPreset->rest.m_aSwitch[n] = 1;
        UKeenPFMeasHelpPicCreator creator;
        ASSERT_TRUE(creator.BuildNewImage());
        ExpectPicture(c.background, c.mode, c.flip, c.points);
    }
}

TEST_F(KeenPFHelpPictureTest, ModeTwoContinuesTheLineBeyondS)
{
    // One flat colour, so that single pixels can be told apart below as line or background.
    Background("PF_C2.png", kPictureSize, kPictureSize, "solid:202020");
    ScopedEnvConfig env(Locations());
    m_pImg->nMode = 2;
    m_pImg->bVRev = true;
    m_pPreset->rest = PelvicSwitches({});
    UKeenPFMeasHelpPicCreator creator;
    ASSERT_TRUE(creator.BuildNewImage());
    ExpectPicture("PF_C2.png", 2, false, {0, 1});
    // P (15, 136) to S (136, 257), then on by the same length towards
    // (257, 378): the continuation runs at 45 degrees until it leaves the
    // picture's foot.
    UPngFile png;
    ASSERT_TRUE(png.Load(OutFile().c_str()));
    const UImage picture(*png.GetDIB());
    // Points on the continuation satisfy y = x + 121, as S does with 136 + 121 = 257. The last
    // one, x = 208, gives y = 329, the bottom row of the 330-pixel picture. The mask drops the
    // alpha byte.
    for (int x : {150, 180, 200, 208})
        EXPECT_EQ(*picture.GetAddr(x, x + 121) & 0xFFFFFFu, 0x00FF00u) << x;
    // x = 100 lies between P and S, so this pixel belongs to the line itself and not to its
    // continuation.
    EXPECT_EQ(*picture.GetAddr(100, 221) & 0xFFFFFFu, 0x00FF00u);
    // This pixel is in S's row but to the right of S, where a horizontal reference line would
    // pass.
    EXPECT_EQ(*picture.GetAddr(250, 257) & 0xFFFFFFu, 0x202020u); // no horizontal line in mode 2
}

TEST_F(KeenPFHelpPictureTest, ABackgroundOfAnotherSizeIsZoomed)
{
    // The size differs in both width and height, and the proportions differ too. A single colour
    // keeps the expected result independent of how the zoom interpolates.
    Background("PF_Reversal_C1.png", 500, 400, "solid:4A6E2C");
    ScopedEnvConfig env(Locations());
    m_pPreset->rest = PelvicSwitches({});
    UKeenPFMeasHelpPicCreator creator;
    ASSERT_TRUE(creator.BuildNewImage());
    ExpectPicture("PF_Reversal_C1.png", 0, true, {0});
}

TEST_F(KeenPFHelpPictureTest, ABuildAgainOverwritesTheFileFromAFreshBackground)
{
    Background("PF_Reversal_C1.png", kPictureSize, kPictureSize, "pattern:5");
    ScopedEnvConfig env(Locations());
    UKeenPFMeasHelpPicCreator creator;
    ASSERT_TRUE(creator.BuildNewImage());
    Background("PF_Reversal_C1.png", kPictureSize, kPictureSize, "pattern:6");
    // The same creator is used again after the file on disk has changed. A background kept from
    // the first build, or points drawn over the earlier picture, would not match the reference
    // made from pattern 6.
    ASSERT_TRUE(creator.BuildNewImage());
    ExpectPicture("PF_Reversal_C1.png", 0, true, {0, 2, 3, 4, 5, 6, 7});
}

// --- no picture ------------------------------------------------------------------

TEST_F(KeenPFHelpPictureTest, NoMatchingOrNoPngBackgroundWritesNothing)
{
    // Mirrored mode-0 picture wanted: only the other drawings, and the
    // right one as a JPEG.
    Background("PF_C1.png", kPictureSize, kPictureSize, "solid:101010");
    Background("PF_Reversal_C2.png", kPictureSize, kPictureSize, "solid:101010");
    Background("PF_Reversal_C1.jpg", kPictureSize, kPictureSize, "solid:101010");
    ScopedEnvConfig env(Locations());
    ScopedCaptureLog log;
    UKeenPFMeasHelpPicCreator creator;
    EXPECT_FALSE(creator.BuildNewImage());
    // The output folder must not even be created when no background is found.
    EXPECT_FALSE(std::filesystem::exists(OutDir()));

    // Without the JPEG, the folder still holds two valid PNG drawings, one for the other
    // orientation and one for the other mode; neither may be used as a substitute.
    std::filesystem::remove(BgDir() + "/PF_Reversal_C1.jpg");
    EXPECT_FALSE(creator.BuildNewImage());
    EXPECT_FALSE(std::filesystem::exists(OutDir()));

    // A damaged file of the right name is refused as well.
    WriteWholeFile(BgDir() + "/PF_Reversal_C1.png", std::string("\x89PNG\r\n\x1a\n") + std::string(40, 'x'));
    // The file has the correct 8-byte PNG signature followed by 40 bytes that form no valid chunk,
    // so the refusal has to come from decoding and not from the name or signature.
    EXPECT_FALSE(creator.BuildNewImage());
    EXPECT_FALSE(std::filesystem::exists(OutDir()));
}

TEST_F(KeenPFHelpPictureTest, TheSuffixIsComparedIgnoringCase)
{
    // Only the suffix is in capitals; the rest of the name is spelled as usual.
    Background("PF_Reversal_C1.PNG", kPictureSize, kPictureSize, "pattern:7");
    ScopedEnvConfig env(Locations());
    m_pPreset->rest = PelvicSwitches({4});
    UKeenPFMeasHelpPicCreator creator;
    ASSERT_TRUE(creator.BuildNewImage());
    ExpectPicture("PF_Reversal_C1.PNG", 0, true, {0, 2, 3, 4});
}

TEST_F(KeenPFHelpPictureTest, AMissingOrRelativeFolderKeyWritesNothingAndNamesTheKey)
{
    AllBackgrounds();
    struct Case
    {
        std::string lines;
        const char* key;
    };
    // In turn: background key missing, output key missing, output key empty, output key relative,
    // background key relative. The other key is valid each time, so the error can be tied to one
    // name.
    const std::vector<Case> cases = {
        {"KeenPFHelpPicTempDir=" + OutDir() + "\n", "KeenPFBgImageDir"},
        {"KeenPFBgImageDir=" + BgDir() + "\n", "KeenPFHelpPicTempDir"},
        {"KeenPFBgImageDir=" + BgDir() + "\nKeenPFHelpPicTempDir=\n", "KeenPFHelpPicTempDir"},
        {"KeenPFBgImageDir=" + BgDir() + "\nKeenPFHelpPicTempDir=rel/help\n", "KeenPFHelpPicTempDir"},
        {"KeenPFBgImageDir=bg\nKeenPFHelpPicTempDir=" + OutDir() + "\n", "KeenPFBgImageDir"},
    };
    const std::filesystem::path here = std::filesystem::current_path();
    // The temporary folder becomes the working directory so that relative values would really
    // resolve: "bg" would reach the full set of drawings, and "rel/help" would appear where the
    // checks look. A refusal is then due to the value being relative and not to a missing folder.
    std::filesystem::current_path(m_Dir.Path());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        ScopedEnvConfig env(c.lines);
        ScopedCaptureLog log;
        UKeenPFMeasHelpPicCreator creator;
        EXPECT_FALSE(creator.BuildNewImage());
        EXPECT_FALSE(std::filesystem::exists(OutDir()));
        EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() + "/rel"));
        // An empty folder value could turn into a file in the working directory or, joined with a
        // slash, in the file system's root; both places are checked.
        EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() + "/MeasHelpImage.png"));
        EXPECT_FALSE(std::filesystem::exists("/MeasHelpImage.png"));
        int naming = 0;
        // Each matching line adds 1. Exactly one error may name the key, so a repeated message
        // fails just as silence does.
        for (const CapturedLine& line : log.LinesOf("zuvavir.gaugework"))
            naming += line.level == "Error" && line.text.find(c.key) != std::string::npos;
        EXPECT_EQ(naming, 1);
    }
    // The working directory belongs to the whole process. It is restored before the temporary
    // folder goes away; the loop uses only non-fatal expectations, so this line is reached even
    // when they fail.
    std::filesystem::current_path(here);
}

// --- the picture's edges -----------------------------------------------------------

TEST_F(KeenPFHelpPictureTest, MarkersAtThePictureEdgeWriteOnlyInsideIt)
{
    // A mirror height of 264 puts S of mode 0 at y = 2 and S's marker rows
    // 0 to 4; one of 262 at y = 0, two rows above the picture.
    for (int height : {264, 262, 200})
    {
        SCOPED_TRACE(height);
        m_pPreset->rest = PelvicSwitches({});
        UKeenPFMeasHelpPicDrawer drawer;
        drawer.InitPoints();
        // The changed height matters only in a mirrored drawing, so the test first makes sure it
        // has one.
        ASSERT_TRUE(drawer.IsFlip());
        UKeenPFMeasHelpPicDrawerTestAccess::Height(drawer) = height;
        // A picture just large enough to hold the rows, so that a pixel
        // written above it would leave the buffer.
        UImage image(kPictureSize, 20, nullptr, 0);
        for (int i = 0; i < kPictureSize * 20; ++i)
            image.Data()[i] = 0xFF202020u;
        ScopedAssertRecorder asserts;
        {
            UKeenPFMeasImageDevice device(&image);
            UImageDevice canvas(&image);
            URegion region(URect(0, 0, kPictureSize, 20));
            UPainter painter(&device, &canvas, &region, 0, 0);
            drawer.DrawHelpPicture(painter);
        }
        EXPECT_EQ(asserts.Count(), 0u) << ::testing::PrintToString(asserts.Reported());
        // The row of S's centre: 264 gives 2, 262 gives 0 and 200 gives -62. In the last case no
        // row of the marker is inside, and the test rests on drawing without an assertion or a
        // write outside the buffer.
        const int y = height - 262;
        for (int py = 0; py < 20; ++py)
            for (int px = 81; px <= 85; ++px)
            {
                // For y = 0 the marker spans rows -2 to 2, and rows 0 to 2 must still be drawn: it
                // is clipped, not dropped.
                const bool inner = py >= y - 2 && py <= y + 2;
                if (inner)
                {
                    EXPECT_EQ(image.Data()[py * kPictureSize + px], 0xFF00FF00u) << px << "," << py;
                }
            }
    }
}

TEST_F(KeenPFHelpPictureTest, APointPastTheLetterTableIsReportedAndNotDrawn)
{
    m_pPreset->rest = PelvicSwitches({});
    UKeenPFMeasHelpPicDrawer drawer;
    drawer.InitPoints();
    // One index just past the eight-entry table and one below it, set after InitPoints() so that
    // they are not replaced.
    UKeenPFMeasHelpPicDrawerTestAccess::Points(drawer) = {8, -1};
    UImage image(kPictureSize, kPictureSize, nullptr, 0);
    for (int i = 0; i < kPictureSize * kPictureSize; ++i)
        image.Data()[i] = 0xFF202020u;
    UImage before(image);
    ScopedAssertRecorder asserts;
    {
        UKeenPFMeasImageDevice device(&image);
        UImageDevice canvas(&image);
        URegion region(URect(0, 0, kPictureSize, kPictureSize));
        UPainter painter(&device, &canvas, &region, 0, 0);
        drawer.DrawHelpPicture(painter);
    }
    // Each bad index is reported twice, by the point lookup and by the letter lookup. The -1 also
    // fails the upper-bound check, because compared with an unsigned length it becomes a very
    // large number.
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"point_index >= 0 && point_index < 8", "n_point < str_char_array.length()",
                                        "point_index >= 0 && point_index < 8", "n_point < str_char_array.length()"}));
    // Only the reference line of S and the organ names: no marker at the
    // place of any table point.
    int green_squares = 0;
    // Looks for a marker by its shape: any pixel whose 5 by 5 surroundings are all green. Thin
    // lines and letters do not fill such a square. The margin of 2 keeps the window inside the
    // buffer.
    for (int y = 2; y < kPictureSize - 2; ++y)
        for (int x = 2; x < kPictureSize - 2; ++x)
        {
            bool square = true;
            for (int dy = -2; dy <= 2 && square; ++dy)
                for (int dx = -2; dx <= 2 && square; ++dx)
                    square = image.Data()[(y + dy) * kPictureSize + x + dx] == 0xFF00FF00u;
            green_squares += square;
        }
    EXPECT_EQ(green_squares, 0);
}

TEST_F(KeenPFHelpPictureTest, TheImageDeviceCopyDrawsIntoTheSameImage)
{
    UImage image(4, 4, nullptr, 0);
    UKeenPFMeasImageDevice device(&image);
    UKeenPFMeasImageDevice copy(device);
    EXPECT_EQ(copy.GetImage(), &image);
    // Written through the copy and read through the original, which shows that both work on one
    // image and not on separate pixels.
    copy.PutPixel(1, 2, 0xFF123456u);
    EXPECT_EQ(device.GetPixel(1, 2), 0xFF123456u);
    // The image is shared, but each device has its own export object.
    EXPECT_NE(copy.GetExport(), device.GetExport());
}
} // namespace
