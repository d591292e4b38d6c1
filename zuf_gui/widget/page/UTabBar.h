#pragma once

#include "UPageLayout.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UAbstactTabBarLayoutStrategy;
class UDragDropData;
class UPageTab;
class UTabWidget;

// The tab row or column of a tab widget: it owns the order of the tabs, the
// active tab, the direction keys and the reordering by drag. The tabs are
// children of a container that the layout strategy sizes to the whole row
// and moves inside the bar to scroll it; the bar does no geometry itself.
// It reports to the widget with child requests only.
class ZUF_GUI_EXPORT UTabBar : public UWidget
{
public:
    // Requests the bar sends to its widget.
    enum UTabBarRequest : int
    {
        // lParam 1 when a user's activation made a new tab active, else 0.
        REQ_USER_ACTIVATION = 0x1002017,
        // lParam: the active index after a click.
        REQ_TAB_CLICKED = 0x1002018,
        REQ_TAB_ORDER_CHANGED = 0x1002019,
        // lParam: the index whose page to show, or -1.
        REQ_SYNC_ACTIVE_PAGE = 0x100201A,
        // lParam 1 shows the switcher, 0 removes it.
        REQ_SHOW_SWITCHER = 0x100201B,
        // wParam: the left arrow works, lParam: the right arrow works.
        REQ_SWITCHER_ARROWS = 0x100201C,
    };
    // Published when a tab was moved by dragging; lParam points to a vector
    // of two 32-bit ints: the function id of the tab now before the moved
    // one (-10 when it is first) and the moved tab's.
    static constexpr int MSG_TAB_MOVED = 0x10000D9;
    // The kind of drag a long press on a tab starts.
    static constexpr const char* kDragType = "TabBar.Button.Drag";

    // No size; the strategy of the north orientation.
    UTabBar(UObject* parent, int id, short x, short y);
    ~UTabBar() override;

    // Clicks, gestures, long presses and drops of the tabs.
    void HandleChildRequest(UChildMessage* request) override;
    // Moves the dragged tab before or after the tab it was dropped on.
    UDropResult DragDrops(UDragDropData* data, const UPoint& point) override;
    using UWidget::DragDrops;
    // Along the row (north: left and right; west: up and down) the keys
    // move the activation, without wrapping.
    void OnReqLeft(UChildMessage* request) override;
    void OnReqRight(UChildMessage* request) override;
    void OnReqUp(UChildMessage* request) override;
    void OnReqDown(UChildMessage* request) override;
    // The bar, then every tab.
    void SetEnable(bool enable) override;
    // Every tab, not the bar.
    void SetBorderStyle(UBorderStyle style, unsigned char thickness) override;

    // True when a new tab became active; an invalid index leaves no tab
    // active (the page follows through the widget).
    virtual bool SetActivePage(int index);
    // Takes the tab out without freeing it; no tab is active then.
    virtual void RecoverPage(int index);
    // The bar must be empty; no layout runs.
    virtual void FastGenerate(std::vector<UPageTab*>& tabs);
    virtual void LayoutTabs();
    // Replaces the strategy; modes other than north and west leave none.
    virtual void CreatLayoutStrategy(OrientationMode mode);

    // Nothing for a null tab or an index outside 0..count.
    void AddTab(UPageTab* tab, int index);
    void RemoveTab(int index, bool free);
    UPageTab* GetActivePageTab() const;
    std::vector<UPageTab*> GetTabs() const { return m_vTabs; }
    int GetPageCount() const { return static_cast<int>(m_vTabs.size()); }
    int GetActiveTabIndex() const { return m_ActiveTabIndex; }
    int IndexOf(const UPageTab* tab) const;
    // The position of the tab that is the object, -1 for any other object.
    int IndexOfObject(const UGraphObject* object) const;
    void SetPageEnable(int index, bool enable);
    void OnTPGesture(UGestureInfo* gesture);
    void ScrollToLeft();
    void ScrollToRight();

