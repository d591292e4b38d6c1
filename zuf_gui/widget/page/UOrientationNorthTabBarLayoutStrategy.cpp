/*
 * Lays out a bar's tabs in a row and decides which part of the row is seen. PlaceTabs adds up the
 * tabs' current widths, so activation and deactivation must have set the sizes before it runs. In
 * the normal style the row scrolls by moving the container against the bar. In the cascade style
 * the container stays at the left edge, and the tabs outside a window around the active one take a
 * begin or end form.
 */
#include "UOrientationNorthTabBarLayoutStrategy.h"

#include "UException.h"
#include "UGestureInfo.h"
#include "UTabBar.h"

#include <algorithm>

namespace
{
int NorthX(UGraphObject* object)
{
    return object->GetPosi()->GetX();
}
} // namespace

UOrientationNorthTabBarLayoutStrategy::UOrientationNorthTabBarLayoutStrategy(UTabBar* bar)
    : UAbstactTabBarLayoutStrategy(bar)
{
    // The negative distance makes neighbouring tabs overlap. This class sets it only here, from
    // the style the bar has at construction, and the cascade sums read it back from the bar.
    if (bar->GetMultiTabDisplayStyle() == MultiTab_Cascade)
        bar->SetTabDistance(kCascadeDistance);
}

UOrientationNorthTabBarLayoutStrategy::~UOrientationNorthTabBarLayoutStrategy() = default;

// --- tabs coming and going ---------------------------------------------------------------

void UOrientationNorthTabBarLayoutStrategy::OnTabActivated(int index)
{
    UPageTab* tab = TabAt(index);
    if (tab == nullptr)
        return;
    tab->SetWidth(static_cast<short>(tab->GetNormalWidth()));
    // A normal height of 30 with a heightening of 2 gives 34. A fixed tab height on the bar
    // replaces this value in PlaceTabs.
    tab->SetHeight(static_cast<short>(tab->GetNormalHeight() + 2 * tab->GetActiveTabHeighten()));
    tab->SetActive(true);
}

void UOrientationNorthTabBarLayoutStrategy::OnTabDeactivated(int index)
{
    UPageTab* tab = TabAt(index);
    if (tab == nullptr)
        return;
    tab->SetWidth(static_cast<short>(tab->GetNormalWidth()));
    tab->SetHeight(static_cast<short>(tab->GetNormalHeight()));
    tab->SetActive(false);
}

void UOrientationNorthTabBarLayoutStrategy::OnTabAdded(int index)
{
    // A new tab starts in the inactive form, so a later activation has its normal size to grow
    // from.
    OnTabDeactivated(index);
}

// --- placing ------------------------------------------------------------------------------------

void UOrientationNorthTabBarLayoutStrategy::PlaceTabs()
{
    const std::vector<UPageTab*>& tabs = Tabs();
    if (tabs.empty())
        return;
    UTabBar* bar = Bar();
    UWidget* container = Container();
    const int distance = bar->GetTabDistance();
    int x = bar->GetTabMargin();
    int row = x;
    for (UPageTab* tab : tabs)
    {
        if (bar->GetTabHeight() != -1)
            tab->SetHeight(static_cast<short>(bar->GetTabHeight()));
        tab->SetPosi(static_cast<short>(x), 0);
        // A tab of no width takes no room.
        if (tab->GetWidth() > 0)
        {
            x += tab->GetWidth() + distance;
            row += tab->GetWidth() + distance;
        }
    }
    // The distance added after the last tab is taken back. With a margin of 4, a distance of 2 and
    // widths of 50 and 60, the tabs stand at 4 and 56, row reaches 118 and the container becomes
    // 116 wide.
    container->SetWidth(static_cast<short>(row - distance));
    FitAcross(true);
}

// --- scrolling ------------------------------------------------------------------------------

int UOrientationNorthTabBarLayoutStrategy::GetFirstVisibleTabIndex()
{
    return FirstVisibleTabAlong(true, Bar()->GetAvailableWidth() - Bar()->GetReservedWidth());
}

void UOrientationNorthTabBarLayoutStrategy::ScrollToTab(int index)
{
    ScrollToTabAlong(index, true);
}

