/*
 * Keeps one row of a list: the cells it owns, its own text, tip and icon, and its state flags.
 * Changes flow up to the view: a new selection or highlight repaints the row, a new text or icon
 * marks the content for resizing. Mouse input flows down, from the view to the cell under the
 * pointer. The current and the hovered cell are plain pointers into the cell list and must be
 * cleared before their cell is deleted. The view pointer is null until the row is inserted, so the
 * methods that need it test it first.
 */
#include "UListItem.h"

#include "StringCompare.h"
#include "UException.h"
#include "UIconLib.h"
#include "UImage.h"
#include "ULayoutInfoFile.h"
#include "UListCell.h"
#include "UListView.h"
#include "UMessage.h"
#include "UMouseMessages.h"

#include <algorithm>

UListItem::UListItem(int count, const char* const* texts)
{
    for (int i = 0; i < count; ++i)
    {
        // The cell's constructor appends it to this row through InsertCell, which also makes the
        // row its owner.
        UListCell* cell = new UListCell(this);
        if (texts != nullptr)
            cell->SetText(texts[i]);
    }
}

UListItem::UListItem(const char* text)
{
    SetText(text);
    SetTip(text);
}

UListItem::~UListItem()
{
    // Two passes, so that each cell and its siblings are still alive while Deactivate, which
    // special cells override, is running.
    for (UListCell* cell : m_Cells)
        cell->Deactivate();
    for (UListCell* cell : m_Cells)
        delete cell;
    delete m_pThumbnail;
    // The view may still remember this row as current, anchor, hovered, highlighted or active; it
    // clears those pointers here. A row that never got a view skips this.
    if (m_pListView != nullptr)
        m_pListView->OnItemDeleted(this);
}

void UListItem::SetIcon(const char* name, unsigned maskColour)
{
    m_nIconMaskColor = maskColour;
    m_IconName = name != nullptr ? name : "";
    if (m_pListView != nullptr)
        m_pListView->SetContentResizing();
}

bool UListItem::LessThan(const UListItem* other)
{
    if (m_pListView == nullptr)
    {
        UException::Assert("m_pListView", "", "UListView", __LINE__);
        return false;
    }
    // The comparison is strict, so rows with equal texts are not less in either direction.
    return other != nullptr && StringCompare(GetText(), other->GetText(), m_pListView->GetTextFont()) < 0;
}

// Thumbnail, index data, the disabled, border and group flags and the cells' font colours and
// margins are not carried over; a caller that needs them sets them on the copy.
UListItem* UListItem::Clone() const
{
    auto* copy = new UListItem(static_cast<const char*>(nullptr));
    copy->SetText(GetText());
    copy->m_nData = m_nData;
    copy->SetTip(GetTip());
    copy->m_nIconMaskColor = m_nIconMaskColor;
    copy->m_IconName = m_IconName;
    for (UListCell* cell : m_Cells)
    {
        auto* plain = new UListCell(copy);
        plain->SetTextHAlign(cell->GetTextAlign());
        plain->SetText(cell->GetText());
        plain->SetIcon(cell->GetIconName(), cell->GetIconMaskColor());
    }
    return copy;
}

void UListItem::InsertCell(UListCell* cell)
{
    if (cell != nullptr)
        m_Cells.push_back(cell);
}

void UListItem::RemoveLastCell()
{
    if (m_Cells.empty())
        return;
    // Both remembered pointers are cleared before the cell goes; otherwise the next deselection or
    // mouse move would call a deleted cell.
    UListCell* cell = m_Cells.back();
    if (cell == m_pCurCell)
        m_pCurCell = nullptr;
    if (cell == m_pHoveredCell)
        m_pHoveredCell = nullptr;
    cell->Deactivate();
    m_Cells.pop_back();
    delete cell;
}

UListCell* UListItem::GetCell(short column) const
{
    return IsLegalCellNum(column) ? m_Cells[static_cast<size_t>(column)] : nullptr;
}

int UListItem::GetCellIndex(const UListCell* cell) const
{
    for (size_t i = 0; i < m_Cells.size(); ++i)
        if (m_Cells[i] == cell)
            return static_cast<int>(i);
    return -1;
}

