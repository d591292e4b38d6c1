/*
 * Connects a model, a selection model, delegates and one cell editor to a scrolling area. Model
 * changes arrive as published messages and are matched against this view's model before the row,
 * column or selection hooks run. Editing starts in OpenEditor, which asks the delegate for a
 * widget, and ends in CloseEditor, which commits, or in DropEditor, which discards. m_pEditor and
 * mEditingIndex describe the open editor together; focus loss, mouse presses and scroll bar moves
 * close it. Offsets change through SetOffsetX and SetOffsetY so that the headers follow the
 * content.
 */
#include "UAbstractItemView.h"

#include "UAbstractDelegate.h"
#include "UAbstractModel.h"
#include "UChildItemSortedInfo.h"
#include "UChildMessage.h"
#include "UChildrenChangedInfo.h"
#include "UException.h"
#include "UHeaderView.h"
#include "UID.h"
#include "UItemSelectionRange.h"
#include "UMail.h"
#include "UMessage.h"
#include "UModelMessages.h"
#include "UMultiEncoderResApplicant.h"
#include "UPoint.h"
#include "USelectionChangedInfo.h"
#include "UWidget.h"

#include <algorithm>
#include <new>

namespace
{
// Callers return or carry on by themselves after the report, so each has to deal with the bad
// value on its own.
void ReportView(const char* text)
{
    UException::Assert(text, "", __FILE__, __LINE__);
}

// LParam holds the address of the sender's record. The type is not checked, so T has to be the one
// that belongs to the message.
template <class T> const T* Record(const UMessage* msg)
{
    return reinterpret_cast<const T*>(msg->LParam);
}

// The widget state whose paste image an editor over a transparent view shows.
constexpr int kEditorActivatedState = 18;
} // namespace

UAbstractItemView::UAbstractItemView(UObject* parent, int id, short x, short y, short width, short height,
                                     UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, x, y, width, height, factory),
      m_pSelectionModel(new UItemSelectionModel(this, nullptr)), m_pDefaultDelegate(new UAbstractDelegate)
{
    // The subscription names no model, so messages of other models can arrive too; the handlers
    // sort them out by comparing the model.
    for (int message : {ModelMessages::DataChanged, ModelMessages::RowsInserted, ModelMessages::RowsRemoved,
                        ModelMessages::ColumnsInserted, ModelMessages::ColumnsRemoved, ModelMessages::ColumnSorted,
                        ModelMessages::SelectionChanged, ModelMessages::AllDataReleasing,
                        ModelMessages::ModelDestroying, ModelMessages::IndexesDeleting,
                        ModelMessages::ChildItemsSorted})
        SubscribeMessage(message);
    InitFocus();
}

UAbstractItemView::~UAbstractItemView()
{
    // Done first so that a published message cannot reach the view while its delegates and headers
    // are being freed.
    UnSubscribeAll();
    delete m_pDefaultDelegate;
    delete m_pHHeader;
    delete m_pVHeader;
    // A delegate stored under two keys would be deleted twice, so each key needs an object of its
    // own.
    for (auto& entry : mRowDelegates)
        delete entry.second;
    for (auto& entry : mColumnDelegates)
        delete entry.second;
    delete m_pMultiEncApplicant;
    m_pMultiEncApplicant = nullptr;
}

// ---- model, selection and delegates ----

void UAbstractItemView::SetModel(UAbstractModel* model)
{
    if (model == m_pModel)
        return;
    m_pModel = model;
    SetContentResizing();
    if (m_pSelectionModel != nullptr)
        m_pSelectionModel->SetModel(model);
}

void UAbstractItemView::SetSelectionModel(UItemSelectionModel* selection)
{
    m_pSelectionModel = selection;
    if (selection != nullptr)
        selection->SetModel(m_pModel);
}

