// The fetus comparison table: when the host prepared it, one column per
// fetus, the ultrasound GA and EDD rows and the compared items.

#include "RecordingReportDataProvider.h"
#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UAvgGACalcManager.h"
#include "UMeasReportDataAnalyze.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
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
        UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("OBT", 7, 12, n_study), n_fetuses));
        meas_test::RecordingReportDataProvider provider;
        provider.mapAnswers["PrepareFetusCompare"] = b_prepared;
        if (b_provider)
            analyser.SetDataProvider(&provider);
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("root"));
        analyser.AddFetusCompare(p_doc.get(), p_root.get());
        UXmlElement* p_table = p_root->GetFirstElementChild();
        if (p_table == nullptr)
            return std::string();
        std::string str_text = p_table->GetTagName() + " " + p_table->GetAttribute("Caption") + " " +
                               p_table->GetAttribute("FormatType") + "\n";
        for (UXmlElement* p_row : report_document::ChildElements(p_table))
            str_text += report_document::RowText(p_row) + "\n";
        return str_text;
    }
};

TEST_F(ReportDocumentFetusCompareTest, TableNeedsTheHostAndSeveralFetuses)
{
    EXPECT_EQ(CompareRows(9690102, 2, false), "");
    EXPECT_EQ(CompareRows(9690102, 2, true, false), "");
    EXPECT_EQ(CompareRows(9690102, 1, true), "");
}

TEST_F(ReportDocumentFetusCompareTest, FetusColumnsAndFormatTypes)
{
    Save(9691201, 2.5F, 0, "Fetus=A");
    Save(9691201, 3.0F, 0, "Fetus=C");
    const std::string str_two = CompareRows(9691200, 2, true);
    EXPECT_EQ(str_two.substr(0, str_two.find('\n')), "FetusCompare Fetus Compare 13");
    const std::string str_five = CompareRows(9691200, 5, true);
    std::vector<std::string> vec_lines;
    std::istringstream lines(str_five);
    for (std::string str_line; std::getline(lines, str_line);)
        vec_lines.push_back(str_line);
    ASSERT_GE(vec_lines.size(), 4U) << str_five;
    EXPECT_EQ(vec_lines[0], "FetusCompare Fetus Compare -1");
    EXPECT_EQ(vec_lines[1], "|A|B|C|D|E");
    // No ultrasound ages in the store: the GA and EDD cells are empty.
    const bool b_average = UAvgGACalcManager::GetInstance()->GetUAType() != 0;
    EXPECT_EQ(vec_lines[2], std::string(b_average ? "AUA" : "CUA") + "|||||");
    ASSERT_EQ(vec_lines.size(), 5U) << str_five;
    EXPECT_EQ(vec_lines[4].substr(0, 4), "Head") << str_five;
}

TEST_F(ReportDocumentFetusCompareTest, StandardStudyWithoutValuesGivesNoTable)
{
    EXPECT_EQ(CompareRows(9690101, 2, true), "");
}
} // namespace