int UListItem::GetCellXPosi(short column) const
{
    if (m_pListView == nullptr || !IsLegalCellNum(column))
    {
        UException::Assert("m_pListView && IsLegalCellNum(cell_num)", "", "UListView", __LINE__);
        return 0;
    }
    // Hidden columns take no room: with widths 50, 30 (hidden) and 40, column 2 starts at 50.
    int x = 0;
    for (int c = 0; c < column; ++c)
        if (m_pListView->GetCellVisible(c))
            x += m_pListView->GetCellWidth(c);
    return x;
}

int UListItem::GetWidth() const
{
    if (m_pListView == nullptr)
    {
        UException::Assert("m_pListView", "", "UListView", __LINE__);
        return 0;
    }
    return m_pListView->GetItemWidth();
}

int UListItem::GetHeight() const
{
    // A row can be asked for its height before it is inserted; it then answers with the layout
    // default instead of reporting.
    if (m_pListView == nullptr)
        return ULayoutInfoFile::GetInstance()->GetKeyValue("ZUF_DefaultListItemHeight");
    return m_pListView->GetItemHeight();
}

void UListItem::SetHeight(short height)
{
    if (!m_bDisabled && m_pListView != nullptr)
        m_pListView->SetDetailItemHeight(height);
}

bool UListItem::GetHasFocus() const
{
    return !m_bDisabled && m_pListView != nullptr && m_pListView->GetCurItem() == this;
}

void UListItem::SetText(const char* text)
{
    m_bHasText = text != nullptr;
    m_Text = text != nullptr ? text : "";
    if (m_pListView != nullptr)
        m_pListView->SetContentResizing();
}

void UListItem::SetTip(const char* tip)
{
    m_bHasTip = tip != nullptr;
    m_Tip = tip != nullptr ? tip : "";
}

const UImage* UListItem::GetIcon() const
{
    if (m_IconName.empty())
        return nullptr;
    return UIconLib::Instance()->LoadIcon(UString(m_IconName.c_str()), false);
}

void UListItem::SetThumbPicture(UImage* picture)
{
    // Setting the same picture again must return here, or the delete below would free the picture
    // that is then kept.
    if (picture == m_pThumbnail)
        return;
    delete m_pThumbnail;
    m_pThumbnail = picture;
}

void UListItem::Repaint(int index)
{
    if (m_pListView == nullptr)
        return;
    // A known index saves the view the search for the row, which counts when a caller changes many
    // rows in one go.
    if (index >= 0)
        m_pListView->UpdateItem(this, index);
    else
        m_pListView->UpdateItem(this);
}

void UListItem::SetSelected(bool selected)
{
    if (m_bDisabled || selected == m_bSelected)
        return;
    // The flag changes before the calls below, so whoever asks IsSelected during them gets the new
    // state.
    m_bSelected = selected;
    // Clicks are handed to the current cell, so that is the one which may hold an open editor.
    if (!selected && m_pCurCell != nullptr)
        m_pCurCell->Deactivate();
    Repaint(-1);
    if (m_pListView != nullptr)
        m_pListView->OnSelectionChanged();
}

void UListItem::SetSelectedFromAll(bool selected, int index)
{
    // Differs from SetSelected by not telling the view: a caller that changes many rows refreshes
    // the select column itself, once at the end.
    if (m_bDisabled || selected == m_bSelected)
        return;
    m_bSelected = selected;
    if (!selected && m_pCurCell != nullptr)
        m_pCurCell->Deactivate();
    Repaint(index);
}

void UListItem::ToggleSelect()
{
    if (m_bDisabled)
        return;
    m_bSelected = !m_bSelected;
    if (!m_bSelected && m_pCurCell != nullptr)
        m_pCurCell->Deactivate();
    Repaint(-1);
    if (m_pListView != nullptr)
        m_pListView->OnSelectionChanged();
}

void UListItem::SetDisabled(bool disabled)
{
    // Cells hear of the state when it changes, so a cell added to an already disabled row is not
    // told by a repeated call. Selection is left as it is, and SetSelected and ToggleSelect then
    // do nothing until the row is enabled.
    if (disabled == m_bDisabled)
        return;
    m_bDisabled = disabled;
    for (UListCell* cell : m_Cells)
        cell->SetDisabled(disabled);
}

void UListItem::SetHeightLight(bool on)
{
    if (m_bDisabled || on == m_bHighlighted)
        return;
    m_bHighlighted = on;
    Repaint(-1);
}

