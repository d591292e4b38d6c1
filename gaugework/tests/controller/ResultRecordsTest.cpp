// The records results travel in: keys, copies and their ownership,
// equality, clearing and moving a result to another display position.

#include "CStringFunctions.h"
#include "UCinMeasResultViewData.h"
#include "UFrmControllerData.h"
#include "UFrmMeasData.h"
#include "UFrmRulerData.h"
#include "UMeasControllerResult.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasResultGroup.h"
#include "UMeasResultItem.h"
#include "UMeasValue.h"
#include "URulerInfo.h"
#include "UShapePersistObject.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Makes a result that is equal to another one made with the same arguments, since the fields set
// here are ones that equality compares. MakeItem(5, 11, 11.0f) has the key "5_11" and the name
// "Dist".
UMeasResultItem MakeItem(int32_t n_op, int32_t n_item, float f_value, const char* sz_name = "Dist")
{
    UMeasResultItem item;
    item.SetKey(n_op, n_item);
    item.SetName(sz_name);
    // The item takes over the new value and frees it later, so no caller deletes it.
    item.SetValue(new UFloatMeasValue(f_value));
    item.m_bValid = true;
    item.m_nUnit = 3002;
    return item;
}

// Reads the ids back out of the items' keys in storage order, so that a moved item shows up
// independently of m_vecResultList.
std::vector<int32_t> ItemIds(const UMeasResultGroup& group)
{
    std::vector<int32_t> vec_ids;
    for (const UMeasResultItem& item : group.m_vecItem)
        vec_ids.push_back(item.GetItemId());
    return vec_ids;
}

// A group of three results 11, 12, 13 of op 5, shown in that order.
UMeasResultGroup ThreeResults()
{
    UMeasResultGroup group;
    // Group assignment takes the items only while this flag is true. Without it,
    // record.m_resultGroup = ThreeResults() further down would arrive with no items.
    group.m_bState = true;
    // The value repeats the item id, for example 11.0f for item 11, so two items of the group
    // differ in value as well as in key.
    for (int32_t n_item : {11, 12, 13})
        group.m_vecItem.push_back(MakeItem(5, n_item, static_cast<float>(n_item)));
    group.m_vecResultList = {11, 12, 13};
    return group;
}
} // namespace

// Expected ids come from atoi on both sides of the first underscore, so signs, leading blanks and
// trailing letters have to be treated as atoi treats them.
TEST(ResultItemKey, OpAndItemIdsReadAsTheCLibraryReadsThem)
{
    // The first underscore separates: "12_34_56" gives op 12 and item 34, because atoi stops at
    // the second one. "5_" gives item 0 since the separator is there, while "12" gives item -1.
    // "_5" gives op 0. The last key holds both ends of the 32-bit range.
    const char* a_keys[] = {"12_345", "12", "", "_5", "-3_-4", " 7_ 8", "abc_9", "12_34_56", "5_",
                            "0_0",    "+9_+10", "12abc_3x", "2147483647_-2147483648"};
    for (const char* sz_key : a_keys)
    {
        const std::string str_key(sz_key);
        const std::size_t n_sep = str_key.find('_');
        // Without an underscore n_sep is npos and substr returns the whole text, so "12" still has
        // op 12.
        const int expected_op = std::atoi(str_key.substr(0, n_sep).c_str());
        const int expected_item = n_sep == std::string::npos ? -1 : std::atoi(str_key.substr(n_sep + 1).c_str());
        EXPECT_EQ(UMeasResultItem::GetMeasOpId(sz_key), expected_op) << sz_key;
        EXPECT_EQ(UMeasResultItem::GetMeasItemId(sz_key), expected_item) << sz_key;
    }
    // Literal results back up the computed ones. A null key is told apart from an empty one by the
    // op id: null gives -1, while "" gives 0.
    EXPECT_EQ(UMeasResultItem::GetMeasOpId("12_345"), 12);
    EXPECT_EQ(UMeasResultItem::GetMeasItemId("12_345"), 345);
    EXPECT_EQ(UMeasResultItem::GetMeasItemId("12"), -1);
    EXPECT_EQ(UMeasResultItem::GetMeasOpId(nullptr), -1);
    EXPECT_EQ(UMeasResultItem::GetMeasItemId(nullptr), -1);

    UMeasResultItem item;
    // A fresh item has a null key, so this is the null case reached through the member function.
    EXPECT_EQ(item.GetOpId(), -1);
    item.SetKey(-7, 100123);
    EXPECT_STREQ(item.m_szKey, "-7_100123");
    EXPECT_EQ(item.GetOpId(), -7);
    EXPECT_EQ(item.GetItemId(), 100123);
}

