/*
 * Turns growth curves and measured values into the pixel coordinates, labels and texts of graph
 * items for the application. GetGrowthCurveInfo builds a page of items, or all of them in print
 * view, and GetXHTMLSnippet refills a single one. Both first run InitOrigCoordinate, which stores
 * the layout corners in members, and then GetCurveData, which sets the scales before projecting
 * table lines and measurements with them. Those members describe the item handled last, so items
 * must be built one after another. The layout function has to be set before either entry point is
 * used.
 */
#include "UGrowCurveInterfaceForApp.h"

#include "ULayoutInfoFile.h"
#include "UException.h"
#include "UFetusList.h"
#include "UGrowCurveCacheInfo.h"
#include "UGrowCurveDataProvider.h"
#include "UMeasPatientInfoDataDef.h"
#include "UOBPresetInfoQuery.h"
#include "URectangle.h"
#include "UStrConvertor.h"
#include "UTrendAxisTools.h"
#include "UTrendData.h"
#include "UTrendText.h"
#include "UUnitConverter.h"
#include "UXmlParserCoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int32_t kNoneItem = UGrowCurveDataProvider::NONE_ITEM_ID;
// Items whose title is their caption alone.
constexpr int32_t kCaptionOnlyItems[] = {110562, 110563};
// 45 weeks of 7 days, the same range that GetXYAxisData labels from 0 to 45.
constexpr float kDaysOnXAxis = 315.0f;
// The scaled axes take nine tenths of the plot, which leaves space for the unlabelled ends that
// GetXYAxisData draws past the last tick.
constexpr float kAxisShare = 0.9f;
// Points of a table line closer than this (in pixels, x and y distances
// added) to the last one written are left out.
constexpr int kLineThinning = 8;
constexpr int kMaxHistoryPoints = 50;
// A reading whose magnitude exceeds this counts as absent: GetMeasData neither converts nor draws
// it.
constexpr double kNoValueLimit = 1e15;
constexpr float kEpsilon = 0.000001f;
constexpr const char* kMiddleLineColour = "008000";

// 0.5 added, then truncated toward zero.
int Rounded(float f_value) { return static_cast<int>(f_value + 0.5f); }

std::string LayoutColour()
{
    // Six digits padded with zeros, so 255 becomes "0000ff". A 32-bit value needs at most eight
    // digits, which the buffer holds along with the terminator.
    char sz_colour[16];
    std::snprintf(sz_colour, sizeof(sz_colour), "%06x",
                  static_cast<unsigned>(ULayoutInfoFile::GetInstance()->GetKeyValue("ReportFontColor2")));
    return sz_colour;
}

bool IsNoValue(float f_value) { return std::fabs(static_cast<double>(f_value)) > kNoValueLimit; }

// Unit names mark a superscript two with the byte 0x1A.
std::string WithSuperscriptTwo(std::string str_text)
{
    // The replacement is two bytes long, so the search resumes two bytes after the match.
    for (size_t n_at = str_text.find('\x1A'); n_at != std::string::npos; n_at = str_text.find('\x1A', n_at + 2))
        str_text.replace(n_at, 1, "\xC2\xB2");
    return str_text;
}
} // namespace

UGrowCurveInterfaceForApp::UGrowCurveInterfaceForApp(UReportDataManagerV2* p_manager)
    : m_pProvider(std::make_shared<UGrowCurveDataProvider>(p_manager))
{
}

// A copy shares the provider with its source, so a fetus list set or curves cleared through one
// object also show in the other. The layout corners and scales are separate.
UGrowCurveInterfaceForApp::UGrowCurveInterfaceForApp(const UGrowCurveInterfaceForApp& other) = default;
UGrowCurveInterfaceForApp& UGrowCurveInterfaceForApp::operator=(const UGrowCurveInterfaceForApp& other) = default;
UGrowCurveInterfaceForApp::~UGrowCurveInterfaceForApp() = default;

