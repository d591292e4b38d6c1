#include "UNewListViewLayoutStrategy.h"

#include "UAbstractModel.h"
#include "UException.h"
#include "UItemScrollStrategy.h"
#include "UNewListView.h"
#include "UNewListViewAnimationProcessor.h"
#include "UPoint.h"

#include <algorithm>

namespace
{
void ReportLayout(const char* what)
{
    UException::Assert(what, "", __FILE__, __LINE__);
}
} // namespace

int UNewListViewLayoutStrategy::Lines(int n, int perLine)
{
    if (n <= 0)
        return 0;
    return n / perLine + (n % perLine != 0 ? 1 : 0);
}

UNewListViewLayoutStrategy::Axis UNewListViewLayoutStrategy::AxisOf(bool vertical) const
{
    UNewListView* v = m_pContext;
    const int w = v->UsableItemWidth(), h = v->UsableItemHeight();
    Axis a{};
    a.vertical = vertical;
    a.view = vertical ? v->GetHeight() : v->GetWidth();
    a.across = vertical ? v->GetWidth() : v->GetHeight();
    a.item = vertical ? h : w;
    a.itemAcross = vertical ? w : h;
    a.offset = vertical ? v->GetOffsetY() : v->GetOffsetX();
    a.perLine = vertical ? v->ItemNumPerRow() : v->ItemNumPerColumn();
    // A view smaller than one item still pages by one line.
    a.page = std::max(1, a.view / a.item);
    return a;
}

int UNewListViewLayoutStrategy::CurrentPosition(const Axis& a)
{
    UItemScrollStrategy* scroll = m_pContext->GetVerticalScrollStrategy();
    if (scroll != nullptr && a.vertical)
    {
        scroll->Relayout();
        return scroll->GetPosition();
    }
    return a.offset;
}

void UNewListViewLayoutStrategy::ScrollAlongTo(const Axis& a, int offset)
{
    UNewListView* v = m_pContext;
    if (a.vertical)
        v->OnScrollBarScrolling(v->GetOffsetX(), offset);
    else
        v->OnScrollBarScrolling(offset, v->GetOffsetY());
}

// ---- sizes and positions ----

int UNewListViewLayoutStrategy::ContentSizeAlong(bool vertical)
{
    const Axis a = AxisOf(vertical);
    const int n = m_pContext->RowCount();
    int lines = Lines(n, a.perLine);
    if (m_pContext->GetIncrementType() == UNewListView::PageIncrement)
        lines = a.page * Lines(n, a.perLine * a.page);
    return lines * a.item;
}

int UNewListViewLayoutStrategy::ContentSizeAcross(bool vertical)
{
    const Axis a = AxisOf(vertical);
    return a.perLine * a.itemAcross;
}

int UNewListViewLayoutStrategy::FirstPositionAlong(bool vertical, short& remainder, int position)
{
    remainder = 0;
    if (m_pContext->GetModel() == nullptr || m_pContext->ModelRowCount() <= 0)
        return -1;
    const Axis a = AxisOf(vertical);
    if ((vertical ? m_pContext->ItemHeight() : m_pContext->ItemWidth()) < 1)
        ReportLayout(vertical ? "m_pContext->mItemHeight>0" : "m_pContext->mItemWidth>0");
    if (position < 0)
        position = 0;
    remainder = static_cast<short>(position % a.item);
    int r = a.perLine * (position / a.item);
    if (m_pContext->GetIncrementType() == UNewListView::PageIncrement)
        r -= r % (a.perLine * a.page);
    return r;
}

int UNewListViewLayoutStrategy::FirstVisibleAlong(bool vertical, short& remainder, int position)
{
    const int first = FirstPositionAlong(vertical, remainder, position);
    if (first < 0)
        return -1;
    // Beyond the visible rows no row is first.
    return m_pContext->RowAtPosition(first);
}

