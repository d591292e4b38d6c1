#pragma once

#include "UAbstractItemView.h"
#include "UAbstractModel.h"
#include "UListControlItem.h"
#include "ZufGuiExport.h"

#include <vector>

class UBkGroundWidget;
class UImage;
class UStringArray;
class UViewHeader;
class UViewSelectWidget;

// A model-based list of rows with columns (widget type 58): the children of
// the root index one below the other, all equally high, one column per
// section of the horizontal header view. An optional row of header buttons
// sorts, moves and resizes columns; an optional check-box column left of
// the rows selects them. The control keeps its own ordered list of shown
// rows, which follows the model's notices in place.
class ZUF_GUI_EXPORT UListControl : public UAbstractItemView
{
public:
    // Mails to the parent and requests of the header row and select column.
    enum : int
    {
        MAIL_SELECTION_CHANGED_BY_USER = 0x1002045,
        MAIL_NOTHING_SELECTED = 0x1002046,
        MAIL_ATTENDED_CHANGED = 0x1002049,
        MAIL_MOUSE_ROW_CHANGED = 0x100204A,
        MAIL_DOUBLE_CLICKED = 0x1002028,
        REQ_MODIFY_BEGIN = 0x10010FC,
        REQ_MODIFY_STEP = 0x10010FD,
        REQ_MODIFY_END = 0x10010FE,
        REQ_SORT_COLUMN = 0x1002004,
        REQ_SELECT_ALL = 0x1002061,
        REQ_SELECT_ROW = 0x1002062,
    };

    UListControl(UObject* parent, int id, short x, short y, short width, short height,
                 UCtrlAbstractFactory* factory);
    ~UListControl() override;

    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return 58; }
    void ReceiveFocus(int type) override;
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    bool OnLeftPressed(unsigned long keyState) override;
    bool OnRightPressed(unsigned long keyState) override;
    bool OnUpPressed(unsigned long keyState) override;
    bool OnDownPressed(unsigned long keyState) override;
    bool OnHomePressed(unsigned long keyState) override;
    bool OnEndPressed(unsigned long keyState) override;
    bool OnPageUpPressed(unsigned long keyState) override;
    bool OnPageDownPressed(unsigned long keyState) override;
    void ModifySize(int id, int column, short width) override;
    int OnHeaderClicked(int section, int id, int type) override;
    bool HasTopHeader() override { return mViewHeader != nullptr; }
    bool IsEmpty() override { return mViewHeader == nullptr && mViewItems.empty(); }
    int GetTopHeaderHeight() override;
    int GetLeftHeaderWidth() override;
    int GetUnitIncrementX() override { return 10; }
    int GetUnitIncrementY() override { return mUnitRowHeight; }
    int GetBlockIncrementX() override { return GetWidth(); }
    int GetBlockIncrementY() override { return GetHeight(); }
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    int GetHeaderSizeX() override { return GetLeftHeaderWidth(); }
    int GetHeaderSizeY() override;

    void SetRootIndex(const UModelIndex& root) override;
    void SelectedAll(bool select) override;
    void SetSelectionMode(SelectionMode mode) override;
    void SetSelectable(bool selectable) override;
    void SetModel(UAbstractModel* model) override;
    bool IsRowHidden(int row, const UModelIndex& parent) const override;
    int RowCount() const override { return static_cast<int>(mViewItems.size()); }
    UModelIndex ModelIndexAt(int x, int y) override;
    void ScrollContentBy(int dx, int dy) override;
    void UpdateAttendItemOnContentResized() override;
    void OnContentResized() override;
    void SetModelIndexVisible(const UModelIndex& index) override { SetItemVisible(ViewIndex(index)); }
    void SetCurItem(const UModelIndex& index, bool visible, UItemSelectionModel::SelectionFlags flags) override;
    void OnRotation(bool up, int steps) override;
    void OnMultiEncClicked() override;
    void OnMultiEncDoubleClicked() override;
    void OnRowsInserted(const UChildrenChangedInfo* info) override;
    void OnRowsRemoved(const UChildrenChangedInfo* info) override;
    void OnColumnsInserted(const UChildrenChangedInfo* info) override;
    void OnColumnsRemoved(const UChildrenChangedInfo* info) override;
    void OnColumnSorted(int column) override;
    void ClearView() override;
    void UpdateItemSelection(const std::vector<UModelIndex>& changed) override;
    URect RectToViewForIndex(const UModelIndex& index) override { return GetCellGeometry(index); }
    URect EditorGeometryForIndex(const UModelIndex& index) override { return GetCellGeometry(index); }
    void OnSelectionChanged(const std::vector<UModelIndex>& indexes) override;
    void OnCloseEditor() override;
    void OnLBDoubleClicked(const UModelIndex&) override { OnMultiEncDoubleClicked(); }
    void ScrollHeaderBy(int dx, int dy) override;
    bool HasRowsHidden() const override { return !mHiddenRows.empty(); }

    virtual void SetColumnHidden(int column, bool hidden);
    virtual void RowsInserted(const UModelIndex& parent, int first, int last);
    virtual void RowsRemoved(const UModelIndex& parent, int first, int last);
    // Scrolls the row into view; false when nothing moved.
    virtual bool SetItemVisible(int view);
    // The cell relative to the viewport's origin; empty for a row not shown.
    virtual URect GetCellGeometry(const UModelIndex& index);
    // One entry per model row under the root that is not hidden.
    virtual void Layout();
    virtual void UpdateItem(int view);
    virtual void UpdateItem(const UModelIndex& index);
    virtual void UpdateFromItem(int view);
    virtual void UpdateFromItem(const UModelIndex& index);
    // Sorts the model by the column at a visible position: the new order,
    // NoSort when no sort could run.
    virtual UAbstractModel::SortOrder SortColumn(int column);
    virtual int LogicalIndex(int visiblePos) const;
    virtual int ViewIndex(const UModelIndex& index);

    void SetCurItem(int view, bool select, bool notify, bool visible);
    int GetCurItem() const { return mCurViewIndex; }
    UModelIndex GetCurRow() const { return ModelIndex(mCurViewIndex); }
    int GetAnchorItem() const { return mAnchorViewIndex; }
    int GetAttendedItem() const { return mAttendedViewIndex; }
    int GetMouseOverItem() const { return mMouseOverViewIndex; }
    // An item with an invalid index outside the rows.
    UListControlItem GetViewItem(int view) const;
    UListControlItem GetViewItem(const UModelIndex& index);
    UModelIndex ModelIndex(int view) const { return GetViewItem(view).GetIndex(); }
    UModelIndex ViewIndexToModelIndex(int view) const { return ModelIndex(view); }
    // The row at y relative to the control's top, -1 when none.
    int ViewItemAt(int y);
    // The first row at a vertical offset and how far it is scrolled out of
    // view; -1 without rows or beyond the content.
    int FirstVisibleItem(const int& offsetY, int& part) const;
    int RowRelativeCoordinateY(int view) const;
    int ColumnRelativeCoordinateX(int column) const;
    bool ItemAttended(const UModelIndex& index);
    void SetItemSelected(int view, bool select);
    void SetItemSelected(const UModelIndex& index, bool select);
    int GetSelectedRowCount() const;
    void GetSelectedRows(std::vector<UModelIndex>& out, bool sorted) const;
    bool BeSingleColumn() const;
    // Pulls the content back after rows went away; false when nothing moved.
    bool UpdateRefreshItem();
    int GetUnitRowHeight() const { return mUnitRowHeight; }
    // Stored only: the rows are not laid out again.
    void SetUnitRowHeight(int height) { mUnitRowHeight = height; }

    // Columns, the header row and the select column.
    void CreateHeader(int count, short* widths);
    void CreateHeader();
    void CreateViewSelectWidget(int width);
    void GetHeaderString(UStringArray& out);
    void InitHeaderIndexData(std::vector<int>& logical);
    void SetSortPattenInitStatus(int column, bool ascending);
    short GetColumnWidth(int column) const;
    // The painted column only; the header button keeps its size.
    void SetColumnWidth(int column, short width);
    // The header button only; the painted column keeps its size.
    void ReSetColumnWidth(int column, short width);
    int ColumnCount(bool visibleOnly) const;
    void ModifyColumnIndex(int from, int to);
    int GetSortingColumn() const { return mSortingColumn; }
    int GetSortOrder() const { return mSortOrder; }
    void OnSortColumnFinished() { HandleViewWidgetSelectWork(); }
    void OnReqViewWidgetSelectAll(bool select) { SelectedAll(select); }
    void OnReqViewWidgetSelectItem(int visibleRow, bool checked);
    void HandleViewWidgetSelectWork();
    void CalculateVisibleItemSelectFeature(std::vector<bool>& bits, int& firstOffset);
    bool CalculateIsSelectedAll() const;
    void OnModifyColumnBegin(int column);
    void OnModifyCoumnBeing(int dx, int dy);
    void OnModifyColumnEnd(int target);
    UViewHeader* GetViewHeader() const { return mViewHeader; }
    UViewSelectWidget* GetViewSelectWidget() const { return mViewSelectWidget; }
    // The floating picture of a dragged column, null while none is dragged.
    UBkGroundWidget* GetModifyPicture() const { return m_pModifyPictrue; }
    int GetModifyColumn() const { return mModifyColumn; }

