#include "UCheckBoxListCell.h"

#include "UListCellIcons.h"
#include "UListItem.h"
#include "UListView.h"

UCheckBoxListCell::UCheckBoxListCell(UListItem* row, bool checked, const char* text)
    : UListCell(row), mChecked(checked)
{
    SetText(text);
    UpdateIcon(false);
}

UCheckBoxListCell::~UCheckBoxListCell() = default;

void UCheckBoxListCell::SetDisabled(bool disabled)
{
    if (disabled == mDisabled)
        return;
    mDisabled = disabled;
    UpdateIcon(true);
}

bool UCheckBoxListCell::LessThan(UListCell* other)
{
    auto* box = dynamic_cast<UCheckBoxListCell*>(other);
    return !mChecked && box != nullptr && box->mChecked;
}

void UCheckBoxListCell::MouseLBDown(short, short, short, short, UMessage*)
{
    if (mDisabled)
        return;
    SetChecked(!mChecked);
    list_cell_icons::RequestThroughView(this, REQ_CHECK_CHANGED, mChecked ? 1 : 0);
}

void UCheckBoxListCell::OnMouseIn(short, short, short, short)
{
    if (mDisabled || mHovered)
        return;
    mHovered = true;
    UpdateIcon(true);
}

void UCheckBoxListCell::OnMouseOut()
{
    if (mDisabled || !mHovered)
        return;
    mHovered = false;
    UpdateIcon(true);
}

void UCheckBoxListCell::SetChecked(bool checked)
{
    if (checked == mChecked)
        return;
    mChecked = checked;
    UpdateIcon(true);
}

void UCheckBoxListCell::UpdateIcon(bool repaint)
{
    const char* key = nullptr;
    if (mDisabled)
        key = mChecked ? "Dialog_CheckBox_Selected_Invalid_Key" : "Dialog_CheckBox_Unselected_Invalid_Key";
    else if (mHovered)
        key = mChecked ? "Dialog_CheckBox_Selected_Float_Key" : "Dialog_CheckBox_Unselected_Float_Key";
    else
        key = mChecked ? "Dialog_CheckBox_Selected_Normal_Key" : "Dialog_CheckBox_Unselected_Normal_Key";
    const UString name = list_cell_icons::ImageName(key);
    SetIcon(name.CStr(), list_cell_icons::MaskColour(name, true));
    if (repaint)
        list_cell_icons::RepaintRow(this);
}
