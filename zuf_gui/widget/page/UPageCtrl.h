#pragma once

#include "UPageLayout.h"
#include "UPageTab.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UAbstractPage;
class UButton;
class UCtrlAbstractFactory;
class UImage;
class ULeftRight;
class UPageAndTab;
class UPicture;

// The page control: an ordered list of pages, each paired with a tab, that
// shows one page at a time, the active one. The tabs form a row above the
// pages or a column beside them. The user changes the page by a tab, by the
// arrow keys on a focused tab, by the left/right switcher of a row that
// does not fit, by dragging the row and by swiping past the ends of a
// touch-panel pages panel; every change the user makes is reported to the
// parent. Pages are built on their first activation.
//
// The row's geometry (which tabs are visible, where each goes, scrolling,
// the cascade form, the switcher, dragging) is recomputed from the list and
// the members below on every layout; most of it is virtual so that derived
// controls can change it.
class ZUF_GUI_EXPORT UPageCtrl : public UWidget
{
public:
    // The gaps of the cascade form: after a begin sliver, after a full tab
    // (the tab distance the cascade style sets), before an end sliver.
    static constexpr int CASCADE_TAB_DISTANCE_BEGIN_POSI = -2;
    static constexpr int CASCADE_TAB_DISTANCE_MIDDLE_POSI = 4;
    static constexpr int CASCADE_TAB_DISTANCE_END_POSI = -5;

    // Messages the control sends and takes.
    enum UPageCtrlMessage : int
    {
        // Request to the parent (lParam 0): the active page changed. Also
        // the mail of a pair inside the control (lParam: the pair).
        MSG_ACTIVE_PAGE_CHANGED = 0x1002016,
        // Mail to the parent (lParam 0): a user's change was refused.
        MAIL_ACTIVATION_REFUSED = 0x100208A,
        // Request to the parent: the page the add button adds, as the
        // address of a record of a caption and a page; 0 adds nothing.
        REQ_PAGE_TO_ADD = 0x10020BD,
        // Mail from inside a page: wParam 0 the previous, 1 the next page.
        MAIL_CYCLE_PAGE = 0x10020C4,
    };
    // What the parent hands back for the add button.
    struct UPageToAdd
    {
        const char* caption;
        UAbstractPage* page;
    };

    UPageCtrl(UObject* parent, int id, short x, short y, short width, short height,
              UCtrlAbstractFactory* factory = nullptr, OrientationMode mode = Orientation_North,
              bool addButton = false);
    // Constructed pages get PreDestroy, in list order; the pairs go with
    // the children.
    ~UPageCtrl() override;

