// Thyroid analysis items: every value stored packed with its mark, the
// echogenic foci list, the positions by number or property, clearing a
// nodule, and the report rows.

#include "FindingsFixture.h"

#include "ScopedAssertRecorder.h"
#include "UThyroidAnalysisItemV2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using findings_test::ThyroidQualifier;

constexpr auto kComposition = static_cast<THYROID_ANAYLSIS_ITEM>(9550);
constexpr auto kFoci = static_cast<THYROID_ANAYLSIS_ITEM>(9554);
constexpr auto kNodule1 = static_cast<QUAL_MASSNO_ENUM>(1);
// A bare position number rather than one of the named QUAL_POSITION_PROPERTY_ constants, although
// both share the enum type. Tests that pass it also exercise the mapping from number to property.
constexpr auto kIsthmus = static_cast<QUAL_POSITION_PROPERTY_ENUM>(2);

// Builds the negative id of a report row: item 9554, position 1 and nodule 1 give -9554101. The
// position has one decimal digit and the nodule two, so a nodule of 100 or more would run into the
// position digit.
int ThyroidRowId(int n_item, int n_position, int n_nodule) { return -(n_item * 1000 + n_position * 100 + n_nodule); }

class ThyroidItemsTest : public findings_test::FindingsFixture
{
};
} // namespace

// A stored number is the value times 65536, plus 1 when the mark is set: a marked 1 is 65537 and a
// marked 15 is 983041. The low half alone tells a marked 0, stored as 1, from an unmarked 0,
// stored as 0.
TEST_F(ThyroidItemsTest, OneValueSavesArePackedWithTheMark)
{
    using UT = UThyroidAnalysisItemV2;
    const auto e_left = static_cast<QUAL_POSITION_PROPERTY_ENUM>(0);
    ASSERT_TRUE(UT::SaveAnalysisItemFromDB(kComposition, m_pDB, e_left, kNodule1, 0, true));
    ASSERT_TRUE(UT::SaveAnalysisItemFromDB(kComposition, m_pDB, QUAL_POSITION_PROPERTY_RIGHT, kNodule1, 0, false));
    ASSERT_TRUE(UT::SaveAnalysisItemFromDB(kComposition, m_pDB, kIsthmus, kNodule1, 1, true));
    // The foci are packed once, also through the one-value save.
    ASSERT_TRUE(UT::SaveAnalysisItemFromDB(kFoci, m_pDB, kIsthmus, static_cast<QUAL_MASSNO_ENUM>(2), 15, true));
    EXPECT_EQ(AnalysisRows(), "9550|MassNo=1;Position=Right\\Thmus\\Left;PositionProperty=Left|1\n"
                              "9550|MassNo=1;Position=Right\\Thmus\\Left;PositionProperty=Right|0\n"
                              "9550|MassNo=1;Position=Right\\Thmus\\Left;PositionProperty=Thmus|65537\n"
                              "9554|MassNo=2;Position=Right\\Thmus\\Left;PositionProperty=Thmus|983041\n");
    const char* const k_cystic = "Cystic or almost completely cystic";
    // Left is stored as 1 and right as 0, yet both give the same name, because the two differ in
    // the mark alone. The read with a mark argument splits them again into value 0 with true and
    // value 0 with false.
    for (const auto e_position : {e_left, QUAL_POSITION_PROPERTY_RIGHT})
    {
        std::vector<int> vec_codes;
        ASSERT_TRUE(UT::GetAnalysisItemFromDB(kComposition, m_pDB, e_position, kNodule1, vec_codes));
        EXPECT_EQ(UT::TransValuesToNameStr(vec_codes), k_cystic) << e_position;
        // Start values that differ from the expected ones, so a read that returns true without
        // writing would be noticed.
        int n_value = -7;
        bool b_mark = false;
        ASSERT_TRUE(UT::GetAnalysisItemFromDB(kComposition, m_pDB, e_position, kNodule1, n_value, b_mark));
        EXPECT_EQ(n_value, 0);
        EXPECT_EQ(b_mark, e_position == e_left);
    }
    int n_packed = 0;
    ASSERT_TRUE(UT::GetAnalysisItemFromDB(kComposition, m_pDB, kIsthmus, kNodule1, n_packed));
    EXPECT_EQ(n_packed, 65537) << "the first element as stored";
    // The flag says whether the code is packed. Taken plainly, 1 is value 1; taken as packed, the
    // same 1 is value 0 with its mark.
    EXPECT_EQ(GetAnalysisItemValueName(static_cast<THYROID_ANAYLSIS_VALUE>(1), false), "Spongiform");
    EXPECT_EQ(GetAnalysisItemValueName(static_cast<THYROID_ANAYLSIS_VALUE>(1), true), k_cystic);
}

