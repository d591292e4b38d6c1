// The special tables of the report data pack: intima-media worksheet and
// composite mean, QIMT, QAS, and the elastography tables with their
// statistics, built from the live store on the calling thread.

#include "UMeasReportDataPackImpl.h"

#include "NLSTranslate.h"
#include "UBaseMeasOpDef.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UElasRptTableData.h"
#include "UElasStatisRptData.h"
#include "UException.h"
#include "UIMTWorksheetMeasItem.h"
#include "UMeasBasicUtils.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UMeasReportData.h"
#include "UMeasRptDataConvertor.h"
#include "UMeasRptTableData.h"
#include "UParseReportTemplate.h"
#include "UReportDataFilterV2.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"
#include "UReportViewData.h"
#include "UStrConvertor.h"
#include "UStudyItem.h"
#include "UVascularRptData.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kTableKind = 16;
constexpr int32_t kSingleValueKind = 2;
constexpr int32_t kCompositeMeanKind = 4;
constexpr int32_t kQASValuesKind = 25;
constexpr int32_t kLSMDisplayKind = 26;
constexpr int32_t kSTQLesionKind = 27;
constexpr int32_t kLeftSide = 1;
constexpr int32_t kCalcCellId = -2017;
constexpr int32_t kCheckCellKind = 2;
constexpr int32_t kDisplayTypeNodeId = -2018;
constexpr int32_t kLesionParentId = -2019;
// Cell ids run downwards from here: with seven cells the last is -2010 - 6 = -2016, which leaves
// kCalcCellId at -2017 distinct.
constexpr int32_t kFirstStatisticsCell = -2010;
constexpr int32_t kStatisticsCells = 7;
constexpr int32_t kQIMTValueCells = 6;
constexpr int32_t kQASSavedTimes = 6;
// The highest bit of the edit mask is no value's.
constexpr int32_t kEditMaskBits = 31;
// Lies just below zero, so that a measured 0 passes the greater-than test while the -1 of a
// missing value fails it.
constexpr float kIMTNoValue = -1e-6F;

std::string Translate(const char* sz_key)
{
    // The local copy gives NLSTranslate a writable, terminated buffer without a cast on the
    // literal. The returned string is built before the copy is destroyed, so the result does not
    // depend on the buffer.
    std::string str_key(sz_key);
    return NLSTranslate(str_key.data());
}

std::string Number(double d_value, int n_decimals)
{
    return UStrConvertor::fToChar2(d_value, n_decimals);
}

std::string SideWord(int32_t n_side)
{
    // A side other than 1 reads as right, so callers must pass a valid Loc value; there is no
    // error text.
    return Translate(n_side == kLeftSide ? "Left" : "Right");
}

std::string QualCaption(UQualifierCategory e_category, int32_t n_value)
{
    const char* sz_text = UMeasQualInfoWrapper::GetQualValueCaption(e_category, n_value);
    // A null caption becomes an empty string, because constructing a std::string from null is
    // undefined.
    return sz_text != nullptr ? std::string(sz_text) : std::string();
}

UMeasQualifier SideQualifier(int32_t n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier;
}

URptTableCellData LabelCell(std::string str_text)
{
    return URptTableCellData(std::move(str_text), false);
}

URptTableCellData ValueCell(std::string str_text, int32_t n_item, int32_t n_value_index,
                            const std::string& str_qualifier = std::string())
{
    URptTableCellData cell(std::move(str_text));
    cell.m_nItemId = n_item;
    // What m_nValueType holds depends on the caller: the sample's data number in the elastography
    // tables, the position from 1 in the QIMT table, the data type in the statistics. The
    // intima-media table passes -1 and sets the type later if the measurement has one.
    cell.m_nValueType = n_value_index;
    cell.m_strQualifier = str_qualifier;
    return cell;
}

void SetHeaders(UMeasRptTableData& table, std::vector<std::string> vec_headers)
{
    table.m_vecHeaders = std::move(vec_headers);
    // The column count follows from the headers. They must be set before the first AddRow, which
    // compares against the count, and a count left at 0 keeps NotifyTable from sending the table.
    table.m_nColumnCount = static_cast<int32_t>(table.m_vecHeaders.size());
}