    void SetOrientationMode(OrientationMode mode);
    OrientationMode GetOrientationMode() const { return m_OrientationMode; }
    // Style 2 hides the bar; no layout runs.
    void SetMultiTabDisplayStyle(UMultiTabDisplayStyle style);
    UMultiTabDisplayStyle GetMultiTabDisplayStyle() const { return m_MultiTabDisplayStyle; }
    void SetLevel(unsigned char level);
    void SetTabFont(const char* font);
    void SetTabTextAlign(UTextHAlign h, UTextVAlign v);
    void SetTabTextHMargin(short left, short right);
    void SetTabTextVMargin(short margin);
    void SetTabPasteImgName(const char* name, UWidgetState state);
    void SetTabHeight(int height);
    void SetTabWidth(int width);
    // A negative margin is reported and stored all the same.
    void SetTabMargin(int margin);
    void SetTabDistance(int distance) { m_nTabDistance = distance; }
    void SetTarBarMarginWidth(int available, int reserved);
    void SetTarBarMarginHieght(int available, int reserved);
    // Tabs already present keep their accept-drops flag.
    void SetCanBeSwapByGesture(bool can) { m_bCanBeSwapByGesture = can; }
    void SetDefaultfActive(bool active) { m_bDefaultActive = active; }

    UWidget* GetTabContainer() const { return m_pTabContainer; }
    UAbstactTabBarLayoutStrategy* GetLayoutStrategy() const { return m_pLayoutStrategy; }
    int GetTabHeight() const { return m_nTabHeight; }
    int GetTabWidth() const { return m_nTabWidth; }
    int GetTabDistance() const { return m_nTabDistance; }
    int GetTabMargin() const { return m_nTabMargin; }
    int GetAvailableWidth() const { return m_nAvailableWidth; }
    int GetReservedWidth() const { return m_nReservedWidth; }
    int GetAvailableHeight() const { return m_nAvailableHeight; }
    int GetReservedHeight() const { return m_nReservedHeight; }
    bool GetCanBeSwapByGesture() const { return m_bCanBeSwapByGesture; }

private:
    friend class UAbstactTabBarLayoutStrategy;

    void NoticeParentActivePageChange(bool changed);
    void NoticeParentPageTabClicked(int index);
    void NoticeParentPageTabSequence();
    void NoticeParentSyncActivePage(int index);
    void NoticeParentShowOrHideLeftRightButton(bool show);
    void NoticeParentLeftRightButtonEnableState(bool left, bool right);
    // The container hands the direction keys of the tabs to the bar.
    bool OnContainerDirectionKey(UChildMessage* request);
    void OnTabClicked(UChildMessage* request);
    void OnTabLongPress(UPageTab* tab);
    // The nearest usable tab before (step -1) or after (step 1) the active
    // one, without wrapping; -1 when there is none.
    int NearestUsableTab(int step) const;
    // A key the strategy takes moves the activation by one usable tab;
    // another gets the base handling.
    void OnDirectionKey(UChildMessage* request, bool taken, int step, void (UWidget::*base)(UChildMessage*));
    // A user's move of the activation to the index.
    void MoveActivationTo(int index);
    template <class Fn> void ForEachTab(Fn fn, bool report);

    UWidget* m_pTabContainer;
    std::vector<UPageTab*> m_vTabs;
    int32_t m_ActiveTabIndex;
    UAbstactTabBarLayoutStrategy* m_pLayoutStrategy;
    UMultiTabDisplayStyle m_MultiTabDisplayStyle;
    bool m_bDefaultActive;
    OrientationMode m_OrientationMode;
    int32_t m_nTabHeight;
    int32_t m_nTabWidth;
    int32_t m_nTabDistance;
    int32_t m_nTabMargin;
    int32_t m_nAvailableWidth;
    int32_t m_nReservedWidth;
    int32_t m_nAvailableHeight;
    int32_t m_nReservedHeight;
    int32_t m_nTabTextVMargin;
    bool m_bCanBeSwapByGesture;
};