protected:
    URect GetItemRect(int view);
    int GetViewItemPosi(int view) const;
    void SetItemSelected(int view, UItemSelectionModel::SelectionFlags flags);
    void SetAttendedViewItem(int view);
    static bool InquiryItemSelected(const std::vector<UModelIndex>& list, const UModelIndex& index);
    static void LayoutSelRows(const UModelIndex& parent, std::vector<UModelIndex>& in, std::vector<UModelIndex>& out);
    void OnViewItemInserted(int pos, int n);
    void RemoveViewItem(int pos, int n);
    // Rows are never hidden by this control.
    void RowsHidden(const UModelIndex&, int, int) {}

private:
    // The row height every division uses: at least 1.
    int UnitRowHeight() const;
    // The first section that is not hidden, Count when all are.
    int FirstShownColumn() const;
    int FirstShownRow() const;
    // Current row to view without touching the selection (-1 outside).
    void MoveCurItem(int view, bool visible);
    void MailSelection();
    // Page Up and Page Down: the current row, selection and anchor.
    void PageTo(int target);
    int WidestRowOnScreen();
    void DeleteModifyPicture();
    void ColumnSorted();

    int mUnitRowHeight;
    std::vector<UListControlItem> mViewItems;
    int mCurViewIndex = -1;
    int mAttendedViewIndex = -1;
    int mMouseOverViewIndex = -1;
    int mAnchorViewIndex = -1;
    std::vector<UModelIndex> mHiddenRows;
    UViewHeader* mViewHeader = nullptr;
    int mSortingColumn = 0;
    int mSortOrder = 0;
    UViewSelectWidget* mViewSelectWidget = nullptr;
    int mModifyColumn = -1;
    UImage* m_pModifyImage = nullptr;
    UBkGroundWidget* m_pModifyPictrue = nullptr;
    int m_nModifyPictureId = 0;
    // The last pointer position, for moves that do not move and for the
    // row under the cursor after the content changed.
    int mLastMouseX = -1;
    int mLastMouseY = -1;

    // The position of the last row found by any list control.
    static int s_nViewIndexHint;
};