void UListItem::Deactivate()
{
    for (UListCell* cell : m_Cells)
        cell->Deactivate();
}

bool UListItem::CompareWith(UListItem* other)
{
    if (m_pListView == nullptr)
    {
        UException::Assert("m_pListView", "", "UListView", __LINE__);
        return false;
    }
    if (other == nullptr)
        return false;
    // The rows' own texts count when both rows lack cells. If one of them has cells, the test
    // further down puts the row without cells first.
    if (m_Cells.empty() && other->m_Cells.empty())
        return LessThan(other);
    const short column = m_pListView->GetSortColumn();
    UListCell* mine = GetCell(column);
    UListCell* theirs = other->GetCell(column);
    // A row without the sort column's cell sorts before every row that has
    // one, so that the order stays a strict weak one.
    if (mine == nullptr || theirs == nullptr)
        return mine == nullptr && theirs != nullptr;
    return mine->LessThan(theirs);
}

void UListItem::MouseLBDown(short y, UMessage* msg)
{
    if (m_pListView == nullptr)
    {
        UException::Assert("m_pListView", "", "UListView", __LINE__);
        return;
    }
    if (m_Cells.empty() || msg == nullptr)
        return;
    const int index = m_pListView->GetCellNumByX(static_cast<short>(MouseMsgX(msg->LParam)));
    // The index is -1 on the view's border, and it can pass the end when this row has fewer cells
    // than the view has columns.
    if (index < 0 || index >= GetCellNum())
    {
        UException::Assert("index >= 0 && index < total", "", "UListView", __LINE__);
        return;
    }
    m_pCurCell = m_Cells[static_cast<size_t>(index)];
    // GetCellXPosi measures from the row's unscrolled start, so the horizontal scroll is taken
    // off: a column at 120 scrolled by 30 is clicked at 90.
    const int x = GetCellXPosi(static_cast<short>(index)) - m_pListView->GetOffsetX();
    m_pCurCell->MouseLBDown(static_cast<short>(x), y, static_cast<short>(m_pListView->GetCellWidth(index)),
                            static_cast<short>(m_pListView->GetItemHeight()), msg);
}

void UListItem::MouseMove(int x, short y)
{
    if (m_bDisabled)
        return;
    if (m_pListView == nullptr)
    {
        UException::Assert("m_pListView", "", "UListView", __LINE__);
        return;
    }
    int left = m_pListView->GetPosi()->GetX() + m_pListView->GetBorderThickness();
    // The smaller count keeps the index inside both the row's cells and the view's columns.
    const int columns = std::min(GetCellNum(), m_pListView->GetColumnCounter());
    for (int c = 0; c < columns; ++c)
    {
        const int w = m_pListView->GetCellWidth(c);
        // The pixel two columns share goes to the left one: with left 10 and widths 50 and 40, x
        // 60 is still column 0.
        if (x >= left && x <= left + w)
        {
            UListCell* cell = m_Cells[static_cast<size_t>(c)];
            if (w != 0 && cell != m_pHoveredCell)
            {
                // The old cell is told to leave before the new one is entered, so two cells are
                // not hovered at the same time.
                if (m_pHoveredCell != nullptr)
                    m_pHoveredCell->OnMouseOut();
                m_pHoveredCell = cell;
                cell->OnMouseIn(static_cast<short>(GetCellXPosi(static_cast<short>(c))), y, static_cast<short>(w),
                                static_cast<short>(m_pListView->GetItemHeight()));
            }
            return;
        }
        left += w;
    }
}

void UListItem::OnMouseIn()
{
    if (m_bDisabled)
        return;
    if (m_pListView == nullptr)
    {
        UException::Assert("m_pListView", "", "UListView", __LINE__);
        return;
    }
    m_pListView->UpdateOnMouseAction(this);
}

void UListItem::OnMouseOut()
{
    if (m_bDisabled)
        return;
    // The hovered cell is released before the view's update, which so finds the row without a
    // hovered cell.
    if (m_pHoveredCell != nullptr)
    {
        m_pHoveredCell->OnMouseOut();
        m_pHoveredCell = nullptr;
    }
    if (m_pListView == nullptr)
    {
        UException::Assert("m_pListView", "", "UListView", __LINE__);
        return;
    }
    m_pListView->UpdateOnMouseAction(this);
}
