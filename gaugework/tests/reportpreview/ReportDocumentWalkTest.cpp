// The body walk of the report document: its sections in order, the
// small-parts find data, the host's sections with and without a provider,
// and fresh view data for every walk.

#include "RecordingReportDataProvider.h"
#include "ReportDocumentSupport.h"
#include "ReportFilterSupport.h"
#include "UElasTablePreviewData.h"
#include "UMeasReportDataAnalyze.h"
#include "UReportDataFilterV2.h"
#include "UReportIMTData.h"
#include "UReportViewData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using report_document::MakeStudy;
using report_document::MakeValue;

// A find group (type 9) with a value, a value without a final value and a
// sub-group.
UReportGrpItems* FindGroup(bool b_overview)
{
    auto* p_group = new UReportGrpItems(9, 0);
    p_group->SetOverviewImgFlag(b_overview);
    p_group->AddItem(MakeValue(-1, "Nodule", "2 mm"));
    auto* p_lobe = new UReportGrpItems(0, 0);
    p_lobe->SetItemType(4);
    p_lobe->SetCaption("Lobe");
    p_lobe->SetColumnNum(2);
    p_lobe->SetItemLevel(1);
    p_lobe->SetTopStudyFlag(true);
    p_lobe->AddItem(MakeValue(-1, "Size", ""));
    p_group->AddItem(p_lobe);
    return p_group;
}

// The measurement root group holding one custom study.
UReportGrpItems* MeasRoot(const std::string& str_caption)
{
    auto* p_root = new UReportGrpItems(1, 9690100);
    p_root->AddItem(MakeStudy(9690102, str_caption));
    return p_root;
}

// View data with a measurement root, a find group, an automatic IMT table
// and tissue stiffness statistics.
UReportViewData* FullViewData(bool b_overview = true)
{
    auto* p_view = new UReportViewData();
    p_view->SetPackType(static_cast<MEAS_PACK_TYPE>(1));
    p_view->AddMeasGroup(MeasRoot("My study"));
    p_view->AddMeasGroup(FindGroup(b_overview));
    auto* p_imt = new UReportIMTData();
    p_imt->SetCaption("RIMT");
    p_imt->SetIMTType(1);
    UReportQIMTData row;
    row.m_strName = "Right CCA";
    row.m_strMean = "0.61";
    p_imt->AddIMTData(row);
    p_view->AddIMTData(p_imt);
    UElasTablePreviewData elas;
    elas.m_LSMStatis.m_eRptType = 4;
    UElasStatisRowData statis;
    statis.m_strName = "E";
    elas.m_LSMStatis.m_vRows.push_back(statis);
    p_view->SetElasSpecialData(elas);
    return p_view;
}

std::string ChildTags(UXmlElement* p_parent)
{
    std::string str_text;
    for (UXmlElement* p_child : report_document::ChildElements(p_parent))
        str_text += " " + p_child->GetTagName();
    return str_text;
}

class ReportDocumentWalkTest : public reportfilter_test::ReportFilterFixture
{
protected:
    void SetUp() override
    {
        ReportFilterFixture::SetUp();
        m_provider.mapAppends = {{"AppendHostDataA", {"HostA"}},
                                 {"AppendHostDataB", {"HostB"}},
                                 {"AppendHostDataC", {"HostC"}},
                                 {"AppendHostDataD", {"HostD"}},
                                 {"AppendHostPatientData", {"HostPatientData"}}};
        m_provider.mapImages["GetFindOverviewImage"] = "/tmp/overview.png";
    }

    // An analyser of the template whose filter hands out the view data.
    std::unique_ptr<UMeasReportDataAnalyze> Analyser(UReportViewData* p_view, const char* sz_template = "GEN",
                                                     bool b_modules = true)
    {
        UReportDataManagerV2* p_manager = Open(reportmgr_test::MakeTemplate(sz_template, 1, 1, 0));
        if (b_modules)
            p_manager->SetAllSubRptModule({2});
        auto p_analyser = std::make_unique<UMeasReportDataAnalyze>(p_manager);
        UReportDataFilterTestAccess::SetViewData(*p_analyser->GetDataFilter(), p_view);
        p_analyser->SetDataProvider(&m_provider);
        return p_analyser;
    }

