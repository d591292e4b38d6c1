#pragma once

#include "CurvePoint.h"
#include "GaugeworkExport.h"
#include "IMT_CURVE_ITEM_INFO.h"
#include "SIMTGraphInfo.h"
#include "UDate.h"
#include "UIMTData.h"
#include "UPoint.h"
#include "UReportDataHandleInterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class UDBInterface;
class UIMTGraphDataProvider;
class UReportDataManagerV2;

// Lays out the intima-media trend graphs of a patient for a report
// application: for one of the four carotid IMT ops, per side, the maximum,
// minimum and mean thickness against the patient's age at each exam, with
// axes, tick labels, the location, wall and angle selector boxes and a
// table of the exams; and for the automatic IMT one graph of the mean per
// side with its table. Every position is computed here, in pixels of the
// rectangle the application's layout callback gives (the all-zero layout
// when no callback is set); the application only paints the texts.
//
// Copies share the data provider and the store interface. Main task only.
class GAUGEWORK_EXPORT UIMTCurveInterfaceForApp
{
public:
    static constexpr int32_t s_nFirstOp = 113268;

    explicit UIMTCurveInterfaceForApp(UReportDataManagerV2* p_manager);
    ~UIMTCurveInterfaceForApp();
    UIMTCurveInterfaceForApp(const UIMTCurveInterfaceForApp&) = default;
    UIMTCurveInterfaceForApp& operator=(const UIMTCurveInterfaceForApp&) = default;

    void SetLayoutFunction(const TrendLayoutFunction& fn_layout) { m_fnLayout = fn_layout; }
    // The four IMT ops; empty without a provider.
    std::vector<int> GetIMTOpIdVector() const;
    // The op of the graphs: 113268 + index (unchecked).
    void SetIMTDisOpID(int n_index) { m_nDisplayOpId = s_nFirstOp + n_index; }
    // The op of the graphs, whose stored qualifier texts are read afresh.
    void SetRealIMTDisOpID(int n_op_id);
    // Makes 113268 + index the op of the graphs and answers true when that
    // op has stored results (the name reads the other way round); false
    // without a provider.
    bool IsOpDataEmpty(int n_index);
    void SetIMTTrendFormat(short n_format);

    // The graphs of the display op for the layout type (1: the right side;
    // 2: each side with data; 4: also a second graph per side with several
    // qualifier texts). Nothing without a manager or a valid birthday.
    void GetIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type);
    // The graph of one op and qualifier choice in a slot; nothing when it
    // has no exams.
    void GetIMTPrintCurveInfo(int n_slot, int n_op_id, int n_location, int n_wall, int n_angle,
                              std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_layout_type);
    // The graph of a slot after the user changed its selector box: slot
    // info (slot, box, -), qualifier (location, wall, angle).
    void GetXHTMLSnippet(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, std::tuple<int, int, int> slot_info,
                         std::tuple<int, int, int> qualifier, int n_layout_type, const std::string& str_caption0,
                         const std::string& str_caption1, const std::string& str_selected);
    // The graph of a slot with the provider's current choice; nothing when
    // it has no curve.
    void RefreshIMTCurveRect(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_slot, int n_box, int n_layout_type,
                             const std::string& str_caption0, const std::string& str_caption1,
                             const std::string& str_selected);
    // The automatic IMT graphs, one per side found.
    void GetRIMTCurveInfo(std::vector<IMT_CURVE_ITEM_INFO*>& vec_out);

    // Graph building steps.
    void GetSourceTrendData(const std::vector<UIMTData>& vec_exams, int n_layout_type, SIMTGraphInfo& graph);
    void PrepareAxisInfo(const std::vector<CurvePoint>& vec_a, const std::vector<CurvePoint>& vec_b,
                         const std::vector<CurvePoint>& vec_c);

    void GetVtWallByLoc(int n_location, std::vector<int>& vec_out) const;
    void GetVtAngleByLocWall(int n_location, int n_wall, std::vector<int>& vec_out) const;
    // Op text, side and wall, each followed by "_"; the angle is not used.
    std::string GetCaptionByQualifer(int n_op_id, int n_location, int n_wall, int n_angle) const;
    void GetBirthday(UDate& birthday) const { birthday = m_Birthday; }
    bool IsSupportIMTCurvePrint() const { return m_Birthday.IsValid(); }
    void SetPreviewState(bool b_preview) { m_bPreview = b_preview; }

    // The axis state of the graph built last.
    float GetXStep() const { return m_fXStep; }
    float GetYStep() const { return m_fYStep; }
    int32_t GetXCount() const { return m_nXCount; }
    int32_t GetYCount() const { return m_nYCount; }
    double GetXStart() const { return m_dXStart; }
    double GetYStart() const { return m_dYStart; }
    double GetYMax() const { return m_dYMax; }
    double GetYMin() const { return m_dYMin; }
    UIMTGraphDataProvider* GetProvider() const { return m_pProvider.get(); }