// Other code can tell "not set" from a real 0 by these values: sub index and sequence start at -1,
// not at 0.
TEST(ResultItem, FreshItemHasTheDefaults)
{
    UMeasResultItem item;
    EXPECT_TRUE(item.m_resultUID.IsNull());
    EXPECT_EQ(item.m_szKey, nullptr);
    EXPECT_EQ(item.m_szName, nullptr);
    EXPECT_FALSE(item.m_bValid);
    EXPECT_EQ(item.m_nSubIndex, -1);
    EXPECT_EQ(item.m_validRange.m_nFlag, 3);
    EXPECT_EQ(item.m_validRange.m_nUnit, 13000);
    EXPECT_EQ(item.m_nMeasSequence, -1);
    EXPECT_EQ(item.m_pValue, nullptr);
    // Having no value counts as equal to a null value, so two items without values do not differ
    // in this respect.
    EXPECT_TRUE(item.IsValueEqual(nullptr));
}

// Covers copy construction and assignment over a filled item together, because both must make
// their own texts and values while only assignment has old ones to free.
TEST(ResultItem, CopiesOwnTheirTextsAndValues)
{
    // Allocated on the heap so that the test can destroy it while the copies live on.
    auto* p_source = new UMeasResultItem(MakeItem(3, 4, 2.5f));
    p_source->m_resultUID = UGUID("0F1E2D3C-0000-0000-0000-000100000003");
    p_source->m_nSubIndex = 1;
    p_source->m_vecProperty.push_back({2, 7});
    p_source->m_mapRefItem.emplace(9, UMeasQualifier("2=1"));
    p_source->m_validRange.m_nFlag = 1;
    p_source->m_pSecondValue = new UIntMeasValue(4);
    p_source->m_pThirdValue = new UStrMeasValue("x");

    UMeasResultItem copy(*p_source);
    UMeasResultItem assigned = MakeItem(1, 1, 1.0f);
    // Gives the target a second value that the assignment has to release and replace; a forgotten
    // release shows up as a leak.
    assigned.m_pSecondValue = new UIntMeasValue(1);
    assigned = *p_source;
    for (UMeasResultItem* p_item : {&copy, &assigned})
    {
        // Different addresses prove separate storage, and the comparison after them proves equal
        // content. Neither check is enough alone.
        EXPECT_NE(p_item->m_szKey, p_source->m_szKey);
        EXPECT_NE(p_item->m_pValue, p_source->m_pValue);
        EXPECT_NE(p_item->m_pSecondValue, p_source->m_pSecondValue);
        EXPECT_TRUE(*p_item == *p_source);
        // The item's equality passes over the uid, the sub index and the valid range, so a copy
        // that lost them would still compare equal. They are checked one by one.
        EXPECT_EQ(p_item->m_resultUID, p_source->m_resultUID);
        EXPECT_EQ(p_item->m_nSubIndex, 1);
        EXPECT_EQ(p_item->m_mapRefItem.size(), 1u);
        EXPECT_EQ(p_item->m_validRange.m_nFlag, 1);
    }
    // The source goes first: the copies must still read their own texts
    // and values (the sanitiser catches a shared one).
    delete p_source;
    float f_value = 0.0f;
    ASSERT_TRUE(copy.m_pValue->GetFloatValue(f_value));
    EXPECT_EQ(f_value, 2.5f);
    EXPECT_STREQ(assigned.m_szName, "Dist");
    EXPECT_EQ(assigned.GetItemId(), 4);
    // The old second value was 1, so reading 4 shows that the source's value took its place.
    int n_second = 0;
    ASSERT_TRUE(assigned.m_pSecondValue->GetIntValue(n_second));
    EXPECT_EQ(n_second, 4);

    // Self assignment through a reference. An assignment that released its own texts before
    // reading the source would lose the key "3_4" here.
    UMeasResultItem& same = assigned;
    assigned = same;
    EXPECT_STREQ(assigned.m_szKey, "3_4");
}

