// The page control's tab row: visible tabs, places, the switcher, scrolling,
// the cascade form and dragging. The row of a north control is checked
// after every step against the model of tests/data/tabs/tab_row_model.py.

#include "UClickNodeT.h"
#include "ULeftRight.h"
#include "UPageAndTab.h"
#include "UPageCtrl.h"
#include "UPageTab.h"

#include "PagesTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One case of the data file: the settings of the control, the widths of its tabs and the steps to
// take. The states line up with the work by position, so widths.size() + steps.size() of them are
// needed; the test asserts this before it indexes them.
struct RowModelCase
{
    std::string name;
    // Read in a fixed order that differs from the order here only in nothing: a setting added to
    // the data file must be added at the same place in the stream reads below.
    int width = 0, tabMargin = 0, lrMargin = 0, distance = 0, hMargin = 0, widen = 0, heighten = 0,
        switcherWidth = 0, style = 0;
    std::vector<int> widths;
    // "L" and "R" scroll; another word is one letter followed by a page index, so a word ending in
    // 3 after its letter activates pages[3].
    std::vector<std::string> steps;
    // The model's state lines: one per added tab, then one per step.
    std::vector<std::string> states;
};

// Reads the file line by line. A file that cannot be opened gives an empty list rather than an
// error, which is why the caller asserts a least number of cases.
std::vector<RowModelCase> LoadRowModelCases()
{
    std::vector<RowModelCase> cases;
    std::ifstream in(std::string(TEST_DATA_DIR) + "/tabs/tab_row_cases.txt");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "case")
        {
            RowModelCase c;
            int n = 0;
            // The last number, n, tells how many of the following words are tab widths; the words
            // left on the line are steps. With n = 3 the next three words are widths and the
            // fourth is the first step.
            words >> c.name >> c.width >> c.tabMargin >> c.lrMargin >> c.distance >> c.hMargin >> c.widen >>
                c.heighten >> c.switcherWidth >> c.style >> n;
            c.widths.resize(static_cast<size_t>(n));
            for (int& w : c.widths)
                words >> w;
            std::string step;
            while (words >> step)
                c.steps.push_back(step);
            // The case is stored before its state lines are read, because those lines are appended
            // to the last case in the list. A state line ahead of the first case is dropped.
            cases.push_back(c);
        }
        else if (kind == "step" && !cases.empty())
            cases.back().states.push_back(line);
    }
    return cases;
}

class PageCtrlRowTest : public PagesTest
{
protected:
    // The control is 200 high and starts at the parent's origin, so the places checked in these
    // tests need no offset. The style is set before pages are added, and the caller deletes the
    // control.
    UPageCtrl* MakeRow(short width, UMultiTabDisplayStyle style = MultiTab_Normal)
    {
        auto* ctrl = new UPageCtrl(m_pParent, 5, 0, 0, width, 200, &m_Factory, Orientation_North);
        ctrl->Show();
        ctrl->SetMultiTabDisplayStyle(style);
        return ctrl;
    }
    // Returns just the pages added by this call. After a second call on the same control, index 0
    // of the result is therefore not tab 0 of the row.
    std::vector<HookPage*> AddRowPages(UPageCtrl* ctrl, const std::vector<int>& widths)
    {
        std::vector<HookPage*> pages;
        for (int w : widths)
        {
            pages.push_back(Page("P"));
            ctrl->AddPage(pages.back(), RowTab(w), -1);
        }
        return pages;
    }
    // The index is the place in the row, not the order in which a test made its pages. It is not
    // checked, so it must be below the page count.
    static UPageTab* Tab(UPageCtrl* ctrl, int i) { return (*ctrl->GetPageAndTabList())[static_cast<size_t>(i)]->GetTab(); }
    static int X(UPageTab* tab)
    {
        UPoint at;
        tab->GetRelativePosi(at);
        return at.GetX();
    }
    // The forms in row order, as numbers: 1 is a full tab, 0 a sliver before the full ones and 2 a
    // sliver after them. {0, 1, 1, 2, 2} has its two full tabs at 1 and 2.
    static std::vector<int> Forms(UPageCtrl* ctrl)
    {
        std::vector<int> forms;
        for (int i = 0; i < ctrl->GetPageCount(); ++i)
            forms.push_back(Tab(ctrl, i)->GetTabPosi());
        return forms;
    }
    // A missing arrow counts as off, so a true result also proves that the arrow exists.
    static bool ArrowOn(UClickNodeT* arrow) { return arrow != nullptr && arrow->IsUsable(); }

