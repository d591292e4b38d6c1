// Routine, position and side organisation of the study groups the walk
// builds, in a general report, checked as dumps against golden files.

#include "ReportOrganiseSupport.h"

#include "MeasValueSaver.h"
#include "UMeasDefManagerEx.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using organise_test::AddGroupQualifier;
using organise_test::Group;
using organise_test::Leaf;
using organise_test::MakeTemplate;
using organise_test::OrganiseFixture;
using report_dump::DumpGroup;
using report_dump::ExpectGolden;
using A = UReportDataFilterTestAccess;
using Values = std::initializer_list<std::pair<UQualifierCategory, int>>;

// Every test but the last hands hand-made study groups to AddParentStudyItem and compares the
// resulting parent with a golden file. Leaf values such as 1, 2 and 3 tell apart items that share
// an id and a caption.
class SideOrganiseTest : public OrganiseFixture
{
protected:
    // Organises a temporary group holding the study groups into a parent
    // and dumps the parent.
    std::string Organise(const char* sz_template, int32_t n_study, std::vector<UReportGrpItems*> vec_groups,
                         bool b_top = true)
    {
        // Only the template name varies between callers. Open builds a fresh store each time, so
        // values saved before this call are not in the store the filter works with.
        Open(MakeTemplate(sz_template, 1, 1, 9690));
        return OrganiseOpened(n_study, std::move(vec_groups), b_top);
    }
    // The same with the template opened already.
    std::string OrganiseOpened(int32_t n_study, std::vector<UReportGrpItems*> vec_groups, bool b_top = true)
    {
        // The filter works on the fixture's manager, so Open must have run.
        UReportDataFilterV2 filter(m_pManager.get(), 1);
        // Both groups are locals, and the returned text is complete before either is destroyed.
        // Callers should not use or delete their study groups after handing them over.
        UReportGrpItems temp(1, n_study);
        for (UReportGrpItems* p_group : vec_groups)
            temp.AddItem(p_group);
        UReportGrpItems parent(1, 0);
        parent.SetCaption("Root");
        // The definition is looked up by n_study and not by the ids of the groups. A test
        // therefore gives the same id here and to StudyGroup.
        A::AddParentStudyItem(filter, &temp, &parent, UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_study),
                              b_top);
        return DumpGroup(&parent);
    }
    // Values is an initializer_list, whose copies share one array of pairs. A named constant such
    // as right must therefore outlive its uses, while a braced argument lasts until the calling
    // statement ends.
    static UReportGrpItems* StudyGroup(int32_t n_id, const char* sz_caption, std::vector<Values> vec_qualifiers)
    {
        UReportGrpItems* p_group = Group(1, n_id, sz_caption);
        // Runs once per qualifier, each time with a list of one entry. With an empty vector it
        // does not run, and the group gets no group qualifier at all.
        for (const Values& values : vec_qualifiers)
            AddGroupQualifier(p_group, values);
        return p_group;
    }
};

TEST_F(SideOrganiseTest, RoutineStudyWithoutQualifiersIsMovedAsItIs)
{
    // Neither the group nor its leaves have a qualifier. The leaves differ only in their values, 1
    // and 2.
    UReportGrpItems* p_study = StudyGroup(organise_test::kRoutineStudy, "Routine", {});
    p_study->AddItem(Leaf(organise_test::kMaternalItem, "Mother", {}, "1"));
    p_study->AddItem(Leaf(organise_test::kMaternalItem, "Mother", {}, "2"));
    ExpectGolden(Organise("GEN", organise_test::kRoutineStudy, {p_study}), "reportorganise/routine-unqualified.txt");
}

TEST_F(SideOrganiseTest, RoutineStudyBecomesOneStudyGroupInStoredOrder)
{
    // The group qualifier and the first leaf carry the same distance value, 3, while the second
    // leaf has none. That mix separates this case from the unqualified one above.
    UReportGrpItems* p_study = StudyGroup(organise_test::kRoutineStudy, "Routine", {{{QUAL_DIST, 3}}});
    p_study->AddItem(Leaf(organise_test::kMaternalItem, "Mother", {{QUAL_DIST, 3}}, "1"));
    p_study->AddItem(Leaf(organise_test::kMaternalItem, "Mother", {}, "2"));
    ExpectGolden(Organise("GEN", organise_test::kRoutineStudy, {p_study}), "reportorganise/routine-study.txt");
}

TEST_F(SideOrganiseTest, NearMidFarStudyMergesItsPositionGroupsIntoTheParent)
{
    const Values prox{{QUAL_POSITION_PROPERTY, 5}};
    const Values mid{{QUAL_POSITION_PROPERTY, 6}};
    const Values dist{{QUAL_POSITION_PROPERTY, 7}};
    // The study lists positions 5, 6 and 7, but only 5 and 7 have a leaf. Position 6 covers a
    // listed position without a measurement.
    UReportGrpItems* p_study = StudyGroup(organise_test::kPosStudy, "Positions", {prox, mid, dist});
    p_study->AddItem(Leaf(organise_test::kPosItem, "Pos Len", prox, "1"));
    p_study->AddItem(Leaf(organise_test::kPosItem, "Pos Len", dist, "2"));
    ExpectGolden(Organise("GEN", organise_test::kPosStudy, {p_study}), "reportorganise/near-mid-far.txt");
}

