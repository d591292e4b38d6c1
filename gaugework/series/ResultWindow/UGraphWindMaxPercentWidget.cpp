/*
 * Paints a percentage and a short marker line in one pen colour, over a background that is left
 * out when its colour is 0. Without a system font the marker still appears, but the text does not.
 */
#include "UGraphWindMaxPercentWidget.h"

#include "RudevUrudev.h"
#include "UFontDescriptor.h"
#include "UPainter.h"
#include "UStrConvertor.h"

UGraphWindMaxPercentWidget::UGraphWindMaxPercentWidget(UObject* p_parent)
    : UColorChangableWidget(p_parent, -1, 0, 0, 0, 0)
{
}

UGraphWindMaxPercentWidget::~UGraphWindMaxPercentWidget() = default;

std::string UGraphWindMaxPercentWidget::Text() const { return UStrConvertor::fToChar2(m_fValue, 0) + "%"; }

void UGraphWindMaxPercentWidget::Paint(UPainter* p_painter)
{
    if (p_painter == nullptr)
        return;
    const int W = GetWidth(), H = GetHeight();
    if (m_nBackColour != 0)
    {
        p_painter->SetBrushColor(m_nBackColour);
        p_painter->FillRectangle(0, 0, W, H);
    }
    p_painter->SetPenColor(m_bHighlight ? s_nHighlightPen : s_nPen);
    if (m_bMarker)
        p_painter->WriteHLine(W - 3, W, H / 2);
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    if (p_font == nullptr)
        return;
    const std::string str_text = Text();
    p_painter->SetFont(p_font);
    const int n_w = p_font->GetStringDim(str_text.c_str()).width;
    // The text ends 3 pixels before the right edge, where the marker begins: with W 60 and a text
    // 20 wide it starts at 37.
    p_painter->WriteString(W - 3 - n_w, -3, str_text.c_str(), static_cast<int>(str_text.size()));
}
