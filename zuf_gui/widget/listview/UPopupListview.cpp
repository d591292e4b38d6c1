/*
 * Carries the mouse, colour and row handling of a drop-down list that works for a control other
 * than its window parent. Mouse events arrive wherever the pointer is, so the press handler tests
 * the position itself, and a press and its release are paired through one flag. Results leave as
 * mails and requests to the logical parent. The remove-single flag ties the rest together: it
 * mutes the selection mail and decides which kind of rows a rebuild makes, so it has to be set
 * before the rebuild.
 */
#include "UPopupListview.h"

#include "UChildMessage.h"
#include "UDeleteListCell.h"
#include "UException.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UPoint.h"

#include <memory>
#include <vector>

UPopupListview::UPopupListview(UObject* parent, int id, short x, short y, short width, short height,
                               UCtrlAbstractFactory* factory)
    : UListView(parent, id, x, y, width, height, factory)
{
    SetTransparentToParent(false);
    SetTextAlign(Align_Left, static_cast<UTextVAlign>(1));
}

UPopupListview::~UPopupListview() = default;

UObject* UPopupListview::GetLogicalparent()
{
    // An explicitly set logical parent wins over the id. The id is looked up anew on each call, so
    // no pointer to that object is kept here.
    if (m_pLogicalParent != nullptr)
        return m_pLogicalParent;
    return UObject::GetDestObj(m_nParentId);
}

void UPopupListview::NotifyParentOnItemSelected(short code, long long index)
{
    // In remove-single mode a click on a row must not count as a choice, so this mail is held
    // back. The attended mail below is still sent in that mode.
    if (!m_bRemoveSingleMode)
        MailToLogicalPrent(MAIL_ITEM_SELECTED, index, code);
}

void UPopupListview::NotifyParentOnItemAttended(short code, long long index)
{
    MailToLogicalPrent(MAIL_ITEM_ATTENDED, index, code);
}

void UPopupListview::MouseLBDown(UMessage* msg)
{
    // The logical parent hears of an outside press before the base handles it.
    if (msg != nullptr && !GetBoundRect().PtInRect(MouseMsgX(msg->LParam), MouseMsgY(msg->LParam)))
        MailToLogicalPrent(MAIL_CLICK_ON_NOTHING, 0, 0);
    UWidget::MouseLBDown(msg);
    // Set for a press at any position; it only records that a press was seen, so a release without
    // one does no click.
    m_bPressedInside = true;
}

void UPopupListview::MouseLBUp(UMessage* msg)
{
    UWidget::MouseLBUp(msg);
    // An outside press ends in a release outside the list too: the click
    // then hits no row.
    if (m_bPressedInside)
        OnMouseLBClick(msg);
    m_bPressedInside = false;
}

void UPopupListview::OnMouseOut()
{
    UListView::OnMouseOut();
    // Pressing, dragging out and then releasing chooses no row, since the flag is cleared on
    // leaving.
    m_bPressedInside = false;
    RequestToLogicalPrent(REQ_MOUSE_LEFT, 0, 0);
}

void UPopupListview::OnMouseInItem(UListItem* item)
{
    // The base is told only of real rows, so moving the mouse over empty space leaves the attended
    // row as it was.
    if (item != nullptr)
        UListView::OnMouseInItem(item);
}

void UPopupListview::OnMouseMoveOnItem(int index, short x, bool moved)
{
    if (index >= 0)
        UListView::OnMouseMoveOnItem(index, x, moved);
}

bool UPopupListview::CanReceiveMouseButton(UMessage*)
{
    return IsVisible();
}

bool UPopupListview::CanReceiveMouseMove(short, short)
{
    return IsVisible();
}

void UPopupListview::HandleChildRequest(UChildMessage* request)
{
    if (request != nullptr && request->Message == REQ_CAPTURE_PRIORITY)
    {
        // The answer is written into the request itself, and the base does not see this request.
        request->Result = 0x10004;
        return;
    }
    UListView::HandleChildRequest(request);
}

void UPopupListview::HandleSyncMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_REMOVE_ROW)
    {
        // lParam carries the row's pointer as an integer. It is used to find the row's index
        // first, and a row that is not in the list is ignored.
        RemoveRowByDeleteCell(reinterpret_cast<UListItem*>(static_cast<intptr_t>(msg->LParam)));
        return;
    }
    UListView::HandleSyncMessage(msg);
}

void UPopupListview::RemoveRowByDeleteCell(UListItem* item)
{
    // The index has to be taken before the removal: afterwards the row can no longer be found, yet
    // the final mail still needs its old position.
    const int index = GetItemIndex(item);
    if (index < 0)
        return;
    RemoveItem(item);
    UpdateItems();
    int h = GetDetailItemHeight();
    if (h <= 0)
    {
        UException::Assert("item_height > 0", "a height below 1 counts as 1", "UListView", __LINE__);
        h = 1;
    }
    // The part of the height that is no whole row is kept as a margin. With height 105 and rows of
    // 20, r is 5; going from 5 rows to 4 gives 5 + 80 = 85, so the list shrinks to 85. With 8 rows
    // left the result is 165, which is not below 105, and the height stays.
    const int r = GetHeight() % h;
    const int wanted = r + h * GetCount();
    if (wanted < GetHeight())
        SetHeight(static_cast<short>(wanted));
    MailToLogicalPrent(MAIL_ROWS_REMOVED, index, 0);
}

