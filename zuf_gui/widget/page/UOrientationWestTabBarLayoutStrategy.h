#pragma once

#include "UAbstactTabBarLayoutStrategy.h"
#include "ZufGuiExport.h"

// The strategy of tabs in a column: placing top to bottom and keeping the
// active tab in view; there is no cascade of a column.
class ZUF_GUI_EXPORT UOrientationWestTabBarLayoutStrategy : public UAbstactTabBarLayoutStrategy
{
public:
    explicit UOrientationWestTabBarLayoutStrategy(UTabBar* bar) : UAbstactTabBarLayoutStrategy(bar) {}
    ~UOrientationWestTabBarLayoutStrategy() override;

    bool TakesUpKey(UChildMessage*) override { return true; }
    bool TakesDownKey(UChildMessage*) override { return true; }
    void OnTabActivated(int index) override;
    void OnTabDeactivated(int index) override;
    void OnTabAdded(int index) override;
    void ScrollActiveTabIntoView() override;
    // Reported: a column has no cascade.
    void ArrangeCascadeTabs() override;
    void PlaceTabs() override;

    // The first tab whose bottom edge lies below the bar's top edge.
    int GetFirstVisibleTabIndex();
    // Puts the tab at the bar's top edge (less the margin), the column
    // moving up as a row moves left.
    void ScrollToTab(int index);
    // The tab to show first for the active one; toActiveEnd when instead
    // the active tab is to end the shown part of the column.
    int GetScrollTargetIndex(bool& toActiveEnd);
};