void UAbstractItemView::SetSelectable(bool selectable)
{
    if (selectable == mSelectable)
        return;
    mSelectable = selectable;
    // The selection made so far goes with the flag; GetSelectedIndexes also answers an empty list
    // while it is off.
    if (!selectable && m_pSelectionModel != nullptr)
        m_pSelectionModel->Clear(true);
}

void UAbstractItemView::SetDefaultDelegate(UAbstractDelegate* del)
{
    // Freed first and then stored, the delegate held would dangle; a null
    // one would be called through by the editor operations.
    if (del == nullptr)
    {
        ReportView("del");
        return;
    }
    if (del == m_pDefaultDelegate)
        return;
    delete m_pDefaultDelegate;
    m_pDefaultDelegate = del;
}

bool UAbstractItemView::ReplaceDelegate(std::map<int, UAbstractDelegate*>& delegates, int key, UAbstractDelegate* del)
{
    if (key < 0)
    {
        // The view owns what it is given, stored or not.
        delete del;
        return false;
    }
    // A new key starts with a null slot, which delete accepts. Setting the same delegate again
    // keeps it; freeing it first would leave the slot dangling.
    UAbstractDelegate*& slot = delegates[key];
    if (slot != del)
    {
        delete slot;
        slot = del;
    }
    return true;
}

bool UAbstractItemView::SetRowDelegate(int, UAbstractDelegate*)
{
    return false;
}

bool UAbstractItemView::SetColumnDelegate(int column, UAbstractDelegate* del)
{
    if (del == nullptr)
    {
        ReportView("del");
        return false;
    }
    // With a header the column is translated before it becomes the key. A negative result makes
    // ReplaceDelegate delete the delegate and answer false.
    const int key = m_pHHeader != nullptr ? m_pHHeader->VisualAtVisiblePos(column) : column;
    return ReplaceDelegate(mColumnDelegates, key, del);
}

UAbstractDelegate* UAbstractItemView::GetRowDelegate(const UModelIndex& index) const
{
    if (!index.IsValid())
        return nullptr;
    const auto at = mRowDelegates.find(index.Row());
    return at != mRowDelegates.end() ? at->second : nullptr;
}

UAbstractDelegate* UAbstractItemView::GetColumnDelegate(const UModelIndex& index) const
{
    if (!index.IsValid())
        return nullptr;
    const auto at = mColumnDelegates.find(index.Column());
    return at != mColumnDelegates.end() ? at->second : nullptr;
}

// A row's delegate wins over a column's, and a cell with neither gets the default, which
// SetDefaultDelegate keeps from becoming null.
UAbstractDelegate* UAbstractItemView::DelegateForIndex(const UModelIndex& index) const
{
    if (UAbstractDelegate* row = GetRowDelegate(index))
        return row;
    if (UAbstractDelegate* column = GetColumnDelegate(index))
        return column;
    return m_pDefaultDelegate;
}

void UAbstractItemView::SetHorizontalHeaderView(UHeaderView* header)
{
    if (header != m_pHHeader)
        delete m_pHHeader;
    m_pHHeader = header;
}

void UAbstractItemView::SetVerticalHeaderView(UHeaderView* header)
{
    if (header != m_pVHeader)
        delete m_pVHeader;
    m_pVHeader = header;
}

// ---- hidden and selected cells ----

bool UAbstractItemView::IsColumnHidden(int column) const
{
    // With a header its sections decide alone; m_HiddenColumns counts only while there is none.
    // SetColumnHidden writes to the same side that is read here.
    if (m_pHHeader != nullptr)
        return m_pHHeader->IsSectionHidden(column);
    return m_HiddenColumns.count(column) != 0;
}

bool UAbstractItemView::HasColumnHidden() const
{
    if (m_pHHeader != nullptr)
        return m_pHHeader->HasHiddenSection();
    return !m_HiddenColumns.empty();
}

bool UAbstractItemView::IsIndexHidden(const UModelIndex& index) const
{
    return IsRowHidden(index.Row(), index.Parent()) || IsColumnHidden(index.Column());
}

