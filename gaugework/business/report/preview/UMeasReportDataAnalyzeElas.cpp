// The shear-wave elastography tables: the stiffness table, the lesion
// tables of the two quantification modes and their statistics.

#include "UMeasReportDataAnalyze.h"

#include "UElasRptTableData.h"
#include "UElasStatisRptData.h"
#include "UElasTablePreviewData.h"
#include "UException.h"
#include "UReportDataFilterBase.h"
#include "UReportViewData.h"
#include "UStrConvertor.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlParserCoder.h"

#include <string>
#include <vector>

namespace
{
// These are compared with the report type kept in the table and statistics data, so the numbers
// must stay in step with it. Types 1 and 4 use the lesion table layout, 2 and 3 the quantification
// layout.
constexpr int32_t kLiverStiffness = 1;
constexpr int32_t kQuantSTQ = 2;
constexpr int32_t kQuantSTEQ = 3;
constexpr int32_t kTissueStiffness = 4;

constexpr auto Tr = &UReportDataFilterBase::Translate;

// The check mark of a sample that takes part in the statistics. Attribute
// texts are read in the process code page, so the mark is handed over in
// it; a code page without the mark keeps its UTF-8 bytes.
std::string CheckMark()
{
    static constexpr char kUtf8Mark[] = "\xE2\x88\x9A";
    char* p_local = nullptr;
    // The length leaves out the terminating zero, so just the three bytes of the mark are
    // converted.
    if (!UXmlParserCoder::Utf8ToLocal(kUtf8Mark, static_cast<int32_t>(sizeof(kUtf8Mark) - 1), &p_local))
        return kUtf8Mark;
    // The converter hands over an array that belongs to this function, so it is copied into the
    // string before being released.
    std::string str_mark(p_local);
    delete[] p_local;
    return str_mark;
}

std::string Fixed(double d_value, int n_decimals)
{
    char sz_text[32];
    return UStrConvertor::fToChar2(d_value, n_decimals, sizeof(sz_text), sz_text);
}

// The value, or "---" below the bound that marks a missing one.
std::string FixedOrDash(double d_value, int n_decimals, double d_bound)
{
    // The bounds passed in lie slightly below zero, so a true 0 and a tiny negative rounding error
    // still print as numbers: with -0.01, a depth of 0 is shown and -1 becomes dashes.
    return d_value < d_bound ? std::string("---") : Fixed(d_value, n_decimals);
}

// The statistic the modulus columns show. The display type comes from
// stored data: a type the store should never hold gives an empty word
// rather than a read past the table.
std::string StatisticWord(int32_t n_display, bool b_quantification)
{
    if (n_display < 1 || n_display > 4)
        return std::string();
    // The quantification tables use these fixed words, while the other tables translate theirs.
    // Display type 2 picks index 1, "Max", in both lists.
    if (b_quantification)
    {
        static const char* const kWords[] = {"Mean", "Max", "Min", "SD"};
        return kWords[n_display - 1];
    }
    static const char* const kKeys[] = {"Mean#1", "Max#1", "Min#2"};
    // Type 4 must be caught before the index is used, because the key list has only three entries.
    return n_display == 4 ? std::string("SD") : Tr(kKeys[n_display - 1]);
}

// A table under construction: cells and rows are appended in order; the
// first one that cannot be appended stops the table, which is then not
// placed in the group.
class TableBuilder
{
public:
    // The document is used at once and must not be null. The table belongs to the builder until
    // AppendTo hands it over.
    TableBuilder(UXmlDocument* p_doc, const std::string& str_caption) : m_pDoc(p_doc)
    {
        m_pTable = p_doc->CreateElement("CommonTable");
        m_pTable->SetAttributeEx("Caption", str_caption);
        m_pTable->SetAttributeEx("Type", "8");
    }
    // Frees what was never handed over: an unfinished row, or the whole table after a failure.
    // Pointers given away have been set to null, so nothing is deleted twice.
    ~TableBuilder()
    {
        delete m_pRow;
        delete m_pTable;
    }
    TableBuilder(const TableBuilder&) = delete;
    TableBuilder& operator=(const TableBuilder&) = delete;

    void Cell(const std::string& str_text)
    {
        if (!m_bOk)
            return;
        // The row is created by its first cell, so EndRow without any cell adds no empty row.
        if (m_pRow == nullptr)
            m_pRow = m_pDoc->CreateElement("RowItem");
        m_bOk = UMeasReportDataAnalyze::AddCell(m_pDoc, m_pRow, str_text);
    }
    void EndRow()
    {
        UXmlElement* p_row = m_pRow;
        // Cleared before the row is appended, since from then on the table owns it and the
        // destructor must not delete it.
        m_pRow = nullptr;
        if (!m_bOk)
        {
            delete p_row;
            return;
        }
        if (p_row != nullptr)
            m_bOk = m_pTable->AppendChild(p_row);
    }
    // True when the table was placed in the group.
    bool AppendTo(UXmlElement* p_group)
    {
        // Closes a row that is still open; after an explicit EndRow this does nothing.
        EndRow();
        if (!m_bOk)
            return false;
        UXmlElement* p_table = m_pTable;
        // Given up before the append for the same reason as a row: the destructor would otherwise
        // delete a table that sits in the group.
        m_pTable = nullptr;
        return p_group->AppendChild(p_table);
    }

private:
    UXmlDocument* m_pDoc;
    UXmlElement* m_pTable = nullptr;
    UXmlElement* m_pRow = nullptr;
    bool m_bOk = true;
};

// "E", "Mean" and "(kPa)" give "E Mean(kPa)"; an empty word leaves "E (kPa)".
std::string ModulusHeader(const char* sz_name, const std::string& str_word, const char* sz_unit)
{
    return std::string(sz_name) + " " + str_word + sz_unit;
}
} // namespace

