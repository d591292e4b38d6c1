// The measurement group walk: fetuses of obstetric templates, the IVF
// template's own studies, compounds against plain studies, and the
// elastography and strain groups.

#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportGrpItems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using report_document::MakeStudy;
using report_document::MakeValue;

// The first two ids are the two sorts of study the walk treats differently: 9690102 is written as
// a StudyItem, 9690101 as a Compound. 112370 is a study that the IVF template leaves out of the
// walk.
constexpr int32_t kCustomStudy = 9690102;
constexpr int32_t kStandardStudy = 9690101;
constexpr int32_t kFollicle6Study = 112370;

// "tag:id" of every element below the document element, in order.
std::string GroupTokens(UXmlElement* p_parent)
{
    // Lists the direct children only and puts a blank before each token. A missing or empty id
    // leaves nothing after the colon, as in " StudyItem:9690102 Compound:".
    std::string str_text;
    for (UXmlElement* p_child : report_document::ChildElements(p_parent))
        str_text += " " + p_child->GetTagName() + ":" + p_child->GetAttribute("id");
    return str_text;
}

// The tests build the group trees by hand and put them into the analyser through the test access
// class, so the walk does not depend on stored measurements. WalkCanonical compares the full
// written file, WalkTokens only the order and kind of the top elements.
class ReportDocumentGroupsTest : public reportfilter_test::ReportFilterFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/report-document-items.sql"});
    }

    // The walk over the groups, as canonical text of the written file.
    std::string WalkCanonical(UMeasReportDataAnalyze& analyser, UReportGrpItems* p_meas, UReportGrpItems* p_ste,
                              UReportGrpItems* p_strain, const char* sz_file)
    {
        // The groups are passed as plain pointers and remain the test's property, so they must
        // outlive the walk. A null pointer leaves that group out.
        UMeasReportDataAnalyzeTestAccess::SetGroups(analyser, p_meas, p_ste, p_strain);
        return report_document::WriteCanonical(m_folder.File(sz_file), [&](UXmlDocument* p_doc, UXmlElement* p_root) {
            analyser.AnalyzeMeasGroups(p_doc, p_root);
        });
    }

    static std::string WalkTokens(UMeasReportDataAnalyze& analyser, UReportGrpItems* p_meas)
    {
        UMeasReportDataAnalyzeTestAccess::SetGroups(analyser, p_meas);
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("root"));
        analyser.AnalyzeMeasGroups(p_doc.get(), p_root.get());
        return GroupTokens(p_root.get());
    }

    // Two fetus studies (fetus 1, and fetus 2 on the left), the mother's
    // study, and a value that is no study.
    static std::unique_ptr<UReportGrpItems> TwinRoot()
    {
        // The fetus belongs to the outer studies as a qualifier; the studies inside carry none.
        // Both fetuses hold the same custom study, so only the outer level tells them apart.
        auto p_root = std::make_unique<UReportGrpItems>(1, 9690100);
        p_root->AddItem(MakeStudy(1, "F1", {{QUAL_FETUS, 1}}, {MakeStudy(kCustomStudy, "My study")}));
        p_root->AddItem(
            MakeStudy(2, "F2", {{QUAL_FETUS, 2}, {QUAL_LOC, 1}}, {MakeStudy(kCustomStudy, "My study")}));
        UReportGrpItems* p_mother = MakeStudy(3, "M", {}, {MakeStudy(kCustomStudy, "Mother study")});
        // The mother's study has no fetus qualifier and is marked by this flag, with a caption of
        // its own.
        p_mother->SetMaternalDataFlag(true);
        p_mother->SetMaternalCaption("Maternal");
        p_root->AddItem(p_mother);
        // The loose value does carry a fetus qualifier, so if it is left out, the reason is its
        // kind and not a missing fetus.
        p_root->AddItem(MakeValue(9690301, "loose", "1", {{QUAL_FETUS, 1}}));
        return p_root;
    }
};

