#include "UButtonWithPtnEx.h"

#include "UColorRoleLib.h"
#include "UFontDescriptor.h"
#include "UMessage.h"
#include "UPainter.h"
#include "UPoint.h"
#include "UPopupListviewEx.h"
#include "UWidgetUIInfoLib.h"

namespace
{
// The widget kind whose skin entries dress the button.
constexpr int kSkinKind = 8;
} // namespace

UButtonWithPtnEx::UButtonWithPtnEx(UObject* parent, int id, short x, short y, short width, short height)
    : UButtonWithPtn(parent, id, x, y, width, height)
{
    UWidgetUIInfoLib* skin = UWidgetUIInfoLib::Instance();
    SetPtnName(STATE_MAX, skin->GetUIInfo(kSkinKind, STATE_NORMAL).m_strImgName.c_str());
    for (int state : {2, 3, 1, 7})
    {
        const auto s = static_cast<UWidgetState>(state);
        SetPtnName(s, skin->GetUIInfo(kSkinKind, s).m_strImgName.c_str());
    }
    UColorRoleLib* colours = UColorRoleLib::Instance();
    const int style = GetUIStyleType();
    SetPtnColor(STATE_MAX, colours->GetColor(skin->GetUIInfo(kSkinKind, STATE_NORMAL).m_strFontRole, style));
    for (int state : {2, 3, 4, 1})
    {
        const auto s = static_cast<UWidgetState>(state);
        SetPtnColor(s, colours->GetColor(skin->GetUIInfo(kSkinKind, s).m_strFontRole, style));
    }
}

void UButtonWithPtnEx::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    const char* image = GetPasteImgName();
    if (image != nullptr && image[0] != '\0')
    {
        const UPoint origin(0, 0);
        painter->PaintImg(GetWidth(), GetHeight(), image, &origin);
    }
    const char* caption = GetVisibleCaption();
    if (caption == nullptr || caption[0] == '\0')
        return;
    const UPoint at = GetTextPosi(UString(caption));
    if (GetTextFont() != nullptr)
        painter->SetFont(GetTextFont());
    painter->SetPenColor(GetPtnColor());
    const bool fitted = painter->WriteString(at.GetX() - GetPosi()->GetX(), at.GetY() - GetPosi()->GetY(),
                                             UserAreaWidth(), caption);
    SetMouseHabitatCaptionCanBeDisplayComplete(fitted);
}

UButtonWithPtnEx::~UButtonWithPtnEx()
{
    if (auto* list = dynamic_cast<UPopupListviewEx*>(m_pLogicalParent))
    {
        list->ForgetButton(this);
    }
}

void UButtonWithPtnEx::NotifyParetnOnMouseLBUp(UMessage* msg)
{
    MailToLogicalPrent(MAIL_BUTTON_CLICKED, msg != nullptr ? msg->LParam : 0, msg != nullptr ? msg->WParam : 0);
    OpreationLogWrite();
}
