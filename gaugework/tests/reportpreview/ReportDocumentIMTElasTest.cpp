// The intima-media tables (the composite mean, the three table kinds) and
// the elastography lesion and statistics tables of the report document.

#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "ScopedGbkCodePage.h"
#include "UElasTablePreviewData.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportIMTData.h"
#include "UReportViewData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Each row needs six cells in the order name, maximum, mean, SD, length, view; a shorter row
// throws at once through at(). The special pairs are kept apart from the rows, so a block can have
// values without having any row.
UReportIMTData* IMTBlock(const std::string& str_caption, int32_t n_type, const std::vector<std::vector<std::string>>& rows,
                         const std::vector<std::pair<std::string, std::string>>& special = {})
{
    auto* p_block = new UReportIMTData();
    p_block->SetCaption(str_caption);
    p_block->SetIMTType(n_type);
    for (const std::vector<std::string>& cells : rows)
    {
        UReportQIMTData row;
        row.m_strName = cells.at(0);
        row.m_strMax = cells.at(1);
        row.m_strMean = cells.at(2);
        row.m_strSD = cells.at(3);
        row.m_strLength = cells.at(4);
        row.m_strView = cells.at(5);
        p_block->AddIMTData(row);
    }
    for (const auto& [str_name, str_value] : special)
        p_block->AddSpecialData(UIMTSpecialData{str_name, str_value});
    return p_block;
}

UElasRptResultData ElasRow(float f_e, float f_depth = 1.0F)
{
    UElasRptResultData row;
    row.m_fEValue = f_e;
    row.m_fCsValue = 2.0F;
    row.m_fDepth = f_depth;
    row.m_fDiameter = 5.0F;
    row.m_fRLBIndex = 90.0F;
    row.m_fGValue = 3.0F;
    row.m_fSize1 = 1.5F;
    row.m_fSize2 = 0.75F;
    return row;
}

// The tests use kind 1 for the STE-LSM table and 4 for STE-TSM, both in m_LSMTable, kind 2 for STQ
// lesions and 3 for STEQ lesions. A lesion of -1 is the default for tables that belong to none.
UElasRptTableData ElasTable(int32_t n_kind, std::vector<UElasRptResultData> rows, int32_t n_lesion = -1)
{
    UElasRptTableData table;
    table.m_eRptType = n_kind;
    table.m_vResults = std::move(rows);
    table.m_nLesion = n_lesion;
    return table;
}

// Rows are named E0, E1 and so on. The IQR/median value is a ratio and the CV is already a
// percentage: 0.2 is written "20.0%" and 13.5 is written "13.5%". Zero rows stand for missing
// statistics.
UElasStatisRptData ElasStatis(int32_t n_kind, int32_t n_rows, int32_t n_lesion = -1)
{
    UElasStatisRptData statis;
    statis.m_eRptType = n_kind;
    statis.m_nLesion = n_lesion;
    for (int32_t i = 0; i < n_rows; ++i)
    {
        UElasStatisRowData row;
        row.m_strName = "E" + std::to_string(i);
        row.m_fMedian = 10.0F;
        row.m_fIQR = 2.0F;
        row.m_fIQRMedian = 0.2F;
        row.m_fMean = 11.0F;
        row.m_fSD = 1.5F;
        row.m_fCV = 13.5F;
        statis.m_vRows.push_back(row);
    }
    return statis;
}

// Caption of every table, then its rows (report_document::RowText).
std::string TableRows(UXmlElement* p_group)
{
    // The bracketed caption keeps the tables apart once they are joined into one text.
    std::string str_text;
    for (UXmlElement* p_table : report_document::ChildElements(p_group))
    {
        str_text += "[" + p_table->GetAttribute("Caption") + "]\n";
        for (UXmlElement* p_row : report_document::ChildElements(p_table))
            str_text += report_document::RowText(p_row) + "\n";
    }
    return str_text;
}

// Golden files cover the full documents, while the smaller cases go through Written, which reduces
// the output to plain rows that can stand in the test itself.
class ReportDocumentIMTElasTest : public reportfilter_test::ReportFilterFixture
{
protected:
    // What a writer puts into "root": the first child's rows, or "none".
    std::string Written(const std::function<void(UMeasReportDataAnalyze&, UXmlDocument*, UXmlElement*)>& write)
    {
        UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("root"));
        write(analyser, p_doc.get(), p_root.get());
        // "none" means that the writer added no element at all, which is different from an element
        // without tables, whose text would be empty.
        if (p_root->GetChildElementCount() == 0)
            return "none";
        // The writer may add one group element at most. The check is an EXPECT because an ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_EQ(p_root->GetChildElementCount(), 1);
        return TableRows(p_root->GetFirstElementChild());
    }

    std::string ElasWritten(const UElasTablePreviewData& data)
    {
        // The view lives until Written has returned, and the callback runs inside that call, so
        // capturing it by reference is enough.
        UReportViewData view;
        view.SetElasSpecialData(data);
        return Written([&](UMeasReportDataAnalyze& analyser, UXmlDocument* p_doc, UXmlElement* p_root) {
            analyser.AddElasTables(p_doc, p_root, &view);
        });
    }
};

