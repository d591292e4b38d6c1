// Page tabs (sizes, forms, skin pictures, icons, text position, keys,
// requests) and the left/right switcher.

#include "UFontDescriptor.h"
#include "UGuiLogger.h"
#include "UImage.h"
#include "ULeftRight.h"
#include "UPageTab.h"

#include "DelegateOracle.h"
#include "GuiLoggerTestAccess.h"
#include "ScopedGuiFonts.h"
#include "PagesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Adds nothing to PagesTest; the key store m_Keys, the recording parent m_pParent and the factory
// m_Factory used below are all inherited from it.
class PageTabTest : public PagesTest
{
};

// A two-by-two image of one colour.
std::unique_ptr<UImage> TabIcon(unsigned colour)
{
    // Ownership stays with the caller, so a test can destroy the image and check whether a tab
    // still holds valid pixels.
    auto image = std::make_unique<UImage>(2, 2, nullptr, 0);
    for (int i = 0; i < 4; ++i)
        image->Data()[i] = colour;
    return image;
}

// A missing icon reads as colour 0, so a lost icon fails the comparison instead of crashing. This
// works because the colours used with it are never 0.
unsigned TabIconColour(UImage* icon)
{
    return icon != nullptr ? icon->Data()[0] : 0u;
}
} // namespace

TEST_F(PageTabTest, RowTabWidthsComeFromTheMinimumKeysReadOncePerProcess)
{
    // requested goes to SetWidth and width is what must come back; normal is the natural width
    // found at construction.
    struct
    {
        const char* name;
        const char* minTab;
        const char* minHorizontal;
        int requested;
        int normal, width;
    } const cases[] = {
        // An empty caption measures 2 x 6: the minimum tab width wins.
        {"the minimum tab width raises a short caption", "40", "8", 10, 40, 10},
        {"the text margin wins over a smaller minimum", "5", "0", 3, 12, 3},
        {"the horizontal minimum raises a narrow middle tab", "40", "30", 10, 40, 30},
        {"a wide request stays", "40", "30", 90, 40, 90},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The two minimum keys are cached per process, so the cache must be emptied before each
        // case sets its own. Without the reset the second case would still see a minimum of 40 and
        // get 40 instead of 12.
        UDelegateOnceValues::Instance()->ResetForTesting();
        m_Keys.Set("MinTabWidth", c.minTab);
        m_Keys.Set("ZUF_MinHorizonalTabWidth", c.minHorizontal);
        UPageTab tab("", Orientation_North);
        EXPECT_EQ(tab.GetNormalWidth(), c.normal);
        // A new row tab starts at the larger of its normal width and the horizontal minimum: in
        // the third case max(40, 30) gives 40.
        EXPECT_EQ(tab.GetWidth(), std::max(c.normal, std::atoi(c.minHorizontal)));
        EXPECT_EQ(tab.GetNormalHeight(), kTabHeight);
        // SetWidth is limited by the horizontal minimum alone, not by the normal width. A request
        // of 10 stays 10 when that minimum is 8, but becomes 30 when it is 30, although both tabs
        // have a normal width of 40.
        tab.SetWidth(static_cast<short>(c.requested));
        EXPECT_EQ(tab.GetWidth(), c.width);
        // Both keys are kept from their first reading.
        m_Keys.Set("MinTabWidth", "500");
        // 500 and 400 exceed every width in the table, so a second reading of either key would
        // show up at once.
        m_Keys.Set("ZUF_MinHorizonalTabWidth", "400");
        // A second tab is needed here: it shows that the values are kept for the process and not
        // merely inside the first tab.
        UPageTab later("", Orientation_North);
        EXPECT_EQ(later.GetNormalWidth(), c.normal);
        later.SetWidth(static_cast<short>(c.requested));
        EXPECT_EQ(later.GetWidth(), c.width);
    }
    // The text margin and the heights are read at every construction.
    m_Keys.Set("ZUF_TabTextMargin", "30");
    m_Keys.Set("ZUF_HORIZONTAL_TAB_HEIGHT", "33");
    // The minimum tab width in force is still the 40 cached in the last case, not the 500 now
    // stored. The larger margin can therefore lift the width to 60.
    UPageTab wide("", Orientation_North);
    EXPECT_EQ(wide.GetNormalWidth(), 60);
    EXPECT_EQ(wide.GetHeight(), 33);
}

