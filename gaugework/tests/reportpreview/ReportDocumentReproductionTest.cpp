// The follicle reproduction report: rows of complete follicles numbered
// without gaps, follicle colours, the host's summary and IVF data, and
// the study without follicles.

#include "RecordingReportDataProvider.h"
#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UMeasDBData.h"
#include "UMeasQualifier.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kFollicleNumber = 132152;
// Order matters to AddFollicle: the cells get f_base, f_base + 1, f_base + 2 and f_base + 3 in
// this sequence, and 131856, being last, is the one an incomplete follicle lacks.
constexpr int32_t kFollicleCells[] = {131855, 131853, 131854, 131856};

// Each test starts from an empty study with headers, adds side studies with AddFollicle, and then
// runs an analyser on it. The values are saved as stored results and the items only refer to them,
// so what is written must have been read back. The provider records its calls, which lets tests
// check their order as well as the output.
class ReportDocumentReproductionTest : public reportfilter_test::ReportFilterFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/report-document-items.sql"});
    }

    void SetUp() override
    {
        ReportFilterFixture::SetUp();
        m_pStudy = std::make_unique<UReportGrpItems>(0, 9691100);
        m_pStudy->SetItemType(4);
        m_pStudy->SetCaption("Follicles");
        for (const char* sz_header : {"No.", "D1", "D2", "D3", "Vol"})
            m_pStudy->AddHeaderData(sz_header);
    }

    // The qualifier text of a side (1 left, 2 right) and follicle sequence
    // entry (-1: none).
    static std::string SideQualifier(int32_t n_side, int32_t n_entry)
    {
        UMeasQualifier qualifier;
        EXPECT_TRUE(qualifier.SetValueByCategory(QUAL_LOC, n_side));
        // With -1 only the side is set, which marks a study for the whole side. Otherwise the
        // position property is 31 plus the entry, so entry 0 gives 31 and entry 2 gives 33.
        if (n_entry >= 0)
        {
            EXPECT_TRUE(qualifier.SetValueByCategory(QUAL_POSITION, QUAL_POSITION_FOLLICLE));
            EXPECT_TRUE(qualifier.SetValueByCategory(QUAL_POSITION_PROPERTY, 31 + n_entry));
        }
        return qualifier.CreateQualifierString();
    }

    // An item of the side study; with a value, one stored result of it.
    UReportMeasItem* Item(int32_t n_id, const std::string& str_qualifier, float f_value, bool b_stored = true)
    {
        auto* p_item = new UReportMeasItem(n_id);
        if (b_stored)
        {
            Save(n_id, f_value, 0, str_qualifier);
            UMeasDBData data;
            data.SetItemId(n_id);
            data.SetIndex(0);
            data.SetQualifier(str_qualifier);
            p_item->SetResultItem(data);
        }
        return p_item;
    }

    // A side study for the follicle of sequence entry n_entry with its
    // number and cells; b_complete false leaves out the last cell.
    void AddFollicle(int32_t n_side, int32_t n_entry, float f_number, bool b_complete = true, float f_base = 1.0F)
    {
        const std::string str_qualifier = SideQualifier(n_side, n_entry);
        // The entry keeps the ids of the side studies apart: entries 0 to 5 give 9690901 to
        // 9690906.
        auto* p_side = new UReportGrpItems(0, 9690901 + n_entry);
        p_side->SetItemType(4);
        auto* p_qualifier = new UMeasQualifier(str_qualifier);
        p_qualifier->ParseQualifierString();
        p_side->SetMeasQualifier(p_qualifier);
        // A negative f_number means that the number item exists but has no stored result; 0 still
        // counts as a stored number.
        p_side->AddItem(Item(kFollicleNumber, str_qualifier, f_number, f_number >= 0.0F));
        // With f_base 3 a complete follicle holds 3, 4, 5 and 6. An incomplete one holds just the
        // first three, and its fourth item is absent, not empty.
        for (int32_t c = 0; c < (b_complete ? 4 : 3); ++c)
            p_side->AddItem(Item(kFollicleCells[c], str_qualifier, f_base + static_cast<float>(c)));
        m_pStudy->AddItem(p_side);
    }

    // Calls AnalyzeReproductionReport directly, so the provider's PrepareReproductionReport does
    // not appear among the calls; it belongs to the walk over the studies, tested last.
    std::string WriteReport(UMeasReportDataAnalyze& analyser, const std::string& str_file)
    {
        return report_document::WriteCanonical(m_folder.File(str_file), [&](UXmlDocument* p_doc, UXmlElement* p_root) {
            UXmlElement* p_report = p_doc->CreateElement("ReproductionReport");
            analyser.AnalyzeReproductionReport(p_doc, p_report, m_pStudy.get());
            p_root->AppendChild(p_report);
        });
    }

    std::unique_ptr<UReportGrpItems> m_pStudy;
    // The analysers get this object's address. As a member it outlives them, since they are local
    // to the tests.
    meas_test::RecordingReportDataProvider m_provider;
};