void AddRow(UMeasRptTableData& table, URptTableRowData row)
{
    // The first row alone is compared with the column count, so a caller must build its later rows
    // with the same number of cells.
    if (table.m_vecRows.empty() && static_cast<int32_t>(row.m_vecCells.size()) != table.m_nColumnCount)
        UException::Assert("n_row_data_column_num == p_table_data->m_nColumnNum", "", __FILE__, __LINE__);
    table.m_vecRows.push_back(std::move(row));
}

// A table node; sent only when its table got columns.
void NotifyTable(UParseReportTemplate& notifier, UMeasRptTableData table, const char* sz_property = nullptr)
{
    // The fill functions return before setting headers when they find no data, so an empty result
    // ends here and no bare table is sent.
    if (table.m_nColumnCount == 0)
        return;
    UMeasReportData node;
    node.SetMeasItemType(kTableKind);
    node.SetLevel(1);
    if (sz_property != nullptr)
        node.AddProperty(sz_property, "yes");
    node.SetTableData(std::move(table));
    notifier.NotifyReportData(&node);
}

std::vector<std::string> DisplayTypeCaptions()
{
    std::vector<std::string> vec_captions;
    // The captions follow the type numbers, so entry 0 belongs to type 1 and entry 3 to type 4.
    for (int32_t n_type = 1; n_type <= 4; ++n_type)
        vec_captions.push_back(UMeasRptDataConvertor::GetElasDispTypeStr(n_type));
    return vec_captions;
}

// The sample cells both elastography tables share at their front: row
// number, E, and Cs and G when shown.
void AddSampleFront(URptTableRowData& row, const UElasRptTableData& data, const UElasRptResultData& result,
                    int32_t n_number)
{
    // The text is a running number while m_nValueType holds the sample's data number. The two can
    // differ: the second row shows 2 even if its data number is 5.
    row.m_vecCells.push_back(LabelCell(std::to_string(n_number)));
    row.m_vecCells.back().m_nValueType = result.m_nDataNo;
    row.m_vecCells.push_back(ValueCell(Number(result.m_fEValue, 2), -1, result.m_nDataNo));
    // The same two flags decide the Cs and G headers in AddValueHeaders. Cells and headers must be
    // added under the same conditions and in the same order, or the values shift to the wrong
    // column.
    if (data.m_bCsAvailable)
        row.m_vecCells.push_back(ValueCell(Number(result.m_fCsValue, 2), -1, result.m_nDataNo));
    // A clearly negative G marks a missing value and shows as dashes; the small margin keeps a
    // value such as -0.00005 a number.
    if (data.m_bHasG)
        row.m_vecCells.push_back(ValueCell(result.m_fGValue < -1e-4F ? std::string("---") : Number(result.m_fGValue, 2),
                                           -1, result.m_nDataNo));
    // Depth has a cell in both tables, whatever the flags say. Here -1 gives dashes, while 0 is
    // still formatted as a depth.
    row.m_vecCells.push_back(
        ValueCell(result.m_fDepth < -0.01F ? std::string("---") : Number(result.m_fDepth, 2), -1, result.m_nDataNo));
}

// HQE and the check-mark cell at the end of both elastography tables.
void AddSampleBack(URptTableRowData& row, const UElasRptResultData& result)
{
    row.m_vecCells.push_back(ValueCell(result.m_bHQE ? "On" : "Off", -1, result.m_nDataNo));
    // The check mark has its own cell id, where the other sample cells carry -1, and its text is 1
    // or 0 instead of a caption.
    URptTableCellData calc = ValueCell(result.m_bCalc ? "1" : "0", kCalcCellId, result.m_nDataNo);
    calc.m_nCellKind = kCheckCellKind;
    row.m_vecCells.push_back(calc);
}

// The value columns both elastography tables share after their first.
void AddValueHeaders(std::vector<std::string>& vec_headers, const UElasRptTableData& data, const std::string& str_stat)
{
    // The statistic's name goes into the value headers: with "SD" and both flags set they read "E
    // SD(kPa)", "Cs SD(m/s)" and "G SD(kPa)". Depth follows without it.
    vec_headers.push_back("E " + str_stat + "(kPa)");
    if (data.m_bCsAvailable)
        vec_headers.push_back("Cs " + str_stat + "(m/s)");
    if (data.m_bHasG)
        vec_headers.push_back("G " + str_stat + "(kPa)");
    vec_headers.push_back(Translate("Depth(cm)"));
}

