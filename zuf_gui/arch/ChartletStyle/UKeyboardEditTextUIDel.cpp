#include "UKeyboardEditTextUIDel.h"

#include "UKeyboardEditText.h"
#include "UPainter.h"

#include <new>

UKeyboardEditTextUIDel::UKeyboardEditTextUIDel() = default;

UKeyboardEditTextUIDel::~UKeyboardEditTextUIDel() = default;

UAbstractUIDelegate* UKeyboardEditTextUIDel::Clone()
{
    return new (std::nothrow) UKeyboardEditTextUIDel();
}

unsigned UKeyboardEditTextUIDel::GetFontColor(UWidget*)
{
    return 0xFFFFFFFFu;
}

void UKeyboardEditTextUIDel::PaintEvent(UGraphObject* target)
{
    UEditText* edit = dynamic_cast<UEditText*>(target);
    if (edit == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(edit);
    UKeyboardEditText* keyboardEdit = dynamic_cast<UKeyboardEditText*>(edit);
    if (keyboardEdit == nullptr || !keyboardEdit->GetTextDisplay())
        return;
    PaintCaption(edit);
    if (edit->CaretVisible() && !edit->IsDisabled())
        PaintCaret(edit);
}

void UKeyboardEditTextUIDel::PaintCaret(UEditText* edit)
{
    if (edit != nullptr && m_pPainter != nullptr && edit->CaretVisible())
        FillCaret(m_pPainter, edit, GetFontColor(edit));
}

void UKeyboardEditTextUIDel::PaintTouchPadEditText(UEditText* edit)
{
    if (edit == nullptr || m_pPainter == nullptr)
        return;
    const char* paste = edit->GetPasteImgName();
    if (paste != nullptr && *paste != '\0')
        m_pPainter->PaintImg(edit->GetWidth(), edit->GetHeight(), paste, nullptr);
    PaintCaption(edit);
}
