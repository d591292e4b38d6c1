#include "UTableViewUIDel.h"

#include "UAbstractDelegate.h"
#include "UAbstractModel.h"
#include "UColorInfoFile.h"
#include "UException.h"
#include "UModelIndex.h"
#include "UPainter.h"
#include "UTableView.h"
#include "UViewItemStyleOption.h"
#include "ViewRowPainting.h"

#include <new>

UTableViewUIDel::UTableViewUIDel() = default;

UTableViewUIDel::UTableViewUIDel(const UTableViewUIDel& other) = default;

UTableViewUIDel& UTableViewUIDel::operator=(const UTableViewUIDel& other) = default;

UTableViewUIDel::~UTableViewUIDel() = default;

UGraphObject* UTableViewUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                      UCtrlAbstractFactory* factory)
{
    UTableView* view = new (std::nothrow) UTableView(parent, id, x, y, width, height, factory);
    ZUF_ASSERT(view);
    return view;
}

void UTableViewUIDel::PaintEvent(UGraphObject* target)
{
    UTableView* view = dynamic_cast<UTableView*>(target);
    if (view == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(view);
    short offsetX = 0, offsetY = 0;
    const UModelIndex first = view->GetFirstVisibleIndex(offsetX, offsetY);
    if (!first.IsValid())
        return;
    UAbstractModel* model = view->GetModel();
    const UModelIndex root = view->GetRootIndex();
    const int rowCount = model->RowCount(root), columnCount = model->ColumnCount(root);
    const URect port = view->ViewPort();
    const int screenX = view->GetPosi()->GetX(), screenY = view->GetPosi()->GetY();
    UColorGroup* group = GetWidgetColorGroup(view);
    const UWidgetState state = view->GetWidgetState();
    const bool storage = state == STATE_STORAGE_NORMAL || state == STATE_STORAGE_DISABLE || state == STATE_STORAGE_FLOAT;
    const unsigned text = storage ? 0xFF000000u : ViewRoleColour(group, "LISTVIEW_NORMAL_FONT");
    const unsigned background = ViewRoleColour(group, "LISTVIEW_BACKGROUND");
    const unsigned selectedBackground = ViewRoleColour(
        group, view->GetFocusState() != 0 ? "LISTITEM_SELECTED_FOCUS_BACKGROUND" : "LISTITEM_SELECTED_NONFOCUS_BACKGROUND");
    // Highlighted pieces of cell texts take the list's highlight colour.
    const unsigned highlight = ViewRoleColour(group, "LISTVIEW_HIGHLIGHT_TEXT_FONT");

    int y = port.Top() - offsetY;
    for (int row = first.Row(); row < rowCount && y < view->GetHeight(); ++row)
    {
        if (view->IsRowHidden(row, root))
            continue;
        const int rowHeight = view->GetRowHeight(row);
        int x = port.Left() - offsetX;
        for (int column = first.Column(); column < columnCount && x < view->GetWidth(); ++column)
        {
            if (view->IsColumnHidden(column))
                continue;
            const UModelIndex cell_index = view->GetIndex(row, column);
            ZUF_ASSERT(cell_index.IsValid());
            const int width = view->GetColumnWidth(column);
            const URect cell(x, y, x + width, y + rowHeight);
            if (ViewRectMeetsClip(m_pPainter, cell, screenX, screenY))
            {
                UViewItemStyleOption option;
                option.m_Rect = cell;
                option.m_eTextHAlign = view->GetColumnTextHAlign(column);
                option.m_pFont = view->GetTextFont();
                option.m_nTextColor = text;
                option.m_nBkColor = background;
                option.m_nHighlightColor = highlight;
                if (view->ModelIndexSelected(cell_index))
                {
                    option.m_nState |= UViewItemStyleOption::State_Selected;
                    option.m_nBkColor = selectedBackground;
                }
                PaintTableItem(view, cell_index, option);
            }
            x += width;
        }
        y += rowHeight;
    }
    PaintBorder(view, true, true, true, true);
}

void UTableViewUIDel::PaintTableItem(UTableView* view, const UModelIndex& index, const UViewItemStyleOption& option)
{
    ZUF_ASSERT(view);
    if (view == nullptr || m_pPainter == nullptr)
        return;
    const URect& r = option.m_Rect;
    const bool selected = (option.m_nState & UViewItemStyleOption::State_Selected) != 0;
    const bool attended = (option.m_nState & UViewItemStyleOption::State_Attended) != 0;
    if (selected || attended)
    {
        // The generator's even zebra record is the one of its alternating
        // style; selected and attended cells take theirs in the full one.
        unsigned c0 = 0, c1 = 0, c2 = 0, c3 = 0;
        UItemColorGenerator::Instance()->GetBKColor(selected, view->GetFocusState(), attended, true, c0, c1, c2, c3);
        const int mid = r.Top() + (r.Bottom() - r.Top()) / 2;
        m_pPainter->FillLinearGradientRect(static_cast<short>(r.Left()), static_cast<short>(r.Top()),
                                           static_cast<short>(r.Right() - 1), static_cast<short>(mid - 1), c0, c1,
                                           Vertical);
        m_pPainter->FillLinearGradientRect(static_cast<short>(r.Left()), static_cast<short>(mid),
                                           static_cast<short>(r.Right()), static_cast<short>(r.Bottom() - 1), c2, c3,
                                           Vertical);
    }
    UAbstractDelegate* del = view->DelegateForIndex(index);
    if (del == nullptr || !del->Paint(m_pPainter, index, option))
        PaintViewCell(index, option, view->GetColumnContentMargin());
    m_pPainter->SetPenColor(static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("TableViewItemBordColor")));
    m_pPainter->WriteRectangle(r.Left(), r.Top(), r.Right() - 1, r.Bottom() - 1);
}
