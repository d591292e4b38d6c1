/*
 * Paints the diameter as a short text over an optional background; an empty Text suppresses the
 * background as well.
 */
#include "UGraphWindCircleDiamWidget.h"

#include "RudevUrudev.h"
#include "UFontDescriptor.h"
#include "UPainter.h"

UGraphWindCircleDiamWidget::UGraphWindCircleDiamWidget(UObject* p_parent)
    : UColorChangableWidget(p_parent, -1, 0, 0, 0, 0)
{
}

UGraphWindCircleDiamWidget::~UGraphWindCircleDiamWidget() = default;

std::string UGraphWindCircleDiamWidget::Text() const
{
    if (m_fDiameter < 0.99f)
        return std::string();
    // The added 0.1 lifts values just below a whole number before the fraction is cut: 9.95 reads
    // 10, 9.85 reads 9, and the smallest shown value, 0.99, reads 1.
    return "Diam: " + std::to_string(static_cast<int>(m_fDiameter + 0.1f)) + "mm";
}

void UGraphWindCircleDiamWidget::Paint(UPainter* p_painter)
{
    const std::string str_text = Text();
    if (p_painter == nullptr || str_text.empty())
        return;
    if (m_nBackColour != 0)
    {
        p_painter->SetBrushColor(m_nBackColour);
        p_painter->FillRectangle(0, 0, GetWidth(), GetHeight());
    }
    if (RudevUrudev::GetSystemFont() == nullptr)
        return;
    p_painter->SetPenColor(s_nPen);
    p_painter->SetFont(RudevUrudev::GetSystemFont());
    p_painter->WriteString(5, 0, str_text.c_str(), static_cast<int>(str_text.size()));
}
