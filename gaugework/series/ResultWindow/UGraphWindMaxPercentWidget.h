#pragma once

// The peak share of one histogram of an elastography group, as a whole
// percentage right-aligned, with an optional marker line; green when it is
// the shell's share shown highlighted.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"

class GAUGEWORK_EXPORT UGraphWindMaxPercentWidget : public UColorChangableWidget
{
public:
    static constexpr unsigned s_nHighlightPen = 0x00FF00;
    static constexpr unsigned s_nPen = 0xC8C8C8;

    explicit UGraphWindMaxPercentWidget(UObject* p_parent);
    ~UGraphWindMaxPercentWidget() override;

    const char* GetClassName() const override { return "UGraphWindMaxPercentWidget"; }
    void Paint(UPainter* p_painter) override;

    using UColorChangableWidget::GetValue;
    void SetValue(double f_value) { m_fValue = f_value; }
    double GetValue() const { return m_fValue; }
    void SetHighlight(bool b_on) { m_bHighlight = b_on; }
    bool GetHighlight() const { return m_bHighlight; }
    void SetMarker(bool b_on) { m_bMarker = b_on; }
    bool GetMarker() const { return m_bMarker; }
    void SetBackgroundColour(unsigned n_colour) { m_nBackColour = n_colour; }
    unsigned GetBackgroundColour() const { return m_nBackColour; }
    // The text the widget paints.
    std::string Text() const;

private:
    double m_fValue = 0.0;
    bool m_bHighlight = false;
    bool m_bMarker = true;
    unsigned m_nBackColour = 0;
};
