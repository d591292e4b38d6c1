// Moves of items between report groups, the CMPR regrouping, elastography
// shell groups, qualifier lists of definitions and qualifier captions. None
// of these reads the store or the definitions.

#include "ReportFilterSupport.h"

#include "ScopedAssertRecorder.h"
#include "UMeasQualInfoWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using reportfilter_test::MakeGroup;
using reportfilter_test::MakeLeaf;
using reportfilter_test::ProbeFilter;

// Reduces a qualifier list to its texts in list order, so one vector comparison checks content,
// order and repeated entries together.
std::vector<std::string> GroupsTexts(const std::vector<UMeasQualifier>& vec_qualifiers)
{
    std::vector<std::string> vec_texts;
    for (const UMeasQualifier& qualifier : vec_qualifiers)
        vec_texts.push_back(qualifier.GetQualifier());
    return vec_texts;
}

// Reads the direct children only: a nested group counts as one entry with its own id.
std::vector<int32_t> GroupsIds(UReportGrpItems& group)
{
    std::vector<int32_t> vec_ids;
    for (UReportSingleItem* p_item : group.GetRptItems())
        vec_ids.push_back(p_item->GetId());
    return vec_ids;
}

// Expected values pass through the same parser as the input qualifiers and are mostly read back
// with GetQualifier, so comparisons do not depend on how a text was first spelled.
UMeasQualifier GroupsQualifier(const std::string& str_text)
{
    return UReportDataFilterBase::ParsedQualifier(str_text);
}
} // namespace

// With a qualifier given, the call moves the first matching item and stops, so leaf 3 stays
// although it matches too. It answers -1 when nothing matched. In this data the moved leaf has id
// 2 and also sat at position 2, so the expected 2 fits both.
TEST(ReportFilterMoves, DeputyWithQualifierMovesTheFirstMatchOnly)
{
    ProbeFilter filter(nullptr, 1);
    UReportGrpItems source(1, 0);
    UReportGrpItems target(1, 0);
    source.AddItem(new UReportGrpItems(1, 5)); // no qualifier: passed over
    source.AddItem(MakeLeaf(1, "Loc=Left"));
    source.AddItem(MakeLeaf(2, "Loc=Right"));
    source.AddItem(MakeLeaf(3, "Loc=Right"));
    UMeasQualifier right = GroupsQualifier("Loc=Right");
    EXPECT_EQ(filter.InsertDeputyItem(&target, &source, &right), 2);
    EXPECT_EQ(GroupsIds(source), (std::vector<int32_t>{5, 1, 3}));
    EXPECT_EQ(GroupsIds(target), (std::vector<int32_t>{2}));

    // A qualifier no item carries moves nothing.
    UMeasQualifier far = GroupsQualifier("Dist=Far");
    EXPECT_EQ(filter.InsertDeputyItem(&target, &source, &far), -1);
    EXPECT_EQ(GroupsIds(source), (std::vector<int32_t>{5, 1, 3}));
    EXPECT_EQ(GroupsIds(target), (std::vector<int32_t>{2}));
}

