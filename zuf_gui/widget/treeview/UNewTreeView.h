#pragma once

#include "UAbstractItemView.h"
#include "UAbstractModel.h"
#include "UTreeViewItem.h"
#include "ZufGuiExport.h"

#include <vector>

class UHeaderView;
class UViewHeader;
class UViewSelectWidget;

// The model-based tree: the rows below the root index as one scrolling list
// of equally high rows, each indented by its depth, the model's columns
// side by side. The shown rows are kept as a flat list in display order
// (depth first, each row followed by its shown subtree) that is updated in
// place on expansion, hiding, insertion, removal and sorting, so that
// painting and hit tests index rows directly and never walk the model.
class ZUF_GUI_EXPORT UNewTreeView : public UAbstractItemView
{
public:
    // Mails to the parent.
    enum : int
    {
        MAIL_SELECTION_CHANGED_BY_USER = 0x1002045,
        MAIL_NOTHING_HIT = 0x1002046,
        MAIL_EXPANSION_TOGGLED = 0x1002047,
        MAIL_ATTENDED_CHANGED = 0x1002049,
        MAIL_MOUSE_ROW_CHANGED = 0x100204A,
        MAIL_DOUBLE_CLICKED = 0x1002028,
        REQ_SORT_COLUMN = 0x1002004,
        REQ_SELECT_ALL = 0x1002061,
        REQ_SELECT_ROW = 0x1002062,
    };
    enum UTreeLevelState : int
    {
        LevelStateNormal = 0,
        LevelStateParentsFirst = 1,
    };

    UNewTreeView(UObject* parent, int id, short x, short y, short width, short height,
                 UCtrlAbstractFactory* factory);
    ~UNewTreeView() override;

    int GetType() const override { return 56; }
    bool IsEmpty() override { return mViewItems.empty(); }
    int GetContentSizeX() override;
    int GetContentSizeY() override;
    int GetUnitIncrementX() override { return 10; }
    int GetUnitIncrementY() override { return mUnitRowHeight; }
    int GetBlockIncrementX() override { return GetWidth(); }
    int GetBlockIncrementY() override { return GetHeight(); }
    bool HasTopHeader() override { return mViewHeader != nullptr; }
    int GetTopHeaderHeight() override;
    int GetLeftHeaderWidth() override;
    int GetHeaderSizeX() override { return GetLeftHeaderWidth(); }
    int GetHeaderSizeY() override;
    void ModifySize(int, int column, short width) override;
    int OnHeaderClicked(int column, int, int) override;
    URect RectToViewForIndex(const UModelIndex& index) override;
    URect EditorGeometryForIndex(const UModelIndex& index) override;
    UModelIndex ModelIndexAt(int x, int y) override;
    void SetModelIndexVisible(const UModelIndex& index) override { SetItemVisible(ViewIndex(index)); }
    void ScrollContentBy(int dx, int dy) override;
    void ScrollHeaderBy(int dx, int dy) override;
    void UpdateItemSelection(const std::vector<UModelIndex>& indexes) override;
    void OnColumnsInserted(const UChildrenChangedInfo* info) override;
    void OnColumnsRemoved(const UChildrenChangedInfo* info) override;

    void SetModel(UAbstractModel* model) override;
    void HandleChildRequest(UChildMessage* request) override;
    void ReceiveFocus(int type) override;
    void MouseMove(UMessage* msg) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    bool OnLeftPressed(unsigned long keyState) override;
    bool OnRightPressed(unsigned long keyState) override;
    bool OnUpPressed(unsigned long keyState) override;
    bool OnDownPressed(unsigned long keyState) override;
    bool OnHomePressed(unsigned long keyState) override;
    bool OnEndPressed(unsigned long keyState) override;
    bool OnPageUpPressed(unsigned long keyState) override;
    bool OnPageDownPressed(unsigned long keyState) override;
    void SelectedAll(bool select) override;
    void SetSelectionMode(SelectionMode mode) override;
    void SetSelectable(bool selectable) override;
    void SetCurItem(const UModelIndex& index, bool ensureVisible, UItemSelectionModel::SelectionFlags flags) override;
    void UpdateAttendItemOnContentResized() override;
    void OnRotation(bool up, int steps) override;
    void OnMultiEncClicked() override;
    void OnMultiEncDoubleClicked() override;
    void OnSelectionChanged(const std::vector<UModelIndex>& indexes) override;
    void OnCloseEditor() override;
    void OnLBDoubleClicked(const UModelIndex& index) override;
    void SetRootIndex(const UModelIndex& root) override;
    int RowCount() const override { return static_cast<int>(mViewItems.size()); }
    bool IsRowHidden(int row, const UModelIndex& parent) const override;
    bool HasRowsHidden() const override { return !mHiddenRows.empty(); }
    void OnContentResized() override;
    void ClearView() override;
    void OnRowsInserted(const UChildrenChangedInfo* info) override;
    void OnRowsRemoved(const UChildrenChangedInfo* info) override;
    void OnColumnSorted(int column) override;
    void OnModelIndexDeleting(const UItemSelectionRange* range) override;
    void OnModelDataAllDeleted() override;

