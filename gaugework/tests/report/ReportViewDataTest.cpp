// The report view data: lines, measurement lines, groups and the whole
// report, with their defaults, copies, ownership and the edge lists of
// their indexes, counts and mean methods.

#include "NLSTranslate.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "UMeasDBData.h"
#include "UMeasPatientInfoViewData.h"
#include "UMeasQualifier.h"
#include "UMeasUtility4App.h"
#include "UReportGrpItems.h"
#include "UReportIMTData.h"
#include "UReportMeasItem.h"
#include "UReportViewData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts the groups and tables the view data frees.
int& ViewDataDestroyed()
{
    // Returning a reference to the static lets a test reset the counter as well as read it. The
    // value carries over between tests in one run, so a test has to set it to 0 before counting.
    static int s_nDestroyed = 0;
    return s_nDestroyed;
}

// The counting types add 1 from their destructors, so a deletion through a base pointer by the
// owning group or view is seen as well.
class CountedGroup : public UReportGrpItems
{
public:
    CountedGroup() : UReportGrpItems(1, 0) {}
    ~CountedGroup() override { ++ViewDataDestroyed(); }
};

class CountedLine : public UReportSingleItem
{
public:
    CountedLine() : UReportSingleItem(1) {}
    ~CountedLine() override { ++ViewDataDestroyed(); }
};

class CountedTable : public UReportIMTData
{
public:
    ~CountedTable() override { ++ViewDataDestroyed(); }
};

// Freeing the result adds 2 to the counter, one for the group and one for its line. The caller
// owns the group until it hands it to a view.
CountedGroup* GroupWithOneLine()
{
    auto* p_group = new CountedGroup();
    p_group->AddItem(new CountedLine());
    return p_group;
}

// The parameter type matters: GetCountOfItem called through a UReportSingleItem reference answers
// 0 even for a filled group.
int Count(const UReportGrpItems& group) { return group.GetCountOfItem(); }

std::vector<int32_t> IdsOf(const UReportGrpItems& group)
{
    std::vector<int32_t> ids;
    // The index stays below the count, so GetItemByIndex does not return null here and reports no
    // assertion.
    for (int32_t i = 0; i < Count(group); ++i)
        ids.push_back(group.GetItemByIndex(i)->GetId());
    return ids;
}
} // namespace

TEST(ReportViewDataTest, AFreshLineHasTheDocumentedDefaults)
{
    const UReportSingleItem item(7);
    EXPECT_EQ(item.GetMaxSaveTimes(), 6);
    EXPECT_EQ(item.GetId(), 7);
    EXPECT_TRUE(item.GetGuid().IsNull());
    EXPECT_EQ(item.GetType(), 1);
    EXPECT_EQ(item.GetMeasMethodNum(), -1);
    EXPECT_EQ(item.GetMeasQualifier(), nullptr);
    EXPECT_EQ(item.GetItemLevel(), 0);
    EXPECT_FALSE(item.HasMaternalData());
    EXPECT_FALSE(item.GetAnalyzeFlag());
    EXPECT_FALSE(item.GetLRProperty());
    // -1 is what getParameter gives for a key that is not set, so each key is checked with
    // HasParameter as well. The loop starts at the negative key -1.
    for (int32_t n_key = -1; n_key <= 23; ++n_key)
    {
        EXPECT_EQ(item.getParameter(n_key), -1) << n_key;
        EXPECT_FALSE(item.HasParameter(n_key)) << n_key;
    }

    const UGUID uid;
    const UReportSingleItem by_guid(uid);
    EXPECT_EQ(by_guid.GetGuid(), uid);
    // A line built from a GUID has no numeric id, and GetId then gives 0.
    EXPECT_EQ(by_guid.GetId(), 0);

    const UReportMeasItem meas(9);
    EXPECT_EQ(meas.GetType(), 2);
    EXPECT_TRUE(meas.GetMethodDisplayFlag());
    EXPECT_FALSE(meas.GetHasOBZScore());
    EXPECT_TRUE(meas.GetFinalValue().empty());
    UReportMeasItem meas_copy(meas);
    // The measurement line was given no value and still answers true, while the plain line below
    // answers false. The answer depends on the kind of line, not on a value being there.
    EXPECT_TRUE(meas_copy.HasExportValidData());
    UReportSingleItem plain(1);
    EXPECT_FALSE(plain.HasExportValidData());
    EXPECT_EQ(plain.GetCountOfItem(), 0);
    EXPECT_EQ(plain.GetRptDataType(), 0);
}

