#pragma once

// The diameter of a circular elastography region, as "Diam: <n>mm";
// nothing is painted below 0.99.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"

#include <string>

class GAUGEWORK_EXPORT UGraphWindCircleDiamWidget : public UColorChangableWidget
{
public:
    static constexpr unsigned s_nPen = 0xC8C8C8;

    explicit UGraphWindCircleDiamWidget(UObject* p_parent);
    ~UGraphWindCircleDiamWidget() override;

    const char* GetClassName() const override { return "UGraphWindCircleDiamWidget"; }
    void Paint(UPainter* p_painter) override;
    void SetDiameter(float f_diameter) { m_fDiameter = f_diameter; }
    float GetDiameter() const { return m_fDiameter; }
    void SetBackgroundColour(unsigned n_colour) { m_nBackColour = n_colour; }
    unsigned GetBackgroundColour() const { return m_nBackColour; }
    // The painted text; empty when nothing is painted.
    std::string Text() const;

private:
    float m_fDiameter = 0.0f;
    unsigned m_nBackColour = 0xFF000000u;
};
