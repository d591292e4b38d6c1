#include "UMenuCmdSelectableItemUIDel.h"

#include "MenuGlyphPlot.h"
#include "UFontDescriptor.h"
#include "UMenuCmdSelectableItem.h"

UMenuCmdSelectableItemUIDel::~UMenuCmdSelectableItemUIDel() = default;

int UMenuCmdSelectableItemUIDel::GetParamAreaWidth(UMenuCmdSelectableItem* item)
{
    return item->GetParamAreaWidth();
}

void UMenuCmdSelectableItemUIDel::DrawParamBorder(UMenuCmdSelectableItem*)
{
}

void UMenuCmdSelectableItemUIDel::PaintCaption(UWidget* target)
{
    auto* item = dynamic_cast<UMenuCmdSelectableItem*>(target);
    if (item == nullptr || m_pPainter == nullptr)
        return;
    m_pPainter->SetPenColor(GetFontColor(item));
    const int t = item->GetBorderThickness();
    int right = item->GetWidth();
    const short* glyph = item->GetMarkGlyph();
    if (glyph != nullptr)
    {
        const int glyphWidth = glyph[MenuCtrlGlyph::WidthIndex];
        const int glyphHeight = glyph[MenuCtrlGlyph::HeightIndex];
        right = item->GetWidth() - (glyphWidth + t + 10);
        MenuGlyphPlot(m_pPainter, glyph, right,
                      (item->GetHeight() - glyphHeight) / 2 + glyph[MenuCtrlGlyph::YOffsetIndex]);
    }
    else
    {
        right = item->GetWidth() - t;
    }
    if (!item->GetSelectionText().IsEmpty())
    {
        const int w = GetParamAreaWidth(item);
        right -= w;
        UFontDescriptor* font = item->GetTextFont();
        const int glyphHeight = font != nullptr ? font->MaxGlyphHeight() : 0;
        m_pPainter->WriteString(right, (item->GetHeight() - glyphHeight) / 2, w, item->GetSelectionText());
        DrawParamBorder(item);
    }
    const char* caption = item->GetVisibleCaption();
    if (caption != nullptr && caption[0] != '\0')
    {
        const UPoint at = item->GetTextPosi(UString(caption));
        const int x0 = at.GetX() - item->GetPosi()->GetX();
        const int y0 = at.GetY() - item->GetPosi()->GetY();
        m_pPainter->WriteString(x0, y0, right - x0, caption);
    }
}
