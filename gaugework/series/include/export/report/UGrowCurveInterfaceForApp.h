#pragma once

#include "GROWTH_CURVE_ITEM_INFO.h"
#include "GaugeworkExport.h"
#include "UPoint.h"
#include "UReportDataHandleInterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class UGrowCurveDataProvider;
class UReportDataManagerV2;
class UTrendData;

// The fetal growth curves of a report for the application to draw: for
// each shown growth item its table lines, axes, tick labels and the
// fetuses' measured points, laid out in the rectangles the application's
// layout callback gives, all as text. Copies share the data provider.
class GAUGEWORK_EXPORT UGrowCurveInterfaceForApp
{
public:
    explicit UGrowCurveInterfaceForApp(UReportDataManagerV2* p_manager);
    UGrowCurveInterfaceForApp(const UGrowCurveInterfaceForApp& other);
    UGrowCurveInterfaceForApp& operator=(const UGrowCurveInterfaceForApp& other);
    virtual ~UGrowCurveInterfaceForApp();

    void SetLayoutFunction(const TrendLayoutFunction& fn_layout) { m_fnLayout = fn_layout; }
    void SetIsPrintView(bool b_print) { m_bPrintView = b_print; }
    void SetFetusList(const std::vector<int>& vec_fetuses);
    void MeasValueChange(std::vector<int>& vec_items);
    int GetAllItemsNum() const;
    std::tuple<std::string, std::string> GetClinicAndUSGAStr() const;
    // The process-wide GA type: 0 places earlier values by the clinical GA,
    // 1 by each exam's ultrasound GA.
    static void SetGAType(int n_type);
    static int GetGAType();
    void SetFGItemPrintFlag(int n_id, bool b_print);
    bool IsFGItemPrint(int n_id) const;
    void ClearGrowthCurveList();
    // Raises std::bad_function_call when no layout callback is set.
    void GetGrowthCurveInfo(std::vector<GROWTH_CURVE_ITEM_INFO*>& vec_out, int n_page, int n_per_page);
    void GetXHTMLSnippet(GROWTH_CURVE_ITEM_INFO* p_item, std::tuple<int, int, int> mode_item_index,
                         const std::string& str_author, const std::string& str_caption, const std::string& str_sd);

    UGrowCurveDataProvider* GetProvider() const { return m_pProvider.get(); }

    // The entries of a page (1-based); an empty page for a page size of 0
    // or less or a page past the end.
    static std::vector<int32_t> Pagination(int n_page, int n_per_page, const std::vector<int32_t>& vec_items);
    // The value axis for a largest value: step, power of ten and step
    // count; a largest value of 0 or less leaves step and power 0.
    static void CalcYAxisInfo(float f_max, float& f_step, int32_t& n_power, int32_t& n_count);
    static bool IsValidData(bool b_valid, float f_value, float f_max);
    static std::string GetMeasGrowthNote(bool b_valid, float f_value, float f_max, int32_t n_ga);

private:
    bool HasPrintableGA() const;
    void InitOrigCoordinate(GROWTH_CURVE_ITEM_INFO& item, const std::vector<int32_t>& vec_full,
                            const std::vector<std::pair<std::string, std::string>>& vec_pairs,
                            const std::string& str_caption, bool b_snippet, int n_position,
                            const std::string& str_author);
    void GetCurveData(GROWTH_CURVE_ITEM_INFO& item, int32_t n_id, const std::vector<UTrendData*>& vec_curves);
    bool ExtractTrendData(GROWTH_CURVE_ITEM_INFO& item, const UTrendData& trend);
    static std::string ConvertToUTF8Str(const std::string& str_local);
    void GetMeasData(GROWTH_CURVE_ITEM_INFO& item, const UTrendData& trend);
    std::string GetMeasValueCoordination(bool b_valid, float f_value, float f_max, int32_t n_days) const;
    void InitCurvePtMemory(int32_t n_rows);
    void GetAxisData(float f_max, GROWTH_CURVE_ITEM_INFO& item);
    static std::string GetUnitStr(int32_t n_unit);
    static short CalcValidNum(double d_value);
    void GetXYAxisData(float f_step, int32_t n_power, int32_t n_count, GROWTH_CURVE_ITEM_INFO& item) const;
    void GetItemCurve(const UTrendData& trend, GROWTH_CURVE_ITEM_INFO& item);
    int32_t ConvertTableDataToAxisData(const UTrendData& trend, int32_t n_line);
    std::string FirstCurveAuthor(int32_t n_id) const;
    std::vector<int32_t> FullItemList() const;

    std::shared_ptr<UGrowCurveDataProvider> m_pProvider;
    UPoint m_ptAxisTopLeft;
    UPoint m_ptAxisBottomRight;
    UPoint m_ptOrigin;
    UPoint m_ptAreaBottomRight;
    float m_fXAxisLen = 0.0f;
    float m_fYAxisLen = 0.0f;
    float m_fXScale = 0.0f;
    float m_fYScale = 0.0f;
    float m_fXOffset = 0.0f;
    float m_fYOffset = 0.0f;
    float m_fYMax = 0.0f;
    // The line being converted, one point per table row.
    std::vector<float> m_pLineX;
    std::vector<float> m_pLineY;
    bool m_bPrintView = false;
    TrendLayoutFunction m_fnLayout;
};