void UPopupListview::SetColumnNum(int columns)
{
    if (columns <= 0)
    {
        UException::Assert("column > 0", "", "UListView", __LINE__);
        return;
    }
    if (columns == m_nColumnNum)
        return;
    m_nColumnNum = columns;
    SetViewMode(ThumbnailMode);
    // Whole-number division: a width of 200 in 3 columns gives thumbnails of 66, and 2 pixels stay
    // unused.
    SetThumbWidth(static_cast<short>(GetWidth() / columns));
    SetThumbHeight(GetDetailItemHeight());
}

void UPopupListview::SetDetailItemHeight(short height)
{
    UListView::SetDetailItemHeight(height);
    // Thumbnails have their own height, which would otherwise keep the value set in SetColumnNum.
    if (m_nColumnNum > 1 && GetViewMode() == ThumbnailMode)
        SetThumbHeight(height);
}

void UPopupListview::InitItemColorRole(int index, UString& background, UString& font, UString&)
{
    UListItem* item = GetItem(index);
    if (item == nullptr)
    {
        UException::Assert("list_item", "", "UListView", __LINE__);
        return;
    }
    // The normal look is the default. The states below are tested in order, so disabled beats
    // selected and selected beats highlighted. The third role is left as the caller passed it.
    background = "POPUPLISTVIEW_BACKGROUND";
    font = "POPLISTVIEW_NORMAL_FONT";
    if (item->IsDisabled())
    {
        background = "POPLISTITEM_DISABLE_BACKGROUND";
        font = "POPLISTVIEW_DISABLE_FONT";
    }
    else if (item->IsSelected())
    {
        background = "POPLISTITEM_SELECTED_FOCUS_BACKGROUND";
        font = "POPLISTVIEW_SELECTED_FOCUS_FONT";
    }
    else if (item->IsHeightLight())
    {
        background = "POPUPLISTVIEW_FLOAT_BACKGROUND";
        font = "POPLISTVIEW_FLOAT_FONT";
    }
}

void UPopupListview::OnMultiEncRotation(UMessage* msg)
{
    // Only the low byte of wParam is passed on as the first argument.
    if (msg != nullptr)
        OnRotation(msg->WParam & 0xFF, static_cast<int>(msg->LParam));
}

UPoint UPopupListview::GetRealPosi()
{
    return *GetPosi();
}

void UPopupListview::MoveByTarget(UGraphObject*, UPoint* offset)
{
    if (offset != nullptr)
        MoveBy(*offset);
}

void UPopupListview::AddHandleObject(std::vector<UObject*>& objects)
{
    objects.push_back(this);
}

void UPopupListview::OnEnableRemoveSingleItem()
{
    // The new rows are built completely before Clear, because their text, icon and data are read
    // from the old ones. Null rows are skipped, so rows after such a gap move up by one.
    std::vector<UListItem*> rebuilt;
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
    {
        UListItem* old = GetItem(i);
        if (old == nullptr)
            continue;
        if (m_bRemoveSingleMode)
        {
            auto* row = new UListItem(0, nullptr);
            auto* plain = new UListCell(row);
            // A row with cells is represented by its first cell; the text of further cells is not
            // carried over.
            plain->SetText(old->GetCellNum() > 0 ? old->GetCell(0)->GetText() : old->GetText());
            plain->SetIcon(old->GetIconName(), old->GetIconMaskColor());
            new UDeleteListCell(row);
            row->SetData(old->GetData());
            rebuilt.push_back(row);
            continue;
        }
        auto* row = new UListItem(static_cast<const char*>(nullptr));
        row->SetData(old->GetData());
        UListCell* first = old->GetCellNum() > 0 ? old->GetCell(0) : nullptr;
        if (old->GetCellNum() <= 0)
            UException::Assert("p_cur_item->GetCellNum() > 0", "", "UListView", __LINE__);
        if (first != nullptr)
        {
            row->SetText(first->GetText());
            row->SetTip(first->GetText());
            row->SetIcon(first->GetIconName(), first->GetIconMaskColor());
        }
        else
        {
            // A row without cells keeps its own text and icon.
            row->SetText(old->GetText());
            row->SetTip(old->GetTip());
            row->SetIcon(old->GetIconName(), old->GetIconMaskColor());
        }
        rebuilt.push_back(row);
    }
    Clear();
    if (m_bRemoveSingleMode)
    {
        // The delete column is fixed at 60 and the text takes the rest: a width of 300 gives 240
        // and 60.
        const short widths[2] = {static_cast<short>(GetWidth() - 60), 60};
        SetCellsWidth(2, widths);
    }
    else
    {
        // Plain rows have no cells, so the column widths of the remove-single mode are dropped.
        SetCellWidths({});
    }
    for (UListItem* row : rebuilt)
        InsertItem(row, -1);
    SetContentResizing();
}
