// The fluid-management tables: the lung zones in their order with the
// missing-zone placeholder, the line rows, plain tables and the diagnosis
// sum.

#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UMeasDBData.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The B-line study, its twelve zones (9691001 to 9691012, see ZoneId) and the items inside a zone
// have separate ids. kLengthValue is an ordinary measurement that belongs to no zone.
constexpr int32_t kBLineStudy = 9691000;
constexpr int32_t kLinesItem = 9691021;
constexpr int32_t kPercentItem = 9691022;
constexpr int32_t kImgItem = 9691023;
constexpr int32_t kDiagnosisSum = 9691024;
constexpr int32_t kLengthValue = 9690301;

// In these tests item type 2 marks a value and type 4, set in FluidStudy, a study. The tests pass
// the new item to AddItem and do not delete it themselves.
UReportMeasItem* FluidValue(int32_t n_id, const std::string& str_caption, const std::string& str_final)
{
    auto* p_item = new UReportMeasItem(n_id);
    p_item->SetItemType(2);
    p_item->SetCaption(str_caption);
    p_item->SetFinalValue(str_final);
    return p_item;
}

UReportGrpItems* FluidStudy(int32_t n_id, const std::string& str_caption)
{
    auto* p_study = new UReportGrpItems(0, n_id);
    p_study->SetItemType(4);
    p_study->SetCaption(str_caption);
    return p_study;
}

class ReportDocumentFluidTest : public reportfilter_test::ReportFilterFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/report-document-items.sql"});
    }

    // The id is the first zone id plus the place in the list: "1R" gives 9691001 and "2L", at
    // index 7, gives 9691008. An unknown name gives 0.
    static int32_t ZoneId(const std::string& str_zone)
    {
        const std::vector<std::string> zones = {"1R", "2R", "3R", "4R", "5R", "6R", "1L", "2L", "3L", "4L", "5L", "6L"};
        for (size_t i = 0; i < zones.size(); ++i)
            if (zones[i] == str_zone)
                return 9691001 + static_cast<int32_t>(i);
        return 0;
    }
};

TEST_F(ReportDocumentFluidTest, ZonesPlainTablesAndTheSumMatchTheGoldenDocument)
{
    // Saved before the report is opened. The plain table below has a row for the same item id.
    Save(kLengthValue, 3.5F, 0);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("Fluid_Management", 1, 1, 0)));
    UReportGrpItems group(1, 9690100);
    UReportGrpItems* p_bline = FluidStudy(kBLineStudy, "B-Lines");
    // The zones in their stored order; 2L is missing and 3R holds only a
    // child study.
    for (const char* sz_zone : {"1R", "2R", "3R", "4R", "5R", "6R", "1L", "3L", "4L", "5L", "6L"})
    {
        UReportGrpItems* p_zone = FluidStudy(ZoneId(sz_zone), std::string("Zone ") + sz_zone);
        // Zone 1R has lines, a percentage and also a length, which is neither of the line items
        // nor an image.
        if (std::string(sz_zone) == "1R")
        {
            p_zone->AddItem(FluidValue(kLinesItem, "Lines", "3"));
            p_zone->AddItem(FluidValue(kPercentItem, "Percent", "40%"));
            p_zone->AddItem(FluidValue(kLengthValue, "Length", "12"));
        }
        else if (std::string(sz_zone) == "3R")
        {
            // The child has the id of a measurement but is a study, so the zone is present and
            // still has no value of its own.
            p_zone->AddItem(FluidStudy(kLengthValue, "inner"));
        }
        else
        {
            // The zone name serves as the value, so a zone written in the wrong place shows up in
            // the golden comparison.
            p_zone->AddItem(FluidValue(kImgItem, "Img", sz_zone));
        }
        p_bline->AddItem(p_zone);
    }
    group.AddItem(p_bline);
    UReportGrpItems* p_table = FluidStudy(9690201, "Liver table");
    for (const char* sz_header : {"Item", "V1", "V2", "V3", "Unit"})
        p_table->AddHeaderData(sz_header);
    UReportMeasItem* p_length = FluidValue(kLengthValue, "Length", "3.50");
    // Three save times fit the three columns V1 to V3 between the item name and the unit.
    p_length->SetMaxSaveTimes(3);
    p_length->SetUnit("cm");
    // Links the row to a stored result by item id and index, in addition to the final value text
    // it already has.
    UMeasDBData result;
    result.SetItemId(kLengthValue);
    result.SetIndex(0);
    p_length->SetResultItem(result);
    p_table->AddItem(p_length);
    p_table->AddItem(FluidStudy(9690201, "skipped"));
    group.AddItem(p_table);
    // The sum stands directly in the group, beside the tables, and is recognised there. The length
    // value after it sits at the same level but is no sum.
    group.AddItem(FluidValue(kDiagnosisSum, "Diagnosis Sum", "2"));
    group.AddItem(FluidValue(kLengthValue, "Not written", "1"));
    const std::string str_text =
        report_document::WriteCanonical(m_folder.File("fluid.xml"), [&](UXmlDocument* p_doc, UXmlElement* p_root) {
            analyser.AnalyzeFluidManagement(p_doc, p_root, &group);
        });
    EXPECT_EQ(str_text, report_document::Golden("fluid-management.xml"));
}

TEST_F(ReportDocumentFluidTest, GroupsWithoutTablesOrSumWriteNothing)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("Fluid_Management", 1, 1, 0)));
    // One group has no items at all; the other has a value that is not the sum and a table without
    // rows, which must count as nothing too.
    UReportGrpItems empty(1, 9690100);
    UReportGrpItems singles(1, 9690100);
    singles.AddItem(FluidValue(kLengthValue, "Length", "1"));
    singles.AddItem(FluidStudy(9690201, "empty table"));
    for (UReportGrpItems* p_group : {&empty, &singles})
    {
        // Each group gets its own document, so output from one cannot be taken for output from the
        // other.
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("root"));
        analyser.AnalyzeFluidManagement(p_doc.get(), p_root.get(), p_group);
        EXPECT_EQ(p_root->GetChildElementCount(), 0);
    }
}
} // namespace