    // The control's state in the model's words.
    static std::string State(UPageCtrl* ctrl, const std::string& op)
    {
        std::ostringstream out;
        ULeftRight* switcher = ctrl->GetLeftRight();
        // The active tab is turned into its place in the row, as the model knows no pointers. No
        // active tab gives -1, and so does one that is not in the list.
        const int active = ctrl->GetActivePageTab() != nullptr ? [&] {
            for (int i = 0; i < ctrl->GetPageCount(); ++i)
                if (Tab(ctrl, i) == ctrl->GetActivePageTab())
                    return i;
            return -1;
        }()
                                                               : -1;
        const int visible = ctrl->GetCurVisibleTabsNum();
        // The order is first visible tab, number of visible tabs, switcher, left arrow, right
        // arrow, active tab. Without a switcher both arrows read -1, which keeps "no arrow" apart
        // from 0, "arrow off". The result is compared as text, so the spacing counts as well.
        out << "step " << op << " " << ctrl->GetFirstVisibleTab() << " " << visible << " "
            << (switcher != nullptr ? 1 : 0) << " " << (switcher != nullptr ? ArrowOn(switcher->GetLeft()) : -1)
            << " " << (switcher != nullptr ? ArrowOn(switcher->GetRight()) : -1) << " " << active;
        for (int i = 0; i < ctrl->GetPageCount(); ++i)
        {
            UPageTab* tab = Tab(ctrl, i);
            UPoint at;
            tab->GetRelativePosi(at);
            const bool shown = tab->IsVisible();
            // Five numbers per tab: width, form, shown, x and y. A hidden tab keeps some position
            // that means nothing, so both coordinates are written as -9999.
            out << " " << tab->GetWidth() << " " << tab->GetTabPosi() << " " << (shown ? 1 : 0) << " "
                << (shown ? at.GetX() : -9999) << " " << (shown ? at.GetY() : -9999);
        }
        return out.str();
    }
};
} // namespace

