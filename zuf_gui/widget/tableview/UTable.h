#pragma once

#include "UPoint.h"
#include "UScrollArea.h"
#include "ZufGuiExport.h"

#include <string>
#include <vector>

class UCtrlAbstractFactory;
class UEditText;

// The classic grid table (widget type 11): rows of equal height of
// edit-text cells with columns of their own widths, scrolled by moving the
// cells, with Tab moving to the next cell and scrolling it into view, and
// notices to the parent when a cell's text was edited.
class ZUF_GUI_EXPORT UTable : public UScrollArea
{
public:
    enum : int
    {
        MSG_EDITING_BEGINS = 0x1002011,
        MSG_EDITING_ENDS = 0x1002010,
        MAIL_CELL_EDITED = 0x1002070,
        MAIL_PRESSED = 0x100206C,
    };
    static constexpr int kCellImageCount = 18;

    UTable(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UTable() override;

    void HandleChildMessage(UChildMessage* mail) override;
    int GetType() const override { return 11; }
    void OnReqTab(UChildMessage* request) override;
    void OnReqShiftTab(UChildMessage* request) override;
    void MouseLBDown(UMessage* msg) override;
    void ModifySize(int id, int column, short width) override;
    virtual void ModifyLeftHeaderWidth(int delta);
    int GetUnitIncrementX() override;
    int GetUnitIncrementY() override;
    int GetBlockIncrementX() override;
    int GetBlockIncrementY() override;
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    int GetHeaderSizeX() override { return mLeftHeaderWidth; }
    int GetHeaderSizeY() override { return mTopHeaderHeight; }
    int GetScrollPosX() override { return mScrollPos.GetX(); }
    int GetScrollPosY() override { return mScrollPos.GetY(); }
    void OnScrollBarScrolling(int x, int y) override;
    virtual void SetItem(int row, int column, UWidget* widget);
    virtual void SortColumnAscending(int column);
    virtual void SortColumnDescending(int column);
    virtual void ExchangeRows(int row1, int row2);

    UCtrlAbstractFactory* GetFactory() const { return mCtrlFactory; }
    // The cell of (row, column); null outside the grid.
    UWidget* GetCell(int row, int column) const;
    int GetCellCount() const { return static_cast<int>(mEditTextList.size()); }
    int GetEditingItem() const { return mEditingItem; }
    const UPoint& GetLastVisible() const { return mLastVisible; }

protected:
    // Builds the cells of a grid whose size is positive.
    void BuildCells();

    std::vector<UWidget*> mEditTextList;
    int mEditingItem = -1;
    std::vector<UWidget*> mLeftHeaderItems;
    std::vector<int> mWidthList;
    short mRowNumber = 0;
    short mColumnNumber = 0;
    short mPaneWidth = 0;
    short mPaneHeight = 0;
    int mTopHeaderHeight = 0;
    int mLeftHeaderWidth = 0;
    UWidget* mTopHeader = nullptr;
    UWidget* mLeftHeader = nullptr;
    UCtrlAbstractFactory* mCtrlFactory;
    UPoint mScrollPos;
    UPoint mLastVisible;
    short mViewWidth;
    short mViewHeight;
    std::string mEditText;
    std::string mCellImageNames[kCellImageCount];

private:
    int IndexOf(const UGraphObject* cell) const;
    // Moves every cell by the scroll amount and keeps the position.
    void ScrollCellsBy(int dx, int dy);
    void MoveCells(int dx, int dy);
    static void MoveChildren(UWidget* header, int dx, int dy);
    // The cell index after (1) or before (-1) the focused cell, -1 when
    // there is none.
    int NeighbourOfFocus(int step);
    int ColumnLeft(int column) const;
};
