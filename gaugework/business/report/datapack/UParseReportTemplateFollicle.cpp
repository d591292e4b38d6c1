// Follicle report data: the follicle studies as one node each, and the
// Keen follicle-count study as a summary and two follicle tables per group.

#include "UParseReportTemplate.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UFLCGraphDataProvider.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasReportData.h"
#include "UMeasRptDataConvertor.h"
#include "UReportItemInfo.h"
#include "UUnitConverter.h"

#include <cstdlib>
#include <map>

namespace
{
// Turns follicle values into report nodes in two independent ways. ParseKeenFollicleStudy makes a
// study group into a leaf with a title and five sizes as indexed entries, then sends it with its
// ancestors. OrganizeKeenFLCStudy gives each subgroup new children: BuildKeenFLCTables copies the
// values of the old ones into a summary and two tables, and only then is the old list removed.
// Removing it earlier would leave nothing to read.
constexpr UMeasReportData::MeasItemType kFollicleStudyKind = 29;
constexpr UMeasReportData::MeasItemType kTableKind = 16;
constexpr UMeasReportData::MeasItemType kFLCSummaryKind = 37;
constexpr int32_t kFLCSummaryItem = 132151;
constexpr int32_t kFLCNumberColumn = 132152;
// This is the order of the cells in a row, with the number first. kFLCColumnCount must equal the
// length of this list, since the tables are told their width by it.
constexpr int32_t kFLCColumns[] = {kFLCNumberColumn, 131855, 131853, 131854, 131856};
constexpr int32_t kFLCColumnCount = 5;
// Twice kFLCRowsPerTable, so the second table never gets more than ten rows.
constexpr int32_t kFLCMaxRows = 20;
constexpr size_t kFLCRowsPerTable = 10;
constexpr const char* kOutsideColour = "#F58181";
// The position in this list fixes the entry index of a size: ".L" goes to entry 1 and ".Vol" to
// entry 5.
constexpr const char* kFollicleSuffixes[] = {".L", ".W", ".H", ".MeanDiam", ".Vol"};
constexpr int32_t kLocLeft = 1;

UMeasReportData* MakeFLCTable()
{
    auto* p_table = new UMeasReportData();
    p_table->SetMeasItemType(kTableKind);
    p_table->SetLevel(1);
    p_table->AddProperty("RowSelectedInvalid", "yes");
    return p_table;
}
} // namespace

void UParseReportTemplate::ParseKeenFollicleStudy(UMeasReportData* p_group, UBaseMeasRptStudyDef* p_study,
                                                  UMeasQualifier* p_qualifier)
{
    // Checked before the group is changed, so a study without data leaves it as it was.
    if (p_group == nullptr || p_study == nullptr || !HasReportData(p_study->GetNodeId(), p_qualifier))
        return;
    p_group->SetNodeType(0);
    p_group->SetMeasItemType(kFollicleStudyKind);
    p_group->AddProperty("IsKeenFollicleData", "yes");

    // One -1 is needed for each suffix: C++ fills missing initialisers with 0, which would pass
    // the later test as a real id.
    int32_t a_children[std::size(kFollicleSuffixes)] = {-1, -1, -1, -1, -1};
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
    {
        const int32_t n_child = sub.pNode->GetNodeId();
        const char* sz_name = p_defs->GetUniqueNameById(n_child);
        // The name may be null, and building a std::string from null is undefined.
        const std::string str_name = sz_name != nullptr ? sz_name : "";
        for (size_t k = 0; k < std::size(kFollicleSuffixes); ++k)
        {
            // The suffix may stand anywhere in the name, and the first match in list order wins.
            // If two children match the same suffix, the later one replaces the earlier.
            if (str_name.find(kFollicleSuffixes[k]) != std::string::npos)
            {
                a_children[k] = n_child;
                break;
            }
        }
    }
    // Without a qualifier, or with any location but left, the title says Right.
    const bool b_left = p_qualifier != nullptr && p_qualifier->GetLocationQualifier() == kLocLeft;
    std::vector<UMeasReportIndexData*> vec_entries;
    const std::string str_side = Translate(b_left ? "Left" : "Right");
    // Entry 0 is the title; the sizes follow from 1.
    vec_entries.push_back(new UMeasReportIndexData{0, str_side + " " + p_study->GetCaption(), false});
    UMeasRptDataConvertor convertor(m_pDBInterface, p_qualifier, m_nFWGPFormula);
    for (size_t k = 0; k < std::size(kFollicleSuffixes); ++k)
    {
        std::string str_text;
        if (a_children[k] != -1)
        {
            convertor.GetItemStringValue(52, a_children[k], str_text);
            // A size without a value shows nothing, not its unit alone.
            std::string str_unit;
            if (!str_text.empty())
                convertor.GetItemUnit(a_children[k], str_unit);
            str_text = ToUtf8(str_text + str_unit);
        }
        // Added even when the text is empty, so every size keeps its index.
        vec_entries.push_back(new UMeasReportIndexData{static_cast<int32_t>(k) + 1, str_text, false});
    }
    for (UMeasReportIndexData* p_entry : vec_entries)
        p_group->InsertData(p_entry);
    // Runs after all entries are inserted, and the group is sent only after that.
    p_group->OrganizeHistIndexToData(0, {});
    NotifyWithAncestors(p_group);
}

