// Leaf items, names and saved-result counts, the header rows of the
// automatic studies, elastography shell groups and the study-level group
// operations that read the definitions.

#include "ReportFilterSupport.h"

#include "ScopedAssertRecorder.h"
#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMessage.h"
#include "UObject.h"
#include "UZScoreParamHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
using reportfilter_test::MakeGroup;
using reportfilter_test::MakeLeaf;
using reportfilter_test::ProbeFilter;
using reportfilter_test::ReportFilterFixture;
using reportmgr_test::MakeTemplate;

class ReportFilterLeafTest : public ReportFilterFixture
{
protected:
    // Opens a plain template and builds the filter on first use, unless the test has opened a
    // manager itself. The filter is built once, from the manager of that moment, so a test that
    // saves and then opens again makes its own ProbeFilter instead of calling this.
    ProbeFilter& Filter()
    {
        if (m_pManager == nullptr)
            Open(MakeTemplate("GEN", 1, 1, 9690100));
        if (!m_pFilter)
            m_pFilter = std::make_unique<ProbeFilter>(m_pManager.get(), 1);
        return *m_pFilter;
    }
    void TearDown() override
    {
        // The filter was given a raw pointer to the manager, so it goes before the base fixture
        // takes its own state down.
        m_pFilter.reset();
        // The z-score table resolves its items once from the definitions.
        UZScoreParamHolder::ReleaseInstance();
        ReportFilterFixture::TearDown();
    }
    static UBaseMeasRptStudyDef* Study(int32_t n_id)
    {
        return UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_id);
    }
    static UBaseMeasItemDefEx* Item(int32_t n_id) { return UMeasDefManagerEx::GetInstance()->GetItemById(n_id); }
    // The icon mark of a file in the test's capsule folder.
    std::string Mark(const std::string& str_file) { return "#" + m_folder.File("capsule") + "/" + str_file + "#"; }

    std::unique_ptr<ProbeFilter> m_pFilter;
};

// An item without a qualifier and one with an empty qualifier both give an empty text, so this
// cannot tell them apart.
std::string QualifierOf(const UReportSingleItem* p_item)
{
    return p_item->GetMeasQualifier() != nullptr ? p_item->GetMeasQualifier()->GetQualifier() : std::string();
}

// Groups are listed as well as leaves, since every direct child is read; the sorting test relies
// on this for 9690201.
std::vector<int32_t> LeafIds(UReportGrpItems& group)
{
    std::vector<int32_t> vec_ids;
    for (UReportSingleItem* p_item : group.GetRptItems())
        vec_ids.push_back(p_item->GetId());
    return vec_ids;
}
} // namespace

// In these rows the items with sides keep 3 results and the others 6, an unknown id included. For
// a calculated item the variables decide: 9690404 has a sided one and gives 3, while 9690402 leads
// through 9690403 to a plain item and gives 6.
TEST_F(ReportFilterLeafTest, SavedResultCountsFollowObstetricSideAndVariableRules)
{
    const std::pair<int32_t, int32_t> rows[] = {
        {9699999, 6}, // no definition
        {9690301, 6}, // general item
        {9690406, 3}, // general item measured on both sides
        {9690401, 6}, // obstetric measured item that is not a qualified one
        {9690405, 3}, // obstetric item on both sides
        {9690404, 3}, // calculated from a sided obstetric item
        {9690402, 6}, // calculated through another calculation to a plain item
    };
    for (const auto& row : rows)
        EXPECT_EQ(Filter().GetMaxSaveTimesById(row.first), row.second) << row.first;
}

// The variables of a calculation are followed from item to item, so a definition that leads back
// to itself must end the walk on that branch, or it would never finish.
TEST_F(ReportFilterLeafTest, VariablesLeadingBackOnThePathAnswerTheDefault)
{
    auto* p_loop_a = Item(9690402);
    auto* p_loop_b = Item(9690403);
    ASSERT_NE(p_loop_a, nullptr);
    ASSERT_NE(p_loop_b, nullptr);
    // B now also depends on A: A -> B -> A.
    ASSERT_TRUE(p_loop_b->AddChild(p_loop_a));
    EXPECT_EQ(Filter().GetMaxSaveTimesById(9690402), 6);
    EXPECT_EQ(Filter().GetMaxSaveTimesById(9690403), 6);
    // A loop does not hide a sided variable found further on.
    ASSERT_TRUE(p_loop_b->AddChild(Item(9690405)));
    // The walk from A reaches B, gives up on the branch back to A and goes on to 9690405, whose
    // sides bring the answer down from 6 to 3. Ending the whole search at the loop would leave 6.
    EXPECT_EQ(Filter().GetMaxSaveTimesById(9690402), 3);
}