void UGrowCurveInterfaceForApp::SetFetusList(const std::vector<int>& vec_fetuses)
{
    // Repeated fetus numbers are skipped. The first number the list refuses ends the loop, so the
    // numbers after it are dropped as well.
    UFetusList list;
    for (int n_fetus : vec_fetuses)
    {
        if (list.HasFetus(n_fetus))
            continue;
        if (!list.AddFetus(n_fetus))
            break;
    }
    m_pProvider->SetFetusList(&list, false);
}

void UGrowCurveInterfaceForApp::MeasValueChange(std::vector<int>& vec_items) { m_pProvider->OnMeasValueChange(vec_items); }

int UGrowCurveInterfaceForApp::GetAllItemsNum() const { return static_cast<int>(m_pProvider->GetItems().size()); }

std::tuple<std::string, std::string> UGrowCurveInterfaceForApp::GetClinicAndUSGAStr() const
{
    return m_pProvider->GetGACaption();
}

void UGrowCurveInterfaceForApp::SetGAType(int n_type) { UGrowCurveDataProvider::SetGAType(n_type); }

int UGrowCurveInterfaceForApp::GetGAType() { return UGrowCurveDataProvider::GetGAType(); }

void UGrowCurveInterfaceForApp::SetFGItemPrintFlag(int n_id, bool b_print)
{
    // The flag is stored under the converted id, and the conversion works on a local variable in
    // place.
    int32_t n_item = n_id;
    UGrowCurveCacheInfo::ConvertToRealId(n_item);
    UOBPresetInfoQuery::SetFGItemPrint(n_item, b_print);
}

bool UGrowCurveInterfaceForApp::IsFGItemPrint(int n_id) const { return UGrowCurveDataProvider::QueryFGItemPrint(n_id); }

void UGrowCurveInterfaceForApp::ClearGrowthCurveList() { m_pProvider->Clear(); }

// Gestational age can be printed when the patient record has a last menstrual period date, with -1
// meaning none, or when the GA type is 1. In print view nothing is drawn unless this holds.
bool UGrowCurveInterfaceForApp::HasPrintableGA() const
{
    const UMeasPatientInfoDataDef* p_info = m_pProvider->GetPatientInfo();
    return (p_info != nullptr && p_info->m_nGenLMPDate != -1) || GetGAType() == 1;
}

// The none item goes last, so the list is never empty and the positions of the real items match
// the provider's own list.
std::vector<int32_t> UGrowCurveInterfaceForApp::FullItemList() const
{
    std::vector<int32_t> vec_full = m_pProvider->GetItems();
    vec_full.push_back(kNoneItem);
    return vec_full;
}

// Takes the first curve of the item in the provider's order. An item without a loaded curve gives
// an empty author.
std::string UGrowCurveInterfaceForApp::FirstCurveAuthor(int32_t n_id) const
{
    for (const UTrendData* p_curve : m_pProvider->GetCurves())
        if (p_curve->m_nItemId == n_id)
            return p_curve->m_strAuthor;
    return "";
}

// Pages count from 1. With 10 items and 4 per page, page 3 starts at 8 and ends at min(10, 12) =
// 10, so it has two items. A page or size below 1, or a start past the end, gives an empty list.
// The start is computed in 64 bits so that a large page number can't overflow the product.
std::vector<int32_t> UGrowCurveInterfaceForApp::Pagination(int n_page, int n_per_page,
                                                            const std::vector<int32_t>& vec_items)
{
    const int64_t n_count = static_cast<int64_t>(vec_items.size());
    if (n_per_page <= 0 || n_page <= 0)
        return {};
    const int64_t n_start = static_cast<int64_t>(n_per_page) * (n_page - 1);
    if (n_start >= n_count)
        return {};
    const int64_t n_end = std::min(n_count, n_start + n_per_page);
    return std::vector<int32_t>(vec_items.begin() + n_start, vec_items.begin() + n_end);
}