// Leaving the qualifier out moves the whole content: items go behind what the target already
// holds, in source order. The empty group 2 ends up in neither group, while group 3 survives
// because it holds a leaf.
TEST(ReportFilterMoves, DeputyWithoutQualifierDropsEmptyGroups)
{
    ProbeFilter filter(nullptr, 1);
    UReportGrpItems source(1, 0);
    UReportGrpItems target(1, 0);
    target.AddItem(MakeLeaf(9));
    source.AddItem(MakeLeaf(1));
    source.AddItem(new UReportGrpItems(4, 2)); // empty: dropped
    auto* p_full = new UReportGrpItems(4, 3);
    p_full->AddItem(MakeLeaf(4));
    source.AddItem(p_full);
    filter.InsertDeputyItem(&target, &source);
    EXPECT_EQ(std::as_const(source).GetCountOfItem(), 0);
    EXPECT_EQ(GroupsIds(target), (std::vector<int32_t>{9, 1, 3}));

    // Moving every item keeps the empty groups.
    UReportGrpItems all_source(1, 0);
    all_source.AddItem(new UReportGrpItems(4, 2));
    all_source.AddItem(MakeLeaf(1));
    UReportGrpItems all_target(1, 0);
    filter.InsertAllItems(&all_target, &all_source);
    EXPECT_EQ(GroupsIds(all_target), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(std::as_const(all_source).GetCountOfItem(), 0);
    // A null source is accepted and leaves the target's two items as they were.
    filter.InsertAllItems(&all_target, nullptr);
    EXPECT_EQ(std::as_const(all_target).GetCountOfItem(), 2);
}

// The fetus is given as a number, and 2 selects Fetus=B. Group 4 moves although its qualifier also
// names a side, so the fetus part alone decides.
TEST(ReportFilterMoves, FetusDeputyMovesTheFetusGroupsAndSetsTheirQualifiers)
{
    ProbeFilter filter(nullptr, 1);
    UReportGrpItems source(1, 0);
    source.AddItem(MakeGroup(4, 1, "Fetus=A"));
    source.AddItem(MakeGroup(4, 2, "Fetus=B"));
    source.AddItem(MakeLeaf(3, "Fetus=B")); // a leaf stays
    source.AddItem(MakeGroup(4, 4, "Fetus=B;Loc=Left"));
    UReportGrpItems target(1, 0);
    // This old entry shows that the target's list is replaced, not extended: afterwards it holds
    // one qualifier for each moved group, in the order they moved.
    target.GetGrpQualifierList().push_back(GroupsQualifier("Loc=Right"));
    filter.InsertFetusDeputyItem(&target, &source, 2);
    EXPECT_EQ(GroupsIds(target), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(GroupsIds(source), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(GroupsTexts(target.GetGrpQualifierList()),
              (std::vector<std::string>{GroupsQualifier("Fetus=B").GetQualifier(),
                                        GroupsQualifier("Fetus=B;Loc=Left").GetQualifier()}));

    // No group of that fetus: the target's list becomes empty.
    UReportGrpItems other(1, 0);
    other.GetGrpQualifierList().push_back(GroupsQualifier("Loc=Right"));
    filter.InsertFetusDeputyItem(&other, &source, 3);
    EXPECT_TRUE(other.GetGrpQualifierList().empty());
    EXPECT_EQ(GroupsIds(source), (std::vector<int32_t>{1, 3}));

    // An empty source changes nothing.
    UReportGrpItems empty(1, 0);
    UReportGrpItems kept(1, 0);
    kept.GetGrpQualifierList().push_back(GroupsQualifier("Loc=Right"));
    // The call before this one cleared the list after finding no match in a filled source; with an
    // empty source the list must be left alone.
    filter.InsertFetusDeputyItem(&kept, &empty, 1);
    EXPECT_EQ(kept.GetGrpQualifierList().size(), 1U);
}

TEST(ReportFilterMoves, NullGroupsForMergingAreReported)
{
    ProbeFilter filter(nullptr, 1);
    UReportGrpItems group(1, 0);
    // The recorder starts after the filter is built, so it holds only what the call itself
    // reports. The expected text is the failed condition word for word, so rewording that
    // condition breaks this check.
    ScopedAssertRecorder asserts;
    filter.AddSubItems4Group(nullptr, &group);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"NULL != p_target_group && NULL != p_source_group"}));
}