// Each row changes one field of a fresh copy and states whether the copy still equals the base. A
// field that is added to or removed from the comparison needs its row changed here.
TEST(ResultItem, EqualityIgnoresCaseUidSubIndexAndTheFurtherValues)
{
    const UMeasResultItem base = MakeItem(3, 4, 2.5f, "Dist");
    struct Case
    {
        const char* sz_what;
        // A plain function pointer is enough because the lambdas capture nothing; they work only
        // on the item passed in.
        void (*change)(UMeasResultItem&);
        bool b_equal;
    };
    const Case a_cases[] = {
        {"name case", [](UMeasResultItem& i) { i.SetName("DIST"); }, true},
        {"result uid", [](UMeasResultItem& i) { i.m_resultUID = UGUID("0F1E2D3C-0000-0000-0000-000100000003"); }, true},
        {"second value", [](UMeasResultItem& i) { i.m_pSecondValue = new UFloatMeasValue(9.0f); }, true},
        {"sub index", [](UMeasResultItem& i) { i.m_nSubIndex = 2; }, true},
        {"temporary", [](UMeasResultItem& i) { i.m_bTemporary = true; }, true},
        {"valid range", [](UMeasResultItem& i) { i.m_validRange.m_fMax = 3.0f; }, true},
        {"key", [](UMeasResultItem& i) { i.SetKey(3, 5); }, false},
        {"valid", [](UMeasResultItem& i) { i.m_bValid = false; }, false},
        {"property", [](UMeasResultItem& i) { i.m_vecProperty.push_back({1, 1}); }, false},
        {"range tag", [](UMeasResultItem& i) { i.m_nValueRangeTag = 1; }, false},
        {"value", [](UMeasResultItem& i) { i.SetValue(new UFloatMeasValue(2.6f)); }, false},
        {"value kind", [](UMeasResultItem& i) { i.SetValue(new UIntMeasValue(2)); }, false},
        {"no value", [](UMeasResultItem& i) { i.SetValue(nullptr); }, false},
        {"unit", [](UMeasResultItem& i) { i.m_nUnit = 3000; }, false},
        {"sequence", [](UMeasResultItem& i) { i.m_nMeasSequence = 0; }, false},
        {"marked", [](UMeasResultItem& i) { i.m_bMarked = true; }, false},
        {"no name", [](UMeasResultItem& i) { i.SetName(nullptr); }, false},
    };
    for (const Case& c : a_cases)
    {
        // Starting again from the base for each row keeps one row's change from hiding the effect
        // of the next.
        UMeasResultItem changed(base);
        c.change(changed);
        // Both directions are compared, so that a null name or value is met once on the left and
        // once on the right.
        EXPECT_EQ(changed == base, c.b_equal) << c.sz_what;
        EXPECT_EQ(base == changed, c.b_equal) << c.sz_what;
    }
    // Keys are compared as texts without regard to case.
    UMeasResultItem lower(base), upper(base);
    // SetKey can only write two numbers, so a key with a letter is put in by hand. The item owns
    // its key text, which is why the old one is released first.
    ReleaseStrArr(lower.m_szKey);
    lower.m_szKey = Strdup("3_4a");
    ReleaseStrArr(upper.m_szKey);
    upper.m_szKey = Strdup("3_4A");
    EXPECT_TRUE(lower == upper);
    // Index 3 is the letter after "3_4". The keys are now "3_4a" and "3_4B": both still read as op
    // 3 and item 4, yet they differ, so the texts are compared and not the ids.
    upper.m_szKey[3] = 'B';
    EXPECT_FALSE(lower == upper);
}

// The fields that survive Clear are given values other than their defaults, such as sub index 0
// instead of -1 and range flag 1 instead of 3. A reset to the default would therefore be noticed.
TEST(ResultItem, ClearFreesTheContentsAndKeepsTheBookkeeping)
{
    UMeasResultItem item = MakeItem(3, 4, 2.5f);
    item.m_resultUID = UGUID("0F1E2D3C-0000-0000-0000-000100000003");
    item.m_nSubIndex = 0;
    item.m_nMeasSequence = 2;
    item.m_bTemporary = true;
    item.m_bMarked = true;
    item.m_validRange.m_nFlag = 1;
    item.m_vecProperty.push_back({1, 2});
    item.m_mapRefItem.emplace(1, UMeasQualifier());
    item.m_nValueRangeTag = 2;
    item.m_pThirdValue = new UIntMeasValue(1);
    item.Clear();
    EXPECT_EQ(item.m_szKey, nullptr);
    EXPECT_EQ(item.m_szName, nullptr);
    EXPECT_EQ(item.m_pValue, nullptr);
    EXPECT_EQ(item.m_pThirdValue, nullptr);
    EXPECT_TRUE(item.m_vecProperty.empty());
    EXPECT_TRUE(item.m_mapRefItem.empty());
    EXPECT_FALSE(item.m_bValid);
    // Clear sets the unit to 0 from the 3002 that MakeItem gave it.
    EXPECT_EQ(item.m_nUnit, 0);
    EXPECT_EQ(item.m_nValueRangeTag, 0);
    // From here on come the fields Clear must leave alone. Code that reuses a cleared item still
    // finds its old uid, sequence and marks, and has to reset them itself if it needs a fresh
    // item.
    EXPECT_FALSE(item.m_resultUID.IsNull());
    EXPECT_EQ(item.m_nSubIndex, 0);
    EXPECT_EQ(item.m_nMeasSequence, 2);
    EXPECT_TRUE(item.m_bTemporary);
    EXPECT_TRUE(item.m_bMarked);
    EXPECT_EQ(item.m_validRange.m_nFlag, 1);
}

