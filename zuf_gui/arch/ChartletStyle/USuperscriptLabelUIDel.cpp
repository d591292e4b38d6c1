#include "USuperscriptLabelUIDel.h"

#include "UPainter.h"
#include "UWidget.h"

USuperscriptLabelUIDel::USuperscriptLabelUIDel() = default;

USuperscriptLabelUIDel::~USuperscriptLabelUIDel() = default;

void USuperscriptLabelUIDel::PaintSingleLineTextCaption(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    const char* caption = target->GetVisibleCaption();
    if (caption == nullptr || *caption == '\0')
        return;
    m_pPainter->SetPenColor(GetFontColor(target));
    const UPoint text = target->GetTextPosi(UString(caption));
    const int x = text.GetX() - target->GetPosi()->GetX();
    const int y = text.GetY() - target->GetPosi()->GetY();
    const bool fits = m_pPainter->WriteRichString(x, y, target->UserAreaWidth(), caption, true);
    target->SetMouseHabitatCaptionCanBeDisplayComplete(fits);
}
