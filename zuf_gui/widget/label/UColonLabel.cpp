#include "UColonLabel.h"

UColonLabel::UColonLabel(UObject* parent, int id, short x, short y, short width, short height)
    : ULabel(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
}

UColonLabel::~UColonLabel() = default;

void UColonLabel::SetCaption(const char* caption)
{
    SetCaption(UString(caption != nullptr ? caption : ""));
}

void UColonLabel::SetCaption(const UString& caption)
{
    m_BareCaption = caption;
    ULabel::SetCaption(caption.IsEmpty() ? caption : caption + ":");
}

const char* UColonLabel::GetCaption()
{
    return m_BareCaption.CStr();
}