// Copy construction and assignment differ on purpose in this test: with m_bState false the
// constructor still takes the items, but assignment leaves the target without them.
TEST(ResultGroup, AGroupThatAsksForClearingIsAssignedWithoutItems)
{
    UMeasResultGroup source = ThreeResults();
    source.m_nGroupId = 4;
    source.m_nMeasId = 100;
    source.m_nChannel = 3;
    // The number needs more than 32 bits, so a narrower field or copy on the way would lose its
    // upper part.
    source.m_nMarkData = 0x1234567890LL;
    source.SetMarkText("mark");
    source.m_uid = UGUID("0F1E2D3C-0000-0000-0000-000100000003");

    source.m_bState = false;
    UMeasResultGroup copied(source);
    EXPECT_EQ(copied.m_vecItem.size(), 3u) << "copy construction takes the items";
    // The target starts with three items of its own, so an empty vector afterwards shows that they
    // were removed and not merely left unreplaced.
    UMeasResultGroup assigned = ThreeResults();
    assigned = source;
    EXPECT_TRUE(assigned.m_vecItem.empty());
    // The result list is taken even though the items are not, so after such an assignment it names
    // ids 11, 12 and 13 for which the group holds no items.
    EXPECT_EQ(assigned.m_vecResultList, source.m_vecResultList);
    EXPECT_EQ(assigned.m_nGroupId, 4);
    EXPECT_EQ(assigned.m_nMarkData, 0x1234567890LL);
    EXPECT_STREQ(assigned.m_szMarkText, "mark");
    EXPECT_NE(assigned.m_szMarkText, source.m_szMarkText);
    EXPECT_EQ(assigned.m_uid, source.m_uid);

    // The same assignment with the flag true brings the items along, in their order.
    source.m_bState = true;
    assigned = source;
    EXPECT_EQ(ItemIds(assigned), (std::vector<int32_t>{11, 12, 13}));
    EXPECT_TRUE(assigned == source);
}

// Two groups can compare equal and still show their results in a different order, because the
// result list takes no part. Code that must notice a changed order has to compare the lists
// itself.
TEST(ResultGroup, EqualityLeavesOutTheUidAndTheResultList)
{
    const UMeasResultGroup base = ThreeResults();
    struct Case
    {
        const char* sz_what;
        void (*change)(UMeasResultGroup&);
        bool b_equal;
    };
    const Case a_cases[] = {
        {"uid", [](UMeasResultGroup& g) { g.m_uid = UGUID("0F1E2D3C-0000-0000-0000-000100000003"); }, true},
        {"result list", [](UMeasResultGroup& g) { g.m_vecResultList.clear(); }, true},
        {"group id", [](UMeasResultGroup& g) { g.m_nGroupId = 1; }, false},
        {"state", [](UMeasResultGroup& g) { g.m_bState = false; }, false},
        {"meas id", [](UMeasResultGroup& g) { g.m_nMeasId = 5; }, false},
        {"channel", [](UMeasResultGroup& g) { g.m_nChannel = 2; }, false},
        {"loaded", [](UMeasResultGroup& g) { g.m_bLoaded = true; }, false},
        {"mark type", [](UMeasResultGroup& g) { g.m_nMarkType = 0; }, false},
        {"mark data", [](UMeasResultGroup& g) { g.m_nMarkData = 1; }, false},
        {"mark text", [](UMeasResultGroup& g) { g.SetMarkText("m"); }, false},
        {"item count", [](UMeasResultGroup& g) { g.m_vecItem.pop_back(); }, false},
        {"item order", [](UMeasResultGroup& g) { std::swap(g.m_vecItem[0], g.m_vecItem[1]); }, false},
    };
    for (const Case& c : a_cases)
    {
        // Uses copy construction, which takes the items whatever the state is, so each row starts
        // out equal to the base.
        UMeasResultGroup changed(base);
        c.change(changed);
        EXPECT_EQ(changed == base, c.b_equal) << c.sz_what;
    }
    UMeasResultGroup lower(base), upper(base);
    // Mark texts that differ only in case count as the same.
    lower.SetMarkText("abc");
    upper.SetMarkText("ABC");
    EXPECT_TRUE(lower == upper);
}

