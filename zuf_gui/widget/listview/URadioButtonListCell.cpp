/*
 * Implements a radio button as a list cell without any group object: the group is found by walking
 * the view's rows at the same cell index. Selecting one cell first unselects the others and then
 * marks itself, so the view's parent hears the 0 requests before the 1. Icon changes go through
 * UpdateIcon, which combines the selected and hovered flags; the constructor sets the first icon
 * directly.
 */
#include "URadioButtonListCell.h"

#include "UException.h"
#include "UListCellIcons.h"

// The column is stored counted from 0: column 3 becomes index 2, while column 0 becomes -1, which
// SetSelected rejects.
URadioButtonListCell::URadioButtonListCell(UListItem* row, bool selected, short column, const char* text)
    : UListCell(row), mCellIndex(static_cast<int16_t>(column - 1))
{
    if (row == nullptr)
        UException::Assert("item", "", "UListView", __LINE__);
    SetText(text);
    UListView* view = row != nullptr ? row->GetListView() : nullptr;
    if (view != nullptr && view->GetCount() == 0 && selected)
    {
        SetSelected();
        return;
    }
    const UString name = list_cell_icons::ImageName("Dialog_RadioButton_Unselected_Normal_Key");
    SetIcon(name.CStr(), list_cell_icons::MaskColour(name, false));
}

URadioButtonListCell::~URadioButtonListCell() = default;

void URadioButtonListCell::SetSelected()
{
    if (mSelected)
        return;
    if (mCellIndex <= -1)
    {
        UException::Assert("mCellIndex>-1", "", "UListView", __LINE__);
        return;
    }
    UListView* view = GetListView();
    if (view == nullptr)
        return;
    const int n = view->GetCount();
    for (int i = 0; i < n; ++i)
    {
        UListItem* row = view->GetItem(i);
        if (row == nullptr)
            continue;
        // A row too short to have this column is skipped, so GetCell is not asked for an index
        // beyond its cells.
        if (row->GetCellNum() <= mCellIndex)
        {
            UException::Assert("cell_num>mCellIndex", "", "UListView", __LINE__);
            continue;
        }
        // Cells of another type in the same column are passed over.
        if (auto* other = dynamic_cast<URadioButtonListCell*>(row->GetCell(mCellIndex)); other != nullptr && other != this)
            other->SetUnSelected();
    }
    mSelected = true;
    list_cell_icons::RequestThroughView(this, REQ_RADIO_CHANGED, 1);
    UpdateIcon();
}

void URadioButtonListCell::SetUnSelected()
{
    if (!mSelected)
        return;
    mSelected = false;
    list_cell_icons::RequestThroughView(this, REQ_RADIO_CHANGED, 0);
    UpdateIcon();
}

void URadioButtonListCell::MouseLBDown(short, short, short, short, UMessage*)
{
    // A click on the selected cell changes nothing, so a click cannot leave the group without a
    // selection.
    if (!mSelected)
        SetSelected();
}

void URadioButtonListCell::OnMouseIn(short, short, short, short)
{
    mHovered = true;
    UpdateIcon();
}

void URadioButtonListCell::OnMouseOut()
{
    mHovered = false;
    UpdateIcon();
}

void URadioButtonListCell::UpdateIcon()
{
    // Two flags give four pictures, for example hovered and selected takes the Selected_Float key.
    const char* key = nullptr;
    if (mHovered)
        key = mSelected ? "Dialog_RadioButton_Selected_Float_Key" : "Dialog_RadioButton_Unselected_Float_Key";
    else
        key = mSelected ? "Dialog_RadioButton_Selected_Normal_Key" : "Dialog_RadioButton_Unselected_Normal_Key";
    const UString name = list_cell_icons::ImageName(key);
    SetIcon(name.CStr(), list_cell_icons::MaskColour(name, false));
    list_cell_icons::RepaintRow(this);
}