void UAbstractItemView::SetColumnHidden(int column, bool hidden)
{
    if (m_pHHeader != nullptr)
        m_pHHeader->SetSectionHidden(column, hidden);
    else if (hidden)
        m_HiddenColumns.insert(column);
    else
        m_HiddenColumns.erase(column);
}

int UAbstractItemView::GetColumnWidth(int column) const
{
    return column >= 0 && column < static_cast<int>(m_ColumnWidths.size()) ? m_ColumnWidths[static_cast<size_t>(column)]
                                                                             : 0;
}

int UAbstractItemView::ShownColumnsWidth() const
{
    // Widths of 40, 60 and 50 with column 1 hidden give 90.
    int width = 0;
    for (size_t c = 0; c < m_ColumnWidths.size(); ++c)
        if (!IsColumnHidden(static_cast<int>(c)))
            width += m_ColumnWidths[c];
    return width;
}

bool UAbstractItemView::ModelIndexSelected(const UModelIndex& index) const
{
    return m_pSelectionModel != nullptr && m_pSelectionModel->IsSelected(index);
}

void UAbstractItemView::SetModelIndexSelected(const UModelIndex& index, bool selected)
{
    // An index of another model is ignored, since its row and column would mean nothing in this
    // one.
    if (m_pSelectionModel == nullptr || !index.IsValid() || index.Model() != m_pModel)
        return;
    m_pSelectionModel->Select(index, selected ? UItemSelectionModel::SelectFlag : UItemSelectionModel::DeselectFlag);
}

void UAbstractItemView::GetSelectedIndexes(std::vector<UModelIndex>& out) const
{
    out.clear();
    if (m_pSelectionModel == nullptr || !mSelectable)
        return;
    const std::vector<UModelIndex>& list = m_pSelectionModel->SelectedList();
    if (list.empty())
        return;
    if (!HasIndexHidden())
    {
        out = list;
        return;
    }
    for (const UModelIndex& index : list)
    {
        bool hidden = false;
        // A cell is left out when it or an ancestor is hidden: a selected child of a hidden row 3
        // stays in the selection model but is not listed.
        for (UModelIndex at = index; at.IsValid() && !hidden; at = at.Parent())
            hidden = IsIndexHidden(at);
        if (!hidden)
            out.push_back(index);
    }
}

bool UAbstractItemView::HasIndexSelected() const
{
    if (m_pSelectionModel == nullptr || !m_pSelectionModel->HasSelection())
        return false;
    if (!HasIndexHidden())
        return true;
    std::vector<UModelIndex> shown;
    GetSelectedIndexes(shown);
    return !shown.empty();
}

// ---- published model messages ----