// Every field is first moved away from its default where Clear is expected to restore it; the
// group id, state and uid are expected to stay as set.
TEST(ResultGroup, ClearKeepsGroupIdStateAndUid)
{
    UMeasResultGroup group = ThreeResults();
    group.m_nGroupId = 6;
    group.m_uid = UGUID("0F1E2D3C-0000-0000-0000-000100000003");
    group.m_nMeasId = 9;
    group.m_nChannel = 4;
    group.m_bLoaded = true;
    group.m_nMarkType = 0;
    group.m_nMarkData = 8;
    group.SetMarkText("m");
    group.Clear();
    EXPECT_EQ(group.m_nGroupId, 6);
    EXPECT_TRUE(group.m_bState);
    EXPECT_FALSE(group.m_uid.IsNull());
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_TRUE(group.m_vecResultList.empty());
    EXPECT_EQ(group.m_szMarkText, nullptr);
    // Clear does not simply zero the record: the mark type returns to 2, the measurement id to -1
    // and the channel to 1.
    EXPECT_EQ(group.m_nMarkType, 2);
    EXPECT_EQ(group.m_nMarkData, 0);
    EXPECT_EQ(group.m_nMeasId, -1);
    EXPECT_EQ(group.m_nChannel, 1);
    EXPECT_FALSE(group.m_bLoaded);
}

TEST(ResultGroup, ItemByDataId)
{
    UMeasResultGroup group = ThreeResults();
    // Its key is "6_12", so item id 12 now occurs under op 5 and under op 6.
    group.m_vecItem.push_back(MakeItem(6, 12, 1.0f));
    ASSERT_NE(group.GetItemByDataId(12), nullptr);
    // The search looks at the item id alone and stops at the first match, so the op 6 item cannot
    // be reached this way while "5_12" stands before it.
    EXPECT_EQ(group.GetItemByDataId(12)->GetOpId(), 5) << "the first item with the id";
    // An unknown id gives null, which callers must check before they use the result.
    EXPECT_EQ(group.GetItemByDataId(99), nullptr);
}

// The index is the place after the item has been taken out. Moving 11 to 2 in {11, 12, 13} leaves
// {12, 13} and then inserts at the end, giving {12, 13, 11}.
TEST(ResultGroup, AdjustResultIndexMovesTheItemAndItsListEntry)
{
    struct Case
    {
        int32_t n_item;
        int32_t n_index;
        std::vector<int32_t> vecList; // the result list before
        bool b_ok;
        std::vector<int32_t> vecItems; // after
        std::vector<int32_t> vecListAfter;
    };
    // Valid indices run from 0 to the item count less one. An index of -1 or 3, or an unknown
    // item, returns false and changes nothing. The list is handled by its own length: with {11,
    // 12}, index 0 inserts the missing 13, while index 2 leaves the list alone and still returns
    // true.
    const Case a_cases[] = {
        {13, 0, {11, 12, 13}, true, {13, 11, 12}, {13, 11, 12}},
        {11, 2, {11, 12, 13}, true, {12, 13, 11}, {12, 13, 11}},
        {12, 1, {11, 12, 13}, true, {11, 12, 13}, {11, 12, 13}},
        {13, 3, {11, 12, 13}, false, {11, 12, 13}, {11, 12, 13}},
        {13, -1, {11, 12, 13}, false, {11, 12, 13}, {11, 12, 13}},
        {99, 0, {11, 12, 13}, false, {11, 12, 13}, {11, 12, 13}},
        {13, 0, {11, 12}, true, {13, 11, 12}, {13, 11, 12}},   // missing from the list: it grows
        {13, 2, {11, 12}, true, {11, 12, 13}, {11, 12}},       // index beyond the list: list unchanged
        {13, 0, {}, true, {13, 11, 12}, {}},
    };
    for (const Case& c : a_cases)
    {
        UMeasResultGroup group = ThreeResults();
        // Replaces only the list, so that it can disagree with the three items still in the group.
        group.m_vecResultList = c.vecList;
        EXPECT_EQ(group.AdjustResultIndex(c.n_item, c.n_index), c.b_ok) << c.n_item << "@" << c.n_index;
        EXPECT_EQ(ItemIds(group), c.vecItems) << c.n_item << "@" << c.n_index;
        EXPECT_EQ(group.m_vecResultList, c.vecListAfter) << c.n_item << "@" << c.n_index;
    }
}

