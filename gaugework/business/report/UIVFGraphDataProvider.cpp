/*
 * Reads the history of measurements and shapes it into trend curves or table columns. Both paths
 * start in GetItemHistoryValues, which joins the archived exams with the exam in the open store.
 * Outside table mode it then keeps only the days of one cycle. Curves turn the values into points
 * counted in days from a base date. Tables place formatted values in columns with one entry per
 * row and fill gaps with placeholders, so rows must be added in order with a running row number.
 */
#include "UIVFGraphDataProvider.h"

#include "UBaseMeasItemDefEx.h"
#include "UDBData.h"
#include "UBaseMeasOpDef.h"
#include "UDBMeasManage.h"
#include "UDataFormatTool.h"
#include "UMeasDBData.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UDate.h"
#include "UMeasReportAccessor.h"
#include "UReportDataManagerV2.h"
#include "UTrendText.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The last day counted from the base day that still belongs to the cycle.
constexpr int32_t kCycleDays = 30;
constexpr int32_t kUnitCm = 3001;
constexpr int32_t kUnitMm = 3002;
constexpr int32_t kUnitCm3 = 6000;
constexpr int32_t kFollicleCount = 16;
constexpr int32_t kMultiPositionSet = 22;

// The order of each list below fixes the row order: GYN.UT.W is row 3 of the uterus table whether
// or not the rows before it have values.
const char* const kUterusItems[] = {"GYN.UT.L", "GYN.UT.H", "GYN.UT.W", "GYN.Endo", "GYN.UT.Vol", "GYN.Uterus.Body"};
const char* const kCervixItems[] = {"GYN.Cervix.L", "GYN.Cervix.H", "GYN.Cervix.W", "GYN.UT.L.CX.L"};
const char* const kOvaryItems[] = {"GYN.Ovary.L", "GYN.Ovary.H", "GYN.Ovary.W", "GYN.Ovary.Vol"};
const char* const kArteryItems[] = {"OB.Ut.A.PS", "OB.Ut.A.ED", "OB.Ut.A.PI", "OB.Ut.A.RI"};
// Both suffix lists need the same length, because AddFollicleItemRows picks one with a conditional
// expression and loops over it as an array.
const char* const kManualSuffixes[] = {".L", ".W", ".H", ".Diam", ".Vol"};
const char* const kAutoSuffixes[] = {".L", ".W", ".H", ".MeanDiam", ".Vol"};

int32_t IdOf(const std::string& str_name) { return UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(str_name); }

bool IsMeasurementItemNode(int32_t n_type) { return n_type >= 20 && n_type <= 27; }

// Id 101 counts as an operation whatever its node type is.
bool IsMeasurementOpNode(int32_t n_id, int32_t n_type)
{
    return n_id == 101 || (n_type >= 10 && n_type <= 12) || (n_type >= 30 && n_type <= 33) ||
           (n_type >= 40 && n_type <= 42);
}

// Fills a table cell without a value. The series index -1 keeps it from being taken for a cell of
// a real exam.
UReportHistValue Placeholder(int64_t n_exam_time = 0)
{
    UReportHistValue value;
    value.m_nId = -1;
    value.m_nSeriesIndex = -1;
    value.m_nExamTime = n_exam_time;
    return value;
}

// Moves the map out of columns, so the caller must test it for emptiness before this call and not
// read it afterwards.
UIVFMeasInfo MakeGroup(int32_t n_index, int32_t n_side, int32_t n_position, bool b_automatic,
                       UIVFGraphDataProvider::Columns& columns)
{
    UIVFMeasInfo info;
    info.m_nIndex = n_index;
    info.m_nSide = n_side;
    info.m_nPosition = n_position;
    info.m_bAutomatic = b_automatic;
    info.m_mapColumns = std::move(columns);
    return info;
}
} // namespace

UIVFGraphDataProvider::UIVFGraphDataProvider(UReportDataManagerV2* p_manager, bool b_table_mode)
    : m_pManager(p_manager), m_bTableMode(b_table_mode)
{
    // Without a manager the members keep their initial values from the class.
    if (p_manager != nullptr)
    {
        m_pOpenStore = p_manager->GetDBMeasManage();
        m_nPatientIndex = p_manager->GetPatientIndex();
        m_nSeriesIndex = p_manager->GetSeriesIndex();
    }
}

UIVFGraphDataProvider::~UIVFGraphDataProvider() = default;

std::string UIVFGraphDataProvider::SideQualifier(int32_t n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier.GetQualifier();
}

