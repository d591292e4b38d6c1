// The side and position marks of report studies and operations: standard
// studies answer from their own marks, custom studies from their result
// items, other ids as operations.

#include "ReportOrganiseSupport.h"

#include "UMeasDefManagerEx.h"

#include <gtest/gtest.h>

namespace
{
using organise_test::MakeTemplate;
using organise_test::OrganiseFixture;

// One row of expected answers for a study or operation id. The first, second and fourth flags
// exclude one another in the rows below, and the last two follow from them: bHasPos is set where
// bLeftRightAndPos or bNearMidFar is, bHasLeftRight where bLeftRight or bLeftRightAndPos is. A new
// row should keep to that pattern.
struct PredicateCase
{
    int32_t nId;
    bool bLeftRight;
    bool bLeftRightAndPos;
    int32_t nPositionSet; // the out-parameter, 99 when left untouched
    bool bNearMidFar;
    bool bHasPos;
    bool bHasLeftRight;
};

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class SidePredicateTest : public OrganiseFixture
{
};

TEST_F(SidePredicateTest, StudiesAndOperationsAnswerFromTheirMarks)
{
    UReportDataFilterV2 filter(Open(MakeTemplate("GEN", 1, 1, 9690)), 1);
    const PredicateCase cases[] = {
        // Standard studies.
        {9700, true, false, 99, false, false, true},
        {9701, false, true, 22, false, true, true},
        {9702, false, false, 99, true, true, false},
        {9703, false, false, 99, false, false, false},
        {9704, true, false, 99, false, false, true},
        // Custom studies, by their result items.
        {9800, true, false, 99, false, false, true},
        {9801, false, false, 99, false, false, false},
        {9802, false, true, 22, false, true, true},
        {9803, false, false, 99, true, true, false},
        {9804, false, false, 99, false, false, false},
        {9805, false, false, 99, false, false, false},
        // Operations.
        {9900, true, false, 99, false, false, true},
        {9901, false, false, 99, true, true, false},
        {9902, false, true, 7, false, true, true},
        {9903, false, false, 99, false, false, false},
        // An id without a definition.
        {123456, false, false, 99, false, false, false},
    };
    for (const PredicateCase& c : cases)
    {
        // Starts again at 99 for each row, since the predicate writes the set only when it answers
        // true. Without the reset, the 22 written for 9701 would still be there for 9702, which
        // expects 99.
        int32_t n_set = 99;
        EXPECT_EQ(filter.IsLeftRightStudy(c.nId), c.bLeftRight) << c.nId;
        EXPECT_EQ(filter.IsLeftRightAndPosiStudy(c.nId, n_set), c.bLeftRightAndPos) << c.nId;
        EXPECT_EQ(n_set, c.nPositionSet) << c.nId;
        EXPECT_EQ(filter.IsNearMidFarStudy(c.nId), c.bNearMidFar) << c.nId;
        EXPECT_EQ(filter.IsHasPosRptStudy(c.nId), c.bHasPos) << c.nId;
        EXPECT_EQ(filter.IsHasLeftRightRptStudy(c.nId), c.bHasLeftRight) << c.nId;
    }
}

TEST_F(SidePredicateTest, CustomTestsRefuseMissingAndStandardStudies)
{
    UReportDataFilterV2 filter(Open(MakeTemplate("GEN", 1, 1, 9690)), 1);
    UBaseMeasRptStudyDef* p_standard = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(9700);
    // Stops the test here, because with a null pointer the loop below would try the null case
    // twice and the standard study not at all.
    ASSERT_NE(p_standard, nullptr);
    int32_t n_set = 99;
    // The cast gives both list elements the same pointer type; a bare nullptr beside p_standard
    // would leave the element type of the list undeducible. Study 9700 does carry a left/right
    // mark, so its refusal below comes from its being a standard study, not from a lack of marks.
    for (UBaseMeasRptStudyDef* p_study : {static_cast<UBaseMeasRptStudyDef*>(nullptr), p_standard})
    {
        EXPECT_FALSE(filter.IsLeftRightNotPosCustomRptStudy(p_study));
        EXPECT_FALSE(filter.IsLeftRightAndPosiCustomRptStudy(p_study, n_set));
        EXPECT_FALSE(filter.IsPosNotLRCustomRptStudy(p_study));
        EXPECT_FALSE(filter.IsHasPosCustomRptStudy(p_study));
        EXPECT_FALSE(filter.IsHasLeftRightCustomRptStudy(p_study));
    }
    // Neither refusal may write the out-parameter, so it still holds its starting value after both
    // rounds.
    EXPECT_EQ(n_set, 99);
}

TEST_F(SidePredicateTest, QualifierListPredicates)
{
    UReportDataFilterV2 filter(Open(MakeTemplate("GEN", 1, 1, 9690)), 1);
    using A = UReportDataFilterTestAccess;
    // Puts all given pairs into one qualifier and returns a list with that single entry. So
    // fetus_side is one qualifier with two categories, not two qualifiers with one each.
    auto list = [](std::initializer_list<std::pair<UQualifierCategory, int>> values) {
        return std::vector<UMeasQualifier>{*organise_test::Qualifier(values)};
    };
    std::vector<UMeasQualifier> empty;
    auto fetus = list({{QUAL_FETUS, 2}});
    auto side = list({{QUAL_LOC, 1}});
    auto pole = list({{QUAL_POLE, 1}});
    auto fetus_side = list({{QUAL_FETUS, 1}, {QUAL_LOC, 2}});

    EXPECT_FALSE(A::IsOBHasFetusQualifier(filter, empty));
    EXPECT_TRUE(A::IsOBHasFetusQualifier(filter, fetus));
    EXPECT_FALSE(A::IsOBHasFetusQualifier(filter, side));
    EXPECT_FALSE(A::IsOBHasOtherQualifier(filter, fetus));
    EXPECT_TRUE(A::IsOBHasOtherQualifier(filter, side));
    EXPECT_TRUE(A::IsOBHasOtherQualifier(filter, pole));

    // A side alone counts for the parent, but the same category next to a fetus does not, although
    // IsHasLocQualifier still finds the side in that list.
    EXPECT_FALSE(A::IsParentHasQualifier(filter, empty));
    EXPECT_TRUE(A::IsParentHasQualifier(filter, side));
    EXPECT_FALSE(A::IsParentHasQualifier(filter, fetus_side));
    EXPECT_TRUE(A::IsHasLocQualifier(filter, fetus_side));
    EXPECT_FALSE(A::IsHasLocQualifier(filter, fetus));

    // A copy, so the match has to be made on the qualifier's content and not on its address. Fetus
    // 1 against the stored fetus 2, a qualifier without any category and a null pointer all give
    // false.
    UMeasQualifier same = fetus.front();
    UMeasQualifier other = *organise_test::Qualifier({{QUAL_FETUS, 1}});
    UMeasQualifier blank;
    EXPECT_TRUE(A::IsQualifierHasSomeFetus(filter, fetus, &same));
    EXPECT_FALSE(A::IsQualifierHasSomeFetus(filter, fetus, &other));
    EXPECT_FALSE(A::IsQualifierHasSomeFetus(filter, fetus, &blank));
    EXPECT_FALSE(A::IsQualifierHasSomeFetus(filter, fetus, nullptr));

    EXPECT_TRUE(A::IsMaternalItem(filter, organise_test::kMaternalItem));
    EXPECT_FALSE(A::IsMaternalItem(filter, organise_test::kFetalItem));
    // An id that has no definition is not taken for a maternal item.
    EXPECT_FALSE(A::IsMaternalItem(filter, 123456));
}
} // namespace