// The record keeps a list besides the one in its group, with a different rule for a missing item:
// the group's list takes it in, the record's list stays unchanged.
TEST(FrameControllerRecord, AdjustResultIndexAlsoMovesTheRecordsOwnList)
{
    struct Case
    {
        int32_t n_item;
        int32_t n_index;
        std::vector<int32_t> vecOwn;
        bool b_ok;
        std::vector<int32_t> vecOwnAfter;
    };
    // In the second row both 13s are removed, leaving {11, 12}, and one is put in at 0, so
    // duplicates collapse into one entry.
    const Case a_cases[] = {
        {13, 0, {11, 12, 13}, true, {13, 11, 12}},
        {13, 0, {13, 11, 13, 12}, true, {13, 11, 12}}, // every occurrence taken out
        {13, 0, {11, 12}, true, {11, 12}},             // not in the list: unchanged
        {13, 1, {11}, true, {11}},                     // index beyond the list
        {13, 3, {11, 12, 13}, false, {11, 12, 13}},    // the group refused
    };
    for (const Case& c : a_cases)
    {
        UFrmControllerData record;
        // This is an assignment, so it depends on the true state set by ThreeResults to bring the
        // items.
        record.m_resultGroup = ThreeResults();
        record.m_vecResultList = c.vecOwn;
        // The return value tells whether the group accepted the move, not whether the record's own
        // list changed: a list without the item still goes with true.
        EXPECT_EQ(record.AdjustResultIndex(c.n_item, c.n_index), c.b_ok);
        EXPECT_EQ(record.m_vecResultList, c.vecOwnAfter);
    }
}

// The first two values depend on their valid flags when assigned; the third and sixth are taken
// without a flag being set here.
TEST(GraphResultGroup, AssignmentTakesTheFirstTwoValuesOnlyWhenValid)
{
    UMeasGraphResultGroup source;
    source.m_nGroupId = 3;
    source.m_pFirstValue = new UFloatMeasValue(1.0f);
    source.m_pSecondValue = new UFloatMeasValue(2.0f);
    source.m_pThirdValue = new UFloatMeasValue(3.0f);
    source.m_pSixthValue = new UFloatMeasValue(6.0f);
    // Only the second value is marked valid. The first keeps its flag unset although a value is
    // present, which is the case under test.
    source.m_bSecondValueValid = true;

    UMeasGraphResultGroup copied(source);
    EXPECT_NE(copied.m_pFirstValue, nullptr) << "copy construction takes every value";
    UMeasGraphResultGroup assigned;
    // The target's old value of 9 must go as well: the result is null, neither the old value nor
    // the source's invalid one.
    assigned.m_pFirstValue = new UFloatMeasValue(9.0f);
    assigned = source;
    EXPECT_EQ(assigned.m_pFirstValue, nullptr);
    ASSERT_NE(assigned.m_pSecondValue, nullptr);
    // A taken value is a copy of its own, so both groups can free theirs.
    EXPECT_NE(assigned.m_pSecondValue, source.m_pSecondValue);
    EXPECT_TRUE(assigned.m_pThirdValue->IsSame(*source.m_pThirdValue));
    EXPECT_TRUE(assigned.m_pSixthValue->IsSame(*source.m_pSixthValue));
    EXPECT_EQ(assigned.m_nGroupId, 3);
    EXPECT_EQ(assigned.m_nDisplayInfo, 0xF0Fu);
    EXPECT_EQ(assigned.m_nResultWndType, 16);
}

// Covers an array, whose elements are all destroyed by one delete[], before the copies are read.
TEST(ControllerResult, CopiesOutliveTheOriginal)
{
    auto* p_results = new UMeasControllerResult[2];
    EXPECT_EQ(p_results[0].m_pValue, nullptr);
    EXPECT_EQ(p_results[0].m_nOutputItem, 0);
    p_results[1].m_nRulerId = 7;
    p_results[1].m_bHasValue = true;
    p_results[1].m_pValue = new UFloatMeasValue(4.5f);
    UMeasControllerResult copied(p_results[1]);
    UMeasControllerResult assigned;
    // The target first holds an integer value; assignment has to free it and take over the kind as
    // well as the number of the source's value.
    assigned.m_pValue = new UIntMeasValue(1);
    assigned = p_results[1];
    delete[] p_results;
    float f_value = 0.0f;
    for (const UMeasControllerResult* p_result : {&copied, &assigned})
    {
        // Checked before use because a lost value would otherwise end the whole test program
        // instead of failing this test.
        ASSERT_NE(p_result->m_pValue, nullptr);
        ASSERT_TRUE(p_result->m_pValue->GetFloatValue(f_value));
        EXPECT_EQ(f_value, 4.5f);
        EXPECT_EQ(p_result->m_nRulerId, 7);
    }
}

