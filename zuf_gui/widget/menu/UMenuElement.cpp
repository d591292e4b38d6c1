#include "UMenuElement.h"

#include "UDelegateOnceValues.h"
#include "UFontDescriptor.h"
#include "UMenuMessages.h"
#include "UObjectVisitor.h"

namespace
{
int MenuElementOnce(const char* key)
{
    return UDelegateOnceValues::Instance()->LayoutInt(key);
}
} // namespace

UMenuElement::UMenuElement(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height), mMultiEncoderRes(MenuElementOnce("MenuEnableMultiEncoderRes") != 0)
{
    InitFocus();
    SetFocusEnable(false);
    SetBorderStyle(1, 1);
    SetUiStyle(UI_STYLE_IMAGE);
    SetTextAlign(Align_Left, Align_VCenter);
    SetTextFont("Menu");
}

UMenuElement::~UMenuElement() = default;

int UMenuElement::CaptionIndent()
{
    return MenuElementOnce("ZUF_Menu_Caption_Indent");
}

int UMenuElement::SignWidth()
{
    return MenuElementOnce("ZUF_MENU_SIGN_WIDTH");
}

void UMenuElement::Accept(UObjectVisitor& visitor)
{
    visitor.VisitUMenuElement(this);
    UWidget::Accept(visitor);
}

UPoint UMenuElement::GetTextPosi(const UString&)
{
    const UPoint& posi = *GetPosi();
    const int indent = CaptionIndent() + (GetNeedtoRemainSpace() ? SignWidth() : 0);
    UFontDescriptor* font = GetTextFont();
    const int glyph = font != nullptr ? font->MaxGlyphHeight() : 0;
    return UPoint(static_cast<int16_t>(posi.GetX() + indent),
                  static_cast<int16_t>(posi.GetY() + (GetHeight() - glyph) / 2));
}

int UMenuElement::UserAreaWidth()
{
    const int indent = CaptionIndent() + (GetNeedtoRemainSpace() ? SignWidth() : 0);
    return GetWidth() - indent - GetTextRightMargin();
}

void UMenuElement::LayoutMenuItem(short x, short y, short width, short)
{
    SetPosi(x, y);
    SetWidth(width);
}

void UMenuElement::GetItemMargin(short& left, short& right)
{
    left = static_cast<short>(MenuElementOnce("MenuBodyLeftMargin"));
    right = static_cast<short>(MenuElementOnce("MenuBodyRightMargin"));
}

bool UMenuElement::LayoutIntLastPage()
{
    return RequestToParent(UMenuMessages::REQ_CONTENT_BELOW, 0, 0) != 0;
}