TEST_F(PageCtrlRowTest, TheRowFollowsTheModelAfterEveryStep)
{
    const std::vector<RowModelCase> cases = LoadRowModelCases();
    // Without this an absent data file would give no loop turns and the comparisons would pass
    // unseen.
    ASSERT_GE(cases.size(), 50u) << "tab_row_cases.txt is missing or short";
    int cascades = 0, switchers = 0, scrolled = 0;
    for (const RowModelCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The singleton outlives a case, so it is reset before the next case sets its keys. The
        // keys in turn come before the control is built, which then works with this case's sizes.
        UDelegateOnceValues::Instance()->ResetForTesting();
        m_Keys.Set("ZUF_PAGECTRL_LEFTRIGHT_WIDTH", std::to_string(c.switcherWidth).c_str());
        m_Keys.Set("ZUF_ActiveTabWiden", std::to_string(c.widen).c_str());
        m_Keys.Set("ZUF_ActiveTabHeighten", std::to_string(c.heighten).c_str());
        m_Keys.Set("ZUF_HorizonalTabsMargin", std::to_string(c.hMargin).c_str());
        UPageCtrl* ctrl = MakeRow(static_cast<short>(c.width), static_cast<UMultiTabDisplayStyle>(c.style));
        ctrl->SetTabDistance(c.distance);
        ctrl->SetTabMargin(c.tabMargin);
        ctrl->SetLeftRightMargin(c.lrMargin);
        // Guards the unchecked c.states[state] in both loops below. Two tabs and three steps, for
        // example, need five lines.
        ASSERT_EQ(c.states.size(), c.widths.size() + c.steps.size());
        std::vector<HookPage*> pages;
        size_t state = 0;
        for (int w : c.widths)
        {
            pages.push_back(Page("P"));
            ctrl->AddPage(pages.back(), RowTab(w), -1);
            // The index runs on through both loops, so the first step is compared with the line
            // after the last added tab. The test stops at the first difference, since later states
            // build on this one.
            ASSERT_EQ(State(ctrl, "+"), c.states[state]) << "after adding tab " << state;
            ++state;
        }
        for (const std::string& op : c.steps)
        {
            if (op == "L")
                ctrl->ScrollToLeft();
            else if (op == "R")
                ctrl->ScrollToRight();
            else
                ctrl->SetActivePage(pages[static_cast<size_t>(std::stoi(op.substr(1)))]);
            ASSERT_EQ(State(ctrl, op), c.states[state]) << "after step " << state << " " << op;
            ++state;
            // These two count steps and not cases: a case with four steps and a switcher
            // throughout adds four.
            switchers += ctrl->GetLeftRight() != nullptr ? 1 : 0;
            scrolled += ctrl->GetFirstVisibleTab() > 0 ? 1 : 0;
        }
        // Adds the style number itself, which counts the cascade cases as long as the file uses 0
        // for the normal style and 1 for the cascade.
        cascades += c.style;
        delete ctrl;
    }
    // The cases reach what the model is about.
    EXPECT_GT(cascades, 10);
    EXPECT_GT(switchers, 100);
    EXPECT_GT(scrolled, 30);
}

// Follows one row across the limit and back: two tabs fit, a third brings the switcher, removing a
// tab takes it away, and two more bring it again.
TEST_F(PageCtrlRowTest, TheSwitcherComesWithARowThatDoesNotFitAndGoesWithIt)
{
    UPageCtrl* ctrl = MakeRow(300);
    const auto pages = AddRowPages(ctrl, {100, 100});
    EXPECT_EQ(ctrl->GetLeftRight(), nullptr) << "202 of 300 fit";
    const auto more = AddRowPages(ctrl, {100});
    ULeftRight* switcher = ctrl->GetLeftRight();
    ASSERT_NE(switcher, nullptr) << "304 do not";
    UPoint at;
    switcher->GetRelativePosi(at);
    // The switcher stands at the right end of the row and is centred in the height of the tabs.
    EXPECT_EQ(at.GetX(), 300 - kSwitcherWidth);
    EXPECT_EQ(at.GetY(), (kTabHeight - kSwitcherHeight) / 2);
    // The page asks its control, which answers true while the row overflows.
    EXPECT_TRUE(pages[0]->BeyondMark());
    EXPECT_FALSE(ArrowOn(switcher->GetLeft())) << "the first tab is visible";
    EXPECT_TRUE(ArrowOn(switcher->GetRight()));
    // Tab 2 is activated while the row starts at tab 0. Dropping one tab on the left makes enough
    // room for it, so the first visible tab becomes 1 and not 2.
    ctrl->SetActivePage(more[0]);
    EXPECT_EQ(ctrl->GetFirstVisibleTab(), 1) << "scrolled just far enough";
    EXPECT_TRUE(ArrowOn(switcher->GetLeft()));
    EXPECT_FALSE(ArrowOn(switcher->GetRight())) << "the last tab is visible";
    ctrl->ScrollToRight();
    EXPECT_EQ(ctrl->GetFirstVisibleTab(), 1) << "the rest fits already";
    ctrl->ScrollToLeft();
    // The first call goes back to tab 0; the second has nothing to scroll to and must not take the
    // index below 0.
    ctrl->ScrollToLeft();
    EXPECT_EQ(ctrl->GetFirstVisibleTab(), 0) << "nothing left of the first tab";
    // Activating the last tab scrolls the row to 1 before the removal. The two tabs left then fit
    // and the switcher goes, so the row must also return to 0: otherwise tab 0 would stay out of
    // sight with no arrow to reach it.
    ctrl->SetActivePage(more[0]);
    ctrl->RemovePage(pages[1]);
    EXPECT_EQ(ctrl->GetLeftRight(), nullptr);
    EXPECT_EQ(ctrl->GetFirstVisibleTab(), 0) << "back to the first tab";
    // A new margin puts the switcher at its new place.
    AddRowPages(ctrl, {100, 100});
    ASSERT_NE(ctrl->GetLeftRight(), nullptr);
    ctrl->SetLeftRightMargin(20);
    ASSERT_NE(ctrl->GetLeftRight(), nullptr);
    ctrl->GetLeftRight()->GetRelativePosi(at);
    EXPECT_EQ(at.GetX(), 300 - 20 - kSwitcherWidth);
    // Four tabs still overflow the row here, so it is the height alone that removes the switcher.
    ctrl->SetTabHeight(0);
    EXPECT_EQ(ctrl->GetLeftRight(), nullptr) << "no height, no switcher";
    delete ctrl;
}

