// The tab-bar layout strategies: placing rows and columns, keeping the
// active tab in view, the switcher and its arrows, gestures and the
// cascade; checked by hand on the edge cases and, after every step of
// seeded random sequences, against brute-force checks of the geometry.

#include "UAbstactTabBarLayoutStrategy.h"
#include "UClickNodeT.h"
#include "ULeftRight.h"
#include "UOrientationNorthTabBarLayoutStrategy.h"
#include "UOrientationWestTabBarLayoutStrategy.h"
#include "UPageTab.h"
#include "UTabBar.h"
#include "UTabWidget.h"

#include "PagesTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Only 260 of the 300 is left for a row, and 280 of the 320 for a column. Two tabs of 100 fit in a
// row; a third of 70 makes 270, which is over 260 but under 300, so it tells the two limits apart.
// Changing these numbers changes which tests reach the switcher.
constexpr int kStrategyWidth = 300;
constexpr int kStrategyHeight = 320;
constexpr int kStrategyReserved = 40;

class TabBarStrategyTest : public PagesTest
{
protected:
    // Both margins are set whatever the mode, so the same widget serves rows and columns, and a
    // later change of orientation finds its margin in place. The caller deletes the widget.
    UTabWidget* MakeWidget(OrientationMode mode)
    {
        auto* widget = new UTabWidget(m_pParent, 7, 0, 0, kStrategyWidth, kStrategyHeight, &m_Factory);
        widget->InitTabWidget();
        widget->SetOrientationMode(mode);
        widget->SetLeftRightMargin(kStrategyReserved);
        widget->SetTopBottomMargin(kStrategyReserved);
        widget->Show();
        return widget;
    }
    // A tab of the given length along the row or column.
    static UPageTab* Tab(OrientationMode mode, int length)
    {
        // The length goes into the normal size as well as the current one, so that the layout
        // works with the number given and not with the width of the caption. A length of 0 is
        // allowed and used for empty tabs.
        auto* tab = new UPageTab("T", mode);
        if (mode == Orientation_North)
        {
            tab->SetNormalWidth(length);
            tab->SetWidth(static_cast<short>(length));
        }
        else
        {
            tab->SetNormalHeight(length);
            tab->SetHeight(static_cast<short>(length));
        }
        return tab;
    }
    // Appends at the end, so the n-th call makes tab n as long as nothing is removed. The tab
    // takes the orientation the widget has at that moment. The returned page serves as a handle
    // for activating and removing; tests delete the widget alone.
    HookPage* Add(UTabWidget* widget, int length)
    {
        HookPage* page = Page("P");
        widget->AddPage(page, Tab(widget->GetOrientationMode(), length), -1);
        return page;
    }
    // Uses GetPosi for tabs, container and bar alike, so their values can be compared directly.
    // GetRelativePosi, used in some tests, counts from another origin and must not be mixed with
    // these.
    static int Along(UGraphObject* o, bool north) { return north ? o->GetPosi()->GetX() : o->GetPosi()->GetY(); }
    static int Length(UGraphObject* o, bool north) { return north ? o->GetWidth() : o->GetHeight(); }
    // 0 when the row stands at the bar's start, negative once it has scrolled towards its end:
    // -100 means that the first 100 of the row lie before the bar.
    static int Offset(UTabBar* bar, bool north) { return Along(bar->GetTabContainer(), north) - Along(bar, north); }