// CheckResultType is true exactly when the type is found in the output list in these cases, so a
// fresh info with an empty list refuses 15.
TEST(RulerInfo, DefaultsOutputsAndRotation)
{
    URulerInfo info;
    EXPECT_EQ(static_cast<int32_t>(info.m_eRulerType), 255);
    EXPECT_STREQ(info.m_szChannelName, "");
    EXPECT_EQ(info.m_nColor, 0xFFFFFFu);
    EXPECT_TRUE(info.m_bMerge);
    EXPECT_FALSE(info.CheckResultType(15));
    info.m_vecOutputItem = {10, 15};
    EXPECT_TRUE(info.CheckResultType(15));
    EXPECT_FALSE(info.CheckResultType(21));
    // Adding 21 to the copy must not make the original accept 21.
    URulerInfo copied(info);
    copied.m_vecOutputItem.push_back(21);
    EXPECT_FALSE(info.CheckResultType(21)) << "the output list is copied";

    // Goes through all 256 values of a byte, so a type that wrongly joins or leaves the rotated
    // ones is found, including values without a use here.
    for (int32_t n_type = 0; n_type < 256; ++n_type)
    {
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        const bool b_turned = n_type == 12 || n_type == 14 || n_type == 20 || n_type == 82 || n_type == 98 ||
                              n_type == 142 || n_type == 151;
        EXPECT_EQ(info.NeedRotation(), b_turned) << n_type;
    }
}

// Clear is not a return to the fresh state: a new record is visible, a cleared one is not.
TEST(FrameRecords, RulerClearFreesTheShapes)
{
    UFrmRulerData ruler;
    EXPECT_EQ(ruler.m_nVersion, 5);
    EXPECT_TRUE(ruler.m_bVisible);
    EXPECT_EQ(ruler.m_nControllerType, 1000);
    ruler.m_apShape[0] = new UShapePersistObject();
    ruler.m_apShape[7] = new UShapePersistObject();
    ruler.m_nRulerType = 5;
    ruler.m_nChannel = 2;
    ruler.m_nLabel = 3;
    ruler.m_nMeasId = 4;
    ruler.m_nShapeCount = 2;
    ruler.m_imageId = UGUID("0F1E2D3C-0000-0000-0000-000100000003");
    // The attached pointer refers to a local variable. Clear may only forget it; freeing it would
    // be an error, because the record does not own it.
    int n_attached = 0;
    ruler.m_pAttached = &n_attached;
    ruler.Clear();
    EXPECT_EQ(ruler.m_apShape[0], nullptr);
    EXPECT_EQ(ruler.m_apShape[7], nullptr);
    EXPECT_EQ(ruler.m_nRulerType, 0);
    EXPECT_EQ(ruler.m_nChannel, 0);
    EXPECT_EQ(ruler.m_nLabel, 0);
    EXPECT_FALSE(ruler.m_bVisible);
    EXPECT_EQ(ruler.m_nMeasId, 0);
    EXPECT_EQ(ruler.m_nShapeCount, 0);
    EXPECT_TRUE(ruler.m_imageId.IsNull());
    EXPECT_EQ(ruler.m_pAttached, nullptr);
    // Shapes left in the record go with it (the leak check sees them).
    ruler.m_apShape[3] = new UShapePersistObject();
}