TEST_F(ThyroidItemsTest, EchogenicFociListAndItsNoFociMark)
{
    using UT = UThyroidAnalysisItemV2;
    const auto e_right = static_cast<QUAL_POSITION_PROPERTY_ENUM>(1);
    // Each element is packed with the same mark and the results are joined by semicolons: 15
    // becomes 983041 and 17 becomes 1114113. Position number 1 is stored under property 14, which
    // is why Stored looks there.
    ASSERT_TRUE(UT::SaveAnalysisItemToDB(kFoci, m_pDB, e_right, kNodule1, {15, 17}, true));
    EXPECT_EQ(Stored(9554, ThyroidQualifier(14, 1)), "983041;1114113");
    std::vector<int> vec_values;
    bool b_mark = false;
    ASSERT_TRUE(UT::GetAnalysisItemFromDB(kFoci, m_pDB, e_right, kNodule1, vec_values, b_mark));
    EXPECT_EQ(vec_values, (std::vector<int>{15, 17}));
    EXPECT_TRUE(b_mark);
    EXPECT_EQ(UT::GetRptItemValue(ThyroidRowId(9554, 1, 1), m_pDB), "Macrocalcifications,Punctate echogenic foci");

    // The mark has to survive without any focus, so the empty list is stored as 1, the number a
    // marked value 0 would also give. The list read of the foci turns it back into an empty list
    // with the mark set.
    ASSERT_TRUE(UT::SaveAnalysisItemToDB(kFoci, m_pDB, e_right, kNodule1, {}, true));
    EXPECT_EQ(Stored(9554, ThyroidQualifier(14, 1)), "1");
    vec_values = {99};
    b_mark = false;
    ASSERT_TRUE(UT::GetAnalysisItemFromDB(kFoci, m_pDB, e_right, kNodule1, vec_values, b_mark));
    EXPECT_TRUE(vec_values.empty());
    EXPECT_TRUE(b_mark);
    // With no focus to return, the one-value read fails and leaves both outputs as they were, so a
    // caller must test the return value before using them.
    int n_value = -7;
    b_mark = false;
    EXPECT_FALSE(UT::GetAnalysisItemFromDB(kFoci, m_pDB, e_right, kNodule1, n_value, b_mark));
    EXPECT_EQ(n_value, -7);
    EXPECT_FALSE(b_mark) << "the mark is not written";

    // Other items store a list unchanged; an empty one without the mark
    // removes the item.
    ASSERT_TRUE(UT::SaveAnalysisItemToDB(kComposition, m_pDB, e_right, kNodule1, {3}, true));
    // The 3 stays bare in spite of the true mark; packed it would be 196609. The one-value save
    // does pack this item, so the stored form depends on which save was used.
    EXPECT_EQ(Stored(9550, ThyroidQualifier(14, 1)), "3");
    ASSERT_TRUE(UT::SaveAnalysisItemToDB(kFoci, m_pDB, e_right, kNodule1, {}, false));
    EXPECT_EQ(Stored(9554, ThyroidQualifier(14, 1)), "(none)");
}

// Every operation but the plain text read maps the position numbers 0, 1
// and 2 to the properties 15, 14 and 30.
TEST_F(ThyroidItemsTest, PositionNumbersAndPropertiesAddressTheSameItem)
{
    using UT = UThyroidAnalysisItemV2;
    ASSERT_TRUE(UT::SaveAnalysisItemFromDB(kComposition, m_pDB, kIsthmus, kNodule1, 2, true));
    int n_value = -7;
    bool b_mark = false;
    ASSERT_TRUE(UT::GetAnalysisItemFromDB(kComposition, m_pDB, QUAL_POSITION_PROPERTY_THMUS, kNodule1, n_value, b_mark));
    EXPECT_EQ(n_value, 2);
    std::string str_text = "kept";
    // The text read looks for the number 2 itself and finds nothing, since the save went under
    // property 30. What it returns for the property is the stored text, still packed: 2 * 65536 +
    // 1.
    EXPECT_FALSE(UT::GetItemFromDB(kComposition, m_pDB, kIsthmus, kNodule1, str_text));
    EXPECT_TRUE(UT::GetItemFromDB(kComposition, m_pDB, QUAL_POSITION_PROPERTY_THMUS, kNodule1, str_text));
    EXPECT_EQ(str_text, "131073");
    EXPECT_EQ(UT::GetRptItemValue(ThyroidRowId(9550, 2, 1), m_pDB), "Mixed cystic and solid");
}