// Replaces vec_values. In table mode the open exam stays in front of the archived ones and base is
// not used; otherwise the values end up sorted by exam time.
void UIVFGraphDataProvider::GetItemHistoryValues(const std::string& str_qualifier, int32_t n_item_id,
                                                 std::vector<UReportHistValue>& vec_values, const UDate& base)
{
    vec_values = HostItemValues(m_pManager, m_pOpenStore, str_qualifier, n_item_id);
    if (m_pOpenStore != nullptr)
        AddOpenExamValue(vec_values, n_item_id, str_qualifier);
    if (!m_bTableMode)
        KeepCycleValues(vec_values, base);
}

std::vector<UReportHistValue> UIVFGraphDataProvider::HostItemValues(UReportDataManagerV2* p_manager,
                                                                    UDBMeasManage* p_open_store,
                                                                    const std::string& str_qualifier, int32_t n_item_id)
{
    std::vector<UReportHistValue> vec_list;
    UMeasReportAccessor* p_host = UMeasReportAccessorMng::Instance()->GetAccessor();
    const int32_t n_patient = p_manager != nullptr ? p_manager->GetPatientIndex() : 0;
    // Patient index 0 also covers a missing manager, so p_manager can be used below this test.
    // Without a patient or a host accessor the history is empty.
    if (n_patient == 0 || p_host == nullptr)
        return vec_list;
    const int32_t n_series = p_manager->GetSeriesIndex();
    auto* p_archives = static_cast<UPatientArchives*>(p_manager->GetPatientArchives());
    // The host leaves out the report's own exam when the open store holds
    // it: that value comes from the store.
    if (p_open_store != nullptr && p_open_store->GetPatientInfo().m_nExamIndex == n_series)
        p_host->GetOtherExamItemValues(n_patient, str_qualifier, n_item_id, n_series, vec_list, p_archives);
    else
        p_host->GetAllExamItemValues(n_patient, str_qualifier, n_item_id, vec_list, p_archives);
    return UReportHistValue::MergeExamRuns(vec_list);
}

// Needs an open store, which the caller tests for.
void UIVFGraphDataProvider::AddOpenExamValue(std::vector<UReportHistValue>& vec_values, int32_t n_item_id,
                                             const std::string& str_qualifier)
{
    UMeasQualifier qualifier(str_qualifier);
    qualifier.ParseQualifierString();
    UMeasDBData record;
    // A failed lookup or an empty value text leaves the list as it is.
    if (!m_pOpenStore->GetDataByMethod(record, n_item_id, &qualifier, static_cast<UMeasMeanMethod>(1)) ||
        record.GetValueStr().empty())
        return;
    vec_values.insert(vec_values.begin(), UReportHistValue::FromOpenStore(record, m_pOpenStore->GetPatientInfo()));
}

void KeepCycleValues(std::vector<UReportHistValue>& vec_values, const UDate& base)
{
    // Sorts from oldest to newest; values with the same exam time keep their order.
    std::stable_sort(vec_values.begin(), vec_values.end(),
                     [](const UReportHistValue& a, const UReportHistValue& b)
                     { return a.m_nExamTime < b.m_nExamTime; });
    // Julian day 0 means there is no base date, so no value can be placed in the cycle.
    if (base.GetJulian() == 0)
    {
        vec_values.clear();
        return;
    }
    std::vector<UReportHistValue> vec_kept;
    for (const UReportHistValue& value : vec_values)
    {
        // With base day 2460000, an exam on day 2460030 gives 30 and is kept, while day 2460031
        // and days before the base are dropped.
        const int64_t n_days = static_cast<int64_t>(value.ExamDay()) - base.GetJulian();
        if (n_days >= 0 && n_days <= kCycleDays)
            vec_kept.push_back(value);
    }
    vec_values = std::move(vec_kept);
}

void UIVFGraphDataProvider::ToDayPoints(const std::vector<UReportHistValue>& vec_values,
                                        std::vector<FloatPoint>& vec_points, const UDate& base, int32_t n_target_unit)
{
    vec_points.clear();
    for (const UReportHistValue& value : vec_values)
    {
        FloatPoint point;
        // The x value is the distance from the base in days: an exam on day 2460012 with base
        // 2460000 lies at 12.
        point.x = static_cast<float>(value.ExamDay() - base.GetJulian());
        point.y = UUnitConverter::Convert(static_cast<UnitType>(value.m_nUnit), static_cast<float>(value.m_dValue),
                                          static_cast<UnitType>(n_target_unit));
        vec_points.push_back(point);
    }
}

