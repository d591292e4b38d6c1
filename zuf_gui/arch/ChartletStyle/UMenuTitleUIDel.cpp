/*
 * Paints a title in one Paint call: font, paste image, then caption on top. The widget state
 * selects both the skin name and the colour key, and states without a case of their own take the
 * normal entry.
 */
#include "UMenuTitleUIDel.h"

#include "UDelegateOnceValues.h"
#include "UPainter.h"
#include "UWidget.h"

UMenuTitleUIDel::~UMenuTitleUIDel() = default;

const char* UMenuTitleUIDel::GetFolderFileName(int, UWidgetState state, const UGraphObject*)
{
    switch (state)
    {
    case UWidget::STATE_DISABLE: return "LCD_Menu_Title_Invalid";
    case UWidget::STATE_FLOAT: return "LCD_Menu_Title_Float";
    case UWidget::STATE_SINK: return "LCD_Menu_Title_Normal_Press";
    default: return "LCD_Menu_Title_Normal";
    }
}

unsigned UMenuTitleUIDel::GetFontColor(UWidget* target)
{
    const char* key = "MenuTitleFontColor_Normal";
    // A null target is treated as a widget in the normal state.
    switch (target != nullptr ? target->GetWidgetState() : UWidget::STATE_NORMAL)
    {
    case UWidget::STATE_DISABLE: key = "MenuTitleFontColor_Invalid"; break;
    case UWidget::STATE_FLOAT: key = "MenuTitleFontColor_Float"; break;
    case UWidget::STATE_SINK: key = "MenuTitleFontColor_Normal_Press"; break;
    default: break;
    }
    return static_cast<unsigned>(UDelegateOnceValues::Instance()->LayoutInt(key));
}

void UMenuTitleUIDel::Paint(UPainter* painter, UGraphObject* target)
{
    auto* widget = dynamic_cast<UWidget*>(target);
    if (painter == nullptr || widget == nullptr)
        return;
    // Held just for this call and cleared at the end; a return added in between would leave the
    // pointer set after the painter's use here is over.
    m_pPainter = painter;
    painter->SetFont(widget->GetTextFont());
    const char* paste = widget->GetPasteImgName();
    if (paste != nullptr && paste[0] != '\0')
        painter->PaintImg(widget->GetWidth(), widget->GetHeight(), paste, nullptr);
    const char* caption = widget->GetVisibleCaption();
    if (caption != nullptr && caption[0] != '\0')
    {
        const int x = UDelegateOnceValues::Instance()->LayoutInt("MenuTitleCaptionIndent");
        // Only the vertical position follows the widget's text position; x is the layout indent,
        // so titles start at the same column whatever their alignment.
        const int y = widget->GetTextPosi(UString(caption)).GetY() - widget->GetPosi()->GetY();
        painter->SetPenColor(GetFontColor(widget));
        painter->WriteString(x, y, widget->UserAreaWidth(), caption);
    }
    m_pPainter = nullptr;
}