    virtual void SetRowHidden(const UModelIndex& index, bool hide, bool refresh);
    virtual void SetRowHidden(int row, const UModelIndex& parent, bool hide, bool refresh);
    virtual void SetColumnHidden(int column, bool hidden);
    virtual bool Expand(int position);
    virtual void SetCurItem(int position, bool select, bool notify, bool ensureVisible);
    // Scrolls the row into view; false when nothing moved.
    virtual bool SetItemVisible(int position);
    virtual void UpdateItem(int position);
    virtual void UpdateItem(const UModelIndex& index);
    virtual void UpdateFromItem(int position);
    virtual void UpdateFromItem(const UModelIndex& index);
    virtual void SetItemSelected(int position, UItemSelectionModel::SelectionFlags flags);
    virtual void SetItemSelected(const UModelIndex& index, bool select);
    virtual void SetItemSelected(int position, bool select);
    virtual int ViewIndex(const UModelIndex& index);
    // The position whose expander box holds the screen point, else -1.
    virtual int DecorationAt(int x, int y);
    // The expander box relative to the row's indented left edge.
    virtual URect GetDecorationRect(int position);
    virtual void RowsInserted(const UModelIndex& parent, int first, int last);
    virtual void RowsRemoved(const UModelIndex& parent, int first, int last);
    virtual bool Collapse(int position);
    // The cell relative to the viewport; empty for a row not shown.
    virtual URect GetCellGeometry(const UModelIndex& index);
    // Builds the children of the item at position, or the top level for -1.
    // On a list that still has items, the top level keeps none of their
    // expansion: every item it keeps comes out collapsed, with no subtree.
    virtual void Layout(int position);
    // Sorts the model by the column at a visual position; the new order
    // (1 ascending, -1 descending), 0 when no sort ran.
    virtual int SortColumn(int visualColumn);

