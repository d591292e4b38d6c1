#pragma once

// The table logic of an elastography text group: fills column A (the
// group's data window) and the columns Shell, A' and the ratio with the
// chosen rows of the region, shell and A' statistics, the RLB indexes, the
// measurement's name and the diameter. It draws no graph.

#include "UHistGraphWindow.h"

#include <string>

class UColorChangableWidget;

class GAUGEWORK_EXPORT UEITextGraphWindow : public UHistGraphWindow
{
public:
    static constexpr int s_nReqColumnB = 26598;
    static constexpr int s_nReqColumnC = 26606;
    static constexpr int s_nReqColumnD = 26607;
    static constexpr int s_nReqCircle = 26608;
    static constexpr int s_nReqTitle = 26609;

    UEITextGraphWindow(UObject* p_parent, int n_window_index);
    ~UEITextGraphWindow() override;

    const char* GetClassName() const override { return "UEITextGraphWindow"; }
    void SetResultGroup(const UMeasGraphResultGroup* p_group) override;
    void ShowShellData(bool b_show) override;
    void FillDataWindow(UPainter* p_painter) override;
    void DrawAxes(UPainter* /*p_painter*/) override {}
    void DrawCurve(UPainter* /*p_painter*/) override {}
    virtual void LoadCurve(const UMeasValue* p_curve, bool b_shell, bool b_present, int* p_buffer, int& n_count);
    void ScaleToHeight(int* p_values, int& n_count, short n_width, short n_height) override;

    bool IsShearWave() const { return m_bShearWave; }
    bool ShowsColumn(int n_bit) const;
    bool ShellShown() const { return m_bShellShown; }
    bool ColumnsReady() const { return m_bColumnsReady; }
    int GetOperationId() const { return m_nOperationId; }
    // The symbol and unit of the last filling, e.g. "E" and "kPa".
    const std::string& Symbol() const { return m_strSymbol; }
    const std::string& Unit() const { return m_strUnit; }

private:
    void FillColumnA(class UDataResultWindow* p_a, UColorChangableWidget* p_title, const std::string& str_name,
                     const std::string& str_unit_label);
    void ApplyColumnVisibility();

    int m_nShellCount = 0;
    int* m_pShellValues;
    bool m_bShellPending = false;
    double m_fShellMean = 0.0, m_fShellMax = 0.0, m_fShellMin = 0.0, m_fShellSD = 0.0;
    double m_fA2Mean = 0.0, m_fA2Max = 0.0, m_fA2Min = 0.0, m_fA2SD = 0.0;
    float m_fDiameter = 0.0f;
    bool m_bHasStatistics = false;
    bool m_bShellShown = false;
    bool m_bColumnsReady = false;
    bool m_bHasDiameter = false;
    bool m_bShowA = false, m_bShowShell = false, m_bShowA2 = false, m_bShowRatio = false;
    bool m_bShowMean = false, m_bShowMax = false, m_bShowMin = false, m_bShowSD = false;
    bool m_bShowRLB = false;
    double m_fRlbA = 0.0, m_fRlbA2 = 0.0, m_fRlbShell = 0.0;
    bool m_bShearWave = false;
    int m_nOperationId = -1;
    bool m_bUseStoredUnit = false;
    int m_nStoredUnitType = -1;
    std::string m_strSymbol = "E";
    std::string m_strUnit = "kPa";
};
