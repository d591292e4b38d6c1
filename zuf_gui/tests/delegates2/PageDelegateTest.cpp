// The page, page-tab and page-control delegates, each painted widget
// compared pixel for pixel with its scene drawn by direct painter calls.

#include "UAbstractPage.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UPageCtrl.h"
#include "UPageCtrlUIDel.h"
#include "UPageTab.h"
#include "UPageTabMainPanelUIDel.h"
#include "UPageTabUIDel.h"
#include "UPageUIDel.h"
#include "UZufGuiConfigManager.h"

#include "FormDelegateSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Runs page, tab and page-control widgets through their UI delegates while the fixture keeps the
// test skin installed. A table-driven test builds a fresh delegate and widget for each case, puts
// the widget in the wanted state, and hands both to DelegateExpectScene with a lambda that draws
// the expected picture in the widget's own coordinates. Tabs come from PageTabScene, whose parent
// must hold its full-screen answer before the tab paints. Expected colours are looked up through
// the same skin, so the skin has to exist before the scenes and outlive them.
class PageDelegateTest : public ::testing::Test
{
protected:
    // Googletest makes a new fixture for each test, so the system colour group is swapped in
    // before the body runs and the saved one is put back when the fixture is destroyed.
    FormSkinScope m_Skin;
};

// The message number under which PageTabScene stores its answer. FormRequestParent matches it
// exactly and passes a request with another number on to UWidget, so a wrong value here would
// leave the full-screen cases without their answer.
constexpr int kPageFullScreenRequest = 0x100205F;

// A tab under a parent that answers the full-screen request.
struct PageTabScene
{
    // The members are initialised in declaration order, so the parent exists before the tab. The
    // answer is stored before the tab is attached, and a request sent during attaching would
    // already find it.
    PageTabScene(const char* caption, OrientationMode mode, long long fullScreen, UFontDescriptor* font)
        : tab(new DelegateStateOf<UPageTab>(caption, mode))
    {
        parent.Answer(kPageFullScreenRequest, fullScreen);
        tab->ResetParent(&parent);
        tab->SetPosi(kOracleX, kOracleY);
        // The expected scenes repeat this size as plain numbers: pictures of 60 by 20, a fill up
        // to (59, 19) and a focus frame centred in 60 by 20. Change them together.
        tab->SetWidth(60);
        tab->SetHeight(20);
        tab->SetTextFont(font);
        // FormExpectedBackground draws nothing for a transparent widget that is not forced to
        // paint, so an opaque tab is needed for its fill or paste image to appear.
        tab->SetTransparentToParent(false);
    }
    ~PageTabScene()
    {
        // The parent member is still alive while this body runs. Detaching first keeps it from
        // being left with a child that has been deleted.
        tab->RemoveFromParent();
        delete tab;
    }
    // A copy would hold the same raw tab pointer, and both destructors would delete it.
    PageTabScene(const PageTabScene&) = delete;
    PageTabScene& operator=(const PageTabScene&) = delete;

    FormRequestParent parent;
    // Owned by the scene and deleted in its destructor. The wrapper type gives the tests Force(),
    // which sets a widget state directly instead of through input events.
    DelegateStateOf<UPageTab>* tab;
};

// The skin picture of a vertical tab of level 0 or 1.
const char* PageTabSceneBackground(UWidgetState state)
{
    // States without a picture of their own, such as STATE_READONLY, fall to the normal picture.
    // VerticalTabPicturesByLevelAndState spells its names out instead of calling this, so a
    // mistake here cannot hide one there.
    switch (state)
    {
    case STATE_DISABLE:
        return "Dialog_Tab_Vertical_Invalid";
    case STATE_FLOAT:
        return "Dialog_Tab_Vertical_Float";
    case STATE_SINK:
        return "Dialog_Tab_Vertical_Sink";
    case STATE_ACTIVE:
        return "Dialog_Tab_Vertical_Focus";
    default:
        return "Dialog_Tab_Vertical_Normal";
    }
}

