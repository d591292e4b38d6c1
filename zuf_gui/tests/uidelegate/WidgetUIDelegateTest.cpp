// The base widget delegate: background (colour or pasted image), caption
// (one line or wrapped), border rings, colours by skin entry and style,
// widget creation, and painting through a widget's own delegate or the
// manager's. Each scene is painted through the delegate into an image and
// compared pixel for pixel with the same scene drawn by direct painter
// calls at the coordinates and colours the base delegate's rules give.

#include "RudevUrudev.h"
#include "UAbstractWidgetCreator.h"
#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UImgUiInfoLib.h"
#include "UPainter.h"
#include "UPoint.h"
#include "URect.h"
#include "URectView.h"
#include "URegion.h"
#include "UUIManager.h"
#include "UWidget.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetCreatorT.h"
#include "UWidgetInfoConstants.h"
#include "UWidgetUIDelegate.h"
#include "UWidgetUIInfoLib.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "SkinPngFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The image leaves a margin around the widget: 5 pixels left, 44 - 5 - 32 = 7 right, 4 above and
// 30 - 4 - 20 = 6 below. Paint that strays outside the widget therefore shows up in the
// comparison.
constexpr int kDelW = 44, kDelH = 30;           // the image
constexpr short kWidX = 5, kWidY = 4;           // the widget's place on it
constexpr short kWidW = 32, kWidH = 20;         // and its size
constexpr uint32_t kDelBackdrop = 0xFF7A7A7Au;  // what lies under the widget

// The base delegate with its protected steps in reach.
class DelTestDelegate : public UWidgetUIDelegate
{
public:
    using UWidgetUIDelegate::PaintBorder;
    void TwoColourBorder(UWidget* w, unsigned lu, unsigned rd, bool t, bool b, bool l, bool r)
    {
        UWidgetUIDelegate::PaintBorder(w, lu, rd, t, b, l, r);
    }
    void CornerBorder(UWidget* w, unsigned lu, unsigned rd, bool t, bool b, bool l, bool r)
    {
        PaintCornerBorder(w, lu, rd, t, b, l, r);
    }
    // The painter left by the last InitPainter, which is null after a refused one.
    UPainter* Painter() const { return m_pPainter; }
    // The colour group that the last colour lookup used, so a test can check which style's group
    // was chosen.
    UColorGroup* LastGroup() const { return m_pColorGroup; }
};

// An image with the backdrop, its device and a painter whose origin is the
// widget's corner.
struct DelScene
{
    DelScene() : image(kDelW, kDelH, nullptr, 0), device(&image), full(URect(0, 0, kDelW, kDelH))
    {
        for (int i = 0; i < kDelW * kDelH; ++i)
            image.Data()[i] = kDelBackdrop;
    }
    // The first region limits normal painting and can be narrowed by the caller, while the last
    // one stays the whole image. The painter keeps pointers into the scene, so the scene must
    // outlive it, and so must a region passed in.
    UPainter MakePainter(const URegion* normal = nullptr)
    {
        return UPainter(&device, &device, normal != nullptr ? normal : &full, kWidX, kWidY, &full);
    }
    std::vector<uint32_t> Pixels() const
    {
        return std::vector<uint32_t>(image.Data(), image.Data() + kDelW * kDelH);
    }
    // Takes widget coordinates and adds the widget's place on the image: (0, 0) lands at index 4 *
    // 44 + 5 = 181. There is no range check, so callers stay inside the widget.
    void Set(int x, int y, uint32_t colour) { image.Data()[(kWidY + y) * kDelW + kWidX + x] = colour; }

    UImage image;
    // Constructed with the address of the image and therefore declared after it; members are built
    // in the order of their declaration.
    UImageDevice device;
    URegion full;
};

class WidgetDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the first fatal assertion. If one fails, the test body is skipped but
        // TearDown still runs and needs this pointer to restore the group.
        m_pSavedSys = RudevUrudev::GetSysColorGroup();
        UColorRoleLib::Instance()->InitColorGroup();
        ASSERT_TRUE(UColorRoleLib::Instance()->LoadColorRoleFile(GuiFixture("skin/ColorRoleLib.ini").c_str()));
        UWidgetUIInfoLib::Instance()->ResetForTesting();
        UUIManager::Instance()->ResetForTesting();
        UIconLib::Instance()->ResetForTesting();
        UIconLib::Instance()->AddIconFilesDir(GuiFixture("skin/icons").c_str());
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &m_Font));
    }
    void TearDown() override
    {
        UUIManager::Instance()->ResetForTesting();
        UWidgetUIInfoLib::Instance()->ResetForTesting();
        UIconLib::Instance()->ResetForTesting();
        // The analysed skin images hold regions of this test's pool.
        UImgUiInfoLib::Release();
        // One test overrides a role in group 1, so the process-wide library is set up afresh here.
        // The saved system group goes back last, so that this call cannot have the final word on
        // it.
        UColorRoleLib::Instance()->InitColorGroup();
        RudevUrudev::SetSysColorGroup(m_pSavedSys);
    }

    std::unique_ptr<UWidget> MakeWidget()
    {
        // The widget has no parent and is given the address of the fixture's font, so it must not
        // outlive the fixture.
        auto widget = std::make_unique<UWidget>(nullptr, 1, kWidX, kWidY, kWidW, kWidH);
        widget->SetTextFont(&m_Font);
        return widget;
    }
    // Expected colours are looked up in the loaded role file rather than written as numbers, so
    // changing a fixture colour does not break the tests.
    static unsigned Role(const char* role, int style = 0)
    {
        return UColorRoleLib::Instance()->GetColor(role, style);
    }
    // On a mismatch both pictures and their difference are written as
    // PNGs into the test's build folder.
    static void ExpectSame(const DelScene& actual, const DelScene& expected, const std::string& name)
    {
        const std::vector<uint32_t> got = actual.Pixels();
        const std::vector<uint32_t> want = expected.Pixels();
        int differing = 0;
        // Starts as opaque black; each differing pixel turns red.
        std::vector<uint32_t> diff(got.size(), 0xFF000000u);
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i])
            {
                ++differing;
                diff[i] = 0xFFFF0000u;
            }
        // Not fatal, so the pictures can still be written below and a table test goes on with its
        // next case.
        EXPECT_EQ(differing, 0) << name << ": see " << TEST_BINARY_DIR << "/" << name
                                << ".{actual,expected,diff}.png";
        if (differing == 0)
            return;
        // The name becomes part of the file names, so each scene needs its own or a later failure
        // overwrites the pictures of an earlier one.
        const std::string base = std::string(TEST_BINARY_DIR) + "/" + name;
        WriteSkinPng(base + ".actual.png", got, kDelW, kDelH, true);
        WriteSkinPng(base + ".expected.png", want, kDelW, kDelH, true);
        WriteSkinPng(base + ".diff.png", diff, kDelW, kDelH, true);
    }

    // Images and regions take their memory from the large-buffer pools.
    ScopedClipRectPool m_Pool{16384};
    // Declared after the pool and therefore destroyed before it.
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    UColorGroup* m_pSavedSys = nullptr;
};

// The widget's area in one colour.
void DelModelFill(DelScene& scene, uint32_t colour)
{
    // Covers columns 0 to 31 and rows 0 to 19, both ends included.
    for (int y = 0; y < kWidH; ++y)
        for (int x = 0; x < kWidW; ++x)
            scene.Set(x, y, colour);
}

// The border rule, ring by ring: top and left lines in the left-up colour,
// then bottom and right lines in the right-down colour; the vertical lines
// start below the top line of their ring, and the right one also stops
// above the bottom line.
void DelModelBorder(DelScene& scene, int thickness, bool top, bool bottom, bool left, bool right, uint32_t lu,
                    uint32_t rd)
{
    // The last column and row that belong to the widget, 31 and 19.
    const int r = kWidW - 1, b = kWidH - 1;
    // The order of the lines decides who owns a shared corner. With all sides on, ring 1 has its
    // top on row 1 from x 1 to 30 and its left line from y 2 to 18; the bottom line on row 18 then
    // overwrites the left line's end at (1, 18), and the right line fills y 2 to 17 at x 30.
    for (int i = 0; i < thickness; ++i)
    {
        if (top)
            for (int x = i; x <= r - i; ++x)
                scene.Set(x, i, lu);
        if (left)
            for (int y = i + (top ? 1 : 0); y <= b - i; ++y)
                scene.Set(i, y, lu);
        if (bottom)
            for (int x = i; x <= r - i; ++x)
                scene.Set(x, b - i, rd);
        // Without a top line it starts at row i, and without a bottom line it runs down to b - i.
        if (right)
            for (int y = i + (top ? 1 : 0); y <= b - (bottom ? 1 : 0) - i; ++y)
                scene.Set(r - i, y, rd);
    }
}

uint32_t DelPixel(const DelScene& scene, int x, int y)
{
    return scene.image.Data()[(kWidY + y) * kDelW + kWidX + x];
}