// Goes from the item name to finished points. The result is empty when the item has no value in
// the cycle.
std::vector<FloatPoint> UIVFGraphDataProvider::ItemCurve(const char* sz_item, const std::string& str_qualifier,
                                                         const UDate& base, int32_t n_unit)
{
    std::vector<UReportHistValue> vec_values;
    GetItemHistoryValues(str_qualifier, IdOf(sz_item), vec_values, base);
    std::vector<FloatPoint> vec_points;
    ToDayPoints(vec_values, vec_points, base, n_unit);
    return vec_points;
}

// Adds to both graphs without clearing them, so they should come in empty. A graph without values
// is left untouched.
void UIVFGraphDataProvider::GetUterusTrendData(const UDate& base, UIVFGraphInfo& uterus, UIVFGraphInfo& endometrium)
{
    const std::string str_none = UMeasQualifier().GetQualifier();
    const std::pair<const char*, const char*> uterus_curves[] = {
        {"GYN.UT.L", "Uterus L"}, {"GYN.UT.H", "Uterus H"}, {"GYN.UT.W", "Uterus W"}};
    for (const auto& [sz_item, sz_caption] : uterus_curves)
    {
        std::vector<FloatPoint> vec_points = ItemCurve(sz_item, str_none, base, kUnitCm);
        // An item without points adds neither a curve nor a caption, so the parts of the caption
        // match the curves in order: with L and W measured there are two curves and two captions.
        if (vec_points.empty())
            continue;
        uterus.curves.push_back(std::move(vec_points));
        uterus.caption += UTrendText::Translate(sz_caption) + ";";
    }
    if (!uterus.curves.empty())
    {
        uterus.name = UTrendText::Translate("Uterus");
        uterus.unit = kUnitCm;
        uterus.side = -1;
        uterus.automatic = false;
    }
    // The endometrium has a graph of its own because a graph carries one unit for all its curves
    // and this one is shown in kUnitMm.
    std::vector<FloatPoint> vec_endo = ItemCurve("GYN.Endo", str_none, base, kUnitMm);
    if (vec_endo.empty())
        return;
    endometrium.curves.push_back(std::move(vec_endo));
    endometrium.caption = UTrendText::Translate("Uterus Endo") + ";";
    endometrium.name = UTrendText::Translate("Uterus");
    endometrium.unit = kUnitMm;
    endometrium.side = -1;
}

void UIVFGraphDataProvider::GetAllFollicleData(const UDate& base, int32_t n_follicle, int32_t n_side,
                                               std::vector<FloatPoint>& vec_diameter,
                                               std::vector<FloatPoint>& vec_volume, bool b_automatic)
{
    // Follicle 3 is read as GYN.Follicle3.Diam and GYN.Follicle3.Vol, or, when automatic, as
    // GYN.AutoFollicle3.MeanDiam and GYN.AutoFollicle3.Vol.
    const std::string str_base =
        std::string("GYN.") + (b_automatic ? "AutoFollicle" : "Follicle") + std::to_string(n_follicle);
    const std::string str_side = SideQualifier(n_side);
    vec_diameter = ItemCurve((str_base + (b_automatic ? ".MeanDiam" : ".Diam")).c_str(), str_side, base, kUnitCm);
    vec_volume = ItemCurve((str_base + ".Vol").c_str(), str_side, base, kUnitCm3);
}

// Writes just the display text; the stored number and its unit stay as they were read.
void UIVFGraphDataProvider::FormatValue(int32_t n_item_id, UReportHistValue& value)
{
    UPersistDAGData* p_node = UMeasDefManagerEx::GetInstance()->SearchNode(n_item_id);
    // An id that is unknown or does not name a measurement item gets an empty text, but its value
    // still takes its cell.
    if (p_node == nullptr || !IsMeasurementItemNode(p_node->GetNodeType()))
    {
        value.m_strText.clear();
        return;
    }
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    // Shows the value in the user's unit for the item, or in the unit it was stored with when
    // there is no definition.
    const UnitType e_unit = p_item != nullptr ? p_item->GetUserUnit() : static_cast<UnitType>(value.m_nUnit);
    const float f_value =
        UUnitConverter::Convert(static_cast<UnitType>(value.m_nUnit), static_cast<float>(value.m_dValue), e_unit);
    std::string str_value;
    std::string str_unit;
    UDataFormatTool::FormatData2String(f_value, e_unit, UUnitConverter::GetUnitDigits(e_unit), str_value, str_unit);
    value.m_strText = str_value + str_unit;
}