TEST(ReportViewDataTest, ParametersCopiesAndQualifiersAreKeptApart)
{
    UReportSingleItem item(3);
    // Storing -1 is the same as not setting the key: HasParameter stays false afterwards.
    item.setParameter(5, -1);
    EXPECT_FALSE(item.HasParameter(5));
    EXPECT_EQ(item.getParameter(5), -1);
    item.setParameter(4, 1);
    item.setParameter(4, 2);
    EXPECT_TRUE(item.HasParameter(4));
    EXPECT_EQ(item.getParameter(4), 2);
    // The line takes ownership of the qualifier, so the test does not delete it.
    item.SetMeasQualifier(new UMeasQualifier("Loc=Left"));
    item.SetCaption("BPD");
    item.AddHeaderData("head");

    // Copy construction and assignment differ: the copy constructor leaves the parameters out,
    // while the assignment further down carries key 4 over. Both give the new line a qualifier
    // object of its own.
    const UReportSingleItem copied(item);
    EXPECT_FALSE(copied.HasParameter(4)) << "a copy starts without parameters";
    EXPECT_EQ(copied.GetCaption(), "BPD");
    EXPECT_EQ(copied.GetHeaderData(), std::vector<std::string>{"head"});
    ASSERT_NE(copied.GetMeasQualifier(), nullptr);
    EXPECT_NE(copied.GetMeasQualifier(), item.GetMeasQualifier());
    EXPECT_EQ(copied.GetMeasQualifier()->GetQualifier(), "Loc=Left");

    UReportSingleItem assigned(8);
    assigned = item;
    EXPECT_EQ(assigned.getParameter(4), 2) << "an assigned line takes the parameters";
    ASSERT_NE(assigned.GetMeasQualifier(), nullptr);
    EXPECT_NE(assigned.GetMeasQualifier(), item.GetMeasQualifier());
    // Clearing the source after the assignment shows that the two lines do not share the object.
    // With a shared pointer, the read through the assigned line below would touch a freed
    // qualifier.
    item.ClearMeasQualifier();
    EXPECT_EQ(item.GetMeasQualifier(), nullptr);
    EXPECT_EQ(assigned.GetMeasQualifier()->GetQualifier(), "Loc=Left") << "the copy's own survives";

    // Assigning a line without a qualifier drops the one held.
    assigned = item;
    EXPECT_EQ(assigned.GetMeasQualifier(), nullptr);

    UMeasDBData record;
    record.SetIndex(0);
    record.SetValueStr("1.5");
    // The single record becomes a result list of one entry, and its index is set to 1 although the
    // record came with 0. The value text is kept.
    item.SetResultItem(record);
    ASSERT_EQ(item.GetResultItem().size(), 1U);
    EXPECT_EQ(item.GetResultItem()[0].GetIndex(), 1);
    EXPECT_EQ(item.GetResultItem()[0].GetValueStr(), "1.5");
}

TEST(ReportViewDataTest, MeanMethodsGiveTheirValueIndexAndText)
{
    struct Case
    {
        int32_t nMethod;
        int32_t nIndex;
        bool bReported;
    };
    // Methods 0 and 1 have indexes of their own, and 2 and 3 share 52. The values on either side,
    // -1 and 4, fall back to 53, which is also the proper index of method 0, so only the reported
    // assertion tells the two situations apart.
    const Case cases[] = {{-1, 53, true}, {0, 53, false}, {1, 54, false},
                          {2, 52, false}, {3, 52, false}, {4, 53, true}};
    for (const Case& c : cases)
    {
        // A new recorder for each case keeps one case's assertion out of the next one's list. The
        // recorded text is the asserted condition, here the literal false.
        ScopedAssertRecorder asserts;
        UReportSingleItem item(1);
        item.SetMeasMeanMethod(c.nMethod);
        EXPECT_EQ(item.GetRawMeasMeanMethod(), c.nIndex) << c.nMethod;
        EXPECT_EQ(asserts.Reported(), c.bReported ? std::vector<std::string>{"false"} : std::vector<std::string>{})
            << c.nMethod;
    }
}