// The words come in the order side, pole or distance, name. Dist=None adds no word and Near is
// written Prox. With bWords false the qualifier is ignored and the base name stands alone.
TEST_F(ReportFilterLeafTest, ItemNamesCarryQualifierWordsAndFixedNames)
{
    struct Case
    {
        int32_t nId;
        const char* szQualifier;
        bool bWords;
        const char* szExpected;
    };
    const Case cases[] = {
        {9690301, "Loc=Right;Dist=None;Pole=U-Pole", true, "Right U-Pole Length"},
        {9690301, "Loc=Left;Dist=Mid", true, "Left Mid Length"},
        {9690301, "Loc=Left;Dist=Near", true, "Left Prox Length"},
        {9690301, "Loc=Right;Dist=None;Pole=U-Pole", false, "Length"},
        {100216, "Loc=Left", true, "Left GA"},
        {38040, "", true, "EFW1-GA"},
        {38041, "", false, "EFW2-GA"},
        {9690304, "", true, "Half depth"},
        {112358, "", true, "ABD/ABD"},
    };
    for (const Case& c : cases)
    {
        UMeasQualifier qualifier = UReportDataFilterBase::ParsedQualifier(c.szQualifier);
        EXPECT_EQ(Filter().GetMeasItemName(c.nId, &qualifier, c.bWords), c.szExpected) << c.nId << " " << c.szQualifier;
    }
}

// An unknown id is reported, but the qualifier words are still built, so the answer is the side
// and its separating blank with no name behind them.
TEST_F(ReportFilterLeafTest, NameOfAnIdWithoutDefinitionIsReportedAndHasNoBaseName)
{
    ProbeFilter& filter = Filter();
    ScopedAssertRecorder asserts;
    UMeasQualifier qualifier = UReportDataFilterBase::ParsedQualifier("Loc=Left");
    EXPECT_EQ(filter.GetMeasItemName(9699999, &qualifier, true), "Left ");
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_item"}));
}

// The stored conditions are read at the call, not when the filter is built: the same filter
// answers ABD/ABD first and, once 3 and 2 are saved, ABD(Prox)/ABD(Mid). The text passed in is
// replaced as a whole, except for a null definition, which leaves it untouched.
TEST_F(ReportFilterLeafTest, VascularRatioCaptionTakesTheStoredConditions)
{
    ProbeFilter& filter = Filter();
    // No stored conditions and no host preset: the plain prefixes.
    std::string str_caption = "old";
    filter.GetVasRatioResultCaption(str_caption, Item(112358), "");
    EXPECT_EQ(str_caption, "ABD/ABD");
    ASSERT_TRUE(m_pManager->GetDBInterface()->SaveVasRatioRefItemCond(112358, "", 3, 2, false));
    str_caption = "old";
    filter.GetVasRatioResultCaption(str_caption, Item(112358), "");
    EXPECT_EQ(str_caption, "ABD(Prox)/ABD(Mid)");
    str_caption = "kept";
    filter.GetVasRatioResultCaption(str_caption, nullptr, "");
    EXPECT_EQ(str_caption, "kept");
}

TEST_F(ReportFilterLeafTest, DetailFlagKeepsPlaceholdersForMissingIndexes)
{
    using Results = std::vector<std::pair<int32_t, std::string>>;
    struct Case
    {
        std::vector<int32_t> vecIndexes;
        bool bDetail;
        Results expected;
    };
    // The item keeps each stored index plus one; placeholders fill the gaps
    // up to the highest stored index; index 6 is never taken.
    const Case cases[] = {
        {{0, 2}, false, {{1, "1.0000000"}, {3, "3.0000000"}}},
        {{0, 2}, true, {{1, "1.0000000"}, {2, "placeholder"}, {3, "3.0000000"}}},
        {{0, 6}, false, {{1, "1.0000000"}}},
    };
    int32_t n_item = 9690301;
    // In the first two rows the stored indexes 0 and 2 become 1 and 3, and the detail flag decides
    // whether 2 is filled by a placeholder. In the last row the value saved at index 6 is left
    // out, so the list ends at 1.
    for (const Case& c : cases)
    {
        for (int32_t n_index : c.vecIndexes)
            Save(n_item, n_index == 0 ? 1.0F : 3.0F, n_index);
        Open(MakeTemplate("GEN", 1, 1, 9690100));
        ProbeFilter filter(m_pManager.get(), 1);
        filter.SetDisplayParamFlag(false, c.bDetail);
        UReportGrpItems group(1, 0);
        UMeasQualifier qualifier;
        filter.AddMeasLeafItem(&group, Item(n_item), &qualifier, true, false);
        ASSERT_EQ(std::as_const(group).GetCountOfItem(), 1);
        auto* p_item = dynamic_cast<UReportMeasItem*>(group.GetItemByIndex(0));
        ASSERT_NE(p_item, nullptr);
        Results results;
        for (const UMeasDBData& record : p_item->GetResultItem())
            results.emplace_back(record.m_nIndex, record.m_nValidFlag == 0 ? "placeholder" : record.m_strValue);
        EXPECT_EQ(results, c.expected) << c.bDetail << " " << c.vecIndexes.back();
        // Every case saves to an item of its own, since the values of earlier cases stay in the
        // store and would mix into the next list.
        ++n_item;
    }
}