void UAbstractItemView::HandleSubscribedMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case ModelMessages::DataChanged:
    {
        const UModelIndex* index = Record<UModelIndex>(msg);
        if (index != nullptr && index->Model() == m_pModel && m_pModel != nullptr)
            OnModelIndexDataChanged(*index);
        return;
    }
    case ModelMessages::RowsInserted:
    case ModelMessages::RowsRemoved:
    case ModelMessages::ColumnsInserted:
    case ModelMessages::ColumnsRemoved:
    {
        const UChildrenChangedInfo* info = Record<UChildrenChangedInfo>(msg);
        if (info == nullptr || m_pModel == nullptr || info->m_pModel != m_pModel)
            return;
        if (msg->Message == ModelMessages::RowsInserted)
            OnRowsInserted(info);
        else if (msg->Message == ModelMessages::RowsRemoved)
            OnRowsRemoved(info);
        else if (msg->Message == ModelMessages::ColumnsInserted)
            OnColumnsInserted(info);
        else
            OnColumnsRemoved(info);
        return;
    }
    case ModelMessages::ColumnSorted:
        if (m_pModel != nullptr && msg->LParam == reinterpret_cast<long long>(m_pModel))
            OnColumnSorted(msg->WParam);
        return;
    case ModelMessages::ChildItemsSorted:
        if (OnChildItemsSorted(const_cast<UChildItemSortedInfo*>(Record<UChildItemSortedInfo>(msg))))
            UMail::MessageBeHandled(msg);
        return;
    case ModelMessages::IndexesDeleting:
        OnModelIndexDeleting(Record<UItemSelectionRange>(msg));
        return;
    case ModelMessages::SelectionChanged:
    {
        const USelectionChangedInfo* info = Record<USelectionChangedInfo>(msg);
        if (info == nullptr || m_pModel == nullptr || info->m_pModel != m_pModel)
            return;
        OnSelectionChanged(info->m_Indexes);
        // Selecting another cell ends the edit. Without an open editor mEditingIndex is invalid,
        // and CloseEditor returns at once.
        if (m_pSelectionModel != nullptr && !m_pSelectionModel->IsSelected(mEditingIndex))
            CloseEditor();
        MailToParent(MAIL_SELECTION_CHANGED, 0, 0);
        return;
    }
    case ModelMessages::AllDataReleasing:
        if (m_pModel != nullptr && msg->LParam == reinterpret_cast<long long>(m_pModel))
            OnModelDataAllDeleted();
        return;
    case ModelMessages::ModelDestroying:
        if (m_pModel != nullptr && msg->LParam == reinterpret_cast<long long>(m_pModel))
            OnModelDeleting();
        return;
    default:
        UScrollArea::HandleSubscribedMessage(msg);
        return;
    }
}

void UAbstractItemView::OnModelIndexDataChanged(const UModelIndex& index)
{
    URect rect = RectToViewForIndex(index);
    // Clipped to the view: a cell from (-10, 5) to (50, 25) in a view 40 wide and 100 high
    // repaints (0, 5) to (40, 25). A cell wholly outside is left without a positive width or
    // height and is skipped.
    rect = URect(std::max(rect.Left(), 0), std::max(rect.Top(), 0), std::min(rect.Right(), static_cast<int>(GetWidth())),
                 std::min(rect.Bottom(), static_cast<int>(GetHeight())));
    if (rect.Width() > 0 && rect.Height() > 0)
        InvalidateViewRect(rect);
}

bool UAbstractItemView::OnChildItemsSorted(UChildItemSortedInfo* info)
{
    if (info == nullptr || m_pModel == nullptr || info->m_pModel != m_pModel)
        return false;
    if (m_pSelectionModel != nullptr && mSelectable)
        m_pSelectionModel->AdjustOnChildItemsSorted(info, std::vector<int>(info->m_NewPositions));
    return true;
}

void UAbstractItemView::OnModelIndexDeleting(const UItemSelectionRange* range)
{
    // A range of another model says nothing of ours, even where both
    // parents are the root.
    if (range == nullptr || !range->IsValid() || m_pModel == nullptr || range->m_TopLeft.Model() != m_pModel)
        return;
    if (m_pSelectionModel != nullptr && m_pSelectionModel->HasSelection())
        m_pSelectionModel->OnIndexesDeleting(range);
    if (!mEditingIndex.IsValid())
        return;
    // The edited cell, or a row below a deleted one, goes: its editor is
    // dropped without committing into a node that is about to be freed.
    const UModelIndex parent = range->m_TopLeft.Parent();
    UModelIndex at = mEditingIndex;
    bool own = true;
    // Climbs from the edited cell until it stands directly under the deleted range's parent. Say
    // rows 3 to 5 of the root go while a child of row 4 is edited: the first round finds row 4 as
    // the parent, the second has row 4 in hand with the root above it, and 4 lies in 3 to 5.
    // Columns matter for the edited cell itself, not for its ancestors.
    for (UModelIndex up = at.Parent();; at = up, up = at.Parent(), own = false)
    {
        if (up == parent)
        {
            const bool inRows = at.Row() >= range->m_TopLeft.Row() && at.Row() <= range->m_BottomRight.Row();
            const bool inColumns =
                !own || (at.Column() >= range->m_TopLeft.Column() && at.Column() <= range->m_BottomRight.Column());
            if (inRows && inColumns)
                DropEditor(true);
            return;
        }
        // Tested after the comparison, because the root is an invalid index and can itself be the
        // range's parent.
        if (!up.IsValid())
            return;
    }
}

