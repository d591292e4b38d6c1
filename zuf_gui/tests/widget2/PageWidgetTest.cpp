// Pages, page controls, page tabs, page items, the print view and the
// small input controls: what their delegates read of them.

#include "UAbstractPage.h"
#include "UAbstractPageItem.h"
#include "UCalendar.h"
#include "UComboBox.h"
#include "UFontDescriptor.h"
#include "UImage.h"
#include "ULeftRight.h"
#include "UPageCtrl.h"
#include "UPageTab.h"
#include "UPanelCtrl.h"
#include "UPrintViewWidget.h"
#include "USpinBox.h"
#include "UTimeEditCtrl.h"
#include "UUpDown.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "../widget/WidgetTestSupport.h"
#include "Widget2Support.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// An image whose destruction the test sees.
class PageCountedImage : public UImage
{
public:
    explicit PageCountedImage(int* alive) : UImage(2, 2, nullptr, 0), m_pAlive(alive) { ++*m_pAlive; }
    ~PageCountedImage() override { --*m_pAlive; }

private:
    int* m_pAlive;
};
} // namespace

TEST(PageCtrlTest, TheTabStripShowsAlwaysNeverOrOnlyAbove)
{
    struct Case
    {
        const char* name;
        int setting;
        OrientationMode mode;
        bool shown;
    } cases[] = {
        {"never, the default", 2, Orientation_North, false}, {"always, tabs above", 1, Orientation_North, true},
        {"always, tabs at the left", 1, Orientation_West, true}, {"only above, tabs above", 0, Orientation_North, true},
        {"only above, tabs at the left", 0, Orientation_West, false},
        {"only above, tabs at the right", 0, Orientation_East, false}, {"an unknown setting", 7, Orientation_North, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UPageCtrl ctrl(nullptr, 0, 0, 0, 300, 200, nullptr, c.mode, false);
        ctrl.SetShowTabBackgroudMode(c.setting);
        EXPECT_EQ(ctrl.IsShowTabBackgroud(), c.shown);
    }
    UPageCtrl ctrl(nullptr, 0, 0, 0, 300, 200);
    EXPECT_EQ(ctrl.GetType(), 42);
    EXPECT_FALSE(ctrl.IsShowTabBackgroud());
    ctrl.SetShowTabBackgroud(true);
    EXPECT_TRUE(ctrl.IsShowTabBackgroud());
    ctrl.SetShowTabBackgroud(false);
    EXPECT_FALSE(ctrl.IsShowTabBackgroud());
    EXPECT_TRUE(ctrl.GetTransparentToParent());
    EXPECT_TRUE(ctrl.GetMouseTransparent());
}

TEST(PageCtrlTest, StyleBackgroundPictureAndTabWidth)
{
    UPageCtrl ctrl(nullptr, 0, 0, 0, 300, 200);
    EXPECT_EQ(ctrl.GetMultiTabDisplayStyle(), MultiTab_Normal);
    EXPECT_EQ(ctrl.GetTabDistance(), 0);
    ctrl.SetMultiTabDisplayStyle(MultiTab_Cascade);
    EXPECT_EQ(ctrl.GetMultiTabDisplayStyle(), MultiTab_Cascade);
    EXPECT_EQ(ctrl.GetTabDistance(), 4) << "the cascade spaces its tabs";
    EXPECT_STREQ(ctrl.GetBackgroudPic(), "");
    ctrl.SetBackgroudPic("Strip_Pic");
    ctrl.SetBackgroudPic("Strip_Pic2");
    EXPECT_STREQ(ctrl.GetBackgroudPic(), "Strip_Pic2");
    ctrl.SetBackgroudPic(nullptr);
    EXPECT_STREQ(ctrl.GetBackgroudPic(), "Strip_Pic2") << "null is ignored";
    EXPECT_EQ(ctrl.GetTabWidth(), -1);
    ctrl.SetTabWidth(88);
    EXPECT_EQ(ctrl.GetTabWidth(), 88);
}

TEST(PageTabTest, AFullScreenAnswerComesFromThePageControl)
{
    ScopedLayoutKeys keys;
    ScopedDelegateOnceValues once;
    UPageCtrl ctrl(nullptr, 0, 0, 0, 300, 200);
    auto* tab = new UPageTab("Tab", Orientation_North);
    tab->ResetParent(&ctrl);
    EXPECT_FALSE(tab->IsCurFullScreen());
    ctrl.SetFullScreenTab(true);
    EXPECT_TRUE(tab->IsCurFullScreen());
    // Any non-zero answer counts.
    WidgetAnsweringParent parent;
    UPageTab other("Other", Orientation_West);
    other.ResetParent(&parent);
    parent.m_Answers[0x100205F] = 5;
    EXPECT_TRUE(other.IsCurFullScreen());
    parent.m_Answers[0x100205F] = 0;
    EXPECT_FALSE(other.IsCurFullScreen());
    other.ResetParent(nullptr);
}

TEST(PageTabTest, SizesFromTheLayoutKeys)
{
    ScopedLayoutKeys keys;
    ScopedDelegateOnceValues once;
    keys.Set("ZUF_TabTextMargin", "6");
    keys.Set("MinTabWidth", "40");
    keys.Set("ZUF_MinHorizonalTabWidth", "30");
    keys.Set("ZUF_HORIZONTAL_TAB_HEIGHT", "28");
    keys.Set("VERTICAL_TAB_WIDTH", "90");
    keys.Set("ZUF_VERTICAL_TAB_HEIGHT", "50");
    UPageTab row("", Orientation_North);
    EXPECT_EQ(row.GetNormalWidth(), 40) << "at least the minimum tab width";
    EXPECT_EQ(row.GetWidth(), 40);
    EXPECT_EQ(row.GetHeight(), 28);
    EXPECT_TRUE(row.GetForcePaintBackGround());
    row.SetWidth(10);
    EXPECT_EQ(row.GetWidth(), 30) << "a tab in a row keeps the minimum width";
    UPageTab column("Column", Orientation_West);
    EXPECT_EQ(column.GetWidth(), 90);
    EXPECT_EQ(column.GetHeight(), 50);
    column.SetWidth(10);
    EXPECT_EQ(column.GetWidth(), 10);
    ScopedAssertRecorder asserts;
    UPageTab odd("Odd", static_cast<OrientationMode>(1));
    EXPECT_EQ(WidgetReportsOf(asserts, "false"), 1u);
    EXPECT_EQ(odd.GetHeight(), 0) << "no size for an unknown orientation";
}

TEST(PageTabTest, StatesAndTheirSkinImages)
{
    ScopedLayoutKeys keys;
    ScopedDelegateOnceValues once;
    struct Case
    {
        const char* name;
        UMultiTabDisplayStyle style;
        UPageTab::UTabPosi posi;
        bool active, disabled, highlight;
        int state;
        const char* image;
    } cases[] = {
        {"normal", MultiTab_Normal, UPageTab::TabPosi_Middle, false, false, false, 0, "Dialog_Tab_Normal"},
        {"active", MultiTab_Normal, UPageTab::TabPosi_Middle, true, false, false, 4, "Dialog_Tab_Activated"},
        {"disabled wins over active", MultiTab_Normal, UPageTab::TabPosi_Middle, true, true, false, 1,
         "Dialog_Tab_Invalid"},
        {"float shows as normal", MultiTab_Normal, UPageTab::TabPosi_Middle, false, false, true, 2, "Dialog_Tab_Normal"},
        {"cascade middle", MultiTab_Cascade, UPageTab::TabPosi_Middle, true, false, false, 4, "Dialog_Tab_Activated"},
        {"cascade begin, float", MultiTab_Cascade, UPageTab::TabPosi_Begin, false, false, true, 2,
         "Dialog_Tab_Top_Float"},
        {"cascade begin, active", MultiTab_Cascade, UPageTab::TabPosi_Begin, true, false, false, 4,
         "Dialog_Tab_Top_Normal"},
        {"cascade end, float", MultiTab_Cascade, UPageTab::TabPosi_End, false, false, true, 2, "Dialog_Tab_End_Float"},
        {"cascade end, normal", MultiTab_Cascade, UPageTab::TabPosi_End, false, false, false, 0,
         "Dialog_Tab_End_Normal"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UPageTab tab("Tab", Orientation_North);
        tab.SetMultiTabDisplayStyle(c.style);
        tab.SetTabPosi(c.posi);
        EXPECT_EQ(tab.GetTabPosi(), c.posi);
        tab.SetActive(c.active);
        tab.SetUsable(!c.disabled);
        tab.SetHeightLight(c.highlight);
        EXPECT_EQ(tab.GetWidgetState(), c.state);
        EXPECT_STREQ(tab.GetPasteImgName(), c.image);
    }
}

TEST(PageTabTest, CascadePositionsNarrowTheTab)
{
    ScopedLayoutKeys keys;
    ScopedDelegateOnceValues once;
    keys.Set("MinTabWidth", "70");
    UPageTab tab("Tab", Orientation_North);
    tab.SetTabPosi(UPageTab::TabPosi_Begin);
    EXPECT_EQ(tab.GetTabPosi(), UPageTab::TabPosi_Middle) << "only the cascade style reacts";
    tab.SetMultiTabDisplayStyle(MultiTab_Cascade);
    tab.SetTabPosi(UPageTab::TabPosi_Begin);
    EXPECT_EQ(tab.GetWidth(), UPageTab::CASCADE_TAB_WIDTH_BEGIN_POSI);
    tab.SetTabPosi(UPageTab::TabPosi_End);
    EXPECT_EQ(tab.GetWidth(), UPageTab::CASCADE_TAB_WIDTH_END_POSI);
    tab.SetTabPosi(UPageTab::TabPosi_Middle);
    EXPECT_EQ(tab.GetWidth(), 70);
}

TEST(PageTabTest, IconsAreCopiedAndFreedWithTheTab)
{
    int alive = 0;
    {
        UPageTab tab("Tab", Orientation_West);
        EXPECT_EQ(tab.GetIconImage(), nullptr);
        PageCountedImage normal(&alive);
        tab.SetIconImage(UWidget::STATE_NORMAL, &normal);
        EXPECT_EQ(alive, 1) << "a copy is kept, not the counted image";
        ASSERT_NE(tab.GetIconImage(), nullptr);
        EXPECT_NE(tab.GetIconImage(), &normal);
        EXPECT_EQ(tab.GetIconImage()->Width(), 2);
        tab.SetIconName("tab_home");
        EXPECT_STREQ(tab.GetIconName().CStr(), "tab_home");
        tab.SetPaddingLeft(3);
        tab.SetPaddingTop(4);
        tab.SetLevel(2);
        tab.SetIconImageMaskColor(0x00FF00);
        EXPECT_EQ(tab.GetPaddingLeft(), 3);
        EXPECT_EQ(tab.GetPaddingTop(), 4);
        EXPECT_EQ(tab.GetLevel(), 2);
        EXPECT_EQ(tab.GetIconImageMaskColor(), 0x00FF00u);
        EXPECT_EQ(tab.GetOrientationMode(), Orientation_West);
        EXPECT_EQ(tab.GetType(), 27);
    }
    EXPECT_EQ(alive, 0);
}

TEST(PageTabTest, TheTextLeavesRoomForTheIcon)
{
    ScopedClipRectPool pool(8192);
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    ScopedLayoutKeys keys;
    ScopedDelegateOnceValues once;
    UPageTab tab("Tab", Orientation_West);
    tab.SetWidth(200);
    tab.SetTextFont(&font);
    const UString text("Caption");
    tab.SetTextAlign(Align_Left, Align_VCenter);
    const int leftBase = tab.UWidget::GetTextPosi(text).GetX();
    EXPECT_EQ(tab.GetTextPosi(text).GetX(), leftBase + 70);
    tab.SetTextAlign(Align_Right, Align_VCenter);
    EXPECT_EQ(tab.GetTextPosi(text).GetX(), tab.UWidget::GetTextPosi(text).GetX() - 20);
    tab.SetTextAlign(Align_HCenter, Align_VCenter);
    EXPECT_EQ(tab.GetTextPosi(text).GetX(), tab.UWidget::GetTextPosi(text).GetX()) << "without an icon name";
    tab.SetIconName("tab_home");
    EXPECT_EQ(tab.GetTextPosi(text).GetX(), (200 - font.GetStringDim(text).width) / 2 + 35);
    EXPECT_EQ(tab.GetTextPosi(text).GetY(), tab.UWidget::GetTextPosi(text).GetY());
}

TEST(AbstractPageTest, NameBuilderAndState)
{
    UAbstractPage page(0);
    EXPECT_EQ(page.GetType(), 49);
    EXPECT_EQ(page.GetPageName(), nullptr);
    std::string name = "Measure";
    page.SetPageName(name.c_str());
    name[0] = 'X';
    EXPECT_STREQ(page.GetPageName(), "Measure") << "a copy is kept";
    page.SetPageName(nullptr);
    EXPECT_EQ(page.GetPageName(), nullptr);
    EXPECT_EQ(page.GetPageUIBuilder(), nullptr);
    EXPECT_EQ(page.GetWidgetState(), UWidget::STATE_NORMAL);
    page.SetHeightLight(true);
    EXPECT_EQ(page.GetWidgetState(), UWidget::STATE_NORMAL) << "a page is only normal or disabled";
    page.SetUsable(false);
    EXPECT_EQ(page.GetWidgetState(), UWidget::STATE_DISABLE);
    page.SetActive(true);
    EXPECT_TRUE(page.IsActive());
    page.SetPageHide(true);
    EXPECT_TRUE(page.GetPageHide());
}

TEST(WidgetTypeCodeTest, EveryControlAnswersItsCode)
{
    UPanelCtrl panel(nullptr, 0, 0, 0, 10, 10);
    UComboBox combo(nullptr, 0, 0, 0, 10, 10);
    USpinBox spin(nullptr, 0, 0, 0, 10, 10);
    UUpDown upDown(nullptr, 0, 0, 0, 10, 10);
    ULeftRight leftRight(nullptr, 0, 0, 0, 10, 10, nullptr, 2);
    UTimeEditCtrl time(nullptr, 0, 0, 0, 10, 10, 0, true);
    UCalendar calendar(nullptr, 0, 0, 0, 1917, 2116, CALENDAR_DOB);
    UAbstractPageItem item(nullptr, 0, 0, 0, 10, 10, Page_Next);
    UPrintViewWidget print(nullptr, 0, 0, 0, 10, 10);
    const struct
    {
        const char* name;
        int type, expected;
    } cases[] = {{"panel", panel.GetType(), 52},       {"combo box", combo.GetType(), 4},
                 {"spin box", spin.GetType(), 71},     {"up-down", upDown.GetType(), 70},
                 {"left-right", leftRight.GetType(), 73}, {"time edit", time.GetType(), 69},
                 {"calendar", calendar.GetType(), 23}, {"page item", item.GetType(), 34}};
    for (const auto& c : cases)
        EXPECT_EQ(c.type, c.expected) << c.name;
    EXPECT_EQ(leftRight.GetInterval(), 2);
    EXPECT_TRUE(time.GetWithButtons());
    for (int format : {1, 4})
        EXPECT_EQ(UTimeEditCtrl(nullptr, 0, 0, 0, 10, 10, format, false).GetTimeFormat(), format);
    ScopedAssertRecorder asserts;
    UTimeEditCtrl odd(nullptr, 0, 0, 0, 10, 10, 9, false);
    EXPECT_EQ(odd.GetTimeFormat(), 0) << "an unknown format is taken as 0";
    EXPECT_EQ(WidgetReportsOf(asserts, "false"), 1u);
    EXPECT_EQ(item.GetPageDir(), Page_Next);
    EXPECT_EQ(item.GetIcon(), nullptr);
    std::unique_ptr<UWidget> asBase(new UAbstractPageItem(nullptr, 0, 0, 0, 10, 10, Page_Top));
    asBase.reset(); // the destructor is virtual
    EXPECT_EQ(print.GetCurPageIndex(), 0);
    print.SetCurPageIndex(3);
    EXPECT_EQ(print.GetCurPageIndex(), 3);
}