TEST_F(ReportFilterLeafTest, CardiacValuesStayAsStored)
{
    ProbeFilter& filter = Filter();
    for (const char* sz_value : {"", "72", "1.5cm", "?"})
    {
        std::string str_value = sz_value;
        filter.AppendEMINCAStudyValue(str_value, 9690501);
        EXPECT_EQ(str_value, sz_value);
    }
}

TEST_F(ReportFilterLeafTest, VTIHeaderPairsTimesWithHeartRates)
{
    Save(9690501, 72.4F, 0);
    Save(9690501, 80.6F, 1);
    // 10:00 in milliseconds, a negative time and one beyond the int range.
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9690502, 0, 13000, 36000000.0F));
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9690502, 1, 13000, -5.0F));
    // 3.0e10 is above the int limit of 2147483647, and C++ gives no defined result for converting
    // such a float to a 32-bit int.
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9690502, 2, 13000, 3.0e10F));
    // SaveOneValue does not mark the item as shown, so the test does it here.
    m_setShown.insert(9690502);
    ProbeFilter& filter = Filter();
    UReportGrpItems group(1, 0);
    filter.AddStudyItem(&group, Study(9690120));
    ASSERT_EQ(std::as_const(group).GetCountOfItem(), 1);
    const std::string str_mark = Mark("POC_HR.png");
    const std::vector<std::string> vec_expected = {"", "10:00" + str_mark + "72", "00:00" + str_mark + "81", "", "", "",
                                                   "", ""};
    EXPECT_EQ(group.GetItemByIndex(0)->GetHeaderData(), vec_expected);
    // The heart-rate item carries its rounded rates between empty texts.
    auto* p_study = static_cast<UReportGrpItems*>(group.GetItemByIndex(0));
    ASSERT_GE(std::as_const(*p_study).GetCountOfItem(), 1);
    // The item's own row is shorter than the study's: two rates and the two empty ends, without
    // filling up to six columns.
    EXPECT_EQ(p_study->GetItemByIndex(0)->GetHeaderData(), (std::vector<std::string>{"", "72", "81", ""}));
}

TEST_F(ReportFilterLeafTest, VTIHeaderOfAnEmptyGroupIsNotWritten)
{
    UReportGrpItems group(1, 0);
    Filter().RefactorVTIHeaderData(&group);
    EXPECT_TRUE(group.GetHeaderData().empty());
}

// The value saved at index 0 is 0.0, so breath 1 gets the mark. Breaths 2 to 6 have no stored
// style, and having none must not be taken for style zero. The header is written although the
// group has no items, unlike the VTI one.
TEST_F(ReportFilterLeafTest, IVCHeaderMarksTheBreathsWithStyleZero)
{
    Save(9690503, 0.0F, 0);
    ProbeFilter& filter = Filter();
    UReportGrpItems group(1, 0);
    filter.RefactorIVCHeaderData(&group);
    const std::string str_mark = Mark("POC_Lung_ventilator.png");
    EXPECT_EQ(group.GetHeaderData(), (std::vector<std::string>{"", "1" + str_mark, "2", "3", "4", "5", "6", ""}));
}

// Four lookups fail, and each one is reported and skipped rather than ending the work, so only the
// leading empty text remains.
TEST_F(ReportFilterLeafTest, FollicleHeaderReportsMissingItems)
{
    ProbeFilter& filter = Filter();
    ScopedAssertRecorder asserts;
    UReportGrpItems group(1, 0);
    filter.RefactorFLCHeaderData(&group);
    EXPECT_EQ(group.GetHeaderData(), (std::vector<std::string>{""}));
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>(4, "pItem")));
}