TEST(ReportViewDataTest, MeanMethodTextsFollowTheItemKind)
{
    ScopedNlsTable nls;
    // Only these three keys are translated. "Max", "Min" and the two "Calc" texts have no entry
    // and come back unchanged, while "Avg" becomes "Mittel" and "*" becomes "Stern".
    static const char block[] = "Last\0Letzter\0Avg\0Mittel\0*\0Stern\0";
    NLSSetup(block, sizeof(block) - 1);
    struct Case
    {
        int32_t nMethod;
        const char* szMeasured;
        const char* szCalculated;
    };
    // For measured items, methods outside the range, such as -1 and 11, give an empty text, and 4
    // and 10 give the translated star. For calculated items only 0 and 1 have a text of their own,
    // and the other methods listed give the star.
    const Case cases[] = {{-1, "", "Stern"},
                          {0, "Letzter", "Calc after Mean"},
                          {1, "Mittel", "Mean after Calc"},
                          {2, "Max", "Stern"},
                          {3, "Min", "Stern"},
                          {4, "Stern", "Stern"},
                          {10, "Stern", "Stern"},
                          {11, "", "Stern"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(UMeasUtility4App::GetStringByMethod(c.nMethod), c.szMeasured) << c.nMethod;
        EXPECT_EQ(UMeasUtility4App::GetStringByCalcMethod(c.nMethod), c.szCalculated) << c.nMethod;
        UReportMeasItem item(1);
        item.SetMeasMeanMethod(c.nMethod);
        EXPECT_EQ(item.GetMeasMeanMethod(), c.szMeasured) << c.nMethod;
        // Changing only the item type to 9 switches the same line from the measured text to the
        // calculated one. The text is worked out on each call from the method and the current
        // type, so it is not fixed when the method is set.
        item.SetItemType(9);
        EXPECT_EQ(item.GetMeasMeanMethod(), c.szCalculated) << c.nMethod;
    }
}

TEST(ReportViewDataTest, AFreshGroupHasTheDocumentedDefaults)
{
    UReportGrpItems group(3, 42);
    EXPECT_EQ(group.GetType(), 4);
    EXPECT_EQ(group.GetGroupType(), 3);
    EXPECT_EQ(group.GetId(), 42);
    EXPECT_EQ(group.GetColumnNum(), 1);
    EXPECT_EQ(group.GetRptDataType(), 1);
    EXPECT_FALSE(group.GetExpandFlag());
    EXPECT_FALSE(group.GetInseparableFlag());
    EXPECT_FALSE(group.GetTopStudyFlag());
    EXPECT_FALSE(group.GetOverviewImgFlag());
    EXPECT_FALSE(group.GetHasSpecialLetter());
    EXPECT_EQ(Count(group), 0);
    EXPECT_FALSE(group.HasData());
    // The group id and the line id are one value: GetId follows SetGroupId.
    group.SetGroupId(43);
    EXPECT_EQ(group.GetId(), 43);

    // Through a line pointer the inherited count keeps answering 0.
    group.AddItem(new UReportSingleItem(1));
    UReportSingleItem& as_line = group;
    EXPECT_EQ(as_line.GetCountOfItem(), 0);
    EXPECT_EQ(Count(group), 1);
    // The data type, unlike the count, is answered by the group even through a line reference: 1
    // here, where a plain line gives 0.
    EXPECT_EQ(as_line.GetRptDataType(), 1);
}

TEST(ReportViewDataTest, InsertRemoveAndIndexEdges)
{
    struct InsertCase
    {
        int32_t nIndex;
        std::vector<int32_t> after; // ids once 9 is inserted into 1, 2, 3
    };
    // An index from 0 to 2 puts the new line before the one at that place. The count itself,
    // anything above it and any negative index tried here append: both 1000 and -1 give 1, 2, 3,
    // 9.
    const InsertCase inserts[] = {{0, {9, 1, 2, 3}},    {1, {1, 9, 2, 3}},   {2, {1, 2, 9, 3}},
                                  {3, {1, 2, 3, 9}},    {1000, {1, 2, 3, 9}}, {-1, {1, 2, 3, 9}},
                                  {-1000, {1, 2, 3, 9}}};
    for (const InsertCase& c : inserts)
    {
        UReportGrpItems group(1, 0);
        for (int32_t n_id : {1, 2, 3})
            group.AddItem(new UReportSingleItem(n_id));
        group.InsertItem(new UReportSingleItem(9), c.nIndex);
        EXPECT_EQ(IdsOf(group), c.after) << c.nIndex;
    }

    struct RemoveCase
    {
        int32_t nIndex;
        int32_t nRemovedId; // 0: null
        std::vector<int32_t> after;
    };
    // Valid places run from 0 to 2. Index 3, one past the end, and the indexes further out give
    // null and leave the group as it was.
    const RemoveCase removes[] = {
        {-1, 0, {1, 2, 3}}, {0, 1, {2, 3}}, {2, 3, {1, 2}}, {3, 0, {1, 2, 3}}, {1000, 0, {1, 2, 3}}};
    for (const RemoveCase& c : removes)
    {
        UReportGrpItems group(1, 0);
        for (int32_t n_id : {1, 2, 3})
            group.AddItem(new UReportSingleItem(n_id));
        // RemoveItem hands the line back without deleting it, so the caller has to free it. The
        // unique_ptr does that and also accepts the null of a failed removal.
        std::unique_ptr<UReportSingleItem> p_removed(group.RemoveItem(c.nIndex));
        EXPECT_EQ(p_removed ? p_removed->GetId() : 0, c.nRemovedId) << c.nIndex;
        EXPECT_EQ(IdsOf(group), c.after) << c.nIndex;
    }

    // One index below the range, the first one past the end and one far beyond. Each gives null
    // and also reports the range condition.
    const int32_t gets[] = {-1, 3, 100};
    for (int32_t n_index : gets)
    {
        ScopedAssertRecorder asserts;
        UReportGrpItems group(1, 0);
        for (int32_t n_id : {1, 2, 3})
            group.AddItem(new UReportSingleItem(n_id));
        EXPECT_EQ(group.GetItemByIndex(n_index), nullptr) << n_index;
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"nIndex >=0 && nIndex < GetCountOfItem()"});
    }
}

