#include "UOrientationWestTabBarLayoutStrategy.h"

#include "UException.h"
#include "UPageTab.h"
#include "UTabBar.h"

#include <algorithm>

namespace
{
int WestY(UGraphObject* object)
{
    return object->GetPosi()->GetY();
}
} // namespace

UOrientationWestTabBarLayoutStrategy::~UOrientationWestTabBarLayoutStrategy() = default;

void UOrientationWestTabBarLayoutStrategy::OnTabActivated(int index)
{
    UPageTab* tab = TabAt(index);
    if (tab == nullptr)
        return;
    tab->SetWidth(static_cast<short>(tab->GetNormalWidth() + 2 * tab->GetActiveTabWiden()));
    tab->SetHeight(static_cast<short>(tab->GetNormalHeight()));
}

void UOrientationWestTabBarLayoutStrategy::OnTabDeactivated(int index)
{
    UPageTab* tab = TabAt(index);
    if (tab == nullptr)
        return;
    tab->SetWidth(static_cast<short>(tab->GetNormalWidth()));
    tab->SetHeight(static_cast<short>(tab->GetNormalHeight()));
}

void UOrientationWestTabBarLayoutStrategy::OnTabAdded(int index)
{
    OnTabDeactivated(index);
}

void UOrientationWestTabBarLayoutStrategy::ArrangeCascadeTabs()
{
    ZUF_ASSERT(false);
}

void UOrientationWestTabBarLayoutStrategy::PlaceTabs()
{
    const std::vector<UPageTab*>& tabs = Tabs();
    if (tabs.empty())
        return;
    UTabBar* bar = Bar();
    UWidget* container = Container();
    const int distance = bar->GetTabDistance();
    int y = bar->GetTabMargin();
    for (UPageTab* tab : tabs)
    {
        if (bar->GetTabWidth() != -1)
            tab->SetWidth(static_cast<short>(bar->GetTabWidth()));
        if (bar->GetTabHeight() != -1)
            tab->SetHeight(static_cast<short>(bar->GetTabHeight()));
        tab->SetPosi(0, static_cast<short>(y));
        // Unlike a row, every tab of a column advances, whatever its size.
        y += tab->GetHeight() + distance;
    }
    container->SetHeight(static_cast<short>(y - distance));
    FitAcross(false);
}

int UOrientationWestTabBarLayoutStrategy::GetFirstVisibleTabIndex()
{
    return FirstVisibleTabAlong(false, Bar()->GetAvailableHeight() - Bar()->GetReservedHeight());
}

void UOrientationWestTabBarLayoutStrategy::ScrollToTab(int index)
{
    ScrollToTabAlong(index, false);
}

int UOrientationWestTabBarLayoutStrategy::GetScrollTargetIndex(bool& toActiveEnd)
{
    toActiveEnd = false;
    const int active = ActiveIndex();
    // clang-format off: the report quotes the expression as written
    ZUF_ASSERT(-1 != m_pTabBar->GetActiveTabIndex());
    // clang-format on
    UPageTab* activeTab = TabAt(active);
    if (activeTab == nullptr)
        return 0;
    const int first = GetFirstVisibleTabIndex();
    if (active <= first)
        return active;
    const int room = Bar()->GetAvailableHeight() - Bar()->GetReservedHeight();
    if (WestY(activeTab) + activeTab->GetHeight() - WestY(TabAt(first)) > room)
    {
        // Below the room: the column is scrolled for the active tab to end
        // the shown part (a column starting at the first tab then visible
        // would cut it off at the bottom).
        toActiveEnd = true;
        return active;
    }
    // The active tab is whole below the first visible one, which stays the
    // first at the top.
    return first;
}

void UOrientationWestTabBarLayoutStrategy::ScrollActiveTabIntoView()
{
    if (TabAt(ActiveIndex()) == nullptr)
        return;
    UTabBar* bar = Bar();
    UWidget* container = Container();
    // As in a row, the column fits when it fits beside the reserved room.
    const int room = bar->GetAvailableHeight() - bar->GetReservedHeight();
    if (container->GetHeight() <= room)
    {
        container->SetPosiY(0);
        bar->SetHeight(container->GetHeight());
        NoticeSwitcher(false);
        return;
    }
    bool toActiveEnd = false;
    const int target = GetScrollTargetIndex(toActiveEnd);
    const int rest = container->GetHeight() - (WestY(TabAt(target)) - WestY(container));
    // The bar takes its height first: scrolling keeps the column's end at
    // the bar's bottom edge.
    bar->SetHeight(static_cast<short>(toActiveEnd ? room : std::min(rest, room)));
    if (toActiveEnd)
    {
        const int bottom = WestY(TabAt(target)) + TabAt(target)->GetHeight() - WestY(container);
        container->SetPosiY(static_cast<short>(std::min(0, room - bottom)));
    }
    else
        ScrollToTab(target);
    NoticeSwitcher(true);
    NoticeArrowsFromPlace(false);
}