// A sample table: the first column, the shared value columns, the table's
// own middle columns with their cells, then HQE and the check mark.
void FillSampleTable(UMeasRptTableData& table, const UElasRptTableData& data, const std::string& str_first,
                     const std::string& str_stat, std::initializer_list<const char*> lst_middle,
                     const std::function<void(URptTableRowData&, const UElasRptResultData&)>& add_middle)
{
    // The header count has to equal the cells that the three row steps add. With Cs, G and two
    // middle columns that is 1 + 4 + 2 + 2 = 9 headers, against 5 front, 2 middle and 2 back
    // cells.
    std::vector<std::string> vec_headers = {str_first};
    AddValueHeaders(vec_headers, data, str_stat);
    for (const char* sz_key : lst_middle)
        vec_headers.push_back(Translate(sz_key));
    for (const char* sz_key : {"HQE", "Calc#1"})
        vec_headers.push_back(Translate(sz_key));
    // Headers come before the rows, because AddRow checks the first row against the column count
    // set here.
    SetHeaders(table, std::move(vec_headers));
    int32_t n_number = 0;
    for (const UElasRptResultData& result : data.m_vResults)
    {
        URptTableRowData row;
        row.m_nRowId = result.m_nDataNo;
        AddSampleFront(row, data, result, ++n_number);
        // The callback must add exactly one cell for each key in lst_middle, in the same order.
        add_middle(row, result);
        AddSampleBack(row, result);
        AddRow(table, std::move(row));
    }
}
} // namespace

void UMeasReportDataPackImpl::BuildSpecialData(UParseReportTemplate& notifier, int32_t n_module)
{
    // BuildReportData has already returned if this store is null, so the functions called below
    // use it without a check.
    UDBInterface* p_live = m_pRptDataMng->GetDBInterface();
    switch (n_module)
    {
    case 2:
        NotifyIMTData(notifier, p_live);
        break;
    case 3:
    {
        UMeasRptTableData table;
        FillQIMTTable(table, p_live);
        NotifyTable(notifier, std::move(table));
        break;
    }
    case 4:
        // The right side is sent before the left. Each call decides for itself whether its side
        // has data.
        NotifyQASData(notifier, p_live, 2);
        NotifyQASData(notifier, p_live, 1);
        break;
    case 7:
        NotifyLSMData(notifier, p_live, ELAS_REPORT_LSM);
        break;
    case 8:
        NotifyLSMData(notifier, p_live, ELAS_REPORT_TSM);
        break;
    case 10:
        NotifySTQData(notifier, p_live, ELAS_REPORT_STQ);
        break;
    case 11:
        NotifySTQData(notifier, p_live, ELAS_REPORT_STEQ);
        break;
    // A module without a case sends no table; the caller still sends the diagnosis and the end
    // node.
    default:
        break;
    }
}

void UMeasReportDataPackImpl::NotifyIMTData(UParseReportTemplate& notifier, UDBInterface* p_live)
{
    UMeasRptTableData table;
    FillIMTWorksheetTable(table, p_live);
    // The composite mean belongs to the worksheet table and goes out only with it. The count is
    // tested before the table is moved into NotifyTable, since its state is not to be relied on
    // afterwards.
    if (table.m_nColumnCount > 0)
    {
        NotifyTable(notifier, std::move(table));
        UMeasReportData mean;
        mean.SetMeasId(-2003);
        mean.SetMeasItemType(kCompositeMeanKind);
        mean.SetNodeType(0);
        mean.SetLevel(1);
        mean.SetCaption(Translate("Composite Mean IMT"));
        mean.SetFinalValue(Number(p_live->GetIMTCompositeMean(), 2) + "mm");
        notifier.NotifyReportData(&mean);
    }
    // Runs with or without a worksheet table, so the assigned data is still parsed when there are
    // no intima-media items.
    notifier.ParseAssignedData(p_live, m_pRptDataMng->GetCurReportTemplate(), 2);
}