    // The brute-force checks; which of them hold after a step depends on
    // what the step was (gestures and arrows move the row away from the
    // active tab and leave the arrows as they were).
    void CheckGeometry(UTabWidget* widget, bool activeInView, bool arrows, const std::string& where)
    {
        SCOPED_TRACE(where);
        UTabBar* bar = widget->GetTabBar();
        const bool north = bar->GetOrientationMode() == Orientation_North;
        UWidget* container = bar->GetTabContainer();
        const int barLength = Length(bar, north), rowLength = Length(container, north);
        // The length on offer before any switcher is considered. The switcher's presence is
        // checked against this and not against the bar's current length.
        const int room = north ? bar->GetAvailableWidth() - bar->GetReservedWidth()
                               : bar->GetAvailableHeight() - bar->GetReservedHeight();
        const std::vector<UPageTab*> tabs = bar->GetTabs();
        // With no active tab there is nothing to hold in view, so such a state passes unchecked.
        if (tabs.empty() || bar->GetActiveTabIndex() < 0)
            return;
        const int offset = Offset(bar, north);
        EXPECT_LE(offset, 0) << "the row never moves right of its start";
        // For a row of 500 in a bar of 260 the offset may run from -240 to 0. For a row of 200 the
        // difference is +60, min makes it 0, and both bounds together pin the row to its start.
        EXPECT_GE(offset, std::min(0, barLength - rowLength)) << "nor past its end";
        // A cascade is judged by the form of its tabs only. This branch returns before the
        // switcher, view and arrow checks, so activeInView and arrows have no effect for it.
        if (bar->GetMultiTabDisplayStyle() == MultiTab_Cascade)
        {
            // One contiguous run of full tabs holds the active one.
            const int active = bar->GetActiveTabIndex();
            // Takes the lowest and highest index of a full tab. A gap between them is not noticed
            // here but in the loop below, which expects every tab from first to last to be full:
            // with forms 1 0 1 the middle tab fails.
            int first = -1, last = -1;
            for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
            {
                if (tabs[static_cast<size_t>(i)]->GetTabPosi() == UPageTab::TabPosi_Middle)
                {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            }
            // Without a full tab the bounds would stay -1 and the next checks would mean nothing.
            // The assertion leaves only this method, so the caller has to look at HasFailure
            // itself.
            ASSERT_GE(first, 0);
            EXPECT_LE(first, active);
            EXPECT_GE(last, active);
            for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
            {
                const UPageTab::UTabPosi expected = i < first  ? UPageTab::TabPosi_Begin
                                                    : i > last ? UPageTab::TabPosi_End
                                                               : UPageTab::TabPosi_Middle;
                EXPECT_EQ(tabs[static_cast<size_t>(i)]->GetTabPosi(), expected) << "tab " << i;
            }
            return;
        }
        // A row exactly as long as the room still fits and must show no switcher.
        EXPECT_EQ(widget->GetLeftRight() != nullptr, rowLength > room) << "the switcher is there exactly when needed";
        if (activeInView)
        {
            UPageTab* active = bar->GetActivePageTab();
            EXPECT_GE(Along(active, north), Along(bar, north)) << "the active tab is in view";
            EXPECT_LE(Along(active, north) + Length(active, north), Along(bar, north) + barLength);
        }
        if (arrows && widget->GetLeftRight() != nullptr)
        {
            bool before = false, after = false;
            for (UPageTab* tab : tabs)
            {
                // A tab of no length can lie outside the bar without hiding anything, so it must
                // not call for an arrow.
                if (Length(tab, north) <= 0)
                    continue;
                // One partly cut tab is enough to make an arrow usable. The comparisons are
                // strict: a tab that ends exactly at the bar's edge is in full view, which is why
                // the second arrow goes dead at the row's end.
                before = before || Along(tab, north) < Along(bar, north);
                after = after || Along(tab, north) + Length(tab, north) > Along(bar, north) + barLength;
            }
            EXPECT_EQ(widget->GetLeftRight()->GetLeft()->IsUsable(), before) << "the first arrow";
            EXPECT_EQ(widget->GetLeftRight()->GetRight()->IsUsable(), after) << "the second arrow";
        }
    }
};
} // namespace

