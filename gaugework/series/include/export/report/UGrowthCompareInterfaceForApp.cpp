#include "UGrowthCompareInterfaceForApp.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UGrowCompareDataProvider.h"
#include "ULayoutInfoFile.h"
#include "UReportDataManagerV2.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
// The scale spans 4 to 46 weeks.
constexpr float kScaleDays = 294.0f;
constexpr int32_t kFirstItemRow = 3;
constexpr int32_t kLegendRows = 3;
// U+225A, the mark of an item that joins the average GA.
constexpr const char* kAverageMark = "\xE2\x89\x9A";

int32_t Rounded(float f_value) { return static_cast<int32_t>(f_value + 0.5f); }

std::string HexColour(unsigned n_colour)
{
    char sz_colour[16];
    std::snprintf(sz_colour, sizeof(sz_colour), "%06x", n_colour);
    return sz_colour;
}

UPoint Point(int32_t n_x, int32_t n_y) { return UPoint(static_cast<int16_t>(n_x), static_cast<int16_t>(n_y)); }
} // namespace

UGrowthCompareInterfaceForApp::UGrowthCompareInterfaceForApp(UReportDataManagerV2* p_manager)
{
    if (p_manager == nullptr)
    {
        UException::Assert("p_manager", "", __FILE__, __LINE__);
        m_pProvider = std::make_shared<UGrowCompareDataProvider>(nullptr, nullptr, 0);
        return;
    }
    m_pProvider = std::make_shared<UGrowCompareDataProvider>(p_manager->GetDBInterface(),
                                                             p_manager->GetCurReportTemplate(),
                                                             p_manager->GetCurFetus());
    m_nFetusCount = p_manager->GetFetusNum();
}

UGrowthCompareInterfaceForApp::UGrowthCompareInterfaceForApp(const UGrowthCompareInterfaceForApp& other) = default;
UGrowthCompareInterfaceForApp&
UGrowthCompareInterfaceForApp::operator=(const UGrowthCompareInterfaceForApp& other) = default;
UGrowthCompareInterfaceForApp::~UGrowthCompareInterfaceForApp() = default;

void UGrowthCompareInterfaceForApp::SetFetusList(const std::vector<int>& vec_fetuses)
{
    if (!vec_fetuses.empty())
        m_pProvider->SetFetusIndex(vec_fetuses.front());
}

int32_t UGrowthCompareInterfaceForApp::ConvertGAStringToDay(const std::string& str_ga)
{
    const size_t n_week = str_ga.find('w');
    const size_t n_day_mark = str_ga.find('d');
    int32_t n_weeks = 0;
    int32_t n_days = 0;
    if (n_week != std::string::npos)
        n_weeks = std::atoi(str_ga.substr(0, n_week).c_str());
    if (n_day_mark != std::string::npos)
    {
        const size_t n_from = n_week != std::string::npos ? n_week + 1 : 0;
        n_days = std::atoi(str_ga.substr(n_from, n_day_mark - n_from).c_str());
    }
    if (n_week == std::string::npos && n_day_mark == std::string::npos)
        UException::Assert("n_day>=0", "", __FILE__, __LINE__);
    return n_weeks * 7 + n_days - 28;
}

std::pair<int32_t, int32_t> UGrowthCompareInterfaceForApp::ConvertGARangeStringToDay(const std::string& str_range)
{
    const size_t n_pos = str_range.find('-');
    if (n_pos == std::string::npos)
    {
        UException::Assert("n_pos!=string::npos", "", __FILE__, __LINE__);
        const int32_t n_day = ConvertGAStringToDay(str_range);
        return {n_day, n_day};
    }
    return {ConvertGAStringToDay(str_range.substr(0, n_pos)), ConvertGAStringToDay(str_range.substr(n_pos + 1))};
}

std::tuple<int32_t, int32_t> UGrowthCompareInterfaceForApp::CalcPaginationInfo(int32_t n_count, int n_page)
{
    if (n_page == -1)
    {
        m_nCurPageItems = n_count;
        return {0, n_count};
    }
    const GROWTH_COMPARE_LAYOUT& layout = *m_pLayout;
    const int32_t n_rows =
        layout.rowHeight > 0 ? (layout.bottomRight.GetY() - layout.gridOrigin.GetY()) / layout.rowHeight - kLegendRows
                             : 0;
    // No room for an item row, or no such page: one page without item rows.
    if (n_rows <= 0 || n_page < 1)
    {
        m_nCurPageItems = 0;
        m_nPageNum = 1;
        return {0, 0};
    }
    const int64_t n_first = static_cast<int64_t>(n_rows) * (n_page - 1);
    const int64_t n_last = std::min<int64_t>(n_count, static_cast<int64_t>(n_page) * n_rows);
    m_nCurPageItems = static_cast<int32_t>(std::max<int64_t>(n_last - n_first, 0));
    m_nPageNum = (n_count + n_rows - 1) / n_rows;
    return {static_cast<int32_t>(std::min<int64_t>(n_first, n_count)), static_cast<int32_t>(n_last)};
}

