#pragma once

#include "FLC_CURVE_ITEM_INFO.h"
#include "FloatPoint.h"
#include "UFLCCurveData.h"
#include "UPoint.h"
#include "UTrendAxisTools.h"
#include "URptDataHandlerBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class UFLCGraphDataProvider;

// The report data handler of the automatic follicle graphs (type 13): per
// side and drawn item (follicle size 131855 or volume 131856) one graph
// with a curve per follicle position over the 32 days from the last
// menstrual period, with the item and side selectors, the follicle legend
// and the buttons, laid out in the rectangle of the application's layout
// callback; and the follicle report items of a side. The curves are loaded
// when the handler is made and on InitFLCData. Without an open store or a
// report data manager there is no data provider and no graph. Main task
// only.
class GAUGEWORK_EXPORT UFLCDataHandler : public URptDataHandlerBase
{
public:
    UFLCDataHandler();
    ~UFLCDataHandler() override;
    UFLCDataHandler(const UFLCDataHandler&) = delete;
    UFLCDataHandler& operator=(const UFLCDataHandler&) = delete;

    void GetFLCTableInfo(FLC_CURVE_ITEM_INFO* p_out, int n_side) override;
    void GetFLCCurveInfo(FLC_CURVE_ITEM_INFO* p_out, int n_side, int n_item_id) override;
    void GetFLCItemList(std::vector<UMeasReportData*>& vec_out, int n_side) override;
    void SetFLCLayoutFunction(const TrendLayoutFunction& fn_layout) override { m_fnLayout = fn_layout; }
    void InitFLCData() override;
    bool HasFLCData() override;

    // The report trees of the follicle items, whose nodes GetFLCItemList
    // hands out by side; the handler owns them (and frees trees it held).
    void SetReportTrees(UMeasReportData* p_tree1, UMeasReportData* p_tree2);
    UFLCGraphDataProvider* GetProvider() const { return m_pProvider.get(); }

private:
    void LoadFLCLayout(FLC_CURVE_ITEM_INFO* p_out);
    void GetFLCDataExtent(const std::vector<std::vector<FloatPoint>>& vec_curves);
    void CalcFLCAxes(FLC_CURVE_ITEM_INFO* p_out);
    static void CalcFLCAxisStep(float f_span, float& f_step, int32_t& n_power, int32_t& n_count);
    void AddFLCYAxis(FLC_CURVE_ITEM_INFO* p_out, float f_step, int32_t n_power, int32_t n_count);
    void AddFLCXAxis(FLC_CURVE_ITEM_INFO* p_out);
    std::string GetFLCDateLabels() const;
    void AddFLCCurves(const UFLCCurveData& curve_data, FLC_CURVE_ITEM_INFO* p_out);
    void AddFLCLegend(const UFLCCurveData& curve_data, FLC_CURVE_ITEM_INFO* p_out) const;
    static void AddFLCButtons(FLC_CURVE_ITEM_INFO* p_out, bool b_print_enabled);
    UTrendAxisTools::Frame Frame() const;
    static void FilterItemsBySide(const UMeasReportData* p_tree, int n_side, std::vector<UMeasReportData*>& vec_out);

    std::unique_ptr<UFLCGraphDataProvider> m_pProvider;
    UReportDataManagerV2* m_pManager = nullptr;
    std::unique_ptr<UMeasReportData> m_pReportTree1;
    std::unique_ptr<UMeasReportData> m_pReportTree2;
    TrendLayoutFunction m_fnLayout;
    std::map<int32_t, std::map<int32_t, UFLCCurveData>> m_mapSideCurves;
    std::map<int32_t, std::vector<FloatPoint>> m_mapSidePoints;
    double m_dXMax = 0.0;
    double m_dXOrigin = 0.0;
    double m_dYMax = 0.0;
    double m_dYMin = 0.0;
    double m_dYBase = 0.0;
    UPoint m_PlotTopLeft;
    UPoint m_PlotBottomRight;
    UPoint m_OriginOffset;
    UPoint m_AreaBottomRight;
    float m_fPixelsPerY = 0.0f;
    float m_fPixelsPerDay = 0.0f;
    std::string m_strYAxisTitle;
    std::map<int32_t, std::string> m_mapColours;
};
