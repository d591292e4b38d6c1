#pragma once

#include "UModelIndex.h"
#include "URect.h"
#include "ZufGuiExport.h"

class UNewListView;
class UPoint;

// The geometry of a new list view that depends on its scroll direction:
// content size, item rectangles, hit tests, paging, keys, scrolling an item
// into view and data preparation. The vertical strategy fills rows left to
// right and stacks them downwards; the horizontal one fills columns top to
// bottom and stacks them to the right. Both share the algorithms here,
// written along the scroll axis ("lines" are rows or columns). Item sizes,
// items per line and lines per page below 1 count as 1, so that no size
// left unset divides by zero.
class ZUF_GUI_EXPORT UNewListViewLayoutStrategy
{
public:
    explicit UNewListViewLayoutStrategy(UNewListView* view) : m_pContext(view) {}
    UNewListViewLayoutStrategy(const UNewListViewLayoutStrategy&) = delete;
    UNewListViewLayoutStrategy& operator=(const UNewListViewLayoutStrategy&) = delete;
    virtual ~UNewListViewLayoutStrategy() { m_pContext = nullptr; }

    virtual int GetLayoutType() const = 0;
    // Along the scroll axis the offset reset; across it, offset 0.
    virtual void ResetOffsetY();
    virtual void ResetOffsetX();
    // The model row of the first visible item at a scroll position, -1
    // without rows.
    virtual int GetFirstVisibleRowIndex(short& remainder, int position)
    {
        return FirstVisibleAlong(Vertical(), remainder, position);
    }
    // At the offset along the scroll axis.
    virtual int GetFirstVisibleRowIndex(short& remainder);
    virtual int GetContentSizeX() { return Vertical() ? ContentSizeAcross(true) : ContentSizeAlong(false); }
    virtual int GetContentSizeY() { return Vertical() ? ContentSizeAlong(true) : ContentSizeAcross(false); }
    // The operations below work along the strategy's own axis.
    virtual URect RectToViewForIndex(const UModelIndex& index) { return RectAlong(Vertical(), index); }
    // The model row at a screen point, -1 when none.
    virtual int PositionToVisibleRowIndex(const UPoint* point) { return HitAlong(Vertical(), point); }
    virtual int GetScrollingTo() { return ScrollingToAlong(Vertical()); }
    virtual void ScrollToItem(int item) { ScrollToItemAlong(Vertical(), item); }
    virtual bool PageDown() { return PageDownAlong(Vertical()); }
    virtual bool PageUp() { return PageUpAlong(Vertical()); }
    virtual bool ContinuablePageDown() { return ContinuablePageDownAlong(Vertical()); }
    virtual bool ContinuablePageUp() { return ContinuablePageUpAlong(Vertical()); }
    virtual void CommandModelToPrepareData() { PrepareAlong(Vertical()); }
    // Keys along the scroll axis cross lines, the others step in a line:
    // up and down are along for the vertical layout, left and right for the
    // horizontal one.
    virtual bool OnUpPressed(unsigned long keyState) { return KeyOf(keyState, true, true); }
    virtual bool OnDownPressed(unsigned long keyState) { return KeyOf(keyState, true, false); }
    virtual bool OnLeftPressed(unsigned long keyState) { return KeyOf(keyState, false, true); }
    virtual bool OnRightPressed(unsigned long keyState) { return KeyOf(keyState, false, false); }
    virtual void SetItemVisible(int item) { SetItemVisibleAlong(Vertical(), item); }
    virtual int GetVisibleCount(bool wholeOnly) { return VisibleCountAlong(Vertical(), wholeOnly); }
    virtual bool MakeSureToFullView() { return MakeSureToFullViewAlong(Vertical()); }
    virtual void OnMovePagesEnd(int) {}
    virtual void OnMovePagesBegin() { MovePagesBeginAlong(Vertical()); }

    UNewListView* GetContext() const { return m_pContext; }

protected:
    bool Vertical() const { return GetLayoutType() == 1; }
    // The quantities of one axis, read from the view at the call.
    struct Axis
    {
        bool vertical;
        int view;       // view size along the scroll axis
        int across;     // view size across it
        int item;       // item size along
        int itemAcross; // item size across
        int offset;     // scroll offset along
        int perLine;    // items per line (P or C), at least 1
        int page;       // whole lines per page (R or K), at least 1
    };
    Axis AxisOf(bool vertical) const;

    void ResetOffsetAlong(bool vertical);
    int FirstVisibleAlong(bool vertical, short& remainder, int position);
    // The visible position of the first item at a scroll position.
    int FirstPositionAlong(bool vertical, short& remainder, int position);
    int ContentSizeAlong(bool vertical);
    int ContentSizeAcross(bool vertical);
    URect RectAlong(bool vertical, const UModelIndex& index);
    int HitAlong(bool vertical, const UPoint* point);
    int ScrollingToAlong(bool vertical);
    void ScrollToItemAlong(bool vertical, int item);
    bool PageDownAlong(bool vertical);
    bool PageUpAlong(bool vertical);
    bool ContinuablePageDownAlong(bool vertical);
    bool ContinuablePageUpAlong(bool vertical);
    void PrepareAlong(bool vertical);
    // Moves the current item by a step of positions when allowed.
    bool KeyMove(bool vertical, unsigned long keyState, bool allowed, int step);
    bool KeyAlong(bool vertical, unsigned long keyState, bool towardsStart);
    bool KeyAcross(bool vertical, unsigned long keyState, bool towardsStart);
    // An up or down key (upDown) or a left or right key.
    bool KeyOf(unsigned long keyState, bool upDown, bool towardsStart)
    {
        return upDown == Vertical() ? KeyAlong(Vertical(), keyState, towardsStart)
                                    : KeyAcross(Vertical(), keyState, towardsStart);
    }
    void SetItemVisibleAlong(bool vertical, int item);
    int VisibleCountAlong(bool vertical, bool wholeOnly);
    bool MakeSureToFullViewAlong(bool vertical);
    void MovePagesBeginAlong(bool vertical);

    UNewListView* m_pContext; // not owned

private:
    // Lines for n items: ceil(n / items per line).
    static int Lines(int n, int perLine);
    // Scrolls the view to the offset along the axis (the other kept).
    void ScrollAlongTo(const Axis& a, int offset);
    int CurrentPosition(const Axis& a);
};
