/*
 * Reshapes the box that the base constructor has built: its arrow button becomes the search icon
 * and its label is deleted. The search edit is made the first time input is enabled and a factory
 * is there.
 */
#include "USearchComboBox.h"

#include "UClickNodeT.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "USearchEditText.h"

USearchComboBox::USearchComboBox(UObject* parent, int id, short x, short y, short width, short height,
                                 UCtrlAbstractFactory* factory)
    : UMXComboBox(parent, id, x, y, width, height, factory)
{
    if (UClickNodeT* node = GetClickNode())
    {
        node->SetPosi(0, 2);
        node->SetPasteImgName("Dialog_Search_Normal", STATE_MAX);
        node->SetPasteImgName("Dialog_Search_Activated", STATE_ACTIVE);
        node->SetWidth(kIconSize);
        node->SetHeight(kIconSize);
        node->SetTransparentToParent(true);
        node->SetForcePaintBackGround(true);
    }
    DeleteLabel();
}

USearchComboBox::~USearchComboBox() = default;

void USearchComboBox::InputEnable(bool enable)
{
    if (enable == IsInputEnabled())
    {
        return;
    }
    // The flag changes even when no edit can be made below.
    SetInputEnabledFlag(enable);
    // Disabling leaves the edit in place, and enabling again finds it here, so no second one is
    // made.
    if (!enable || GetEditText() != nullptr || GetFactory() == nullptr)
    {
        return;
    }
    // The edit starts where the icon ends: in a box 240 wide it lies at 40 and is 200 wide.
    USearchEditText* edit = GetFactory()->CreateSearchEditText(this, -2, kIconSize, 0,
                                                               static_cast<short>(GetWidth() - kIconSize), GetHeight());
    if (edit == nullptr)
    {
        return;
    }
    SetEditTextPointer(edit);
    edit->SetHeight(GetHeight());
    ZUF_ASSERT(GetTextFont());
    if (GetTextFont() != nullptr)
    {
        edit->SetTextFont(GetTextFont());
    }
    edit->SetTransparentToParent(true);
    edit->SetTextHMargin(0, -1);
    edit->LimitBytes(static_cast<short>(GetLimitBytes()));
    edit->SetUiStyle(GetUIStyleType());
    edit->RequestToBeFocus();
    if (IsVisible())
    {
        edit->Show();
    }
}