// The stored numbers are 1, 2 and 6, but the row of entry 2 is dropped for its missing cell, so
// the numbering of the rows cannot simply follow the entries.
TEST_F(ReportDocumentReproductionTest, CompleteFollicleRowsAreNumberedWithoutGapsInTheGoldenDocument)
{
    // Right ovary: follicles in sequence entries 1 and 3, entry 2 lacks its
    // last cell; the left ovary has only its summary.
    AddFollicle(2, 0, 1.0F, true, 1.0F);
    AddFollicle(2, 1, 2.0F, false, 5.0F);
    AddFollicle(2, 2, 6.0F, true, 3.0F);
    // This side holds no follicle, only item 132151, whose value 4 reaches the provider as "4.00".
    // The right side has no such item and passes an empty text.
    auto* p_left = new UReportGrpItems(0, 9690950);
    const std::string str_left = SideQualifier(1, -1);
    auto* p_left_qualifier = new UMeasQualifier(str_left);
    p_left_qualifier->ParseQualifierString();
    p_left->SetMeasQualifier(p_left_qualifier);
    p_left->AddItem(Item(132151, str_left, 4.0F));
    m_pStudy->AddItem(p_left);

    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("IVFReportTemplate", 1, 1, 0)));
    m_provider.mapAnswers["IsFollicleColorShown"] = true;
    m_provider.mapAppends["AppendReproductionSummary"] = {"HostSummary"};
    m_provider.mapAppends["AppendReproductionLocIVFData"] = {"HostIVF"};
    analyser.SetDataProvider(&m_provider);
    EXPECT_EQ(WriteReport(analyser, "reproduction.xml"), report_document::Golden("reproduction-ivf.xml"));
    // The left side is handled fully before the right. On each side the summary comes first and
    // the IVF data last, with one colour question per written row in between: two for the right,
    // where the incomplete follicle asks nothing, and none for the left.
    EXPECT_EQ(m_provider.vecCalls,
              (std::vector<std::string>{"AppendReproductionSummary(ReproductionLoc,4.00,Left Follicle)",
                                        "AppendReproductionLocIVFData(ReproductionLoc,1)",
                                        "AppendReproductionSummary(ReproductionLoc,,Right Follicle)",
                                        "IsFollicleColorShown()", "IsFollicleColorShown()",
                                        "AppendReproductionLocIVFData(ReproductionLoc,2)"}));
}

