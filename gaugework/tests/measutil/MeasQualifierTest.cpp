// The qualifier checker's collection over operations and the qualifier
// manager's decision for dependent calculations.

#include "MeasUtilFixture.h"
#include "ScopedAssertRecorder.h"
#include "UMeasQualifier.h"
#include "UMeasQualifierChecker.h"
#include "UMeasQualifierMng.h"

#include <gtest/gtest.h>

using measutil_test::MeasUtilTest;

namespace
{
// Feeds tables of operation and item ids to two entry points, UMeasQualifierChecker::GetQualifier
// and UMeasQualifierMng::PrepareRelativeCalcQualifier. The first gathers locations and positions
// from operations into two lists; the second decides whether a dependent calculation needs the
// source's qualifier and writes what it takes over into a result. Each row gets fresh lists or
// qualifiers, so rows do not influence one another, and its text is printed on failure. The ids
// are rows of the fixture's definition data, and the expected values hold only together with them.
TEST_F(MeasUtilTest, QualifierCheckerCollectsLocationsAndPositions)
{
    struct Case
    {
        const char* what;
        std::vector<int> vecOps;
        // The location list on entry. GetQualifier adds to it, and these entries count towards the
        // limit of four: with {2, 18, 22} present, operation 3302 can add its 4 but no longer its
        // 3.
        std::vector<int> vecLocationsBefore;
        std::vector<int> vecLocations;
        std::vector<int> vecPositions;
    };
    const Case cases[] = {
        {"one op", {3301}, {}, {2, 22}, {5}},
        {"the list stops at four", {3301, 3302}, {}, {2, 22, 4, 3}, {5, 7}},
        {"three entries: only the first new one", {3302}, {2, 18, 22}, {2, 18, 22, 4}, {7}},
        {"full list: nothing added, not even the position", {3302}, {2, 3, 4, 14}, {2, 3, 4, 14}, {}},
        {"a calculation op's sub ops, in order", {4201}, {}, {18, 2, 22}, {9}},
        {"a study walks down into its calculation op", {2201}, {}, {2, 22, 4, 3}, {5, 7}},
        {"unknown ids and items are skipped", {987654, 6201, -1}, {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> vec_locations = c.vecLocationsBefore;
        std::vector<int> vec_positions;
        UMeasQualifierChecker::GetQualifier(c.vecOps, vec_locations, vec_positions);
        EXPECT_EQ(vec_locations, c.vecLocations) << c.what;
        EXPECT_EQ(vec_positions, c.vecPositions) << c.what;
    }
}

TEST_F(MeasUtilTest, QualifierManagerDecidesAndBuildsTheResult)
{
    struct Case
    {
        const char* what;
        // Points into the strings built below or at a literal, so those strings have to live as
        // long as the table.
        const char* szSource;
        int nItem;
        bool bNeed;
        const char* szResultBefore;
        std::map<UQualifierCategory, int> mapResult;
        size_t nAsserts;
    };
    UMeasQualifier left;
    left.SetValueByCategory(QUAL_LOC, QUAL_LOC_LEFT);
    const std::string str_left = left.CreateQualifierString();
    UMeasQualifier fetus_left(left);
    fetus_left.SetValueByCategory(QUAL_FETUS, 2);
    const std::string str_fetus_left = fetus_left.CreateQualifierString();
    UMeasQualifier wall;
    wall.SetValueByCategory(QUAL_WALL, 1);
    const std::string str_wall = wall.CreateQualifierString();

    // Item 6201 takes the location alone and 6202 takes fetus and location. A source with a
    // category the item lacks is refused, and the result keeps what it held before.
    const Case cases[] = {
        {"equal categories", str_left.c_str(), 6201, true, "", {{QUAL_LOC, QUAL_LOC_LEFT}}, 0},
        {"more categories than the item", str_fetus_left.c_str(), 6201, false, "", {}, 0},
        {"both categories", str_fetus_left.c_str(), 6202, true, "", {{QUAL_FETUS, 2}, {QUAL_LOC, QUAL_LOC_LEFT}}, 0},
        {"item for any qualifier: what the source lacks is unset", str_wall.c_str(), 112358, true, "", {}, 0},
        {"item for any qualifier takes the side", str_fetus_left.c_str(), 112358, true, "",
         {{QUAL_LOC, QUAL_LOC_LEFT}}, 0},
        {"not needed leaves the result alone", str_wall.c_str(), 6201, false, str_wall.c_str(), {{QUAL_WALL, 1}}, 0},
        {"no item, empty source: needed, nothing set", "", 987654, true, "", {}, 2},
        {"no item, some source: not needed", str_left.c_str(), 987654, false, "", {}, 1},
    };
    for (const Case& c : cases)
    {
        ScopedAssertRecorder asserts;
        UMeasQualifier source(c.szSource);
        // Source and result both pass through the text form, so CreateQualifierString and
        // ParseQualifierString have to agree for the maps to match.
        source.ParseQualifierString();
        UMeasQualifier result(c.szResultBefore);
        result.ParseQualifierString();
        // A result category the item has but the source lacks is cleared.
        if (c.nItem == 112358)
            result.SetValueByCategory(QUAL_DIST, 1);
        EXPECT_EQ(UMeasQualifierMng::GetInstance()->PrepareRelativeCalcQualifier(3301, source, c.nItem, result),
                  c.bNeed)
            << c.what;
        // The whole map is compared, so a category left over in the result fails the row just as a
        // missing one does.
        EXPECT_EQ(result.GetCategoryMap(), c.mapResult) << c.what;
        EXPECT_EQ(asserts.Count(), c.nAsserts) << c.what;
        for (const std::string& str_condition : asserts.Reported())
            EXPECT_EQ(str_condition, "p_item") << c.what;
    }
    EXPECT_EQ(UMeasQualifierMng::GetInstance(), UMeasQualifierMng::GetInstance());
}
} // namespace