void UMeasReportDataPackImpl::FillIMTWorksheetTable(UMeasRptTableData& table, UDBInterface* p_live)
{
    std::vector<UStudyItem<UIMTWorksheetMeasItem>> vec_items;
    p_live->GetIMTWorksheetMeasValue(vec_items);
    UReportDataFilterV2::TransformIMTDataForSort(vec_items);
    // Returning before SetHeaders leaves the column count at 0, by which NotifyIMTData knows that
    // there is neither a table nor a mean to send.
    if (vec_items.empty())
        return;
    SetHeaders(table, {Translate("Vessel"), Translate("View"), Translate("Wall"), Translate("Max IMT(mm)"),
                       Translate("Min IMT(mm)"), Translate("Mean IMT(mm)"), Translate("ROI W(mm)"),
                       Translate("SD(mm)")});
    // The order must follow the last five headers: after the three label cells, key 0 fills "Max
    // IMT(mm)" and key 4 fills "SD(mm)".
    static constexpr std::array<const char*, 5> s_keys = {"Max", "Min", "Mean", "ROI", "Std"};
    static constexpr size_t s_nROIKey = 3;
    for (const UStudyItem<UIMTWorksheetMeasItem>& item : vec_items)
    {
        URptTableRowData row;
        row.m_nRowId = item.m_nReportItemId;
        std::string str_caption;
        if (const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(item.m_nReportItemId))
        {
            // The side goes in front of the item's caption with one blank. An item without a side
            // gets the bare caption, with no leading blank, and an unknown item id leaves the cell
            // empty.
            const std::string str_side = QualCaption(QUAL_LOC, item.m_nLoc);
            str_caption = (str_side.empty() ? std::string() : str_side + " ") + p_op->GetCaption();
        }
        row.m_vecCells.push_back(LabelCell(str_caption));
        std::string str_view = QualCaption(QUAL_ANGLE, item.m_nAngle);
        UMeasBasicUtils::ConvertToUTF8Str(str_view);
        row.m_vecCells.push_back(LabelCell(str_view));
        row.m_vecCells.push_back(LabelCell(QualCaption(QUAL_WALL, item.m_nWall)));

        // Sub-items arrive in no assumed order, so they are first sorted into slots by key and
        // then written in column order. The pointers refer to item.m_vItems, which must not change
        // while they are used.
        std::array<const UIMTWorksheetMeasItem*, s_keys.size()> arr_by_key{};
        for (const UIMTWorksheetMeasItem& sub : item.m_vItems)
        {
            for (size_t n_key = 0; n_key < s_keys.size(); ++n_key)
            {
                // The match is a case-sensitive search within the name, and the first key in
                // s_keys order wins: a name with both "Max" and "ROI" goes to slot 0. If two
                // sub-items match the same key, the later one replaces the earlier.
                if (sub.m_strUniqueName.find(s_keys[n_key]) != std::string::npos)
                {
                    arr_by_key[n_key] = &sub;
                    break;
                }
            }
        }
        for (size_t n_key = 0; n_key < s_keys.size(); ++n_key)
        {
            const UIMTWorksheetMeasItem* p_sub = arr_by_key[n_key];
            // A missing measurement still takes a cell, because skipping it would move the
            // following values one column to the left.
            if (p_sub == nullptr)
            {
                row.m_vecCells.push_back(ValueCell(std::string(), -1, -1));
                continue;
            }
            UMeasQualifier qualifier;
            // Only positive angle, wall and side values enter the qualifier; 0 or less leaves that
            // category unset.
            if (p_sub->m_nAngle > 0)
                qualifier.SetValueByCategory(QUAL_ANGLE, p_sub->m_nAngle);
            if (p_sub->m_nWall > 0)
                qualifier.SetValueByCategory(QUAL_WALL, p_sub->m_nWall);
            if (p_sub->m_nLoc > 0)
                qualifier.SetValueByCategory(QUAL_LOC, p_sub->m_nLoc);
            // The worksheet marks a value the measurement lacks with -1.
            std::string str_text;
            // The first entry of m_Values is the measured number. The ROI width is shown with one
            // decimal, the other four columns with two.
            if (!p_sub->m_Values.empty() && p_sub->m_Values.front() > kIMTNoValue)
                str_text = Number(p_sub->m_Values.front(), n_key == s_nROIKey ? 1 : 2);
            URptTableCellData cell = ValueCell(str_text, p_sub->m_nItemId, -1, qualifier.GetQualifier());
            cell.m_bData = true;
            // A second entry, when present, holds the value type. Without it the type stays at -1
            // and the edit state is not looked up.
            if (p_sub->m_Values.size() >= 2)
            {
                // The type number is stored as a float, so adding 0.5 before the cast rounds it:
                // 2.9999 becomes 3.4999 and then 3, where a plain cast would give 2.
                cell.m_nValueType = static_cast<int32_t>(p_sub->m_Values[1] + 0.5F);
                // The edit state is looked up with the converted type index and the same qualifier
                // that the cell carries, so both refer to one measurement.
                cell.m_bEdited =
                    p_live->GetEditField(p_sub->m_nItemId, ReportValueTypeToIndex(cell.m_nValueType), &qualifier);
            }
            row.m_vecCells.push_back(cell);
        }
        AddRow(table, std::move(row));
    }
}