// The first call passes no qualifier and finds the value saved under Shell=0.0; the second asks
// for HQE=On, under which nothing was saved. Id 9699999 has no definition and is passed in both
// calls, so the list may hold such ids.
TEST_F(ReportFilterLeafTest, ElastographyDataGroupHoldsOneShellGroupPerStoredShell)
{
    Save(9690305, 1.5F, 0, "Shell=0.0");
    Open(MakeTemplate("GEN", 1, 1, 9690100));
    ProbeFilter filter(m_pManager.get(), 1);
    UReportGrpItems parent(13, 0);
    parent.SetCaption("parent");
    std::vector<int> vec_ids{9690305, 9699999};
    filter.AddElastDataItem(&parent, 77, "Elas", vec_ids, nullptr);
    report_dump::ExpectGolden(report_dump::DumpGroup(&parent), "reportfilter/elastography-shell.txt");

    // Nothing stored under the qualifier: no data group at all.
    UReportGrpItems empty_parent(13, 0);
    UMeasQualifier hqe = UReportDataFilterBase::ParsedQualifier("HQE=On");
    filter.AddElastDataItem(&empty_parent, 77, "Elas", vec_ids, &hqe);
    EXPECT_EQ(std::as_const(empty_parent).GetCountOfItem(), 0);
}

// Kind 1 takes the custom study and refuses the standard one, kind 13 does the reverse, and kind
// 12 takes neither, which is why its expected list stays empty.
TEST_F(ReportFilterLeafTest, StandardElastographyStudiesStayUnderTheirOwnRoots)
{
    Save(9690305, 1.2F, 0);
    Save(9690304, 4.0F, 0);
    Open(MakeTemplate("GEN", 1, 1, 9690100));
    ProbeFilter filter(m_pManager.get(), 1);
    for (int32_t n_kind : {1, 12, 13})
    {
        UReportGrpItems group(n_kind, 0);
        filter.AddStudyItem(&group, Study(116325));
        // The custom study is not filtered itself, but the walk keeps only
        // the results of the root's own kind.
        filter.AddStudyItem(&group, Study(9690102));
        std::vector<int32_t> vec_expected;
        if (n_kind == 1)
            vec_expected = {9690102};
        if (n_kind == 13)
            vec_expected = {116325};
        EXPECT_EQ(LeafIds(group), vec_expected) << n_kind;
    }
}

// The definition of the group's id gives both the order and the permitted ids. Operation 9690201
// moves to the front, 7 is not in the study and goes, and of the two leaves with id 9690303 one
// remains. Sorting therefore also removes items, which a caller has to expect.
TEST_F(ReportFilterLeafTest, SortingPutsItemsInDefinitionOrderAndDropsOthers)
{
    ProbeFilter& filter = Filter();
    UReportGrpItems group(1, 9690101);
    group.AddItem(MakeLeaf(9690303));
    group.AddItem(MakeLeaf(7));
    group.AddItem(MakeGroup(4, 9690201));
    group.AddItem(MakeLeaf(9690303));
    filter.SortReportItems(&group);
    EXPECT_EQ(LeafIds(group), (std::vector<int32_t>{9690201, 9690303}));

    // An operation sorts by its child items; a group of no definition stays.
    UReportGrpItems op_group(1, 9690201);
    op_group.AddItem(MakeLeaf(9690302));
    op_group.AddItem(MakeLeaf(9690301));
    filter.SortReportItems(&op_group);
    EXPECT_EQ(LeafIds(op_group), (std::vector<int32_t>{9690301, 9690302}));
    // Id 5 has no definition to sort by, so order and content stay as given.
    UReportGrpItems loose(1, 5);
    loose.AddItem(MakeLeaf(2));
    loose.AddItem(MakeLeaf(1));
    filter.SortReportItems(&loose);
    EXPECT_EQ(LeafIds(loose), (std::vector<int32_t>{2, 1}));
}

// Merging needs equal ids on both groups. New items go behind the target's own, repeats are
// dropped whether the first one came from the target or from the source itself, and the source is
// empty afterwards, the dropped items included.
TEST_F(ReportFilterLeafTest, MergingSameStudyGroupsDropsRepeatedIds)
{
    ProbeFilter& filter = Filter();
    UReportGrpItems target(1, 9690101);
    target.AddItem(MakeLeaf(9690303));
    UReportGrpItems source(1, 9690101);
    source.AddItem(MakeLeaf(9690303));
    source.AddItem(MakeLeaf(9690301));
    source.AddItem(MakeLeaf(9690301));
    filter.AddSubItems4Group(&target, &source);
    EXPECT_EQ(LeafIds(target), (std::vector<int32_t>{9690303, 9690301}));
    EXPECT_EQ(std::as_const(source).GetCountOfItem(), 0);

    // A different study id makes the call do nothing, and the other group keeps its item.
    UReportGrpItems other(1, 9690102);
    other.AddItem(MakeLeaf(1));
    filter.AddSubItems4Group(&target, &other);
    EXPECT_EQ(std::as_const(other).GetCountOfItem(), 1);
    EXPECT_EQ(LeafIds(target), (std::vector<int32_t>{9690303, 9690301}));
}

