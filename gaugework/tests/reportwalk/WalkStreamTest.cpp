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