TEST(ReportViewDataTest, HasDataLooksThroughSubGroups)
{
    UReportGrpItems parent(1, 0);
    auto* p_sub = new UReportGrpItems(4, 0);
    // The parent owns the sub-group from here on. The raw pointer stays usable for adding items
    // later because the parent keeps the same object and not a copy.
    parent.AddItem(p_sub);
    EXPECT_FALSE(parent.HasData()) << "an empty sub-group holds no data";
    p_sub->AddItem(new UReportGrpItems(4, 0));
    EXPECT_FALSE(parent.HasData());
    // The answer turns true two levels down as soon as a real line is present. The line needs no
    // value for that, whereas groups nested in groups do not count as data.
    p_sub->AddItem(new UReportMeasItem(5));
    EXPECT_TRUE(parent.HasData());
}

TEST(ReportViewDataTest, GroupQualifiersMergeByText)
{
    UReportGrpItems group(1, 0);
    std::vector<UMeasQualifier> first = {UMeasQualifier("Loc=Left"), UMeasQualifier("Loc=Right")};
    group.SetGrpQualiferList(first);
    UMeasQualifier rebuilt;
    // This qualifier is built from a category and not from text, so a match shows that the
    // comparison uses the text GetQualifier produces.
    rebuilt.SetValueByCategory(QUAL_LOC, 1); // its text is made from the category
    std::vector<UMeasQualifier> second = {rebuilt, UMeasQualifier("Loc=Left"), UMeasQualifier("Fetus=A")};
    // The second call adds to the list and does not replace it. Of its three entries only
    // "Fetus=A" is new by text, so the list grows from 2 to 3 and the earlier order is kept.
    group.SetGrpQualiferList(second);
    std::vector<std::string> texts;
    for (const UMeasQualifier& q : group.GetGrpQualifierList())
        texts.push_back(q.GetQualifier());
    EXPECT_EQ(texts, (std::vector<std::string>{"Loc=Left", "Loc=Right", "Fetus=A"}));
    EXPECT_EQ(group.GetGrpQualifierList()[2].GetFetusQualifier(), 1) << "copies are parsed";
    group.ClearQualifierList();
    EXPECT_TRUE(group.GetGrpQualifierList().empty());
}

