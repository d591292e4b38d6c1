/*
 * Declares the view mode with a single item on each line, where only vertical movement changes the
 * current row and item counts equal row counts.
 */
#pragma once

#include "UListViewStrategy.h"
#include "ZufGuiExport.h"

// Rows one under another below the column header, all of the view's detail
// item height.
class ZUF_GUI_EXPORT UListViewDetailsStrategy : public UListViewStrategy
{
public:
    explicit UListViewDetailsStrategy(UListView* context);
    ~UListViewDetailsStrategy() override;

    int ItemNumPerRow() override { return 1; }
    int TotalRowNum() override;
    int GetStartIndexByScrollPos(int x, int y) override;
    int GetUnitIncrementX() override;
    int GetBlockIncrementX() override;
    int GetContentSizeX() override;
    // The horizontal position is not derived from the first shown index, which here moves the list
    // only vertically.
    int GetScrollPosX() override { return 0; }
    int GetUnitIncrementY() override;
    int GetBlockIncrementY() override;
    int GetContentSizeY() override;
    int GetScrollPosY() override;
    int GetEntireVisibleCount() override;
    int GetVisibleCount() override;
    // With one item to a row, the number of visible items is also the number of visible rows, a
    // cut-off one included.
    int GetVisibleRowNum() override { return GetVisibleCount(); }
    int MaxRefreshIndex() override;
    int TotalItemsHeight() override;
    int GetItemWidth() override;
    int GetItemHeight() override;
    int GetItemIndexByPosi(short x, short y, int border) override;
    int GetItemYPosi(int index) override;
    int GetItemXPosi(int index) override;
    void UpdateItem(UListItem* item) override;
    void UpdateItems() override;
    void SetStartingNum(int index) override;
    void MoveUp() override;
    void MoveDown() override;
    // A row has no neighbour beside it, so left and right leave the current item alone.
    void MoveLeft() override {}
    void MoveRight() override {}
    URect GetItemRect(UListItem* item) override;
    void UpdateOnMouseAction(UListItem* item) override;
    void InitItemColorRole(int index, UString& background, UString& font, UString& frame) override;
    bool EnsureItemVisible(int index) override;

private:
    // The row height as a divisor.
    int RowHeight();
    // The view port's full height; GetBlockIncrementY takes the two borders off itself.
    int ViewHeight();
};
