#pragma once

#include "GaugeworkExport.h"
#include "IVF_CURVE_ITEM_INFO.h"
#include "UDate.h"
#include "UIVFGraphInfo.h"
#include "UIVFGraphLists.h"
#include "UMeasPatientInfoDataDef.h"
#include "UPoint.h"
#include "UReportDataHandleInterface.h"
#include "UTrendAxisTools.h"

#include <cstdint>
#include <memory>
#include <vector>

class UDBInterface;
class UDBMeasManage;
class UIVFGraphDataProvider;
class UReportDataManagerV2;

// Lays out the fertility monitoring graphs of a patient for a report
// application: the uterus (length, height, width), the endometrium and,
// per ovary, the follicle diameters and volumes, manual and automatic, at
// most four follicles a graph, against the days since the last menstrual
// period. The graphs are built once, when the interface is made; each
// GetIVFCurveInfo lays them out into the rectangles of the application's
// layout callback (the all-zero layout when none is set). Without an open
// measurement store there is no data provider and no graph.
//
// Copies share the provider, the history store and the store interface.
// Main task only.
class GAUGEWORK_EXPORT UIVFCurveInterfaceForApp
{
public:
    using GraphList = std::vector<UIVFGraphInfo>;

    explicit UIVFCurveInterfaceForApp(UReportDataManagerV2* p_manager);
    ~UIVFCurveInterfaceForApp();
    UIVFCurveInterfaceForApp(const UIVFCurveInterfaceForApp&) = default;
    UIVFCurveInterfaceForApp& operator=(const UIVFCurveInterfaceForApp&) = default;

    // -1 without an LMP, else its Julian day.
    void GetPatientLMPValue(int& n_day) const;
    void InitBasicPatInfo();
    void SetXAxisRange(int n_min, int n_max);
    void SetYAxisRange(int n_min, int n_max);
    void SetIVFLayoutFunction(const TrendLayoutFunction& fn_layout) { m_fnLayout = fn_layout; }
    // Rebuilds every graph list.
    void GetSourceTrendData();
    // The follicle graphs of a side, manual or automatic.
    void GetAllFollicleData(int n_side, GraphList& vec_diameters, GraphList& vec_volumes, bool b_automatic);
    // One new item per graph with a curve; the two numbers do not matter.
    void GetIVFCurveInfo(std::vector<IVF_CURVE_ITEM_INFO*>& vec_out, int n_unused1 = 0, int n_unused2 = 0);
    void PrepareAxisData(IVF_CURVE_ITEM_INFO* p_info);
    int GetAllItemsNum() const { return static_cast<int>(m_vecAllGraphs.size()); }

    const GraphList& GetAllGraphs() const { return m_vecAllGraphs; }
    UIVFGraphDataProvider* GetProvider() const { return m_pProvider.get(); }

    // The graphs of page `n_page` (1-based) of `n_page_size` graphs: all
    // when one page holds them, none for a page or page size below 1 or a
    // page past the end.
    static GraphList Pagination(int n_page, int n_page_size, const GraphList& vec_graphs);

private:
    friend struct UIVFCurveInterfaceTestAccess;

    void InitExamData();
    void InitHistoryExamData();
    void InitCurrentDB();
    void InitRptDataProvider();
    void InitLMPValue();
    void InitIVFCurveItem();
    void InitIVFOrigCoordinate(int n_graph, const TrendLayoutFunction& fn_layout, IVF_CURVE_ITEM_INFO* p_info);
    void ClearDataVector();
    void LayoutIVFCurveData(const GraphList& vec_diameters, const GraphList& vec_volumes);
    void GetYAxisData(IVF_CURVE_ITEM_INFO* p_info, float f_step, int32_t n_power, int32_t n_count);
    void GetXAxisData(IVF_CURVE_ITEM_INFO* p_info, float f_step, int32_t n_power, int32_t n_count);
    void CurveDataProcess(const std::vector<std::vector<FloatPoint>>& vec_curves, IVF_CURVE_ITEM_INFO* p_info) const;
    UTrendAxisTools::Frame Frame() const;
    static void CalcAxisInfo(double d_span, float& f_step, int32_t& n_power, int32_t& n_count);
    std::string GetXAxisCalibrationLabel() const;
    void GetMaxMinData(const std::vector<std::vector<FloatPoint>>& vec_curves);
    // A negative id is a side-split id: -(item x 100 + side). The qualifier
    // (the caller's) carries the side.
    static std::unique_ptr<class UMeasQualifier> ConvertToRealId(int& n_id);

    int32_t m_nReserved = 0;
    int32_t m_nFetus = 0;
    std::shared_ptr<UDBInterface> m_pDBInterface;
    UDBMeasManage* m_pCurrentStore = nullptr;
    std::shared_ptr<UDBMeasManage> m_pHistoryStore;
    int32_t m_nPatientIndex = 0;
    int32_t m_nStudyIndex = 0;
    int32_t m_nSeriesIndex = 0;
    int32_t m_nCurExamIndex = 0;
    std::shared_ptr<UIVFGraphDataProvider> m_pProvider;
    TrendLayoutFunction m_fnLayout;
    UReportDataManagerV2* m_pManager = nullptr;
    UMeasPatientInfoDataDef m_PatientInfo;
    UIVFGraphLists m_Lists;
    GraphList m_vecAllGraphs;
    UDate m_LMP{-1};
    UPoint m_PlotTopLeft;
    UPoint m_PlotBottomRight;
    UPoint m_OriginOffset;
    float m_fPlotWidth = 0.0f;
    float m_fPlotHeight = 0.0f;
    float m_fPixelsPerX = 0.0f;
    float m_fPixelsPerY = 0.0f;
    double m_dXMax = 0.0;
    double m_dXMin = 0.0;
    double m_dYMax = 0.0;
    double m_dYMin = 0.0;
    double m_dYBase = 0.0;
    bool m_bXRangeFixed = true;
    bool m_bYRangeFixed = false;
    int32_t m_nXRangeMin = 0;
    int32_t m_nXRangeMax = 31;
    int32_t m_nYRangeMin = 0;
    int32_t m_nYRangeMax = 0;
};
