/*
 * Builds a group title from an icon child and a text child, and passes captions on to the text
 * unchanged. This class places the children only in its constructor.
 */
#include "UDialogSecondLevelTitle.h"

#include "UColorChangableWidget.h"
#include "UDialogTitleParts.h"
#include "UWidget.h"

UDialogSecondLevelTitle::UDialogSecondLevelTitle(UObject* parent, int id, short x, short y, short width,
                                                 short height)
    : ULabel(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
    // The icon child belongs to the widget tree; only the text is kept.
    UWidget* icon = UDialogTitleParts::MakeIcon(this, "Dialog_Title_Icon_TwoLevel");
    // The text starts where the icon ends, or at 0 without one.
    m_pText = UDialogTitleParts::MakeText(this, icon != nullptr ? icon->GetWidth() : 0, "DialogSecondLevelTitle");
}

UDialogSecondLevelTitle::~UDialogSecondLevelTitle() = default;

void UDialogSecondLevelTitle::SetCaption(const UString& caption)
{
    if (m_pText != nullptr)
        m_pText->SetCaption(caption);
}

void UDialogSecondLevelTitle::SetCaption(const char* caption)
{
    if (m_pText != nullptr)
        m_pText->SetCaption(caption);
}
