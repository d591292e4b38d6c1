#include "UListControlUIDel.h"

#include "UAbstractModel.h"
#include "UException.h"
#include "UListControl.h"
#include "UModelIndex.h"
#include "UPainter.h"
#include "UViewItemStyleOption.h"
#include "ViewRowPainting.h"

#include <algorithm>
#include <new>

UListControlUIDel::UListControlUIDel() = default;

UListControlUIDel::UListControlUIDel(const UListControlUIDel& other) = default;

UListControlUIDel& UListControlUIDel::operator=(const UListControlUIDel& other) = default;

UListControlUIDel::~UListControlUIDel() = default;

UGraphObject* UListControlUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                        UCtrlAbstractFactory* factory)
{
    UListControl* view = new (std::nothrow) UListControl(parent, id, x, y, width, height, factory);
    ZUF_ASSERT(view);
    return view;
}

void UListControlUIDel::PaintEvent(UGraphObject* target)
{
    UListControl* control = dynamic_cast<UListControl*>(target);
    if (control == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(control);
    int topOffset = 0;
    int row = control->FirstVisibleItem(control->GetOffsetY(), topOffset);
    UAbstractModel* model = control->GetModel();
    if (row >= 0 && model != nullptr)
    {
        const URect port = control->ViewPort();
        const int x0 = port.Left() - control->GetOffsetX();
        int y = port.Top() - topOffset;
        const int header = control->GetHeaderSizeX();
        const int rowHeight = control->GetUnitRowHeight();
        const int screenX = control->GetPosi()->GetX(), screenY = control->GetPosi()->GetY();
        const int columns = model->ColumnCount(control->GetRootIndex());
        const bool focused = control->GetFocusState() != 0;
        UColorGroup* group = GetWidgetColorGroup(control);
        bool even = row % 2 == 0;
        for (; y < control->GetHeight() && row < control->RowCount(); ++row, y += rowHeight, even = !even)
        {
            const UModelIndex rowIndex = control->GetViewItem(row).GetIndex();
            if (!rowIndex.IsValid())
                continue;
            const URect band(port.Left() - header, y, port.Right(), y + rowHeight);
            if (!ViewRectMeetsClip(m_pPainter, band, screenX, screenY))
                continue;
            const bool selected = control->ModelIndexSelected(rowIndex);
            UViewItemStyleOption option;
            option.m_pFont = control->GetTextFont();
            ViewRowCellColours(group, selected, focused, option);
            if (selected)
                option.m_nState = UViewItemStyleOption::State_Selected;
            else if (control->ItemAttended(rowIndex))
                option.m_nState = UViewItemStyleOption::State_Attended;
            URect background(0, y, control->GetWidth(), y + rowHeight);
            background &= band;
            PaintListControlItemBackGround(control, background, option.m_nState, even);

            // Each cell is painted under its own clip: the cell cut by the
            // row's band and by the clip in force.
            const URegion* inForce = m_pPainter->GetPaintRegion();
            URect bandOnScreen = band;
            bandOnScreen.Offset(m_pPainter->GetStartX(), m_pPainter->GetStartY());
            int x = x0;
            for (int i = 0; i < columns; ++i)
            {
                if (control->IsColumnHidden(i))
                    continue;
                const int w = control->GetColumnWidth(i);
                option.m_Rect = URect(x + (i == 0 ? 1 : 0), y, x + w, y + rowHeight);
                URect cellOnScreen = option.m_Rect;
                cellOnScreen.Offset(m_pPainter->GetStartX(), m_pPainter->GetStartY());
                URegion clip(cellOnScreen);
                clip &= bandOnScreen;
                if (inForce != nullptr)
                    clip &= *inForce;
                m_pPainter->ResetPaintRegion(&clip);
                PaintListControlItem(control, model->Index(rowIndex.Row(), i, rowIndex.Parent()), option);
                m_pPainter->ResetPaintRegion(inForce);
                x += w;
            }
        }
    }
    if (model != nullptr && control->RowCount() > 0)
    {
        PaintColumnDivisions(control, model->ColumnCount(control->GetRootIndex()), control->RowCount());
    }
    PaintHeaderDivisionLine(control);
}

void UListControlUIDel::PaintListControlItemBackGround(UListControl* control, const URect& rect, unsigned flags,
                                                       bool even)
{
    if (control == nullptr || m_pPainter == nullptr)
        return;
    PaintViewRowGradient(m_pPainter, rect, (flags & UViewItemStyleOption::State_Selected) != 0,
                         control->GetFocusState(), (flags & UViewItemStyleOption::State_Attended) != 0, even);
    m_pPainter->SetPenColor(ViewRoleColour(GetWidgetColorGroup(control), "LISTITEM_SIDE_LINE"));
    m_pPainter->WriteHLine(rect.Left(), rect.Right() - 1, rect.Bottom() - 1);
}

void UListControlUIDel::PaintListControlItem(UListControl* view, const UModelIndex& index,
                                             const UViewItemStyleOption& option)
{
    ZUF_ASSERT(view);
    if (view == nullptr || m_pPainter == nullptr)
        return;
    PaintItemCell(view, index, option);
}

void UListControlUIDel::PaintHeaderDivisionLine(UListControl* view)
{
    if (view == nullptr || m_pPainter == nullptr)
        return;
    const URect port = view->ViewPort();
    m_pPainter->SetBrushColor(ViewRoleColour(GetWidgetColorGroup(view), "LISTITEM_HEADER_DIVISION_LINE"));
    m_pPainter->FillRectangle(0, port.Top(), view->GetWidth(), port.Top() + 3);
}