void UMeasReportDataPackImpl::FillQIMTTable(UMeasRptTableData& table, UDBInterface* p_live)
{
    std::vector<UQIMTReportMeasItem> vec_records;
    p_live->GetQIMTValue(vec_records);
    if (vec_records.empty())
        return;
    // Ten columns result: the vessel, six numbered values and three summary values. The row loop
    // below adds its cells in the same order.
    std::vector<std::string> vec_headers = {Translate("Vessel")};
    for (int32_t j = 1; j <= kQIMTValueCells; ++j)
        vec_headers.push_back(std::to_string(j));
    vec_headers.push_back(Translate("RIMT Mean") + "(mm)");
    vec_headers.push_back(Translate("RIMT SD") + "(mm)");
    vec_headers.push_back(Translate("ROI Length") + "(mm)");
    SetHeaders(table, std::move(vec_headers));
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    // The ids are the same for both sides, so they are looked up once before the loop; the
    // qualifier of each row tells left from right.
    const int32_t n_array = p_defs->GetIdByUniqueName("B.GEN.QIMT.Max.Array");
    const int32_t n_mean = p_defs->GetIdByUniqueName("B.GEN.QIMT.Mean");
    const int32_t n_std = p_defs->GetIdByUniqueName("B.GEN.QIMT.Std");
    const int32_t n_roi = p_defs->GetIdByUniqueName("B.GEN.QIMT.ROI.Length");
    for (const UQIMTReportMeasItem& record : vec_records)
    {
        URptTableRowData row;
        row.m_nRowId = record.m_nSide;
        const std::string str_qualifier = SideQualifier(record.m_nSide).GetQualifier();
        row.m_vecCells.push_back(LabelCell(SideWord(record.m_nSide) + " " + Translate("RIMT")));
        for (int32_t j = 1; j <= kQIMTValueCells; ++j)
        {
            const size_t n_at = static_cast<size_t>(j - 1);
            // A record may hold fewer than six values. With four, cells 5 and 6 stay empty but are
            // still added, so the mean remains in its column.
            const std::string str_text = n_at < record.m_vArray.size() ? Number(record.m_vArray[n_at], 3) : "";
            row.m_vecCells.push_back(ValueCell(str_text, n_array, j, str_qualifier));
        }
        // The summary values are single figures, so they carry value index 1, while the array
        // cells above carry their positions 1 to 6.
        row.m_vecCells.push_back(ValueCell(Number(record.m_fMean, 3), n_mean, 1, str_qualifier));
        row.m_vecCells.push_back(ValueCell(Number(record.m_fSD, 3), n_std, 1, str_qualifier));
        row.m_vecCells.push_back(ValueCell(Number(record.m_fROILength, 1), n_roi, 1, str_qualifier));
        AddRow(table, std::move(row));
    }
}