// The colour is chosen by the stored number, not by the row. Numbers 1 and 20 have colours of
// their own, while 0, 21 and a missing number fall back to #F58181. Number 5 has that same colour,
// so it cannot be told from the default here.
TEST_F(ReportDocumentReproductionTest, FollicleNumbersOutsideTheTableGetTheDefaultColour)
{
    // Numbers 5, 1, 20, 0 and 21, then one without a stored number.
    const float numbers[] = {5.0F, 1.0F, 20.0F, 0.0F, 21.0F, -1.0F};
    // The entry rises with the index, so the rows, and with them the colours read below, come in
    // the order of the array.
    for (int32_t i = 0; i < 6; ++i)
        AddFollicle(2, i, numbers[i]);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    m_provider.mapAnswers["IsFollicleColorShown"] = true;
    analyser.SetDataProvider(&m_provider);
    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
    std::unique_ptr<UXmlElement> p_loc(p_doc->CreateElement("ReproductionLoc"));
    analyser.AnalyzeReproductionLoc(2, p_doc.get(), p_loc.get(), m_pStudy.get());
    std::vector<std::string> vec_colours;
    UXmlElement* p_table = p_loc->GetFirstElementChild();
    UXmlElement* p_row = p_table != nullptr ? p_table->GetFirstElementChild() : nullptr;
    // The walk starts at the second row because the first holds the headers. Without a table or
    // rows the list stays empty and the comparison below fails, with no null pointer followed.
    for (p_row = p_row != nullptr ? p_row->GetNextElementSibling() : nullptr; p_row != nullptr;
         p_row = p_row->GetNextElementSibling())
        vec_colours.push_back(p_row->GetFirstElementChild()->GetAttribute("BgColor"));
    EXPECT_EQ(vec_colours,
              (std::vector<std::string>{"#F58181", "#E2246B", "#6EFCAB", "#F58181", "#F58181", "#F58181"}));
    // Not an IVF template: no IVF data asked for.
    for (const std::string& str_call : m_provider.vecCalls)
        EXPECT_EQ(str_call.find("AppendReproductionLocIVFData"), std::string::npos) << str_call;
}

// The provider member is never handed to the analyser, so neither its summary nor its colours can
// reach the output.
TEST_F(ReportDocumentReproductionTest, WithoutProviderRowsHaveNoColourAndNoSummary)
{
    AddFollicle(1, 0, 3.0F);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("IVFReportTemplate", 1, 1, 0)));
    EXPECT_EQ(WriteReport(analyser, "plain.xml"), report_document::Golden("reproduction-plain.xml"));
}

TEST_F(ReportDocumentReproductionTest, StudyWithoutChildrenLeavesBothSidesEmpty)
{
    // Replaces the study made by SetUp, along with its caption and headers. Both side elements are
    // still written, but the provider is not asked for anything, not even for its IVF data on an
    // IVF template.
    m_pStudy = std::make_unique<UReportGrpItems>(0, 9690900);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("IVFReportTemplate", 1, 1, 0)));
    analyser.SetDataProvider(&m_provider);
    EXPECT_EQ(WriteReport(analyser, "empty.xml"),
              "<root><ReproductionReport><ReproductionLoc></ReproductionLoc><ReproductionLoc></ReproductionLoc>"
              "</ReproductionReport></root>");
    EXPECT_TRUE(m_provider.vecCalls.empty());
}
TEST_F(ReportDocumentReproductionTest, StudyWalkPreparesAndPlacesTheReport)
{
    AddFollicle(2, 0, 1.0F);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    analyser.SetDataProvider(&m_provider);
    UReportGrpItems group(1, 9690100);
    // release() ends the fixture's ownership as the study moves into the group. m_pStudy is null
    // from here on, so WriteReport can no longer be used in this test.
    group.AddItem(m_pStudy.release());
    UXMLWriter writer;
    std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
    std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("root"));
    analyser.AnalyzeStudyChildren(p_doc.get(), &group, p_root.get());
    UXmlElement* p_report = p_root->GetFirstElementChild();
    ASSERT_NE(p_report, nullptr);
    EXPECT_EQ(p_report->GetTagName(), "ReproductionReport");
    EXPECT_EQ(p_report->GetAttribute("Caption"), "Follicles");
    // One element per side, although only the right side has a follicle.
    EXPECT_EQ(p_report->GetChildElementCount(), 2);
    // Must stop the test on failure, as front() on an empty vector is undefined. The check after
    // it demands that the host is told to prepare before any other call.
    ASSERT_FALSE(m_provider.vecCalls.empty());
    EXPECT_EQ(m_provider.vecCalls.front(), "PrepareReproductionReport()");
}
} // namespace