    // --- overrides ---------------------------------------------------------------
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 42; }
    void ReceiveFocus(int reason) override;
    // Tab and Shift+Tab go on to the parent unchanged.
    void OnReqTab(UChildMessage* request) override;
    void OnReqShiftTab(UChildMessage* request) override;
    void OnReqCaptureFocus(UChildMessage* request) override;
    // Along the tab row the arrows switch pages, without wrapping.
    void OnReqLeft(UChildMessage* request) override;
    void OnReqRight(UChildMessage* request) override;
    void OnReqUp(UChildMessage* request) override;
    void OnReqDown(UChildMessage* request) override;
    // Restyles every page and tab; the control's own border stays.
    void SetBorderStyle(UBorderStyle style, unsigned char thickness) override;

    // --- pages -------------------------------------------------------------------------
    // Below 0: before the sub-pages. An index above the page count is
    // reported and the pair appended.
    void AddPage(UAbstractPage* page, UPageTab* tab, int index = -1);
    // A new tab of CreatePageTab; nothing without a page.
    void AddPage(const char* caption, UAbstractPage* page);
    // The entries with both a caption and a page, appended in order; the
    // first page becomes active when none is.
    void AddPage(const char** captions, UAbstractPage** pages, int count);
    void AddPageSub(UAbstractPage* page, UPageTab* tab);
    // Frees the pair with its page and tab.
    void RemovePage(UAbstractPage* page);
    void RemovePage(int id);
    // True when the active page changed. Tells nobody.
    bool SetActivePage(const UAbstractPage* page);
    bool SetActivePage(int id);
    UAbstractPage* GetActivePage() const;
    UPageTab* GetActivePageTab() const;
    int GetPageCount() const { return static_cast<int>(m_PageAndTabList.size()); }
    UAbstractPage* GetPage(int id) const;
    std::vector<UPageAndTab*>* GetPageAndTabList() { return &m_PageAndTabList; }
    void SetPageEnable(UAbstractPage* page, bool enable);
    virtual UPageTab* CreatePageTab(const char* caption, OrientationMode mode);

    // --- settings ----------------------------------------------------------------------
    // Style 1 (cascade) also places every tab and spaces the tabs by 4.
    virtual void SetMultiTabDisplayStyle(UMultiTabDisplayStyle style);
    UMultiTabDisplayStyle GetMultiTabDisplayStyle() const { return m_MultiTabDisplayStyle; }
    OrientationMode GetOrientationMode() const { return m_OrientationMode; }
    void SetOrientationMode(OrientationMode mode) { m_OrientationMode = mode; }
    void SetTabSequenceable(bool sequenceable) { m_bTabSequenceable = sequenceable; }
    bool GetTabSequenceable() const { return m_bTabSequenceable; }
    void SetTouchPadTabCanScroll(bool can) { m_bTouchPadTabCanScroll = can; }
    bool GetTouchPadTabCanScroll() const { return m_bTouchPadTabCanScroll; }
    // Answered to tabs asking whether they are full-screen tabs.
    void SetFullScreenTab(bool fullScreen) { m_bFullScreenTab = fullScreen; }
    bool GetFullScreenTab() const { return m_bFullScreenTab; }
    // False leaves added pages inactive until one is activated.
    void SetDefaultfActive(bool active) { m_bDefaultActive = active; }
    // Null is ignored.
    void SetBackgroudPic(const char* name);
    const char* GetBackgroudPic() const;
    // True stores "always", false "never".
    void SetShowTabBackgroud(bool show);
    // Always, never, or (the setting 0) only with tabs in a row above.
    bool IsShowTabBackgroud() const;
    // For derived controls: 0 shows the strip only above, 1 always, 2 never.
    void SetShowTabBackgroudMode(int32_t mode) { m_nShowTabBackgroud = mode; }
    void SetTabDistance(int distance) { m_nTabDistance = distance; }
    int GetTabDistance() const { return m_nTabDistance; }
    // A negative margin is reported and stored all the same.
    void SetTabMargin(int margin);
    int GetTabMargin() const { return m_nTabMargin; }
    // 0 or less removes the switcher; then the row is laid out again.
    void SetTabHeight(int height);
    // -1 leaves each tab its own width.
    void SetTabWidth(int width);
    int GetTabWidth() const { return m_nTabWidth; }
    int GetTabHeight() const { return m_nTabHeight; }
    // The room kept at the right end of the row, right of the switcher.
    void SetLeftRightMargin(int margin);
    int GetLeftRightMargin() const { return m_nLeftRightMargin; }
    void SetTabFont(const char* font);
    void SetTabPasteImgName(const char* name, UWidgetState state);
    void SetTabTextAlign(UTextHAlign h, UTextVAlign v);
    virtual void SetTabTextHMargin(short left, short right);
    void SetLevel(unsigned char level);
    // Creates or removes the add button; asking for the state the control
    // has is reported.
    void SetAddButton(bool want);
    bool GetAddButton() const { return m_bAddButton; }
    UButton* GetAddButtonWidget() const { return m_pAddButton; }
    UCtrlAbstractFactory* GetCtrlFactory() const { return m_pCtrlFactory; }
    ULeftRight* GetLeftRight() const { return m_pLeftRight; }
    int GetFirstVisibleTab() const { return m_nFirstVisibleTab; }
    int GetGestureOffset() const { return m_nGestureOffset; }

    // --- the tab row ---------------------------------------------------------------------
    // The common row, or the cascade unless the touch panel lets it scroll.
    virtual void LayoutTabs();
    virtual void LayoutCommonTabs();
    virtual void LayoutCascadeTabs();
    // Lays out and shows the visible pairs.
    virtual void RefreshAll();
    // How many tabs from the first visible one fit, and their widths.
    int GetCurVisibleTabsNum();
    int GetCurVisibleTabsWidth();
    // The tabs of pages not hidden, with the gaps of a row.
    virtual int GetTotalTabsWidth();
    // The layout key, read at every call.
    virtual int GetLeftRightWidth();
    virtual int GetActiveTabWiden();
    virtual int GetHorizonalTabsMargin();
    virtual int TabOffset() { return 0; }
    // Makes the switcher when a row does not fit.
    virtual void CreateLeftRight();
    void DeleteLeftRight();
    void ResetLeftAndRight(bool show);
    virtual void ResetLeftRightEnableState();
    // Scrolls just far enough for the pair's tab to be whole; false for a
    // null pair or tabs that are not in a row.
    bool MakeTabEntireVisible(const UPageAndTab* pair);
    // The switcher's arrows; in the cascade style they step the active page.
    virtual void ScrollToLeft();
    virtual void ScrollToRight();
    virtual void ScrollToLeftCascade();
    virtual void ScrollToRightCascade();
    // Clicks the previous or next usable tab, wrapping around.
    virtual void ScrollToPrevCycle();
    virtual void ScrollToNextCycle();
    // An active sliver steps the active page towards it.
    virtual void LayoutActiveTab();
    virtual int GetTabDistance(int index);
    virtual int GetTabDistanceByType(UPageTab::UTabPosi posi);
    UPageTab::UTabPosi GetTabPosi(int index);
    void SetTabPosi(int index, UPageTab::UTabPosi posi);
    void ResetAllTabsPosi(UPageTab::UTabPosi posi);
    // Drags the tab row with the finger.
    virtual void OnTPGesture(UGestureInfo* gesture);
    void RelayoutPages();
    // The cascade's choice of the full-width run around the active tab.
    void TryLayoutCascadeTabs(int activeIndex);
    int TryBeginExport();
    int TryEndExport();
    void TryMidExport(int& first, int& last, int activeIndex);