TEST_F(ReportDocumentIMTElasTest, IMTTablesMatchTheGoldenDocument)
{
    UReportViewData view;
    // The manual table comes before the composite block and still shows its
    // value; the later of two composite blocks wins.
    view.AddIMTData(IMTBlock("Carotid", 0, {{"Left CCA", "0.81", "0.62", "0.05", "10", "90"}}));
    view.AddIMTData(IMTBlock("Composite Mean IMT", 0, {}, {{"a", "0.50"}}));
    // The first row of this block holds column titles, whereas the manual block above starts
    // directly with data.
    view.AddIMTData(IMTBlock("RIMT", 1,
                             {{"Vessel", "-", "RIMT Mean", "RIMT SD", "ROI Length", "-"},
                              {"Right CCA", "0.9", "0.61", "0.04", "9.8", "60"}}));
    view.AddIMTData(IMTBlock("Composite Mean IMT", 2, {}, {{"b", "0.58"}, {"c", "0.64"}}));
    view.AddIMTData(IMTBlock("QAS", 2, {{"Left", "", "5.1", "0.2", "8", ""}}, {{"Stiffness", "7.2"}, {"PWV", "6"}}));
    // Type 5 is none of the three kinds used above, and the block after it has a known kind but no
    // rows.
    view.AddIMTData(IMTBlock("Other", 5, {{"r", "", "", "", "", ""}}));
    view.AddIMTData(IMTBlock("No rows", 1, {}));
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    EXPECT_EQ(report_document::WriteCanonical(
                  m_folder.File("imt.xml"),
                  [&](UXmlDocument* p_doc, UXmlElement* p_root) { analyser.AddIMTTables(p_doc, p_root, &view); }),
              report_document::GoldenLines("imt-tables.xml"));
}

TEST_F(ReportDocumentIMTElasTest, NoIMTBlockWithRowsWritesNoIMT)
{
    UReportViewData view;
    // A composite value alone is not enough: the block has no rows, and neither has the manual
    // one, so no element is written.
    view.AddIMTData(IMTBlock("Composite Mean IMT", 0, {}, {{"a", "0.50"}}));
    view.AddIMTData(IMTBlock("Carotid", 0, {}));
    EXPECT_EQ(Written([&](UMeasReportDataAnalyze& analyser, UXmlDocument* p_doc, UXmlElement* p_root) {
                  analyser.AddIMTTables(p_doc, p_root, &view);
              }),
              "none");
    // Without a composite value the manual table has no routine element.
    UReportViewData plain;
    // The cells come out in another order than they go in, as name, view, maximum, mean, SD. The
    // length 10 is not shown in this table, and the titles come from the writer.
    plain.AddIMTData(IMTBlock("Carotid", 0, {{"Left CCA", "0.81", "0.62", "0.05", "10", "90"}}));
    EXPECT_EQ(Written([&](UMeasReportDataAnalyze& analyser, UXmlDocument* p_doc, UXmlElement* p_root) {
                  analyser.AddIMTTables(p_doc, p_root, &plain);
              }),
              "[Average IMT Measurements]\nVessel|View|Max IMT|Mean IMT|Std Dev Mean IMT\nLeft CCA|90|0.81|0.62|0.05\n");
}

