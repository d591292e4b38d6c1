// Obstetric organisation of a root group: one branch per fetus and the
// maternal branch, checked as text dumps of hand-built trees against golden
// files written from the organisation rules.

#include "ReportOrganiseSupport.h"

#include "UMeasDBAssignData.h"
#include "UMeasDefManagerEx.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using organise_test::Group;
using organise_test::Leaf;
using organise_test::MakeTemplate;
using organise_test::OrganiseFixture;
using report_dump::DumpGroup;
using report_dump::ExpectGolden;
using A = UReportDataFilterTestAccess;

// Used both for the opened template and for the assigned values, which are stored under a report
// name; the two must agree for a value to belong to the report.
constexpr const char* kObTemplate = "OB";

class ObOrganiseTest : public OrganiseFixture
{
protected:
    // A user-assigned value of the obstetric template.
    void AssignValue(const char* sz_name, const char* sz_value)
    {
        // Needs an opened exam, since it writes to the live store. A failed save is a fatal
        // failure in this helper only: it marks the test as failed, but the test body goes on.
        UMeasDBAssignData::Data data;
        data.m_strName = sz_name;
        data.m_strValue = sz_value;
        data.m_strRptName = kObTemplate;
        data.mItemId = UGUID();
        ASSERT_TRUE(m_pLive->SaveAssignedData(UMeasDBAssignData(data)));
    }
    // The current fetus goes to both the exam and the filter. With b_split false the tests expect
    // a single fetus branch, with true separate fetus and maternal branches.
    std::unique_ptr<UReportDataFilterV2> OpenOb(int32_t n_fetuses, int32_t n_fetus, bool b_split)
    {
        Open(MakeTemplate(kObTemplate, 7, 7, 9690), n_fetuses, n_fetus);
        auto p_filter = std::make_unique<UReportDataFilterV2>(m_pManager.get(), n_fetus);
        p_filter->SetDisplayParamFlag(b_split, false);
        return p_filter;
    }
    // Organises the root and dumps the result; the root reference is
    // cleared by the organisation.
    std::string Organise(UReportDataFilterV2& filter, UReportGrpItems* p_root)
    {
        // The organisation takes over the tree and clears the pointer it is given, which is this
        // function's copy. The caller's own pointer is not cleared and must not be used
        // afterwards. The result belongs to this function, so it is deleted once its dump is
        // taken.
        UReportGrpItems* p_result = A::OrganizeOBGrp(filter, p_root);
        EXPECT_EQ(p_root, nullptr);
        const std::string str_dump = DumpGroup(p_result);
        delete p_result;
        return str_dump;
    }
};

// With one fetus and no split there is no maternal branch: the fetal leaf, the unmarked maternal
// leaf and the side group all end in the same branch.
TEST_F(ObOrganiseTest, SingleFetusKeepsEverythingInOneFetusBranch)
{
    auto p_filter = OpenOb(1, 1, false);
    AssignValue("Note", "7");
    UReportGrpItems* p_root = Group(1, organise_test::kRoutineStudy, "Routine");
    p_root->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 1}}, "1.00cm"));
    p_root->AddItem(Leaf(organise_test::kMaternalItem, "Mother", {}, "2.00cm"));
    UReportGrpItems* p_sides = Group(4, organise_test::kSideStudy, "Sides");
    p_sides->AddItem(Leaf(organise_test::kSideItem, "Side Len", {{QUAL_LOC, 1}}, "3.00cm"));
    p_root->AddItem(p_sides);
    ExpectGolden(Organise(*p_filter, p_root), "reportorganise/ob-single-fetus.txt");
}