void UAbstractItemView::OnModelDataAllDeleted()
{
    ClearView();
    if (m_pSelectionModel != nullptr)
        m_pSelectionModel->Clear(false);
    InvalidateRegion(nullptr);
}

void UAbstractItemView::OnModelDeleting()
{
    // The editor's cell and the root belong to the model that goes; the
    // whole view is repainted below.
    DropEditor(false);
    mRootIndex = UModelIndex();
    m_pModel = nullptr;
    if (m_pSelectionModel != nullptr)
        m_pSelectionModel->Reset();
    InvalidateRegion(nullptr);
}

void UAbstractItemView::OnSelectionChanged(const std::vector<UModelIndex>& indexes)
{
    // The list in the message can name cells that are no longer selected and so are missing from
    // SelectedList; both are updated.
    if (!indexes.empty())
        UpdateItemSelection(indexes);
    if (m_pSelectionModel != nullptr)
        UpdateItemSelection(m_pSelectionModel->SelectedList());
}

void UAbstractItemView::ClearView()
{
    CloseEditor();
    mEditingIndex = UModelIndex();
    OnContentResized();
    OnContentScrolled();
}

void UAbstractItemView::OnContentResized()
{
    UpdateAttendItemOnContentResized();
    CommandModelToPrepareData();
    SetContentResizing();
}

void UAbstractItemView::UpdateView()
{
    InvalidateRegion(nullptr);
    SetContentResizing();
}

// ---- encoder, keys, mouse and focus ----

void UAbstractItemView::HandleMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_ENCODER_ROTATION:
        // A low byte of 3 in WParam becomes true for OnRotation. The low half of LParam is read as
        // signed, so 0xFFFFFFFF is -1.
        OnRotation((msg->WParam & 0xFF) == 3, static_cast<int>(static_cast<int32_t>(msg->LParam & 0xFFFFFFFF)));
        MailToParent(MAIL_ENCODER_ROTATED, 0, 0);
        return;
    case MSG_ENCODER_CLICKED:
        OnMultiEncClicked();
        return;
    case MSG_ENCODER_DOUBLE_CLICKED:
        OnMultiEncDoubleClicked();
        return;
    default:
        UScrollArea::HandleMessage(msg);
        return;
    }
}

void UAbstractItemView::HandleChildRequest(UChildMessage* request)
{
    switch (request->Message)
    {
    case REQ_EDITOR_FOCUS_IN:
        OnEditorEditing();
        request->Result = RequestToParent(REQ_EDITOR_FOCUS_IN, request->WParam, request->LParam);
        return;
    case REQ_EDITOR_FOCUS_OUT:
        // The parent gets the address of the member itself: closing the editor during the request
        // empties the index it points to. DropEditor clears the index before it gives up the
        // focus, so no loss is reported then.
        if (mEditingIndex.IsValid())
            request->Result = RequestToParent(REQ_EDITING_FOCUS_LOST, reinterpret_cast<long long>(&mEditingIndex));
        return;
    default:
        UScrollArea::HandleChildRequest(request);
        return;
    }
}

