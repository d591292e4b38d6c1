#pragma once

#include "UScrollArea.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UListCell;
class UListItem;
class UViewSelectWidget;

// The classic list view: rows (UListItem) shown as rows of cells
// (details) or as a wrapping grid of thumbnails. The view owns its rows.
class ZUF_GUI_EXPORT UListView : public UScrollArea
{
public:
    enum ViewMode : int
    {
        ThumbnailMode = 0,
        DetailsMode = 4,
    };

    UListView(UObject* parent, int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory);
    ~UListView() override;

    int GetType() const override { return 20; }
    bool IsEmpty() override { return m_Items.empty(); }
    // The select column's width and the room left for the columns beside it.
    int GetLeftHeaderWidth() override;
    // Details: the column widths plus the border, or without columns the
    // widest row's margin, icon and text; thumbnails: a row of cells.
    int GetContentSizeX() override;
    int GetContentSizeY() override;

    // --- rows ---------------------------------------------------------------------
    // Takes the row (owned) and appends it; null is ignored.
    void InsertItem(UListItem* item);
    // Takes the row (owned) and puts it before index; -1 or an index past
    // the last row appends. Gives the row's index, -1 for a null row.
    int InsertItem(UListItem* item, int index);
    void RemoveAllItems();
    // Deletes every row and forgets the highlighted one.
    void Clear();
    // Deletes one row; false for a missing row.
    bool RemoveItem(int index);
    // Nothing for a missing row.
    void SetItemData(int index, int64_t data);
    // The cell of a column of a row; null for either missing.
    UListCell* GetCell(int column, int row) const;
    // 0 selects one row at a time, any other mode several; the select
    // column takes drags over several boxes in the other modes.
    void SetSelectionMode(int mode);
    int GetSelectionMode() const { return m_nSelectionMode; }
    // The selected rows, ascending.
    std::vector<int> GetSelItems() const;
    // Nothing for a missing row.
    void SetSelected(int index, bool selected);
    // Makes the row current (deselecting the others, with select) and
    // scrolls it into view; nothing for a missing row.
    void SetCurVisible(int index, bool select);
    // Moves the highlight to the row (null: none); with notify the owner
    // hears of it (0x1002049).
    void SetCurHeightLightItem(UListItem* item, bool notify);
    UListItem* GetCurHeightLightItem() const { return m_pHighlighted; }
    // The rows the view shows, the last one partly seen included.
    int GetVisibleCount();
    // Repaints the rows (-1 all of them) after their content changed.
    void UpdateList(int index);
    // Sorts the rows by a column's cells (by the rows' texts when they have
    // no cells), ascending for order 1 and descending for any other order.
    // Rows that compare equal keep their order.
    void SortList(int column, int order);
    // One width per column, as SetCellWidths; the sum of the widths. Both
    // must be given and the count positive.
    int SetCellsWidth(short count, const short* widths);
    // The row under a screen point; -1 for none.
    int GetItemIndexByPosi(short x, short y);
    int GetCount() const { return static_cast<int>(m_Items.size()); }
    // Null outside 0..count-1.
    UListItem* GetItem(int index) const;
    bool ItemIndexIsValid(int index) const { return index >= 0 && index < GetCount(); }
    UListItem* GetCurItem() const { return GetItem(m_nCurItem); }
    void SetCurItem(int index) { m_nCurItem = index; }
    // The first row shown.
    int RefreshStartNum() const { return m_nStartNum; }
    void SetStartingNumDirectly(int index) { m_nStartNum = index; }

    // --- geometry -------------------------------------------------------------------
    int GetViewMode() const { return m_eViewMode; }
    void SetViewMode(ViewMode mode) { m_eViewMode = mode; }
    // Details: the view's width; thumbnails: the thumbnail width.
    int GetItemWidth();
    // Details: the row height (0 without rows); thumbnails: the thumbnail
    // height.
    int GetItemHeight();
    // The row height of every row of the details mode; a select column
    // gets its boxes anew for it.
    virtual void SetDetailItemHeight(short height);
    // The row height of the details mode, rows or not.
    int GetItemHeightOfDetails() const { return m_nDetailItemHeight; }
    // Relative to the view, inside the border; rows before the first shown
    // one lie above it.
    int GetItemXPosi(int index);
    int GetItemYPosi(int index);
    // The row's rectangle in screen coordinates.
    URect GetItemRect(UListItem* item);
    // Thumbnails per grid row (at least 1).
    int ItemNumPerRow();
    void SetLeftHeaderWidth(int width) { m_nLeftHeaderWidth = width; }

    // --- columns --------------------------------------------------------------------
    // One width per column; the visibility and alignment of new columns are
    // on and left.
    void SetCellWidths(const std::vector<int16_t>& widths);
    const std::vector<int16_t>& GetCellWidths() const { return m_CellWidths; }
    int GetColumnCounter() const { return static_cast<int>(m_CellWidths.size()); }
    // 0 for a column the view lacks.
    int GetCellWidth(int column) const;
    bool GetCellVisible(int column) const;
    void SetCellVisible(int column, bool visible);
    LayoutHAlign GetCelltextHAlign(int column) const;
    void SetCelltextHAlign(int column, LayoutHAlign align);