// Appends to vec_out without clearing it. The caller takes over the new items and has to delete
// them.
void UGrowCurveInterfaceForApp::GetGrowthCurveInfo(std::vector<GROWTH_CURVE_ITEM_INFO*>& vec_out, int n_page,
                                                   int n_per_page)
{
    if (m_bPrintView && !HasPrintableGA())
        return;
    std::vector<int32_t> vec_full = m_pProvider->GetItems();
    std::vector<int32_t> vec_page;
    if (m_bPrintView)
    {
        // Print view ignores paging. With n_page set to 1 the offset below is zero, so the global
        // index equals the position in the full list.
        vec_page = vec_full;
        n_page = 1;
    }
    else
    {
        vec_page = Pagination(n_page, n_per_page, vec_full);
    }
    // Added only after the page has been cut, so the none item appears among the choices but never
    // takes a place on a page.
    vec_full.push_back(kNoneItem);
    std::vector<UGrowCurveDataProvider::CaptionPair> vec_pairs;
    m_pProvider->GetItemCaptionList(vec_pairs);

    const UMeasPatientInfoDataDef* p_info = m_pProvider->GetPatientInfo();
    for (size_t n = 0; n < vec_page.size(); ++n)
    {
        const int32_t n_id = vec_page[n];
        std::string str_caption;
        // An item without a caption is left out, but its position still counts, so the indexes of
        // the items after it don't close up.
        if (!UGrowCurveDataProvider::GetItemCaption(n_id, str_caption, true))
            continue;
        auto p_item = std::make_unique<GROWTH_CURVE_ITEM_INFO>();
        p_item->itemIndex = static_cast<int32_t>(n);
        // Position in the full list: the second item (n = 1) of page 2 with 4 per page gets 1 + 1
        // * 4 = 5. InitOrigCoordinate uses it to look the item up again.
        p_item->globalIndex = static_cast<int32_t>(n) + (n_page - 1) * n_per_page;
        InitOrigCoordinate(*p_item, vec_full, vec_pairs, str_caption, false, 0, FirstCurveAuthor(n_id));
        p_item->noExam = p_info == nullptr || p_info->m_nExamIndex <= 0;
        GetCurveData(*p_item, n_id, m_pProvider->GetCurves());
        vec_out.push_back(p_item.release());
    }
}

void UGrowCurveInterfaceForApp::InitOrigCoordinate(GROWTH_CURVE_ITEM_INFO& item, const std::vector<int32_t>& vec_full,
                                                   const std::vector<std::pair<std::string, std::string>>& vec_pairs,
                                                   const std::string& str_caption, bool b_snippet, int n_position,
                                                   const std::string& str_author)
{
    TREND_LAYOUT_STYLE style;
    // Everything drawn later is relative to these four points, so this call must come before
    // GetCurveData for the same item.
    m_fnLayout(item.itemIndex, &style);
    m_ptAxisTopLeft = style.plotTopLeft;
    m_ptAxisBottomRight = style.plotBottomRight;
    m_ptOrigin = style.originOffset;
    m_ptAreaBottomRight = style.areaBottomRight;

    auto boxed = [&style](int32_t n_key) {
        const TREND_LAYOUT_BOX box = style.BoxRect(n_key);
        TREND_ITEM_REGION region;
        region.x = box.pos.GetX();
        region.y = box.pos.GetY();
        region.width = box.width;
        region.height = box.height;
        return region;
    };
    TREND_ITEM_REGION item_choice = boxed(0);
    item_choice.text = str_caption;
    item_choice.pairs = vec_pairs;
    item_choice.itemIds = vec_full;

    // A snippet passes its position because GetXHTMLSnippet sets only itemIndex, not globalIndex.
    // An index outside the list falls back to the none item.
    const int n_index = b_snippet ? n_position : item.globalIndex;
    const int32_t n_target = n_index >= 0 && static_cast<size_t>(n_index) < vec_full.size()
                                 ? vec_full[static_cast<size_t>(n_index)]
                                 : kNoneItem;
    TREND_ITEM_REGION author_choice = boxed(1);
    m_pProvider->GetAuthorOptions(n_index, n_target, static_cast<int>(vec_full.size()), author_choice.pairs,
                                  author_choice.text, str_author);
    // An item for which no author text came back shows the current author caption, which also ends
    // up in the title.
    if (author_choice.text.empty())
        author_choice.text = m_pProvider->GetCurAuthorCaption();
    TREND_ITEM_REGION print_flag = boxed(2);
    print_flag.flag = IsFGItemPrint(n_target);

    item.regions[0] = std::move(item_choice);
    item.regions[1] = std::move(author_choice);
    item.regions[2] = std::move(print_flag);
    item.left = style.itemPos.GetX();
    item.top = style.itemPos.GetY();
    item.value3 = style.itemWidth;
    item.value4 = style.itemHeight;
}