protected:
    // Arrows that an ancestor made and owns take the place of the control's
    // own; the control uses them and never deletes them.
    void UseAncestorLeftRight(ULeftRight* arrows);
    void SetFirstVisibleTab(int index) { m_nFirstVisibleTab = index; }

    // The floating picture of a tab being moved by a derived control and
    // the captured look it shows; null unless a move runs. Freed with the
    // control.
    UPicture* m_pModifyPictrue = nullptr;
    UImage* m_pModifyImage = nullptr;

private:
    // The pair's position in the list, -1 when it is not there.
    int IndexOf(const UPageAndTab* pair) const;
    int IndexOfPage(const UAbstractPage* page) const;
    int IndexOfTab(const UPageTab* tab) const;
    UPageAndTab* PairAt(int index) const;
    int ActiveIndex() const { return IndexOf(m_pActivePageAndTab); }
    // The active index of a step of the cascade or the cycle; no pages and
    // no active page are reported.
    int CheckedActiveIndex();
    UPageTab* TabAt(int index) const;
    // Steps 2 to 6 of an activation of the pair (which is in the list).
    bool ActivatePair(UPageAndTab* pair);
    // Activates for the user and reports to the parent; the new tab takes
    // the focus when asked to.
    void ActivateForUser(UPageAndTab* pair, bool focusTab);
    void ReportActivation(bool changed);
    void TransferActivePage(bool forward);
    // A pair under the control for the page and the tab, in the control's
    // style, not yet listed.
    UPageAndTab* MakePair(UAbstractPage* page, UPageTab* tab);
    void CreateAddButton();
    void OnAddButtonPressed();
    // Applies fn to every tab; a pair without a tab is reported.
    template <class Fn> void ForEachTab(Fn fn);
    // The room of the row, less the switcher's once-read width when it
    // exists.
    int VisibleRoom();
    // The row's room less the switcher's layout width.
    int RoomBesideSwitcher();
    // Full, begin and end slots of the cascade arithmetic.
    int CascadeFull(int index);
    int CascadeBeginSlot();
    int CascadeEndSlot();
    int CascadeRoom();
    void EnableArrows(bool left, bool right);

    bool m_bLayoutAllTabs;
    int32_t m_nLeftRightMargin;
    int32_t m_nFirstVisibleTab;
    OrientationMode m_OrientationMode;
    UCtrlAbstractFactory* m_pCtrlFactory;
    ULeftRight* m_pLeftRight;
    UPageAndTab* m_pActivePageAndTab;
    std::vector<UPageAndTab*> m_PageAndTabList;
    bool m_bTabSequenceable;
    UMultiTabDisplayStyle m_MultiTabDisplayStyle;
    bool m_bTouchPadTabCanScroll;
    bool m_bFullScreenTab;
    char* m_pBackgroudPic;
    int32_t m_nTabHeight;
    int32_t m_nTabWidth;
    int32_t m_nAddButtonId;
    UButton* m_pAddButton;
    bool m_bAddButton;
    int32_t m_nTabDistance;
    int32_t m_nTabMargin;
    int32_t m_nGestureOffset;
    bool m_bDefaultActive;
    int32_t m_nShowTabBackgroud;
    int32_t m_nSubPageCount;
};
