#pragma once

// The histogram graph window (kind 9): vertical bars of the counts, and the
// count, mean, peak share and standard deviation of the bin index in the
// data window. Also the base of the elastography graph windows.

#include "UGraphResultWindowBase.h"

class GAUGEWORK_EXPORT UHistGraphWindow : public UGraphResultWindowBase
{
public:
    UHistGraphWindow(UObject* p_parent, int n_window_index);
    ~UHistGraphWindow() override;

    const char* GetClassName() const override { return "UHistGraphWindow"; }
    int GetWindowKind() override { return 9; }
    void SetResultGroup(const UMeasGraphResultGroup* p_group) override;
    virtual void ScaleToHeight(int* p_values, int& n_count, short n_width, short n_height);
    virtual void ComputeStatistics(const int* p_values, int& n_count);
    void ProcessValues(int* p_values, int& n_count, short n_width, short n_height) override;
    void FillDataWindow(UPainter* p_painter) override;
    void DrawCurve(UPainter* p_painter) override;
    void DrawTicks(UPainter* p_painter, int n_width, float f_step, int y1, int y2) override;
    void NewSize(short x, short y, short w, short h) override;
    using UColorChangableWidget::NewSize;

    double GetN() const { return m_fN; }
    double GetMean() const { return m_fMean; }
    double GetLastBin() const { return m_fLastBin; }
    double GetFirstBin() const { return m_fFirstBin; }
    double GetPeakShare() const { return m_fPeakShare; }
    double GetSD() const { return m_fSD; }
    double GetXScale() const { return m_fXScale; }

protected:
    // The bars of the values in the pen, from y up; nothing for a window
    // too narrow to place them.
    void DrawBars(UPainter* p_painter, const int* p_values, int n_count, unsigned n_pen);
    // Reads the four floats (mean, max, min, SD) of a statistics value.
    static bool ReadStatistics(const UMeasValue* p_value, double& f_mean, double& f_max, double& f_min,
                               double& f_sd);

    double m_fN = 0.0;
    double m_fMean = 0.0;
    double m_fLastBin = 0.0;
    double m_fFirstBin = 0.0;
    double m_fPeakShare = 0.0;
    double m_fSD = 0.0;
    double m_fWeightedSum = 0.0;
    double m_fXScale = 0.0;
};