TEST_F(PageTabTest, ColumnTabsAndUnknownOrientations)
{
    UPageTab column("Column", Orientation_East);
    EXPECT_EQ(column.GetNormalWidth(), kVerticalTabWidth);
    EXPECT_EQ(column.GetWidth(), kVerticalTabWidth);
    EXPECT_EQ(column.GetHeight(), kVerticalTabHeight);
    column.SetWidth(5);
    EXPECT_EQ(column.GetWidth(), 5) << "only row tabs keep a minimum";
    EXPECT_TRUE(column.GetTransparentToParent());
    EXPECT_TRUE(column.GetForcePaintBackGround());
    EXPECT_EQ(column.GetFocusIndex(), 0);
    EXPECT_EQ(column.GetCursorType(), static_cast<CursorList>(4));
    EXPECT_EQ(column.GetId(), -2);
    // The recorder has to exist before the next tab is built, because the report comes from its
    // constructor.
    ScopedAssertRecorder asserts;
    UPageTab odd("Odd", static_cast<OrientationMode>(1));
    EXPECT_EQ(ReportsOf(asserts, "false"), std::vector<std::string>{"false"});
    EXPECT_EQ(odd.GetWidth(), 0);
    EXPECT_EQ(odd.GetHeight(), 0);
    EXPECT_STREQ(odd.GetCaption(), "Odd") << "the caption is set in every case";
}

TEST_F(PageTabTest, CascadeFormsNarrowAndRestoreTheTab)
{
    UPageTab tab("Tab", Orientation_North);
    tab.SetNormalWidth(70);
    tab.SetWidth(70);
    // The form is tried in the normal style first: the call is ignored there, so the tab stays
    // Middle and keeps its 70.
    tab.SetTabPosi(UPageTab::TabPosi_Begin);
    EXPECT_EQ(tab.GetTabPosi(), UPageTab::TabPosi_Middle) << "a tab of the normal style keeps its form";
    EXPECT_EQ(tab.GetWidth(), 70);
    tab.SetMultiTabDisplayStyle(MultiTab_Cascade);
    const struct
    {
        // The steps run on one tab, so each starts from the form before it. Begin to End checks
        // that 30 replaces 10 directly, and Middle has to bring back the normal 70 after both
        // narrow forms.
        UPageTab::UTabPosi posi;
        int width;
    } steps[] = {{UPageTab::TabPosi_Begin, 10}, {UPageTab::TabPosi_End, 30}, {UPageTab::TabPosi_Middle, 70},
                 {UPageTab::TabPosi_End, 30}};
    for (const auto& s : steps)
    {
        tab.SetTabPosi(s.posi);
        EXPECT_EQ(tab.GetTabPosi(), s.posi);
        EXPECT_EQ(tab.GetWidth(), s.width);
        // Middle has no fixed width of its own and answers -1, which callers must not use as a
        // width; the tab then takes its normal width.
        EXPECT_EQ(tab.GetTabPosiWidth(s.posi), s.posi == UPageTab::TabPosi_Middle ? -1 : s.width);
    }
    // The same form again changes nothing, not even a width set meanwhile.
    tab.SetWidth(44);
    // The tab is already in the End form, so the call returns without setting 30 again and the 44
    // survives.
    tab.SetTabPosi(UPageTab::TabPosi_End);
    EXPECT_EQ(tab.GetWidth(), 44);
    ScopedAssertRecorder asserts;
    EXPECT_EQ(tab.GetTabPosiWidth(static_cast<UPageTab::UTabPosi>(7)), -1);
    // Unlike a repeated form, an unknown one does set the width: it goes from 44 back to the
    // normal 70. This call and the query above leave one report each.
    tab.SetTabPosi(static_cast<UPageTab::UTabPosi>(7));
    EXPECT_EQ(tab.GetWidth(), 70) << "an unknown form keeps the normal width";
    EXPECT_EQ(ReportsOf(asserts, "false"), (std::vector<std::string>{"false", "false"}));
}