TEST_F(ObOrganiseTest, TwinsSplitIntoFetusAndMaternalBranches)
{
    // Two fetuses with fetus 1 as the current one. The leaves of fetus 2 are organised too, as the
    // split covers both and not just the current one.
    auto p_filter = OpenOb(2, 1, true);
    AssignValue("Note", "7");
    UReportGrpItems* p_root = Group(1, organise_test::kRoutineStudy, "Routine");
    p_root->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 1}}, "1.00cm"));
    p_root->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 2}}, "1.10cm"));
    p_root->AddItem(Leaf(organise_test::kMaternalItem, "Mother", {}, "2.00cm"));
    // A study group stored for fetus A only.
    UReportGrpItems* p_fetus_a = Group(4, organise_test::kPosStudy, "Positions");
    // The group itself carries the fetus, so it can be judged by its own qualifier without looking
    // at its leaves. Ownership of the qualifier passes to the group, hence the release.
    p_fetus_a->SetMeasQualifier(organise_test::Qualifier({{QUAL_FETUS, 1}}).release());
    p_fetus_a->AddItem(Leaf(organise_test::kPosItem, "Pos Len", {{QUAL_FETUS, 1}, {QUAL_DIST, 1}}, "4.00cm"));
    p_root->AddItem(p_fetus_a);
    // A group whose leaves match no fetus text as a whole.
    UReportGrpItems* p_sides = Group(4, organise_test::kSidePosStudy, "Sides Pos");
    // One leaf of fetus 2 and one with a side but no fetus. The group has no qualifier of its own,
    // so its leaves have to be told apart one by one.
    p_sides->AddItem(Leaf(organise_test::kSidePosItem, "Side Pos Len", {{QUAL_FETUS, 2}, {QUAL_LOC, 2}}, "5.00cm"));
    p_sides->AddItem(Leaf(organise_test::kSidePosItem, "Side Pos Len", {{QUAL_LOC, 1}}, "6.00cm"));
    p_root->AddItem(p_sides);
    ExpectGolden(Organise(*p_filter, p_root), "reportorganise/ob-twins-split.txt");
}

// Both leaves belong to a fetus, so no measured item remains for the mother. The assigned "Note"
// alone must then bring about the maternal branch.
TEST_F(ObOrganiseTest, AssignedItemsFormTheirOwnMaternalBranchWhenNothingIsLeft)
{
    auto p_filter = OpenOb(2, 1, true);
    AssignValue("Note", "7");
    UReportGrpItems* p_root = Group(1, organise_test::kRoutineStudy, "Routine");
    p_root->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 1}}, "1.00cm"));
    p_root->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 2}}, "1.10cm"));
    ExpectGolden(Organise(*p_filter, p_root), "reportorganise/ob-twins-assigned-alone.txt");
}

// With a count of 0 there is no fetus branch to receive the leaf, so even one marked as fetus 1
// goes to the maternal branch.
TEST_F(ObOrganiseTest, FetusCountZeroInSplitModeSendsEverythingToTheMaternalBranch)
{
    auto p_filter = OpenOb(0, 1, true);
    UReportGrpItems* p_root = Group(1, organise_test::kRoutineStudy, "Routine");
    p_root->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 1}}, "1.00cm"));
    ExpectGolden(Organise(*p_filter, p_root), "reportorganise/ob-no-fetus-split.txt");
}

TEST_F(ObOrganiseTest, WithoutCurrentFetusAGroupIsMovedWhole)
{
    // No fetus shown (0): the fetus branch names no fetus, so a study group
    // without a fetus of its own is moved as it is, not emptied into it.
    auto p_filter = OpenOb(1, 0, false);
    UReportGrpItems* p_root = Group(1, organise_test::kRoutineStudy, "Routine");
    UReportGrpItems* p_sides = Group(4, organise_test::kSideStudy, "Sides");
    // The group names a side but no fetus, which is the case that is moved whole when fetus 0 is
    // shown.
    p_sides->SetMeasQualifier(organise_test::Qualifier({{QUAL_LOC, 1}}).release());
    p_sides->AddItem(Leaf(organise_test::kSideItem, "Side Len", {{QUAL_LOC, 1}}, "3.00cm"));
    p_root->AddItem(p_sides);
    // The group arrives with its caption, its qualifier and its leaf unchanged, below a fetus
    // branch that has an empty caption.
    EXPECT_EQ(Organise(*p_filter, p_root), "G 1 #9703 \"Routine\"\n"
                                           "  G 1 #9700 \"\"\n"
                                           "    G 4 #9700 \"Sides\" q=\"Loc=Left\"\n"
                                           "      I #9600 t2 \"Side Len\" q=\"Loc=Left\" v=\"3.00cm\"\n");
}

