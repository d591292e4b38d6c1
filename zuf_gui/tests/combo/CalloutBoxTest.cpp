// Dynamic callout boxes on a 640 x 480 screen: where the box stands beside
// the widget it points at (below, above, at either side with the 6-pixel
// clamps, without room and without a centre widget), fitting the target and
// giving it back, keeping the arrow on its edge, and painting the body and
// arrow.

#include "ComboTestSupport.h"
#include "DelegateOracle.h"
#include "ReferenceImage.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "SkinPngFile.h"
#include "UAbstractStaticCalloutBox.h"
#include "UCalloutBox.h"
#include "UDelegateOnceValues.h"
#include "UIconLib.h"
#include "UImageInfoFileParser.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UMainSrcDynamicCalloutBox.h"
#include "UNormalAutoCalPosiStrategy.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"
#include "UWidget.h"
#include "UZufGuiConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// cx to ch place the centre widget, bw and bh are the size of the box, and left and top are where
// it must land. With noRoom the strategy must also report one failed assertion.
struct PlacementCase
{
    const char* name;
    int cx, cy, cw, ch;
    int bw, bh;
    int left, top;
    bool noRoom;
};

// The tile colours differ from one another, so the colour of a painted pixel tells which tile it
// came from.
constexpr uint32_t kArrowInk = 0xFF3050A0u;
constexpr uint32_t kFillInk = 0xFF207020u;
// In the order left top, right top, left bottom, right bottom.
constexpr uint32_t kCornerInk[4] = {0xFFA00000u, 0xFF00A000u, 0xFF0000A0u, 0xFFA0A000u};
constexpr uint32_t kVerticalInk = 0xFF808080u;
constexpr uint32_t kHorizontalInk = 0xFF606090u;

// The drop-down box's skin pictures: arrows of distinct colours (16 x 8 on
// the top and bottom edges, 8 x 16 at the sides) and a patterned body.
void WriteCalloutIcons(const std::string& folder)
{
    // Does nothing when the folder is left from an earlier run; the pictures in it are then
    // written again.
    std::filesystem::create_directories(folder);
    const struct
    {
        const char* suffix;
        int w, h;
        uint32_t colour;
    } arrows[] = {
        {"_Up", 16, 8, 0xFF2040C0u}, {"_Down", 16, 8, 0xFFC04020u},
        {"_Left", 8, 16, 0xFF20C040u}, {"_Right", 8, 16, 0xFFC0C020u},
    };
    for (const auto& a : arrows)
    {
        std::vector<uint32_t> px(static_cast<size_t>(a.w * a.h), a.colour);
        px[0] = 0xFFFFFFFFu; // marks the arrow's corner
        WriteSkinPng(folder + "/Dialog_DropDownBox_Arrow" + a.suffix + ".png", px, a.w, a.h, true);
    }
    // Red grows with x and green with y, by 12 a pixel and up to 19 * 12 = 228, so no two pixels
    // are alike and a shifted or wrongly stretched body shows.
    std::vector<uint32_t> body(20 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            body[static_cast<size_t>(y * 20 + x)] = 0xFF000000u | static_cast<uint32_t>(x * 12) << 16 |
                                                     static_cast<uint32_t>(y * 12) << 8 | 0x40u;
    WriteSkinPng(folder + "/Dialog_DropDownBox_Background.png", body, 20, 20, true);

    // The tiled box's pictures, each of one colour; the arrows mark their
    // top-left pixel white.
    const struct
    {
        const char* name;
        int w, h;
        uint32_t colour;
    } tiles[] = {
        {"pop_arrow_Left", 6, 10, kArrowInk}, {"pop_arrow_Right", 6, 10, kArrowInk},
        {"pop_arrow_Up", 10, 6, kArrowInk},   {"pop_arrow_Down", 10, 6, kArrowInk},
        {"pop_fill", 2, 2, kFillInk},         {"pop_lt", 3, 3, kCornerInk[0]},
        {"pop_rt", 3, 3, kCornerInk[1]},      {"pop_lb", 3, 3, kCornerInk[2]},
        {"pop_rb", 3, 3, kCornerInk[3]},      {"pop_arrow_Vertical", 2, 1, kVerticalInk},
        {"pop_arrow_Horizontal", 1, 2, kHorizontalInk},
    };
    for (const auto& t : tiles)
    {
        std::vector<uint32_t> px(static_cast<size_t>(t.w * t.h), t.colour);
        // The arrows are recognised by their ink, so a tile of another kind must not use that
        // colour, or it would get the white mark too.
        if (t.colour == kArrowInk)
            px[0] = 0xFFFFFFFFu;
        WriteSkinPng(folder + "/" + t.name + ".png", px, t.w, t.h, true);
    }
}

// Runs the given painting on an empty picture and returns a copy of its pixels. Whatever the
// painting does not touch stays 0, which the tests use to tell painted from unpainted places.
std::vector<uint32_t> CalloutPicture(int w, int h, const std::function<void(UPainter&)>& paint)
{
    UImage image(w, h, nullptr, 0);
    {
        // The painter and its device end with this block, before the pixels are read, so that
        // anything they finish on destruction is in the picture.
        UImageDevice device(&image);
        // Covers the whole picture, so that the painter's region cuts nothing off.
        URegion full(URect(0, 0, w, h));
        UPainter painter(&device, &device, &full, 0, 0, &full);
        paint(painter);
    }
    return std::vector<uint32_t>(image.Data(), image.Data() + w * h);
}
// A static box as a derived box makes one: interval 4, arrow margins 5 x 7,
// the drop-down box's pictures.
class TestStaticCalloutBox : public UAbstractStaticCalloutBox
{
public:
    TestStaticCalloutBox(UObject* parent, short x, short y, short w, short h)
        : UAbstractStaticCalloutBox(parent, 0, x, y, w, h)
    {
        // Interval 4 and margins 5 and 7 are all different, so a mix-up of width, height and
        // interval changes the expected numbers.
        SetTargetInterval(4);
        m_nArrawAddWidth = 5;
        m_nArrawAddHeight = 7;
        SetCalloutArrawImageName("Dialog_DropDownBox_Arrow");
        SetCalloutBoxImageName("Dialog_DropDownBox_Background");
    }
    // A fixed answer, whatever place a test gives the box.
    bool IsOutOfScreen() override { return false; }
};

// Turns the out-parameter into a return value for use inside an expectation. The position is
// relative to the parent, whereas ExpectPlace below compares the bounding rectangle.
UPoint RelativeOf(const UGraphObject& o)
{
    UPoint at;
    o.GetRelativePosi(at);
    return at;
}
} // namespace

