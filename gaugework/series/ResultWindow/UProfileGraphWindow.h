#pragma once

// The profile graph window (kind 10): the gray values along a line as
// points, with their maximum, minimum (never above 255), mean and standard
// deviation.

#include "UGraphResultWindowBase.h"

class GAUGEWORK_EXPORT UProfileGraphWindow : public UGraphResultWindowBase
{
public:
    UProfileGraphWindow(UObject* p_parent, int n_window_index);
    ~UProfileGraphWindow() override;

    const char* GetClassName() const override { return "UProfileGraphWindow"; }
    int GetWindowKind() override { return 10; }
    void ProcessValues(int* p_values, int& n_count, short n_width, short n_height) override;
    void FillDataWindow(UPainter* p_painter) override;
    void DrawCurve(UPainter* p_painter) override;

    float GetGmax() const { return m_fGmax; }
    float GetGmin() const { return m_fGmin; }
    float GetGmean() const { return m_fGmean; }
    float GetGsd() const { return m_fGsd; }

private:
    float m_fGmax = 0.0f;
    float m_fGmin = 0.0f;
    float m_fGmean = 0.0f;
    float m_fGsd = 0.0f;
};