// Adds row n_row to every column. If row 1 has exam 7 and row 2 has exams 7 and 9, column 9 starts
// with a placeholder; if row 3 has only exam 9, column 7 gets one. The rows stay aligned as long
// as an exam brings at most one value per item.
void UIVFGraphDataProvider::AddItemRow(const std::string& str_item, Columns& columns, int32_t n_row, int32_t n_side)
{
    const int32_t n_item_id = IdOf(str_item);
    std::vector<UReportHistValue> vec_values;
    // The base date does not matter here in table mode, where the history is not cut to a cycle.
    GetItemHistoryValues(SideQualifier(n_side), n_item_id, vec_values, UDate());
    std::vector<int32_t> vec_filled;
    for (UReportHistValue& value : vec_values)
    {
        FormatValue(n_item_id, value);
        PlaceValueInColumn(columns, value, n_row);
        vec_filled.push_back(value.m_nSeriesIndex);
    }
    for (auto& [n_key, vec_column] : columns)
    {
        // Closes the row: a column whose exam had no value for this item gets a placeholder, so
        // its length equals n_row again.
        if (std::find(vec_filled.begin(), vec_filled.end(), n_key) == vec_filled.end())
            vec_column.push_back(Placeholder());
    }
}

// Looks for the column of the value's exam through the cells it already holds, and opens a new
// column when none is found.
void UIVFGraphDataProvider::PlaceValueInColumn(Columns& columns, const UReportHistValue& value, int32_t n_row)
{
    for (auto& [n_key, vec_column] : columns)
    {
        for (const UReportHistValue& held : vec_column)
        {
            if (held.m_nSeriesIndex == value.m_nSeriesIndex)
            {
                vec_column.push_back(value);
                // Has to leave at once, since push_back may move the storage that the inner loop
                // is walking through.
                return;
            }
        }
    }
    std::vector<UReportHistValue>& vec_column = columns[value.m_nSeriesIndex];
    // Fills the rows above the new value: in row 4 three placeholders come first, in row 1 none.
    // They carry the exam time of the column.
    for (int32_t i = 1; i < n_row; ++i)
        vec_column.push_back(Placeholder(value.m_nExamTime));
    vec_column.push_back(value);
}

void UIVFGraphDataProvider::AddUterusRows()
{
    Columns columns;
    int32_t n_row = 0;
    // The row number also advances for items without values, so a column opened later still gets
    // the right number of placeholders. Side -1 is passed for items without a side.
    for (const char* sz_item : kUterusItems)
        AddItemRow(sz_item, columns, ++n_row, -1);
    // A group is made only if at least one item had a value.
    if (!columns.empty())
        m_vecUterus.push_back(MakeGroup(-1, 0, 0, false, columns));
}

void UIVFGraphDataProvider::AddCervixRows()
{
    Columns columns;
    int32_t n_row = 0;
    for (const char* sz_item : kCervixItems)
        AddItemRow(sz_item, columns, ++n_row, -1);
    if (!columns.empty())
        m_vecCervix.push_back(MakeGroup(-1, -1, 0, false, columns));
}

void UIVFGraphDataProvider::AddOvaryRows(int32_t n_side)
{
    Columns columns;
    int32_t n_row = 0;
    for (const char* sz_item : kOvaryItems)
        AddItemRow(sz_item, columns, ++n_row, n_side);
    if (columns.empty())
        return;
    // Side 1 is left; another number is filed as right with side 2.
    const bool b_left = n_side == 1;
    (b_left ? m_vecLeftOvary : m_vecRightOvary).push_back(MakeGroup(-1, b_left ? 1 : 2, 0, false, columns));
}

void UIVFGraphDataProvider::AddFollicleItemRows(int32_t n_follicle, int32_t n_side, Columns& columns,
                                                bool b_automatic)
{
    const std::string str_base =
        std::string("GYN.") + (b_automatic ? "AutoFollicle" : "Follicle") + std::to_string(n_follicle);
    int32_t n_row = 0;
    // Rows follow the suffix order: length, width, height, diameter, volume.
    for (const char* sz_suffix : b_automatic ? kAutoSuffixes : kManualSuffixes)
        AddItemRow(str_base + sz_suffix, columns, ++n_row, n_side);
}