TEST_F(ReportDocumentGroupsTest, FetusesAreLetteredForPackType7AndTakeQualifierCaptionsOtherwise)
{
    // Pack type 18 stands for the types other than 7. The golden file's name is also used for the
    // output file, so the two runs do not overwrite each other.
    const std::vector<std::pair<int32_t, const char*>> cases = {{7, "groups-fetus-letters.xml"},
                                                                 {18, "groups-fetus-qualifiers.xml"}};
    for (const auto& [n_pack, sz_golden] : cases)
    {
        UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("OBT", 1, 12, 0), 2));
        analyser.SetPackType(static_cast<MEAS_PACK_TYPE>(n_pack));
        // A new tree for each run, so nothing the first walk does to the studies can reach the
        // second.
        std::unique_ptr<UReportGrpItems> p_root = TwinRoot();
        EXPECT_EQ(WalkCanonical(analyser, p_root.get(), nullptr, nullptr, sz_golden),
                  report_document::GoldenLines(sz_golden));
    }
}

// An obstetric template gets its MultiFetus element whether the group holds only a loose value or
// nothing at all.
TEST_F(ReportDocumentGroupsTest, ObstetricRootWithoutStudiesStillWritesMultiFetus)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("OBT", 1, 12, 0)));
    UReportGrpItems root(1, 9690100);
    root.AddItem(MakeValue(9690301, "loose", "1"));
    EXPECT_EQ(WalkTokens(analyser, &root), " MultiFetus:");
    UReportGrpItems empty(1, 9690100);
    EXPECT_EQ(WalkTokens(analyser, &empty), " MultiFetus:");
}

// The template name has to match as a whole: "IVFReportTemplateX" starts with the IVF name and
// still keeps study 112370. The custom study is there to show that the IVF template drops only its
// own studies.
TEST_F(ReportDocumentGroupsTest, IVFTableStudiesAreLeftToTheIVFTablesOnlyInTheIVFTemplate)
{
    struct Case
    {
        const char* szTemplate;
        const char* szExpected;
    };
    const std::vector<Case> cases = {
        {"IVFReportTemplate", " StudyItem:9690102"},
        {"IVFReportTemplateX", " StudyItem:112370 StudyItem:9690102"},
        {"GEN", " StudyItem:112370 StudyItem:9690102"},
    };
    for (const Case& c : cases)
    {
        UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate(c.szTemplate, 1, 1, 0)));
        UReportGrpItems root(1, 9690100);
        root.AddItem(MakeStudy(kFollicle6Study, "Follicle 6"));
        root.AddItem(MakeStudy(kCustomStudy, "My study"));
        EXPECT_EQ(WalkTokens(analyser, &root), c.szExpected) << c.szTemplate;
    }
}

TEST_F(ReportDocumentGroupsTest, StandardStudiesBecomeCompoundsAndCustomOnesStudyItems)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    auto p_root = std::make_unique<UReportGrpItems>(1, 9690100);
    // The custom study comes first and the standard one second; both the golden file and the index
    // used below rely on this order.
    p_root->AddItem(MakeStudy(kCustomStudy, "My study", {}, {MakeValue(9690301, "P1")}));
    p_root->AddItem(MakeStudy(kStandardStudy, "Abdomen routine", {}, {MakeValue(9690301, "P2")}));
    EXPECT_EQ(WalkCanonical(analyser, p_root.get(), nullptr, nullptr, "custom.xml"),
              report_document::GoldenLines("groups-custom-standard.xml"));
    // The standard study went back to its group: it is walked again alike.
    ASSERT_EQ(p_root->GetRptItems().size(), 2U);
    EXPECT_EQ(p_root->GetItemByIndex(1)->GetCaption(), "Abdomen routine");
    // A second walk over the same tree has to give the same elements, so the first walk may
    // neither lose nor double a study.
    EXPECT_EQ(WalkTokens(analyser, p_root.get()), " StudyItem:9690102 Compound:");
}

TEST_F(ReportDocumentGroupsTest, ElastographyAndStrainStudiesHaveEmptyPropertyAndId)
{
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0)));
    // The measurement group stays null in this test, so everything written comes from these two
    // groups.
    UReportGrpItems ste(12, 0);
    ste.AddItem(MakeStudy(116322, "Shear wave", {}, {MakeValue(9690301, "E")}));
    UReportGrpItems strain(13, 0);
    // The loose value stands before the study, so the walk has to get past an item that is no
    // study to reach the strain ratio.
    strain.AddItem(MakeValue(9690301, "Ratio"));
    strain.AddItem(MakeStudy(116325, "Strain ratio"));
    EXPECT_EQ(WalkCanonical(analyser, nullptr, &ste, &strain, "elastic.xml"),
              report_document::GoldenLines("groups-ste-strain.xml"));
}
} // namespace
