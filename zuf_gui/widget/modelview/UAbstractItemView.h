#pragma once

#include "UItemSelectionModel.h"
#include "UModelIndex.h"
#include "UScrollArea.h"
#include "ZufGuiExport.h"

#include <map>
#include <set>
#include <vector>

class UAbstractDelegate;
class UAbstractModel;
class UHeaderView;
class UMultiEncoderResApplicant;
struct UChildItemSortedInfo;
struct UChildrenChangedInfo;
struct UItemSelectionRange;

// The base of the model-based item views: a scroll area over a model with a
// root index, a selection model (a child object), header views and
// delegates (owned) and at most one open cell editor. It turns the model's
// published messages into calls of its virtual operations, routes encoder
// and key events, opens, moves and closes cell editors and keeps the editor
// in place while the content scrolls. Laying out, drawing and hit-testing
// rows is the concrete views' business: the base answers those operations
// neutrally (no rows, no cell, empty rectangles) until a view gives them.
class ZUF_GUI_EXPORT UAbstractItemView : public UScrollArea
{
public:
    enum SelectionMode : int
    {
        NoSelection = 0,
        SingleSelection = 1,
        MultiSelection = 2,
        ExtendedSelection = 3,
        // The views that show a select column show it in multiple selection.
        CheckBoxSelection = MultiSelection,
    };
    // Messages and requests the view sends to its parent.
    enum : int
    {
        MAIL_SCROLLING_FINISHED = 0x1002068,
        MAIL_SELECTION_CHANGED = 0x1002077,
        MAIL_ENCODER_ROTATED = 0x1002085,
        REQ_EDITOR_FOCUS_IN = 0x1002011,
        REQ_EDITOR_FOCUS_OUT = 0x1002010,
        REQ_EDITING_FOCUS_LOST = 0x1002078,
        MSG_ENCODER_ROTATION = 0x100100D,
        MSG_ENCODER_CLICKED = 0x1001109,
        MSG_ENCODER_DOUBLE_CLICKED = 0x100110A,
        ID_MULTI_ENCODER_MANAGER = 0x1000005,
    };

    UAbstractItemView(UObject* parent, int id, short x, short y, short width, short height,
                      UCtrlAbstractFactory* factory);
    ~UAbstractItemView() override;