TEST_F(ThyroidItemsTest, ClearingANoduleTakesTheCategoryWithIt)
{
    // Rows on both sides of the cleared range are stored as well, and a second nodule at the same
    // position. Of 9549 to 9556 only 9550 to 9555 go for nodule 1, and the 9550 row of nodule 2
    // stays.
    for (int n_item = 9549; n_item <= 9556; ++n_item)
        Store(n_item, ThyroidQualifier(15, 1), "65537");
    Store(9550, ThyroidQualifier(15, 2), "65537");
    EXPECT_TRUE(UThyroidAnalysisItemV2::ClearAllAnalysisItemFromDB(static_cast<QUAL_POSITION_PROPERTY_ENUM>(0),
                                                                   kNodule1));
    EXPECT_EQ(AnalysisRows(), "9549|MassNo=1;Position=Right\\Thmus\\Left;PositionProperty=Left|65537\n"
                              "9550|MassNo=2;Position=Right\\Thmus\\Left;PositionProperty=Left|65537\n"
                              "9556|MassNo=1;Position=Right\\Thmus\\Left;PositionProperty=Left|65537\n");
}

TEST_F(ThyroidItemsTest, ReportRowsNamesAndValues)
{
    using UT = UThyroidAnalysisItemV2;
    EXPECT_EQ(GetAnalysisRptItemName(static_cast<THYROID_ANALYSIS_RPTITEM>(9512)), "Nodul0");
    // GetRptItemName accepts both a negative row id and a plain item number such as 9513. An item
    // without a name gives an empty string, not an error.
    EXPECT_EQ(UT::GetRptItemName(ThyroidRowId(9500, 1, 0)), "");
    EXPECT_EQ(UT::GetRptItemName(ThyroidRowId(9503, 1, 0)), "Nodul1");
    EXPECT_EQ(UT::GetRptItemName(ThyroidRowId(9553, 1, 2)), "Margin");
    EXPECT_EQ(UT::GetRptItemName(9513), "Analysis of Nodul(es):");
    EXPECT_EQ(UT::GetRptItemNameFromDBItem(9513), "Analysis of Nodul(es):");
    EXPECT_EQ(UT::GetRptItemNameFromDBItem(9552), "Shape");
    EXPECT_EQ(UT::GetRptItemNameFromDBItem(9500), "");
    EXPECT_EQ(GetAnalysisItemName(static_cast<THYROID_ANAYLSIS_ITEM>(9555)), "");

    // 655361 is value 10 and 851969 is value 13, both marked; they give the two names below,
    // joined by a comma.
    Store(9553, ThyroidQualifier(14, 2), "655361;851969");
    // This read gets no row id, so position and nodule have to come from the qualifier, which is
    // parsed before it is passed on.
    UMeasQualifier qualifier(ThyroidQualifier(14, 2));
    qualifier.ParseQualifierString();
    EXPECT_EQ(UT::GetRptItemValueFromDBItem(9553, m_pDB, &qualifier), "Smooth,Extra-thyroidal extension");
    // An item without a stored row and a null data handler both give an empty text, so the result
    // alone does not tell them apart.
    EXPECT_EQ(UT::GetRptItemValueFromDBItem(9552, m_pDB, &qualifier), "");
    EXPECT_EQ(UT::GetRptItemValueFromDBItem(9553, nullptr, &qualifier), "");
    EXPECT_EQ(UT::GetRptItemValue(ThyroidRowId(9553, 1, 2), nullptr), "");
}

TEST_F(ThyroidItemsTest, TooLongListsAndMissingStoresStoreNothing)
{
    using UT = UThyroidAnalysisItemV2;
    ScopedAssertRecorder asserts;
    // Packed, 200 elements of 15 need 1399 characters: six digits and a separator each, less the
    // last separator. The save refuses the whole list instead of storing a shortened one, and
    // reports a single assert.
    EXPECT_FALSE(UT::SaveAnalysisItemToDB(kFoci, m_pDB, kIsthmus, kNodule1, std::vector<int>(200, 15), true));
    EXPECT_EQ(Stored(9554, ThyroidQualifier(30, 1)), "(none)");
    EXPECT_EQ(asserts.Count(), 1U);
    // Emptied so that the last check sees just the three calls with a null handler, which report
    // once each.
    asserts.Clear();
    EXPECT_FALSE(UT::SaveAnalysisItemToDB(kFoci, nullptr, kIsthmus, kNodule1, {15}, true));
    EXPECT_FALSE(UT::SaveAnalysisItemFromDB(kFoci, nullptr, kIsthmus, kNodule1, 15, true));
    std::string str_text;
    EXPECT_FALSE(UT::GetItemFromDB(kFoci, nullptr, kIsthmus, kNodule1, str_text));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>(3, "pDataHandler != NULL"));
}