TEST_F(WidgetDelegateTest, BorderRings)
{
    // The flag twoColours picks the overload under test, and hasBorder is the widget's own switch.
    // The last two rows check that thickness 0 or a switched-off border draws nothing, even with
    // all four sides asked for.
    struct Case
    {
        const char* name;
        int thickness;
        bool top, bottom, left, right;
        bool twoColours;
        bool hasBorder;
    };
    const Case cases[] = {
        {"border_1_all", 1, true, true, true, true, false, true},
        {"border_2_all", 2, true, true, true, true, false, true},
        {"border_2_all_two_colours", 2, true, true, true, true, true, true},
        {"border_3_all_two_colours", 3, true, true, true, true, true, true},
        {"border_2_top_right", 2, true, false, false, true, true, true},
        {"border_2_bottom_left", 2, false, true, true, false, true, true},
        {"border_3_left_right", 3, false, false, true, true, true, true},
        {"border_2_none", 2, false, false, false, false, true, true},
        {"border_0_all", 0, true, true, true, true, true, true},
        {"border_off", 2, true, true, true, true, true, false},
    };
    const uint32_t lu = 0xFF11AA22u, rd = 0xFF3344CCu;
    for (const Case& c : cases)
    {
        auto widget = MakeWidget();
        widget->SetHasBorder(c.hasBorder);
        // Thickness is the number of rings, each one pixel wide and set in by one from the ring
        // before.
        widget->InitBorderThickness(static_cast<unsigned char>(c.thickness));
        DelScene actual;
        // The normal paint region leaves out the widget's edges: the
        // border is drawn in the full region and the normal one comes back.
        URegion inner(URect(kWidX + 4, kWidY + 4, kWidX + kWidW - 4, kWidY + kWidH - 4));
        // The inner region starts 4 pixels inside the widget and the thickest border has 3 rings,
        // so no border pixel lies in it. A border clipped by the normal region would be missing
        // altogether.
        UPainter painter = actual.MakePainter(&inner);
        DelTestDelegate del;
        // Paint would do this itself; a border step called on its own needs the painter set first.
        del.InitPainter(&painter, widget.get());
        if (c.twoColours)
            del.TwoColourBorder(widget.get(), lu, rd, c.top, c.bottom, c.left, c.right);
        else
            del.PaintBorder(widget.get(), c.top, c.bottom, c.left, c.right);
        // Compares the address: the delegate must put back the caller's own region, not an equal
        // copy.
        EXPECT_EQ(painter.GetPaintRegion(), &inner) << c.name;

        DelScene expected;
        const uint32_t l = c.twoColours ? lu : Role("WIDGET_NORMAL_LUBORDERCOLOR");
        // The overload without colours uses the left-up role for all four sides, so the model gets
        // the same colour twice.
        const uint32_t r = c.twoColours ? rd : l;
        if (c.hasBorder)
            DelModelBorder(expected, c.thickness, c.top, c.bottom, c.left, c.right, l, r);
        ExpectSame(actual, expected, c.name);
    }
}

// The corner pixels named by the rule, for two rings.
TEST_F(WidgetDelegateTest, BorderCornersAndTheRightLineBelowTheTop)
{
    const uint32_t lu = 0xFF11AA22u, rd = 0xFF3344CCu;
    const int r = kWidW - 1, b = kWidH - 1;
    {
        auto widget = MakeWidget();
        widget->SetHasBorder(true);
        widget->InitBorderThickness(2);
        DelScene scene;
        UPainter painter = scene.MakePainter();
        DelTestDelegate del;
        del.InitPainter(&painter, widget.get());
        // All four sides: the top line keeps both upper corners of its ring, and the bottom line,
        // drawn after the left one, takes both lower ones. Pixel (2, 2) is the first inside the
        // two rings and stays untouched.
        del.TwoColourBorder(widget.get(), lu, rd, true, true, true, true);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(DelPixel(scene, i, i), lu) << i;
            EXPECT_EQ(DelPixel(scene, r - i, i), lu) << i;
            EXPECT_EQ(DelPixel(scene, i, b - i), rd) << i;
            EXPECT_EQ(DelPixel(scene, r - i, b - i), rd) << i;
        }
        EXPECT_EQ(DelPixel(scene, 2, 2), kDelBackdrop);
    }
    {
        auto widget = MakeWidget();
        widget->SetHasBorder(true);
        widget->InitBorderThickness(2);
        DelScene scene;
        UPainter painter = scene.MakePainter();
        DelTestDelegate del;
        del.InitPainter(&painter, widget.get());
        // Top and right alone: in ring 1 the top line ends at (30, 1), the right line begins at
        // (30, 2) and, with no bottom line to stop it, goes down to (30, 18). The lower left
        // pixels keep the backdrop, as neither of their sides is drawn.
        del.TwoColourBorder(widget.get(), lu, rd, true, false, false, true);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(DelPixel(scene, r - i, i), lu) << i;     // the top line's end
            EXPECT_EQ(DelPixel(scene, r - i, i + 1), rd) << i; // the right line starts below
            EXPECT_EQ(DelPixel(scene, r - i, b - i), rd) << i; // and reaches the bottom
            EXPECT_EQ(DelPixel(scene, i, b), kDelBackdrop) << i;
        }
    }
}