void UOrientationNorthTabBarLayoutStrategy::ScrollActiveTabIntoView()
{
    UTabBar* bar = Bar();
    const int active = ActiveIndex();
    UPageTab* activeTab = TabAt(active);
    if (activeTab == nullptr)
        return;
    UWidget* container = Container();
    // The row fits when it fits beside the switcher's room: a row between
    // that and the whole width would be cut at the bar's edge unscrollable.
    const int room = bar->GetAvailableWidth() - bar->GetReservedWidth();
    if (container->GetWidth() <= room)
    {
        ScrollToTab(0);
        bar->SetWidth(static_cast<short>(room));
        NoticeSwitcher(false);
        return;
    }
    // Scrolled to the active tab, the row stays there: going on to the
    // first tab then visible (which the active tab's scroll may leave cut
    // at the left) would push the active tab out at the right. A whole
    // active tab keeps the row where it is.
    bar->SetWidth(static_cast<short>(room));
    const int first = GetFirstVisibleTabIndex();
    // The span runs from the left edge of the first visible tab to the right edge of the active
    // one. With a room of 300, a first tab at 100 and an active tab 60 wide, an active tab at 320
    // spans 280 and the row stays; at 360 it spans 320 and the row scrolls.
    const int span = NorthX(activeTab) + activeTab->GetWidth() - NorthX(TabAt(first));
    if (active <= first || span > room)
        ScrollToTab(active);
    else
    {
        // Kept, but a row that became shorter leaves no room after its end.
        const int offset = NorthX(container) - NorthX(bar);
        // The row is wider than the room here, so the lower bound is negative and the clamp is
        // valid. With a room of 300 and a row shortened to 400, an offset of -180 becomes -100.
        container->SetPosiX(static_cast<short>(std::clamp(offset, room - container->GetWidth(), 0)));
    }
    NoticeSwitcher(true);
    NoticeArrowsFromPlace(true);
}

void UOrientationNorthTabBarLayoutStrategy::OnGesture(UGestureInfo* gesture)
{
    if (gesture == nullptr)
        return;
    const int dx = gesture->CurX - gesture->PrevX;
    UWidget* container = Container();
    const int cw = container->GetWidth(), bw = Bar()->GetWidth();
    if (dx == 0 || cw <= bw)
        return;
    // The return above for a row that fits keeps the lower bound below 0. For a row of 500 in a
    // bar of 300, an offset of -190 and a drag of -30 stop at -200.
    const int offset = std::clamp(NorthX(container) - NorthX(Bar()) + dx, bw - cw, 0);
    container->SetPosiX(static_cast<short>(offset));
}

void UOrientationNorthTabBarLayoutStrategy::ScrollToLeft()
{
    UTabBar* bar = Bar();
    switch (bar->GetMultiTabDisplayStyle())
    {
    case MultiTab_Normal:
    {
        const int first = GetFirstVisibleTabIndex();
        // The normal style scrolls without changing the active page, so the step is counted from
        // the first visible tab.
        if (first <= 0)
            return;
        ScrollToTab(first - 1);
        NoticeArrowsFromPlace(true);
        return;
    }
    case MultiTab_Cascade:
        // Stops at the first tab and also when no tab is active.
        if (ActiveIndex() > 0)
            bar->SetActivePage(ActiveIndex() - 1);
        return;
    default: ZUF_ASSERT(false); return;
    }
}

void UOrientationNorthTabBarLayoutStrategy::ScrollToRight()
{
    UTabBar* bar = Bar();
    const int count = static_cast<int>(Tabs().size());
    switch (bar->GetMultiTabDisplayStyle())
    {
    case MultiTab_Normal:
    {
        const int first = GetFirstVisibleTabIndex();
        if (first >= count - 1)
            return;
        ScrollToTab(first + 1);
        NoticeArrowsFromPlace(true);
        return;
    }
    case MultiTab_Cascade:
        // The test for a negative index matters: with -1 the next index would be 0, and a bar with
        // no active tab would activate its first one.
        if (ActiveIndex() >= 0 && ActiveIndex() + 1 < count)
            bar->SetActivePage(ActiveIndex() + 1);
        return;
    default: ZUF_ASSERT(false); return;
    }
}

// --- the cascade ----------------------------------------------------------------------------

int UOrientationNorthTabBarLayoutStrategy::GetTabDistanceByPosi(UPageTab::UTabPosi posi)
{
    switch (posi)
    {
    case UPageTab::TabPosi_Begin: return kGapBegin;
    case UPageTab::TabPosi_End: return kGapEnd;
    default: return Bar()->GetTabDistance();
    }
}

int UOrientationNorthTabBarLayoutStrategy::Full(UPageTab* tab)
{
    // The room a tab takes in the middle form. With a bar distance of -12, a normal width of 100
    // and no horizontal margin it is 88.
    return GetTabDistanceByPosi(UPageTab::TabPosi_Middle) + tab->GetNormalWidth() + GetHorizonalTabsMargin();
}

int UOrientationNorthTabBarLayoutStrategy::BeginSlot(UPageTab* tab)
{
    // The room of a tab before the window. A begin width of 30 and no margin give 28, as the gap
    // is -2.
    return GetHorizonalTabsMargin() + tab->GetTabPosiWidth(UPageTab::TabPosi_Begin) +
           GetTabDistanceByPosi(UPageTab::TabPosi_Begin);
}

int UOrientationNorthTabBarLayoutStrategy::EndSlot(UPageTab* tab)
{
    // The room of a tab after the window. An end width of 30 and no margin give 9, as the gap is
    // -21.
    return GetHorizonalTabsMargin() + tab->GetTabPosiWidth(UPageTab::TabPosi_End) +
           GetTabDistanceByPosi(UPageTab::TabPosi_End);
}

int UOrientationNorthTabBarLayoutStrategy::CascadeRoom()
{
    return Bar()->GetAvailableWidth() - Bar()->GetReservedWidth() - Bar()->GetTabMargin();
}