    void HandleMessage(UMessage* msg) override;
    void HandleSubscribedMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    void LoseFocus() override;
    void ProcessCharMsg(UMessage* msg) override;
    void SetEditable(bool editable) override;
    void OnMouseIn(UMessage* msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBDoubleClick(UMessage* msg) override;
    void SetOffsetX(int offset) override;
    void SetOffsetY(int offset) override;
    void OnScrollBarScrolling(int x, int y) override;

    virtual void SetRootIndex(const UModelIndex& root) { mRootIndex = root; }
    // The base keeps no row delegates.
    virtual bool SetRowDelegate(int row, UAbstractDelegate* del);
    // Owned from then on; false (and the delegate freed) when it cannot be
    // stored.
    virtual bool SetColumnDelegate(int column, UAbstractDelegate* del);
    // The row's, else the column's, else the default delegate.
    virtual UAbstractDelegate* DelegateForIndex(const UModelIndex& index) const;
    virtual void SelectedAll(bool) {}
    // Not owned; it gets the view's model.
    virtual void SetSelectionModel(UItemSelectionModel* selection);
    virtual void SetSelectionMode(SelectionMode mode) { mSelectionMode = mode; }
    virtual void SetSelectable(bool selectable);
    // Not owned.
    virtual void SetModel(UAbstractModel* model);
    virtual bool IsIndexHidden(const UModelIndex& index) const;
    virtual bool IsRowHidden(int, const UModelIndex&) const { return false; }
    // The rows the view shows.
    virtual int RowCount() const { return 0; }
    virtual bool IsColumnHidden(int column) const;
    // The selection less the hidden cells.
    virtual void GetSelectedIndexes(std::vector<UModelIndex>& out) const;
    // The cell at a screen point.
    virtual UModelIndex ModelIndexAt(int, int) { return UModelIndex(); }
    virtual bool ModelIndexSelected(const UModelIndex& index) const;
    virtual bool ScrollXTo(int x, bool notify);
    virtual bool ScrollYTo(int y, bool notify);
    virtual void ScrollContentBy(int dx, int dy);
    virtual void ScrollingFinished();
    virtual void SetHScrollBarStyle(UScrollType style) { UScrollArea::SetHScrollBarStyle(style); }
    virtual void SetVScrollBarStyle(UScrollType style) { UScrollArea::SetVScrollBarStyle(style); }
    virtual void UpdateAttendItemOnContentResized() {}
    virtual void OnContentResized();
    virtual void OnContentScrolled() { SetContentScrolling(); }
    virtual void UpdateView();
    virtual void SetModelIndexVisible(const UModelIndex&) {}
    using UScrollArea::SetMoving;
    // Closes the editor, then moves vertically.
    virtual void SetMoving(bool on);
    virtual void SetCurItem(const UModelIndex&, bool, UItemSelectionModel::SelectionFlags) {}
    virtual bool OpenEditor(const UModelIndex& index);
    virtual void OnRotation(bool, int) {}
    virtual void OnMultiEncClicked() {}
    virtual void OnMultiEncDoubleClicked() {}
    virtual void OnModelIndexDataChanged(const UModelIndex& index);
    virtual void OnRowsInserted(const UChildrenChangedInfo*) {}
    virtual void OnRowsRemoved(const UChildrenChangedInfo*) {}
    virtual void OnColumnsInserted(const UChildrenChangedInfo*) {}
    virtual void OnColumnsRemoved(const UChildrenChangedInfo*) {}
    virtual void OnColumnSorted(int) {}
    virtual bool OnChildItemsSorted(UChildItemSortedInfo* info);
    virtual void ClearView();
    // Repaint the cells in their selection state.
    virtual void UpdateItemSelection(const std::vector<UModelIndex>&) {}
    // The cell's rectangle relative to the view.
    virtual URect RectToViewForIndex(const UModelIndex&) { return URect(); }
    virtual URect EditorGeometryForIndex(const UModelIndex& index) { return RectToViewForIndex(index); }
    virtual void OnSelectionChanged(const std::vector<UModelIndex>& indexes);
    virtual void CloseEditor();
    virtual void OnCloseEditor() {}
    virtual void OnLBDoubleClicked(const UModelIndex&) {}
    virtual void CommandModelToPrepareData() {}
    virtual void ScrollHeaderBy(int, int) {}
    virtual void OnEditorEditing() {}
    virtual bool OnMoveEditorToLeft() { return false; }
    virtual bool OnMoveEditorToRight() { return false; }
    virtual bool OnMoveEditorToUp();
    virtual bool OnMoveEditorToDown();
    virtual bool OnMoveEditorToNext() { return OnMoveEditorToDown(); }
    virtual bool OnMoveEditorToFront() { return OnMoveEditorToUp(); }
    virtual bool HasRowsHidden() const { return false; }
    virtual bool HasIndexSelected() const;
    virtual bool HasIndexHidden() const { return HasRowsHidden() || HasColumnHidden(); }
    virtual bool HasColumnHidden() const;
    virtual UAbstractDelegate* GetRowDelegate(const UModelIndex& index) const;
    virtual UAbstractDelegate* GetColumnDelegate(const UModelIndex& index) const;
    virtual void OnModelIndexDeleting(const UItemSelectionRange* range);
    virtual void OnModelDataAllDeleted();
    virtual void OnModelDeleting();

    UAbstractModel* GetModel() const { return m_pModel; }
    const UModelIndex& GetRootIndex() const { return mRootIndex; }
    SelectionMode GetSelectionMode() const { return mSelectionMode; }
    bool IsEditable() const { return mEditable; }
    bool IsSortable() const { return mSortable; }
    void SetSortable(bool sortable) { mSortable = sortable; }
    void SetDoubleClickFlag(bool on) { mDoubleClickFlag = on; }
    // Owned from then on; a null delegate is refused and the old one kept.
    void SetDefaultDelegate(UAbstractDelegate* del);
    UAbstractDelegate* GetDefaultDelegate() const { return m_pDefaultDelegate; }
    UItemSelectionModel* GetSelectionModel() const { return m_pSelectionModel; }
    UHeaderView* GetHorizontalHeaderView() const { return m_pHHeader; }
    UHeaderView* GetVerticalHeaderView() const { return m_pVHeader; }
    UWidget* GetEditor() const { return m_pEditor; }
    // Claims the encoders while the mouse is over the view.
    void CaptureMultiEncRes();
    void ReleaseMultiEncRes();
    UMultiEncoderResApplicant* GetMultiEncApplicant() const { return m_pMultiEncApplicant; }

    // Column widths and hidden columns kept by the view's owner until the
    // view sizes its columns through a horizontal header; with a header its
    // hidden sections count.
    void SetColumnHidden(int column, bool hidden);
    // 0 for a column without a width.
    int GetColumnWidth(int column) const;
    void SetColumnWidths(const std::vector<int>& widths) { m_ColumnWidths = widths; }
    // The sum of the widths of the columns that are not hidden.
    int ShownColumnsWidth() const;
    // Selects or deselects one cell through the selection model.
    void SetModelIndexSelected(const UModelIndex& index, bool selected);

protected:
    bool IsSelectable() const { return mSelectable; }
    UModelIndex& GetEditingModelIndex() { return mEditingIndex; }
    // Owned from then on; the one held before is deleted.
    void SetHorizontalHeaderView(UHeaderView* header);
    void SetVerticalHeaderView(UHeaderView* header);

private:
    // Repaints a rectangle given relative to the view.
    void InvalidateViewRect(const URect& rect);
    // Deletes the editor without committing its text, when its cell or its
    // model goes; repaintCell asks the cell's geometry, which a freed node
    // cannot give.
    void DropEditor(bool repaintCell);
    bool MoveEditorVertically(int step);
    bool ReplaceDelegate(std::map<int, UAbstractDelegate*>& delegates, int key, UAbstractDelegate* del);

    UModelIndex mRootIndex;
    UHeaderView* m_pHHeader = nullptr;
    UHeaderView* m_pVHeader = nullptr;
    UWidget* m_pEditor = nullptr;
    UModelIndex mEditingIndex;
    UItemSelectionModel* m_pSelectionModel;
    bool mSelectable = true;
    SelectionMode mSelectionMode = SingleSelection;
    bool mSortable = true;
    UAbstractModel* m_pModel = nullptr;
    UAbstractDelegate* m_pDefaultDelegate;
    std::map<int, UAbstractDelegate*> mRowDelegates;
    std::map<int, UAbstractDelegate*> mColumnDelegates;
    bool mDoubleClickFlag = true;
    UMultiEncoderResApplicant* m_pMultiEncApplicant = nullptr;
    bool mEditable = true;
    // Set while a delegate closes the editor, so that a close reached again
    // from its focus hand-over does not delete the editor twice.
    bool m_bClosingEditor = false;
    std::set<int> m_HiddenColumns;
    std::vector<int> m_ColumnWidths;
};