TEST_F(WidgetDelegateTest, CornerBorderTakesTheViewsRadiiAndCornerFlags)
{
    const uint32_t lu = 0xFF11AA22u, rd = 0xFF3344CCu;
    // Rounded corners are a layout switch of the process.
    ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const bool cornersWere = layout->GetCornerEnable();
    // Switched on while the corners are set and put back right after, before the first fatal
    // assertion, so a failure cannot leave it changed for other tests. The assertions then check
    // that the widget has kept its values.
    layout->SetCornerEnable(true);
    auto widget = MakeWidget();
    widget->SetHasBorder(true);
    widget->SetCornerSpec(6, 3);
    // This value addresses all the corners at once; the next two calls switch off two of them
    // again, leaving top left and bottom right rounded.
    widget->SetCornerEnable(MaxCornerDirectionNum, true);
    widget->SetCornerEnable(Corner_TopRight, false);
    widget->SetCornerEnable(Corner_BottomLeft, false);
    layout->SetCornerEnable(cornersWere);
    ASSERT_EQ(widget->GetCornerLongRadius(), 6);
    ASSERT_FALSE(widget->GetCornerEnable(Corner_TopRight));
    ASSERT_TRUE(widget->GetCornerEnable(Corner_TopLeft));

    DelScene actual;
    URegion inner(URect(kWidX + 4, kWidY + 4, kWidX + 10, kWidY + 10));
    // The region passed here covers a 6 by 6 patch near the top left corner, so most of the border
    // would be missing if it were drawn in the normal region.
    UPainter painter = actual.MakePainter(&inner);
    DelTestDelegate del;
    del.InitPainter(&painter, widget.get());
    del.CornerBorder(widget.get(), lu, rd, true, false, true, true);
    EXPECT_EQ(painter.GetPaintRegion(), &inner);

    DelScene expected;
    UPainter direct = expected.MakePainter();
    const URect rect(0, 0, kWidW - 1, kWidH - 1);
    // Mirrors the widget and the call: no bottom side and two square corners. The fields not set
    // here keep their defaults.
    UBorderProperty prop;
    prop.bottom = false;
    prop.topRight = false;
    prop.bottomLeft = false;
    direct.SetPenColor(lu);
    direct.PaintCornerRectBorder(&rect, 6, 3, lu, rd, prop, true, false);
    ExpectSame(actual, expected, "corner_border");
    // Guards against an empty match: if neither scene had drawn anything, the comparison above
    // would pass as well.
    EXPECT_NE(actual.Pixels(), DelScene().Pixels());

    // Without a border nothing is drawn.
    widget->SetHasBorder(false);
    // The delegate is used again with a new painter, so InitPainter must drop the earlier one for
    // this scene to mean anything.
    DelScene none;
    UPainter nonePainter = none.MakePainter();
    del.InitPainter(&nonePainter, widget.get());
    del.CornerBorder(widget.get(), lu, rd, true, true, true, true);
    EXPECT_EQ(none.Pixels(), DelScene().Pixels());
}