// Copies share the controller pointers without owning them, so a copy must not be used after the
// original is destroyed.
TEST(FrameRecords, OnlyTheBuildingRecordOwnsTheControllers)
{
    auto* p_original = new UFrmMeasData();
    auto* p_controller = new UFrmControllerData();
    // The test deletes neither the ruler nor the controller itself; both have to go when the
    // owning record is deleted at the end.
    p_controller->m_vecRuler.push_back(new UFrmRulerData());
    p_controller->m_nMeasId = 77;
    p_original->m_vecController.push_back(p_controller);
    EXPECT_TRUE(p_original->IsOwner());
    {
        // The inner block makes both copies end before the original is read again.
        UFrmMeasData copied(*p_original);
        UFrmMeasData assigned;
        // This record is an owner until the assignment, which has to free its controller and then
        // turn it into a plain borrower.
        assigned.m_vecController.push_back(new UFrmControllerData()); // its own, freed on assignment
        assigned = *p_original;
        EXPECT_FALSE(copied.IsOwner());
        EXPECT_FALSE(assigned.IsOwner());
        ASSERT_EQ(copied.m_vecController.size(), 1u);
        // The same address is expected here, unlike in the result items, where copies must have
        // different ones.
        EXPECT_EQ(copied.m_vecController[0], p_controller);
        EXPECT_EQ(assigned.m_vecController[0], p_controller);
    }
    // The copies went without freeing: the controller is still readable.
    EXPECT_EQ(p_original->m_vecController[0]->m_nMeasId, 77);
    delete p_original;
}

TEST(FrameRecords, CineViewDataDefaultsAndCopies)
{
    UCinMeasResultViewData data;
    EXPECT_EQ(data.m_nVersion, 1);
    EXPECT_EQ(data.m_fVTICinDiam, -1.0f);
    EXPECT_EQ(data.m_nRulerRestingColor, 0xB4B4B4u);
    EXPECT_EQ(data.m_nResultActiveColor, 0xFAFAFAu);
    EXPECT_EQ(data.m_pPWParamMap, nullptr);

    // The entries live on the stack and outlast the records declared after them only as long as
    // this test runs; the record just carries the pointer together with its count.
    UPWParameterUnitCaptionMap::Entry a_entries[2] = {};
    data.m_resultWinPos.Left = 10;
    data.m_autoTraceParam.m_aSwitch[UPWAutoTraceParameterData::PS] = 1;
    data.m_vecVTIGraphData.push_back(UVTIGraphData{});
    data.m_vecImageGuid.push_back(UGUID("0F1E2D3C-0000-0000-0000-000100000003"));
    data.m_nPWParamCount = 2;
    data.m_pPWParamMap = a_entries;

    UCinMeasResultViewData copied(data);
    // Plain fields and vectors are copied in full, while the parameter map is copied as a pointer
    // only.
    EXPECT_EQ(copied.m_resultWinPos.Left, 10);
    EXPECT_EQ(copied.m_autoTraceParam, data.m_autoTraceParam);
    EXPECT_EQ(copied.m_vecImageGuid, data.m_vecImageGuid);
    EXPECT_EQ(copied.m_pPWParamMap, a_entries) << "the entries are not the record's";
    copied.m_vecImageGuid.clear();
    EXPECT_EQ(data.m_vecImageGuid.size(), 1u);

    // After the move only the new record is looked at, since nothing may be assumed about what the
    // old one still holds.
    UCinMeasResultViewData moved(std::move(copied));
    EXPECT_EQ(moved.m_vecVTIGraphData.size(), 1u);
    EXPECT_EQ(moved.m_nPWParamCount, 2);
}

// The defaults are not uniform: ids start at -1 but the sequence at -8, so a test for "not set"
// must use the value of the field concerned.
TEST(UniversalRecord, FreshRecordAndEntryAndDeepCopies)
{
    UUnivMeasData record;
    EXPECT_EQ(record.m_nItemParam, 18);
    EXPECT_EQ(record.m_nOpId, -1);
    EXPECT_EQ(record.m_nItemId, -1);
    EXPECT_EQ(record.m_nMeasSequence, -8);
    EXPECT_EQ(record.m_nScanMode, -1);
    EXPECT_FALSE(record.m_bValid);
    UResultDataItem entry;
    EXPECT_EQ(entry.m_nKind, 17);
    EXPECT_EQ(entry.m_nValueType, 16);
    EXPECT_EQ(entry.m_nDataFlag, 0);
    EXPECT_EQ(entry.m_value.nValue, 0);
    EXPECT_TRUE(entry.m_strText.empty());

    entry.m_nKind = 0;
    entry.m_strText = "1.5,2.5";
    record.m_vecData.push_back(entry);
    record.m_vecSubUID.push_back(UGUID("0F1E2D3C-0000-0000-0000-000100000003"));
    UUnivMeasData copied = record;
    // Changing the entry's text inside the copy, and not just the vector's length, shows that the
    // entries themselves were copied.
    copied.m_vecData[0].m_strText = "changed";
    copied.m_vecSubUID.clear();
    EXPECT_EQ(record.m_vecData[0].m_strText, "1.5,2.5");
    EXPECT_EQ(record.m_vecSubUID.size(), 1u);
}
