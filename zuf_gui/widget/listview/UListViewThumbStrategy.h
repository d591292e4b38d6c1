#pragma once

#include "UListViewStrategy.h"
#include "ZufGuiExport.h"

// Rows as a grid of thumbnails: wrapped into rows of as many as fit the
// view port (auto wrap) or in one horizontal row.
class ZUF_GUI_EXPORT UListViewThumbStrategy : public UListViewStrategy
{
public:
    explicit UListViewThumbStrategy(UListView* context);
    ~UListViewThumbStrategy() override;

    int ItemNumPerRow() override;
    int TotalRowNum() override;
    int GetStartIndexByScrollPos(int x, int y) override;
    int GetUnitIncrementX() override;
    int GetBlockIncrementX() override;
    int GetContentSizeX() override;
    int GetScrollPosX() override;
    int GetUnitIncrementY() override;
    int GetBlockIncrementY() override;
    int GetContentSizeY() override;
    int GetScrollPosY() override;
    int GetEntireVisibleCount() override;
    int GetVisibleCount() override;
    int GetVisibleRowNum() override;
    // Without auto wrap: the index after the first thumbnail that, counted
    // from the last one leftwards, makes them wider than the view less twice
    // its border (so the last thumbnail shows whole); the count when all fit.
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
    void MoveLeft() override;
    void MoveRight() override;
    URect GetItemRect(UListItem* item) override;
    // Only the ring between the cell and a centred picture is repainted.
    void UpdateOnMouseAction(UListItem* item) override;
    void InitItemColorRole(int index, UString& background, UString& font, UString& frame) override;
    bool EnsureItemVisible(int index) override;
    // The width of one grid row: min(per row, count) thumbnails.
    virtual int GetRowWidth();

private:
    int ThumbW();
    int ThumbH();
    int ViewHeight();
};
