#include "UCheckBoxListCell.h"

#include "UListView.h"

UCheckBoxListCell::UCheckBoxListCell(UListItem* row, bool checked, const char* text)
    : UListCell(row), mChecked(checked)
{
    if (text != nullptr)
    {
        SetText(text);
    }
}

UCheckBoxListCell::~UCheckBoxListCell() = default;

bool UCheckBoxListCell::LessThan(UListCell* other)
{
    auto* box = dynamic_cast<UCheckBoxListCell*>(other);
    if (box != nullptr && box->mChecked != mChecked)
    {
        return !mChecked;
    }
    return UListCell::LessThan(other);
}

void UCheckBoxListCell::SetChecked(bool checked)
{
    if (checked == mChecked)
    {
        return;
    }
    mChecked = checked;
    if (UListView* view = GetListView())
    {
        view->Repaint();
    }
}
