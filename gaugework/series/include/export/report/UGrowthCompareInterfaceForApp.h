#pragma once

#include "GROWTH_COMPARE_LAYOUT_DATA.h"
#include "GaugeworkExport.h"
#include "UGrowCompareRecords.h"
#include "UReportDataHandleInterface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class UGrowCompareDataProvider;
class UReportDataManagerV2;

// The growth comparison chart of one fetus for the application to draw:
// per growth item its name, GA and GA range placed on a 4 to 46 week scale,
// with the clinical and ultrasound GA lines, in the geometry the
// application's layout callback gives. Copies share the provider and the
// last layout.
class GAUGEWORK_EXPORT UGrowthCompareInterfaceForApp
{
public:
    explicit UGrowthCompareInterfaceForApp(UReportDataManagerV2* p_manager);
    UGrowthCompareInterfaceForApp(const UGrowthCompareInterfaceForApp& other);
    UGrowthCompareInterfaceForApp& operator=(const UGrowthCompareInterfaceForApp& other);
    virtual ~UGrowthCompareInterfaceForApp();

    void SetLayoutFunc(const GrowthCompareLayoutFunction& fn_layout) { m_fnLayout = fn_layout; }
    void SetFetusList(const std::vector<int>& vec_fetuses);
    // Page 1 and up, or -1 for every item. Raises std::bad_function_call
    // when there are items and no layout callback is set.
    void GetCurSnippet(int n_page, GROWTH_COMPARE_LAYOUT_DATA* p_out);
    int GetPageNum() const { return m_nPageNum; }
    int GetCurPageItemsNum() const { return m_nCurPageItems; }

    UGrowCompareDataProvider* GetProvider() const { return m_pProvider.get(); }

    // Days from 4w0d of a "weeks w days d" text, and of both ends of a
    // range of two such texts.
    static int32_t ConvertGAStringToDay(const std::string& str_ga);
    static std::pair<int32_t, int32_t> ConvertGARangeStringToDay(const std::string& str_range);

private:
    std::tuple<int32_t, int32_t> CalcPaginationInfo(int32_t n_count, int n_page);
    void AddPageData(GROWTH_COMPARE_LAYOUT_DATA& out, const std::vector<GROWTH_COMPARE_ITEM_DATA>& vec_items,
                     int32_t n_first, int32_t n_last);
    void GetGARelevantPos(ITEM_LAYOUT_INFO& element, const GROWTH_COMPARE_ITEM_DATA& item) const;
    int32_t GetGAValuePosition(int32_t n_days) const;
    std::pair<int32_t, int32_t> GetGARangePosition(const std::string& str_range) const;
    void GenerateLegend(GROWTH_COMPARE_LAYOUT_DATA& out);
    void SetNonCurveItem(GROWTH_COMPARE_ITEM_INFO& row, const std::string& str_text, int32_t n_column,
                         int32_t n_row) const;
    int32_t GetItemXPos(int32_t n_column) const;
    ITEM_LAYOUT_INFO GetCurveLayoutInfo(int32_t n_kind, int32_t n_row) const;
    void GenerateDataLayoutInfo(GROWTH_COMPARE_ITEM_INFO& row, int32_t n_row, int32_t n_width, int32_t n_x,
                                int32_t n_y, int32_t n_line_top, int32_t n_line_bottom);
    void SetGALines(ITEM_LAYOUT_INFO& element, int32_t n_line_top, int32_t n_line_bottom);

    std::shared_ptr<UGrowCompareDataProvider> m_pProvider;
    float m_fXScale = 0.0f;
    int32_t m_nCurPageItems = 1;
    int32_t m_nRowHeight = 0;
    int32_t m_nPageNum = 1;
    int32_t m_nFetusCount = 0;
    GrowthCompareLayoutFunction m_fnLayout;
    std::shared_ptr<GROWTH_COMPARE_LAYOUT> m_pLayout;
};