void UAbstractItemView::ProcessCharMsg(UMessage* msg)
{
    if (!IsFocusActive())
        ReportView("IsFocusActive()");
    UGraphObject* focused = GetFocus();
    if (focused == nullptr || m_pEditor == nullptr || focused != m_pEditor)
    {
        UScrollArea::ProcessCharMsg(msg);
        return;
    }
    // Keys stay with the editor unless its ToTransferFocus gives them up.
    if (msg->Message != UWidget::MSG_CHAR || !m_pEditor->ToTransferFocus(msg))
    {
        m_pEditor->ProcessCharMsg(msg);
        return;
    }
    switch (static_cast<int32_t>(msg->LParam & 0xFFFFFFFF))
    {
    case KEY_TAB:
        // The second byte of WParam holds the modifier: 0x0100 gives 1 and moves back. Where the
        // editor cannot move, Tab hands the focus on, while the keys below ignore the result.
        if (((msg->WParam >> 8) & 0xFF) == 1)
        {
            if (!OnMoveEditorToFront())
                DeliverFocusBackward();
        }
        else if (!OnMoveEditorToNext())
            DeliverFocusForward();
        return;
    case KEY_ENTER: OnMoveEditorToNext(); return;
    case KEY_UP: OnMoveEditorToUp(); return;
    case KEY_DOWN: OnMoveEditorToDown(); return;
    case KEY_LEFT: OnMoveEditorToLeft(); return;
    case KEY_RIGHT: OnMoveEditorToRight(); return;
    default: return;
    }
}

void UAbstractItemView::SetEditable(bool editable)
{
    UScrollArea::SetEditable(editable);
    // OpenEditor reads this flag; storing it does not close an editor that is already open.
    mEditable = editable;
}

void UAbstractItemView::CaptureMultiEncRes()
{
    // Made on demand, because ReleaseMultiEncRes deletes it whenever the mouse leaves.
    if (m_pMultiEncApplicant == nullptr)
        m_pMultiEncApplicant = new UMultiEncoderResApplicant(this, ID_MULTI_ENCODER_MANAGER);
    if (m_pMultiEncApplicant->CapturingResStatus() != RES_USING)
        m_pMultiEncApplicant->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
}

void UAbstractItemView::ReleaseMultiEncRes()
{
    delete m_pMultiEncApplicant;
    m_pMultiEncApplicant = nullptr;
}

void UAbstractItemView::OnMouseIn(UMessage* msg)
{
    UScrollArea::OnMouseIn(msg);
    // The encoder is applied for while the mouse is over the view, and the applicant is dropped in
    // OnMouseOut.
    CaptureMultiEncRes();
}

void UAbstractItemView::OnMouseOut()
{
    UScrollArea::OnMouseOut();
    ReleaseMultiEncRes();
}

void UAbstractItemView::MouseLBDown(UMessage* msg)
{
    UScrollArea::MouseLBDown(msg);
    // Closing commits the text, so a press on the view beside the editor keeps what was typed.
    CloseEditor();
}

void UAbstractItemView::MouseLBDoubleClick(UMessage* msg)
{
    if (!mDoubleClickFlag)
        return;
    // Each coordinate is a signed 16-bit part, so 0xFFFF reads as -1 and not as 65535.
    const int x = static_cast<int16_t>(msg->LParam & 0xFFFF);
    const int y = static_cast<int16_t>((msg->LParam >> 16) & 0xFFFF);
    const UModelIndex cell = ModelIndexAt(x, y);
    if (!cell.IsValid())
        return;
    const UPoint* at = GetPosi();
    // Cell geometry is relative to the view, while the mouse position is not: x 130 in a view
    // placed at 100 gives 30. ModelIndexAt takes the position unshifted.
    const int vx = x - (at != nullptr ? at->GetX() : 0), vy = y - (at != nullptr ? at->GetY() : 0);
    const URect editing = EditorGeometryForIndex(cell);
    const bool inside = vx >= editing.Left() && vx < editing.Right() && vy >= editing.Top() && vy < editing.Bottom();
    // A double click outside the editing area, or on a cell that opens no editor, is passed on to
    // OnLBDoubleClicked.
    if (inside && OpenEditor(cell))
        return;
    OnLBDoubleClicked(cell);
}

void UAbstractItemView::LoseFocus()
{
    if (m_pEditor != nullptr && m_pEditor->GetFocusState() != 0)
    {
        CloseEditor();
        OnCloseEditor();
    }
    UScrollArea::LoseFocus();
}