TEST_F(ReportDocumentIMTElasTest, ElastographyTablesMatchTheGoldenDocument)
{
    // The check mark reaches the file through the process code page.
    ScopedGbkCodePage code_page;
    UElasTablePreviewData data;
    // The first row mixes -1 in three numbers with both check marks set, and the second keeps its
    // ordinary values, so the golden document shows the two forms side by side.
    UElasRptResultData first = ElasRow(12.5F);
    first.m_fRLBIndex = -1.0F;
    first.m_fDepth = -1.0F;
    first.m_bHQE = true;
    first.m_bCalc = true;
    first.m_fGValue = -1.0F;
    data.m_LSMTable = ElasTable(1, {first, ElasRow(8.25F)});
    // These two flags add the Cs and G columns, which sit between E and the depth.
    data.m_LSMTable.m_bCsAvailable = true;
    data.m_LSMTable.m_bHasG = true;
    // The display type chooses the word in the title of the E column. The table left at its
    // default in the next test has "E Mean#1(kPa)", while types outside 1 to 4 give "E (kPa)".
    data.m_LSMTable.m_nDisplayType = 2;
    data.m_LSMStatis = ElasStatis(1, 1);
    // Changed after ElasStatis has created the row. With no row there would be nothing at index 0.
    data.m_LSMStatis.m_vRows[0].m_fIQR = -1.0F;
    // An STEQ lesion, and an STQ lesion whose table has no rows.
    data.m_vecSTEQLesions.push_back({2, ElasTable(3, {ElasRow(20.0F)}, 2), ElasStatis(3, 1, 2)});
    // The lesion has number 1, but its statistics carry -1 and its table is empty, so only the
    // statistics have something to show.
    data.m_vecSTQLesions.push_back({1, ElasTable(2, {}, 1), ElasStatis(2, 1, -1)});
    UReportViewData view;
    view.SetElasSpecialData(data);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    EXPECT_EQ(report_document::WriteCanonical(
                  m_folder.File("elas.xml"),
                  [&](UXmlDocument* p_doc, UXmlElement* p_root) { analyser.AddElasTables(p_doc, p_root, &view); }),
              report_document::GoldenLines("elas-tables.xml"));
}

TEST_F(ReportDocumentIMTElasTest, ElastographyTablesFollowTheirData)
{
    struct Case
    {
        const char* szName;
        UElasTablePreviewData data;
        std::string strExpected;
    };
    std::vector<Case> cases;
    {
        // Statistics without rows suppress the stiffness table.
        UElasTablePreviewData data;
        // The statistics keep their default, which has no rows.
        data.m_LSMTable = ElasTable(1, {ElasRow(1.0F)});
        cases.push_back({"stiffness without statistics", data, "none"});
    }
    {
        UElasTablePreviewData data;
        // Kind 4 uses the same slot as the stiffness table but changes the captions and the first
        // title to TSM. With both flags clear, the Cs and G columns are missing and the depth
        // follows E directly.
        data.m_LSMTable = ElasTable(4, {ElasRow(1.0F)});
        data.m_LSMStatis = ElasStatis(4, 1);
        cases.push_back({"tissue table, both flags clear", data,
                         "[STE-TSM]\nTSM|E Mean#1(kPa)|Depth(cm)|Diam(mm)|RLB Index|HQE|Calc#1\n"
                         "1|1.00|1.00|5.0|90.00%|Off|\n"
                         "[STE-TSM Overall Statistics]\n|Median#1|IQR|IQR/Median|Average#1|STD#1|CV_value\n"
                         "E0|10.00|2.00|20.0%|11.00|1.50|13.5%\n"});
    }
    {
        // A display type the store should never hold gives an empty word.
        UElasTablePreviewData data;
        data.m_LSMTable = ElasTable(1, {ElasRow(1.0F)});
        data.m_LSMTable.m_nDisplayType = 9;
        data.m_LSMStatis = ElasStatis(1, 1);
        // The lesion table is written although its statistics have no rows, unlike the stiffness
        // table in the first case. The table's lesion is -1, and its caption carries no number.
        data.m_vecSTQLesions.push_back({0, ElasTable(2, {ElasRow(2.0F)}, -1), ElasStatis(7, 0)});
        // 0 lies just below the known display types, as 9 above lies beyond them; both must give
        // the empty word.
        data.m_vecSTQLesions.back().table.m_nDisplayType = 0;
        cases.push_back({"display types outside 1 to 4, lesion -1", data,
                         "[STE-LSM]\nLSM|E (kPa)|Depth(cm)|Diam(mm)|RLB Index|HQE|Calc#1\n1|1.00|1.00|5.0|90.00%|Off|\n"
                         "[STE-LSM Overall Statistics]\n|Median#1|IQR|IQR/Median|Average#1|STD#1|CV_value\n"
                         "E0|10.00|2.00|20.0%|11.00|1.50|13.5%\n"
                         "[STQ_Rpt]\nSTQ_Rpt|Depth(cm)|Size(cmxcm)|E (kPa)|HQE|Calc#1\n1|1.00|1.5x0.8|2.00|Off|\n"});
    }
    {
        UElasTablePreviewData data;
        // The reverse case: an empty lesion table does not hold back its statistics. Kind 9 has no
        // name of its own, so the caption is just "Overall Statistics".
        data.m_vecSTQLesions.push_back({0, ElasTable(2, {}), ElasStatis(9, 1)});
        cases.push_back({"statistics of another kind", data,
                         "[Overall Statistics]\n|Median#1|IQR|IQR/Median|Average#1|STD#1|CV_value\n"
                         "E0|10.00|2.00|20.0%|11.00|1.50|13.5%\n"});
    }
    {
        UElasTablePreviewData data;
        // Neither the table nor the statistics have rows, so the lesion's presence alone creates
        // no element.
        data.m_vecSTEQLesions.push_back({0, ElasTable(3, {}), ElasStatis(3, 0)});
        cases.push_back({"lesions without rows", data, "none"});
    }
    cases.push_back({"nothing at all", UElasTablePreviewData(), "none"});
    for (const Case& c : cases)
        EXPECT_EQ(ElasWritten(c.data), c.strExpected) << c.szName;
}

