/*
 * Paints the input method's edit, with the overlay string written last so that it lies over the
 * caption. Any edit text is accepted, but only an input-method edit gets the overlay.
 */
#include "UImeEditTextUIDel.h"

#include "UImeEditText.h"
#include "UPainter.h"
#include "UPoint.h"

#include <cstring>
#include <new>

UImeEditTextUIDel::UImeEditTextUIDel() = default;

UImeEditTextUIDel::~UImeEditTextUIDel() = default;

UAbstractUIDelegate* UImeEditTextUIDel::Clone()
{
    // The clone is a fresh delegate that takes nothing over from this one, and is null when
    // allocation fails.
    return new (std::nothrow) UImeEditTextUIDel();
}

unsigned UImeEditTextUIDel::GetFontColor(UWidget*)
{
    return 0xCCCCCCu;
}

void UImeEditTextUIDel::PaintEvent(UGraphObject* target)
{
    UEditText* edit = dynamic_cast<UEditText*>(target);
    if (edit == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(edit);
    PaintCaption(edit);
    const char* visible = edit->GetVisibleCaption();
    UImeEditText* ime = dynamic_cast<UImeEditText*>(edit);
    if (ime == nullptr || visible == nullptr || *visible == '\0')
        return;
    const UString& overlay = ime->GetOverlayString();
    m_pPainter->SetPenColor(0xFF00FFFFu);
    // The height comes from the visible caption, so the overlay sits on the same text line; only
    // its x comes from the input method.
    const int y = edit->GetTextPosi(UString(visible)).GetY() - edit->GetPosi()->GetY();
    m_pPainter->WriteString(ime->GetOverlayX(), y, overlay.CStr(), static_cast<int>(std::strlen(overlay.CStr())));
}
