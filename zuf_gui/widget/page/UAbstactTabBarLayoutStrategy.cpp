#include "UAbstactTabBarLayoutStrategy.h"

#include "UException.h"
#include "UPageLayoutKeys.h"
#include "UTabBar.h"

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