// The number cells against the table the script works out.
TEST_F(ReportDocumentIMTElasTest, NumberCellsMatchTheScriptTable)
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/report/elas/number-cells.tsv");
    // Without the file the loop would simply not run, so a missing table ends the test here.
    ASSERT_TRUE(in.good());
    std::string str_line;
    int n_cases = 0;
    while (std::getline(in, str_line))
    {
        // Blank lines and lines starting with "#" are not cases and are not counted.
        if (str_line.empty() || str_line[0] == '#')
            continue;
        // A line holds the field name, the number and the expected cell text, separated by tabs.
        // The strings are new for each line, so a missing third field means an empty expected
        // cell.
        std::istringstream fields(str_line);
        std::string str_field, str_value, str_expected;
        std::getline(fields, str_field, '\t');
        std::getline(fields, str_value, '\t');
        std::getline(fields, str_expected, '\t');
        const float f_value = std::stof(str_value);
        UElasTablePreviewData data;
        UElasRptResultData row = ElasRow(1.0F);
        // One statistics row is needed even for the cells of the first table, because the
        // stiffness table is left out when the statistics are empty.
        UElasStatisRptData statis = ElasStatis(1, 1);
        // The stiffness table with every column: E, Cs, G, depth, diameter,
        // reliability; the statistics: median, IQR, IQR/median, average,
        // SD, CV.
        const std::map<std::string, std::pair<float*, int>> cells = {
            {"E", {&row.m_fEValue, 1}},       {"Cs", {&row.m_fCsValue, 2}},
            {"G", {&row.m_fGValue, 3}},       {"Depth", {&row.m_fDepth, 4}},
            {"Diam", {&row.m_fDiameter, 5}},  {"RLB", {&row.m_fRLBIndex, 6}},
            {"Median", {&statis.m_vRows[0].m_fMedian, 1}}, {"IQRMedian", {&statis.m_vRows[0].m_fIQRMedian, 3}},
            {"CV", {&statis.m_vRows[0].m_fCV, 6}}};
        // Each map entry holds a pointer into the local row or statistics and the column where
        // that number appears. Column 0 is the row number or name, so the first value is in column
        // 1.
        auto it = cells.find(str_field);
        ASSERT_NE(it, cells.end()) << str_field;
        *it->second.first = f_value;
        const bool b_statis = str_field == "Median" || str_field == "IQRMedian" || str_field == "CV";
        // The row is copied here and the statistics below, so the number has to be written through
        // the pointer before this point; a later change would not reach the table.
        data.m_LSMTable = ElasTable(1, {row});
        // Both optional columns are switched on to keep the column numbers of the map right.
        // Without them the depth would be in column 2 instead of 4.
        data.m_LSMTable.m_bCsAvailable = true;
        data.m_LSMTable.m_bHasG = true;
        data.m_LSMStatis = statis;
        const std::string str_rows = ElasWritten(data);
        // The data row of the wanted table: the second row of the first
        // table, or of the second.
        std::vector<std::string> vec_lines;
        std::istringstream lines(str_rows);
        for (std::string str; std::getline(lines, str);)
            vec_lines.push_back(str);
        ASSERT_EQ(vec_lines.size(), 6U) << str_rows;
        std::vector<std::string> vec_cells;
        std::istringstream row_cells(vec_lines[b_statis ? 5 : 2]);
        // Splitting this way gives no entry for an empty cell at the very end of the row, so the
        // number of cells is checked before the column is used.
        for (std::string str; std::getline(row_cells, str, '|');)
            vec_cells.push_back(str);
        ASSERT_GT(vec_cells.size(), static_cast<size_t>(it->second.second));
        EXPECT_EQ(vec_cells[static_cast<size_t>(it->second.second)], str_expected) << str_field << " " << str_value;
        ++n_cases;
    }
    // Guards against a table that opens but holds hardly any cases, which would otherwise pass
    // without testing much.
    EXPECT_GT(n_cases, 30);
}
} // namespace