void UGrowthCompareInterfaceForApp::GetCurSnippet(int n_page, GROWTH_COMPARE_LAYOUT_DATA* p_out)
{
    if (p_out == nullptr)
    {
        UException::Assert("p_out", "", __FILE__, __LINE__);
        return;
    }
    GROWTH_COMPARE_ALL_DATA all;
    m_pProvider->GetAllItemInfo(all);
    m_nPageNum = 1;
    if (all.vecItems.empty())
        return;
    GROWTH_COMPARE_LAYOUT_DATA& out = *p_out;
    out.hasClinicGA = !m_pProvider->GetPatientClinicGA().empty();
    m_pLayout = std::make_shared<GROWTH_COMPARE_LAYOUT>();
    m_fnLayout(m_pLayout.get());
    const GROWTH_COMPARE_LAYOUT& layout = *m_pLayout;

    out.colour1 = HexColour(0xff0000);
    out.colour2 = HexColour(0x008000);
    out.colour3 = HexColour(0x008000);
    if (n_page == -1)
    {
        out.textColour = "000000";
        if (m_nFetusCount > 1)
            out.fetusTitle = m_pProvider->GetFetusString();
    }
    else
    {
        out.textColour = HexColour(static_cast<unsigned>(ULayoutInfoFile::GetInstance()->GetKeyValue("ReportFontColor2")));
    }
    out.chart.x = layout.topLeft.GetX();
    out.chart.y = layout.topLeft.GetY();
    out.chart.width = layout.bottomRight.GetX() - layout.topLeft.GetX();
    out.chart.height = layout.bottomRight.GetY() - layout.topLeft.GetY();
    m_nRowHeight = layout.rowHeight;

    GenerateLegend(out);
    const auto [n_first, n_last] = CalcPaginationInfo(static_cast<int32_t>(all.vecItems.size()), n_page);

    GROWTH_COMPARE_ITEM_INFO scale;
    scale.kind = 2;
    const int32_t n_origin_x = layout.gridOrigin.GetX();
    const int32_t n_origin_y = layout.gridOrigin.GetY();
    GenerateDataLayoutInfo(scale, 2, layout.Column(1).width, n_origin_x + layout.Column(0).width,
                           n_origin_y + layout.Column(1).height / 3 + 2 * m_nRowHeight,
                           n_origin_y + kFirstItemRow * m_nRowHeight,
                           n_origin_y + (m_nCurPageItems + kFirstItemRow) * m_nRowHeight);
    out.items.push_back(std::move(scale));
    AddPageData(out, all.vecItems, n_first, n_last);
}

void UGrowthCompareInterfaceForApp::GenerateLegend(GROWTH_COMPARE_LAYOUT_DATA& out)
{
    for (int32_t n_kind : {0, 1})
    {
        GROWTH_COMPARE_ITEM_INFO row;
        row.kind = n_kind;
        SetNonCurveItem(row, n_kind == 0 ? m_pProvider->GetClinicGATitle() : m_pProvider->GetUSGATitle(), 3, n_kind);
        row.elements[1] = GetCurveLayoutInfo(n_kind, n_kind);
        out.items.push_back(std::move(row));
    }
}

int32_t UGrowthCompareInterfaceForApp::GetItemXPos(int32_t n_column) const
{
    int32_t n_x = m_pLayout->gridOrigin.GetX();
    for (int32_t c = 0; c < n_column; ++c)
        n_x += m_pLayout->Column(c).width;
    if (n_column == 2)
        n_x += m_pLayout->Column(2).width / 2;
    return n_x;
}

void UGrowthCompareInterfaceForApp::SetNonCurveItem(GROWTH_COMPARE_ITEM_INFO& row, const std::string& str_text,
                                                    int32_t n_column, int32_t n_row) const
{
    ITEM_LAYOUT_INFO element;
    element.x = GetItemXPos(n_column);
    element.y = n_row * m_nRowHeight + m_pLayout->gridOrigin.GetY();
    element.width = m_pLayout->Column(n_column).width;
    element.height = m_pLayout->Column(n_column).height;
    element.text = str_text;
    row.elements[n_column] = std::move(element);
}

ITEM_LAYOUT_INFO UGrowthCompareInterfaceForApp::GetCurveLayoutInfo(int32_t n_kind, int32_t n_row) const
{
    const GROWTH_COMPARE_LAYOUT& layout = *m_pLayout;
    ITEM_LAYOUT_INFO element;
    const int32_t n_y = layout.gridOrigin.GetY() + n_row * m_nRowHeight + layout.Column(1).height / 3;
    if (n_kind == 0 || n_kind == 1)
    {
        // The legend's sample line sits in the range column.
        int32_t n_x = layout.gridOrigin.GetX();
        for (int32_t c = 0; c <= 3; ++c)
            n_x += layout.Column(c).width;
        element.x = n_x;
        element.y = n_y;
        element.points = {Point(n_x, n_y), Point(n_x + layout.Column(4).width, n_y)};
        return element;
    }
    element.x = layout.gridOrigin.GetX() + layout.Column(0).width;
    element.y = n_y;
    element.points = {Point(element.x, n_y), Point(element.x + layout.Column(1).width, n_y)};
    return element;
}