TEST_F(PageTabTest, PasteImagesByStateStyleAndForm)
{
    // Which states have their own picture depends on the form. Middle distinguishes disabled and
    // active and shows the normal picture for focus and sink; Begin does the reverse, with
    // pictures for float, sink and focus, while active and disabled fall back to its normal one.
    struct
    {
        UMultiTabDisplayStyle style;
        UPageTab::UTabPosi posi;
        UWidget::UWidgetState state;
        const char* image;
    } const cases[] = {
        {MultiTab_Normal, UPageTab::TabPosi_Middle, UWidget::STATE_NORMAL, "Dialog_Tab_Normal"},
        {MultiTab_Normal, UPageTab::TabPosi_Middle, UWidget::STATE_DISABLE, "Dialog_Tab_Invalid"},
        {MultiTab_Normal, UPageTab::TabPosi_Middle, UWidget::STATE_ACTIVE, "Dialog_Tab_Activated"},
        {MultiTab_Normal, UPageTab::TabPosi_Middle, UWidget::STATE_FOCUS_SELECTED, "Dialog_Tab_Normal"},
        {MultiTab_Normal, UPageTab::TabPosi_Middle, UWidget::STATE_SINK, "Dialog_Tab_Normal"},
        {MultiTab_Cascade, UPageTab::TabPosi_Middle, UWidget::STATE_FOCUS_SELECTED, "Dialog_Tab_Normal"},
        {MultiTab_Cascade, UPageTab::TabPosi_Middle, UWidget::STATE_ACTIVE, "Dialog_Tab_Activated"},
        {MultiTab_Cascade, UPageTab::TabPosi_Middle, UWidget::STATE_DISABLE, "Dialog_Tab_Invalid"},
        {MultiTab_Cascade, UPageTab::TabPosi_Begin, UWidget::STATE_FLOAT, "Dialog_Tab_Top_Float"},
        {MultiTab_Cascade, UPageTab::TabPosi_Begin, UWidget::STATE_SINK, "Dialog_Tab_Top_Sink"},
        {MultiTab_Cascade, UPageTab::TabPosi_Begin, UWidget::STATE_FOCUS_SELECTED, "Dialog_Tab_Top_Focus"},
        {MultiTab_Cascade, UPageTab::TabPosi_Begin, UWidget::STATE_ACTIVE, "Dialog_Tab_Top_Normal"},
        {MultiTab_Cascade, UPageTab::TabPosi_Begin, UWidget::STATE_DISABLE, "Dialog_Tab_Top_Normal"},
        {MultiTab_Cascade, UPageTab::TabPosi_End, UWidget::STATE_FLOAT, "Dialog_Tab_End_Float"},
        {MultiTab_Cascade, UPageTab::TabPosi_End, UWidget::STATE_SINK, "Dialog_Tab_End_Sink"},
        {MultiTab_Cascade, UPageTab::TabPosi_End, UWidget::STATE_FOCUS_SELECTED, "Dialog_Tab_End_Focus"},
        {MultiTab_Cascade, UPageTab::TabPosi_End, UWidget::STATE_NORMAL, "Dialog_Tab_End_Normal"},
    };
    for (const auto& c : cases)
    {
        // The state number is part of the trace because several cases share a picture name.
        SCOPED_TRACE(c.image + std::string(" state ") + std::to_string(static_cast<int>(c.state)));
        DelegateStateOf<UPageTab> tab("Tab", Orientation_North);
        // Cascade must be set before the form, since a tab of the normal style refuses Begin and
        // End. The style under test follows afterwards.
        tab.SetMultiTabDisplayStyle(MultiTab_Cascade);
        tab.SetTabPosi(c.posi);
        tab.SetMultiTabDisplayStyle(c.style);
        tab.Force(c.state);
        EXPECT_STREQ(tab.GetPasteImgName(), c.image);
    }
    // The storage states take the widget's own pictures.
    DelegateStateOf<UPageTab> stored("Tab", Orientation_North);
    stored.SetPasteImgName("Own_Storage", UWidget::STATE_STORAGE_FLOAT);
    stored.Force(UWidget::STATE_STORAGE_FLOAT);
    EXPECT_STREQ(stored.GetPasteImgName(), "Own_Storage");
    // A style the tab does not know has no picture.
    ScopedAssertRecorder asserts;
    DelegateStateOf<UPageTab> odd("Tab", Orientation_North);
    odd.SetMultiTabDisplayStyle(MultiTab_HideBar);
    EXPECT_EQ(odd.GetPasteImgName(), nullptr);
    EXPECT_EQ(ReportsOf(asserts, "false"), std::vector<std::string>{"false"});
}