// Draws the first curve in the list that has the wanted item id. The plot region and title are set
// even if none matches, but an empty list or a print view without printable GA leaves the item as
// it was.
void UGrowCurveInterfaceForApp::GetCurveData(GROWTH_CURVE_ITEM_INFO& item, int32_t n_id,
                                             const std::vector<UTrendData*>& vec_curves)
{
    if (vec_curves.empty() || (m_bPrintView && !HasPrintableGA()))
        return;
    for (const UTrendData* p_curve : vec_curves)
    {
        if (p_curve->m_nItemId == n_id)
        {
            ExtractTrendData(item, *p_curve);
            break;
        }
    }
    item.plotRegion.x = m_ptOrigin.GetX();
    item.plotRegion.y = m_ptOrigin.GetY();
    item.plotRegion.width = m_ptAreaBottomRight.GetX() - m_ptOrigin.GetX();
    item.plotRegion.height = m_ptAreaBottomRight.GetY() - m_ptOrigin.GetY();
    const std::string& str_item = item.regions[0].text;
    if (str_item.empty())
        return;
    const bool b_caption_only = std::find(std::begin(kCaptionOnlyItems), std::end(kCaptionOnlyItems), n_id) !=
                                std::end(kCaptionOnlyItems);
    // The title joins the item and author texts of regions 0 and 1, as in "item(author)", so both
    // must be final before this method runs.
    item.title = b_caption_only ? str_item : str_item + "(" + item.regions[1].text + ")";
}

// A trend without table rows returns false and leaves the item unchanged. Otherwise the order
// matters: the point buffers are sized first, then the axis scales are set, and only then can the
// lines and the measurements be projected.
bool UGrowCurveInterfaceForApp::ExtractTrendData(GROWTH_CURVE_ITEM_INFO& item, const UTrendData& trend)
{
    if (trend.m_nRowCount <= 0 || trend.m_pTableRows == nullptr)
        return false;
    item.fetusIndependent = trend.m_bFetusIndependent;
    InitCurvePtMemory(trend.m_nRowCount);
    GetAxisData(trend.GetFgMaxValue(), item);
    GetItemCurve(trend, item);
    if (trend.m_nItemId != kNoneItem)
        item.regions[2].flag = IsFGItemPrint(trend.m_nItemId);
    if (trend.m_bHasSD)
    {
        item.sdDesc = trend.m_strSDDesc;
        item.sdNames = trend.m_vecSDNames;
    }
    item.unit = GetUnitStr(trend.m_eUnit);
    GetMeasData(item, trend);
    return true;
}

// Empty text, and text that can't be converted, comes back as it was given, so a unit name is
// still shown.
std::string UGrowCurveInterfaceForApp::ConvertToUTF8Str(const std::string& str_local)
{
    if (str_local.empty())
        return str_local;
    char* p_utf8 = nullptr;
    if (!UXmlParserCoder::LocalToUtf8(str_local.c_str(), static_cast<int32_t>(str_local.size()), &p_utf8) ||
        p_utf8 == nullptr)
        return str_local;
    // The conversion hands over an array that this method must free, so the text is copied before
    // the delete.
    std::string str_out = p_utf8;
    delete[] p_utf8;
    return str_out;
}

std::string UGrowCurveInterfaceForApp::GetUnitStr(int32_t n_unit)
{
    // The superscript is inserted after the conversion because it is already UTF-8. The other way
    // round, its two bytes would be converted a second time.
    return WithSuperscriptTwo(ConvertToUTF8Str(UUnitConverter::GetUnitName(static_cast<UnitType>(n_unit))));
}