// ---- editor ----

void UAbstractItemView::InvalidateViewRect(const URect& rect)
{
    const UPoint* at = GetPosi();
    // The reverse of the shift in MouseLBDoubleClick: a left edge of 10 in a view placed at 100
    // becomes 110.
    const int x = at != nullptr ? at->GetX() : 0, y = at != nullptr ? at->GetY() : 0;
    InvalidateRect(URect(rect.Left() + x, rect.Top() + y, rect.Right() + x, rect.Bottom() + y));
}

bool UAbstractItemView::OpenEditor(const UModelIndex& index)
{
    if (index.Model() == nullptr)
    {
        CloseEditor();
        return false;
    }
    if (index != mEditingIndex)
        CloseEditor();
    if (!mEditable)
        return false;
    // An editor already open on the cell stays as it is.
    if (m_pEditor != nullptr)
        return true;
    const URect rect = EditorGeometryForIndex(index);
    UAbstractDelegate* delegate = DelegateForIndex(index);
    if (delegate == nullptr)
    {
        ReportView("delegate");
        return false;
    }
    UWidget* editor = delegate->OpenEditor(this, 0, rect, index);
    if (editor != nullptr)
    {
        // The delegate was asked for a widget with id 0; a fresh global id is given and registered
        // before it is shown.
        const int id = UID::GetInstance()->GetNewGlobalID();
        editor->ResetId(id);
        UID::GetInstance()->RegisterID(id, editor);
        if (editor->GetTransparentToParent())
            editor->SetPasteImgName("Dialog_ListView_Item_Activated",
                                    static_cast<UWidget::UWidgetState>(kEditorActivatedState));
        editor->Show();
        // Stored before the focus is requested, since that request can come back through
        // HandleChildRequest, and ProcessCharMsg recognises the editor by this pointer.
        m_pEditor = editor;
        mEditingIndex = index;
        editor->RequestFocus();
        delegate->SetEditorData(index, editor);
        // Comes last because it may scroll, and ScrollContentBy then has to find m_pEditor to move
        // it along.
        SetModelIndexVisible(mEditingIndex);
    }
    return m_pEditor != nullptr;
}

void UAbstractItemView::CloseEditor()
{
    if (!mEditingIndex.IsValid() || m_bClosingEditor)
        return;
    UAbstractDelegate* delegate = DelegateForIndex(mEditingIndex);
    if (delegate == nullptr)
    {
        ReportView("delegate");
        return;
    }
    // Committing changes the model and giving up the focus can run focus handlers, and either may
    // lead back here. The flag turns such a call away, so the widget is not deleted twice.
    m_bClosingEditor = true;
    const bool closed = delegate->CloseEditor(mEditingIndex, m_pEditor);
    m_bClosingEditor = false;
    // On false the editor and its index stay as they were. On true the delegate has to have
    // deleted the widget, as the pointer is just dropped.
    if (!closed)
        return;
    m_pEditor = nullptr;
    // The geometry needs the index, so the index is cleared after the repaint is asked for.
    InvalidateViewRect(EditorGeometryForIndex(mEditingIndex));
    mEditingIndex = UModelIndex();
}

void UAbstractItemView::DropEditor(bool repaintCell)
{
    if (!mEditingIndex.IsValid())
        return;
    // A model that is being destroyed may have freed the cell's node: its
    // geometry can no longer be asked.
    const URect rect = repaintCell ? EditorGeometryForIndex(mEditingIndex) : URect();
    // Index and pointer are emptied before the focus is given up: a CloseEditor called from there
    // finds no edit and commits nothing.
    mEditingIndex = UModelIndex();
    if (UWidget* editor = m_pEditor)
    {
        m_pEditor = nullptr;
        if (editor->GetFocusState() != 0)
            editor->RequestToParent(GraphObjectRequest::REQ_ABANDON_FOCUS, reinterpret_cast<long long>(editor));
        delete editor;
    }
    if (repaintCell)
        InvalidateViewRect(rect);
}

