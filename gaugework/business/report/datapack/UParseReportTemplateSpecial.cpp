// Data of the templates whose results come from the host program: LV
// analysis rows, the stress echo segment table and the fetal TTQA tables.

#include "UParseReportTemplate.h"

#include "UMeasReportData.h"
#include "UMeasZuvavirAccessor.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"
#include "UStressEchoRptDataGroup.h"

#include <algorithm>

namespace
{
constexpr UMeasReportData::MeasItemType kRowKind = 18;
constexpr UMeasReportData::MeasItemType kTableKind = 16;

UMeasZuvavirAccessor* Accessor()
{
    return UMeasZuvavirAccessorMng::Instance()->GetAccessor();
}

// The cast is static and does no check at run time, so the manager must hold a UPatientArchives.
UPatientArchives* Archives(const UReportDataManagerV2* p_manager)
{
    return static_cast<UPatientArchives*>(p_manager->GetPatientArchives());
}

// The texts of a row for the column indexes 0 to n_count - 1.
void AppendCells(URptTableRowData& row, const std::map<int32_t, std::string>& map_texts, int32_t n_count)
{
    // Walks the indexes instead of the map, so that a column without a text still takes up a cell
    // and later texts stay in their columns. With n_count 3 and texts at 0 and 2, the row gains a
    // text, an empty cell and a text.
    for (int32_t i = 0; i < n_count; ++i)
    {
        const auto it = map_texts.find(i);
        row.m_vecCells.emplace_back(it != map_texts.end() ? it->second : std::string(), false);
    }
}

// The texts of one TTQA table: keys and labels in order of first
// appearance, each key's texts in row order.
struct TTQAGroup
{
    std::vector<std::string> vecKeys;
    std::map<std::string, std::vector<std::string>> mapTexts;
    std::vector<std::string> vecLabels;

    // The row needs at least four entries, which ParseTTQAData provides by resizing. Rows (A, k1,
    // 5, mm) and (B, k1, 7, mm) give the labels A and B and the single key k1 with the texts 5mm
    // and 7mm.
    void Add(const std::vector<std::string>& row)
    {
        const std::string& str_label = row[0];
        const std::string& str_key = row[1];
        if (std::find(vecLabels.begin(), vecLabels.end(), str_label) == vecLabels.end())
            vecLabels.push_back(str_label);
        // This test has to come before the push_back below, because operator[] creates the entry
        // and the key would then look known.
        if (mapTexts.count(str_key) == 0)
            vecKeys.push_back(str_key);
        mapTexts[str_key].push_back(row[2] + row[3]);
    }
};
} // namespace

void UParseReportTemplate::ParseSpecialTemplate()
{
    const std::string str_id = m_pTemplate->GetId();
    if (str_id == "LV Analysis")
        ParseLVAnalysis();
    else if (str_id == "SEReportTemplate")
        ParseSEData();
    else if (str_id == "TTQA")
        ParseTTQAData();
}

// Sends a single group node with one child for each row. Without an accessor or without rows, the
// group still goes out, just with no children.
void UParseReportTemplate::ParseLVAnalysis()
{
    std::vector<std::vector<std::string>> vec_rows;
    if (UMeasZuvavirAccessor* p_accessor = Accessor())
    {
        const int32_t n_series = m_pRptDataMng->GetSeriesIndex();
        p_accessor->GetLVAnalysisData(n_series, Archives(m_pRptDataMng), vec_rows,
                                      n_series == m_pRptDataMng->GetCurExamIndex());
    }
    // The group is a local object, so a receiver may use the pointer passed to NotifyReportData
    // only until this method returns.
    UMeasReportData group;
    group.SetLevel(1);
    group.SetNodeType(UMeasReportData::s_nGroupNode);
    group.SetMeasItemType(kRowKind);
    group.SetMeasId(-1);
    for (const std::vector<std::string>& row : vec_rows)
    {
        auto* p_row = new UMeasReportData();
        p_row->SetLevel(2);
        p_row->SetNodeType(0);
        p_row->SetMeasItemType(kRowKind);
        p_row->SetCaption(row.size() > 0 ? row[0] : std::string());
        // The second and third texts are joined without a separator, so 55 and % become 55%. A row
        // that is too short supplies empty texts.
        p_row->SetFinalValue(ToUtf8((row.size() > 1 ? row[1] : std::string()) + (row.size() > 2 ? row[2] : "")));
        p_row->SetParent(&group);
        group.AddSubItem(p_row);
    }
    NotifyReportData(&group);
}