short UGrowCurveInterfaceForApp::CalcValidNum(double d_value) { return UTrendAxisTools::IntegerDigits(d_value); }

void UGrowCurveInterfaceForApp::InitCurvePtMemory(int32_t n_rows)
{
    // One slot per table row is enough because ConvertTableDataToAxisData writes at most one point
    // for each row. The three lines use the same buffers in turn.
    m_pLineX.assign(static_cast<size_t>(std::max(n_rows, 0)), 0.0f);
    m_pLineY.assign(static_cast<size_t>(std::max(n_rows, 0)), 0.0f);
}

void UGrowCurveInterfaceForApp::CalcYAxisInfo(float f_max, float& f_step, int32_t& n_power, int32_t& n_count)
{
    // Cleared first, so a search that sets nothing leaves a zero step. GetAxisData then uses a
    // zero value scale and GetXYAxisData draws no value axis.
    f_step = 0.0f;
    n_power = 0;
    n_count = 0;
    UTrendAxisTools::SearchStep(f_max, f_step, n_power, n_count, __FILE__);
}

// Sets the pixels per day and per unit. A plot 700 pixels wide gives an axis of 630 and 630 / 315
// = 2 pixels per day. A plot 400 high gives 360, and with 5 steps of 20 the top is 100, so one
// unit takes 3.6 pixels.
void UGrowCurveInterfaceForApp::GetAxisData(float f_max, GROWTH_CURVE_ITEM_INFO& item)
{
    m_fXAxisLen = static_cast<float>(m_ptAxisBottomRight.GetX() - m_ptAxisTopLeft.GetX()) * kAxisShare;
    m_fYAxisLen = static_cast<float>(m_ptAxisBottomRight.GetY() - m_ptAxisTopLeft.GetY()) * kAxisShare;
    m_fXScale = m_fXAxisLen / kDaysOnXAxis;
    float f_step = 0.0f;
    int32_t n_power = 0;
    int32_t n_count = 0;
    CalcYAxisInfo(f_max, f_step, n_power, n_count);
    m_fYMax = static_cast<float>(n_count) * f_step;
    // Without a value axis the values have nowhere to go.
    m_fYScale = m_fYMax > kEpsilon ? m_fYAxisLen / m_fYMax : 0.0f;
    m_fXOffset = 0.0f;
    m_fYOffset = 0.0f;
    GetXYAxisData(f_step, n_power, n_count, item);
}

// Writes the value axis to lines[4] and the week axis to lines[3], in pixels relative to the
// origin offset. Each axis has one more point than labels, since its last point only extends the
// line past the final tick.
void UGrowCurveInterfaceForApp::GetXYAxisData(float f_step, int32_t n_power, int32_t n_count,
                                              GROWTH_CURVE_ITEM_INFO& item) const
{
    const std::string str_colour = LayoutColour();
    const int n_x0 = m_ptAxisTopLeft.GetX() - m_ptOrigin.GetX();
    const int n_yb = m_ptAxisBottomRight.GetY() - m_ptOrigin.GetY();
    if (std::fabs(f_step) > kEpsilon)
    {
        std::vector<std::string> vec_points = {UTrendText::PointEntry(n_x0, n_yb)};
        std::vector<std::string> vec_labels = {"0"};
        int n_y = n_yb;
        for (int32_t i = 1; i <= n_count; ++i)
        {
            const float f_value = static_cast<float>(i) * f_step;
            // Pixel y grows downward, so larger values are subtracted from the bottom edge.
            n_y = m_ptAxisBottomRight.GetY() - Rounded(f_value * m_fYScale) - m_ptOrigin.GetY();
            vec_points.push_back(UTrendText::PointEntry(n_x0, n_y));
            // Steps of about 1 or more size the label by its integer digits, while smaller steps
            // format it with the size of the power.
            vec_labels.push_back(f_step > 0.999999f ? UStrConvertor::fToChar1(f_value, CalcValidNum(f_value))
                                                    : UStrConvertor::fToChar2(f_value, std::abs(n_power)));
        }
        vec_points.push_back(UTrendText::PointEntry(n_x0, n_y - 40));
        item.lines[4] = {UTrendText::JoinEntries(vec_points), UTrendText::JoinEntries(vec_labels), str_colour};
    }
    std::vector<std::string> vec_points;
    std::vector<std::string> vec_labels;
    int n_x = n_x0;
    for (int n_week = 0; n_week <= 45; n_week += 5)
    {
        // At 2 pixels per day, week 20 lies 2 * 7 * 20 = 280 pixels right of the axis start.
        n_x = Rounded(m_fXScale * 7.0f * static_cast<float>(n_week)) + m_ptAxisTopLeft.GetX() - m_ptOrigin.GetX();
        vec_points.push_back(UTrendText::PointEntry(n_x, n_yb));
        vec_labels.push_back(std::to_string(n_week));
    }
    vec_points.push_back(UTrendText::PointEntry(n_x + 50, n_yb));
    item.lines[3] = {UTrendText::JoinEntries(vec_points), UTrendText::JoinEntries(vec_labels), str_colour};
}