// Here 129679 and 129684 go to Open, 129695 and 129685 to Closing, 129686 and 129696 to Closed.
// The groups come out in that order whatever the input order, and a phase without results gets no
// group.
TEST(ReportFilterCMPR, ResultsGoToOpenClosingAndClosedGroups)
{
    struct Case
    {
        std::vector<int32_t> vecIds;
        const char* szExpected;
    };
    // In the second row Closing holds 129695 before 129685, the order in which they were added,
    // and its gq list names Loc=Left twice because each item contributes its qualifier without a
    // check for repeats. Id 5 belongs to no phase and disappears; the third row has only such ids,
    // so the bare study line is left.
    const Case cases[] = {
        {{129679, 129686},
         "G 1 #129678 \"study\"\n"
         "  G 1 #129678 \"Open\" gq=[Loc=Left]\n    I #129679 t2 \"item129679\" q=\"Loc=Left\"\n"
         "  G 1 #129678 \"Closed\" gq=[Loc=Left]\n    I #129686 t2 \"item129686\" q=\"Loc=Left\"\n"},
        {{129695, 129684, 129696, 5, 129685},
         "G 1 #129678 \"study\"\n"
         "  G 1 #129678 \"Open\" gq=[Loc=Left]\n    I #129684 t2 \"item129684\" q=\"Loc=Left\"\n"
         "  G 1 #129678 \"Closing\" gq=[Loc=Left|Loc=Left]\n"
         "    I #129695 t2 \"item129695\" q=\"Loc=Left\"\n    I #129685 t2 \"item129685\" q=\"Loc=Left\"\n"
         "  G 1 #129678 \"Closed\" gq=[Loc=Left]\n    I #129696 t2 \"item129696\" q=\"Loc=Left\"\n"},
        {{5, 6}, "G 1 #129678 \"study\"\n"},
    };
    ProbeFilter filter(nullptr, 1);
    for (const Case& c : cases)
    {
        UReportGrpItems study(1, 129678);
        study.SetCaption("study");
        // The study starts with a qualifier of its own, yet the expected study lines show no gq
        // part: regrouping empties that list.
        study.GetGrpQualifierList().push_back(GroupsQualifier("Fetus=A"));
        for (int32_t n_id : c.vecIds)
            study.AddItem(MakeLeaf(n_id, "Loc=Left"));
        filter.BuildCMPRStudy(1, 129678, &study);
        EXPECT_EQ(report_dump::DumpGroup(&study), c.szExpected) << c.vecIds.size();
    }
}

// Shell groups appear in the order their qualifiers are first met, so 1.0 comes before -0.5 and
// leaf 4 joins leaf 1. Leaf 2 has no qualifier and stays directly in the group, ahead of the shell
// groups. Leaf 5 has a qualifier without a shell, so it gets a group with an empty value in the
// caption.
TEST(ReportFilterShells, ShellGroupsFollowTheFirstOccurrenceOfTheirQualifiers)
{
    ProbeFilter filter(nullptr, 1);
    UReportGrpItems group(12, 0);
    group.SetCaption("elas");
    group.AddItem(MakeLeaf(1, "Shell=1.0"));
    group.AddItem(MakeLeaf(2));
    group.AddItem(MakeLeaf(3, "Shell=-0.5"));
    group.AddItem(MakeLeaf(4, "Shell=1.0"));
    group.AddItem(MakeLeaf(5, "Loc=Left"));
    filter.RefactorElastShellItems(&group, 12);
    const std::string str_shell_a = GroupsQualifier("Shell=1.0").GetQualifier();
    const std::string str_shell_b = GroupsQualifier("Shell=-0.5").GetQualifier();
    const char* sz_a = UMeasQualInfoWrapper::GetQualValueCaption(QUAL_SHELL, GroupsQualifier("Shell=1.0").GetValueByCategory(QUAL_SHELL));
    const char* sz_b = UMeasQualInfoWrapper::GetQualValueCaption(QUAL_SHELL, GroupsQualifier("Shell=-0.5").GetValueByCategory(QUAL_SHELL));
    // These must stop the test, because building a std::string from a null pointer below is
    // undefined.
    ASSERT_NE(sz_a, nullptr);
    ASSERT_NE(sz_b, nullptr);
    const std::string str_expected = "G 12 #0 \"elas\"\n"
                                     "  I #2 t2 \"item2\"\n"
                                     "  G 12 #0 \"Shell  " + std::string(sz_a) + "mm\"\n"
                                     "    I #1 t2 \"item1\" q=\"" + str_shell_a + "\"\n"
                                     "    I #4 t2 \"item4\" q=\"" + str_shell_a + "\"\n"
                                     "  G 12 #0 \"Shell  " + std::string(sz_b) + "mm\"\n"
                                     "    I #3 t2 \"item3\" q=\"" + str_shell_b + "\"\n"
                                     "  G 12 #0 \"Shell  mm\"\n"
                                     "    I #5 t2 \"item5\" q=\"Loc=Left\"\n";
    EXPECT_EQ(report_dump::DumpGroup(&group), str_expected);
}