TEST_F(SideOrganiseTest, SideStudyGetsOneGroupPerSide)
{
    const Values right{{QUAL_LOC, 2}};
    const Values left{{QUAL_LOC, 1}};
    UReportGrpItems* p_study = StudyGroup(organise_test::kSideStudy, "Sides", {right, left});
    // Leaves come in the order left, right, left, while the study lists right first. Gathering by
    // side thus has to bring values 2 and 3 together on the left and leave 1 on the right.
    p_study->AddItem(Leaf(organise_test::kSideItem, "Side Len", left, "2"));
    p_study->AddItem(Leaf(organise_test::kSideItem, "Side Len", right, "1"));
    p_study->AddItem(Leaf(organise_test::kSideItem, "Side Len", left, "3"));
    ExpectGolden(Organise("GEN", organise_test::kSideStudy, {p_study}), "reportorganise/side-study.txt");
}

TEST_F(SideOrganiseTest, MassStudyCaptionsShowTheStoredClockPosition)
{
    const Values right{{QUAL_LOC, 2}};
    const Values left{{QUAL_LOC, 1}};
    UReportGrpItems* p_study = StudyGroup(9730, "Mass3", {right, left});
    p_study->AddItem(Leaf(9731, "Position", right, "3"));
    p_study->AddItem(Leaf(9731, "Position", left, "0"));
    // Opened by hand because the store must exist before values can be saved into it.
    // OrganiseOpened has to follow, since Organise would call Open again and replace the store
    // with one lacking these values.
    Open(MakeTemplate("GEN", 1, 1, 9690));
    // Clock 3 on the right; 0 (no position) on the left.
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9731, 0, 13000, 3.0f, 2,
                                               organise_test::Qualifier(right)->GetQualifier()));
    // Store and leaf qualifiers are built from the same constant, so a saved value and its leaf
    // carry the same side.
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9731, 0, 13000, 0.0f, 2,
                                               organise_test::Qualifier(left)->GetQualifier()));
    ExpectGolden(OrganiseOpened(9730, {p_study}), "reportorganise/mass-clock-position.txt");
}

TEST_F(SideOrganiseTest, SideStudyWithoutQualifiedItemsIsMergedIntoTheParent)
{
    UReportGrpItems* p_study = StudyGroup(organise_test::kSideStudy, "Sides", {});
    p_study->AddItem(Leaf(organise_test::kSideItem, "Side Len", {}, "1"));
    // The one call that passes false for b_top; the other tests keep the default of true.
    ExpectGolden(Organise("GEN", organise_test::kSideStudy, {p_study}, false), "reportorganise/side-unqualified.txt");
}

TEST_F(SideOrganiseTest, FertilityTemplateSendsEveryStudyThroughTheSideSplit)
{
    const Values right{{QUAL_LOC, 2}};
    // Uses the routine study id of the earlier tests, so the template name is what leads to the
    // side split. The second leaf has no side and covers items that fit neither one.
    UReportGrpItems* p_study = StudyGroup(organise_test::kRoutineStudy, "Routine", {right});
    p_study->AddItem(Leaf(organise_test::kMaternalItem, "Mother", right, "1"));
    p_study->AddItem(Leaf(organise_test::kMaternalItem, "Mother", {}, "2"));
    ExpectGolden(Organise("IVFReportTemplate", organise_test::kRoutineStudy, {p_study}),
                 "reportorganise/fertility-routine.txt");
}

TEST_F(SideOrganiseTest, TwoStudyGroupsOfOneSideStudyEachGetTheirOwnGroup)
{
    const Values right{{QUAL_LOC, 2}};
    // Both groups have the same study id, caption and side. Only the leaf values, 1 and 2, show
    // which group an item came from.
    UReportGrpItems* p_first = StudyGroup(organise_test::kSideStudy, "Sides", {right});
    p_first->AddItem(Leaf(organise_test::kSideItem, "Side Len", right, "1"));
    UReportGrpItems* p_second = StudyGroup(organise_test::kSideStudy, "Sides", {right});
    p_second->AddItem(Leaf(organise_test::kSideItem, "Side Len", right, "2"));
    ExpectGolden(Organise("GEN", organise_test::kSideStudy, {p_first, p_second}), "reportorganise/side-twice.txt");
}

TEST_F(SideOrganiseTest, PositionSplitKeepsEmptyPositionGroups)
{
    Open(MakeTemplate("GEN", 1, 1, 9690));
    UReportDataFilterV2 filter(m_pManager.get(), 1);
    const Values prox{{QUAL_POSITION_PROPERTY, 5}};
    const Values dist{{QUAL_POSITION_PROPERTY, 7}};
    UReportGrpItems* p_source = StudyGroup(organise_test::kPosStudy, "Positions", {prox, dist});
    // Only position 5 gets a leaf, so position 7 is the empty group the test is about.
    p_source->AddItem(Leaf(organise_test::kPosItem, "Pos Len", prox, "1"));
    UReportGrpItems target(4, organise_test::kPosStudy);
    target.SetCaption("Target");
    // Calls the position split directly with b_split set, so no study definition or parent group
    // takes part.
    A::AddPosStudySubItem(filter, p_source, &target, true);
    ExpectGolden(DumpGroup(&target), "reportorganise/position-split.txt");
    // The source was never added to another group, so the test deletes it itself. This comes after
    // the dump, so the target is read while the source still exists.
    delete p_source;
}
} // namespace