TEST(ReportViewDataTest, TheViewDataKeepsOnlyGroupsWithItemsAndGrowsBeforeItFills)
{
    // The inner block ends the view's life before the last check, so that everything the view owns
    // has been counted by then.
    ViewDataDestroyed() = 0;
    {
        UReportViewData view;
        EXPECT_EQ(view.GetCountOfGrp(), 0);
        EXPECT_EQ(view.GetGroupCapacity(), 50);
        EXPECT_EQ(view.GetPackType(), UNDEF_MEAS_PACK);

        // AddMeasGroup takes ownership even when it rejects a group, so a caller must not use or
        // delete an empty group after passing it in.
        view.AddMeasGroup(new CountedGroup());
        EXPECT_EQ(ViewDataDestroyed(), 1) << "an empty group is deleted at once";
        EXPECT_EQ(view.GetCountOfGrp(), 0);
        view.AddMeasGroup(nullptr);
        EXPECT_EQ(view.GetCountOfGrp(), 0);

        // A parent whose only item is an empty group still has one item.
        auto* p_parent = new CountedGroup();
        p_parent->AddItem(new CountedGroup());
        EXPECT_FALSE(p_parent->HasData());
        // The view goes by the number of direct items, not by HasData, which is why a parent that
        // answers false to HasData is still kept.
        view.AddMeasGroup(p_parent);
        EXPECT_EQ(view.GetCountOfGrp(), 1);

        // Starting at 1 accounts for the parent already held: 48 more groups make 49, one below
        // the capacity, and nothing has grown yet.
        for (int i = 1; i < 49; ++i)
            view.AddMeasGroup(GroupWithOneLine());
        EXPECT_EQ(view.GetCountOfGrp(), 49);
        EXPECT_EQ(view.GetGroupCapacity(), 50);
        // The 50th group fills the last place, and the capacity doubles to 100 at that moment, not
        // when a 51st arrives. At least one place therefore stays free.
        view.AddMeasGroup(GroupWithOneLine());
        EXPECT_EQ(view.GetCountOfGrp(), 50);
        EXPECT_EQ(view.GetGroupCapacity(), 100);
        // Growing moves the pointers without touching the groups: the first one is still the same
        // object, and the destroyed count has not changed.
        EXPECT_EQ(view.GetMeasGrpData(0), p_parent);
        EXPECT_EQ(ViewDataDestroyed(), 1);

        // The limit is the count, not the capacity: 99 lies inside the 100 places but beyond the
        // 50 groups, so it is refused just as -1 and 50 are.
        for (int32_t n_index : {-1, 50, 99})
        {
            ScopedAssertRecorder asserts;
            EXPECT_EQ(view.GetMeasGrpData(n_index), nullptr) << n_index;
            EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"nIndex >= 0 && nIndex < m_nCountOfGrp"});
        }
        view.AddIMTData(new CountedTable());
        // A null table is ignored, so the list holds one entry after two calls.
        view.AddIMTData(nullptr);
        EXPECT_EQ(view.GetIMTData().size(), 1U);
    }
    // 1 empty group; the parent and its sub-group; 49 groups of one line
    // each (group and line); one table.
    EXPECT_EQ(ViewDataDestroyed(), 1 + 2 + 49 * 2 + 1);
}

TEST(ReportViewDataTest, ValueTypesMapToTableIndexes)
{
    struct Case
    {
        int32_t nType;
        int32_t nIndex;
        bool bReported;
    };
    // Types 1 to 15 map to the index one lower, so 15 gives 14. Any other type tried gives 0,
    // which is also the answer for type 1, so only the assertion shows that the type was out of
    // range.
    const Case cases[] = {{1, 0, false},  {2, 1, false},  {15, 14, false}, {0, 0, true},
                          {16, 0, true},  {53, 0, true},  {54, 0, true},   {-1, 0, true}};
    for (const Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        EXPECT_EQ(ReportValueTypeToIndex(c.nType), c.nIndex) << c.nType;
        EXPECT_EQ(asserts.Count(), c.bReported ? 1U : 0U) << c.nType;
    }
}