int UOrientationNorthTabBarLayoutStrategy::GetLastFullTabFromStart()
{
    // Takes tabs in full from the left while the rest still fit as end slots. With five tabs, a
    // full width of 88, an end slot of 9 and a room of 250, the sums are 124, 203 and 282, so the
    // third tab is too much and the result is 1. The assert reports a room too small for even the
    // first tab in full.
    const std::vector<UPageTab*>& tabs = Tabs();
    const int count = static_cast<int>(tabs.size());
    const int room = CascadeRoom();
    int ret_value = count - 1;
    int used = 0;
    for (int i = 0; i < count; ++i)
    {
        used += Full(tabs[static_cast<size_t>(i)]);
        if (used + (count - 1 - i) * EndSlot(tabs[static_cast<size_t>(i)]) > room)
        {
            ret_value = i - 1;
            break;
        }
    }
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(ret_value >= 0);
    // clang-format on
    return ret_value;
}

int UOrientationNorthTabBarLayoutStrategy::GetFirstFullTabFromEnd()
{
    // The same count from the right, with begin slots for the tabs still to the left. With five
    // tabs, a full width of 88, a begin slot of 28 and a room of 250, the sums are 200 and 260, so
    // only the last tab is full and the result is 4.
    const std::vector<UPageTab*>& tabs = Tabs();
    const int page_count = static_cast<int>(tabs.size());
    const int room = CascadeRoom();
    int ret_value = 0;
    int used = 0;
    for (int k = 0; k < page_count; ++k)
    {
        used += Full(tabs[static_cast<size_t>(page_count - 1 - k)]);
        if (used + (page_count - k - 1) * BeginSlot(tabs[static_cast<size_t>(k)]) > room)
        {
            ret_value = page_count - k;
            break;
        }
    }
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(ret_value < page_count);
    // clang-format on
    return ret_value;
}

void UOrientationNorthTabBarLayoutStrategy::GetFullTabWindow(int active, int& first, int& last)
{
    // Grows the window around the active tab, which must be a valid index, one tab to the left and
    // then one to the right in each round. The first tab that does not fit is taken out again and
    // ends the search on both sides, so the left side is favoured. With the numbers above and tab
    // 2 of five active, adding tab 1 gives 222, adding tab 3 gives 301, and the window is 1 to 2.
    const std::vector<UPageTab*>& tabs = Tabs();
    const int count = static_cast<int>(tabs.size());
    const int room = CascadeRoom();
    first = last = active;
    int used = GetHorizonalTabsMargin() + tabs[static_cast<size_t>(active)]->GetNormalWidth() + Bar()->GetTabDistance();
    // Reads used, first and last by reference, so each must be updated before the call.
    auto over = [&](UPageTab* slots) {
        return used + first * BeginSlot(slots) + (count - last - 1) * EndSlot(slots) > room;
    };
    for (int round = 0; round < count; ++round)
    {
        if (first > 0)
        {
            --first;
            used += Full(tabs[static_cast<size_t>(first)]);
            if (over(tabs[static_cast<size_t>(first)]))
            {
                ++first;
                break;
            }
        }
        if (last < count - 1)
        {
            ++last;
            used += Full(tabs[static_cast<size_t>(last)]);
            if (over(tabs[static_cast<size_t>(last)]))
            {
                --last;
                break;
            }
        }
    }
}

void UOrientationNorthTabBarLayoutStrategy::SetTabPosiAt(int index, UPageTab::UTabPosi posi)
{
    const int size = static_cast<int>(Tabs().size());
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(index >=0 && index < size);
    // clang-format on
    if (UPageTab* tab = TabAt(index))
        tab->SetTabPosi(posi);
}

void UOrientationNorthTabBarLayoutStrategy::ArrangeCascadeTabs()
{
    const int active = ActiveIndex();
    if (active < 0)
        return;
    UTabBar* bar = Bar();
    bar->SetWidth(static_cast<short>(bar->GetAvailableWidth() - bar->GetReservedWidth()));
    const int count = static_cast<int>(Tabs().size());
    if (count == 0 || active >= count)
        return;
    // Three windows are tried in turn: from the start, from the end, and around the active tab
    // when neither holds it. In the five-tab example, tab 1 uses 0 to 1, tab 4 uses 4 to 4, and
    // tab 2 lies between them and gets 1 to 2.
    int first = 0, last = GetLastFullTabFromStart();
    if (last < active)
    {
        first = GetFirstFullTabFromEnd();
        last = count - 1;
        if (first > active)
            GetFullTabWindow(active, first, last);
    }
    for (int i = 0; i < count; ++i)
        SetTabPosiAt(i, i < first ? UPageTab::TabPosi_Begin
                                  : i > last ? UPageTab::TabPosi_End : UPageTab::TabPosi_Middle);
    // The forms are chosen for a row from the bar's left edge: a row left
    // scrolled by the normal style or a gesture starts there again.
    Container()->SetPosiX(0);
    // An arrow is on when tabs on its side are outside the full window, not when the container can
    // move.
    NoticeArrows(first > 0, last < count - 1);
}