void UParseReportTemplate::OrganizeKeenFLCStudy(UMeasReportData* p_flc_group)
{
    if (p_flc_group == nullptr)
    {
        UException::Assert("p_parent_group", "", __FILE__, __LINE__);
        return;
    }
    // The loop changes the lists of the children, not the list it runs over.
    for (UMeasReportData* p_child : p_flc_group->GetSubItemList())
    {
        std::vector<UMeasReportData*> vec_nodes;
        BuildKeenFLCTables(p_child, vec_nodes);
        p_child->RemoveSubItemList();
        for (UMeasReportData* p_node : vec_nodes)
        {
            if (p_node == nullptr)
                continue;
            p_node->SetParent(p_child);
            p_child->AddSubItem(p_node);
        }
    }
}

void UParseReportTemplate::BuildKeenFLCTables(UMeasReportData* p_child_group, std::vector<UMeasReportData*>& vec_nodes)
{
    if (p_child_group == nullptr)
        return;
    // Without a source item there is no summary node. With a source but no entry 0, the summary is
    // still added and its final value stays unset.
    if (UMeasReportData* p_summary_source = p_child_group->GetSubItemById(kFLCSummaryItem))
    {
        auto* p_summary = new UMeasReportData();
        p_summary->SetMeasItemType(kFLCSummaryKind);
        p_summary->SetNodeType(0);
        p_summary->SetLevel(1);
        if (const UMeasReportIndexData* p_value = p_summary_source->GetIndexData(0))
            p_summary->SetFinalValue(p_value->m_strValue);
        vec_nodes.push_back(p_summary);
    }
    // Both tables are always made and listed, even if no row fills them. Their data is set at the
    // end, through the same pointers.
    UMeasReportData* p_first = MakeFLCTable();
    UMeasReportData* p_second = MakeFLCTable();
    vec_nodes.push_back(p_first);
    vec_nodes.push_back(p_second);

    UMeasRptTableData first;
    UMeasRptTableData second;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (int32_t n_column : kFLCColumns)
    {
        std::string str_header;
        std::string str_unit;
        if (UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_column))
        {
            str_header = ToUtf8(p_item->GetCaption());
            const char* sz_unit = UUnitConverter::GetUnitName(p_item->GetUserUnit());
            // The number column has no unit, and a unit without a name leaves the text empty.
            if (n_column != kFLCNumberColumn && sz_unit != nullptr)
                str_unit = ToUtf8(sz_unit);
        }
        else
        {
            // The column stays with an empty header and unit.
            UException::Assert("pItem", "", __FILE__, __LINE__);
        }
        // Both tables get the same headers and units, so the second reads as a continuation of the
        // first.
        for (UMeasRptTableData* p_table : {&first, &second})
        {
            p_table->m_vecHeaders.push_back(str_header);
            p_table->m_vecSecondTexts.push_back(str_unit);
            p_table->m_nColumnCount = kFLCColumnCount;
        }
    }

    std::map<int32_t, std::string> map_colours;
    InitCurveColorMap(map_colours);
    for (int32_t r = 0; r < kFLCMaxRows; ++r)
    {
        URptTableRowData row;
        row.m_nRowId = r;
        for (int32_t n_column : kFLCColumns)
        {
            // The row index is also the index of the entry in each source column, so one row
            // gathers the values of one follicle.
            UMeasReportData* p_source = p_child_group->GetSubItemById(n_column);
            const UMeasReportIndexData* p_value = p_source != nullptr ? p_source->GetIndexData(r) : nullptr;
            // One missing value ends the row, which is then too short and is dropped below.
            if (p_value == nullptr)
                break;
            URptTableCellData cell(p_value->m_strValue, false);
            cell.m_nItemId = n_column;
            cell.m_nValueType = p_value->m_nIndex;
            if (n_column == kFLCNumberColumn)
            {
                // The cell shows the row position, while the stored number only picks the colour.
                // In row index 4 with stored "3", the text is "5" and the colour is that of key 2.
                // Text that is not a number gives key -1, and a key without an entry gets the
                // outside colour.
                cell.m_strText = std::to_string(r + 1);
                const int32_t n_number =
                    static_cast<int32_t>(std::strtol(p_value->m_strValue.c_str(), nullptr, 10)) - 1;
                const auto it = map_colours.find(n_number);
                cell.m_strSecondText = it != map_colours.end() ? it->second : kOutsideColour;
            }
            row.m_vecCells.push_back(cell);
        }
        // A dropped row leaves a gap in the numbers shown: if row index 1 is incomplete, 1 is
        // followed by 3. The split counts the rows kept, so the eleventh complete row opens the
        // second table.
        if (row.m_vecCells.size() != std::size(kFLCColumns))
            continue;
        (first.m_vecRows.size() < kFLCRowsPerTable ? first : second).m_vecRows.push_back(row);
    }
    // Set only now, when the rows of both tables are complete.
    p_first->SetTableData(first);
    p_second->SetTableData(second);
}
