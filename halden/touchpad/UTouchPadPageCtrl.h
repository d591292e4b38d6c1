#pragma once

#include "HaldenExport.h"
#include "UPageCtrl.h"

#include <cstdint>

// The page control of the touch panel: no add button, no tab strip, and a
// tab row that a long press on a tab lets the user reorder by dragging the
// tab (a floating picture of it follows the finger; dropped, the tab goes
// before the first tab right of the picture, or to the end). Each reorder
// publishes the moved tab's function and the function of the tab now
// before it. In the cascade style, swipes over the row move the run of
// full tabs.
class HALDEN_EXPORT UTouchPadPageCtrl : public UPageCtrl
{
public:
    static constexpr int kType = 95;
    // lParam: the long-pressed child.
    static constexpr int REQ_LONG_PRESS = 0x1002099;
    // wParam 0; lParam: two 32-bit function ids, the tab before the moved
    // one (-10 when it is first) and the moved tab.
    static constexpr int PUB_TABS_REORDERED = 0x10000D9;
    static constexpr unsigned kPictureMaskColour = 0xFF010101u;
    // lParam: the control factory; an ancestor answers with arrows of its
    // own for the control to use.
    static constexpr int REQ_LEFT_RIGHT = 0x1002091;
    // Whose arrows the control uses.
    enum ArrowsModel : int32_t
    {
        ARROWS_SEPARATE = 0,
        ARROWS_OWN = 1,
    };

    UTouchPadPageCtrl(UObject* parent, int id, short x, short y, short width, short height,
                      UCtrlAbstractFactory* factory, OrientationMode mode);

    int GetType() const override { return kType; }
    void HandleChildRequest(UChildMessage* request) override;
    // Asks the ancestors for arrows first (see REQ_LEFT_RIGHT); without an
    // answer the page control makes its own.
    void CreateLeftRight() override;
    int GetActiveTabWiden() override;
    int GetHorizonalTabsMargin() override;
    void LayoutTabs() override;
    void OnTPGesture(UGestureInfo* gesture) override;
    void RefreshAll() override;
    void ResetLeftRightEnableState() override;
    void ScrollToRight() override;
    void SetMultiTabDisplayStyle(UMultiTabDisplayStyle style) override;

    // With an ancestor's arrows: the room of the tabs is the control's width
    // less its left-right margin.
    virtual void SeparateModelRefreshAll();
    virtual void SeparateModelScrollToRight();

    int32_t GetArrowsModel() const { return m_nArrowsModel; }
    bool IsReorderArmed() const { return m_bReorderArmed; }
    bool IsReorderRunning() const { return m_bReorderRunning; }
    int GetMovingIndex() const { return m_nMovingIndex; }
    UPicture* GetModifyPicture() const { return m_pModifyPictrue; }

    // Moves the entry at from before the entry at to (counted before the
    // move), or to the end for -1, and publishes the reorder.
    void ModifyColumnIndex(int from, int to);

private:
    void OnSwapTabs(UGestureInfo* gesture);
    void OnModifyColumnBegin(int index);
    void OnModifyColumnEnd(int x);
    // The tip over a running move names the target tab when it is a sliver.
    void OnModifyColumnBeingShowTip();
    void EndModifyTip();
    // The first visible tab whose left edge lies right of x; -1 for none.
    int CountModifyTabColumnIndexOnEnd(int x);
    void DiscardModifyPicture();
    void OnCascadeSwipe(int dx);
    // With tab scrolling on: the whole row follows the finger.
    void OnScrollSwipe(int dx);
    UPageTab* TabAt(int index);
    // The widths of the tabs from the first visible one to the end.
    int WidthFromFirstVisible();

    int32_t m_nArrowsModel = ARROWS_OWN;
    bool m_bReorderArmed = false;
    bool m_bReorderRunning = false;
    int32_t m_nMovingIndex = -1;
    // Set by choosing the cascade style; it stays set.
    bool m_bCascade = false;
};