TEST_F(TabBarStrategyTest, SeededSequencesKeepTheGeometryTrue)
{
    // West with cascade is left out because a column has no cascade; asking for one reports an
    // assertion.
    struct
    {
        OrientationMode mode;
        UMultiTabDisplayStyle style;
    } const kinds[] = {
        {Orientation_North, MultiTab_Normal},
        {Orientation_West, MultiTab_Normal},
        {Orientation_North, MultiTab_Cascade},
    };
    int steps = 0, withSwitcher = 0;
    for (const auto& kind : kinds)
    {
        for (unsigned seed = 1; seed <= 12; ++seed)
        {
            // Each kind and seed gets its own fixed sequence. The standard fixes the output of
            // mt19937, and plain remainders are used below instead of library distributions, whose
            // results may differ between implementations, so a failing seed and step can be
            // repeated.
            std::mt19937 rng(seed * 7919u + static_cast<unsigned>(kind.mode) * 31u + kind.style);
            UTabWidget* widget = MakeWidget(kind.mode);
            widget->SetMultiTabDisplayStyle(kind.style);
            widget->SetTabDistance(static_cast<int>(rng() % 5));
            std::vector<HookPage*> pages;
            for (int step = 0; step < 40; ++step)
            {
                std::ostringstream where;
                where << "orientation " << kind.mode << " style " << kind.style << " seed " << seed << " step "
                      << step;
                const unsigned op = rng() % 10;
                bool activeInView = true, arrows = true;
                // Out of ten draws three add, one removes, three activate, two scroll and one
                // pans. With fewer than two pages any draw adds, so a removal always leaves at
                // least one page.
                if (op < 3 || pages.size() < 2)
                {
                    // Lengths run from 30 to 119, so a handful of tabs outgrows the room.
                    pages.push_back(Add(widget, 30 + static_cast<int>(rng() % 90)));
                    where << " add";
                }
                else if (op < 4)
                {
                    const size_t i = rng() % pages.size();
                    widget->RemovePage(pages[i]);
                    // The removed page must leave this list too, or a later step could activate or
                    // remove it again.
                    pages.erase(pages.begin() + static_cast<long>(i));
                    where << " remove " << i;
                }
                else if (op < 7)
                {
                    const size_t i = rng() % pages.size();
                    widget->SetActivePage(pages[i]);
                    where << " activate " << i;
                }
                else if (op < 9)
                {
                    if (op == 7)
                        widget->ScrollToLeft();
                    else
                        widget->ScrollToRight();
                    // In the normal style the arrows move the row and leave the activation alone,
                    // so the active tab may go out of view.
                    activeInView = kind.style == MultiTab_Cascade;
                    where << (op == 7 ? " left" : " right");
                }
                else
                {
                    // Gives -100 to 99, a pan either way. The inner cast comes before the
                    // subtraction because rng() is unsigned and small values would wrap round.
                    const short dx = static_cast<short>(static_cast<int>(rng() % 200) - 100);
                    UGestureInfo gesture = WidgetMessages::Gesture(WidgetMessages::kPan, 100, 50, 100 + dx, 50);
                    widget->GetTabBar()->OnTPGesture(&gesture);
                    activeInView = arrows = false;
                    where << " gesture " << dx;
                }
                CheckGeometry(widget, activeInView, arrows, where.str());
                ++steps;
                withSwitcher += widget->GetLeftRight() != nullptr ? 1 : 0;
                // Stops at the first bad step, since later steps would build on a broken layout
                // and bury the cause. The widget is deleted here because the return skips the
                // delete after the loop.
                if (HasFailure())
                {
                    delete widget;
                    return;
                }
            }
            delete widget;
        }
    }
    // Three kinds, twelve seeds and forty steps make 1440 steps, so more than 360 must have shown
    // a switcher. Otherwise the checks could pass on short rows that never scroll.
    EXPECT_GT(withSwitcher, steps / 4) << "the sequences reach long rows";
}

TEST_F(TabBarStrategyTest, ARowThatFitsStaysAtItsStart)
{
    UTabWidget* widget = MakeWidget(Orientation_North);
    Take();
    Add(widget, 100);
    Add(widget, 100);
    UTabBar* bar = widget->GetTabBar();
    EXPECT_EQ(Offset(bar, true), 0);
    // The bar takes the whole room of 260 although the tabs fill only 200.
    EXPECT_EQ(bar->GetWidth(), kStrategyWidth - kStrategyReserved);
    EXPECT_EQ(widget->GetLeftRight(), nullptr);
    // A row longer than the room beside the switcher but not than the whole
    // width needs the switcher too.
    Add(widget, 70);
    EXPECT_GT(bar->GetTabContainer()->GetWidth(), kStrategyWidth - kStrategyReserved);
    EXPECT_LE(bar->GetTabContainer()->GetWidth(), kStrategyWidth);
    EXPECT_NE(widget->GetLeftRight(), nullptr);
    delete widget;
}