    // The tags of the root's children after one walk.
    static std::string WalkTags(UMeasReportDataAnalyze& analyser)
    {
        UXMLWriter writer;
        std::unique_ptr<UXmlDocument> p_doc(writer.CreateDocument());
        std::unique_ptr<UXmlElement> p_root(p_doc->CreateElement("root"));
        analyser.AddMeasData(p_doc.get(), p_root.get());
        return ChildTags(p_root.get());
    }

    bool Called(const std::string& str_call) const
    {
        return std::find(m_provider.vecCalls.begin(), m_provider.vecCalls.end(), str_call) !=
               m_provider.vecCalls.end();
    }

    meas_test::RecordingReportDataProvider m_provider;
};

TEST_F(ReportDocumentWalkTest, SectionsComeInTheirOrder)
{
    std::unique_ptr<UMeasReportDataAnalyze> p_analyser = Analyser(FullViewData());
    EXPECT_EQ(report_document::WriteCanonical(
                  m_folder.File("walk.xml"),
                  [&](UXmlDocument* p_doc, UXmlElement* p_root) { p_analyser->AddMeasData(p_doc, p_root); }),
              report_document::GoldenLines("walk-sections.xml"));
    const std::vector<std::string> vec_expected = {
        "GetFindOverviewImage(0,0)",   "AppendHostDataA(root)", "AppendHostDataB(root)",
        "AppendHostPatientData(root)", "AppendHostDataC(root)", "AppendHostDataD(root)"};
    EXPECT_EQ(m_provider.vecCalls, vec_expected);
    EXPECT_EQ(p_analyser->GetPackType(), static_cast<MEAS_PACK_TYPE>(1));
    // The walk gave its view data and group references up.
    EXPECT_EQ(UReportDataFilterTestAccess::ViewData(*p_analyser->GetDataFilter()), nullptr);
    EXPECT_TRUE(UMeasReportDataAnalyzeTestAccess::GroupsCleared(*p_analyser));
}

TEST_F(ReportDocumentWalkTest, FindDataNeedsItsGroupAndTheSetting)
{
    struct Case
    {
        const char* szName;
        bool bFindGroup;
        bool bFindSetting;
        bool bOverview;
        const char* szExpected;
        bool bAsked;
    };
    const std::vector<Case> cases = {
        {"no find group", false, true, true, " StudyItem HostA HostB HostPatientData HostC HostD", false},
        {"setting clear", true, false, true, " StudyItem HostA HostB HostPatientData HostC HostD", false},
        {"no overview image", true, true, false, " StudyItem SMFindData HostA HostB HostPatientData HostC HostD",
         false},
        {"overview image", true, true, true,
         " StudyItem SMFindData FindImage HostA HostB HostPatientData HostC HostD", true},
    };
    for (const Case& c : cases)
    {
        m_provider.vecCalls.clear();
        auto* p_view = new UReportViewData();
        p_view->AddMeasGroup(MeasRoot("My study"));
        if (c.bFindGroup)
            p_view->AddMeasGroup(FindGroup(c.bOverview));
        std::unique_ptr<UMeasReportDataAnalyze> p_analyser = Analyser(p_view, "GEN", false);
        p_analyser->SetFindData(c.bFindSetting);
        EXPECT_EQ(WalkTags(*p_analyser), c.szExpected) << c.szName;
        EXPECT_EQ(Called("GetFindOverviewImage(0,0)"), c.bAsked) << c.szName;
    }
}

TEST_F(ReportDocumentWalkTest, EmptyOverviewReferenceWritesNoFindImage)
{
    m_provider.mapImages.clear();
    std::unique_ptr<UMeasReportDataAnalyze> p_analyser = Analyser(FullViewData(), "GEN", false);
    EXPECT_EQ(WalkTags(*p_analyser), " StudyItem SMFindData ElasTableGroup HostA HostB HostPatientData HostC HostD");
    EXPECT_TRUE(Called("GetFindOverviewImage(0,0)"));
}