TEST_F(PageCtrlRowTest, TheCascadeExampleAndItsArrows)
{
    // Five tabs of 110 in 400 with a switcher of 60: two fit in full width.
    UPageCtrl* ctrl = MakeRow(400, MultiTab_Cascade);
    // Choosing the cascade style has already changed the tab distance; the test does not set one.
    EXPECT_EQ(ctrl->GetTabDistance(), UPageCtrl::CASCADE_TAB_DISTANCE_MIDDLE_POSI);
    const auto pages = AddRowPages(ctrl, {110, 110, 110, 110, 110});
    ASSERT_NE(ctrl->GetLeftRight(), nullptr);
    // Beside the switcher 340 are left. Three full tabs with two gaps of 4 would take 338 and
    // leave 2 for two slivers, so two stay full. The first page is active by default, which puts
    // the slivers behind it.
    EXPECT_EQ(Forms(ctrl), (std::vector<int>{1, 1, 2, 2, 2}));
    ctrl->SetActivePage(pages[3]);
    // The full pair is now 3 and 4, so the tabs in front of it become begin slivers. The last tab
    // is full, which turns the right arrow off.
    EXPECT_EQ(Forms(ctrl), (std::vector<int>{0, 0, 0, 1, 1}));
    EXPECT_EQ(Tab(ctrl, 0)->GetWidth(), 10);
    EXPECT_EQ(Tab(ctrl, 3)->GetWidth(), 110);
    // Begin slivers overlap by 2; the full tabs are 4 apart.
    EXPECT_EQ(X(Tab(ctrl, 1)) - X(Tab(ctrl, 0)), 10 - 2);
    EXPECT_EQ(X(Tab(ctrl, 4)) - X(Tab(ctrl, 3)), 110 + 4);
    ULeftRight* switcher = ctrl->GetLeftRight();
    EXPECT_TRUE(ArrowOn(switcher->GetLeft()));
    EXPECT_FALSE(ArrowOn(switcher->GetRight()));
    Take();
    // The arrows step the active page, and tell nobody.
    UChildMessage left{ULeftRight::ID_LEFT_ARROW, UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    // The click is handed to the switcher directly, and the waiting mail is delivered before the
    // result is checked.
    switcher->HandleChildMessage(&left);
    m_pParent->DeliverMail();
    EXPECT_EQ(ctrl->GetActivePage(), pages[2]);
    EXPECT_EQ(Forms(ctrl), (std::vector<int>{0, 1, 1, 2, 2})) << "a window grown around the active tab";
    EXPECT_TRUE(Take().empty());
    // In the cascade form scrolling moves the activation, here from page 2 to page 3. In the
    // normal style it moves the first visible tab and leaves the active page alone.
    ctrl->ScrollToRight();
    EXPECT_EQ(ctrl->GetActivePage(), pages[3]);
    // An active tab left as a sliver steps the activation towards it.
    ctrl->SetActivePage(pages[0]);
    EXPECT_EQ(Forms(ctrl), (std::vector<int>{1, 1, 2, 2, 2}));
    ctrl->LayoutActiveTab();
    EXPECT_EQ(ctrl->GetActivePage(), pages[0]) << "the active tab is full: nothing";
    // The form is forced by hand to bring about an active sliver. An end sliver moves the
    // activation one tab on, from 0 to 1; the begin sliver set on tab 1 further down moves it one
    // back.
    ctrl->SetTabPosi(0, UPageTab::TabPosi_End);
    ctrl->LayoutActiveTab();
    EXPECT_EQ(ctrl->GetActivePage(), pages[1]);
    ctrl->SetTabPosi(1, UPageTab::TabPosi_Begin);
    ctrl->LayoutActiveTab();
    EXPECT_EQ(ctrl->GetActivePage(), pages[0]);
    delete ctrl;
}

// A pan moves the row by the difference of its two x values. The offset is kept between 0 and
// minus the overflow, and it adds up over several gestures.
TEST_F(PageCtrlRowTest, DraggingTheRowIsClamped)
{
    UPageCtrl* fits = MakeRow(400);
    AddRowPages(fits, {100, 100});
    UGestureInfo right = WidgetMessages::Gesture(WidgetMessages::kPan, 0, 0, 40, 0);
    fits->OnTPGesture(&right);
    EXPECT_EQ(X(Tab(fits, 1)), 100) << "a row that fits does not move";
    delete fits;
    // 4 x 100 + widen 2 at the start, less 2 x 2 for the active tab: the
    // row is 398 long, 98 over a control of 300.
    UPageCtrl* ctrl = MakeRow(300);
    AddRowPages(ctrl, {100, 100, 100, 100});
    // From 100 to 70 is a move of -30. With a widening of 2, tab 0 lies at 2 - 30 - 2 = -30 and
    // tab 1 at 2 - 30 + 100 - 4 = 68.
    UGestureInfo left = WidgetMessages::Gesture(WidgetMessages::kPan, 100, 0, 70, 0);
    ctrl->OnTPGesture(&left);
    EXPECT_EQ(ctrl->GetGestureOffset(), -30);
    EXPECT_EQ(X(Tab(ctrl, 0)), kWiden - 30 - kWiden) << "the active tab stands out by the widening";
    EXPECT_EQ(X(Tab(ctrl, 1)), kWiden - 30 + 100 - 2 * kWiden);
    // This pan asks for -300 on top of the -30 already there. The row overflows by 2 + 400 - 4 -
    // 300 = 98, so the offset stops at -98.
    UGestureInfo far = WidgetMessages::Gesture(WidgetMessages::kPan, 300, 0, 0, 0);
    ctrl->OnTPGesture(&far);
    EXPECT_EQ(ctrl->GetGestureOffset(), -(kWiden + 400 - 2 * kWiden - 300)) << "at most the overflow";
    // Three pans of 40 make 120, more than the 98 to win back; the surplus must not leave a gap
    // before the first tab.
    ctrl->OnTPGesture(&right);
    ctrl->OnTPGesture(&right);
    ctrl->OnTPGesture(&right);
    EXPECT_EQ(ctrl->GetGestureOffset(), 0) << "dragging right snaps back to the start";
    // The tabs send their gestures through the pair to the control.
    UGestureInfo again = WidgetMessages::Gesture(WidgetMessages::kPan, 100, 0, 90, 0);
    Tab(ctrl, 2)->OnTPGesture(&again);
    EXPECT_EQ(ctrl->GetGestureOffset(), -10);
    delete ctrl;
}

// Three of the five tabs are made unusable in different ways: tab 1 is disabled, tab 2 hidden and
// tab 3 has no width. Cycling can then stop at 0 and 4 alone.
TEST_F(PageCtrlRowTest, CyclingSkipsTabsThatCannotBeUsed)
{
    // Tabs of no width are possible only without a minimum.
    m_Keys.Set("ZUF_MinHorizonalTabWidth", "0");
    UPageCtrl* ctrl = MakeRow(600);
    const auto pages = AddRowPages(ctrl, {60, 60, 60, 60, 60});
    ctrl->SetPageEnable(pages[1], false);
    Tab(ctrl, 2)->Hide();
    Tab(ctrl, 3)->SetNormalWidth(0);
    ctrl->SetActivePage(pages[4]);
    // An activation lays the row out again, which may show tab 2 and give tab 3 a width. Both
    // states are therefore set again before the next step.
    Tab(ctrl, 3)->SetWidth(0);
    Tab(ctrl, 2)->Hide();
    Take();
    ctrl->ScrollToNextCycle();
    EXPECT_EQ(ctrl->GetActivePage(), pages[0]) << "from the last tab to the first";
    // Cycling reports the change and then the click, whereas a plain SetActivePage leaves no
    // report.
    EXPECT_EQ(Take(), (std::vector<std::string>{"R 0x1002016", "R 0x1002007"})) << "a click, reported";
    Tab(ctrl, 3)->SetWidth(0);
    Tab(ctrl, 2)->Hide();
    ctrl->ScrollToNextCycle();
    EXPECT_EQ(ctrl->GetActivePage(), pages[4]) << "past the disabled, hidden and empty tabs";
    Tab(ctrl, 3)->SetWidth(0);
    Tab(ctrl, 2)->Hide();
    // Backwards from tab 4 the same three tabs are passed over, down to tab 0.
    ctrl->ScrollToPrevCycle();
    EXPECT_EQ(ctrl->GetActivePage(), pages[0]);
    // The pages panel of a touch page mails the same steps.
    Tab(ctrl, 3)->SetWidth(0);
    Tab(ctrl, 2)->Hide();
    // The step is mailed, so the active page changes once the parent delivers the mail.
    pages[0]->MailToParent(UPageCtrl::MAIL_CYCLE_PAGE, 1, 0);
    m_pParent->DeliverMail();
    EXPECT_EQ(ctrl->GetActivePage(), pages[4]);
    pages[0]->MailToParent(UPageCtrl::MAIL_CYCLE_PAGE, 7, 0);
    m_pParent->DeliverMail();
    EXPECT_EQ(ctrl->GetActivePage(), pages[4]) << "other steps are ignored";
    delete ctrl;
    UPageCtrl* empty = MakeRow(600);
    ScopedAssertRecorder asserts;
    // With no pages there is no tab to step to. Both calls report this by the same assertion and
    // return.
    empty->ScrollToNextCycle();
    empty->ScrollToLeftCascade();
    EXPECT_EQ(ReportsOf(asserts, "page_count >0").size(), 2u);
    delete empty;
}

TEST_F(PageCtrlRowTest, ColumnsAndOtherOrientations)
{
    struct
    {
        OrientationMode mode;
        // The place of tab 0 and the distance from one tab to the next. The west column uses the
        // margin of 7 as its x and puts the gap of 3 before each tab. The east column stands at
        // the right edge, and neither setting shows in its places.
        int x0, y0, step;
    } const cases[] = {
        {Orientation_West, 7, 3 + 1, 3 + kVerticalTabHeight},
        {Orientation_East, 400 - kVerticalTabWidth, 1, kVerticalTabHeight},
    };
    for (const auto& c : cases)
    {
        auto* ctrl = new UPageCtrl(m_pParent, 5, 0, 0, 400, 300, &m_Factory, c.mode);
        ctrl->Show();
        ctrl->SetTabDistance(3);
        ctrl->SetTabMargin(7);
        std::vector<HookPage*> pages;
        for (int i = 0; i < 3; ++i)
        {
            pages.push_back(Page("P"));
            ctrl->AddPage(pages.back(), new UPageTab("Side", c.mode), -1);
        }
        EXPECT_EQ(ctrl->GetCurVisibleTabsNum(), 3);
        EXPECT_EQ(ctrl->GetLeftRight(), nullptr) << "columns have no switcher";
        for (int i = 0; i < 3; ++i)
        {
            UPoint at;
            Tab(ctrl, i)->GetRelativePosi(at);
            EXPECT_EQ(at.GetX(), c.x0) << c.mode << " tab " << i;
            EXPECT_EQ(at.GetY(), c.y0 + i * c.step) << c.mode << " tab " << i;
        }
        if (c.mode == Orientation_West)
        {
            // The new width reaches the tabs' current and normal width. The page then starts at
            // 120, not at 127: the margin of the column does not move it.
            ctrl->SetTabWidth(120);
            EXPECT_EQ(Tab(ctrl, 1)->GetWidth(), 120);
            EXPECT_EQ(Tab(ctrl, 1)->GetNormalWidth(), 120);
            UPoint at;
            pages[2]->GetRelativePosi(at);
            EXPECT_EQ(at.GetX(), 120) << "the pages move beside the wider column";
        }
        delete ctrl;
    }
    // The orientation 1 lays nothing out: its tabs stay hidden.
    auto* odd = new UPageCtrl(m_pParent, 5, 0, 0, 400, 300, &m_Factory, static_cast<OrientationMode>(1));
    odd->Show();
    ScopedAssertRecorder asserts;
    HookPage* page = Page("P");
    odd->AddPage(page, new UPageTab("Odd", static_cast<OrientationMode>(1)), -1);
    EXPECT_EQ(odd->GetCurVisibleTabsNum(), 0);
    EXPECT_FALSE(Tab(odd, 0)->IsVisible());
    EXPECT_FALSE(ReportsOf(asserts, "false").empty()) << "the page has no place either";
    delete odd;
}

TEST_F(PageCtrlRowTest, TabFormsAndGapsByIndex)
{
    UPageCtrl* ctrl = MakeRow(600, MultiTab_Cascade);
    AddRowPages(ctrl, {60, 60, 60});
    ctrl->SetTabPosi(0, UPageTab::TabPosi_Begin);
    ctrl->SetTabPosi(2, UPageTab::TabPosi_End);
    EXPECT_EQ(ctrl->GetTabPosi(0), UPageTab::TabPosi_Begin);
    // The gap behind a tab depends on that tab and on the one after it. Tab 0 is a begin sliver
    // and has the begin gap; tab 1 is full but stands before an end sliver, so it has the end gap.
    // Tab 2 has no tab after it and falls back to the middle gap of 4.
    EXPECT_EQ(ctrl->GetTabDistance(0), UPageCtrl::CASCADE_TAB_DISTANCE_BEGIN_POSI);
    EXPECT_EQ(ctrl->GetTabDistance(1), UPageCtrl::CASCADE_TAB_DISTANCE_END_POSI) << "before an end sliver";
    EXPECT_EQ(ctrl->GetTabDistance(2), 4);
    EXPECT_EQ(ctrl->GetTabDistanceByType(UPageTab::TabPosi_End), -5);
    ctrl->ResetAllTabsPosi(UPageTab::TabPosi_Middle);
    EXPECT_EQ(Forms(ctrl), (std::vector<int>{1, 1, 1}));
    ScopedAssertRecorder asserts;
    // An index past the end is reported and answered with the middle gap. Together with the index
    // of -1 on the next line it leaves four reports, of three kinds.
    EXPECT_EQ(ctrl->GetTabDistance(5), 4);
    ctrl->SetTabPosi(-1, UPageTab::TabPosi_Begin);
    EXPECT_EQ(ReportsOf(asserts, "index >=0 && index < page_count").size(), 1u);
    EXPECT_EQ(ReportsOf(asserts, "index >=0 && index < size").size(), 2u);
    EXPECT_EQ(ReportsOf(asserts, "page_and_tab").size(), 1u);
    delete ctrl;
    UPageCtrl* normal = MakeRow(600);
    normal->SetTabDistance(6);
    // No form or neighbour matters here, so even index 9 of an empty row is answered with the gap
    // that was set.
    EXPECT_EQ(normal->GetTabDistance(9), 6) << "the normal style has one gap";
    EXPECT_EQ(normal->GetTabDistanceByType(UPageTab::TabPosi_Begin), 6);
    delete normal;
}