bool UMeasReportDataAnalyze::AddElasLesionTable(UXmlDocument* p_doc, UXmlElement* p_group,
                                                const UElasRptTableData& table)
{
    if (table.m_vResults.empty())
        return true;
    const bool b_liver = table.m_eRptType == kLiverStiffness;
    TableBuilder builder(p_doc, Tr(b_liver ? "STE-LSM" : "STE-TSM"));
    const std::string str_word = StatisticWord(table.m_nDisplayType, false);
    builder.Cell(b_liver ? "LSM" : "TSM");
    builder.Cell(ModulusHeader("E", str_word, "(kPa)"));
    // The optional columns follow flags of the whole table, and the row loop tests the same flags
    // in the same order. A change to one side alone would shift the values under the wrong
    // headings.
    if (table.m_bCsAvailable)
        builder.Cell(ModulusHeader("Cs", str_word, "(m/s)"));
    if (table.m_bHasG)
        builder.Cell(ModulusHeader("G", str_word, "(kPa)"));
    for (const char* sz_key : {"Depth(cm)", "Diam(mm)", "RLB Index", "HQE", "Calc#1"})
        builder.Cell(Tr(sz_key));
    builder.EndRow();
    int32_t n_row = 1;
    for (const UElasRptResultData& row : table.m_vResults)
    {
        // Rows are numbered from 1 in the order of the records; the number stands under the "LSM"
        // or "TSM" heading.
        builder.Cell(std::to_string(n_row++));
        builder.Cell(Fixed(row.m_fEValue, 2));
        if (table.m_bCsAvailable)
            builder.Cell(Fixed(row.m_fCsValue, 2));
        if (table.m_bHasG)
            builder.Cell(FixedOrDash(row.m_fGValue, 2, -0.0001));
        builder.Cell(FixedOrDash(row.m_fDepth, 2, -0.01));
        builder.Cell(Fixed(row.m_fDiameter, 1));
        // A value below -0.1 means that the index was off. Any other value gets a percent sign
        // without being scaled.
        builder.Cell(row.m_fRLBIndex < -0.1 ? std::string("Off") : Fixed(row.m_fRLBIndex, 2) + "%");
        builder.Cell(row.m_bHQE ? "On" : "Off");
        builder.Cell(row.m_bCalc ? CheckMark() : std::string());
        builder.EndRow();
    }
    return builder.AppendTo(p_group);
}

bool UMeasReportDataAnalyze::AddElasQuantTable(UXmlDocument* p_doc, UXmlElement* p_group,
                                               const UElasRptTableData& table)
{
    if (table.m_vResults.empty())
        return true;
    // Every type other than STQ is captioned as STEQ, so callers should pass only the two
    // quantification types.
    const std::string str_kind = Tr(table.m_eRptType == kQuantSTQ ? "STQ_Rpt" : "STEQ");
    std::string str_caption = str_kind;
    // Lesions count from 1; a smaller number leaves the caption with the kind alone. Lesion 2 adds
    // " Lesion2".
    if (table.m_nLesion >= 1)
        str_caption += " Lesion" + std::to_string(table.m_nLesion);
    TableBuilder builder(p_doc, str_caption);
    const std::string str_word = StatisticWord(table.m_nDisplayType, true);
    builder.Cell(str_kind);
    builder.Cell(Tr("Depth(cm)"));
    builder.Cell(Tr("Size(cmxcm)"));
    builder.Cell(ModulusHeader("E", str_word, "(kPa)"));
    // As in the lesion table, the header and the rows must test the same two flags in the same
    // order.
    if (table.m_bCsAvailable)
        builder.Cell(ModulusHeader("Cs", str_word, "(m/s)"));
    if (table.m_bHasG)
        builder.Cell(ModulusHeader("G", str_word, "(kPa)"));
    builder.Cell(Tr("HQE"));
    builder.Cell(Tr("Calc#1"));
    builder.EndRow();
    int32_t n_row = 1;
    for (const UElasRptResultData& row : table.m_vResults)
    {
        builder.Cell(std::to_string(n_row++));
        builder.Cell(FixedOrDash(row.m_fDepth, 2, -0.01));
        // The record holds size A before size B; the cell shows B x A.
        builder.Cell(Fixed(row.m_fSize1, 1) + "x" + Fixed(row.m_fSize2, 1));
        builder.Cell(Fixed(row.m_fEValue, 2));
        if (table.m_bCsAvailable)
            builder.Cell(Fixed(row.m_fCsValue, 2));
        if (table.m_bHasG)
            builder.Cell(FixedOrDash(row.m_fGValue, 2, -0.0001));
        builder.Cell(row.m_bHQE ? "On" : "Off");
        builder.Cell(row.m_bCalc ? CheckMark() : std::string());
        builder.EndRow();
    }
    return builder.AppendTo(p_group);
}

