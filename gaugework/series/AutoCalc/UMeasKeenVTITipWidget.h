#pragma once

// The hover tip of a VTI trend plot: the value of the point under the
// pointer and its change from the previous measurement, on the plot's
// colour. It lies in the trend-graph widget, hidden until a point is hit.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"

#include <string>

class UPainter;

class GAUGEWORK_EXPORT UMeasKeenVTITipWidget : public UColorChangableWidget
{
public:
    static constexpr short s_nWidth = 40;
    static constexpr short s_nHeight = 25;

    explicit UMeasKeenVTITipWidget(UObject* p_parent);
    ~UMeasKeenVTITipWidget() override;

    void Paint(UPainter* p_painter) override;

    // change is a fraction: 0.25 is +25 %.
    void SetData(float f_value, float f_change, bool b_show_change);
    float GetValue() const { return m_fValue; }
    // The caption's number stays readable beside it.
    using UColorChangableWidget::GetValue;
    float GetChange() const { return m_fChange; }
    bool GetShowChange() const { return m_bShowChange; }
    // The two lines as painted: "%.1f" of the value; the whole per cent of
    // the change (cut toward 0), signed + when it rises.
    std::string ValueText() const;
    std::string ChangeText() const;

private:
    float m_fValue = 0.0F;
    float m_fChange = 0.0F;
    bool m_bShowChange = true;
    int m_nWidth = s_nWidth;
};