int32_t UGrowCurveInterfaceForApp::ConvertTableDataToAxisData(const UTrendData& trend, int32_t n_line)
{
    const bool b_middle = n_line == 1;
    if (!b_middle && !trend.m_bHasSD)
        return 0;
    const int32_t n_rows = trend.m_nRowCount;
    // The middle line uses every row, the outer ones only the last m_nSDRowCount rows. With 30
    // rows and 25 SD rows they start at row 5. The clamp keeps the start inside the table.
    const int32_t n_first = b_middle ? 0 : n_rows - std::clamp(trend.m_nSDRowCount, 0, n_rows);
    int32_t n_points = 0;
    for (int32_t j = n_first; j < n_rows; ++j)
    {
        const UTrendData::TableRow& row = trend.m_pTableRows[j];
        const float f_value = n_line == 0 ? row.fUpper : (b_middle ? row.fMiddle : row.fLower);
        // A value of -1 marks an empty cell, so the row gives no point and the line joins its
        // neighbours.
        if (std::fabs(f_value + 1.0f) <= kEpsilon)
            continue;
        m_pLineX[static_cast<size_t>(n_points)] = static_cast<float>(row.ga.GetValue()) * m_fXScale +
                                                  m_ptAxisTopLeft.GetX() - m_fXOffset - m_ptOrigin.GetX();
        m_pLineY[static_cast<size_t>(n_points)] =
            m_ptAxisBottomRight.GetY() - f_value * m_fYScale - m_fYOffset - m_ptOrigin.GetY();
        ++n_points;
    }
    return n_points;
}

void UGrowCurveInterfaceForApp::GetItemCurve(const UTrendData& trend, GROWTH_CURVE_ITEM_INFO& item)
{
    const std::string str_colour = LayoutColour();
    for (int32_t n_line = 0; n_line < 3; ++n_line)
    {
        const int32_t n_points = ConvertTableDataToAxisData(trend, n_line);
        if (n_points == 0)
            continue;
        // Coordinates are cut to whole 16-bit pixels here, so the thinning below compares the
        // numbers that would be written.
        auto pixel = [this](int32_t k) {
            return std::pair<int, int>(static_cast<int16_t>(m_pLineX[static_cast<size_t>(k)]),
                                       static_cast<int16_t>(m_pLineY[static_cast<size_t>(k)]));
        };
        std::vector<std::string> vec_points;
        std::pair<int, int> written = pixel(0);
        vec_points.push_back(UTrendText::PointEntry(written.first, written.second));
        for (int32_t k = 1; k < n_points; ++k)
        {
            const std::pair<int, int> point = pixel(k);
            // Distance is measured from the last written point, not the previous one, so small
            // steps add up. After (100, 200), the point (103, 203) is 6 away and dropped, while
            // (105, 204) is 9 away and written. The last point is kept at any distance so that the
            // line reaches its true end.
            if (std::abs(point.first - written.first) + std::abs(point.second - written.second) > kLineThinning ||
                k == n_points - 1)
            {
                vec_points.push_back(UTrendText::PointEntry(point.first, point.second));
                written = point;
            }
        }
        item.lines[n_line] = {UTrendText::JoinEntries(vec_points), "", n_line == 1 ? kMiddleLineColour : str_colour};
    }
}