private:
    void InitCurDBInterface();
    // One side's graph of the display op: the provider's choice for the
    // location (the largest wall and first angle, or the smallest wall and
    // second angle), then the exams and the laid-out item.
    void PrepareGraphData(int n_location, int n_layout_type, std::vector<IMT_CURVE_ITEM_INFO*>& vec_out, int n_slot,
                          bool b_largest_wall);
    void GetIMTGraphDataInfo(int n_layout_type, const SIMTGraphInfo& graph, std::vector<IMT_CURVE_ITEM_INFO*>& vec_out,
                             const std::vector<UIMTData>& vec_exams);
    void InitIMTOrigCoordinate(IMT_CURVE_ITEM_INFO& item, const SIMTGraphInfo& graph, int n_box,
                               const std::string& str_caption0, const std::string& str_caption1,
                               const std::string& str_selected);
    // Calls the layout function (when set) for the item and keeps the plot
    // corners; fills the item rectangle and the title box.
    TREND_LAYOUT_STYLE LoadLayout(IMT_CURVE_ITEM_INFO& item);
    static void AddTagTitleData(IMT_CURVE_ITEM_INFO& item);
    void AddAxisData(IMT_CURVE_ITEM_INFO& item);
    void GetYAxisData(IMT_CURVE_ITEM_INFO& item);
    void GetXAxisData(IMT_CURVE_ITEM_INFO& item);
    std::string GetXAxisCalibrationLabel() const;
    static void CalcAxisInfo(double d_range, float& f_step, int32_t& n_power, int32_t& n_count);
    void CurveDataProcess(const std::vector<std::vector<CurvePoint>>& vec_curves, IMT_CURVE_ITEM_INFO& item) const;
    static void AddTableData(const SIMTGraphInfo& graph, IMT_CURVE_ITEM_INFO& item);
    static void AddRTableData(const SIMTGraphInfo& graph, IMT_CURVE_ITEM_INFO& item);
    void OnQulierChange(int n_box, int n_location, int n_wall, int n_angle);
    void GetRIMTTrendData(SIMTGraphInfo& graph);
    void InitRIMTOrigCoordinate(IMT_CURVE_ITEM_INFO& item);
    void GetRIMTGraphDataInfo(const SIMTGraphInfo& graph, std::vector<IMT_CURVE_ITEM_INFO*>& vec_out);
    // The provider shows only the side of the location (1 left, 2 right).
    void ShowSideOf(int n_location);
    double AgeAt(const UDate& date) const;

    UReportDataManagerV2* m_pManager = nullptr;
    std::shared_ptr<UIMTGraphDataProvider> m_pProvider;
    std::shared_ptr<UDBInterface> m_pOwnDB;
    UDBInterface* m_pActiveDB = nullptr;
    int32_t m_nPatientIndex = 0;
    int32_t m_nStudyIndex = 0;
    int32_t m_nSeriesIndex = 0;
    TrendLayoutFunction m_fnLayout;
    UDate m_Birthday;
    UPoint m_PlotTopLeft;
    UPoint m_PlotBottomRight;
    UPoint m_OriginOffset;
    float m_fPlotWidth = 0.0f;
    float m_fPlotHeight = 0.0f;
    float m_fXScale = 0.0f;
    float m_fYScale = 0.0f;
    double m_dXMax = 0.0;
    double m_dXMin = 0.0;
    double m_dYMax = 0.0;
    double m_dYMin = 0.0;
    double m_dYStart = 0.0;
    double m_dXStart = 0.0;
    bool m_bPreview = false;
    float m_fYStep = 0.0f;
    float m_fXStep = 0.0f;
    int32_t m_nYPower = 0;
    int32_t m_nXPower = 0;
    int32_t m_nYCount = 0;
    int32_t m_nXCount = 0;
    int32_t m_nDisplayOpId = s_nFirstOp;
};