// Background, caption and border of the whole paint, for opaque and
// transparent widgets with and without a paste image.
TEST_F(WidgetDelegateTest, PaintedSceneMatchesDirectPainterCalls)
{
    // The background expected in the result, which is not the same as what the widget was given: a
    // transparent widget may have a paste image and still paint none.
    enum Bg
    {
        kNone,
        kColour,
        kImage
    };
    struct Case
    {
        const char* name;
        bool transparent;
        bool force;
        const char* paste;
        Bg background;
    };
    // An opaque widget paints its paste image or, without one, its background colour. A
    // transparent one paints the image only when forced, and forcing it without an image does not
    // bring the colour back.
    const Case cases[] = {
        {"paint_opaque_colour", false, false, nullptr, kColour},
        {"paint_opaque_image", false, false, "Skin_Opaque", kImage},
        {"paint_opaque_forced_image", false, true, "Skin_RoundBtn", kImage},
        {"paint_transparent_image", true, false, "Skin_Opaque", kNone},
        {"paint_transparent_forced_image", true, true, "Skin_Opaque", kImage},
        {"paint_transparent_forced_colour", true, true, nullptr, kNone},
        {"paint_transparent_colour", true, false, nullptr, kNone},
    };
    for (const Case& c : cases)
    {
        auto widget = MakeWidget();
        widget->SetCaption("Ab");
        widget->SetHasBorder(true);
        widget->InitBorderThickness(1);
        widget->SetTransparentToParent(c.transparent);
        widget->SetForcePaintBackGround(c.force);
        if (c.paste != nullptr)
            widget->SetPasteImgName(c.paste, STATE_MAX);

        DelScene actual;
        UPainter painter = actual.MakePainter();
        UWidgetUIDelegate del;
        del.Paint(&painter, widget.get());

        // Drawn in the delegate's order of background, caption, border. Where text reaches the
        // edge the border has to win, so the model border comes last.
        DelScene expected;
        UPainter direct = expected.MakePainter();
        if (c.background == kColour)
        {
            direct.SetBrushColor(Role("WIDGET_NORMAL_BACKGROUND"));
            // Takes the corners with both ends included, hence the minus 1, while PaintImg below
            // takes a width and a height.
            direct.FillRectangle(0, 0, kWidW - 1, kWidH - 1);
        }
        else if (c.background == kImage)
        {
            direct.PaintImg(kWidW, kWidH, c.paste, nullptr);
        }
        direct.SetFont(&m_Font);
        direct.SetPenColor(Role("WIDGET_NORMAL_FONT"));
        // The text position is given in image coordinates, but the painter adds the widget's
        // corner itself. Without subtracting that corner the text would be shifted twice.
        const UPoint at = widget->GetTextPosi(UString("Ab"));
        direct.WriteString(at.GetX() - kWidX, at.GetY() - kWidY, widget->UserAreaWidth(), "Ab");
        const uint32_t border = Role("WIDGET_NORMAL_LUBORDERCOLOR");
        DelModelBorder(expected, 1, true, true, true, true, border, border);
        ExpectSame(actual, expected, c.name);
        // The widget is told that its caption fits in transparent cases too, since the caption is
        // painted whatever the background.
        EXPECT_EQ(widget->GetCaptionCompleteState(), 1) << c.name;
    }
}

TEST_F(WidgetDelegateTest, SingleLineCaptionIsCutAndTheWidgetLearnsWhetherItFits)
{
    struct Case
    {
        const char* name;
        const char* caption;
        int completeState; // 0 not told, 1 fits, 2 cut
    };
    // The empty caption is neither drawn nor measured, so the widget is told nothing and the state
    // stays at 0.
    const Case cases[] = {
        {"caption_short", "Ab", 1},
        {"caption_long", "A caption far too long for the widget", 2},
        {"caption_empty", "", 0},
    };
    for (const Case& c : cases)
    {
        auto widget = MakeWidget();
        widget->SetCaption(c.caption);
        // Keeps the background out of the scene, so that the caption alone is compared against the
        // backdrop.
        widget->SetTransparentToParent(true);

        DelScene actual;
        UPainter painter = actual.MakePainter();
        UWidgetUIDelegate del;
        del.Paint(&painter, widget.get());
        EXPECT_EQ(widget->GetCaptionCompleteState(), c.completeState) << c.name;

        DelScene expected;
        // For an empty caption the expected scene stays the bare backdrop.
        if (c.caption[0] != '\0')
        {
            UPainter direct = expected.MakePainter();
            direct.SetFont(&m_Font);
            direct.SetPenColor(Role("WIDGET_NORMAL_FONT"));
            const UPoint at = widget->GetTextPosi(UString(c.caption));
            direct.WriteString(at.GetX() - kWidX, at.GetY() - kWidY, widget->UserAreaWidth(), c.caption);
        }
        ExpectSame(actual, expected, c.name);
    }
}

TEST_F(WidgetDelegateTest, MultiLineCaptionIsWrappedInsideTheMargins)
{
    const char* caption = "Two words wrap";
    auto widget = MakeWidget();
    widget->SetCaption(caption);
    widget->SetTransparentToParent(true);
    widget->SetCaptionShowMode(UWidget::MultiLine);
    // Left and right margins differ, so mixing them up would move the wrapped text.
    widget->SetTextHMargin(3, 5);
    widget->SetTextVMargin(2);
    widget->SetTextAlign(Align_HCenter, Align_Bottom);

    DelScene actual;
    UPainter painter = actual.MakePainter();
    UWidgetUIDelegate del;
    del.Paint(&painter, widget.get());

    DelScene expected;
    UPainter direct = expected.MakePainter();
    direct.SetFont(&m_Font);
    direct.SetPenColor(Role("WIDGET_NORMAL_FONT"));
    // The text box starts at the left and top margin, (3, 2), and is 32 - 5 - 3 = 24 wide and 20 -
    // 2 * 2 = 16 high; the vertical margin counts above and below.
    direct.WriteText(3, 2, kWidW - 5 - 3, kWidH - 2 * 2, caption, 0, Align_HCenter, Align_Bottom);
    ExpectSame(actual, expected, "caption_multi_line");
    EXPECT_NE(actual.Pixels(), DelScene().Pixels());
}

