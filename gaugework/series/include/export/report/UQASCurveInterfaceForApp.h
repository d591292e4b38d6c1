#pragma once

#include "CURVE_ITEM_INFO.h"
#include "GaugeworkExport.h"
#include "SQASGraphInfo.h"
#include "UPoint.h"
#include "UReportDataHandleInterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UQASTrendDataSource;
class UReportDataManagerV2;

// Lays out the vessel quality-analysis trend graphs of a report: for each
// of the diameter, the distention, the hardness coefficient and the
// pulse-wave velocity that the patient has results for, one graph with a
// right and a left curve of the value against the patient's age, over an
// age axis of twice the patient's age in completed years. Positions are
// pixels of the rectangle the application's layout callback gives (the
// all-zero layout when none is set). Built without a report data manager
// it reports the fact and gives no graphs.
//
// Copies share the data source. Main task only.
class GAUGEWORK_EXPORT UQASCurveInterfaceForApp
{
public:
    explicit UQASCurveInterfaceForApp(UReportDataManagerV2* p_manager);
    ~UQASCurveInterfaceForApp();
    UQASCurveInterfaceForApp(const UQASCurveInterfaceForApp&) = default;
    UQASCurveInterfaceForApp& operator=(const UQASCurveInterfaceForApp&) = default;

    void SetLayoutFunction(const TrendLayoutFunction& fn_layout) { m_fnLayout = fn_layout; }
    // Stored only: every graph build sets the range again.
    void SetXAxisRange(int n_low, int n_high);
    // One new item per graph with data.
    void GetCurveInfo(std::vector<CURVE_ITEM_INFO*>& vec_out);
    // Rebuilds the graphs.
    void GetSourceTrendData();
    // The axes of one graph.
    void PrepareAxisData(const SQASGraphInfo& graph, CURVE_ITEM_INFO* p_item);

    const std::vector<SQASGraphInfo>& GetGraphs() const { return m_vecGraphs; }
    UQASTrendDataSource* GetDataSource() const { return m_pDataSource.get(); }
    int32_t GetXRangeHigh() const { return m_nXRangeHigh; }

private:
    void InitIMTCurveItem();
    void InitOrigCoordinate(int n_graph, CURVE_ITEM_INFO* p_item);
    void CalcLenPerValue();
    void GetYAxisData(CURVE_ITEM_INFO* p_item, float f_step, int32_t n_power, int32_t n_count, const std::string& str_unit);
    void GetXAxisData(CURVE_ITEM_INFO* p_item, float f_step, int32_t n_power, int32_t n_count,
                      const std::string& str_title);
    std::string GetXAxisCalibrationLabel(float f_step, int32_t n_power, int32_t n_count) const;
    static void CalcAxisInfo(double d_range, float& f_step, int32_t& n_power, int32_t& n_count);
    void CurveDataProcess(const std::vector<std::vector<FloatPoint>>& vec_curves, CURVE_ITEM_INFO* p_item) const;
    void GetMaxMinData(const std::vector<std::vector<FloatPoint>>& vec_curves);
    // Twice the patient's age in completed years today; 100 without a
    // usable age, 60 without a data source.
    int32_t AgeSpan() const;

    UReportDataManagerV2* m_pManager = nullptr;
    std::shared_ptr<UQASTrendDataSource> m_pDataSource;
    int32_t m_nPatientIndex = 0;
    int32_t m_nStudyIndex = 0;
    int32_t m_nSeriesIndex = 0;
    std::vector<SQASGraphInfo> m_vecGraphs;
    TrendLayoutFunction m_fnLayout;
    UPoint m_PlotTopLeft;
    UPoint m_PlotBottomRight;
    UPoint m_OriginOffset;
    float m_fPlotWidth = 0.0f;
    float m_fPlotHeight = 0.0f;
    float m_fXScale = 1.0f;
    float m_fYScale = 1.0f;
    double m_dXMax = 0.0;
    double m_dXMin = 0.0;
    double m_dYMax = 0.0;
    double m_dYMin = 0.0;
    double m_dYStart = 0.0;
    int32_t m_nXRangeLow = -1;
    int32_t m_nXRangeHigh = -1;
    std::vector<std::string> m_vecSideNames;
    float m_fYStep = 0.0f;
    float m_fXStep = 0.0f;
    int32_t m_nYPower = 0;
    int32_t m_nXPower = 0;
    int32_t m_nYCount = 0;
    int32_t m_nXCount = 0;
};