TEST_F(PageTabTest, StatesPutDisabledBeforeActive)
{
    UPageTab tab("Tab", Orientation_North);
    EXPECT_EQ(tab.GetWidgetState(), UWidget::STATE_NORMAL);
    tab.SetActive(true);
    EXPECT_TRUE(tab.IsActive());
    EXPECT_EQ(tab.GetWidgetState(), UWidget::STATE_ACTIVE);
    // The tab is still active at this point, so the answer shows that disabled is asked first.
    tab.SetUsable(false);
    EXPECT_EQ(tab.GetWidgetState(), UWidget::STATE_DISABLE);
    tab.SetUsable(true);
    // Active has to be cleared before highlighting, or the tab would answer with its active state
    // instead of the float state.
    tab.SetActive(false);
    tab.SetHeightLight(true);
    EXPECT_EQ(tab.GetWidgetState(), UWidget::STATE_FLOAT) << "otherwise the widget's own state";
}

TEST_F(PageTabTest, IconsByState)
{
    UPageTab tab("Tab", Orientation_West);
    EXPECT_EQ(tab.GetIconImage(), nullptr) << "no icons at all";
    auto normal = TabIcon(0xFF000001u);
    tab.SetIconImage(UWidget::STATE_NORMAL, normal.get());
    // Destroying the source here would leave a dangling pointer if the tab had stored the address
    // it was given.
    normal.reset();
    EXPECT_EQ(TabIconColour(tab.GetIconImage()), 0xFF000001u) << "a copy outlives the image given";
    tab.SetActive(true);
    EXPECT_EQ(TabIconColour(tab.GetIconImage()), 0xFF000001u) << "state 0 stands in for a state without entry";
    auto active = TabIcon(0xFF000004u);
    tab.SetIconImage(UWidget::STATE_ACTIVE, active.get());
    EXPECT_EQ(TabIconColour(tab.GetIconImage()), 0xFF000004u);
    // A null entry differs from no entry: the state is still found in the list, so the fallback to
    // state 0 does not happen and the result is null.
    tab.SetIconImage(UWidget::STATE_ACTIVE, nullptr);
    EXPECT_EQ(tab.GetIconImage(), nullptr) << "a cleared state stays listed without icon";
    tab.SetActive(false);
    EXPECT_EQ(TabIconColour(tab.GetIconImage()), 0xFF000001u);
    // Replacing an icon with itself keeps a valid copy.
    tab.SetIconImage(UWidget::STATE_NORMAL, tab.GetIconImage());
    EXPECT_EQ(TabIconColour(tab.GetIconImage()), 0xFF000001u);
    // Disabled has no entry in this tab, so the normal icon stands in again.
    tab.SetUsable(false);
    EXPECT_EQ(TabIconColour(tab.GetIconImage()), 0xFF000001u);
    UPageTab empty("Empty", Orientation_West);
    // The tab is in its normal state, so an icon listed only for disabled is not found, and there
    // is no state 0 entry to fall back on.
    empty.SetIconImage(UWidget::STATE_DISABLE, active.get());
    EXPECT_EQ(empty.GetIconImage(), nullptr) << "neither the state nor state 0 has an icon";
}

TEST_F(PageTabTest, IconNameRefusesNull)
{
    UPageTab tab("Tab", Orientation_West);
    tab.SetIconName("home");
    ScopedAssertRecorder asserts;
    // The null name is reported and dropped, leaving the earlier name in place.
    tab.SetIconName(nullptr);
    EXPECT_STREQ(tab.GetIconName().CStr(), "home");
    EXPECT_EQ(ReportsOf(asserts, "name"), std::vector<std::string>{"name"});
}

