#pragma once

#include "URect.h"
#include "ZufGuiExport.h"

class UListItem;
class UListView;
class UString;

// The geometry of a list view's view mode: how many rows it shows, where a
// row lies, which row lies under a point, how far the bars move, how the
// first shown index follows a scroll position, what to repaint, how the
// arrow keys move and which colour roles a row takes. A strategy keeps no
// state of its own: every value comes from its view.
//
// Positions from GetItemXPosi and GetItemYPosi are relative to the view
// port's left and top; GetItemRect gives screen coordinates. A row height
// or thumbnail size below 1 (a missing layout key) divides as 1, reported.
class ZUF_GUI_EXPORT UListViewStrategy
{
public:
    explicit UListViewStrategy(UListView* context);
    UListViewStrategy(const UListViewStrategy&) = delete;
    UListViewStrategy& operator=(const UListViewStrategy&) = delete;
    virtual ~UListViewStrategy();

    virtual int ItemNumPerRow() = 0;
    virtual int TotalRowNum() = 0;
    virtual int GetStartIndexByScrollPos(int x, int y) = 0;
    virtual int GetUnitIncrementX() = 0;
    virtual int GetBlockIncrementX() = 0;
    virtual int GetContentSizeX() = 0;
    virtual int GetScrollPosX() = 0;
    virtual int GetUnitIncrementY() = 0;
    virtual int GetBlockIncrementY() = 0;
    virtual int GetContentSizeY() = 0;
    virtual int GetScrollPosY() = 0;
    virtual int GetEntireVisibleCount() = 0;
    virtual int GetVisibleCount() = 0;
    virtual int GetVisibleRowNum() = 0;
    // The largest useful first shown index; the count when every row fits.
    virtual int MaxRefreshIndex() = 0;
    virtual int TotalItemsHeight() = 0;
    virtual int GetItemWidth() = 0;
    virtual int GetItemHeight() = 0;
    // The row under a point relative to the view port, -1 for none.
    virtual int GetItemIndexByPosi(short x, short y, int border) = 0;
    virtual int GetItemYPosi(int index) = 0;
    virtual int GetItemXPosi(int index) = 0;
    virtual void UpdateItem(UListItem* item) = 0;
    virtual void UpdateItems() = 0;
    virtual void SetStartingNum(int index) = 0;
    virtual void MoveUp() = 0;
    virtual void MoveDown() = 0;
    virtual void MoveLeft() = 0;
    virtual void MoveRight() = 0;
    virtual URect GetItemRect(UListItem* item) = 0;
    virtual void UpdateOnMouseAction(UListItem* item) = 0;
    virtual void InitItemColorRole(int index, UString& background, UString& font, UString& frame) = 0;
    // Scrolls the row into view; true when it scrolled.
    virtual bool EnsureItemVisible(int index) = 0;

    UListView* GetContext() const { return m_pContext; }

protected:
    // The value, or 1 (reported) when it is below 1.
    static int Divisor(int value, const char* condition);
    // The screen rectangle of a row of the view, width x height from the
    // row's position; empty (reported) for a row outside the view.
    URect RowRect(UListItem* item, int width, int height);
    // Invalidates the row's rectangle, reaching left over the side columns.
    void InvalidateRow(UListItem* item);
    // Whether the view is there and the index one of its rows; reported.
    bool ValidIndex(int index) const;

    UListView* m_pContext;
};