// The parts nest in a fixed order: fetus, then side with Right before Left, then distance or pole.
// Two sides and four distances give 8 entries, two sides and three poles give 6. With every switch
// off the list holds one empty qualifier, so a loop over it still runs once. The fetus number
// counts only when its switch is on.
TEST(ReportFilterQualifiers, ComposeQualifierListsSidesDistancesPositionsAndPoles)
{
    struct Case
    {
        bool bLoc;
        bool bDist;
        bool bFetus;
        bool bSegment;
        int32_t nPosition;
        int32_t nFetus;
        std::vector<std::string> vecExpected;
    };
    const Case cases[] = {
        {true, true, true, false, -1, 2,
         {"Fetus=B;Loc=Right;Dist=None", "Fetus=B;Loc=Right;Dist=Near", "Fetus=B;Loc=Right;Dist=Mid",
          "Fetus=B;Loc=Right;Dist=Far", "Fetus=B;Loc=Left;Dist=None", "Fetus=B;Loc=Left;Dist=Near",
          "Fetus=B;Loc=Left;Dist=Mid", "Fetus=B;Loc=Left;Dist=Far"}},
        {true, false, false, false, -1, 1, {"Loc=Right", "Loc=Left"}},
        {false, true, false, false, -1, 1, {"Dist=None", "Dist=Near", "Dist=Mid", "Dist=Far"}},
        {false, false, false, false, -1, 1, {""}},
        {false, false, true, false, -1, 3, {"Fetus=C"}},
        {true, false, false, true, -1, 1,
         {"Loc=Right;Pole=U-Pole", "Loc=Right;Pole=M-Pole", "Loc=Right;Pole=L-Pole", "Loc=Left;Pole=U-Pole",
          "Loc=Left;Pole=M-Pole", "Loc=Left;Pole=L-Pole"}},
    };
    for (const Case& c : cases)
    {
        std::vector<UMeasQualifier> vec_list;
        UReportDataFilterBase::ComposeQualifier(vec_list, c.bLoc, c.bDist, c.bFetus, c.bSegment, c.nPosition,
                                                c.nFetus);
        std::vector<std::string> vec_expected;
        for (const std::string& str_text : c.vecExpected)
            vec_expected.push_back(GroupsQualifier(str_text).GetQualifier());
        EXPECT_EQ(GroupsTexts(vec_list), vec_expected) << c.bLoc << c.bDist << c.bFetus << c.bSegment;
    }
}

