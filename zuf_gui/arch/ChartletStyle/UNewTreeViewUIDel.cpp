#include "UNewTreeViewUIDel.h"

#include "UAbstractModel.h"
#include "UColorInfoFile.h"
#include "UException.h"
#include "UModelIndex.h"
#include "UNewTreeView.h"
#include "UPainter.h"
#include "UViewItemStyleOption.h"
#include "ViewRowPainting.h"

#include <cstdlib>
#include <new>

UNewTreeViewUIDel::UNewTreeViewUIDel() = default;

UNewTreeViewUIDel::UNewTreeViewUIDel(const UNewTreeViewUIDel& other) = default;

UNewTreeViewUIDel& UNewTreeViewUIDel::operator=(const UNewTreeViewUIDel& other) = default;

UNewTreeViewUIDel::~UNewTreeViewUIDel() = default;

UGraphObject* UNewTreeViewUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                        UCtrlAbstractFactory* factory)
{
    UNewTreeView* view = new (std::nothrow) UNewTreeView(parent, id, x, y, width, height, factory);
    ZUF_ASSERT(view);
    return view;
}

void UNewTreeViewUIDel::PaintEvent(UGraphObject* target)
{
    UNewTreeView* view = dynamic_cast<UNewTreeView*>(target);
    if (view == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(view);
    int row = -1, offset = 0;
    row = view->FirstVisibleItem(view->GetOffsetY(), offset);
    const int rowHeight = view->GetUnitRowHeight();
    if (row >= 0 && rowHeight > 0)
    {
        const URect port = view->ViewPort();
        int y = port.Top() - offset;
        const int x0 = port.Left() - view->GetOffsetX();
        const int screenX = view->GetPosi()->GetX(), screenY = view->GetPosi()->GetY();
        const bool focused = view->GetFocusState() != 0;
        UColorGroup* group = GetWidgetColorGroup(view);
        const unsigned dark = ViewRoleColour(group, "COLOR_CHAR_DARK");
        const unsigned attendColour =
            static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("NewTreeViewAttendColor"));
        bool even = row % 2 == 0;
        for (; y < view->GetHeight() && row < view->RowCount(); ++row, y += rowHeight, even = !even)
        {
            const UTreeViewItem item = view->GetViewItem(row);
            if (!item.mIndex.IsValid())
                continue;
            const URect band(0, y, view->GetWidth(), y + rowHeight);
            if (!ViewRectMeetsClip(m_pPainter, band, screenX, screenY))
                continue;
            const bool selected = view->ModelIndexSelected(item.mIndex);
            const bool attended = view->ItemAttended(item.mIndex);
            UViewItemStyleOption option;
            ViewRowCellColours(group, selected, focused, option);
            option.m_pFont = view->GetTextFont();
            if (selected)
                option.m_nState = UViewItemStyleOption::State_Selected;
            else if (attended)
                option.m_nState = UViewItemStyleOption::State_Attended;
            PaintNewTreeNodeBackGround(view, band, option.m_nState, even);

            const URegion* inForce = m_pPainter->GetPaintRegion();
            const bool decorated = item.mLevel > 0 || view->RootIsDecorated();
            int x = x0;
            for (int i = 0; i < view->ColumnCount(false); ++i)
            {
                if (view->IsColumnHidden(i))
                    continue;
                const int w = view->GetColumnWidth(i);
                const int left = i == 0 ? x + view->IndentationForItem(row) + 1 : x;
                option.m_Rect = URect(left, y, x + w, y + rowHeight);
                const UModelIndex cell = item.mIndex.Sibling(item.mIndex.Row(), i);
                if (i == 0 && decorated)
                {
                    option.m_DecorationRect =
                        URect(left + 2, y + 2, left + view->GetDecorationWidth() - 2, y + rowHeight - 2);
                    option.m_bHasChildren = item.mIndex.HasChild();
                }
                else
                {
                    option.m_DecorationRect = URect();
                    option.m_bHasChildren = false;
                }
                URect cellOnScreen = option.m_Rect;
                cellOnScreen.Offset(m_pPainter->GetStartX(), m_pPainter->GetStartY());
                URegion clip(cellOnScreen);
                if (inForce != nullptr)
                    clip &= *inForce;
                m_pPainter->ResetPaintRegion(&clip);
                PaintNewTreeCell(view, cell, option);
                m_pPainter->ResetPaintRegion(inForce);
                x += w;
            }

            m_pPainter->FullMode();
            if (!selected && focused && row == view->GetCurItem())
            {
                const URect frame(x0 + 1, y + 1, x0 + view->GetWidth() - 2, y + rowHeight - 2);
                m_pPainter->PaintDashedCornerRect(&frame, 0, 0, dark, false);
            }
            if (attended || selected)
            {
                m_pPainter->SetPenColor(attendColour);
                m_pPainter->WriteRectangle(x0 + 2, y + 1, view->GetWidth() + std::abs(x0 + 2) - 5, y + rowHeight - 2);
            }
            m_pPainter->ResetPaintRegion(inForce);
        }
    }
    UAbstractModel* model = view->GetModel();
    int firstRow = -1, firstOffset = 0;
    firstRow = view->FirstVisibleItem(view->GetOffsetY(), firstOffset);
    const UModelIndex first = view->GetViewItem(firstRow).mIndex;
    if (model != nullptr && first.IsValid())
    {
        PaintColumnDivisions(view, model->ColumnCount(first.Parent()), view->RowCount());
    }
    PaintBorder(view, true, true, true, true);
}

void UNewTreeViewUIDel::PaintNewTreeNodeBackGround(UNewTreeView* view, const URect& rect, unsigned flags, bool even)
{
    if (view == nullptr || m_pPainter == nullptr)
        return;
    PaintViewRowGradient(m_pPainter, rect, (flags & UViewItemStyleOption::State_Selected) != 0,
                         view->GetFocusState(), (flags & UViewItemStyleOption::State_Attended) != 0, even);
}

void UNewTreeViewUIDel::PaintNewTreeCell(UNewTreeView* view, const UModelIndex& index,
                                         const UViewItemStyleOption& option)
{
    ZUF_ASSERT(view);
    if (view == nullptr || m_pPainter == nullptr)
        return;
    PaintItemCell(view, index, option);
}