void UMeasReportDataPackImpl::NotifyQASData(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_side)
{
    const UMeasQualifier qualifier = SideQualifier(n_side);
    UQASReportMeasItem diameter;
    p_live->GetQASDiameterValue(diameter, &qualifier);
    // An incomplete diameter set drops the whole side: no vessel heading, no distention and no
    // elasticity nodes are sent.
    if (!diameter.m_bComplete)
        return;
    UQASReportMeasItem distention;
    p_live->GetQASDispValue(distention, &qualifier);

    // This heading has no values. It goes out first at level 1, and the side's value nodes follow
    // at level 2.
    UMeasReportData vessel;
    vessel.SetNodeType(1);
    vessel.SetLevel(1);
    vessel.SetCaption(SideWord(n_side) + " " + Translate("Vessel"));
    notifier.NotifyReportData(&vessel);

    struct SetKind
    {
        const UQASReportMeasItem* pSet;
        int32_t nId;
        const char* szCaption;
        int nDecimals;
        const char* szUnit;
    };
    // The id is the first of four in a row: mean, SD and ROI length use the next three. Diameter
    // takes 115997 to 116000 and distention 115993 to 115996, so the two ranges meet without
    // overlapping.
    const SetKind sets[] = {{&diameter, 115997, "QAS Diameter", 3, "mm"}, {&distention, 115993, "Distention", 0, "um"}};
    const std::string str_qualifier = qualifier.GetQualifier();
    for (const SetKind& set : sets)
    {
        UMeasReportData node;
        node.SetMeasId(set.nId);
        node.SetNodeType(0);
        node.SetLevel(2);
        node.SetMeasItemType(kQASValuesKind);
        node.SetMaxSavedTimes(kQASSavedTimes);
        node.SetQualifier(str_qualifier);
        node.SetCaption(Translate(set.szCaption));
        const std::vector<float>& vec_values = set.pSet->m_vQASArray;
        for (size_t k = 0; k < vec_values.size(); ++k)
        {
            UMeasReportIndexData value;
            value.m_nIndex = static_cast<int32_t>(k);
            value.m_strValue = Number(vec_values[k], set.nDecimals);
            // Bit k of the mask marks value k as edited: a mask of 5 (binary 101) flags values 0
            // and 2. The range test comes first, so from k = 31 on the flag is false and no shift
            // takes place.
            value.m_bFlag = k < static_cast<size_t>(kEditMaskBits) && ((set.pSet->m_nEditMask >> k) & 1) != 0;
            node.SetIndexValue(value);
        }
        // The property packs id, number and unit into one text. For the diameter's mean it starts
        // with "115998;" and ends with "mm", so the layout must stay as the receiver splits it.
        node.AddProperty("QAS_MEAN_DATA",
                         std::to_string(set.nId + 1) + ";" + Number(set.pSet->m_fMean, set.nDecimals) + set.szUnit);
        node.AddProperty("QAS_SD_DATA",
                         std::to_string(set.nId + 2) + ";" + Number(set.pSet->m_fSD, set.nDecimals) + set.szUnit);
        // The ROI length is in mm with one decimal for both sets, even for distention, whose own
        // values are in um.
        node.AddProperty("QAS_ROI_DATA", std::to_string(set.nId + 3) + ";" + Number(set.pSet->m_fROILength, 1) + "mm");
        notifier.NotifyReportData(&node);
    }
    NotifyQASElasticity(notifier, p_live, n_side);
}

void UMeasReportDataPackImpl::NotifyQASElasticity(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_side)
{
    const UMeasQualifier qualifier = SideQualifier(n_side);
    UDBStrData hardness;
    p_live->GetQASHardnessCoeffData(hardness, &qualifier);
    UDBStrData pwv;
    p_live->GetQASPWVData(pwv, &qualifier);
    const std::pair<int32_t, const char*> nodes[] = {{-2001, "QAS Hardness coefficient"}, {-2002, "QAS PWV"}};
    // This array runs parallel to nodes, and index i joins an id and caption with their value, so
    // the two must keep the same order.
    const UDBStrData* values[] = {&hardness, &pwv};
    for (size_t i = 0; i < 2; ++i)
    {
        UMeasReportData node;
        node.SetMeasId(nodes[i].first);
        node.SetNodeType(0);
        node.SetLevel(2);
        node.SetMeasItemType(kSingleValueKind);
        node.SetMaxSavedTimes(0);
        node.SetQualifier(qualifier.GetQualifier());
        node.SetCaption(Translate(nodes[i].second));
        // A missing result does not drop the node: it is sent with its caption and without a final
        // value.
        if (values[i]->HasValue())
            node.SetFinalValue(values[i]->GetValue());
        notifier.NotifyReportData(&node);
    }
}

void UMeasReportDataPackImpl::NotifyLSMData(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_kind)
{
    const auto e_kind = static_cast<ElasReportDataType>(n_kind);
    // The display type node is sent only when there are samples, and it goes ahead of the table it
    // describes.
    if (p_live->HasLSMData(e_kind))
        NotifyLSMDisplayType(notifier, p_live, n_kind);
    UMeasRptTableData table;
    FillLSMTable(table, p_live, n_kind);
    // The table may be empty here; NotifyTable then sends nothing, and the statistics below are
    // still tried under their own test.
    NotifyTable(notifier, std::move(table));
    UElasStatisRptData statistics;
    p_live->GetLSMStatisData(statistics, e_kind);
    NotifyElasStatistics(notifier, statistics, p_live->GetLSMRptDislayType(e_kind));
}