TEST_F(ObOrganiseTest, MaternalCaptionIsTranslated)
{
    // The table has to exist before the organisation runs, because the caption is looked up while
    // the maternal branch is built.
    reportmgr_test::ReportNlsTable nls({{"Maternal", "Mutter"}});
    auto p_filter = OpenOb(2, 1, true);
    UReportGrpItems* p_root = Group(1, organise_test::kRoutineStudy, "Routine");
    p_root->AddItem(Leaf(organise_test::kMaternalItem, "Mother", {}, "2.00cm"));
    // The only leaf has no fetus, so the result holds a single branch, the maternal one, at index
    // 0.
    UReportGrpItems* p_result = A::OrganizeOBGrp(*p_filter, p_root);
    ASSERT_EQ(std::as_const(*p_result).GetCountOfItem(), 1);
    EXPECT_EQ(p_result->GetItemByIndex(0)->GetMaternalCaption(), "Mutter");
    delete p_result;
}

// OrganizeOBStudy moves the parts of one fetus from a study to a target and returns true once the
// study is empty. Two calls on the same study, for fetus B and then fetus A, show both answers.
TEST_F(ObOrganiseTest, StudyOfOneFetusMovesItsMatchingPartsAndReportsEmptiness)
{
    auto p_filter = OpenOb(2, 1, true);
    auto p_fetus = organise_test::Qualifier({{QUAL_FETUS, 2}});
    // The sub-group of fetus B moves whole; the other sub-group gives up its
    // fetus-B leaf and, emptied, is freed.
    UReportGrpItems* p_study = Group(4, organise_test::kSideStudy, "Sides");
    UReportGrpItems* p_of_b = Group(4, organise_test::kSideStudy, "Of B");
    p_of_b->SetMeasQualifier(organise_test::Qualifier({{QUAL_FETUS, 2}}).release());
    p_of_b->AddItem(Leaf(organise_test::kSideItem, "Side Len", {{QUAL_FETUS, 2}, {QUAL_LOC, 1}}, "1"));
    UReportGrpItems* p_mixed = Group(4, organise_test::kSideStudy, "Mixed");
    // The group has no qualifier, so its leaf decides. When that leaf has moved, the group is
    // empty and must vanish from the study, which the dump below confirms.
    p_mixed->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 2}}, "2"));
    p_study->AddItem(p_of_b);
    p_study->AddItem(p_mixed);
    p_study->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 1}}, "3"));
    UReportGrpItems target(1, 0);
    // False, because the fetus-A leaf stays behind.
    EXPECT_FALSE(A::OrganizeOBStudy(*p_filter, p_study, p_fetus.get(), &target));
    EXPECT_EQ(DumpGroup(p_study), "G 4 #9700 \"Sides\"\n  I #9604 t2 \"Fetal\" q=\"Fetus=A\" v=\"3\"\n");
    // Two items: the group "Of B", moved whole, and the single leaf taken out of "Mixed".
    EXPECT_EQ(std::as_const(target).GetCountOfItem(), 2);
    // Only the fetus-A leaf was left; a study holding only it and fetus-B
    // parts ends empty.
    UMeasQualifier fetus_a = *organise_test::Qualifier({{QUAL_FETUS, 1}});
    // The remaining leaf moves now, which makes three items in the target and leaves the study
    // empty.
    EXPECT_TRUE(A::OrganizeOBStudy(*p_filter, p_study, &fetus_a, &target));
    EXPECT_EQ(std::as_const(target).GetCountOfItem(), 3);
    // The call reports emptiness but does not free the study, so it is still deleted here.
    delete p_study;
}

// Organises a temporary group holding one study group of a twin report
// into a parent and dumps the parent.
std::string OrganiseTwinStudy(UReportDataFilterV2& filter, int32_t n_study, UReportGrpItems* p_study)
{
    // The temporary group carries the same study number as the definition looked up below. It
    // takes over p_study, so the calling test must not delete the study.
    UReportGrpItems temp(1, n_study);
    temp.AddItem(p_study);
    UReportGrpItems parent(1, 0);
    parent.SetCaption("Root");
    A::AddParentStudyItem(filter, &temp, &parent, UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_study), true);
    // The dump is taken while both local groups are alive; the parent and what it received go away
    // on return.
    return DumpGroup(&parent);
}

