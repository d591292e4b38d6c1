/*
 * Builds a group title from an icon child and a text child and keeps the two side by side. The
 * constructor makes the icon first, because its width decides where the text starts. Afterwards
 * caption, measuring and font calls are passed to the text child, and a size change lays out both
 * children again.
 */
#include "UDialogFirstLevelTitle.h"

#include "UColorChangableWidget.h"
#include "UDialogTitleParts.h"
#include "UImage.h"
#include "URectView.h"
#include "UWidget.h"

namespace
{
constexpr const char* kFirstLevelIcon = "Dialog_Title_Icon_FirstLevel";
} // namespace

UDialogFirstLevelTitle::UDialogFirstLevelTitle(UObject* parent, int id, short x, short y, short width, short height)
    : ULabel(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
    int iconWidth = 0;
    m_pIcon = UDialogTitleParts::MakeIcon(this, kFirstLevelIcon);
    // Without the icon, iconWidth stays 0 and the text starts at the left edge.
    if (m_pIcon != nullptr)
    {
        m_pIcon->SetCornerEnable(static_cast<UCornerDirection>(4), false);
        m_pIcon->SetClipImgName("RectGenerator_Pic");
        iconWidth = m_pIcon->GetWidth();
    }
    m_pText = UDialogTitleParts::MakeText(this, iconWidth, "DialogFirstLevelTitle");
}

// The children go with the widget tree.
UDialogFirstLevelTitle::~UDialogFirstLevelTitle() = default;

void UDialogFirstLevelTitle::SetCaption(const UString& caption)
{
    if (m_pText == nullptr)
        return;
    // Works on a copy, so the caller's string keeps its case.
    UString upper(caption);
    m_pText->SetCaption(upper.ToUpper());
}

void UDialogFirstLevelTitle::SetCaption(const char* caption)
{
    if (m_pText != nullptr)
        m_pText->SetCaption(caption);
}

void UDialogFirstLevelTitle::SetCaption(const char* caption, bool upperCase)
{
    // The argument type picks the overload: a UString is turned to upper case, a plain pointer is
    // not. Null becomes an empty string only on the upper-case path.
    if (upperCase)
        SetCaption(UString(caption != nullptr ? caption : ""));
    else
        SetCaption(caption);
}

const char* UDialogFirstLevelTitle::GetCaption()
{
    return m_pText != nullptr ? m_pText->GetCaption() : ULabel::GetCaption();
}

int UDialogFirstLevelTitle::CaptionWidth()
{
    return m_pText != nullptr ? m_pText->CaptionWidth() : 0;
}

int UDialogFirstLevelTitle::CaptionHeight()
{
    return m_pText != nullptr ? m_pText->CaptionHeight() : 0;
}

void UDialogFirstLevelTitle::SetTextFont(UFontDescriptor* font)
{
    if (m_pText != nullptr)
        m_pText->SetTextFont(font);
    else
        ULabel::SetTextFont(font);
}

void UDialogFirstLevelTitle::SetTextFont(const char* groupName)
{
    if (m_pText != nullptr)
        m_pText->SetTextFont(groupName);
    else
        ULabel::SetTextFont(groupName);
}

// OnSizeChanged measures the icon by this name. The constructor uses the constant directly, since
// a derived override cannot be reached during construction.
const char* UDialogFirstLevelTitle::GetIconName()
{
    return kFirstLevelIcon;
}

void UDialogFirstLevelTitle::OnSizeChanged()
{
    ULabel::OnSizeChanged();
    // Also called while the label itself is being built.
    if (m_pText == nullptr)
        return;
    int iconWidth = 0;
    const UImage* icon = UDialogTitleParts::Icon(GetIconName());
    if (icon != nullptr)
    {
        // An icon 16 high in a title 24 high starts at 4.
        if (m_pIcon != nullptr)
            m_pIcon->SetPosi(0, static_cast<short>((GetHeight() - icon->Height()) / 2));
        iconWidth = icon->Width();
    }
    // With an icon 20 wide in a title 200 wide, the text starts at 20 and is 180 wide.
    m_pText->SetPosi(static_cast<short>(iconWidth), 0);
    m_pText->SetWidth(UDialogTitleParts::RestWidth(this, iconWidth));
    m_pText->SetHeight(GetHeight());
}