void UParseReportTemplate::ParseSEData()
{
    UMeasZuvavirAccessor* p_accessor = Accessor();
    if (p_accessor == nullptr)
        return;
    UStressEchoRptDataGroup data;
    p_accessor->GetStressEchoRptData(data, Archives(m_pRptDataMng), m_pRptDataMng->GetPatientIndex(),
                                     m_pRptDataMng->GetSeriesIndex());
    // Without segments no table is sent, even if the sum or average row holds texts.
    if (data.m_vecSegments.empty())
        return;
    UMeasReportData table_node;
    table_node.SetLevel(1);
    table_node.SetNodeType(UMeasReportData::s_nGroupNode);
    table_node.SetMeasItemType(kTableKind);
    table_node.AddProperty("RowSelectedInvalid", "yes");

    // The count doubles as the upper bound of the column index, so the keys are expected to run
    // from 0 without gaps. Three texts are looked up at 0, 1 and 2.
    const auto n_columns = static_cast<int32_t>(data.m_Columns.m_mapTexts.size());
    UMeasRptTableData table;
    // The empty header stands above the segment names, and the next one above the row ids.
    table.m_vecHeaders.emplace_back();
    table.m_vecHeaders.push_back(Translate("Segments"));
    for (int32_t i = 0; i < n_columns; ++i)
    {
        const auto it = data.m_Columns.m_mapTexts.find(i);
        table.m_vecHeaders.push_back(it != data.m_Columns.m_mapTexts.end() ? it->second : std::string());
    }
    // The two leading columns are counted as well, so five data columns give 7.
    table.m_nColumnCount = n_columns + 2;
    for (const UStressEchoRptDataGroup::SegmentRow& segment : data.m_vecSegments)
    {
        URptTableRowData row;
        row.m_nRowId = segment.m_nRowId;
        row.m_vecCells.emplace_back(segment.m_strName, false);
        row.m_vecCells.emplace_back(std::to_string(segment.m_nRowId), false);
        AppendCells(row, segment.m_Cells.m_mapTexts, n_columns);
        table.m_vecRows.push_back(row);
    }
    for (const auto& [sz_key, p_map] : {std::pair{"Sum", &data.m_SumRow}, std::pair{"Average", &data.m_AverageRow}})
    {
        URptTableRowData row;
        // Sum and average belong to no segment, hence -1 in place of a row id.
        row.m_nRowId = -1;
        row.m_vecCells.emplace_back(Translate(sz_key), false);
        // Fills the row id column, so that the texts appended next line up with the segment rows.
        row.m_vecCells.emplace_back(std::string(), false);
        AppendCells(row, p_map->m_mapTexts, n_columns);
        table.m_vecRows.push_back(row);
    }
    table_node.SetTableData(table);
    NotifyReportData(&table_node);
}

// Splits the rows into two tables by whether the label contains Strain, and sends the general
// table before the strain table. A group that received no row sends nothing.
void UParseReportTemplate::ParseTTQAData()
{
    UMeasZuvavirAccessor* p_accessor = Accessor();
    if (p_accessor == nullptr)
        return;
    std::vector<std::vector<std::string>> vec_rows;
    p_accessor->GetFetalTTQAData(m_pRptDataMng->GetSeriesIndex(), Archives(m_pRptDataMng), vec_rows);
    TTQAGroup general;
    TTQAGroup strain;
    for (std::vector<std::string> row : vec_rows)
    {
        // A short row from the host reads as empty texts.
        row.resize(std::max<size_t>(row.size(), 4));
        (row[0].find("Strain") != std::string::npos ? strain : general).Add(row);
    }
    for (TTQAGroup* p_group : {&general, &strain})
    {
        if (p_group->vecLabels.empty())
            continue;
        // The empty label heads the key column. It is put in after the emptiness test above, which
        // would otherwise find a label in a group without rows.
        p_group->vecLabels.insert(p_group->vecLabels.begin(), std::string());
        NotifyTTQATable(p_group->vecKeys, p_group->mapTexts, p_group->vecLabels);
    }
}

void UParseReportTemplate::NotifyTTQATable(const std::vector<std::string>& vec_keys,
                                           const std::map<std::string, std::vector<std::string>>& map_texts,
                                           const std::vector<std::string>& vec_labels)
{
    UMeasReportData table_node;
    table_node.SetMeasItemType(kTableKind);
    table_node.SetLevel(1);
    UMeasRptTableData table;
    table.m_bSecondFlag = true;
    for (const std::string& str_label : vec_labels)
        table.m_vecHeaders.push_back(str_label.empty() ? std::string() : Translate(str_label.c_str()));
    // Includes the key column, since the caller puts an empty label first: two real labels give 3.
    table.m_nColumnCount = static_cast<int32_t>(table.m_vecHeaders.size());
    for (const std::string& str_key : vec_keys)
    {
        URptTableRowData row;
        row.m_nRowId = -1;
        row.m_vecCells.emplace_back(str_key);
        const auto it = map_texts.find(str_key);
        if (it != map_texts.end())
        {
            // Cells are placed by position and are not matched to a label. A key's texts stand
            // under the right headers when its rows came in label order, one per label.
            for (const std::string& str_text : it->second)
                row.m_vecCells.emplace_back(str_text);
        }
        table.m_vecRows.push_back(row);
    }
    table_node.SetTableData(table);
    NotifyReportData(&table_node);
}