// Exposes the focus frame of the tab delegate.
class PageTabFocusDel : public UPageTabUIDel
{
public:
    // Replaces the whole paint step with the focus frame alone, so no background or caption gets
    // into the comparison. The cast yields null for a target that is not a UPageTab; the test
    // passes a tab.
    void PaintEvent(UGraphObject* target) override { PaintPageTabFocus(dynamic_cast<UPageTab*>(target)); }
};

// A small keyed picture: a frame of 0x00FF00 around the key colour.
UImage* PageIconImage()
{
    // The pixels are written row by row at y * 6 + x, from index 0 to 29 for the corner (5, 4).
    // The outer ring takes 18 pixels and leaves 4 x 3 = 12 of the key colour inside. The caller
    // owns the returned image.
    auto* image = new UImage(6, 5, nullptr, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            image->Data()[y * 6 + x] = (x == 0 || y == 0 || x == 5 || y == 4) ? 0xFF00FF00u : 0xFFFF00FFu;
    return image;
}
} // namespace

// The frame colour is one of the roles that FormSkinScope overwrites in the style groups, so a
// frame drawn from the widget's own group shows up as a wrong colour. The fill, in contrast, comes
// from style group 0.
TEST_F(PageDelegateTest, PageFillsAndFramesInThePageFrameColour)
{
    struct
    {
        const char* name;
        bool border;
        int thickness;
        bool transparent;
        const char* paste;
    } const cases[] = {
        {"page without border", false, 1, false, nullptr},
        {"page border of one ring", true, 1, false, nullptr},
        {"page border of thickness 2 is two nested frames", true, 2, false, nullptr},
        {"page paste image is never used", true, 1, false, "Skin_Edit_Paste"},
        {"transparent page paints nothing", true, 2, true, nullptr},
    };
    for (const auto& c : cases)
    {
        UPageUIDel del;
        UAbstractPage page(0);
        page.SetPosi(kOracleX, kOracleY);
        page.SetWidth(50);
        page.SetHeight(30);
        page.SetTextFont(m_Skin.Font());
        // The expected scene contains no text, so a page delegate that wrote its caption would
        // fail the comparison.
        page.SetCaption("never written");
        page.SetBorderStyle(1, static_cast<unsigned char>(c.thickness));
        page.SetHasBorder(c.border);
        page.SetTransparentToParent(c.transparent);
        // Forced painting is switched on even for the transparent case. The general rule in
        // FormExpectedBackground would go on to a paste image there, while the page is expected to
        // stay unpainted.
        page.SetForcePaintBackGround(true);
        if (c.paste != nullptr)
            page.SetPasteImgName(c.paste, STATE_MAX);
        // The last argument is true exactly for the cases whose lambda draws nothing, here the
        // transparent page. The other tests pass their own condition for an empty scene in the
        // same place.
        DelegateExpectScene(
            c.name, del, page, m_Skin.Font(),
            [&](UPainter& p) {
                if (c.transparent)
                    return;
                p.SetBrushColor(FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
                p.FillRectangle(0, 0, 49, 29);
                if (!c.border)
                    return;
                p.FullMode();
                p.SetPenColor(m_Skin.SysRole("PAGE_FRAME_COLOR"));
                // Rectangle corners are inclusive, so a 50 by 30 page ends at (49, 29). Thickness
                // 2 gives the rings (0, 0)-(49, 29) and (1, 1)-(48, 28).
                for (int i = 0; i < c.thickness; ++i)
                    p.WriteRectangle(i, i, 49 - i, 29 - i);
                p.NormalMode();
            },
            c.transparent);
    }
}

// Cyan needs three things together: a row tab, the active state and a full-screen answer of 0. The
// next three cases each change one of them and expect the font colour; the last two move the tab
// away from the middle and expect no text.
TEST_F(PageDelegateTest, TabCaptionColourAndPosition)
{
    const unsigned font = FormSkinScope::Role("WIDGET_NORMAL_FONT");
    struct
    {
        const char* name;
        int mode;
        UWidgetState state;
        UPageTab::UTabPosi posi;
        long long fullScreen;
        // Zero can serve as the mark for no caption because the colours expected here are the
        // opaque cyan and the skin's font colour.
        unsigned colour; // 0: no caption
    } const cases[] = {
        {"active row tab outside full screen writes in cyan", Orientation_North, STATE_ACTIVE,
         UPageTab::TabPosi_Middle, 0, 0xFF00FFFFu},
        {"active row tab in full screen uses its font colour", Orientation_North, STATE_ACTIVE,
         UPageTab::TabPosi_Middle, 1, font},
        {"orientation mode 1 uses its font colour", 1, STATE_ACTIVE, UPageTab::TabPosi_Middle, 0, font},
        {"a normal row tab uses its font colour", Orientation_North, STATE_NORMAL, UPageTab::TabPosi_Middle, 0,
         font},
        {"a tab at the begin position writes no caption", Orientation_North, STATE_ACTIVE,
         UPageTab::TabPosi_Begin, 0, 0},
        {"a tab at the end position writes no caption", Orientation_North, STATE_NORMAL, UPageTab::TabPosi_End, 0,
         0},
    };
    for (const auto& c : cases)
    {
        UPageTabUIDel del;
        PageTabScene scene("Tab", static_cast<OrientationMode>(c.mode), c.fullScreen, m_Skin.Font());
        // Only tabs of the cascade style leave the middle position.
        scene.tab->SetMultiTabDisplayStyle(MultiTab_Cascade);
        scene.tab->SetTabPosi(c.posi);
        // Set again after the style and position calls, so that the scene's width of 60 holds
        // whatever those calls did to it.
        scene.tab->SetWidth(60);
        // Stops the test if the position was not accepted. Otherwise a begin or end case would
        // quietly be checking a middle tab.
        ASSERT_EQ(scene.tab->GetTabPosi(), c.posi);
        scene.tab->Force(c.state);
        scene.tab->SetPasteImgName("", STATE_MAX);
        scene.tab->InitMouseHabitatCaptionCanBeDisplayComplete();
        DelegateExpectScene(c.name, del, *scene.tab, m_Skin.Font(), [&](UPainter& p) {
            FormExpectedBackground(p, *scene.tab, FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
            if (c.colour != 0)
                FormExpectedCaption(p, *scene.tab, c.colour);
        });
    }
}

// Painting has a side effect on the tab: it records whether the caption fitted. The pixels are not
// compared here.
TEST_F(PageDelegateTest, TabLearnsWhetherItsCaptionFitted)
{
    for (const bool longCaption : {false, true})
    {
        UPageTabUIDel del;
        PageTabScene scene(longCaption ? "A caption far too long for the tab" : "Fits", Orientation_North, 1,
                           m_Skin.Font());
        // The flag starts at the opposite of the expected result. For the short caption it starts
        // false and must become true, so the test cannot pass unless painting writes it.
        scene.tab->SetMouseHabitatCaptionCanBeDisplayComplete(longCaption);
        DelegatePaintActual(*scene.tab, [&](UPainter* p) { del.Paint(p, scene.tab); });
        EXPECT_EQ(scene.tab->MouseHabitatCaptionCanBeDisplayComplete(), !longCaption) << longCaption;
    }
}

// Levels 0 and 1 share one set of pictures, and levels 2 and 3 use the Dark and Light sets. The
// storage states pick Light at level 2, where a storage float takes the Activated picture, but at
// level 0 a storage float falls back to Normal.
TEST_F(PageDelegateTest, VerticalTabPicturesByLevelAndState)
{
    struct
    {
        int level;
        UWidgetState state;
        const char* image;
    } const cases[] = {
        {0, STATE_NORMAL, "Dialog_Tab_Vertical_Normal"},    {0, STATE_DISABLE, "Dialog_Tab_Vertical_Invalid"},
        {1, STATE_FLOAT, "Dialog_Tab_Vertical_Float"},      {0, STATE_SINK, "Dialog_Tab_Vertical_Sink"},
        {1, STATE_ACTIVE, "Dialog_Tab_Vertical_Focus"},     {0, STATE_READONLY, "Dialog_Tab_Vertical_Normal"},
        {0, STATE_STORAGE_FLOAT, "Dialog_Tab_Vertical_Normal"},
        {2, STATE_NORMAL, "Skin_Tab_Normal_Dark"},          {2, STATE_DISABLE, "Skin_Tab_Invalid_Dark"},
        {2, STATE_FLOAT, "Skin_Tab_Float_Dark"},            {3, STATE_SINK, "Skin_Tab_Sink_Dark"},
        {2, STATE_ACTIVE, "Skin_Tab_Activated_Dark"},       {2, STATE_STORAGE_NORMAL, "Skin_Tab_Normal_Light"},
        {2, STATE_STORAGE_DISABLE, "Skin_Tab_Invalid_Light"}, {2, STATE_STORAGE_FLOAT, "Skin_Tab_Activated_Light"},
        {2, STATE_READONLY, "Skin_Tab_Normal_Dark"},
    };
    for (const auto& c : cases)
    {
        UPageTabUIDel del;
        PageTabScene scene("Side", Orientation_West, 0, m_Skin.Font());
        scene.tab->SetLevel(static_cast<unsigned char>(c.level));
        scene.tab->Force(c.state);
        const std::string name = std::string("level ") + std::to_string(c.level) + " state " +
                                 std::to_string(static_cast<int>(c.state)) + " " + c.image;
        DelegateExpectScene(name, del, *scene.tab, m_Skin.Font(),
                            [&](UPainter& p) {
                                p.PaintImg(60, 20, c.image, nullptr);
                                // The full-screen answer is 0 and one case is active, yet the
                                // caption keeps its font colour: the cyan rule does not reach
                                // vertical tabs.
                                FormExpectedCaption(p, *scene.tab, FormSkinScope::Role("WIDGET_NORMAL_FONT"));
                            });
    }
}

TEST_F(PageDelegateTest, VerticalTabIconsBySuffixOrPicture)
{
    struct
    {
        UWidgetState state;
        const char* icon; // null: the tab's icon picture
    } const cases[] = {
        {STATE_NORMAL, "tab_home_Normal"}, {STATE_DISABLE, "tab_home_Invalid"}, {STATE_FLOAT, "tab_home_Float"},
        {STATE_SINK, "tab_home_Sink"},     {STATE_ACTIVE, "tab_home_Activated"}, {STATE_READONLY, "tab_home_Normal"},
        {STATE_NORMAL, nullptr},           {STATE_SINK, nullptr},
    };
    for (const auto& c : cases)
    {
        UPageTabUIDel del;
        PageTabScene scene("Icon", Orientation_West, 0, m_Skin.Font());
        scene.tab->Force(c.state);
        // The two paddings differ so that a swap would show. They also separate the two icon
        // kinds: a named icon is expected at (5, 0), ignoring the top padding, and a picture at
        // (5, 4).
        scene.tab->SetPaddingLeft(5);
        scene.tab->SetPaddingTop(4);
        std::unique_ptr<UImage> picture;
        if (c.icon != nullptr)
        {
            scene.tab->SetIconName("tab_home");
        }
        else
        {
            picture.reset(PageIconImage());
            scene.tab->SetIconImage(c.state, picture.get());
            // Must equal the inner pixels of PageIconImage, alpha byte included, since the
            // expected scene passes the same value as its key.
            scene.tab->SetIconImageMaskColor(0xFFFF00FFu);
        }
        const char* background = PageTabSceneBackground(c.state);
        const std::string name = std::string("icon state ") + std::to_string(static_cast<int>(c.state)) + " " +
                                 (c.icon != nullptr ? c.icon : "picture");
        DelegateExpectScene(name, del, *scene.tab, m_Skin.Font(), [&](UPainter& p) {
            p.PaintImg(60, 20, background, nullptr);
            FormExpectedCaption(p, *scene.tab, FormSkinScope::Role("WIDGET_NORMAL_FONT"));
            if (c.icon != nullptr)
                p.CopyPicture(5, 0, UIconLib::Instance()->LoadIcon(UString(c.icon), true), 0);
            else
                p.CopyPicture(5, 4, picture.get(), 0xFFFF00FFu);
        });
    }
}

TEST_F(PageDelegateTest, TabFocusFrameIsCentredOnTheCaption)
{
    for (const char* caption : {"Focus", ""})
    {
        PageTabFocusDel del;
        PageTabScene scene(caption, Orientation_North, 0, m_Skin.Font());
        const bool empty = *caption == '\0';
        DelegateExpectScene(
            std::string("focus frame ") + (empty ? "of an empty caption" : caption), del, *scene.tab, m_Skin.Font(),
            [&](UPainter& p) {
                const UFontGlyphDim size = m_Skin.Font()->GetStringDim(caption);
                // Integer division rounds the margin down: a caption 31 wide gives x = 14 and a
                // frame from 14 to 45.
                const int x = (60 - size.width) / 2, y = (20 - size.height) / 2;
                const URect frame(x, y, x + size.width, y + size.height);
                // An empty frame is not drawn, which is why the empty caption is announced as an
                // empty scene through the last argument.
                if (!frame.IsEmpty())
                    p.PaintDashedCornerRect(&frame, 8, 4, FormSkinScope::Role("WIDGET_NORMAL_FONT"), true);
            },
            empty);
    }
}

// The main-panel tab delegate paints the plain widget background where the
// tab delegate paints the vertical skin picture; the icon stays.
TEST_F(PageDelegateTest, MainPanelTabHasThePlainBackground)
{
    // The two rounds take both branches of FormExpectedBackground, the paste image and the colour
    // fill. The tab is vertical because that is where the ordinary tab delegate would paint its
    // skin picture.
    for (const bool paste : {false, true})
    {
        UPageTabMainPanelUIDel del;
        PageTabScene scene("Main", Orientation_West, 0, m_Skin.Font());
        scene.tab->SetIconName("tab_home");
        scene.tab->SetPasteImgName(paste ? "Skin_Page_BackPic" : "", STATE_MAX);
        DelegateExpectScene(paste ? "main panel tab with paste image" : "main panel tab colour", del, *scene.tab,
                            m_Skin.Font(), [&](UPainter& p) {
                                FormExpectedBackground(p, *scene.tab, FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
                                FormExpectedCaption(p, *scene.tab, FormSkinScope::Role("WIDGET_NORMAL_FONT"));
                                p.CopyPicture(0, 0, UIconLib::Instance()->LoadIcon(UString("tab_home_Normal"), true),
                                              0);
                            });
    }
}

// Show mode 1 allows the row and column pictures, 0 the row strip alone, and 2 neither. A
// background name that fails to load does not fall back to the title picture, and the second
// screen draws nothing even in a setup that gives strip and line on the main one.
TEST_F(PageDelegateTest, PageControlStripOnTheMainScreenOnly)
{
    struct
    {
        const char* name;
        int screen;
        int showMode;
        OrientationMode mode;
        UMultiTabDisplayStyle style;
        const char* background;
        int expect; // 0 nothing, 1 row strip, 2 row strip and line, 3 background, 4 vertical title
    } const cases[] = {
        {"row strip", Id_Screen, 1, Orientation_North, MultiTab_Normal, nullptr, 1},
        {"row strip shown for row tabs", Id_Screen, 0, Orientation_North, MultiTab_Normal, nullptr, 1},
        {"cascade row strip with its line", Id_Screen, 1, Orientation_North, MultiTab_Cascade, nullptr, 2},
        {"column background picture", Id_Screen, 1, Orientation_West, MultiTab_Normal, "Skin_Page_BackPic", 3},
        {"column title picture", Id_Screen, 1, Orientation_West, MultiTab_Normal, nullptr, 4},
        {"column background that does not load", Id_Screen, 1, Orientation_West, MultiTab_Normal, "No_Such_Pic", 0},
        {"column tabs under the row-only setting", Id_Screen, 0, Orientation_West, MultiTab_Normal, nullptr, 0},
        {"strip never shown", Id_Screen, 2, Orientation_North, MultiTab_Normal, nullptr, 0},
        {"east column", Id_Screen, 1, Orientation_East, MultiTab_Normal, nullptr, 0},
        {"second screen", Id_SecondScreen, 1, Orientation_North, MultiTab_Cascade, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        UPageCtrlUIDel del;
        FormScreen screen(c.screen);
        // Made with the screen as its parent and not deleted here; the FormScreen destructor
        // releases the tree.
        auto* control = new UPageCtrl(&screen, 0, kOracleX, kOracleY, 70, 40, nullptr, c.mode, false);
        control->SetShowTabBackgroudMode(c.showMode);
        control->SetMultiTabDisplayStyle(c.style);
        // Gives the column background its width: the expected picture is 22 by 40, while the title
        // picture is 14 wide.
        control->SetTabWidth(22);
        control->SetTextFont(m_Skin.Font());
        control->SetCaption("never");
        if (c.background != nullptr)
            control->SetBackgroudPic(c.background);
        DelegateExpectScene(
            c.name, del, *control, m_Skin.Font(),
            [&](UPainter& p) {
                switch (c.expect)
                {
                case 1:
                case 2:
                    p.PaintImg(70, 10, "Skin_Page_TabStrip", nullptr);
                    if (c.expect == 2)
                    {
                        p.SetPenColor(FormSkinScope::Info("PageCtrlHLineColor"));
                        // The strip covers rows 0 to 9, so the line lies on its last row. It must
                        // be drawn after the strip picture to stay visible.
                        p.WriteHLine(0, 70, 9);
                    }
                    break;
                case 3:
                    p.PaintImg(22, 40, "Skin_Page_BackPic", nullptr);
                    break;
                case 4:
                    p.PaintImg(14, 40, "Skin_Page_VTitle", nullptr);
                    break;
                default:
                    break;
                }
            },
            c.expect == 0);
    }
}

TEST_F(PageDelegateTest, PageControlIsCreatedWithTheFactory)
{
    UPageCtrlUIDel del;
    // Only the address matters here. The test compares it with what the control returns and calls
    // nothing through it, because the object behind it is not a factory.
    UCtrlAbstractFactory* factory = reinterpret_cast<UCtrlAbstractFactory*>(&del);
    std::unique_ptr<UGraphObject> made(del.Create(nullptr, 0, 3, 4, 50, 30, factory));
    auto* control = dynamic_cast<UPageCtrl*>(made.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetType(), 42);
    EXPECT_EQ(control->GetCtrlFactory(), factory);
    EXPECT_EQ(control->GetOrientationMode(), Orientation_North);
    EXPECT_FALSE(control->GetAddButton());
    EXPECT_EQ(control->GetWidth(), 50);
    EXPECT_EQ(control->GetHeight(), 30);
}

// A deep vertical tab whose image-information key names no picture is
// filled with its background colour.
TEST_F(PageDelegateTest, DeepTabWithoutPictureNameIsFilled)
{
    // Set up before the key is overwritten, because the image-information file is reached through
    // a static getter and shared with other code in the process.
    DelegateScopedIniKeys imageInfo(UZufGuiConfigManager::GetImageInfoFile());
    UZufGuiConfigManager::GetImageInfoFile()->GetAllValue().SetKeyAndValue("Dialog_Tab_Sink_Dark", "");
    UPageTabUIDel del;
    PageTabScene scene("Deep", Orientation_West, 0, m_Skin.Font());
    // Level 2 together with the sink state leads to the key emptied above; another level or state
    // would look up a different one.
    scene.tab->SetLevel(2);
    scene.tab->Force(STATE_SINK);
    DelegateExpectScene("deep tab without a picture name", del, *scene.tab, m_Skin.Font(), [&](UPainter& p) {
        p.SetBrushColor(FormSkinScope::Role("WIDGET_NORMAL_BACKGROUND"));
        p.FillRectangle(0, 0, 59, 19);
        FormExpectedCaption(p, *scene.tab, FormSkinScope::Role("WIDGET_NORMAL_FONT"));
    });
}