// The study has three qualifiers: the right side of fetus 1, the right side of fetus 2, and a left
// side that names no fetus.
TEST_F(ObOrganiseTest, TwinSideStudyIsWrappedPerFetus)
{
    auto p_filter = OpenOb(2, 1, true);
    UReportGrpItems* p_study = Group(1, organise_test::kSideStudy, "Sides");
    organise_test::AddGroupQualifier(p_study, {{QUAL_FETUS, 1}, {QUAL_LOC, 2}});
    organise_test::AddGroupQualifier(p_study, {{QUAL_FETUS, 2}, {QUAL_LOC, 2}});
    organise_test::AddGroupQualifier(p_study, {{QUAL_LOC, 1}});
    // The leaves put fetus 2 before fetus 1 while the group qualifiers list fetus 1 first, so the
    // golden dump shows which order the wrapped groups follow.
    p_study->AddItem(Leaf(organise_test::kSideItem, "Side Len", {{QUAL_FETUS, 2}, {QUAL_LOC, 2}}, "2"));
    p_study->AddItem(Leaf(organise_test::kSideItem, "Side Len", {{QUAL_FETUS, 1}, {QUAL_LOC, 2}}, "1"));
    p_study->AddItem(Leaf(organise_test::kSideItem, "Side Len", {{QUAL_LOC, 1}}, "3"));
    ExpectGolden(OrganiseTwinStudy(*p_filter, organise_test::kSideStudy, p_study),
                 "reportorganise/ob-twin-side-study.txt");
}

TEST_F(ObOrganiseTest, TwinRoutineStudySplitsByFetusAndKeepsMaternalItems)
{
    auto p_filter = OpenOb(2, 1, true);
    UReportGrpItems* p_study = Group(1, organise_test::kRoutineStudy, "Routine");
    // Only the two fetuses are listed as group qualifiers. The maternal leaf matches neither of
    // them and must still be kept.
    organise_test::AddGroupQualifier(p_study, {{QUAL_FETUS, 1}});
    organise_test::AddGroupQualifier(p_study, {{QUAL_FETUS, 2}});
    p_study->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 1}}, "1"));
    p_study->AddItem(Leaf(organise_test::kFetalItem, "Fetal", {{QUAL_FETUS, 2}}, "2"));
    // A stored maternal value carries an empty qualifier.
    UReportMeasItem* p_mother = Leaf(organise_test::kMaternalItem, "Mother", {}, "3");
    p_mother->SetMeasQualifier(new UMeasQualifier());
    p_study->AddItem(p_mother);
    ExpectGolden(OrganiseTwinStudy(*p_filter, organise_test::kRoutineStudy, p_study),
                 "reportorganise/ob-twin-routine-study.txt");
}

// Covers where a list of maternal groups goes: into a maternal group the parent already has, or
// into a new one, whose place depends on whether the study is at the top. The last two cases
// differ only in the study, a side study against a routine one.
TEST_F(ObOrganiseTest, MaternalListJoinsTheParentsMaternalGroupOrMakesOne)
{
    auto p_filter = OpenOb(2, 1, true);
    struct Case
    {
        bool bParentHasMaternal;
        bool bTop;
        int32_t nStudy;
        const char* szGolden;
    };
    const Case cases[] = {
        {true, true, organise_test::kSideStudy, "reportorganise/ob-maternal-list-parent.txt"},
        {false, false, organise_test::kSideStudy, "reportorganise/ob-maternal-list-study.txt"},
        {false, true, organise_test::kSideStudy, "reportorganise/ob-maternal-list-top-side.txt"},
        {false, true, organise_test::kRoutineStudy, "reportorganise/ob-maternal-list-top-routine.txt"},
    };
    for (const Case& c : cases)
    {
        // Names the case in a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.szGolden);
        UReportGrpItems parent(1, 0);
        if (c.bParentHasMaternal)
        {
            UReportGrpItems* p_maternal = Group(4, 0, "Earlier");
            // The flag is what marks the group as maternal. Its caption is deliberately neutral,
            // so a match by caption would not find it.
            p_maternal->SetMaternalDataFlag(true);
            parent.AddItem(p_maternal);
        }
        UReportGrpItems* p_study = Group(4, c.nStudy, "Study");
        // Different numbers and captions make the order of the two groups visible in the dump.
        std::vector<UReportGrpItems*> vec_groups{Group(4, 1, "First"), Group(4, 2, "Second")};
        // The call takes over the listed groups and empties the vector, so nothing is deleted
        // here.
        A::BuildOBArrayMaternalData(*p_filter, &parent, p_study, vec_groups, c.bTop);
        EXPECT_TRUE(vec_groups.empty());
        // The study joins the parent only after the call. While the list is being placed, the
        // parent holds at most the "Earlier" group.
        parent.AddItem(p_study);
        ExpectGolden(DumpGroup(&parent), c.szGolden);
    }
}
} // namespace