    // --- thumbnails -------------------------------------------------------------------
    short ThumbWidth() const { return m_nThumbWidth; }
    short ThumbHeight() const { return m_nThumbHeight; }
    void SetThumbSize(short width, short height);
    short ThumbBorderXIndent() const { return m_nThumbBorderXIndent; }
    short ThumbBorderYIndent() const { return m_nThumbBorderYIndent; }
    void SetThumbBorderIndent(short x, short y);
    // The thumbnail frame shows for every row, not only selected ones.
    bool GetThumbFrameShownEnable() const { return m_bThumbFrameShown; }
    void SetThumbFrameShownEnable(bool on) { m_bThumbFrameShown = on; }
    // Thumbnails show their texts.
    bool DispText() const { return m_bDispText; }
    void SetDispText(bool on) { m_bDispText = on; }

    // --- state ------------------------------------------------------------------------
    bool GetSelectable() const { return m_bSelectable; }
    // Passed on to the select column's boxes.
    void SetSelectable(bool on);
    // Highlighted rows count as under the mouse only when this is on.
    bool GetShowMouseMove() const { return m_bShowMouseMove; }
    void SetShowMouseMove(bool on) { m_bShowMouseMove = on; }
    // The colour roles of a row: background, font and, for thumbnails,
    // frame. Missing rows are reported and leave the names as they were.
    virtual void InitItemColorRole(int index, UString& background, UString& font, UString& frame);

    // --- select column -----------------------------------------------------------------
    // A new column of check boxes at the left edge, as wide as given and as
    // high as the view, one box per shown row (a select-all box in a head
    // cell of "ZUF_Default_HeadButton_Height" pixels when asked). The rows
    // move right by its width; a box clicked selects or deselects its row.
    void CreateViewSelectWidget(int width, bool headCell);
    UViewSelectWidget* GetViewSelectWidget() const { return m_pViewSelectWidget; }
    // The select column's requests: every row (then 0x10020A1 to the
    // parent, wParam the flag), or the shown row at an offset from the first
    // (then 0x100200A with the code 255). A row that does not exist is
    // reported and nothing changes.
    void OnReqViewWidgetSelectAll(bool select);
    void OnReqViewWidgetSelectItem(int offset, bool select);
    // The select column shows the selection of the rows on screen; its
    // select-all box is ticked when every row is selected.
    void OnSelectionChanged();
    // 0x1002061 and 0x1002062 from the select column; the rest as the
    // scroll area handles it.
    void HandleChildRequest(UChildMessage* request) override;

    // Reports to the owner: a row was chosen (0x100200A) or the highlight
    // moved to a row (0x1002049); wParam the code, lParam the row.
    virtual void NotifyParentOnItemSelected(short code, long long index);
    virtual void NotifyParentOnItemAttended(short code, long long index);
    // A release over a row chooses it: one row in mode 0, a toggle in the
    // other modes; then the owner hears of it.
    void MouseLBUp(UMessage* msg) override;
    // With the mouse-over highlight on, the row under the cursor is
    // highlighted and the owner hears of it.
    void MouseMove(UMessage* msg) override;

    // Child mail of a list to its owner.
    static constexpr int MAIL_ITEM_SELECTED = 0x100200A;
    static constexpr int MAIL_ITEM_ATTENDED = 0x1002049;
    static constexpr int MAIL_ALL_SELECTED = 0x10020A1;
    // The code of a row chosen in the select column.
    static constexpr short CODE_SELECT_COLUMN = 255;

protected:
    // A click on a row (a valid index).
    virtual void OnMouseLBClick(int index);

private:
    int BorderThickness() const { return GetBorderThickness(); }
    // The select column's head height: 0 without a head cell.
    int SelectHeadHeight() const;
    // The select column's boxes anew for the row height.
    void LayOutSelectColumn();

    std::vector<UListItem*> m_Items;
    UListItem* m_pHighlighted = nullptr;
    int m_nSelectionMode = 0;
    int m_nCurItem = -1;
    int m_nStartNum = 0;
    ViewMode m_eViewMode = DetailsMode;
    short m_nDetailItemHeight;
    int m_nLeftHeaderWidth = 0;
    std::vector<int16_t> m_CellWidths;
    std::vector<bool> m_CellVisible;
    std::vector<LayoutHAlign> m_CellAligns;
    short m_nThumbWidth = 90;
    short m_nThumbHeight = 90;
    short m_nThumbBorderXIndent = 0;
    short m_nThumbBorderYIndent = 0;
    bool m_bThumbFrameShown = false;
    bool m_bDispText = false;
    bool m_bSelectable = true;
    bool m_bShowMouseMove = true;
    UViewSelectWidget* m_pViewSelectWidget = nullptr;
    bool m_bSelectHeadCell = false;
};
