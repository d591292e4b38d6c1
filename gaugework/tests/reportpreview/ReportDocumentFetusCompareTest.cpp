// The fetus comparison table: when the host prepared it, one column per
// fetus, the ultrasound GA and EDD rows and the compared items.

#include "PatInfoFixture.h"
#include "RecordingReportDataProvider.h"
#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UAvgGACalcManager.h"
#include "UMeasReportDataAnalyze.h"
#include "UPatientInfoParaCalculator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test flattens the written table to text, so an empty string stands for "no table" and the
// first line stands for the table element itself.
class ReportDocumentFetusCompareTest : public reportfilter_test::ReportFilterFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/report-document-items.sql"});
    }

    // The table's rows ("|"-joined cells) and its format type; empty when
    // no table is written.
    std::string CompareRows(int32_t n_study, int32_t n_fetuses, bool b_prepared, bool b_provider = true)
    {
        // A new report is opened on each call, so values a test wants in the table are saved
        // before it calls this helper.
        UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("OBT", 7, 12, n_study), n_fetuses));
        meas_test::RecordingReportDataProvider provider;
        // The answer is set even when the provider is not attached, so a call with b_prepared true
        // and b_provider false differs from a normal one only in the missing provider.
        provider.mapAnswers["PrepareFetusCompare"] = b_prepared;
        if (b_provider)
            analyser.SetDataProvider(&provider);
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        // The root is never appended to the document and has its own owner. Being declared after
        // p_doc, it is destroyed before it.
        std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("root"));
        analyser.AddFetusCompare(p_doc.get(), p_root.get());
        UXmlElement* p_table = p_root->GetFirstElementChild();
        if (p_table == nullptr)
            return std::string();
        // The first line joins tag, caption and format type with blanks: "FetusCompare Fetus
        // Compare 13" is the tag FetusCompare, the caption "Fetus Compare" and the type 13.
        std::string str_text = p_table->GetTagName() + " " + p_table->GetAttribute("Caption") + " " +
                               p_table->GetAttribute("FormatType") + "\n";
        for (UXmlElement* p_row : report_document::ChildElements(p_table))
            str_text += report_document::RowText(p_row) + "\n";
        return str_text;
    }
};

TEST_F(ReportDocumentFetusCompareTest, TableNeedsTheHostAndSeveralFetuses)
{
    // Each call breaks one condition and keeps the other two: the host answers no, there is no
    // provider, there is only one fetus.
    EXPECT_EQ(CompareRows(9690102, 2, false), "");
    EXPECT_EQ(CompareRows(9690102, 2, true, false), "");
    EXPECT_EQ(CompareRows(9690102, 1, true), "");
}

TEST_F(ReportDocumentFetusCompareTest, FetusColumnsAndFormatTypes)
{
    // Only fetuses A and C get a value, yet the five-fetus table below must show every column from
    // A to E: the columns follow the number of fetuses, not the stored values.
    Save(9691201, 2.5F, 0, "Fetus=A");
    Save(9691201, 3.0F, 0, "Fetus=C");
    const std::string str_two = CompareRows(9691200, 2, true);
    // Only the first line is compared here. Two fetuses give format type 13, five give -1.
    EXPECT_EQ(str_two.substr(0, str_two.find('\n')), "FetusCompare Fetus Compare 13");
    const std::string str_five = CompareRows(9691200, 5, true);
    std::vector<std::string> vec_lines;
    std::istringstream lines(str_five);
    for (std::string str_line; std::getline(lines, str_line);)
        vec_lines.push_back(str_line);
    // Stops the test before the fixed indexes below are used. The lines are the table line, the
    // fetus letters, the GA row, the EDD row and then the items.
    ASSERT_GE(vec_lines.size(), 4U) << str_five;
    EXPECT_EQ(vec_lines[0], "FetusCompare Fetus Compare -1");
    EXPECT_EQ(vec_lines[1], "|A|B|C|D|E");
    // No ultrasound ages in the store: the GA and EDD cells are empty.
    const bool b_average = UAvgGACalcManager::GetInstance()->GetUAType() != 0;
    // The label depends on a setting of the shared calculator manager, so it is read at run time
    // instead of being fixed. The five bars stand for five empty cells, one per fetus.
    EXPECT_EQ(vec_lines[2], std::string(b_average ? "AUA" : "CUA") + "|||||");
    ASSERT_EQ(vec_lines.size(), 5U) << str_five;
    EXPECT_EQ(vec_lines[4].substr(0, 4), "Head") << str_five;
}