// Gives the boxes a skin made for these tests: SetUp writes the pictures, makes them known to the
// icon library and sets the configuration keys that name them and give the distances.
class CalloutBoxTest : public ComboTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the steps after it build on what it prepares.
        ComboTest::SetUp();
        // The pictures are written before their folder is added, so they are found whether the
        // library reads the folder now or at the first load.
        WriteCalloutIcons(m_Icons);
        UIconLib::Instance()->AddIconFilesDir(UString(m_Icons.c_str()));
        // Interval 3, margins 5 and 7 and border 2 enter the expected coordinates of the dynamic
        // box below; changing one of them means working those out again.
        m_Keys.Set("Main_NewCalloutBox_Target_Interval", "3");
        m_Keys.Set("Main_NewCalloutBox_ArrawImage_Add_Width", "5");
        m_Keys.Set("Main_NewCalloutBox_ArrawImage_Add_Height", "7");
        m_Keys.Set("Main_NewCalloutBox_Border_Line_Width", "2");
        UStrStrMap& images = UZufGuiConfigManager::GetImageInfoFile()->GetAllValue();
        // This value is the common beginning of several file names, to which endings such as _Left
        // or _Vertical are added; the values below name one picture each.
        images.SetKeyAndValue("Dialog_PopMenu_Key", "pop_arrow");
        images.SetKeyAndValue("Dialog_PopMenu_Background_Key", "pop_fill");
        images.SetKeyAndValue("Dialog_PopMenu_LeftTop_Corner_Key", "pop_lt");
        images.SetKeyAndValue("Dialog_PopMenu_RightTop_Corner_Key", "pop_rt");
        images.SetKeyAndValue("Dialog_PopMenu_LeftBottom_Corner_Key", "pop_lb");
        images.SetKeyAndValue("Dialog_PopMenu_RightBottom_Corner_Key", "pop_rb");
    }
    void TearDown() override
    {
        ComboTest::TearDown();
        // The icon library and the stored values are singletons that outlive the test, so both are
        // reset to keep these icons and settings out of the tests that follow.
        UIconLib::Instance()->ResetForTesting();
        UDelegateOnceValues::Instance()->ResetForTesting();
    }

    // A member, so it is built with the fixture object and exists before SetUp changes any key of
    // the image info file.
    DelegateScopedIniKeys m_ImageKeys{UZufGuiConfigManager::GetImageInfoFile()};
    // Takes a position and a size, while URect holds edges with right and bottom exclusive. The
    // message prints the place found in the same form as the arguments.
    static void ExpectPlace(const UGraphObject& o, int x, int y, int w, int h)
    {
        const URect& r = o.GetBoundRect();
        EXPECT_EQ(r, URect(x, y, x + w, y + h)) << r.Left() << "," << r.Top() << " " << r.Width() << "x" << r.Height();
    }

    // The folder is both the icon library's source and an argument of the Python script, so box
    // and reference are made from the same files.
    const std::string m_Icons = std::string(TEST_BINARY_DIR) + "/callout_box_icons";
};