int32_t UGrowthCompareInterfaceForApp::GetGAValuePosition(int32_t n_days) const
{
    return m_pLayout->gridOrigin.GetX() + m_pLayout->Column(0).width +
           Rounded(static_cast<float>(n_days) * m_fXScale);
}

std::pair<int32_t, int32_t> UGrowthCompareInterfaceForApp::GetGARangePosition(const std::string& str_range) const
{
    const auto [n_from, n_to] = ConvertGARangeStringToDay(str_range);
    return {GetGAValuePosition(n_from), GetGAValuePosition(n_to)};
}

void UGrowthCompareInterfaceForApp::GetGARelevantPos(ITEM_LAYOUT_INFO& element,
                                                     const GROWTH_COMPARE_ITEM_DATA& item) const
{
    const int32_t n_y = element.y;
    if (!item.strGA.empty())
    {
        element.gaPoint = Point(GetGAValuePosition(ConvertGAStringToDay(item.strGA)), n_y);
        element.hasGAPoint = true;
    }
    if (!item.strGAValidRange.empty())
    {
        const auto [n_x1, n_x2] = GetGARangePosition(item.strGAValidRange);
        element.rangePoints = {Point(n_x1, n_y - 3), Point(n_x2, n_y + 3)};
    }
}

void UGrowthCompareInterfaceForApp::AddPageData(GROWTH_COMPARE_LAYOUT_DATA& out,
                                                const std::vector<GROWTH_COMPARE_ITEM_DATA>& vec_items,
                                                int32_t n_first, int32_t n_last)
{
    int32_t n_row = kFirstItemRow;
    for (int32_t i = n_first; i < n_last; ++i, ++n_row)
    {
        const GROWTH_COMPARE_ITEM_DATA& item = vec_items[static_cast<size_t>(i)];
        GROWTH_COMPARE_ITEM_INFO row;
        row.kind = 3;
        SetNonCurveItem(row, item.strItemName, 0, n_row);
        ITEM_LAYOUT_INFO curve = GetCurveLayoutInfo(3, n_row);
        GetGARelevantPos(curve, item);
        row.elements[1] = std::move(curve);
        SetNonCurveItem(row, item.bAvgGACalc ? kAverageMark : "", 2, n_row);
        if (!item.strGA.empty())
            SetNonCurveItem(row, item.strGA, 3, n_row);
        if (!item.strGAValidRange.empty())
            SetNonCurveItem(row, item.strGAValidRange, 4, n_row);
        out.items.push_back(std::move(row));
    }
}

void UGrowthCompareInterfaceForApp::GenerateDataLayoutInfo(GROWTH_COMPARE_ITEM_INFO& row, int32_t n_row,
                                                           int32_t n_width, int32_t n_x, int32_t n_y,
                                                           int32_t n_line_top, int32_t n_line_bottom)
{
    m_fXScale = static_cast<float>(n_width) / kScaleDays;
    ITEM_LAYOUT_INFO element;
    element.x = n_x;
    element.y = n_y;
    element.points.push_back(Point(n_x, n_y));
    element.labels.emplace_back("null");
    for (int32_t n_week = 5; n_week <= 45; n_week += 5)
    {
        element.points.push_back(Point(n_x + Rounded(m_fXScale * 7.0f * static_cast<float>(n_week - 4)), n_y));
        element.labels.push_back(n_week % 10 == 0 ? std::to_string(n_week) + "w" : "null");
    }
    element.points.push_back(Point(n_x + n_width, n_y));
    element.labels.emplace_back("null");
    SetGALines(element, n_line_top, n_line_bottom);
    row.elements[1] = std::move(element);
    SetNonCurveItem(row, UGrowCompareDataProvider::GetUSGAMethod(), 2, n_row);
}

void UGrowthCompareInterfaceForApp::SetGALines(ITEM_LAYOUT_INFO& element, int32_t n_line_top, int32_t n_line_bottom)
{
    const std::string str_clinic = m_pProvider->GetPatientClinicGA();
    if (!str_clinic.empty())
    {
        const int32_t n_x = GetGAValuePosition(ConvertGAStringToDay(str_clinic));
        element.clinicGALine = {Point(n_x, n_line_top), Point(n_x, n_line_bottom)};
    }
    const std::string str_us = m_pProvider->GetPatientUSGA();
    if (!str_us.empty())
    {
        const int32_t n_x = GetGAValuePosition(ConvertGAStringToDay(str_us));
        element.usGALine = {Point(n_x, n_line_top), Point(n_x, n_line_bottom)};
    }
}