    // 1 expanded, -1 collapsed, 0 nothing changed.
    int ToggleExpand(int position);
    UModelIndex ModelIndex(int position) const;
    UModelIndex ViewIndexToModelIndex(int position) const { return ModelIndex(position); }
    // A default item outside the list.
    UTreeViewItem GetViewItem(int position) const;
    UTreeViewItem GetViewItem(const UModelIndex& index);
    int GetCurItem() const { return mCurViewIndex; }
    UModelIndex GetCurRow() const { return ModelIndex(mCurViewIndex); }
    int GetAnchorItem() const { return mAnchorViewIndex; }
    int GetAttendedItem() const { return mAttendedViewItem; }
    void SetAttendedItem(int position) { mAttendedViewItem = position; }
    // Repaints the old and the new attended row and tells the parent.
    void SetAttendedViewItem(int position);
    int GetMouseViewItem() const { return mMouseViewItem; }
    bool IsLeftButtonPressed() const { return mLBPressed; }
    int GetSelectedRowCount() const;
    // The selected indexes; ordered by row, or with the parents-first
    // level state every row after its selected children (rows whose parent
    // is neither the root nor selected follow, by row, at the end).
    void GetSelectedRows(std::vector<UModelIndex>& out, bool ordered) const;
    bool CalculateIsSelectedAll() const;
    static bool InquiryItemSelected(const std::vector<UModelIndex>& list, const UModelIndex& index);
    // The check-box column left of the rows; before CreateHeader.
    void CreateViewSelectWidget(int width, bool withHeader);
    UViewSelectWidget* GetViewSelectWidget() const { return mViewSelectWidget; }
    void OnReqViewWidgetSelectItem(int box, bool checked);
    void OnReqViewWidgetSelectAll(bool select);
    bool ItemAttended(const UModelIndex& index);
    // (level + 1 when the root is decorated, else level) x the indentation.
    int IndentationForItem(const UTreeViewItem& item) const;
    int IndentationForItem(int position) const;
    int GetIndentation() const { return mIndentation; }
    bool RootIsDecorated() const { return mRootIsDecorated; }
    void SetRootIsDecorated(bool on);
    int GetDecorationWidth() const { return mDecorationWidth; }
    int GetUnitRowHeight() const { return mUnitRowHeight; }
    void SetUnitRowHeight(int height) { mUnitRowHeight = height; }
    void SetLevelState(UTreeLevelState state) { mLevelState = state; }
    UTreeLevelState GetLevelState() const { return mLevelState; }
    int GetSortingColumn() const { return mSortingColumn; }
    UAbstractModel::SortOrder GetSortOrder() const { return mSortOrder; }
    // The first row on screen and how far it is scrolled out of view; -1
    // when there are no rows or the offset lies beyond them.
    int FirstVisibleItem(int offsetY, int& remainder) const;
    int RowRelativeCoordinateY(int position) const;
    int ColumnRelativeCoordinateX(int column) const;
    // The position of the row at y relative to the view's top, -1 when none.
    int ViewItemAt(int y);
    // The row's band in screen coordinates, for repainting.
    URect GetItemRect(int position);
    // Builds the column-title row: count columns of the given widths, the
    // titles, icons and tips the model's header gives.
    void CreateHeader(int count, const short* widths);
    UViewHeader* GetViewHeader() const { return mViewHeader; }
    // The shown (visibleOnly) or all columns of the header; 0 without one.
    int ColumnCount(bool visibleOnly) const;
    bool BeSingleColumn() const;
    // The header's section size; 0 without a header.
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    void ReSetColumnWidth(int column, int width);
    // Scrolls back when rows went away below the content; false when
    // nothing moved.
    bool UpdateRefreshItem();

protected:
    // Makes the position current (-1 outside the list) without touching
    // the selection, scrolling it into view when asked.
    void MoveCurItem(int position, bool ensureVisible);
    // The row height every division uses: at least 1.
    int UnitRowHeight() const;
    int ShownColumn() const;
    void UpdateChildCount(int position, int delta);
    void RemoveViewItem(int position, int n);
    void OnViewItemInserted(int position, int n);
    // Where a child row of the item at parentPosition (-1: the root's)
    // with the given row goes: after the subtrees of its earlier siblings.
    int InsertionPoint(int parentPosition, int row) const;
    void ColumnSorted();
    std::vector<UTreeViewItem>& ViewItems() { return mViewItems; }

private:
    // The end (exclusive) of the span of the parent's items.
    int SpanEnd(int parentPosition) const;
    // Drops the view items and hidden-row entries of the rows first..last
    // under parent, and of their subtrees, while their nodes still live.
    void HandleViewWidgetSelectWork();
    void CalculateVisibleItemSelectFeature(std::vector<bool>& states, int& offset) const;
    void LayoutSelRows(const UModelIndex& parent, std::vector<UModelIndex>& remaining,
                       std::vector<UModelIndex>& out) const;
    // The first position on screen, -1 when none.
    int FirstShownPosition() const;
    // Selects the shown rows upper..lower and nothing else.
    void SelectShownRows(int upper, int lower);
    // Selects the range from the upper to the lower of anchor and p.
    void SelectRangeTo(int p);
    void MailSelectionChanged() { MailToParent(MAIL_SELECTION_CHANGED_BY_USER, 0, 0); }
    // The widest row on screen, for a view of one column without titles.
    int WidestRowOnScreen();
    void ForgetDeletedRows(const UModelIndex& parent, int first, int last);
    bool UnderDeletedRows(UModelIndex index, const UModelIndex& parent, int first, int last);

    std::vector<UTreeViewItem> mViewItems;
    int mCurViewIndex = -1;
    int mAnchorViewIndex = -1;
    bool mRootIsDecorated = true;
    int mUnitRowHeight;
    int mAttendedViewItem = -1;
    int mMouseViewItem = -1;
    std::vector<UModelIndex> mHiddenRows;
    int mDecorationWidth = 20;
    int mIndentation = 20;
    int mSortingColumn = 0;
    UAbstractModel::SortOrder mSortOrder = UAbstractModel::NoSort;
    UTreeLevelState mLevelState = LevelStateNormal;
    UViewHeader* mViewHeader = nullptr;
    UViewSelectWidget* mViewSelectWidget = nullptr;
    bool mLBPressed = false;
    // The last mouse position seen, for moves that do not move and for the
    // row under the cursor after the content changed.
    int mLastMouseX = -1;
    int mLastMouseY = -1;

    // The position of the last row found by any tree view.
    static int s_nViewIndexHint;
};