TEST_F(TabBarStrategyTest, TheLastTabActiveShowsTheSwitcherAndTheRowsEnd)
{
    // Set before the widget exists, in place of the fixture's 24.
    m_Keys.Set("ZUF_PAGECTRL_LEFTRIGHT_HEIGHT", "20");
    UTabWidget* widget = MakeWidget(Orientation_North);
    std::vector<HookPage*> pages;
    for (int i = 0; i < 5; ++i)
        pages.push_back(Add(widget, 100));
    UTabBar* bar = widget->GetTabBar();
    widget->SetActivePage(pages[4]);
    // Good only while the row is too long. After the removals at the end the widget has no
    // switcher, and this pointer must not be used.
    ULeftRight* switcher = widget->GetLeftRight();
    ASSERT_NE(switcher, nullptr);
    UPoint at;
    switcher->GetRelativePosi(at);
    // 300 - 40 - 60 = 200: the switcher ends where the reserved margin begins.
    EXPECT_EQ(at.GetX(), kStrategyWidth - kStrategyReserved - kSwitcherWidth);
    // Centred on the normal tab height of 30, giving 5, and not on the 36 of the heightened active
    // tab, which would give 8.
    EXPECT_EQ(at.GetY(), (kTabHeight - 20) / 2);
    EXPECT_TRUE(switcher->GetLeft()->IsUsable());
    EXPECT_FALSE(switcher->GetRight()->IsUsable());
    // The row's end stands at the bar's right edge: no room after it.
    UWidget* container = bar->GetTabContainer();
    EXPECT_EQ(Offset(bar, true), bar->GetWidth() - container->GetWidth());
    auto* north = dynamic_cast<UOrientationNorthTabBarLayoutStrategy*>(bar->GetLayoutStrategy());
    ASSERT_NE(north, nullptr);
    const int first = north->GetFirstVisibleTabIndex();
    EXPECT_EQ(first, 2) << "the first tab whose right edge is in view";
    // The switcher's arrows scroll by one tab; at the last tab nothing.
    const int before = Offset(bar, true);
    widget->ScrollToRight();
    EXPECT_EQ(Offset(bar, true), before) << "never room after the last tab";
    widget->ScrollToLeft();
    EXPECT_EQ(north->GetFirstVisibleTabIndex(), 1);
    EXPECT_TRUE(switcher->GetRight()->IsUsable());
    // An offset of -400 would bring tab 4 to the bar's start but leave empty space behind it, so
    // the row's end sets the limit.
    north->ScrollToTab(4);
    EXPECT_EQ(Offset(bar, true), before) << "scrolling to the last tab keeps the end at the edge";
    // Back to a fitting row, the switcher goes.
    for (int i = 0; i < 3; ++i)
        widget->RemovePage(pages[static_cast<size_t>(i)]);
    // Two tabs of 100 remain, 200 in a room of 260.
    EXPECT_EQ(widget->GetLeftRight(), nullptr);
    EXPECT_EQ(Offset(bar, true), 0);
    delete widget;
}

TEST_F(TabBarStrategyTest, AWholeActiveTabKeepsTheRowWhereItIs)
{
    UTabWidget* widget = MakeWidget(Orientation_North);
    std::vector<HookPage*> pages;
    for (int i = 0; i < 6; ++i)
        pages.push_back(Add(widget, 80));
    UTabBar* bar = widget->GetTabBar();
    widget->SetActivePage(pages[4]);
    const int offset = Offset(bar, true);
    // The row must have moved first; at offset 0 the comparison below could not tell staying from
    // going back.
    ASSERT_LT(offset, 0);
    // Tab 3 lies after the first visible tab and wholly in view.
    widget->SetActivePage(pages[3]);
    EXPECT_EQ(Offset(bar, true), offset) << "the row does not go back to tab 0";
    EXPECT_TRUE(widget->GetLeftRight()->GetLeft()->IsUsable());
    delete widget;
}