TEST_F(ReportDocumentFetusCompareTest, StandardStudyWithoutValuesGivesNoTable)
{
    // The host has prepared the table and there are two fetuses, so neither of those conditions
    // explains the missing table.
    EXPECT_EQ(CompareRows(9690101, 2, true), "");
}
} // namespace

namespace
{
// Fetus ages from the obstetric tables: the GA cells against weeks and
// days worked out here, the EDD cells against the calculator's own text.
class ReportDocumentFetusAgeTest : public patinfo_test::PatInfoFixture
{
};

TEST_F(ReportDocumentFetusAgeTest, GAAndEDDCellsFollowTheCalculator)
{
    // Fetus 1 gets two measurements and fetus 2 a single one, so an age has to come out of either
    // amount of data.
    SaveBiometry(patinfo_test::kHC, 90.0F, 1);
    SaveBiometry(patinfo_test::kFL, 90.0F, 1);
    SaveBiometry(patinfo_test::kHC, 40.0F, 2);
    UReportDataManagerV2* p_report = OpenReport();
    const int32_t n_fetuses = p_report->GetFetusNum();
    ASSERT_GE(n_fetuses, 2);
    UMeasReportDataAnalyze analyser(p_report);
    meas_test::RecordingReportDataProvider provider;
    provider.mapAnswers["PrepareFetusCompare"] = true;
    analyser.SetDataProvider(&provider);
    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
    std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("root"));
    analyser.AddFetusCompare(p_doc.get(), p_root.get());
    UXmlElement* p_table = p_root->GetFirstElementChild();
    ASSERT_NE(p_table, nullptr);
    const std::vector<UXmlElement*> vec_rows = report_document::ChildElements(p_table);
    // Row 0 holds the fetus letters, row 1 the GA cells and row 2 the EDD cells.
    ASSERT_GE(vec_rows.size(), 3U);
    const std::vector<UXmlElement*> vec_ga = report_document::ChildElements(vec_rows[1]);
    const std::vector<UXmlElement*> vec_edd = report_document::ChildElements(vec_rows[2]);
    // Cell 0 is the row label, which makes one cell more than there are fetuses and lets the
    // 1-based fetus number index its own cell below.
    ASSERT_EQ(vec_ga.size(), static_cast<size_t>(n_fetuses) + 1);
    ASSERT_EQ(vec_edd.size(), static_cast<size_t>(n_fetuses) + 1);
    // Counts the fetuses with a usable age. Without it the loop would also pass if every cell and
    // every calculated text were empty.
    int n_with_age = 0;
    for (int32_t n_fetus = 1; n_fetus <= n_fetuses; ++n_fetus)
    {
        UDBIntData ga;
        UPatientInfoParaCalculator::GetUltraSoundGA(p_report->GetDBInterface(), p_report->GetCurReportTemplate(),
                                                    n_fetus, ga);
        const auto [n_weeks, n_days] = std::div(ga.GetValue(), 7);
        // The age is held in days: 143 days are 20 weeks and 3 days, written "20w3d". An age that
        // is out of range must leave the cell empty.
        const std::string str_ga =
            ga.HasInRangeValue() ? std::to_string(n_weeks) + "w" + std::to_string(n_days) + "d" : std::string();
        n_with_age += ga.HasInRangeValue() ? 1 : 0;
        EXPECT_EQ(vec_ga[static_cast<size_t>(n_fetus)]->GetAttribute("Caption"), str_ga) << n_fetus;
        std::string str_edd;
        UPatientInfoParaCalculator::GetUltraSoundEDD(p_report->GetDBInterface(), p_report->GetCurReportTemplate(),
                                                     n_fetus, str_edd, nullptr);
        EXPECT_EQ(vec_edd[static_cast<size_t>(n_fetus)]->GetAttribute("Caption"), str_edd) << n_fetus;
    }
    // Fetuses 1 and 2 have ages.
    EXPECT_EQ(n_with_age, 2);
}
} // namespace