TEST(ReportFilterQualifiers, PositionSetsSplitEachQualifierByTheirProperties)
{
    std::vector<UMeasQualifier> vec_list;
    UReportDataFilterBase::ComposeQualifier(vec_list, true, false, false, false, QUAL_POSITION_THYROID, 1);
    std::vector<UMeasQualifier> vec_expected{GroupsQualifier("Loc=Right"), GroupsQualifier("Loc=Left")};
    // The wrapper itself builds the expected list from the two sides, so the test follows its
    // position table instead of repeating it.
    UMeasQualInfoWrapper::AddPositionQualifier(QUAL_POSITION_THYROID, vec_expected);
    // Without this check the comparison would also pass if the position set added nothing to
    // either list.
    ASSERT_GT(vec_expected.size(), 2U);
    EXPECT_EQ(GroupsTexts(vec_list), GroupsTexts(vec_expected));

    std::vector<UMeasQualifier> vec_two{GroupsQualifier("Loc=Right"), GroupsQualifier("Fetus=A")};
    // Each entry is replaced by three, one for each pole, so 2 entries become 6. The split does
    // not need a side: Fetus=A is divided as well.
    UReportDataFilterBase::AddSegmentQualifier(vec_two);
    std::vector<std::string> vec_texts;
    for (const char* sz : {"Loc=Right;Pole=U-Pole", "Loc=Right;Pole=M-Pole", "Loc=Right;Pole=L-Pole",
                           "Fetus=A;Pole=U-Pole", "Fetus=A;Pole=M-Pole", "Fetus=A;Pole=L-Pole"})
        vec_texts.push_back(GroupsQualifier(sz).GetQualifier());
    EXPECT_EQ(GroupsTexts(vec_two), vec_texts);
}

// The caption has a fixed order of side, pole and distance, whatever order the qualifier text
// uses, as the row starting with Dist=Mid shows. A fetus adds nothing. Dist=None adds no word but
// still leaves the separating space, so that caption ends in a blank.
TEST(ReportFilterQualifiers, CaptionsJoinSidePropertyPoleAndDistance)
{
    const auto caption = [](int n_category, int n_value) {
        const char* sz = UMeasQualInfoWrapper::GetQualValueCaption(n_category, n_value);
        return std::string(sz != nullptr ? sz : "");
    };
    struct Case
    {
        const char* szQualifier;
        std::string strExpected;
    };
    const Case cases[] = {
        {"", ""},
        {"Loc=Left", caption(QUAL_LOC, 1)},
        {"Loc=Right;Dist=Far", caption(QUAL_LOC, 2) + " " + caption(QUAL_DIST, 1)},
        {"Loc=Right;Dist=None", caption(QUAL_LOC, 2) + " "},
        {"Dist=Mid;Pole=U-Pole;Loc=Left", caption(QUAL_LOC, 1) + " " + caption(QUAL_POLE, 1) + " " + caption(QUAL_DIST, 2)},
        {"Fetus=A", ""},
    };
    ProbeFilter filter(nullptr, 1);
    for (const Case& c : cases)
        EXPECT_EQ(filter.GetQualifierCaption(GroupsQualifier(c.szQualifier)), c.strExpected) << c.szQualifier;

    // The caption goes in front of a leaf's caption; groups and items
    // without qualifier text keep theirs.
    std::unique_ptr<UReportMeasItem> p_leaf(MakeLeaf(1, "Loc=Left", "Kidney"));
    filter.AddQualifierToItemCaption(p_leaf.get());
    EXPECT_EQ(p_leaf->GetCaption(), caption(QUAL_LOC, 1) + " Kidney");
    std::unique_ptr<UReportMeasItem> p_plain(MakeLeaf(2, "", "Liver"));
    filter.AddQualifierToItemCaption(p_plain.get());
    EXPECT_EQ(p_plain->GetCaption(), "Liver");
    std::unique_ptr<UReportGrpItems> p_group(MakeGroup(4, 3, "Loc=Left"));
    filter.AddQualifierToItemCaption(p_group.get());
    EXPECT_EQ(p_group->GetCaption(), "group3");
}

// Kind 5 lies inside the range yet has no name and answers the same text as -1, so a table indexed
// by kind must keep that gap before DOC at 6.
TEST(ReportFilterQualifiers, DatingKindTexts)
{
    const std::pair<int32_t, const char*> rows[] = {{0, "LMP"}, {1, "IVF"}, {2, "PRV"}, {3, "BBT"},
                                                    {4, "EDD"}, {5, "UNDEFINED TYPE"}, {6, "DOC"}, {-1, "UNDEFINED TYPE"}};
    for (const auto& row : rows)
        EXPECT_EQ(UReportDataFilterBase::GetGAAndEDDItemStringFromType(row.first), row.second) << row.first;
}