void UMeasReportDataPackImpl::NotifyLSMDisplayType(UParseReportTemplate& notifier, UDBInterface* p_live,
                                                   int32_t n_kind)
{
    UMeasReportData node;
    node.SetMeasId(kDisplayTypeNodeId);
    node.SetNodeType(0);
    node.SetLevel(1);
    node.SetMeasItemType(kLSMDisplayKind);
    node.SetMethodList(DisplayTypeCaptions());
    // The current choice comes from the same function as the list of captions, so for types 1 to 4
    // its text equals one of the entries.
    node.SetCurMethod(UMeasRptDataConvertor::GetElasDispTypeStr(
        p_live->GetLSMRptDislayType(static_cast<ElasReportDataType>(n_kind))));
    notifier.NotifyReportData(&node);
}

void UMeasReportDataPackImpl::FillLSMTable(UMeasRptTableData& table, UDBInterface* p_live, int32_t n_kind)
{
    const auto e_kind = static_cast<ElasReportDataType>(n_kind);
    if (!p_live->HasLSMData(e_kind))
        return;
    UElasRptTableData data;
    p_live->GetLSMData(data, e_kind);
    // Both early returns leave the column count at 0, so that no table node is sent for an empty
    // result.
    if (data.m_vResults.empty())
        return;
    std::string str_stat;
    // The display type names the statistic in the E, Cs and G headers. An unlisted type falls back
    // to the mean.
    switch (data.m_nDisplayType)
    {
    case ELAS_RPT_DISPLAY_MAX: str_stat = Translate("Max#1"); break;
    case ELAS_RPT_DISPLAY_MIN: str_stat = Translate("Min#2"); break;
    case ELAS_RPT_DISPLAY_SD: str_stat = "SD"; break;
    default: str_stat = Translate("Mean#1"); break;
    }
    FillSampleTable(table, data, Translate(n_kind == ELAS_REPORT_LSM ? "STE-LSM" : "STE-TSM"), str_stat,
                    {"Diam(mm)", "RLB Index"}, [](URptTableRowData& row, const UElasRptResultData& result) {
                        row.m_vecCells.push_back(ValueCell(Number(result.m_fDiameter, 1), -1, result.m_nDataNo));
                        // An index below -0.1 means that there is none and shows as "Off";
                        // otherwise the number gets a percent sign.
                        row.m_vecCells.push_back(ValueCell(result.m_fRLBIndex < -0.1F
                                                               ? std::string("Off")
                                                               : Number(result.m_fRLBIndex, 2) + "%",
                                                           -1, result.m_nDataNo));
                    });
}

void UMeasReportDataPackImpl::NotifySTQData(UParseReportTemplate& notifier, UDBInterface* p_live, int32_t n_kind)
{
    const UReportTemplate* p_template = m_pRptDataMng->GetCurReportTemplate();
    // The template supplies the mode that selects the samples, so without it no STQ node can be
    // built. The caller's end node still follows.
    if (p_template == nullptr)
    {
        UException::Assert("m_pReportTemplate", "", __FILE__, __LINE__);
        return;
    }
    const bool b_stq = n_kind == ELAS_REPORT_STQ;
    const auto e_kind = static_cast<ElasReportDataType>(n_kind);
    // Lesion and mode are read once and passed to each query below, so that the lesion node, the
    // table and the statistics describe the same selection.
    const int32_t n_lesion = b_stq ? m_pRptDataMng->GetCurSTQRptLesion() : m_pRptDataMng->GetCurSTEQRptLesion();
    const int32_t n_mode = b_stq ? p_template->GetSTQModeType() : p_template->GetSTEQModeType();
    UElasRptTableData data;
    p_live->GetSTQData_STEQ(e_kind, data, n_lesion, n_mode);
    if (data.HasValue())
        NotifySTQLesionInfo(notifier, p_live, n_kind, n_lesion, n_mode);
    UMeasRptTableData table;
    FillSTQTable(table, data, n_kind);
    NotifyTable(notifier, std::move(table));
    UElasStatisRptData statistics;
    p_live->GetSTQStatisData_STEQ(e_kind, statistics, n_lesion, n_mode);
    NotifyElasStatistics(notifier, statistics, p_live->GetSTQRptDislayType_STEQ(e_kind, n_lesion, n_mode));
}