TEST_F(PageTabTest, TextPositionLeavesRoomForTheIcon)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    const UString text("Caption");
    struct
    {
        const char* name;
        UTextHAlign align;
        const char* icon;
    } const cases[] = {
        {"left", Align_Left, nullptr},
        {"left with icon", Align_Left, "home"},
        {"centred", Align_HCenter, nullptr},
        {"centred with icon", Align_HCenter, "home"},
        {"right", Align_Right, "home"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* tab = new UPageTab("Tab", Orientation_West);
        tab->ResetParent(m_pParent);
        tab->SetPosi(17, 9);
        tab->SetWidth(200);
        tab->SetTextFont(&font);
        tab->SetTextAlign(c.align, Align_VCenter);
        if (c.icon != nullptr)
            tab->SetIconName(c.icon);
        // The qualified call bypasses the tab's override and gives the plain widget position,
        // which serves as the base for the expected offsets.
        const UPoint base = tab->UWidget::GetTextPosi(text);
        const UPoint p = tab->GetTextPosi(text);
        // Left text moves 70 to the right with or without an icon, right text moves 20 to the
        // left, and centred text moves only when there is an icon. That last case is computed
        // afresh: for a caption 40 wide, 17 + (200 - 40) / 2 + 35 = 132.
        int x = base.GetX();
        if (c.align == Align_Left)
            x += 70;
        else if (c.align == Align_Right)
            x -= 20;
        else if (c.icon != nullptr)
            x = 17 + (200 - font.GetStringDim(text).width) / 2 + 35;
        EXPECT_EQ(p.GetX(), x);
        EXPECT_EQ(p.GetY(), base.GetY());
        delete tab;
    }
}

TEST_F(PageTabTest, ClicksGesturesAndTheFullScreenQuestionGoUp)
{
    auto* tab = new UPageTab("Tab", Orientation_North);
    tab->ResetParent(m_pParent);
    EXPECT_EQ(tab->GetFocusIndex(), 0) << "a tab takes focus index 0 under any parent";
    // The parent is primed to answer this request with 7; any non-zero answer should count as full
    // screen, not just 1.
    m_pParent->m_Answers[0x100205F] = 7;
    EXPECT_TRUE(tab->IsCurFullScreen());
    UGestureInfo gesture = WidgetMessages::Gesture(WidgetMessages::kPan, 10, 5, 30, 5);
    UMessage msg = WidgetMessages::GestureMsg(gesture);
    // Drops what the parent recorded during setup and the full-screen question, so that exactly
    // two events remain to be counted.
    m_pParent->Clear();
    tab->OnClick();
    tab->TPGesture(&msg);
    const auto events = m_pParent->m_Events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, 0x1002007);
    // The click carries the tab's own address, which tells the parent which tab was pressed.
    EXPECT_EQ(events[0].lParam, reinterpret_cast<long long>(tab));
    EXPECT_EQ(events[1].id, 0x100205E);
    // The gesture is passed on by address and not copied, so it must stay alive while the parent
    // handles it.
    EXPECT_EQ(events[1].lParam, reinterpret_cast<long long>(&gesture));
    EXPECT_TRUE(tab->IsCanbeClick());
    EXPECT_EQ(tab->GetFuncId(), -10);
    delete tab;
}

TEST_F(PageTabTest, EnterMovesTheFocusIntoThePage)
{
    auto* tab = new UPageTab("Tab", Orientation_North);
    tab->ResetParent(m_pParent);
    tab->Show();
    m_pParent->Clear();
    UMessage enter = WidgetMessages::Key(13);
    tab->ProcessCharMsg(&enter);
    EXPECT_TRUE(m_pParent->m_Events.empty()) << "a tab without the focus ignores keys";
    ASSERT_TRUE(tab->RequestFocus());
    // Cleared again so that requests caused by taking the focus are not mistaken for the effect of
    // the key.
    m_pParent->Clear();
    tab->ProcessCharMsg(&enter);
    EXPECT_EQ(m_pParent->Ids(RecordingParentWidget::Request), std::vector<int>{0x100201D})
        << "Enter asks the parent to move the focus forward";
    delete tab;
}