URect UNewListViewLayoutStrategy::RectAlong(bool vertical, const UModelIndex& index)
{
    UNewListView* v = m_pContext;
    if (!index.IsValid() || v->GetModel() == nullptr)
        return URect();
    const int n = v->VisiblePosition(index.Row());
    if (n < 0)
        return URect();
    const int w = v->UsableItemWidth(), h = v->UsableItemHeight();
    const int ox = v->GetOffsetX(), oy = v->GetOffsetY();
    if (v->GetViewMode() != UNewListView::IconMode)
    {
        // A list row is hit anywhere across the view, also while the view
        // is scrolled sideways: it reaches the view's right edge.
        const int top = -oy + n * h;
        return URect(-ox, top, std::max<int>(-ox + v->GetWidth(), v->GetWidth()), top + h);
    }
    int left = 0, top = 0;
    if (vertical)
    {
        const int k = v->ItemNumPerRow();
        left = -ox + w * (n % k);
        top = -oy + h * (n / k);
    }
    else
    {
        const int k = v->ItemNumPerColumn();
        left = -ox + w * (n / k);
        top = -oy + h * (n % k);
    }
    return URect(left, top, left + w, top + h);
}

int UNewListViewLayoutStrategy::HitAlong(bool vertical, const UPoint* point)
{
    UNewListView* v = m_pContext;
    if (point == nullptr)
    {
        ReportLayout("posi");
        return -1;
    }
    const URect& bound = v->GetBoundRect();
    if (point->GetX() < bound.Left() || point->GetX() >= bound.Right() || point->GetY() < bound.Top() ||
        point->GetY() >= bound.Bottom() || v->GetModel() == nullptr || v->ModelRowCount() == 0)
        return -1;
    const int w = v->UsableItemWidth(), h = v->UsableItemHeight();
    const int n = v->RowCount();
    const int p = v->ItemNumPerRow(), c = v->ItemNumPerColumn();
    const int y = v->GetOffsetY() + (point->GetY() - v->GetPosi()->GetY());
    const int line = y / h;
    if (vertical && (line < 0 || n < line * p))
        return -1;
    int r = -1;
    switch (v->GetViewMode())
    {
    case UNewListView::ListMode:
        r = line;
        break;
    case UNewListView::IconMode:
    {
        const int x = v->GetOffsetX() + (point->GetX() - v->GetPosi()->GetX());
        const int column = x / w;
        if ((vertical && column >= p) || (!vertical && line >= c))
            return -1;
        if (!v->JudgeIsInOutlineBorder(line, column, x, y))
            return -1;
        v->JudgeIsInSelectRect(x, y);
        r = vertical ? column + line * p : line + c * column;
        break;
    }
    default:
        ReportLayout("false");
        return -1;
    }
    // r is a visible position; the answer is its model row.
    if (r < 0 || r >= n)
        return -1;
    return v->RowAtPosition(r);
}

int UNewListViewLayoutStrategy::ScrollingToAlong(bool vertical)
{
    const Axis a = AxisOf(vertical);
    short remainder = 0;
    return FirstPositionAlong(vertical, remainder, CurrentPosition(a)) + a.page * a.perLine - 1;
}

void UNewListViewLayoutStrategy::ScrollToItemAlong(bool vertical, int item)
{
    const Axis a = AxisOf(vertical);
    UNewListView* v = m_pContext;
    if (item < 0)
        item = 0;
    if (v->GetIncrementType() == UNewListView::PageIncrement)
        item -= item % (a.perLine * a.page);
    if (vertical)
    {
        const int line = Lines(item + 1, a.perLine);
        int y = line * a.item;
        y -= Lines(v->RowCount(), a.perLine) * a.item > a.view ? a.item : y;
        ScrollAlongTo(a, y);
        return;
    }
    ScrollAlongTo(a, a.item * Lines(item, a.perLine));
}

