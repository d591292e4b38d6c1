#pragma once

#include "UAbstactTabBarLayoutStrategy.h"
#include "UPageTab.h"
#include "ZufGuiExport.h"

// The strategy of tabs in a row: placing left to right, scrolling by the
// switcher and the finger, and the cascade form.
class ZUF_GUI_EXPORT UOrientationNorthTabBarLayoutStrategy : public UAbstactTabBarLayoutStrategy
{
public:
    // The gaps of the cascade arithmetic after a begin and before an end
    // sliver; a bar in the cascade style spaces its tabs by the last one.
    static constexpr int kGapBegin = -2;
    static constexpr int kGapEnd = -21;
    static constexpr int kCascadeDistance = -12;

    explicit UOrientationNorthTabBarLayoutStrategy(UTabBar* bar);
    ~UOrientationNorthTabBarLayoutStrategy() override;

    // Scrolls the row with the finger, never past either end.
    void OnGesture(UGestureInfo* gesture) override;
    // By one tab; in the cascade style they activate the neighbour tab.
    void ScrollToLeft() override;
    void ScrollToRight() override;
    bool TakesLeftKey(UChildMessage*) override { return true; }
    bool TakesRightKey(UChildMessage*) override { return true; }
    void OnTabActivated(int index) override;
    void OnTabDeactivated(int index) override;
    void OnTabAdded(int index) override;
    void ScrollActiveTabIntoView() override;
    void ArrangeCascadeTabs() override;
    void PlaceTabs() override;

    // The first tab whose right edge lies right of the bar's left edge.
    int GetFirstVisibleTabIndex();
    // Puts the tab at the bar's left edge (less the margin), never leaving
    // room after the row's end while the row is wider than the bar.
    void ScrollToTab(int index);
    int GetTabDistanceByPosi(UPageTab::UTabPosi posi);
    int GetLastFullTabFromStart();
    int GetFirstFullTabFromEnd();
    void GetFullTabWindow(int active, int& first, int& last);

private:
    int Full(UPageTab* tab);
    int BeginSlot(UPageTab* tab);
    int EndSlot(UPageTab* tab);
    int CascadeRoom();
    void SetTabPosiAt(int index, UPageTab::UTabPosi posi);
};