std::string UGrowCurveInterfaceForApp::GetMeasValueCoordination(bool b_valid, float f_value, float f_max,
                                                                int32_t n_days) const
{
    // The value must lie between zero and the larger of axis top and table maximum, with a small
    // tolerance. Because the whole test is negated, a NaN fails it too and gives an empty
    // coordinate.
    if (!(f_value > -kEpsilon && f_value < std::max(m_fYMax, f_max) + kEpsilon && b_valid))
        return "";
    const auto n_x = static_cast<int16_t>(
        Rounded(static_cast<float>(n_days) * m_fXScale + m_ptAxisTopLeft.GetX() - m_fXOffset));
    const auto n_y =
        static_cast<int16_t>(Rounded(m_ptAxisBottomRight.GetY() - f_value * m_fYScale - m_fYOffset));
    const URectangle axis(m_ptAxisTopLeft, m_ptAxisBottomRight);
    // The corners are in layout coordinates, so the test uses the position before the origin
    // offset is subtracted. A day beyond the axis is rejected here even if its value is in range.
    if (!axis.Contains(n_x, n_y))
        return "";
    return UTrendText::PointEntry(n_x - m_ptOrigin.GetX(), n_y - m_ptOrigin.GetY());
}

bool UGrowCurveInterfaceForApp::IsValidData(bool b_valid, float f_value, float f_max)
{
    // Only f_max sets the upper limit here. The top of the axis plays no part, unlike in
    // GetMeasValueCoordination.
    return b_valid && f_value > -kEpsilon && f_value < f_max + kEpsilon;
}

std::string UGrowCurveInterfaceForApp::GetMeasGrowthNote(bool b_valid, float f_value, float f_max, int32_t)
{
    return IsValidData(b_valid, f_value, f_max) ? "" : UTrendText::Translate("Data is out of range.");
}

void UGrowCurveInterfaceForApp::GetMeasData(GROWTH_CURVE_ITEM_INFO& item, const UTrendData& trend)
{
    // A curve that doesn't depend on the fetus fills only the first entry. Otherwise the
    // provider's count is capped at OB_FETUS_NUM, which bounds the index into the entries and
    // points.
    const float f_table_max = trend.GetFgMaxValue();
    const int32_t n_fetuses =
        trend.m_bFetusIndependent ? 1 : std::min(m_pProvider->GetFetusCount(), OB_FETUS_NUM);
    // Repeats the value and GA checks of GetMeasValueCoordination but not its rectangle check, so
    // a point can have an empty coordinate without causing the range note.
    auto in_range = [this, f_table_max](float f_value, const UDBIntData& ga) {
        return f_value > -kEpsilon && f_value < std::max(m_fYMax, f_table_max) + kEpsilon && ga.GetFlag() == 2;
    };
    for (int32_t a = 0; a < n_fetuses; ++a)
    {
        const UTrendData::FetusData& entry = trend.m_FetusData[a];
        GROWTH_CURVE_POINT point;
        point.valid = entry.bHasCur && !IsNoValue(entry.CurPoint.value);
        if (trend.m_bHasGA)
        {
            // The note stays only if neither the current value nor one of the history values read
            // is in range. A single usable value clears it.
            bool b_out_of_range = true;
            if (!IsNoValue(entry.CurPoint.value))
            {
                // Values are brought to the unit of the trend first, since the scale and the table
                // maximum are in that unit.
                const float f_value = UUnitConverter::Convert(entry.CurPoint.valueUnit, entry.CurPoint.value,
                                                              trend.m_eUnit);
                point.coordinate = GetMeasValueCoordination(entry.CurPoint.ga.GetFlag() == 2, f_value, f_table_max,
                                                            entry.CurPoint.ga.GetValue());
                b_out_of_range = !in_range(f_value, entry.CurPoint.ga);
            }
            if (entry.bHasHist)
            {
                const int32_t n_history = std::min(entry.pHist->GetLength(), kMaxHistoryPoints);
                for (int32_t k = 0; k < n_history; ++k)
                {
                    const UHistPlot& plot = (*entry.pHist)[k];
                    if (IsNoValue(plot.value))
                        continue;
                    const float f_value = UUnitConverter::Convert(plot.valueUnit, plot.value, trend.m_eUnit);
                    // A history value that can't be placed adds an empty string, while one that
                    // counts as absent adds nothing, so history positions needn't match those in
                    // pHist.
                    point.history.push_back(
                        GetMeasValueCoordination(plot.ga.GetFlag() == 2, f_value, f_table_max, plot.ga.GetValue()));
                    if (in_range(f_value, plot.ga))
                        b_out_of_range = false;
                }
            }
            if (b_out_of_range)
                point.note = UTrendText::Translate("Data is out of range.");
            item.hasPoints = true;
        }
        else
        {
            // Without gestational age there is no x position, so the fetus gets this note instead
            // of coordinates.
            point.note = UTrendText::Translate("No GA!");
        }
        item.points[a] = std::move(point);
    }
}