bool UNewListViewLayoutStrategy::PageDownAlong(bool vertical)
{
    const Axis a = AxisOf(vertical);
    const int n = m_pContext->RowCount();
    short remainder = 0;
    const int first = FirstPositionAlong(vertical, remainder, CurrentPosition(a));
    const int last = first + a.page * a.perLine - 1;
    const int end = n - 1;
    if (last >= end)
        return false;
    int target = last + a.page * a.perLine;
    if (m_pContext->GetIncrementType() == UNewListView::ItemIncrement && target >= n)
        target = end;
    ScrollAlongTo(a, a.offset + a.item * Lines(target - last, a.perLine));
    m_pContext->SetContentScrolling();
    return target < end;
}

bool UNewListViewLayoutStrategy::PageUpAlong(bool vertical)
{
    const Axis a = AxisOf(vertical);
    short remainder = 0;
    const int first = FirstPositionAlong(vertical, remainder, CurrentPosition(a));
    const int f = first - a.page * a.perLine;
    ScrollAlongTo(a, f < 1 ? 0 : a.offset - a.page * a.item);
    m_pContext->SetContentScrolling();
    return f > 0;
}

bool UNewListViewLayoutStrategy::ContinuablePageDownAlong(bool vertical)
{
    const Axis a = AxisOf(vertical);
    const int n = m_pContext->RowCount();
    if (n < 1)
        return false;
    short remainder = 0;
    return FirstPositionAlong(vertical, remainder, CurrentPosition(a)) + a.page * a.perLine - 1 < n - 1;
}

bool UNewListViewLayoutStrategy::ContinuablePageUpAlong(bool vertical)
{
    const Axis a = AxisOf(vertical);
    if (m_pContext->RowCount() < 1)
        return false;
    short remainder = 0;
    return FirstPositionAlong(vertical, remainder, CurrentPosition(a)) > 0;
}

int UNewListViewLayoutStrategy::VisibleCountAlong(bool vertical, bool wholeOnly)
{
    const Axis a = AxisOf(vertical);
    int lines = a.view / a.item;
    if (a.view % a.item != 0 && !wholeOnly)
        ++lines;
    return std::min(lines * a.perLine, m_pContext->RowCount());
}

void UNewListViewLayoutStrategy::PrepareAlong(bool vertical)
{
    UNewListView* v = m_pContext;
    UAbstractModel* model = v->GetModel();
    if (model == nullptr)
        return;
    const Axis a = AxisOf(vertical);
    model->StartPrepareData();
    short remainder = 0;
    const int first = FirstVisibleAlong(vertical, remainder, a.offset);
    const int count = Lines(a.view + remainder, a.item) * a.perLine;
    const int rows = v->ModelRowCount();
    int prepared = 0;
    for (int i = std::max(first, 0); first >= 0 && i < rows && prepared < count; ++i)
    {
        if (v->IsRowHidden(i, v->GetRootIndex()))
            continue;
        const UModelIndex index = v->IndexOfRow(i);
        model->PrepareData(index);
        v->LoadUserData(index);
        ++prepared;
    }
    model->EndPrepareData();
}

// ---- keys ----

bool UNewListViewLayoutStrategy::KeyMove(bool vertical, unsigned long, bool allowed, int step)
{
    UNewListView* v = m_pContext;
    const int old = v->GetCurrentItem();
    const int c = v->VisiblePosition(old);
    const bool moved = allowed && c >= 0;
    if (moved)
    {
        v->UpdateItem(old);
        if (vertical)
            v->MailToParent(UNewListView::MAIL_BEFORE_KEY_MOVE, 0, old);
        v->SetSelected(old, false, false);
        v->SetCurrentItem(v->RowAtPosition(c + step));
        v->MailToParent(UNewListView::MAIL_CUR_ITEM_CHANGED, static_cast<short>(UNewListView::WORD_KEY),
                        v->GetCurrentItem());
    }
    const int current = v->GetCurrentItem();
    SetItemVisible(current);
    v->SetSelected(current, true, true);
    v->SetAttendIem(current);
    return moved;
}

