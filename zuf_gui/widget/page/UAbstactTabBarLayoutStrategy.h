#pragma once

#include "ZufGuiExport.h"

#include <vector>

struct UChildMessage;
struct UGestureInfo;
class UPageTab;
class UTabBar;
class UGraphObject;
class UWidget;

// The geometry of a tab bar: where the tabs stand, how wide the active one
// is, which part of a long row is shown, whether the switcher is needed
// and how a cascade of many tabs is drawn. The bar owns its strategy. The
// tabs are children of the bar's container, so scrolling moves the
// container inside the bar.
class ZUF_GUI_EXPORT UAbstactTabBarLayoutStrategy
{
public:
    explicit UAbstactTabBarLayoutStrategy(UTabBar* bar) : m_pTabBar(bar) {}
    virtual ~UAbstactTabBarLayoutStrategy();
    UAbstactTabBarLayoutStrategy(const UAbstactTabBarLayoutStrategy&) = delete;
    UAbstactTabBarLayoutStrategy& operator=(const UAbstactTabBarLayoutStrategy&) = delete;

    // By the bar's style: 0 and 2 the normal form, 1 the cascade.
    virtual void Layout();
    virtual void OnGesture(UGestureInfo*) {}
    virtual void ScrollToLeft() {}
    virtual void ScrollToRight() {}
    virtual bool TakesLeftKey(UChildMessage*) { return false; }
    virtual bool TakesRightKey(UChildMessage*) { return false; }
    virtual bool TakesUpKey(UChildMessage*) { return false; }
    virtual bool TakesDownKey(UChildMessage*) { return false; }
    virtual void OnTabActivated(int index) = 0;
    virtual void OnTabDeactivated(int index) = 0;
    virtual void OnTabAdded(int index) = 0;
    // Places the tabs, then keeps the active one in view.
    virtual void LayoutNormal();
    // Gives out the forms, then places the tabs at their widths.
    virtual void LayoutCascade();
    virtual void ScrollActiveTabIntoView() = 0;
    virtual void ArrangeCascadeTabs() = 0;
    virtual void PlaceTabs() = 0;

    // The layout key "ZUF_HorizonalTabsMargin", read once per process.
    static int GetHorizonalTabsMargin();

protected:
    UTabBar* Bar() const { return m_pTabBar; }
    const std::vector<UPageTab*>& Tabs() const;
    UPageTab* TabAt(int index) const;
    int ActiveIndex() const;
    UWidget* Container() const;
    // The bar's reports to its widget.
    void NoticeSwitcher(bool show);
    void NoticeArrows(bool left, bool right);

    // A row's and a column's arithmetic are the same along their axis: x
    // and widths for a row, y and heights for a column.
    static int AlongPos(UGraphObject* object, bool row);
    static int AlongLength(UGraphObject* object, bool row);
    // The first tab whose far edge lies beyond the bar's near edge; 0 while
    // the row fits the room.
    int FirstVisibleTabAlong(bool row, int room);
    // Puts the tab at the bar's near edge (less the margin), never leaving
    // room after the row's end, and not moving a row that fits.
    void ScrollToTabAlong(int index, bool row);
    // The arrows from where the row stands: tabs hidden before and after.
    void NoticeArrowsFromPlace(bool row);
    // Across the axis, the bar and the container as deep as the deepest
    // tab; each tab centred when an active tab grows both ways across, else
    // against the far edge (a row's bottom, a column's right side).
    void FitAcross(bool row);

    UTabBar* m_pTabBar; // not owned: the bar owns the strategy
};
