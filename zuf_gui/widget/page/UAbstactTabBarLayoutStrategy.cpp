/*
 * Chooses the normal or cascade path from the bar's display style and supplies the arithmetic that
 * concrete layouts share. Subclasses decide where tabs stand; the helpers read the tabs, active
 * index and container straight from the bar. The row flag selects x and width or y and height, and
 * passing !row measures across the axis instead. The scroll and visibility helpers work from
 * current positions, so the tabs must be placed before they run.
 */
#include "UAbstactTabBarLayoutStrategy.h"

#include "UException.h"
#include "UPageLayoutKeys.h"
#include "UPageTab.h"
#include "UTabBar.h"

#include <algorithm>

UAbstactTabBarLayoutStrategy::~UAbstactTabBarLayoutStrategy() = default;

void UAbstactTabBarLayoutStrategy::Layout()
{
    switch (m_pTabBar->m_MultiTabDisplayStyle)
    {
    case MultiTab_Normal:
    case MultiTab_HideBar: LayoutNormal(); break;
    case MultiTab_Cascade: LayoutCascade(); break;
    default: ZUF_ASSERT(false); break;
    }
}

void UAbstactTabBarLayoutStrategy::LayoutNormal()
{
    PlaceTabs();
    ScrollActiveTabIntoView();
}

void UAbstactTabBarLayoutStrategy::LayoutCascade()
{
    ArrangeCascadeTabs();
    PlaceTabs();
}

int UAbstactTabBarLayoutStrategy::GetHorizonalTabsMargin()
{
    return UPageLayoutKeys::Once("ZUF_HorizonalTabsMargin");
}

const std::vector<UPageTab*>& UAbstactTabBarLayoutStrategy::Tabs() const
{
    return m_pTabBar->m_vTabs;
}

UPageTab* UAbstactTabBarLayoutStrategy::TabAt(int index) const
{
    const std::vector<UPageTab*>& tabs = m_pTabBar->m_vTabs;
    // An index such as -1 yields null instead of an out-of-range read, and ScrollToTabAlong relies
    // on this to do nothing.
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return nullptr;
    return tabs[static_cast<size_t>(index)];
}

int UAbstactTabBarLayoutStrategy::ActiveIndex() const
{
    return m_pTabBar->m_ActiveTabIndex;
}

UWidget* UAbstactTabBarLayoutStrategy::Container() const
{
    return m_pTabBar->m_pTabContainer;
}

void UAbstactTabBarLayoutStrategy::NoticeSwitcher(bool show)
{
    m_pTabBar->NoticeParentShowOrHideLeftRightButton(show);
}

void UAbstactTabBarLayoutStrategy::NoticeArrows(bool left, bool right)
{
    m_pTabBar->NoticeParentLeftRightButtonEnableState(left, right);
}

int UAbstactTabBarLayoutStrategy::AlongPos(UGraphObject* object, bool row)
{
    return row ? object->GetPosi()->GetX() : object->GetPosi()->GetY();
}

int UAbstactTabBarLayoutStrategy::AlongLength(UGraphObject* object, bool row)
{
    return row ? object->GetWidth() : object->GetHeight();
}

void UAbstactTabBarLayoutStrategy::FitAcross(bool row)
{
    const std::vector<UPageTab*>& tabs = Tabs();
    // Without tabs the depth stays 0, and the bar and container then shrink to 0 across.
    int depth = 0;
    for (UPageTab* tab : tabs)
        depth = std::max(depth, AlongLength(tab, !row));
    UWidget* container = Container();
    // Only the bar is compared; the container is resized along with it, not checked by itself.
    if (depth != AlongLength(m_pTabBar, !row))
    {
        if (row)
        {
            m_pTabBar->SetHeight(static_cast<short>(depth));
            container->SetHeight(static_cast<short>(depth));
        }
        else
        {
            m_pTabBar->SetWidth(static_cast<short>(depth));
            container->SetWidth(static_cast<short>(depth));
        }
    }
    for (UPageTab* tab : tabs)
    {
        const int grows = row ? tab->GetActiveTabHeighten() : tab->GetActiveTabWiden();
        const int room = depth - AlongLength(tab, !row);
        // With depth 40 and a tab 30 deep, room is 10: the tab goes to 5 when it grows both ways,
        // else to 10.
        const auto at = static_cast<short>(grows != 0 ? room / 2 : room);
        if (row)
            tab->SetPosiY(at);
        else
            tab->SetPosiX(at);
    }
}

int UAbstactTabBarLayoutStrategy::FirstVisibleTabAlong(bool row, int room)
{
    UWidget* container = Container();
    if (AlongLength(container, row) <= room)
        return 0;
    const int start = AlongPos(container, row);
    // How far the container has been moved back past the bar's near edge: a bar at 100 and a
    // container at 40 give 60.
    const int scrolled = AlongPos(m_pTabBar, row) - start;
    const std::vector<UPageTab*>& tabs = Tabs();
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        // With scrolled at 60 and adjoining tabs 50 long, the far edges are 50 and 100, so index 1
        // is returned. A tab that ends exactly at the bar's edge counts as hidden.
        if (AlongPos(tabs[i], row) + AlongLength(tabs[i], row) - start > scrolled)
            return static_cast<int>(i);
    }
    return 0;
}

void UAbstactTabBarLayoutStrategy::ScrollToTabAlong(int index, bool row)
{
    UPageTab* tab = TabAt(index);
    if (tab == nullptr)
        return;
    UWidget* container = Container();
    const int length = AlongLength(container, row), shown = AlongLength(m_pTabBar, row);
    const int d = AlongPos(tab, row) - m_pTabBar->GetTabMargin() - AlongPos(container, row);
    // A row of 500 in a bar of 300 can move by at most 200, so d = 350 gives -200. The inner max
    // keeps the upper bound from falling below 0 when the row fits, which std::clamp does not
    // allow.
    const short to = static_cast<short>(-std::clamp(d, 0, std::max(0, length - shown)));
    if (row)
        container->SetPosiX(to);
    else
        container->SetPosiY(to);
}

void UAbstactTabBarLayoutStrategy::NoticeArrowsFromPlace(bool row)
{
    UWidget* container = Container();
    const int near = AlongPos(m_pTabBar, row), start = AlongPos(container, row);
    // A bar at 100 of length 300 and a container at 40 of length 500 enable both arrows, since 40
    // < 100 and 540 > 400. A row flush with an edge leaves that side's arrow off.
    NoticeArrows(start < near, start + AlongLength(container, row) > near + AlongLength(m_pTabBar, row));
}