// The root itself counts, and so do groups at deeper levels. Id 4 exists in the tree but belongs
// to a leaf, so it is not found, just like the absent id 5.
TEST_F(ReportFilterLeafTest, GroupsAreFoundByIdAtAnyDepth)
{
    ProbeFilter& filter = Filter();
    UReportGrpItems root(1, 1);
    auto* p_mid = MakeGroup(4, 2);
    p_mid->AddItem(MakeGroup(4, 3));
    p_mid->AddItem(MakeLeaf(4));
    root.AddItem(p_mid);
    for (const auto& row : std::vector<std::pair<int32_t, bool>>{{1, true}, {2, true}, {3, true}, {4, false}, {5, false}})
    {
        bool b_found = false;
        filter.FindRptGroupById(&root, row.first, b_found);
        EXPECT_EQ(b_found, row.second) << row.first;
    }
}

namespace
{
// The obstetric formula preset service: which fetal-weight items reports
// show and whether the fetal weight's GA is shown.
class LeafObPreset : public UObject
{
public:
    LeafObPreset() : UObject(nullptr, 2475) {}
    // Answers through p_msg->Result, set to 0 first so that a message it does not know gets a
    // definite no. The two flags are read at each message, so a test can change them between
    // calls.
    void HandleSyncMessage(UMessage* p_msg) override
    {
        p_msg->Result = 0;
        if (p_msg->Message == 26427)
            p_msg->Result = bShowItem ? 1 : 0;
        else if (p_msg->Message == 26423)
            p_msg->Result = bShowGA ? 1 : 0;
    }
    bool bShowItem = true;
    bool bShowGA = true;
};
} // namespace

// The weight is the gate for its GA: with the item switched off nothing comes out, even though the
// GA is allowed. With both on, the GA item 38040 follows the weight directly and carries the same
// qualifier.
TEST_F(ReportFilterLeafTest, FetalWeightFollowsThePresetAndBringsItsGA)
{
    LeafObPreset preset;
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 100034, 0, 8001, 1500.0F, 2, "Fetus=A"));
    m_setShown.insert(100034);
    Open(MakeTemplate("OB", 7, 7, 9690100));
    ProbeFilter filter(m_pManager.get(), 1);
    struct Case
    {
        bool bShowItem;
        bool bShowGA;
        std::vector<std::pair<int32_t, int32_t>> vecIdsAndTypes;
    };
    const Case cases[] = {
        {false, true, {}},
        {true, false, {{100034, 6}}},
        {true, true, {{100034, 6}, {38040, 11}}},
    };
    for (const Case& c : cases)
    {
        preset.bShowItem = c.bShowItem;
        preset.bShowGA = c.bShowGA;
        UReportGrpItems group(1, 0);
        UMeasQualifier qualifier = UReportDataFilterBase::ParsedQualifier("Fetus=A");
        filter.AddMeasLeafItem(&group, Item(100034), &qualifier, true, false);
        std::vector<std::pair<int32_t, int32_t>> vec_seen;
        for (UReportSingleItem* p_item : group.GetRptItems())
            vec_seen.emplace_back(p_item->GetId(), p_item->GetType());
        EXPECT_EQ(vec_seen, c.vecIdsAndTypes) << c.bShowItem << c.bShowGA;
        // Keeps the access to index 1 valid when the comparison above has failed, since EXPECT_EQ
        // does not stop the test.
        if (vec_seen.size() == 2)
        {
            EXPECT_EQ(group.GetItemByIndex(1)->GetCaption(), "EFW1-GA");
            EXPECT_EQ(QualifierOf(group.GetItemByIndex(1)), "Fetus=A");
        }
    }
}