TEST_F(ReportDocumentWalkTest, LaterGroupOfATypeIsTheOneWalked)
{
    auto* p_view = new UReportViewData();
    p_view->AddMeasGroup(MeasRoot("First"));
    p_view->AddMeasGroup(MeasRoot("Second"));
    std::unique_ptr<UMeasReportDataAnalyze> p_analyser = Analyser(p_view);
    const std::string str_text = report_document::WriteCanonical(
        m_folder.File("later.xml"), [&](UXmlDocument* p_doc, UXmlElement* p_root) { p_analyser->AddMeasData(p_doc, p_root); });
    EXPECT_NE(str_text.find("Caption=\"Second\""), std::string::npos) << str_text;
    EXPECT_EQ(str_text.find("Caption=\"First\""), std::string::npos) << str_text;
}

TEST_F(ReportDocumentWalkTest, MeasurementGroupsSettingClearLeavesThemOut)
{
    std::unique_ptr<UMeasReportDataAnalyze> p_analyser = Analyser(FullViewData(false));
    p_analyser->SetMeasGroups(false);
    EXPECT_EQ(WalkTags(*p_analyser), " SMFindData IMT ElasTableGroup HostA HostB HostPatientData HostC HostD");
}

TEST_F(ReportDocumentWalkTest, WithoutSubReportModulesThereIsNoIMTSection)
{
    std::unique_ptr<UMeasReportDataAnalyze> p_analyser = Analyser(FullViewData(false), "GEN", false);
    EXPECT_EQ(WalkTags(*p_analyser), " StudyItem SMFindData ElasTableGroup HostA HostB HostPatientData HostC HostD");
}

TEST_F(ReportDocumentWalkTest, WithoutProviderEverySectionButTheHostsIsWritten)
{
    std::unique_ptr<UMeasReportDataAnalyze> p_analyser = Analyser(FullViewData());
    p_analyser->SetDataProvider(nullptr);
    EXPECT_EQ(WalkTags(*p_analyser), " StudyItem SMFindData IMT ElasTableGroup");
    EXPECT_TRUE(m_provider.vecCalls.empty());
}

TEST_F(ReportDocumentWalkTest, PatientDataOfTheFirstExamIsNotAskedFor)
{
    // The templates the manager reads.
    Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 0));
    UMeasPatientInfoDataDef info;
    info.m_nExamIndex = 0;
    UReportDataManagerV2 first_exam(nullptr, UGUID(0), 1, 2, 0, 0, 1, "", info);
    UMeasReportDataAnalyze analyser(&first_exam);
    analyser.SetDataProvider(&m_provider);
    WalkTags(analyser);
    EXPECT_FALSE(Called("AppendHostPatientData(root)"));
    EXPECT_TRUE(Called("AppendHostDataD(root)"));
}

TEST_F(ReportDocumentWalkTest, EveryWalkBuildsFreshViewDataFromTheStore)
{
    Save(9690301, 4.5F, 0);
    UMeasReportDataAnalyze analyser(Open(reportmgr_test::MakeTemplate("GEN", 1, 1, 9690100)));
    const auto walk = [&](const char* sz_file) {
        return report_document::WriteCanonical(
            m_folder.File(sz_file), [&](UXmlDocument* p_doc, UXmlElement* p_root) { analyser.AddMeasData(p_doc, p_root); });
    };
    const std::string str_first = walk("first.xml");
    EXPECT_NE(str_first.find("4.50"), std::string::npos) << str_first;
    EXPECT_EQ(UReportDataFilterTestAccess::ViewData(*analyser.GetDataFilter()), nullptr);
    Save(9690301, 6.25F, 0);
    const std::string str_second = walk("second.xml");
    EXPECT_NE(str_second.find("6.25"), std::string::npos) << str_second;
    EXPECT_EQ(str_second.find("4.50"), std::string::npos) << str_second;
    // A third walk over the unchanged store writes the same document.
    EXPECT_EQ(walk("third.xml"), str_second);
}
} // namespace