// Refills one item for a chosen mode. Mode 0 shows the curve already loaded, mode 1 builds one for
// the given author, and mode 3 also passes the SD choice. In another mode only the layout, the
// choices and the exam flag are filled.
void UGrowCurveInterfaceForApp::GetXHTMLSnippet(GROWTH_CURVE_ITEM_INFO* p_item,
                                                std::tuple<int, int, int> mode_item_index, const std::string& str_author,
                                                const std::string& str_caption, const std::string& str_sd)
{
    if (p_item == nullptr)
    {
        UException::Assert("p_item", "", __FILE__, __LINE__);
        return;
    }
    const auto [n_mode, n_item_id, n_index] = mode_item_index;
    GROWTH_CURVE_ITEM_INFO& item = *p_item;
    item.itemIndex = n_index;
    std::vector<UGrowCurveDataProvider::CaptionPair> vec_pairs;
    m_pProvider->GetItemCaptionList(vec_pairs);
    const std::vector<int32_t> vec_full = FullItemList();
    auto it = std::find(vec_full.begin(), vec_full.end(), n_item_id);
    // An id that isn't in the list is treated as position 0.
    const int n_position = it != vec_full.end() ? static_cast<int>(it - vec_full.begin()) : 0;
    InitOrigCoordinate(item, vec_full, vec_pairs, str_caption, true, n_position, str_author);

    if (n_item_id == kNoneItem)
    {
        // The none item has no authors of its own, so the current author caption becomes both the
        // shown text and an added choice, and the print flag is off.
        const std::string& str_none = m_pProvider->GetCurAuthorCaption();
        item.regions[1].text = str_none;
        item.regions[1].pairs.emplace_back(str_none, str_none);
        item.regions[2].flag = false;
    }
    switch (n_mode)
    {
    case 1:
    case 3:
    {
        // The author text has to be replaced before GetCurveData, which builds it into the title.
        if (n_mode == 1)
            item.regions[1].text = m_pProvider->GetCurAuthorCaption();
        UTrendData trend;
        m_pProvider->InitCurve(&trend, n_item_id, str_author, n_mode == 3 ? str_sd : "");
        // The curve is a local passed as a list of one. Looking it up by its own item id makes
        // sure it matches, whatever id InitCurve stored in it.
        GetCurveData(item, trend.m_nItemId, {&trend});
        break;
    }
    case 0:
        UGrowCurveDataProvider::GetAuthorCaption(n_item_id, FirstCurveAuthor(n_item_id), item.regions[1].text);
        GetCurveData(item, n_item_id, m_pProvider->GetCurves());
        break;
    default: break;
    }
    const UMeasPatientInfoDataDef* p_info = m_pProvider->GetPatientInfo();
    item.noExam = p_info == nullptr || p_info->m_nExamIndex <= 0;
}