// The sides are tried in a fixed order: below, above, right, then left. Below and above centre the
// box horizontally and keep it within the screen's edges; the sides centre it vertically and keep
// 6 pixels from top and bottom.
TEST_F(CalloutBoxTest, TheBoxStandsBelowAboveOrBesideItsCentreWidget)
{
    // Below: 100 - (200 - 120) / 2 = 60 and 60 + 28 = 88. At cx 10 the same sum gives -70, which
    // becomes 0; at cx 580 it gives 505, and since 505 + 200 passes 640 the box moves back to 440.
    // A bottom edge of exactly 480 still fits, but 400 + 28 + 100 = 528 does not, so that box goes
    // above, at 400 - 100 = 300.
    const PlacementCase cases[] = {
        {"below, centred", 100, 60, 120, 28, 200, 100, 60, 88, false},
        {"below, kept off the left edge", 10, 60, 40, 28, 200, 100, 0, 88, false},
        // A box wider than its centre widget stays within the right edge.
        {"below, kept off the right edge", 580, 60, 50, 28, 200, 100, 440, 88, false},
        {"below, exactly to the bottom", 100, 352, 120, 28, 200, 100, 60, 380, false},
        {"above", 100, 400, 120, 28, 200, 100, 60, 300, false},
        {"above, kept off the right edge", 600, 400, 30, 28, 100, 100, 540, 300, false},
        {"right, centred vertically", 100, 200, 120, 40, 150, 300, 220, 70, false},
        {"right, 6 from the top", 100, 50, 120, 40, 150, 450, 220, 6, false},
        {"right, 6 from the bottom", 100, 400, 120, 40, 150, 450, 220, 24, false},
        {"left when the right is narrow", 550, 200, 60, 40, 150, 300, 400, 70, false},
        {"no room on any side", 100, 200, 440, 40, 150, 300, 0, 0, true},
    };
    // At the sides: a box 300 high fits neither below nor above a widget at 200, so it stands at
    // 100 + 120 = 220, with its top at 200 - (300 - 40) / 2 = 70. A height of 450 gives -155,
    // which becomes 6, or 195, which becomes 480 - 6 - 450 = 24. From 550 + 60 a width of 150
    // passes 640, so the box goes left, to 550 - 150 = 400.
    UNormalAutoCalPosiStrategy strategy;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        UWidget centre(m_pParent, 0, static_cast<short>(c.cx), static_cast<short>(c.cy), static_cast<short>(c.cw),
                       static_cast<short>(c.ch));
        // Only the box's size counts, not where it stood.
        const URect placed = strategy.CalPosi(&centre, URect(33, 44, 33 + c.bw, 44 + c.bh));
        EXPECT_EQ(placed, URect(c.left, c.top, c.left + c.bw, c.top + c.bh));
        if (c.noRoom)
        {
            // Without room on any side the box lands at (0, 0) with its size kept, and the
            // recorder holds the text of the failed condition, here the literal false.
            ASSERT_EQ(asserts.Count(), 1u);
            EXPECT_EQ(asserts.Reported()[0], "false");
        }
        else
        {
            EXPECT_EQ(asserts.Count(), 0u);
        }
    }
}

TEST_F(CalloutBoxTest, WithoutACentreWidgetTheBoxKeepsItsPlace)
{
    UNormalAutoCalPosiStrategy strategy;
    // Reaches past the left and the bottom edge on purpose: with no centre widget the rectangle
    // must come back unclamped.
    const URect box(-20, 470, 180, 570);
    EXPECT_EQ(strategy.CalPosi(nullptr, box), box);
}