// Header 7 is the obstetric report; there a stored value is enough unless the caller asks for the
// display switch. Header 1 consults the switch either way. Nothing here is put into m_setShown, so
// the calls that look at the switch give 0 items.
TEST_F(ReportFilterLeafTest, DisplaySwitchIsAskedOutsideObstetricReportsOrWhenTheCallerAsks)
{
    // Stored, but never shown in reports.
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9690401, 0, 3001, 2.0F, 2, "Fetus=A"));
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9690303, 0, 3001, 2.0F, 2, "Fetus=A"));
    struct Case
    {
        int32_t nHeader;
        bool bAskDisplay;
        size_t nExpected;
    };
    const Case cases[] = {{7, false, 1}, {7, true, 0}, {1, false, 0}, {1, true, 0}};
    for (const Case& c : cases)
    {
        Open(MakeTemplate("T", c.nHeader == 7 ? 7 : 1, c.nHeader, 9690100));
        ProbeFilter filter(m_pManager.get(), 1);
        UReportGrpItems group(1, 0);
        UMeasQualifier qualifier = UReportDataFilterBase::ParsedQualifier("Fetus=A");
        filter.AddMeasLeafItem(&group, Item(9690401), &qualifier, true, c.bAskDisplay);
        EXPECT_EQ(group.GetRptItems().size(), c.nExpected) << c.nHeader << " " << c.bAskDisplay;
    }
}

// Both results share item and index and differ only in their HQE part, so they stay apart only if
// the study handles each qualifier separately.
TEST_F(ReportFilterLeafTest, ShearWaveStudyGivesHQEOffBeforeHQEOn)
{
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9690305, 0, 3001, 1.0F, 2, "Metric=E;HQE=Off"));
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9690305, 0, 3001, 2.0F, 2, "Metric=E;HQE=On"));
    m_setShown.insert(9690305);
    Open(MakeTemplate("GEN", 1, 1, 9690100));
    ProbeFilter filter(m_pManager.get(), 1);
    UReportGrpItems group(12, 0);
    group.SetCaption("parent");
    filter.AddElastStudyItem(&group, Study(116322));
    report_dump::ExpectGolden(report_dump::DumpGroup(&group), "reportfilter/shear-wave-hqe.txt");
}

// The older elastography study of the kind joins the group once: not when
// the group's tree already holds it, and not for other kinds.
TEST_F(ReportFilterLeafTest, OlderElastographyStudyJoinsTheGroupOnce)
{
    Save(9690301, 1.0F);
    Save(9690302, 2.0F);
    Open(MakeTemplate("GEN", 1, 1, 9690100));
    ProbeFilter filter(m_pManager.get(), 1);
    struct Case
    {
        int32_t nKind;
        int32_t nPresent; // a sub-group already in the tree, or 0
        const char* szExpected;
    };
    // Kind 12 belongs to study 115343 and kind 13 to 114915, and each shows one of the two saved
    // items. In the rows with a group already present, the study sits one level down under group 9
    // and has kind 1, so the check must search the whole tree and go by id, not by kind.
    const Case cases[] = {
        {12, 0,
         "G 12 #0 \"parent\"\n  G 12 #115343 \"Old shear wave\"\n"
         "    I #9690301 t2 \"Length\" v=\"1.00cm\" u=\"cm\" m=0 r=[1:1.0000000:2]\n"},
        {13, 0,
         "G 13 #0 \"parent\"\n  G 13 #114915 \"Old strain\"\n"
         "    I #9690302 t2 \"Width\" v=\"2.00cm\" u=\"cm\" m=0 r=[1:2.0000000:2]\n"},
        {12, 115343, "G 12 #0 \"parent\"\n  G 1 #9 \"present\"\n    G 1 #115343 \"present\"\n"},
        {13, 114915, "G 13 #0 \"parent\"\n  G 1 #9 \"present\"\n    G 1 #114915 \"present\"\n"},
        {1, 0, "G 1 #0 \"parent\"\n"},
    };
    for (const Case& c : cases)
    {
        UReportGrpItems group(c.nKind, 0);
        group.SetCaption("parent");
        if (c.nPresent != 0)
        {
            auto* p_outer = new UReportGrpItems(1, 9);
            p_outer->SetCaption("present");
            auto* p_inner = new UReportGrpItems(1, c.nPresent);
            p_inner->SetCaption("present");
            p_outer->AddItem(p_inner);
            group.AddItem(p_outer);
        }
        filter.AddElasRptOldStudy2Group(&group, nullptr, c.nKind);
        EXPECT_EQ(report_dump::DumpGroup(&group), c.szExpected) << c.nKind << " " << c.nPresent;
    }
}

