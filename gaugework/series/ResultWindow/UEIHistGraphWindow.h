#pragma once

// The graph window of a strain elastography group: the histograms of the
// region and of its shell overlaid (shell in green, drawn first), their
// peak shares in the peak widgets and their statistics in percent.

#include "UHistGraphWindow.h"

class UGUID;

class GAUGEWORK_EXPORT UEIHistGraphWindow : public UHistGraphWindow
{
public:
    static constexpr int s_nReqShellData = 26598;
    static constexpr int s_nReqColourBar = 26599;
    static constexpr int s_nReqHardLabel = 26600;
    static constexpr int s_nReqSoftLabel = 26601;
    static constexpr int s_nReqUpperPeak = 26602;
    static constexpr int s_nReqLowerPeak = 26603;
    static constexpr int s_nMeasLayerId = 2469;
    static constexpr int s_nMsgRulerImage = 26175;
    static constexpr unsigned s_nShellPen = 0x00FF00;

    UEIHistGraphWindow(UObject* p_parent, int n_window_index);
    ~UEIHistGraphWindow() override;

    const char* GetClassName() const override { return "UEIHistGraphWindow"; }
    virtual void UpdatePeakWidgets();
    virtual void LoadCurve(const UMeasValue* p_curve, bool b_shell, bool b_present, int* p_buffer, int& n_count);
    void SetResultGroup(const UMeasGraphResultGroup* p_group) override;
    void ShowShellData(bool b_show) override;
    void FillDataWindow(UPainter* p_painter) override;
    void DrawCurve(UPainter* p_painter) override;
    void ScaleToHeight(int* p_values, int& n_count, short n_width, short n_height) override;
    void Paint(UPainter* p_painter) override;

    bool HasCurve() const { return m_bHasCurve; }
    bool HasShell() const { return m_bHasShell; }
    int GetShellCount() const { return m_nShellCount; }
    const int* GetShellValues() const { return m_pShellValues; }
    double GetShellMean() const { return m_fShellMean; }
    double GetShellMax() const { return m_fShellMax; }
    double GetShellMin() const { return m_fShellMin; }
    double GetShellPeakShare() const { return m_fShellPeakShare; }
    double GetShellSD() const { return m_fShellSD; }

    // The image showing the ruler (26175 to the measurement layer), null
    // when no view shows it.
    static const UGUID* RulerImage(UObject* p_sender, int n_ruler_id);

protected:
    void ClearShellStatistics();

    int m_nShellCount = 0;
    int* m_pShellValues;
    bool m_bShellPending = false;
    double m_fShellMean = 0.0;
    double m_fShellMax = 0.0;
    double m_fShellMin = 0.0;
    double m_fShellPeakShare = 0.0;
    double m_fShellSD = 0.0;
    bool m_bHasCurve = false;
    bool m_bHasShell = false;
};