TEST(ReportViewDataTest, HistoryListsAreAppendedToTheCallersLists)
{
    UIVFMeasInfo row;
    row.m_nIndex = 2;
    row.m_nSide = 1;
    // Indexing the map with 7 creates the column, and the entry pushed here is what makes the call
    // to back() on the next line valid.
    row.m_mapColumns[7].push_back(UReportHistValue());
    row.m_mapColumns[7].back().m_dValue = 1.25;
    std::vector<UIVFMeasInfo> lists[8];
    for (int i = 0; i < 8; ++i)
    {
        lists[i].push_back(row);
        // Giving each list its own number makes the eight arguments distinguishable, so two lists
        // swapped in SetIVFHistData or GetIVFHistData would be noticed.
        lists[i].back().m_nIndex = i;
    }
    UReportViewData view;
    view.SetIVFHistData(lists[0], lists[1], lists[2], lists[3], lists[4], lists[5], lists[6], lists[7]);
    std::vector<UIVFMeasInfo> out[8];
    // Reading twice into the same lists has to leave two rows in each, one per call. If the getter
    // replaced the contents, the size would stay at 1.
    for (int n_call = 0; n_call < 2; ++n_call)
        view.GetIVFHistData(out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7]);
    for (int i = 0; i < 8; ++i)
    {
        // A fatal check is used because the lines below index both rows.
        ASSERT_EQ(out[i].size(), 2U) << i;
        EXPECT_EQ(out[i][0], lists[i][0]);
        EXPECT_EQ(out[i][1].m_nIndex, i) << "positions are kept";
    }

    std::vector<UIVFMeasInfo> pw_left{row};
    std::vector<std::vector<UIVFMeasInfo>> pw_pos{{row, row}};
    view.SetPWIVFHistData(pw_left, {}, pw_pos, {});
    // The first list starts with a row of its own and ends with 2, so this getter appends as well.
    // The nested list gains one inner list that still holds both its rows, and the two sides
    // stored empty add nothing.
    std::vector<UIVFMeasInfo> a{row};
    std::vector<UIVFMeasInfo> b;
    std::vector<std::vector<UIVFMeasInfo>> c;
    std::vector<std::vector<UIVFMeasInfo>> d;
    view.GetPWIVFHistData(a, b, c, d);
    EXPECT_EQ(a.size(), 2U);
    EXPECT_TRUE(b.empty());
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].size(), 2U);
    EXPECT_TRUE(d.empty());
}

TEST(ReportViewDataTest, TablesAndHeaderRowsCopyWhatTheyHold)
{
    UReportIMTData table;
    EXPECT_EQ(table.GetIMTType(), -1);
    table.SetCaption("IMT");
    table.SetIMTType(1);
    UReportQIMTData row;
    row.m_strName = "Left CCA";
    row.m_vecExtraValues = {"1", "2"};
    table.AddIMTData(row);
    table.AddSpecialData(UIMTSpecialData{"Mean", "0.6"});
    UReportIMTData copy(table);
    // The change is made through the list the table returns, after the copy was taken. The copy
    // still equals the row as it was added, so it holds its own rows.
    table.GetIMTDataList()[0].m_strName = "changed";
    EXPECT_EQ(copy.GetCaption(), "IMT");
    EXPECT_EQ(copy.GetIMTType(), 1);
    ASSERT_EQ(copy.GetIMTDataList().size(), 1U);
    EXPECT_EQ(copy.GetIMTDataList()[0], row);
    EXPECT_EQ(copy.GetSpecialData()[0].m_strValue, "0.6");

    UMeasPatientInfoViewData info;
    info.GetItems().push_back(FormatItem{"Text", "Name", "30"});
    UMeasPatientInfoViewData other;
    const UMeasPatientInfoViewData* p_null = nullptr;
    // This assignment takes a pointer and returns one: null for a null source, with the target
    // left empty as it was, and the address of the target otherwise.
    EXPECT_EQ(other = p_null, nullptr);
    EXPECT_TRUE(other.GetItems().empty());
    EXPECT_EQ(other = &info, &other);
    EXPECT_EQ(other.GetItems(), info.GetItems());

    UReportViewData view;
    UEMReportData em;
    em.Append(11, 2);
    view.SetEMData(em);
    ASSERT_EQ(view.GetEMData().GetCount(), 1);
    // The second argument of Append is what comes back as nValue, and the view returns the entry
    // at index 0.
    EXPECT_EQ(view.GetEMData().GetItem(0)->nValue, 2);
}
