/*
 * Gives the group box a dialog title widget as its title, rebuilt on every SetCaption, and directs
 * caption and font calls to it while it exists.
 */
#include "UMXGroupBox.h"

#include "UDialogFirstLevelTitle.h"
#include "UIconLib.h"
#include "UImage.h"

UMXGroupBox::UMXGroupBox(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory)
    : UGroupBox(parent, id, x, y, width, height, factory)
{
}

UMXGroupBox::~UMXGroupBox() = default;

void UMXGroupBox::SetCaption(const char* caption)
{
    ULabel* old = GetTitleLabel();
    // Cleared before the delete, so the box does not hold a dangling pointer while the old title
    // is destroyed. Pointers taken earlier from GetTitleLabel end here.
    SetTitleLabel(nullptr);
    delete old;
    auto* title = new UDialogFirstLevelTitle(this, 0, 0, 0, 0, 0);
    title->SetClipImgName("RectGenerator_Pic");
    title->SetCaption(caption != nullptr ? caption : "");
    // The font has to be set before the caption is measured below.
    if (GetTextFont() != nullptr)
    {
        title->SetTextFont(GetTextFont());
    }
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString("Dialog_Title_Icon_FirstLevel"), true);
    const int iconWidth = icon != nullptr ? icon->Width() : 0;
    // An icon 16 wide and a caption 80 wide give 116; a missing icon counts as 0.
    title->SetWidth(static_cast<short>(iconWidth + title->CaptionWidth() + 20));
    title->SetHeight(static_cast<short>(title->CaptionHeight() * 2));
    SetTitleLabel(title);
}

void UMXGroupBox::SetCaption(const UString& caption)
{
    SetCaption(caption.CStr());
}

const char* UMXGroupBox::GetCaption()
{
    ULabel* title = GetTitleLabel();
    return title != nullptr ? title->GetCaption() : UWidget::GetCaption();
}

void UMXGroupBox::SetTextFont(const char* group_name)
{
    if (ULabel* title = GetTitleLabel())
    {
        title->SetTextFont(group_name);
    }
    UGroupBox::SetTextFont(group_name);
}
