/*
 * Writes caption, value and mark from left to right, with x marking where the next part starts.
 * Without a caption the value starts at the border thickness, centred by the font's glyph height.
 */
#include "UMenuSelectableParamItemUIDel.h"

#include "MenuGlyphPlot.h"
#include "UFontDescriptor.h"
#include "UMenuSelectableParamItem.h"

UMenuSelectableParamItemUIDel::~UMenuSelectableParamItemUIDel() = default;

void UMenuSelectableParamItemUIDel::PaintCaption(UWidget* target)
{
    auto* item = dynamic_cast<UMenuSelectableParamItem*>(target);
    if (item == nullptr || m_pPainter == nullptr)
        return;
    m_pPainter->SetPenColor(GetFontColor(item));
    const int t = item->GetBorderThickness();
    UFontDescriptor* font = item->GetTextFont();
    const int gh = font != nullptr ? font->MaxGlyphHeight() : 0;
    int x = t;
    int y = (item->GetHeight() - gh) / 2;
    const char* caption = item->GetVisibleCaption();
    if (caption != nullptr && caption[0] != '\0')
    {
        const UPoint at = item->GetTextPosi(UString(caption));
        const int x0 = at.GetX() - item->GetPosi()->GetX();
        const int y0 = at.GetY() - item->GetPosi()->GetY();
        m_pPainter->WriteString(x0, y0, item->UserAreaWidth(), caption);
        x = x0 + item->UserAreaWidth();
        y = y0;
    }
    const UString param = item->GetParamString();
    if (!param.IsEmpty())
    {
        const int pw = item->GetParamWidth();
        m_pPainter->WriteString(x, y, pw, param);
        // The step is the item's parameter width, not the measured text, so a short value does not
        // pull the mark to the left.
        x += pw;
    }
    const short* glyph = item->GetMarkGlyph();
    if (glyph == nullptr)
        return;
    const int glyphWidth = glyph[MenuCtrlGlyph::WidthIndex];
    const int glyphHeight = glyph[MenuCtrlGlyph::HeightIndex];
    // Centres the glyph between x and the right border: width 200, x 120, border 2 and glyph width
    // 18 give 120 + 60 / 2 = 150, before the glyph's own offset and the shift of 4.
    const int gx = x + (item->GetWidth() - glyphWidth - x - t) / 2 + glyph[MenuCtrlGlyph::XOffsetIndex];
    MenuGlyphPlot(m_pPainter, glyph, gx - 4,
                  (item->GetHeight() - glyphHeight) / 2 + glyph[MenuCtrlGlyph::YOffsetIndex]);
}