bool UAbstractItemView::MoveEditorVertically(int step)
{
    if (m_pEditor == nullptr || m_pEditor->GetFocusState() == 0 || !mEditingIndex.IsValid() || m_pModel == nullptr)
        return false;
    // Copied now, because SetCurItem and OpenEditor below can close the editor and empty
    // mEditingIndex.
    const UModelIndex parent = mEditingIndex.Parent();
    const int column = mEditingIndex.Column();
    // Rows the parent does not have give no cell to edit.
    const int rows = std::min(RowCount(), m_pModel->RowCount(parent));
    // Hidden rows are passed over: from row 2 with row 3 hidden, step 1 lands on row 4. When no
    // row is left the answer is false and the editor stays open. The step must not be 0, or a
    // hidden row would be tested for ever.
    for (int r = mEditingIndex.Row() + step; r >= 0 && r < rows; r += step)
    {
        if (IsRowHidden(r, parent))
            continue;
        const UModelIndex cell = m_pModel->Index(r, column, parent);
        SetCurItem(cell, false, UItemSelectionModel::ClearAndSelect);
        OpenEditor(cell);
        return true;
    }
    return false;
}

bool UAbstractItemView::OnMoveEditorToDown()
{
    return MoveEditorVertically(1);
}

bool UAbstractItemView::OnMoveEditorToUp()
{
    return MoveEditorVertically(-1);
}

void UAbstractItemView::SetMoving(bool on)
{
    CloseEditor();
    UScrollArea::SetMoving(on, Vertical);
}

// ---- scrolling ----

void UAbstractItemView::OnScrollBarScrolling(int x, int y)
{
    if (x == GetOffsetX() && y == GetOffsetY())
        return;
    // Scrolling by the bar ends the edit, whereas ScrollContentBy called directly moves the open
    // editor along.
    CloseEditor();
    ScrollContentBy(x - GetOffsetX(), y - GetOffsetY());
}

void UAbstractItemView::ScrollContentBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    SetOffsetX(GetOffsetX() + dx);
    SetOffsetY(GetOffsetY() + dy);
    // The editor moves against the offset: raising the x offset from 100 to 130 puts it 30 further
    // left.
    if (m_pEditor != nullptr)
        m_pEditor->MoveBy(UPoint(static_cast<int16_t>(-dx), static_cast<int16_t>(-dy)));
    InvalidateRegion(nullptr);
}

void UAbstractItemView::SetOffsetX(int offset)
{
    // Read before the base class changes it, as the header is moved by the difference.
    const int old = GetOffsetX();
    if (offset == old)
        return;
    UScrollArea::SetOffsetX(offset);
    ScrollHeaderBy(offset - old, 0);
}

void UAbstractItemView::SetOffsetY(int offset)
{
    const int old = GetOffsetY();
    if (offset == old)
        return;
    UScrollArea::SetOffsetY(offset);
    ScrollHeaderBy(0, offset - old);
}

// False means the offset was already right, so nothing was scrolled and an open editor stays. With
// notify, OnContentScrolled runs after the move.
bool UAbstractItemView::ScrollXTo(int x, bool notify)
{
    if (x == GetOffsetX())
        return false;
    OnScrollBarScrolling(x, GetOffsetY());
    if (notify)
        OnContentScrolled();
    return true;
}

bool UAbstractItemView::ScrollYTo(int y, bool notify)
{
    if (y == GetOffsetY())
        return false;
    OnScrollBarScrolling(GetOffsetX(), y);
    if (notify)
        OnContentScrolled();
    return true;
}

// ScrollContentBy has already repainted at each step, so just the parent is told.
void UAbstractItemView::ScrollingFinished()
{
    MailToParent(MAIL_SCROLLING_FINISHED, 0, 0);
}