bool UNewListViewLayoutStrategy::KeyAlong(bool vertical, unsigned long keyState, bool towardsStart)
{
    if (keyState != 0)
        return false;
    UNewListView* v = m_pContext;
    const int n = v->RowCount();
    const int p = vertical ? v->ItemNumPerRow() : v->ItemNumPerColumn();
    // In the horizontal layout these are left and right.
    if (!vertical)
    {
        if (v->GetViewMode() == UNewListView::ListMode)
            return false;
        if (n == 0)
            return true;
    }
    else if (!towardsStart && n <= 0)
        return false;
    const int c = v->VisiblePosition(v->GetCurrentItem());
    const bool allowed = towardsStart ? c >= 0 && c / p >= 1 && c < n
                                      : c >= 0 && c / p < Lines(n, p) - 1 && c + p < n;
    return KeyMove(vertical, keyState, allowed, towardsStart ? -p : p);
}

bool UNewListViewLayoutStrategy::KeyAcross(bool vertical, unsigned long keyState, bool towardsStart)
{
    if (keyState != 0)
        return false;
    UNewListView* v = m_pContext;
    const int n = v->RowCount();
    const int p = vertical ? v->ItemNumPerRow() : v->ItemNumPerColumn();
    // In the vertical layout these are left and right.
    if (vertical && v->GetViewMode() == UNewListView::ListMode)
        return false;
    if (vertical && n == 0)
        return true;
    if (!vertical && !towardsStart && n <= 0)
        return false;
    const int c = v->VisiblePosition(v->GetCurrentItem());
    const bool allowed = towardsStart ? c >= 0 && c % p >= 1 && c < n : c >= 0 && c % p < p - 1 && c + 1 < n;
    return KeyMove(vertical, keyState, allowed, towardsStart ? -1 : 1);
}

// ---- scrolling an item into view ----

void UNewListViewLayoutStrategy::SetItemVisibleAlong(bool vertical, int item)
{
    UNewListView* v = m_pContext;
    if (v->GetModel() == nullptr)
        return;
    UItemScrollStrategy* scroll = vertical ? v->GetVerticalScrollStrategy() : nullptr;
    if (scroll != nullptr)
        scroll->Relayout();
    v->ResetScrollBars();
    const URect rect = RectAlong(vertical, v->IndexOfRow(item));
    if (rect.Width() <= 0 && rect.Height() <= 0)
        return;
    const Axis a = AxisOf(vertical);
    if (rect.Left() >= 0 && rect.Top() >= 0 && rect.Right() <= v->GetWidth() && rect.Bottom() <= v->GetHeight())
        return;
    const int top = vertical ? rect.Top() : rect.Left();
    const int bottom = vertical ? rect.Bottom() : rect.Right();
    int m = a.offset;
    bool chosen = true;
    if (bottom - top >= a.view)
    {
        if (top == 0)
            return;
        m = a.offset + top;
    }
    else if (top < 0)
        m = a.offset + top;
    else if (bottom > a.view)
    {
        if (v->GetIncrementType() == UNewListView::PageIncrement)
            m = a.offset + top;
        else if (vertical)
            m = a.offset + bottom + a.view % a.item - a.view;
        else
            m = a.offset + v->GetUnitIncrementX();
    }
    else
        chosen = false;
    if (v->GetPageAttribute())
    {
        if (!chosen)
            m += top;
        const int content = vertical ? v->GetContentSizeY() : v->GetContentSizeX();
        const int page = std::max(a.view, 1);
        if (m < content - a.view)
            m -= m % page;
        else
            m = content - a.view;
    }
    m = std::max(0, m);
    if (m == a.offset)
        return;
    if (scroll != nullptr)
        scroll->SetPosition(m);
    else
    {
        v->ScrollContentBy(vertical ? 0 : m - a.offset, vertical ? m - a.offset : 0);
        v->ScrollingFinished();
    }
    v->OnContentScrolled();
}

// ---- offsets ----