void UIVFGraphDataProvider::AddFollicleRows(int32_t n_side, bool b_automatic)
{
    const bool b_left = n_side == 1;
    // Picks one of four member lists by side and by manual or automatic measurement; the groups
    // found below are added to it.
    RowList& vec_rows = b_automatic ? (b_left ? m_vecLeftAutoFollicle : m_vecRightAutoFollicle)
                                    : (b_left ? m_vecLeftFollicle : m_vecRightFollicle);
    for (int32_t n_follicle = 1; n_follicle <= kFollicleCount; ++n_follicle)
    {
        Columns columns;
        AddFollicleItemRows(n_follicle, n_side, columns, b_automatic);
        // The group index counts from 0, so follicle 16 gets 15. Follicles without values are left
        // out, so use this index and not the place in the list to tell which follicle a group is.
        if (!columns.empty())
            vec_rows.push_back(MakeGroup(n_follicle - 1, b_left ? 1 : 2, 0, b_automatic, columns));
    }
}

void UIVFGraphDataProvider::ClearTables()
{
    for (RowList* p_list : {&m_vecUterus, &m_vecCervix, &m_vecLeftOvary, &m_vecRightOvary, &m_vecLeftFollicle,
                            &m_vecRightFollicle, &m_vecLeftAutoFollicle, &m_vecRightAutoFollicle})
        p_list->clear();
}

// Rebuilds the eight member tables from the current data. They are cleared first because the Add
// methods only append.
void UIVFGraphDataProvider::BuildIVFTables()
{
    ClearTables();
    AddUterusRows();
    AddOvaryRows(1);
    AddOvaryRows(2);
    AddCervixRows();
    AddFollicleRows(1, false);
    AddFollicleRows(1, true);
    AddFollicleRows(2, false);
    AddFollicleRows(2, true);
}

// Writes to the caller's list and not to a member table, so BuildIVFTables neither fills nor
// clears these rows.
void UIVFGraphDataProvider::AddUterineArteryRows(int32_t n_side, RowList& vec_rows)
{
    Columns columns;
    int32_t n_row = 0;
    for (const char* sz_item : kArteryItems)
        AddItemRow(sz_item, columns, ++n_row, n_side);
    if (!columns.empty())
        vec_rows.push_back(MakeGroup(0, n_side, 0, false, columns));
}

// Adds one list for each position that has values, with a row for each result item of the
// operation.
void UIVFGraphDataProvider::AddMultiPositionRows(const std::string& str_op_name, std::vector<RowList>& vec_out,
                                                 int32_t n_side)
{
    const int32_t n_op_id = IdOf(str_op_name);
    UPersistDAGData* p_node = UMeasDefManagerEx::GetInstance()->SearchNode(n_op_id);
    // Id 101 passes even when no node is found for it; another id needs a node of an operation
    // type.
    if (n_op_id != 101 && (p_node == nullptr || !IsMeasurementOpNode(n_op_id, p_node->GetNodeType())))
        return;
    std::vector<int32_t> vec_items;
    UMeasOpResultTools::GetMeasOpResult4Rpt(n_op_id, vec_items);
    for (const int32_t n_position : {5, 6, 7, 27})
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_LOC, n_side);
        qualifier.SetValueByCategory(QUAL_POSITION, kMultiPositionSet);
        // Each pass asks for the same side and position set and changes only this property, so the
        // values of the four positions stay apart.
        qualifier.SetPositionPropertyQualifier(n_position);
        const std::string str_qualifier = qualifier.GetQualifier();
        Columns columns;
        // Counts the finished rows from 0, unlike the row numbers in AddItemRow, which start at 1.
        size_t n_row = 0;
        for (const int32_t n_item_id : vec_items)
        {
            std::vector<UReportHistValue> vec_values;
            GetItemHistoryValues(str_qualifier, n_item_id, vec_values, UDate());
            for (size_t j = 0; j < vec_values.size(); ++j)
            {
                FormatValue(n_item_id, vec_values[j]);
                // The column key is the place of the value in the item's list, not the exam as in
                // AddItemRow. If the first item has one value and the second has three, columns 1
                // and 2 start with one placeholder.
                std::vector<UReportHistValue>& vec_column = columns[static_cast<int32_t>(j)];
                // A column that an earlier row did not reach starts with
                // a placeholder for each row before.
                vec_column.resize(std::max(vec_column.size(), n_row), Placeholder());
                vec_column.push_back(vec_values[j]);
            }
            // Columns beyond the item's values get a placeholder, also for
            // an item without any value: each column keeps one entry per
            // row, so that later rows stay under their own row.
            for (auto& [n_key, vec_column] : columns)
            {
                if (n_key >= static_cast<int32_t>(vec_values.size()))
                    vec_column.push_back(Placeholder());
            }
            ++n_row;
        }
        // Positions without values add nothing, so the position has to be read from the group and
        // not from its place in vec_out.
        if (!columns.empty())
            vec_out.push_back(RowList{MakeGroup(0, n_side, n_position, false, columns)});
    }
}