TEST_F(PageTabTest, ActiveTabKeysAreReadOncePerProcess)
{
    UPageTab tab("Tab", Orientation_North);
    EXPECT_EQ(tab.GetActiveTabWiden(), kWiden);
    EXPECT_EQ(tab.GetActiveTabHeighten(), kHeighten);
    EXPECT_EQ(tab.GetActiveTabHeightChangged(), kHeightChanged);
    // Even the tab that has already read the key must not see the new value.
    m_Keys.Set("ZUF_ActiveTabWiden", "50");
    EXPECT_EQ(tab.GetActiveTabWiden(), kWiden);
}

TEST_F(PageTabTest, UiLogUsesTheLogNameElseTheCaption)
{
    std::vector<std::string> logged;
    // Log lines are collected in the vector, which is declared first so that it outlives the
    // access object writing to it.
    UGuiLoggerTestAccess access(&logged);
    UPageTab tab("Measure", Orientation_North);
    tab.LogUI("Pressed");
    tab.SetUILog("TabLog");
    tab.LogUI("Pressed");
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("Measure"), std::string::npos);
    EXPECT_NE(logged[1].find("TabLog"), std::string::npos);
    // The log name replaces the caption rather than being added to it.
    EXPECT_EQ(logged[1].find("Measure"), std::string::npos);
}

TEST_F(PageTabTest, SwitcherArrowsAndTheirMails)
{
    auto* switcher = new ULeftRight(m_pParent, 0, 100, 10, 64, 24, &m_Factory, 4);
    ASSERT_NE(switcher->GetLeft(), nullptr);
    ASSERT_NE(switcher->GetRight(), nullptr);
    EXPECT_EQ(switcher->GetLeft()->GetId(), 0x1004004);
    EXPECT_EQ(switcher->GetRight()->GetId(), 0x1004005);
    EXPECT_EQ(switcher->GetLeft()->GetWidth(), 30);
    EXPECT_EQ(switcher->GetLeft()->GetHeight(), 24);
    UPoint left, right;
    switcher->GetLeft()->GetRelativePosi(left);
    switcher->GetRight()->GetRelativePosi(right);
    EXPECT_EQ(left.GetX(), 0);
    // Two arrows of 30 with 4 between them fill the width of 64, so the right one starts at 64 -
    // 30 = 34.
    EXPECT_EQ(right.GetX(), 34);
    EXPECT_TRUE(switcher->GetTransparentToParent());
    EXPECT_TRUE(switcher->GetRight()->GetTransparentToParent());
    EXPECT_TRUE(switcher->GetRight()->GetForcePaintBackGround());
    switcher->Show();
    // A click of each arrow, as the arrows mail it.
    for (UClickNodeT* arrow : {switcher->GetRight(), switcher->GetLeft()})
        arrow->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0, 0);
    UMessage idle{};
    // The mail travels in two hops. Handling any message lets the switcher take the arrows' clicks
    // and mail its own to the parent; only then does DeliverMail have something to hand over.
    switcher->HandleMessage(&idle);
    m_pParent->DeliverMail();
    const auto mails = m_pParent->EventsOf(0x1002015);
    ASSERT_EQ(mails.size(), 2u);
    // The mails keep the order of the clicks, and the right arrow was clicked first.
    EXPECT_EQ(mails[0].lParam, 0) << "the right arrow scrolls right";
    EXPECT_EQ(mails[1].lParam, 1) << "the left arrow scrolls left";
    ScopedAssertRecorder asserts;
    // Sender 77 matches neither arrow, so the click is reported instead of being turned into a
    // scroll.
    UChildMessage stranger{77, UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    switcher->HandleChildMessage(&stranger);
    EXPECT_EQ(ReportsOf(asserts, "false"), std::vector<std::string>{"false"});
    delete switcher;
}

TEST_F(PageTabTest, SwitcherWithoutFactoryTakesTheDialogFactory)
{
    ScopedAssertRecorder asserts;
    // A null factory is reported once but is not fatal: the switcher falls back to the fixture's
    // factory and still creates its arrows.
    ULeftRight switcher(nullptr, 0, 0, 0, 40, 20, nullptr, 0);
    EXPECT_EQ(ReportsOf(asserts, "factory"), std::vector<std::string>{"factory"});
    EXPECT_EQ(switcher.GetFactory(), &m_Factory);
    EXPECT_NE(switcher.GetLeft(), nullptr);
}