TEST_F(CalloutBoxTest, TheTargetIsFittedGivenBackAndRefittedToTheSameGeometry)
{
    // The box is built from the target and becomes its sibling, not its parent, so the two are
    // laid out in the same coordinates.
    auto* target = new UWidget(m_pParent, 0, 50, 40, 100, 60);
    auto* centre = new UWidget(m_pParent, 0, 40, 10, 120, 28);
    auto* box = new UMainSrcDynamicCalloutBox(target, Callout_Top, 30, 0, nullptr);
    EXPECT_EQ(box->Parent(), m_pParent);
    EXPECT_EQ(box->GetTargetInterval(), 3);
    // Grown by the arrow margins (5, 7) and the interval 3 around the target,
    // which keeps its height and loses 2 x (5 + 3) of the box's width.
    ExpectPlace(*box, 45, 40, 110, 80);
    ExpectPlace(*target, 53, 50, 94, 60);

    // Setting the centre widget is followed by an explicit AutoLayout, which moves box and target
    // together: the box goes to 10 + 28 = 38 and the target to 38 + 7 + 3 = 48.
    box->SetCenterWidget(centre);
    box->AutoLayout(target);
    // Below the centre widget, centred on it: 40 - (110 - 120) / 2.
    ExpectPlace(*box, 45, 38, 110, 80);
    ExpectPlace(*target, 53, 48, 94, 60);

    // Two rounds, because an error of a few pixels in giving back or fitting again would add up
    // and show in the second.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // Gives the target the box's area less the arrow margins, without the interval: in the
        // first round 45 + 5 = 50 across and 110 - 10 = 100 wide, which is its original width.
        box->RecoveryTargetWidgetPosi(target);
        ExpectPlace(*target, box->GetBoundRect().Left() + 5, 38 + 7, box->GetWidth() - 10, 60);
        // The qualified name calls the base version directly and bypasses any override, so just
        // the stored width changes before the box is fitted again.
        target->UGraphObject::SetWidth(80);
        // The width of 80 grows by the two margins to a box of 90, and the target then gets 90 - 2
        // * (5 + 3) = 74.
        box->AutoAdjustTargetWidgetPosi(target, true);
        // 40 - (90 - 120) / 2 = 55.
        ExpectPlace(*box, 55, 38, 90, 80);
        ExpectPlace(*target, 63, 48, 74, 60);
    }
    // The box goes first, while the target and the centre widget it was given still exist.
    delete box;
    delete target;
    delete centre;
}

// Without an arrow the margins 5 and 7 drop out and just the interval 3 remains: the box keeps the
// target's width of 100 and is 60 + 2 * 3 = 66 high, and the target moves in by 3 and narrows to
// 94.
TEST_F(CalloutBoxTest, MarginsCountOnlyWithAnArrowImage)
{
    auto* target = new UWidget(m_pParent, 0, 50, 40, 100, 60);
    auto* box = new UMainSrcDynamicCalloutBox(target, Callout_Top_NoArrow, 30, 0, nullptr);
    ExpectPlace(*box, 50, 40, 100, 66);
    ExpectPlace(*target, 53, 43, 94, 60);
    delete box;
    // A named arrow that the skin lacks counts as none.
    const int tw = target->GetWidth();
    // The target is already 94 wide from the first box. This one takes that width unchanged and
    // narrows the target by another 2 * 3, to 88.
    auto* other = new UMainSrcDynamicCalloutBox(target, Callout_Top, 30, 0, "No_Such_Arrow");
    EXPECT_EQ(other->GetWidth(), tw);
    EXPECT_EQ(target->GetWidth(), tw - 6);
    delete other;
    delete target;
}

// The offset is the middle of the arrow along its edge. It is held between half + border and
// length - half - border: for the width 200 that is 10 to 190, so 300 becomes 190, -5 becomes 10
// and 50 stays. For the height 100 it is 10 to 90, and without an arrow image 2 to 198.
TEST_F(CalloutBoxTest, TheArrowOffsetStaysOnItsEdgeClearOfTheBorderLine)
{
    const struct
    {
        Callout_Orientation orientation;
        int offset, want;
    } cases[] = {
        // Top and bottom: half = 16 / 2 along the width 200, border 2.
        {Callout_Top, 300, 190}, {Callout_Top, -5, 10}, {Callout_Top, 50, 50}, {Callout_Bottom, 195, 190},
        // Left and right: half = 16 / 2 along the height 100.
        {Callout_Left, 150, 90}, {Callout_Right, 0, 10}, {Callout_Right, 90, 90},
        // No arrow image: half 0.
        {Callout_Bottom_NoArrow, 500, 198}, {Callout_Top_NoArrow, -3, 2},
    };
    for (const auto& c : cases)
    {
        // Orientation and offset together make one number that tells the cases apart in a failure.
        SCOPED_TRACE(static_cast<int>(c.orientation) * 1000 + c.offset);
        UMainSrcDynamicCalloutBox box(m_pParent, 0, 0, 0, 200, 100, c.orientation, c.offset);
        box.AdjustArrawOffset();
        EXPECT_EQ(box.GetOffset(), c.want);
    }
    ScopedAssertRecorder asserts;
    // The value 6 matches no handled orientation: the offset must then stay as given, even though
    // 500 is far beyond the box, and one failed assertion is reported.
    UMainSrcDynamicCalloutBox bad(m_pParent, 0, 0, 0, 200, 100, static_cast<Callout_Orientation>(6), 500);
    bad.AdjustArrawOffset();
    EXPECT_EQ(bad.GetOffset(), 500);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "false");
}