// A fetal heart item's z-scores against the BPD and FL tables carry the
// table's label in the report, not in the detailed one; without the
// patient's age there is no z-score against the GA table.
TEST_F(ReportFilterLeafTest, ObstetricZScoresAreLabelledByTheirTable)
{
    // Drops a table that may have been resolved from other definitions before this test; the
    // Instance call below then gets a fresh one.
    UZScoreParamHolder::ReleaseInstance();
    Save(9690701, 0.42F);
    Save(110514, 6.2F);
    Save(110517, 4.5F);
    Open(MakeTemplate("GEN", 1, 1, 9690100));
    UZScoreParamHolder* p_holder = UZScoreParamHolder::Instance();
    ASSERT_TRUE(p_holder->HasParam(9690701));
    const UZScoreCoeff* p_bpd = p_holder->GetBPDCoeff(9690701);
    const UZScoreCoeff* p_fl = p_holder->GetFLCoeff(9690701);
    ASSERT_TRUE(p_bpd != nullptr && p_fl != nullptr);
    // The reference is linear in logarithms: z is ln(value) minus (a + b * ln(ref)), divided by c.
    // The saved 6.2 and 4.5 serve as the BPD and FL references for the value 0.42.
    const auto z = [](double d_value, double d_ref, const UZScoreCoeff* p_coeff) {
        return (std::log(d_value) - (p_coeff->a + p_coeff->b * std::log(d_ref))) / p_coeff->c;
    };
    struct Case
    {
        int32_t nIndex;
        bool bDetail;
        const char* szLabel;
        double dZ;
    };
    const Case cases[] = {
        {93, false, "(Z-BPD)", z(0.42, 6.2, p_bpd)},
        {94, false, "(Z-FL)", z(0.42, 4.5, p_fl)},
        {93, true, "", z(0.42, 6.2, p_bpd)},
        {94, true, "", z(0.42, 4.5, p_fl)},
    };
    for (const Case& c : cases)
    {
        ProbeFilter filter(m_pManager.get(), 1);
        filter.SetDisplayParamFlag(false, c.bDetail);
        UMeasQualifier none;
        const std::string str_text = filter.GetMeasData(9690701, c.nIndex, &none, false, false);
        const size_t n_label = std::string(c.szLabel).size();
        // Guards the subtraction in substr: sizes are unsigned, so a text shorter than the label
        // would wrap round. It also demands some text in the detailed rows, where the label is
        // empty.
        ASSERT_GT(str_text.size(), n_label) << c.nIndex << " " << c.bDetail;
        EXPECT_EQ(str_text.substr(str_text.size() - n_label), c.szLabel) << str_text;
        char* p_end = nullptr;
        const std::string str_number = str_text.substr(0, str_text.size() - n_label);
        const double d_shown = std::strtod(str_number.c_str(), &p_end);
        // The whole rest must parse as a number, so a label left in the detailed text would fail
        // here.
        EXPECT_EQ(*p_end, '\0') << str_text;
        // Rounding to two decimals may shift the value by 0.005, and the small extra covers float
        // inaccuracy.
        EXPECT_NEAR(d_shown, c.dZ, 0.0051) << str_text;
        EXPECT_EQ(str_number.size() - str_number.find('.'), 3U) << "two decimals: " << str_text;
        UMeasQualifier ga_none;
        EXPECT_EQ(filter.GetMeasData(9690701, 95, &ga_none, false, false), "") << c.bDetail;
    }
}

// A shear-wave operation gives its HQE-off and HQE-on groups under the
// operation's full name in a shear-wave group only; an ordinary operation adds
// nothing there.
TEST_F(ReportFilterLeafTest, ShearWaveOperationGivesHQEGroupsOnlyInAShearWaveGroup)
{
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9690307, 0, 3001, 1.0F, 2, "Metric=E;HQE=Off"));
    ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pLive, 9690307, 0, 3001, 2.0F, 2, "Metric=E;HQE=On"));
    m_setShown.insert(9690307);
    Open(MakeTemplate("GEN", 1, 1, 9690100));
    ProbeFilter filter(m_pManager.get(), 1);
    struct Case
    {
        int32_t nKind;
        int32_t nOp;
        const char* szExpected;
    };
    // Both groups keep the operation's id and differ in caption: HQE=Off has the plain name,
    // HQE=On gets (HQE On) added. The other rows change one thing at a time, the kind or the
    // operation, and leave the parent bare.
    const Case cases[] = {
        {12, 9690210,
         "G 12 #0 \"parent\"\n"
         "  G 12 #9690210 \"ELA SW op\"\n"
         "    I #9690307 t2 \"E\" q=\"Metric=E;HQE=Off\" v=\"1.00cm\" u=\"cm\" m=0 r=[1:1.0000000:2]\n"
         "  G 12 #9690210 \"ELA SW op(HQE On)\"\n"
         "    I #9690307 t2 \"E\" q=\"Metric=E;HQE=On\" v=\"2.00cm\" u=\"cm\" m=0 r=[1:2.0000000:2]\n"},
        {1, 9690210, "G 1 #0 \"parent\"\n"},
        {13, 9690210, "G 13 #0 \"parent\"\n"},
        {12, 9690201, "G 12 #0 \"parent\"\n"},
    };
    for (const Case& c : cases)
    {
        UReportGrpItems group(c.nKind, 0);
        group.SetCaption("parent");
        const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(c.nOp);
        ASSERT_NE(p_op, nullptr) << c.nOp;
        filter.AnalyseReportOpItem(&group, p_op);
        EXPECT_EQ(report_dump::DumpGroup(&group), c.szExpected) << c.nKind << " " << c.nOp;
    }
}