TEST_F(TabBarStrategyTest, ColumnsScrollUpToShowTheActiveTab)
{
    UTabWidget* widget = MakeWidget(Orientation_West);
    std::vector<HookPage*> pages;
    for (int i = 0; i < 8; ++i)
        pages.push_back(Add(widget, 50));
    UTabBar* bar = widget->GetTabBar();
    // Eight tabs of 50 make 400 against a room of 280, so the column has to scroll.
    EXPECT_EQ(bar->GetTabContainer()->GetHeight(), 400);
    widget->SetActivePage(pages[7]);
    EXPECT_LT(Offset(bar, false), 0) << "the column moves up";
    UPageTab* last = widget->GetActivePageTab();
    EXPECT_GE(Along(last, false), Along(bar, false));
    EXPECT_LE(Along(last, false) + last->GetHeight(), Along(bar, false) + bar->GetHeight());
    EXPECT_TRUE(widget->GetLeftRight()->GetLeft()->IsUsable());
    widget->SetActivePage(pages[0]);
    EXPECT_EQ(Offset(bar, false), 0);
    EXPECT_FALSE(widget->GetLeftRight()->GetLeft()->IsUsable());
    EXPECT_TRUE(widget->GetLeftRight()->GetRight()->IsUsable());
    // The arrows and gestures do not scroll a column.
    widget->ScrollToRight();
    // A pan of 80 upwards from the column's start, where there is more column below to bring in,
    // so any scrolling would show as a negative offset.
    UGestureInfo gesture = WidgetMessages::Gesture(WidgetMessages::kPan, 0, 100, 0, 20);
    bar->OnTPGesture(&gesture);
    EXPECT_EQ(Offset(bar, false), 0);
    delete widget;
}

TEST_F(TabBarStrategyTest, EmptyTabsAndStandingOnTheEdge)
{
    m_Keys.Set("ZUF_MinHorizonalTabWidth", "0");
    UTabWidget* row = MakeWidget(Orientation_North);
    row->SetTabDistance(5);
    Add(row, 40);
    Add(row, 0);
    Add(row, 40);
    UTabBar* bar = row->GetTabBar();
    UPoint at;
    bar->GetTabs()[2]->GetRelativePosi(at);
    // 40 + 5: the empty tab adds neither width nor a second distance, which would give 50. The row
    // then ends at 45 + 40 = 85.
    EXPECT_EQ(at.GetX(), 45) << "a tab of no width takes no room in a row";
    EXPECT_EQ(bar->GetTabContainer()->GetWidth(), 85);
    // The active tab stands taller; with the key at 0 the others stand on
    // the bottom edge, else they are centred.
    const int tall = kTabHeight + 2 * kHeighten;
    EXPECT_EQ(bar->GetTabs()[0]->GetHeight(), tall);
    EXPECT_EQ(bar->GetHeight(), tall);
    bar->GetTabs()[2]->GetRelativePosi(at);
    // (36 - 30) / 2 = 3, the others centred beside the taller active tab.
    EXPECT_EQ(at.GetY(), (tall - kTabHeight) / 2);
    delete row;
    // The first widget has already caused the layout values to be read, and they are read once.
    // Without the reset the new key of 0 would go unnoticed.
    UDelegateOnceValues::Instance()->ResetForTesting();
    m_Keys.Set("ZUF_ActiveTabHeighten", "0");
    UTabWidget* flat = MakeWidget(Orientation_North);
    Add(flat, 40);
    Add(flat, 40);
    flat->GetTabBar()->SetTabHeight(-1);
    flat->GetTabBar()->GetTabs()[1]->SetHeight(20);
    flat->GetTabBar()->LayoutTabs();
    flat->GetTabBar()->GetTabs()[1]->GetRelativePosi(at);
    // 30 - 20 = 10; centring would give 5, so the two rules cannot be confused.
    EXPECT_EQ(at.GetY(), kTabHeight - 20) << "on the bottom edge";
    delete flat;
    UTabWidget* column = MakeWidget(Orientation_West);
    column->SetTabDistance(5);
    Add(column, 40);
    Add(column, 0);
    Add(column, 40);
    column->GetTabBar()->GetTabs()[2]->GetRelativePosi(at);
    EXPECT_EQ(at.GetY(), 40 + 5 + 0 + 5) << "a column tab of no height still advances";
    delete column;
}