bool UMeasReportDataAnalyze::AddElasStatisTable(UXmlDocument* p_doc, UXmlElement* p_group,
                                                const UElasStatisRptData& statis)
{
    if (statis.m_vRows.empty())
        return true;
    std::string str_caption;
    // Builds the prefix of the caption, each piece ending in a blank: the STQ kind with lesion 2
    // gives the translated kind, "Lesion2" and then the statistics title. An unknown type gets the
    // title alone.
    switch (statis.m_eRptType)
    {
    case kLiverStiffness:
    case kTissueStiffness:
        str_caption = Tr(statis.m_eRptType == kLiverStiffness ? "STE-LSM" : "STE-TSM") + " ";
        break;
    case kQuantSTQ:
    case kQuantSTEQ:
        str_caption = Tr(statis.m_eRptType == kQuantSTQ ? "STQ_Rpt" : "STEQ") + " ";
        if (statis.m_nLesion > 0)
            str_caption += "Lesion" + std::to_string(statis.m_nLesion) + " ";
        break;
    default:
        break;
    }
    str_caption += Tr("Overall Statistics");
    TableBuilder builder(p_doc, str_caption);
    // The empty heading stands above the row names and keeps the six statistics headings over
    // their values.
    builder.Cell("");
    for (const char* sz_key : {"Median#1", "IQR", "IQR/Median", "Average#1", "STD#1", "CV_value"})
        builder.Cell(Tr(sz_key));
    builder.EndRow();
    // One bound serves all six columns, so a statistic of exactly 0 is printed and not dashed.
    constexpr double kMissing = -0.0001;
    for (const UElasStatisRowData& row : statis.m_vRows)
    {
        builder.Cell(row.m_strName);
        builder.Cell(FixedOrDash(row.m_fMedian, 2, kMissing));
        builder.Cell(FixedOrDash(row.m_fIQR, 2, kMissing));
        // This ratio is stored as a fraction and scaled here, so 0.25 is shown as 25 percent. The
        // CV below is printed as stored, with just the sign added.
        builder.Cell(row.m_fIQRMedian < kMissing ? std::string("---")
                                                 : Fixed(static_cast<double>(row.m_fIQRMedian) * 100.0, 1) + "%");
        builder.Cell(FixedOrDash(row.m_fMean, 2, kMissing));
        builder.Cell(FixedOrDash(row.m_fSD, 2, kMissing));
        builder.Cell(row.m_fCV < kMissing ? std::string("---") : Fixed(row.m_fCV, 1) + "%");
        builder.EndRow();
    }
    return builder.AppendTo(p_group);
}

void UMeasReportDataAnalyze::AddElasTables(UXmlDocument* p_doc, UXmlElement* p_parent, UReportViewData* p_view)
{
    if (p_doc == nullptr || p_parent == nullptr || p_view == nullptr)
    {
        UException::Assert("p_doc && p_parent_node && pViewData", "", __FILE__, __LINE__);
        return;
    }
    const UElasTablePreviewData data = p_view->GetElasSpecialData();
    // Tested before the group is created, so a report without elastography data gets no element.
    if (data.m_LSMStatis.m_vRows.empty() && data.m_vecSTQLesions.empty() && data.m_vecSTEQLesions.empty())
        return;
    UXmlElement* p_group = p_doc->CreateElement("ElasTableGroup");
    // The statistics rows decide about both tables of this block; the lesion table may still drop
    // out by itself when it has no results.
    if (!data.m_LSMStatis.m_vRows.empty())
    {
        AddElasLesionTable(p_doc, p_group, data.m_LSMTable);
        AddElasStatisTable(p_doc, p_group, data.m_LSMStatis);
    }
    // STEQ lesions are written before STQ lesions. The list holds pointers into the local data,
    // which spares copying the vectors.
    for (const std::vector<UElasTablePreviewData::LesionRow>* p_list : {&data.m_vecSTEQLesions, &data.m_vecSTQLesions})
    {
        for (const UElasTablePreviewData::LesionRow& lesion : *p_list)
        {
            // The answers are not used: a table that could not be built is simply absent, and the
            // remaining ones are still written. Each lesion's statistics directly follow its own
            // values.
            AddElasQuantTable(p_doc, p_group, lesion.table);
            AddElasStatisTable(p_doc, p_group, lesion.statis);
        }
    }
    // Covers the case where no table reached the group, which is then deleted and not placed
    // empty.
    AppendWhenFilled(p_parent, p_group);
}