TEST_F(WidgetDelegateTest, PaintImgByNameStandsInNotFoundForAnEmptyName)
{
    struct Case
    {
        const char* name;
        std::string image;
        const char* painted;
    };
    const Case cases[] = {
        {"by_name_empty", "", "Not_Found"},
        {"by_name_skin", "Skin_KeyBg", "Skin_KeyBg"},
    };
    for (const Case& c : cases)
    {
        auto widget = MakeWidget();
        DelScene actual;
        UPainter painter = actual.MakePainter();
        UWidgetUIDelegate del;
        del.InitPainter(&painter, widget.get());
        del.PaintImgByName(widget.get(), c.image, true);

        DelScene expected;
        UPainter direct = expected.MakePainter();
        direct.PaintImg(kWidW, kWidH, c.painted, nullptr);
        ExpectSame(actual, expected, c.name);
        // If an image could not be loaded, both scenes might stay bare and match; this makes sure
        // something was drawn.
        EXPECT_NE(actual.Pixels(), DelScene().Pixels()) << c.name;
    }
}

// A paint that InitPainter refuses paints nothing: not through the painter
// of the delegate's earlier paint either.
TEST_F(WidgetDelegateTest, RefusedPainterOrTargetPaintsNothing)
{
    auto first = MakeWidget();
    auto second = MakeWidget();
    // Caption and border would leave visible marks if this widget were painted in spite of the
    // refusal.
    second->SetCaption("Ab");
    second->SetHasBorder(true);
    // A graph object that is not a widget. The delegate treats it like a null target, with the
    // same report.
    URectView notAWidget(nullptr, 3, 0, 0, 10, 10);

    DelScene scene;
    UPainter painter = scene.MakePainter();
    DelTestDelegate del;
    del.Paint(&painter, first.get());
    EXPECT_EQ(del.Painter(), &painter);
    // The earlier paint leaves its mark; the later refused ones add none.
    for (int i = 0; i < kDelW * kDelH; ++i)
        scene.image.Data()[i] = kDelBackdrop;
    const std::vector<uint32_t> before = scene.Pixels();

    struct Case
    {
        const char* name;
        UPainter* painter;
        UGraphObject* target;
    };
    const Case cases[] = {
        {"null painter", nullptr, second.get()},
        {"null target", &painter, nullptr},
        {"not a widget", &painter, &notAWidget},
    };
    for (const Case& c : cases)
    {
        // Gives the delegate a valid painter again, because the refusal in the case before has
        // cleared it. Without this the later cases could not show that an old painter is not
        // reused.
        del.Paint(&painter, first.get());
        for (int i = 0; i < kDelW * kDelH; ++i)
            scene.image.Data()[i] = kDelBackdrop;
        // Placed after the valid paint, so it records the refused one alone.
        ScopedAssertRecorder asserts;
        del.Paint(c.painter, c.target);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"painter&&target"})) << c.name;
        EXPECT_EQ(scene.Pixels(), before) << c.name;
        EXPECT_EQ(del.Painter(), nullptr) << c.name;
        EXPECT_EQ(second->GetCaptionCompleteState(), 0) << c.name;
    }
}