void UNewListViewLayoutStrategy::ResetOffsetY()
{
    if (Vertical())
        ResetOffsetAlong(true);
    else
        m_pContext->SetOffsetY(0);
}

void UNewListViewLayoutStrategy::ResetOffsetX()
{
    if (Vertical())
        m_pContext->SetOffsetX(0);
    else
        ResetOffsetAlong(false);
}

int UNewListViewLayoutStrategy::GetFirstVisibleRowIndex(short& remainder)
{
    return FirstVisibleAlong(Vertical(), remainder, Vertical() ? m_pContext->GetOffsetY() : m_pContext->GetOffsetX());
}

void UNewListViewLayoutStrategy::ResetOffsetAlong(bool vertical)
{
    UNewListView* v = m_pContext;
    const Axis a = AxisOf(vertical);
    int item = 0;
    if (v->GetZoomItem() == UNewListView::INVALID_ITEM)
    {
        item = v->GetCurrentItem();
        UItemSelectionModel* selection = v->GetSelectionModel();
        if (v->GetSelectionMode() == UAbstractItemView::MultiSelection && !v->IsSelected(item) &&
            selection != nullptr && selection->HasSelection())
        {
            std::vector<UModelIndex> selected;
            v->GetSelectedIndexes(selected);
            if (!selected.empty())
                item = selected.front().Row();
        }
        if (item >= 0 && v->IsSelected(item))
        {
            item = std::max(v->VisiblePosition(item), 0);
            if (v->GetIncrementType() == UNewListView::PageIncrement)
                item -= item % (a.page * a.perLine);
            item += 1;
        }
        else
            item = v->RowCount();
    }
    else
    {
        if (v->GetZoomItem() > v->RowCount())
            ReportLayout("m_pContext->mZoomItem <= m_pContext->RowCount()");
        item = v->IsSelected(v->GetZoomItem()) ? v->GetZoomItem() + 1 : v->RowCount();
        v->ClearZoomItem();
    }
    const int line = Lines(item, a.perLine);
    const int total = Lines(v->RowCount(), a.perLine);
    int offset = total * a.item > a.view ? line * a.item - a.item : line * a.item - a.view;
    if (offset < 1)
        offset = 0;
    if (vertical)
        v->SetOffsetY(offset);
    else
        v->SetOffsetX(offset);
}

bool UNewListViewLayoutStrategy::MakeSureToFullViewAlong(bool vertical)
{
    UNewListView* v = m_pContext;
    const Axis a = AxisOf(vertical);
    if (v->GetModel() == nullptr || a.offset == 0)
        return false;
    const int n = v->RowCount();
    if (n <= 0)
        return false;
    int off = a.item * Lines(n, a.perLine);
    if (a.view >= off)
    {
        if (vertical)
            v->ResetOffsetY();
        else
            v->ResetOffsetX();
        v->OnContentScrolled();
        return true;
    }
    const URect last = RectAlong(vertical, v->IndexOfRow(v->RowAtPosition(n - 1)));
    const int b = vertical ? last.Bottom() : last.Right();
    if (a.view - b < a.item)
        return false;
    off = off + (a.view - b) % a.item - a.view;
    if (off <= 0)
        ReportLayout("off>0");
    if (vertical)
        v->SetOffsetY(std::max(off, 0));
    else
        v->SetOffsetX(std::max(off, 0));
    v->OnContentScrolled();
    return true;
}

void UNewListViewLayoutStrategy::MovePagesBeginAlong(bool vertical)
{
    UNewListView* v = m_pContext;
    UNewListViewAnimationProcessor* processor = v->GetAnimationProcessor();
    if (processor == nullptr)
        return;
    const URect port = v->ViewPort();
    const int page = vertical ? port.Height() : port.Width();
    processor->SetForwardOffset(std::max(page, 0));
    processor->SetBackwardOffset(std::min(-page, 0));
    processor->SetCriticalOffset(std::max(static_cast<int>(page * (v->GetCriticalOffset() / 100.0)), 0));
}
