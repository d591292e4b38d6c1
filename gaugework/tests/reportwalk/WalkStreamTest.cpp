// The measurement tree of a template walk, node by node as the observer
// hears it, against streams written by hand.

#include "ReportWalkSupport.h"

#include <gtest/gtest.h>

namespace
{
using report_walk_test::kWalkRoot;
using reportmgr_test::MakeTemplate;

class WalkStreamTest : public report_walk_test::ReportWalkFixture
{
};
} // namespace

TEST_F(WalkStreamTest, StudiesOperationsAndItems)
{
    Save(9790301, 4.5F, 0);
    Save(9790301, 5.25F, 1);
    Save(9790351, 3.0F, 0);
    Save(9790352, 2.0F, 0);
    const std::string str_stream = Walk(MakeTemplate("WALK", 1, 1, kWalkRoot));
    report_dump::ExpectGolden(str_stream, "report/walk/studies-ops-items.txt");
}

// A standard study whose qualifiers come to one combination (the fetus)
// gets no group for it: its items hang under the study's own group.
TEST_F(WalkStreamTest, SingleEntryStudyHangsItsItemsUnderItsOwnGroup)
{
    Save(9790311, 2.0F, 0, "Fetus=A");
    const std::string str_stream = Walk(MakeTemplate("WALK", 1, 1, kWalkRoot));
    report_dump::ExpectGolden(str_stream, "report/walk/single-entry-study.txt");
}

// Data on the left alone makes nodes for both sides.
TEST_F(WalkStreamTest, SideDataOnOneSideGivesBothSides)
{
    Save(9790320, 1.5F, 0, "Loc=Left");
    Save(9790341, 7.0F, 0, "Loc=Right");
    const std::string str_stream = Walk(MakeTemplate("WALK", 1, 1, kWalkRoot));
    report_dump::ExpectGolden(str_stream, "report/walk/side-one-side.txt");
}

// A study with the distance mark alone: its own group is hidden once and
// lowered, so the distance groups stand where it stood.
TEST_F(WalkStreamTest, DistanceOnlyStudyHidesItsParentGroup)
{
    Save(9790331, 1.0F, 0, "Dist=Near");
    Save(9790331, 2.0F, 0, "Dist=Far");
    const std::string str_stream = Walk(MakeTemplate("WALK", 1, 1, kWalkRoot));
    report_dump::ExpectGolden(str_stream, "report/walk/distance-hidden-parent.txt");
}

// The operation has data, but its results are not shown in reports: its
// group is made and never sent, and so is the root above it.
TEST_F(WalkStreamTest, OperationGroupWithoutShownItemIsNeverSent)
{
    SaveHidden(9790351, 3.0F, 0);
    const std::string str_stream = Walk(MakeTemplate("WALK", 1, 1, kWalkRoot));
    report_dump::ExpectGolden(str_stream, "report/walk/op-group-never-sent.txt");
}

// Mini reports leave out the Keen brain items, the find data and the
// diagnosis.
TEST_F(WalkStreamTest, MiniReportLeavesOutKeenItemsAndDiagnosis)
{
    Save(129612, 1.0F, 0);
    Save(9790301, 2.0F, 0);
    Open(MakeTemplate("MINI", 1, 1, report_walk_test::kMiniRoot));
    m_pManager->SetMiniRptFlag(true);
    MakeParser()->Parse(m_pManager->GetCurReportTemplate(), true);
    report_dump::ExpectGolden(m_pObserver->Stream(), "report/walk/mini-report.txt");
}

// Without any stored measurement the tree is not walked: no end of the
// measurement tree, but the assigned values and the diagnosis (with its
// stored text) still come.
TEST_F(WalkStreamTest, NoMeasurementsGiveNoEndNodeButAssignedValuesAndDiagnosis)
{
    Assign("WALK", "Comment", "abc");
    UDBStrData diagnosis;
    diagnosis.SetValue("normal study");
    ASSERT_TRUE(m_pLive != nullptr);
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    ASSERT_TRUE(m_pManager->GetDBInterface()->SaveDiagnoseValue(diagnosis, 8056, "WALK"));
    MakeParser()->Parse(m_pManager->GetCurReportTemplate(), true);
    report_dump::ExpectGolden(m_pObserver->Stream(), "report/walk/no-measurements.txt");
}

// The assigned values belong to the main template only; a root that is
// not a custom study gives no measurement node, and the diagnosis is sent
// all the same (with an empty text).
TEST_F(WalkStreamTest, AssignedValuesOnlyForTheMainTemplate)
{
    Save(9790301, 2.0F, 0);
    Assign("TOP", "Comment", "abc");
    const std::string str_stream = Walk(MakeTemplate("TOP", 1, 1, report_walk_test::kTopRoot), false);
    report_dump::ExpectGolden(str_stream, "report/walk/not-main-template.txt");
}

// Without an observer the walk still runs to its end and frees its nodes.
TEST_F(WalkStreamTest, WithoutObserverTheNodesAreDropped)
{
    Save(9790301, 2.0F, 0);
    UObserverWarehouse::GetInstance()->ReleaseMeasModuleObserver();
    m_pObserver = nullptr;
    Open(MakeTemplate("WALK", 1, 1, kWalkRoot));
    auto p_parser = MakeParser();
    p_parser->Parse(m_pManager->GetCurReportTemplate(), true);
    // A second walk over the same parser replaces the first one's tree.
    p_parser->Parse(m_pManager->GetCurReportTemplate(), true);
    EXPECT_EQ(p_parser->GetHistReportData(), nullptr);
    m_pObserver = report_walk_test::RecordingReportObserver::Install();
    p_parser->Parse(m_pManager->GetCurReportTemplate(), true);
    EXPECT_NE(m_pObserver->Count(), 0U);
}

// An emergency-medicine template: its screen type comes first, and its
// diagnosis is filed under the template id.
TEST_F(WalkStreamTest, EmergencyTemplateSendsItsScreenTypeFirst)
{
    Save(9790301, 2.0F, 0);
    Open(MakeTemplate("EM_ABD", 1, 1, kWalkRoot));
    UDBStrData diagnosis;
    diagnosis.SetValue("free fluid");
    ASSERT_TRUE(m_pManager->GetDBInterface()->SaveDiagnoseValue(diagnosis, 8056, "EM_ABD"));
    MakeParser()->Parse(m_pManager->GetCurReportTemplate(), true);
    const std::vector<std::string> vec_nodes = m_pObserver->Nodes();
    ASSERT_GE(vec_nodes.size(), 2U);
    EXPECT_EQ(vec_nodes.front(), "id=0 parent=0 kind=17 node=-1 level=-1 caption=\"\" Fixed_UI_Type=\"3\"\n");
    EXPECT_EQ(vec_nodes.back(), "id=8056 parent=0 kind=24 node=-1 level=1 caption=\"\" value=\"free fluid\"\n");
}