TEST_F(WidgetDelegateTest, ColoursFollowTheSkinEntryAndTheStyleGroup)
{
    auto widget = MakeWidget();
    DelTestDelegate del;
    // The colour getters need no painter, so InitPainter is not called in this test.
    EXPECT_EQ(del.GetBkGroundColor(widget.get()), Role("WIDGET_NORMAL_BACKGROUND"));
    EXPECT_EQ(del.GetFontColor(widget.get()), Role("WIDGET_NORMAL_FONT"));
    EXPECT_EQ(del.GetBorderColor(widget.get()), Role("WIDGET_NORMAL_LUBORDERCOLOR"));
    EXPECT_EQ(del.LastGroup(), UColorRoleLib::Instance()->GetColorGroup(0));

    // The colour group of the widget's style.
    UColorRoleLib::Instance()->ResetColorRole(1, "WIDGET_NORMAL_BACKGROUND", 0xFF0000EEu);
    widget->SetUiStyle(UI_STYLE_IMAGE);
    EXPECT_EQ(del.GetBkGroundColor(widget.get()), 0xFF0000EEu);
    EXPECT_EQ(del.LastGroup(), UColorRoleLib::Instance()->GetColorGroup(1));
    widget->SetUiStyle(UI_STYLE_DIALOG);
    EXPECT_EQ(del.GetBkGroundColor(widget.get()), Role("WIDGET_NORMAL_BACKGROUND"));

    // The skin entry of the widget's type and state names the roles.
    UUiInfo info;
    info.m_strBkGroundRole = "ItemColorGenerator_SelFocus";
    info.m_strFontRole = "LISTVIEW_MOUSEIN_FONT";
    info.m_strLUBorderRole = "LISTVIEW_LUBORDERCOLOR";
    // Entries are stored by widget type and state, so this one applies as long as the widget stays
    // in its present state. Its role names replace the default ones.
    UWidgetUIInfoLib::Instance()->SetUIInfo(widget->GetType(), widget->GetWidgetState(), info);
    EXPECT_EQ(del.GetBkGroundColor(widget.get()), Role("ItemColorGenerator_SelFocus"));
    EXPECT_EQ(del.GetFontColor(widget.get()), Role("LISTVIEW_MOUSEIN_FONT"));
    EXPECT_EQ(del.GetBorderColor(widget.get()), Role("LISTVIEW_LUBORDERCOLOR"));

    // An entry of another state does not count.
    UWidgetUIInfoLib::Instance()->InitAllStateForNormal(widget->GetType(), UUiInfo());
    UWidgetUIInfoLib::Instance()->SetUIInfo(widget->GetType(), STATE_SINK, info);
    EXPECT_EQ(del.GetBkGroundColor(widget.get()), Role("WIDGET_NORMAL_BACKGROUND"));

    // A role the group lacks gives 0 with the group's report.
    info.m_strBkGroundRole = "NO_SUCH_ROLE";
    UWidgetUIInfoLib::Instance()->SetUIInfo(widget->GetType(), widget->GetWidgetState(), info);
    ScopedAssertRecorder asserts;
    // The delegate does not fall back to the default role when the entry names an unknown one.
    EXPECT_EQ(del.GetBkGroundColor(widget.get()), 0u);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(WidgetDelegateTest, FolderFileNameIsTheSkinEntrysImage)
{
    UWidgetUIDelegate del;
    // Without an entry the result is an empty string, not null. After the image is set, another
    // state or another type still gives the empty string.
    EXPECT_STREQ(del.GetFolderFileName(2, STATE_SINK, nullptr), "");
    UWidgetUIInfoLib::Instance()->SetImgInfo(2, STATE_SINK, "Skin_Wide");
    EXPECT_STREQ(del.GetFolderFileName(2, STATE_SINK, nullptr), "Skin_Wide");
    EXPECT_STREQ(del.GetFolderFileName(2, STATE_FLOAT, nullptr), "");
    EXPECT_STREQ(del.GetFolderFileName(8, STATE_SINK, nullptr), "");
    EXPECT_TRUE(del.IsImgPasteUiStyle());
}

TEST_F(WidgetDelegateTest, CaptionUnderTheMouseFitsTheUserArea)
{
    UWidgetUIDelegate del;
    {
        ScopedAssertRecorder asserts;
        // With no target there is nothing that could be cut, so the answer is true, along with the
        // report.
        EXPECT_TRUE(del.MouseHabitatCaptionCanBeDisplayComplete(nullptr));
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_target"}));
    }
    struct Case
    {
        const char* caption;
        bool fits;
    };
    const Case cases[] = {{"", true}, {"Ab", true}, {"A caption far too long for the widget", false}};
    for (const Case& c : cases)
    {
        auto widget = MakeWidget();
        widget->SetCaption(c.caption);
        ScopedAssertRecorder asserts;
        EXPECT_EQ(del.MouseHabitatCaptionCanBeDisplayComplete(widget.get()), c.fits) << c.caption;
        EXPECT_EQ(asserts.Count(), 0u) << c.caption;
    }
    auto fontless = MakeWidget();
    fontless->SetCaption("A caption far too long for the widget");
    fontless->SetTextFont(static_cast<UFontDescriptor*>(nullptr));
    // The check runs only when the getter really gives null. The delegate then cannot measure,
    // reports the font and answers true, although the same caption did not fit in the table above.
    if (fontless->GetTextFont() == nullptr)
    {
        ScopedAssertRecorder asserts;
        EXPECT_TRUE(del.MouseHabitatCaptionCanBeDisplayComplete(fontless.get()));
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_font"}));
    }
}

TEST_F(WidgetDelegateTest, CreatesPlainWidgetsWithTheStyle)
{
    // CreateWidget finds the delegate by this type number, which is also the type the finished
    // widget gives.
    UUIManager::Instance()->RegisterUIDelegate(2, new UWidgetUIDelegate);
    std::unique_ptr<UGraphObject> made(
        UUIManager::Instance()->CreateWidget(2, UI_STYLE_IMAGE, nullptr, 9, 1, 2, 30, 40, nullptr));
    auto* widget = dynamic_cast<UWidget*>(made.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetType(), 2);
    EXPECT_EQ(widget->GetUIStyleType(), UI_STYLE_IMAGE);
    EXPECT_EQ(widget->GetPosi()->GetX(), 1);
    EXPECT_EQ(widget->GetPosi()->GetY(), 2);
    EXPECT_EQ(widget->GetWidth(), 30);
    EXPECT_EQ(widget->GetHeight(), 40);

    UWidgetUIDelegate del;
    ScopedAssertRecorder asserts;
    del.InitWidget(nullptr, UI_STYLE_EXTRA);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"target"}));
    // InitWidget also works on a widget that already has a style, and replaces it.
    del.InitWidget(widget, UI_STYLE_EXTRA);
    EXPECT_EQ(widget->GetUIStyleType(), UI_STYLE_EXTRA);
}