// By the rules tested for BuildCMPRStudy the three saved ids fall into Open, Closing and Closed,
// so every phase has a stored result, this time reached through AddStudyItem.
TEST_F(ReportFilterLeafTest, CMPRStudyAddsCompanionsAndRegroupsThem)
{
    Save(129679, 1.0F);
    Save(129685, 2.0F);
    Save(129686, 3.0F);
    Open(MakeTemplate("GEN", 1, 1, 9690100));
    ProbeFilter filter(m_pManager.get(), 1);
    UReportGrpItems group(1, 0);
    group.SetCaption("parent");
    filter.AddStudyItem(&group, Study(129678));
    report_dump::ExpectGolden(report_dump::DumpGroup(&group), "reportfilter/cmpr-study.txt");
}

// The question mark stands in for the missing calculated value, with the unit still behind it.
// Either an HTML template or the keep-empty argument is enough to give an empty text instead.
TEST_F(ReportFilterLeafTest, EmptyCalculatedValueShowsAQuestionMarkOutsideHtmlTemplates)
{
    struct Case
    {
        bool bHtml;
        bool bKeepEmpty;
        const char* szExpected;
    };
    const Case cases[] = {{false, false, "?cm"}, {true, false, ""}, {false, true, ""}};
    for (const Case& c : cases)
    {
        UReportTemplate report_template = MakeTemplate("GEN", 1, 1, 9690100);
        report_template.SetHtmlReportTemplate(c.bHtml);
        Open(report_template);
        ProbeFilter filter(m_pManager.get(), 1);
        UMeasQualifier qualifier;
        EXPECT_EQ(filter.GetMeasData(9690304, 52, &qualifier, false, c.bKeepEmpty), c.szExpected)
            << c.bHtml << c.bKeepEmpty;
        // A measured item without a value stays empty.
        EXPECT_EQ(filter.GetMeasData(9690303, 52, &qualifier, false, c.bKeepEmpty), "");
    }
}

// A bad request must be reported and still return: index 99 gives an empty text and a null item
// adds nothing. The recorder is cleared between requests, so each check sees the reports of its
// own call. For id 0 just the first report is compared.
TEST_F(ReportFilterLeafTest, BrokenValueRequestsAreReported)
{
    ProbeFilter& filter = Filter();
    UMeasQualifier qualifier;
    ScopedAssertRecorder asserts;
    EXPECT_EQ(filter.GetMeasData(9690303, 99, &qualifier, false, false), "");
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    asserts.Clear();
    filter.GetMeasData(0, 1, &qualifier, false, false);
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported().front(), "meas_id > 0");
    asserts.Clear();
    UReportGrpItems group(1, 0);
    filter.AddMeasLeafItem(&group, nullptr, &qualifier, true, false);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_meas_item"}));
    EXPECT_EQ(std::as_const(group).GetCountOfItem(), 0);
    asserts.Clear();
    filter.AddStudyItem(&group, nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"p_rpt_study"}));
}

// The expected answer is worked out from the manager's own list, so the test holds whichever items
// are in it. An item outside the list gives the text false, not an empty one.
TEST_F(ReportFilterLeafTest, AverageGAMembershipAnswersTrueOrFalse)
{
    ProbeFilter& filter = Filter();
    UMeasQualifier qualifier;
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    p_avg->InitAvgCalcList();
    const std::vector<int32_t> vec_list = p_avg->GetAvgCalcList();
    for (int32_t n_id : {9690303, 100034})
    {
        const bool b_member = std::find(vec_list.begin(), vec_list.end(), n_id) != vec_list.end();
        EXPECT_EQ(filter.GetMeasData(n_id, 58, &qualifier, false, false), b_member ? "true" : "false") << n_id;
    }
}