// The expected picture is put together with the painter's own calls, so the test checks which
// pictures the box uses and where, not how the painter stretches them.
TEST_F(CalloutBoxTest, TheBodyIsTheStretchedBoxImageAndTheArrowSitsOnItsEdge)
{
    constexpr int W = 120;
    constexpr int H = 60;
    // The arrow starts at the offset less the arrow margin, not less half of the picture: 40 - 5 =
    // 35 across or 40 - 7 = 33 down. On the bottom and right edges it is moved in by its full
    // thickness of 8.
    const struct
    {
        Callout_Orientation orientation;
        const char* arrow;
        int x, y;
    } cases[] = {
        {Callout_Top, "Dialog_DropDownBox_Arrow_Up", 40 - 5, 0},
        {Callout_Bottom, "Dialog_DropDownBox_Arrow_Down", 40 - 5, H - 8},
        {Callout_Left, "Dialog_DropDownBox_Arrow_Left", 0, 40 - 7},
        {Callout_Right, "Dialog_DropDownBox_Arrow_Right", W - 8, 40 - 7},
        {Callout_Top_NoArrow, nullptr, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        UMainSrcDynamicCalloutBox box(m_pParent, 0, 0, 0, W, H, c.orientation, 40);
        const std::vector<uint32_t> actual = CalloutPicture(W, H, [&](UPainter& p) { box.Paint(&p); });
        const bool arrow = c.arrow != nullptr;
        const int aW = arrow ? 5 : 0;
        const int aH = arrow ? 7 : 0;
        const std::vector<uint32_t> expected = CalloutPicture(W, H, [&](UPainter& p) {
            const UPoint at(static_cast<int16_t>(aW), static_cast<int16_t>(aH));
            // The body is inset by the margins on all four sides, whichever edge has the arrow:
            // 120 - 10 = 110 wide and 60 - 14 = 46 high. It has to be painted before the arrow,
            // since the arrow is 8 thick and overlaps a body that begins at 5 or 7.
            p.PaintImg(W - 2 * aW, H - 2 * aH, "Dialog_DropDownBox_Background", &at);
            if (arrow)
                p.CopyPicture(c.x, c.y, UIconLib::Instance()->LoadIcon(UString(c.arrow), true), 0);
        });
        EXPECT_EQ(actual, expected);
        if (arrow)
        {
            // The white mark shows that the arrow really was drawn at this place; two pictures
            // that both lack it would also be equal.
            EXPECT_EQ(actual[static_cast<size_t>(c.y * W + c.x)], 0xFFFFFFFFu);
        }
        // The body's pattern reached the picture.
        EXPECT_NE(actual[static_cast<size_t>((H / 2) * W + W / 2)], 0u);
    }

    // Without an arrow margin of height the arrow is not drawn.
    m_Keys.Set("Main_NewCalloutBox_ArrawImage_Add_Height", "0");
    // Built after the height margin is set to 0, so that it works with the new value.
    UMainSrcDynamicCalloutBox flat(m_pParent, 0, 0, 0, W, H, Callout_Top, 40);
    const std::vector<uint32_t> actual = CalloutPicture(W, H, [&](UPainter& p) { flat.Paint(&p); });
    const std::vector<uint32_t> expected = CalloutPicture(W, H, [&](UPainter& p) {
        // The width margin still counts, so the body begins 5 pixels in and is 10 narrower, while
        // it now fills the full height.
        const UPoint at(5, 0);
        p.PaintImg(W - 10, H, "Dialog_DropDownBox_Background", &at);
    });
    EXPECT_EQ(actual, expected);
}

// Rule 0 fits the inside widget into the box, rule 1 fits the box around the widget. Both take the
// interval 4 on every side and the arrow margin on the arrow's side alone, unlike the dynamic box,
// which takes it on both.
TEST_F(CalloutBoxTest, AStaticBoxFitsItsInsideWidgetOrSizesItselfAroundIt)
{
    // For the left arrow, rule 0 gives x = 5 + 4 = 9 and a width of 200 - 5 - 8 = 187. Rule 1
    // gives a width of 60 + 5 + 8 = 73 and a height of 20 + 8 = 28. The arrow's edge stays where
    // the widget's was: a right arrow keeps the right edge at 30 + 60 = 90, so the box starts at
    // 90 - 73 = 17, and a bottom arrow keeps 40 + 20 = 60, so it starts at 60 - 35 = 25.
    const struct
    {
        Callout_Orientation orientation;
        int fitX, fitY, fitW, fitH;     // rule 0 in a 200 x 100 box
        int boxX, boxY, boxW, boxH;     // rule 1 around 60 x 20 at (30, 40)
        int insideX, insideY;
    } cases[] = {
        {Callout_Left, 9, 4, 187, 92, 30, 36, 73, 28, 9, 4},
        {Callout_Right, 4, 4, 187, 92, 17, 36, 73, 28, 4, 4},
        {Callout_Top, 4, 11, 192, 85, 30, 40, 68, 35, 4, 11},
        {Callout_Bottom, 4, 4, 192, 85, 30, 25, 68, 35, 4, 4},
        // No arrow image: laid out as top and bottom without the margins.
        {Callout_Top_NoArrow, 4, 4, 192, 92, 30, 40, 68, 28, 4, 4},
        {Callout_Bottom_NoArrow, 4, 4, 192, 92, 30, 32, 68, 28, 4, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        TestStaticCalloutBox box(m_pParent, 20, 30, 200, 100);
        box.SetOrientation(c.orientation);
        box.StartAutoLayout(); // nothing without an inside widget
        ExpectPlace(box, 20, 30, 200, 100);
        // Created without a parent; SetInsideWidget makes it a child of the box, so its position
        // is relative to the box from then on.
        auto* inside = new UWidget(nullptr, 0, 1, 2, 3, 4);
        box.SetInsideWidget(inside);
        EXPECT_EQ(inside->Parent(), &box);
        box.StartAutoLayout();
        EXPECT_EQ(RelativeOf(*inside).GetX(), c.fitX);
        EXPECT_EQ(RelativeOf(*inside).GetY(), c.fitY);
        EXPECT_EQ(inside->GetWidth(), c.fitW);
        EXPECT_EQ(inside->GetHeight(), c.fitH);

        // For rule 1 this position is read in the coordinates of the box's parent: the box moves
        // to it, and the widget is then placed anew inside the box.
        inside->SetPosi(30, 40);
        inside->SetWidth(60);
        inside->SetHeight(20);
        box.SetCalloutRule(Callout_SizeAround);
        box.StartAutoLayout();
        EXPECT_EQ(RelativeOf(box).GetX(), c.boxX);
        EXPECT_EQ(RelativeOf(box).GetY(), c.boxY);
        EXPECT_EQ(box.GetWidth(), c.boxW);
        EXPECT_EQ(box.GetHeight(), c.boxH);
        EXPECT_EQ(RelativeOf(*inside).GetX(), c.insideX);
        EXPECT_EQ(RelativeOf(*inside).GetY(), c.insideY);
        // Sizing around must leave the widget's own size alone, unlike the first rule, which
        // overwrites it.
        EXPECT_EQ(inside->GetWidth(), 60);
    }
}

TEST_F(CalloutBoxTest, AStaticBoxReportsAnUnknownRuleOrOrientation)
{
    ScopedAssertRecorder asserts;
    TestStaticCalloutBox box(m_pParent, 20, 30, 200, 100);
    auto* inside = new UWidget(nullptr, 0, 1, 2, 30, 40);
    box.SetInsideWidget(inside);
    // The value 2 is neither of the two rules: the failure is reported and the inside widget keeps
    // its size.
    box.SetCalloutRule(static_cast<Callout_Rule>(2));
    box.StartAutoLayout();
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "false");
    EXPECT_EQ(inside->GetWidth(), 30);

    box.SetCalloutRule(Callout_FitInside);
    // With an unknown orientation the failure is reported too, but the layout goes on and leaves
    // the inside widget with an empty rectangle at (0, 0). The recorder was not reset, so the
    // count is now 2.
    box.SetOrientation(static_cast<Callout_Orientation>(6));
    box.StartAutoLayout();
    EXPECT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(RelativeOf(*inside).GetX(), 0);
    EXPECT_EQ(RelativeOf(*inside).GetY(), 0);
    EXPECT_EQ(inside->GetWidth(), 0);
    EXPECT_EQ(inside->GetHeight(), 0);
}

TEST_F(CalloutBoxTest, AStaticBodyIsTheStretchedBoxImageBesideItsArrow)
{
    constexpr int W = 120;
    constexpr int H = 60;
    // l, t, r and b are the edges of the body, x and y the arrow's top-left pixel. The body gives
    // way on the arrow's side alone: with a left arrow it runs from 5 to 120, so it is 115 wide
    // and keeps the full height.
    const struct
    {
        Callout_Orientation orientation;
        const char* arrow;
        int l, t, r, b, x, y;
    } cases[] = {
        {Callout_Left, "Dialog_DropDownBox_Arrow_Left", 5, 0, W, H, 0, 40 - 7},
        {Callout_Right, "Dialog_DropDownBox_Arrow_Right", 0, 0, W - 5, H, W - 8, 40 - 7},
        {Callout_Top, "Dialog_DropDownBox_Arrow_Up", 0, 7, W, H, 40 - 5, 0},
        {Callout_Bottom, "Dialog_DropDownBox_Arrow_Down", 0, 0, W, H - 7, 40 - 5, H - 8},
        {Callout_Top_NoArrow, nullptr, 0, 0, W, H, 0, 0},
        {Callout_Bottom_NoArrow, nullptr, 0, 0, W, H, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        TestStaticCalloutBox box(m_pParent, 0, 0, W, H);
        box.SetOrientation(c.orientation);
        // The arrow is placed at the offset less its margin, which gives 40 - 5 = 35 on the top
        // and bottom edges and 40 - 7 = 33 at the sides.
        box.SetOffset(40);
        const std::vector<uint32_t> actual = CalloutPicture(W, H, [&](UPainter& p) { box.Paint(&p); });
        const std::vector<uint32_t> expected = CalloutPicture(W, H, [&](UPainter& p) {
            const UPoint at(static_cast<int16_t>(c.l), static_cast<int16_t>(c.t));
            p.PaintImg(c.r - c.l, c.b - c.t, "Dialog_DropDownBox_Background", &at);
            if (c.arrow != nullptr)
                p.CopyPicture(c.x, c.y, UIconLib::Instance()->LoadIcon(UString(c.arrow), true), 0);
        });
        EXPECT_EQ(actual, expected);
        if (c.arrow != nullptr)
        {
            EXPECT_EQ(actual[static_cast<size_t>(c.y * W + c.x)], 0xFFFFFFFFu);
        }
    }
}

// The box grows by the interval 4 on every side and by the arrow's thickness 6 on one: with a left
// arrow its width is 50 + 6 + 8 = 64 and the target moves to 100 + 6 + 4 = 110. With a bottom
// arrow it is 30 + 6 + 8 = 44 high and keeps the target's bottom edge, so it starts at 110 - 44 =
// 66.
TEST_F(CalloutBoxTest, ATiledBoxAroundATargetMovesTheTargetClearOfItsArrow)
{
    const struct
    {
        const char* name;
        Callout_Orientation orientation;
        const char* arrow;
        int bx, by, bw, bh, tx, ty;
        // The failed conditions in the order they are expected; the whole list is compared, so an
        // extra report fails the case as well.
        std::vector<std::string> reported;
    } cases[] = {
        {"left", Callout_Left, nullptr, 100, 76, 64, 38, 110, 84, {}},
        {"right", Callout_Right, nullptr, 86, 76, 64, 38, 90, 84, {}},
        {"top", Callout_Top, nullptr, 96, 80, 58, 44, 104, 90, {}},
        {"bottom", Callout_Bottom, "pop_arrow", 96, 66, 58, 44, 104, 70, {}},
        // No edge of this box has an arrow for 4: both are reported.
        {"no arrow edge", Callout_Top_NoArrow, nullptr, 100, 80, 0, 0, 100, 80, {"m_pArrawImage", "false"}},
        // The missing arrow takes no room.
        {"missing arrow", Callout_Left, "No_Such_Arrow", 100, 76, 58, 38, 104, 84, {"m_pArrawImage"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        auto* target = new UWidget(m_pParent, 0, 100, 80, 50, 30);
        // A null arrow name takes the picture from the configured key, and the bottom case names
        // the same picture itself. The target is moved but keeps its 50 x 30, unlike with the
        // dynamic box, which narrows it.
        auto* box = new UCalloutBox(target, c.orientation, 10, 4, c.arrow);
        EXPECT_EQ(box->Parent(), m_pParent);
        ExpectPlace(*box, c.bx, c.by, c.bw, c.bh);
        ExpectPlace(*target, c.tx, c.ty, 50, 30);
        EXPECT_EQ(asserts.Reported(), c.reported);
        delete box;
        delete target;
    }
}

// The arrow is centred on the offset 20 and is 10 long, so it covers 15 to 24 along its edge. The
// border line is left out over just that stretch and fill shows instead, which joins the arrow to
// the body; at 14 and at 25 the line is there again.
TEST_F(CalloutBoxTest, ATiledBoxPaintsArrowFillCornersAndEdgesWithTheArrowsGap)
{
    constexpr int W = 60;
    constexpr int H = 40;
    struct Pixel
    {
        int x, y;
        uint32_t colour;
    };
    // With the left arrow, 6 thick, the body begins at x = 6: corners of 3 x 3 stand at x 6 and
    // 57, and the 2-pixel edge line covers x 6 and 7. The strip beside the arrow, such as (2, 5),
    // belongs to no tile and stays 0.
    const struct
    {
        Callout_Orientation orientation;
        std::vector<Pixel> pixels;
    } cases[] = {
        {Callout_Left,
         {{0, 15, 0xFFFFFFFFu}, {1, 16, kArrowInk}, {2, 5, 0u}, {6, 0, kCornerInk[0]}, {57, 0, kCornerInk[1]},
          {6, 37, kCornerInk[2]}, {59, 39, kCornerInk[3]}, {6, 14, kVerticalInk}, {7, 15, kFillInk},
          {6, 24, kFillInk}, {6, 25, kVerticalInk}, {58, 20, kVerticalInk}, {30, 0, kHorizontalInk},
          {30, 39, kHorizontalInk}, {30, 20, kFillInk}}},
        {Callout_Right,
         {{54, 15, 0xFFFFFFFFu}, {58, 5, 0u}, {0, 0, kCornerInk[0]}, {51, 0, kCornerInk[1]}, {53, 10, kVerticalInk},
          {52, 20, kFillInk}, {52, 25, kVerticalInk}, {0, 20, kVerticalInk}, {30, 20, kFillInk}}},
        {Callout_Top,
         {{15, 0, 0xFFFFFFFFu}, {40, 2, 0u}, {0, 6, kCornerInk[0]}, {57, 6, kCornerInk[1]}, {0, 37, kCornerInk[2]},
          {14, 6, kHorizontalInk}, {15, 7, kFillInk}, {24, 6, kFillInk}, {25, 6, kHorizontalInk},
          {30, 39, kHorizontalInk}, {0, 20, kVerticalInk}}},
        {Callout_Bottom,
         {{15, 34, 0xFFFFFFFFu}, {40, 37, 0u}, {0, 31, kCornerInk[2]}, {57, 31, kCornerInk[3]},
          {14, 33, kHorizontalInk}, {20, 32, kFillInk}, {25, 33, kHorizontalInk}, {30, 0, kHorizontalInk}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        UCalloutBox box(m_pParent, 0, 0, 0, W, H, c.orientation, 20);
        const std::vector<uint32_t> actual = CalloutPicture(W, H, [&](UPainter& p) { box.Paint(&p); });
        // Single pixels first, since a failure here names the tile that is out of place; the
        // comparison of the whole picture then covers everything between them.
        for (const Pixel& px : c.pixels)
            EXPECT_EQ(actual[static_cast<size_t>(px.y * W + px.x)], px.colour) << px.x << "," << px.y;
        // The whole picture against Pillow composing the same PNGs.
        const std::string name = "callout_" + std::to_string(static_cast<int>(c.orientation));
        const std::string out = std::string(TEST_BINARY_DIR) + "/" + name + ".reference.argb";
        // The script gets the same size, orientation and offset as the box. Its success is
        // asserted before its output is read, so that a file left by an earlier run is not taken
        // for the new reference.
        ASSERT_EQ(RunProgram({"/usr/bin/python3", GuiFixture("combo/callout_ref.py"), m_Icons, std::to_string(W),
                              std::to_string(H), std::to_string(static_cast<int>(c.orientation)), "20", out}),
                  0);
        EXPECT_EQ(DiffPictures("combo", "callout_ref.py", name, actual, ReadArgb(out), W, H), 0);
    }

    // Created after the loop, so it counts the reports of the box below and nothing from the cases
    // before.
    ScopedAssertRecorder asserts;
    UCalloutBox bare(m_pParent, 0, 0, 0, W, H, Callout_Left, 20);
    // Without its arrow this box paints nothing at all, not even the body, and reports the missing
    // picture once.
    bare.SetCalloutArrawImageName("No_Such_Arrow");
    for (uint32_t p : CalloutPicture(W, H, [&](UPainter& painter) { bare.Paint(&painter); }))
        ASSERT_EQ(p, 0u);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "m_pArrawImage");
}

// Here the corner tile sets the limit instead of a border width: the offset stays between 3 + 5 =
// 8 and length - 8. That is 32 for the height 40 and 52 for the width 60, so 33 becomes 32, 7
// becomes 8 and 20 stays.
TEST_F(CalloutBoxTest, ATiledBoxKeepsItsArrowBetweenTheCorners)
{
    const struct
    {
        Callout_Orientation orientation;
        int offset, want;
    } cases[] = {
        // 60 x 40, corners 3 x 3; arrows 6 x 10 at the sides, 10 x 6 on top
        // and bottom: half 5.
        {Callout_Left, 100, 32}, {Callout_Left, -4, 8}, {Callout_Right, 20, 20}, {Callout_Right, 33, 32},
        {Callout_Top, 100, 52}, {Callout_Top, 7, 8}, {Callout_Bottom, 53, 52}, {Callout_Bottom, 0, 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.orientation) * 1000 + c.offset);
        UCalloutBox box(m_pParent, 0, 0, 0, 60, 40, c.orientation, c.offset);
        box.AdjustArrawOffset();
        EXPECT_EQ(box.GetOffset(), c.want);
    }
    ScopedAssertRecorder asserts;
    // This orientation has no edge for the arrow, so there is no range to hold the offset in: 500
    // stays and the failure is reported.
    UCalloutBox other(m_pParent, 0, 0, 0, 60, 40, Callout_Top_NoArrow, 500);
    other.AdjustArrawOffset();
    EXPECT_EQ(other.GetOffset(), 500);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "false");
}