void UMeasReportDataPackImpl::NotifySTQLesionInfo(UParseReportTemplate& notifier, UDBInterface* p_live,
                                                  int32_t n_kind, int32_t n_lesion, int32_t n_mode)
{
    const auto e_kind = static_cast<ElasReportDataType>(n_kind);
    UMeasReportData node;
    // The LSM display node uses this id too; the item type and the parent id tell the two apart.
    node.SetMeasId(kDisplayTypeNodeId);
    node.SetParentId(kLesionParentId);
    node.SetNodeType(0);
    node.SetLevel(1);
    node.SetMeasItemType(kSTQLesionKind);
    node.SetMethodList(DisplayTypeCaptions());
    node.SetCurMethod(
        UMeasRptDataConvertor::GetElasDispTypeStr(p_live->GetSTQRptDislayType_STEQ(e_kind, n_lesion, n_mode)));
    // Lists the lesions valid for this kind and mode, so that the receiver can offer them next to
    // the current one.
    std::vector<int32_t> vec_lesions;
    p_live->GetSTQValidLesionSet_STEQ(e_kind, n_mode, vec_lesions);
    node.SetResultList(vec_lesions);
    // For this node kind the field carries the number of the selected lesion, not a count of saved
    // values.
    node.SetMaxSavedTimes(n_lesion);
    node.SetCaption(Translate(n_kind == ELAS_REPORT_STQ ? "STQ Lesion" : "STEQ Lesion"));
    notifier.NotifyReportData(&node);
}

void UMeasReportDataPackImpl::FillSTQTable(UMeasRptTableData& table, const UElasRptTableData& data, int32_t n_kind)
{
    if (data.m_vResults.empty())
        return;
    static constexpr std::array<const char*, 4> s_stats = {"Mean", "Max", "Min", "SD"};
    const int32_t n_display = data.m_nDisplayType;
    // Display types count from 1 and the array from 0: type 3 reads entry 2, "Min". A type outside
    // 1 to 4 reads entry 0, "Mean", so the index stays within the array.
    const std::string str_stat = s_stats[n_display >= 1 && n_display <= 4 ? static_cast<size_t>(n_display - 1) : 0];
    FillSampleTable(table, data, Translate(n_kind == ELAS_REPORT_STEQ ? "STEQ" : "STQ_Rpt"), str_stat,
                    {"Size(cmxcm)"}, [](URptTableRowData& row, const UElasRptResultData& result) {
                        // The second size is written first: m_fSize2 of 1.5 and m_fSize1 of 2.0
                        // read as 1.5x2.0, matching the single size column.
                        row.m_vecCells.push_back(ValueCell(
                            Number(result.m_fSize2, 1) + "x" + Number(result.m_fSize1, 1), -1, result.m_nDataNo));
                    });
}

void UMeasReportDataPackImpl::NotifyElasStatistics(UParseReportTemplate& notifier,
                                                   const UElasStatisRptData& statistics, int32_t n_display_type)
{
    if (!statistics.HasValue())
        return;
    UMeasRptTableData table;
    table.m_bSecondFlag = true;
    table.m_strCaption = Translate("Overall Statistics");
    // These seven headers must match kStatisticsCells; the blank first one stands above the row
    // names.
    SetHeaders(table, {" ", Translate("Median#1"), Translate("IQR"), Translate("IQR/Median"), Translate("Average#1"),
                       Translate("STD#1"), Translate("CV_value")});
    // Every display type (1 to 4) shows its figures with two decimals.
    const bool b_two_decimals = n_display_type != 0;
    for (const UElasStatisRowData& stat_row : statistics.m_vRows)
    {
        URptTableRowData row;
        row.m_nRowId = stat_row.m_eDataType;
        for (int32_t i = 0; i < kStatisticsCells; ++i)
        {
            // The id selects which figure GetElasStaticsStrValue returns and also becomes the
            // cell's item id. It falls by one per column, from -2010 at i = 0 to -2016 at i = 6.
            const int32_t n_cell = kFirstStatisticsCell - i;
            URptTableCellData cell = ValueCell(
                UMeasRptDataConvertor::GetElasStaticsStrValue(n_cell, &stat_row, b_two_decimals), n_cell,
                stat_row.m_eDataType);
            // Cell 0 holds the row's name and not a figure, so it alone has the flag cleared.
            cell.m_bCell = i != 0;
            row.m_vecCells.push_back(cell);
        }
        AddRow(table, std::move(row));
    }
    NotifyTable(notifier, std::move(table), "RowSelectedInvalid");
}
