/*
 * Paints a title caption at the layout's indent, taking just the height from the widget's text
 * position. PaintCaption asks for the plain user area width; a derived class can ask for the
 * static one.
 */
#include "UMenuSelectableTitleUIDel.h"

#include "UDelegateOnceValues.h"
#include "UPainter.h"
#include "UWidget.h"

UMenuSelectableTitleUIDel::~UMenuSelectableTitleUIDel() = default;

UString UMenuSelectableTitleUIDel::GetBkIconName(UWidget*)
{
    return UString("MenuTitleBar");
}

void UMenuSelectableTitleUIDel::PaintTitleCaption(UWidget* target, bool staticWidth)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* caption = target->GetVisibleCaption();
    if (caption == nullptr || caption[0] == '\0')
        return;
    m_pPainter->SetPenColor(TitleCaptionColor);
    const int indent = UDelegateOnceValues::Instance()->LayoutInt("MenuTitleCaptionIndent");
    const UPoint at = target->GetTextPosi(UString(caption));
    const int y = at.GetY() - target->GetPosi()->GetY();
    int width = target->UserAreaWidth();
    // Keeps the right end in place although the text starts at the indent: text offset 12, user
    // area 150 and indent 20 give 142, which ends at 162 = 12 + 150.
    if (staticWidth)
        width = (at.GetX() - target->GetPosi()->GetX()) + target->UserAreaWidth() - indent;
    m_pPainter->WriteString(indent, y, width, caption);
}

void UMenuSelectableTitleUIDel::PaintCaption(UWidget* target)
{
    PaintTitleCaption(target, false);
}