TEST_F(WidgetDelegateTest, BuildFactoryMakesAPlainWidgetOnceItsCreatorIsRegistered)
{
    UWidgetBuildFactory* factory = UWidgetBuildFactory::Instance();
    // The fixture does not reset this process-wide factory, so the test clears it before and after
    // its own use.
    factory->ResetForTesting();
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(factory->CreateWidget(UWidgetInfoConstants::T_WIDGET, nullptr, 1, 0, 0, 10, 10, nullptr),
                  nullptr);
        EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    }
    factory->RegisterWidgetCreator(UWidgetInfoConstants::T_WIDGET, new UWidgetCreatorT<UWidget>);
    std::unique_ptr<UGraphObject> made(factory->CreateWidget("UWidget", nullptr, 1, 3, 4, 50, 12, nullptr));
    // Done before the assertions, so that a failure leaves no creator behind. The widget belongs
    // to the test and stays valid after its creator is gone.
    factory->ResetForTesting();
    auto* widget = dynamic_cast<UWidget*>(made.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetType(), 2);
    EXPECT_EQ(widget->GetPosi()->GetX(), 3);
    EXPECT_EQ(widget->GetWidth(), 50);
}

// Counts the paints that reach it.
class DelCountingDelegate : public UWidgetUIDelegate
{
public:
    explicit DelCountingDelegate(std::vector<UGraphObject*>& painted) : m_Painted(painted) {}
    void Paint(UPainter* painter, UGraphObject* target) override
    {
        // Recorded before the base paint, so a paint the base refuses would count too.
        m_Painted.push_back(target);
        UWidgetUIDelegate::Paint(painter, target);
    }

private:
    std::vector<UGraphObject*>& m_Painted;
};

// A widget's own delegate paints it even when the manager has one for its
// type; without either nothing is painted.
TEST_F(WidgetDelegateTest, OwnDelegateBeforeTheManagers)
{
    // Declared before the widgets and therefore destroyed after them, because the counting
    // delegates write to these lists through references.
    std::vector<UGraphObject*> byManager;
    std::vector<UGraphObject*> byOwn;
    auto own = MakeWidget();
    auto plain = MakeWidget();
    DelScene scene;
    UPainter painter = scene.MakePainter();

    plain->Paint(&painter);
    EXPECT_EQ(scene.Pixels(), DelScene().Pixels());

    UUIManager::Instance()->RegisterUIDelegate(2, new DelCountingDelegate(byManager));
    own->SetUserDefUIDelegate(new DelCountingDelegate(byOwn));
    // Both widgets lie on the same place. The plain one is painted second and is opaque, so the
    // picture compared below is the work of the manager's delegate.
    own->Paint(&painter);
    plain->Paint(&painter);
    EXPECT_EQ(byOwn, (std::vector<UGraphObject*>{own.get()}));
    EXPECT_EQ(byManager, (std::vector<UGraphObject*>{plain.get()}));

    // What the manager's delegate painted is the base delegate's scene.
    DelScene expected;
    // The plain widget has neither caption nor border, which leaves the background colour as the
    // whole scene.
    DelModelFill(expected, Role("WIDGET_NORMAL_BACKGROUND"));
    ExpectSame(scene, expected, "manager_delegate");
    own.reset();
    // Drops the manager's delegate while its list is still alive; waiting for TearDown would leave
    // it registered with a reference to a destroyed list.
    UUIManager::Instance()->ResetForTesting();
}
} // namespace
