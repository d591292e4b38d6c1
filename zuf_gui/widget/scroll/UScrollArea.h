#pragma once

#include "UBorderProperty.h"
#include "URect.h"
#include "UScrollType.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UAbstractScrollBarCreateFactory;
class UContentSelfFreshInt;
class UCtrlAbstractFactory;
class UPainter;
class UScrollBar;

// The base of widgets that show content larger than themselves: the view
// port, the scroll offsets, the two bars and the end block between them
// (children, null while absent) and the margin of column contents. The
// subclass supplies the content size, the steps and the header sizes;
// content changes announced between two interrupt passes cost one relayout.
class ZUF_GUI_EXPORT UScrollArea : public UWidget
{
public:
    // Requests the area answers for its children.
    enum UScrollAreaRequest : int
    {
        REQ_MOVING_LINE = 0x100104A,
        REQ_MOVING_LINE_POSI = 0x1002063,
        REQ_HEADER_CLICKED = 0x1002005,
        REQ_OFFSET_X = 0x1002029,
        REQ_OFFSET_Y = 0x1002074,
        REQ_MODIFY_SIZE = 0x100204F,
        REQ_HEADER_H_MOVED = 0x1002051,
        REQ_AUTO_RANGE_SIZE = 0x1002075,
    };

    UScrollArea(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UScrollArea() override;

    virtual void ResetScrollBars();
    virtual void ModifySize(int, int, short) {}
    virtual void ViewHeaderHMoved(int) {}
    // 1 ascending, -1 descending, 0 not sorted.
    virtual int OnHeaderClicked(int, int, int) { return 0; }
    virtual void OnReqAutoModifyRangeSize(UChildMessage*) {}
    virtual bool HasLeftHeader() { return false; }
    virtual bool HasTopHeader() { return false; }
    virtual bool IsEmpty() { return true; }
    virtual void SetContentResizing();
    virtual void SetContentScrolling();
    // The visible content in the area's own coordinates: from the headers
    // to the far edges, less the room of the bars that exist.
    virtual URect ViewPort();
    virtual void ResetOffsetX() { SetOffsetX(0); }
    virtual void ResetOffsetY() { SetOffsetY(0); }
    virtual void SetSlideBlockPasteImgName(const char* name, UWidgetState state);
    virtual void SetOffsetX(int offset) { m_nOffsetX = offset; }
    virtual void SetOffsetY(int offset) { m_nOffsetY = offset; }
    virtual int GetTopHeaderHeight() { return 0; }
    virtual int GetLeftHeaderWidth() { return 0; }
    // Areas that do not say scroll by single pixels and by a view port.
    virtual int GetUnitIncrementX() { return 1; }
    virtual int GetUnitIncrementY() { return 1; }
    virtual int GetBlockIncrementX() { return m_nViewPortWidth; }
    virtual int GetBlockIncrementY() { return m_nViewPortHeight; }
    virtual int GetContentSizeX() = 0;
    virtual int GetContentSizeY() = 0;
    virtual int GetHeaderSizeX() { return 0; }
    virtual int GetHeaderSizeY() { return 0; }
    virtual int GetScrollPosX() { return m_nOffsetX; }
    virtual int GetScrollPosY() { return m_nOffsetY; }
    // The bars moved to these values; areas that do not say keep them as
    // their offsets.
    virtual void OnScrollBarScrolling(int horizontal, int vertical);
    virtual void SetMoving(bool on, UOrientation orientation);
    virtual void OnVScrollBarCreated() {}
    virtual void OnVScrollBarDeleted(bool) {}
    virtual void OnHScrollBarCreated() {}
    virtual void OnHScrollBarDeleted(bool) {}
    virtual void OnTPGesture(UGestureInfo* info);
    virtual int GetScrollbarSize();
    virtual void CreateVScrollBar(short x, short y, short width, short height);
    virtual void ResetScrollBarsNeedSpace();
    virtual void ResetScrollBarsUnNeedSpace();
    virtual void CreateHScrollBar(short x, short y, short width, short height);

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;
    bool CanReceiveMouseMove(short x, short y) override;
    void TPGesture(UMessage* msg) override;

    int GetViewPortWidth() { return ViewPort().Width(); }
    int GetViewPortHeight() { return ViewPort().Height(); }
    int GetOffsetX() const { return m_nOffsetX; }
    int GetOffsetY() const { return m_nOffsetY; }
    bool HasHScrollBar() const { return m_pHScrollBar != nullptr; }
    bool HasVScrollBar() const { return m_pVScrollBar != nullptr; }
    UScrollBar* GetHScrollBar() const { return m_pHScrollBar; }
    UScrollBar* GetVScrollBar() const { return m_pVScrollBar; }
    UWidget* GetEndBlock() const { return m_pEndBlock; }
    // Attaches a bar made by the caller as a child of the area; null
    // detaches (the bar stays the caller's to delete).
    void SetHScrollBar(UScrollBar* bar) { m_pHScrollBar = bar; }
    void SetVScrollBar(UScrollBar* bar) { m_pVScrollBar = bar; }
    int GetColumnContentMargin() const { return m_nColumnContentMargin; }
    void SetColumnContentMargin(int margin) { m_nColumnContentMargin = margin; }
    // Whether the bars take room from the view port or lie over it.
    bool GetScrollBeNeedSpace() const { return m_bBarsNeedSpace; }
    void SetScrollBeNeedSpace(bool need) { m_bBarsNeedSpace = need; }
    UCtrlAbstractFactory* GetCtrlFactory() const { return m_pFactory; }
    void SetHScrollBarStyle(UScrollType style);
    void SetVScrollBarStyle(UScrollType style);
    UScrollType GetHScrollBarStyle() const { return m_eHStyle; }
    UScrollType GetVScrollBarStyle() const { return m_eVStyle; }
    void SetScrollbarSize(int size) { m_nScrollBarSize = size; }
    void SetFactory(UCtrlAbstractFactory* factory, bool barsAlwaysVisible);
    bool GetBarsAlwaysVisible() const { return m_bBarsAlwaysVisible; }
    // The area owns the factory from then on.
    void SetScrollBarCreateFactory(UAbstractScrollBarCreateFactory* factory);
    void SetSelfFreshWaitTime(int waitTime);
    UContentSelfFreshInt* GetSelfFreshInt() const { return m_pSelfFresh; }
    void SetAutoHScroll(int delta);
    void SetAutoVScroll(int delta);
    void BeMoving(UOrientation orientation) { SetMoving(true, orientation); }
    bool IsVMoving() const { return m_bVMoving; }
    bool IsHMoving() const { return m_bHMoving; }
    int GetVMovingLinePosi() const { return m_nVMovingLinePosi; }
    int GetHMovingLinePosi() const { return m_nHMovingLinePosi; }
    void PaintMovingLine(UPainter* painter);
    void CreateEndBlock(short x, short y, short width, short height);
    bool DeleteEndBlock();
    bool DeleteHScrollBar();
    bool DeleteVScrollBar();
    bool IsResizePending() const { return m_bResizePending; }
    bool IsScrollPending() const { return m_bScrollPending; }
    bool AreTouchBarsShown() const { return m_bTouchBarsShown; }
    int GetContentWidth() const { return m_nContentWidth; }
    int GetContentHeight() const { return m_nContentHeight; }
    int GetLastViewPortWidth() const { return m_nViewPortWidth; }
    int GetLastViewPortHeight() const { return m_nViewPortHeight; }

    // The deferred steps, run by the self-refresh interrupt.
    void OnContentResizing();
    void OnContentScrolling();

private:
    // Whether bars stay hidden except during a pan.
    bool TouchHidden() const;
    // The common steps of both layout modes.
    void ApplyBars(bool needH, bool needV, const URect& hRect, const URect& vRect);
    void PlaceBar(bool needed, bool horizontal, const URect& rect);
    void ShowTouchBars(bool show);

    UScrollBar* m_pHScrollBar = nullptr;
    UScrollBar* m_pVScrollBar = nullptr;
    UWidget* m_pEndBlock = nullptr;
    int m_nContentWidth = 0;
    int m_nContentHeight = 0;
    int m_nViewPortWidth = 0;
    int m_nViewPortHeight = 0;
    bool m_bTouchBarsShown = false;
    UScrollType m_eVStyle = AUTO_SCROLLBAR;
    UScrollType m_eHStyle = AUTO_SCROLLBAR;
    UCtrlAbstractFactory* m_pFactory;
    bool m_bBarsAlwaysVisible = false;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nColumnContentMargin;
    bool m_bVMoving = false;
    bool m_bHMoving = false;
    int m_nVMovingLinePosi = 0;
    int m_nHMovingLinePosi = 0;
    bool m_bResizePending = false;
    bool m_bScrollPending = false;
    int m_nScrollBarSize = 0;
    bool m_bBarsNeedSpace = true;
    UAbstractScrollBarCreateFactory* m_pBarFactory = nullptr;
    UContentSelfFreshInt* m_pSelfFresh = nullptr;
};