TEST_F(TabBarStrategyTest, KeysAndStrategiesByOrientation)
{
    UTabWidget* widget = MakeWidget(Orientation_North);
    UTabBar* bar = widget->GetTabBar();
    UChildMessage request{0, 0, 0, 0, 0};
    UAbstactTabBarLayoutStrategy* north = bar->GetLayoutStrategy();
    EXPECT_TRUE(north->TakesLeftKey(&request));
    EXPECT_TRUE(north->TakesRightKey(&request));
    EXPECT_FALSE(north->TakesUpKey(&request));
    EXPECT_FALSE(north->TakesDownKey(&request));
    widget->SetOrientationMode(Orientation_West);
    // Fetched again because the change of orientation puts another strategy in place; the north
    // pointer is not used after it.
    UAbstactTabBarLayoutStrategy* west = bar->GetLayoutStrategy();
    ASSERT_NE(dynamic_cast<UOrientationWestTabBarLayoutStrategy*>(west), nullptr);
    EXPECT_FALSE(west->TakesLeftKey(&request));
    EXPECT_TRUE(west->TakesDownKey(&request));
    ScopedAssertRecorder asserts;
    west->ArrangeCascadeTabs();
    EXPECT_EQ(ReportsOf(asserts, "false").size(), 1u) << "a column has no cascade";
    // 3 is neither orientation: the bar is left with no strategy and reports a second "false",
    // counted together with the first because the recorder has not been cleared.
    bar->CreatLayoutStrategy(static_cast<OrientationMode>(3));
    EXPECT_EQ(bar->GetLayoutStrategy(), nullptr);
    EXPECT_EQ(ReportsOf(asserts, "false").size(), 2u);
    // Laying out without a strategy has to be harmless; there is no result to compare.
    bar->LayoutTabs();
    widget->SetOrientationMode(static_cast<OrientationMode>(1));
    EXPECT_EQ(ReportsOf(asserts, "Orientation_North == mode || Orientation_West == mode").size(), 1u);
    delete widget;
    // A north strategy made for a cascade bar overlaps its tabs.
    UTabWidget* cascade = MakeWidget(Orientation_West);
    cascade->SetMultiTabDisplayStyle(MultiTab_Cascade);
    // The style is set before this call, so the north strategy is made for a bar that is already a
    // cascade and takes the cascade distance.
    cascade->SetOrientationMode(Orientation_North);
    EXPECT_EQ(cascade->GetTabBar()->GetTabDistance(), UOrientationNorthTabBarLayoutStrategy::kCascadeDistance);
    // An unknown style lays nothing out; the arrows know only 0 and 1.
    cascade->GetTabBar()->SetMultiTabDisplayStyle(MultiTab_HideBar);
    // Drops the earlier reports, so the count below belongs to the scroll alone.
    asserts.Clear();
    cascade->ScrollToLeft();
    EXPECT_EQ(ReportsOf(asserts, "false").size(), 1u);
    delete cascade;
}

TEST_F(TabBarStrategyTest, CascadeRunsAroundTheActiveTab)
{
    UTabWidget* widget = MakeWidget(Orientation_North);
    widget->SetMultiTabDisplayStyle(MultiTab_Cascade);
    std::vector<HookPage*> pages;
    for (int i = 0; i < 8; ++i)
        pages.push_back(Add(widget, 90));
    UTabBar* bar = widget->GetTabBar();
    // One digit per tab: 0 before the run, 1 in it, 2 after it. A string such as 00111222 would be
    // a run over tabs 2 to 4.
    auto forms = [bar] {
        std::string s;
        for (UPageTab* tab : bar->GetTabs())
            s += static_cast<char>('0' + tab->GetTabPosi());
        return s;
    };
    EXPECT_EQ(forms().substr(0, 1), "1") << "with tab 0 active the run starts at 0";
    widget->SetActivePage(pages[4]);
    const std::string middle = forms();
    EXPECT_EQ(middle[4], '1');
    // Eight tabs of 90 make 720, far more than the room, so with tab 4 active the run can reach
    // neither end.
    EXPECT_EQ(middle.front(), '0');
    EXPECT_EQ(middle.back(), '2');
    // The arrows step the activation.
    widget->ScrollToRight();
    EXPECT_EQ(widget->GetActivePage(), pages[5]);
    widget->ScrollToLeft();
    widget->ScrollToLeft();
    // From 4 one step right gives 5, and two steps left give 3, so both directions are seen to
    // move past the starting tab.
    EXPECT_EQ(widget->GetActivePage(), pages[3]);
    delete widget;
}
