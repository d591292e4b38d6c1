// The findings of one breast mass: the merge of the analysis with the
// stored findings (each item's rule, edited against unedited), the list
// merge, the stored size and clock position with their label texts, the
// category rows and colours, the algorithm category switch, and what
// happens without a measurement store.

#include "BreastMassFixture.h"

#include "ScopedAssertRecorder.h"
#include "UKeenBreastMassFindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using keen_test::Packed;

// Checks how stored findings and an analysis result become the findings shown for one breast mass.
// Tests write records to the live store through the fixture, call the merge, size and position
// functions with a side and mass number, and compare what comes back. Side 1 reads the "Loc=Left"
// records and side 2 the "Loc=Right" ones, so the numbers passed in must agree with the qualifier
// used for storing. The list, category row and colour tests need no store and call their functions
// directly.
const char kLeft1[] = "Loc=Left;MassNo=1";

// Adds nothing to the fixture but a suite name. The definitions are made once for the suite while
// the store is new for each test, so records never carry over from one test to another.
class BreastMassFindingsTest : public keen_test::BreastMassFixture
{
};

// An empty result for left mass 1, the mass kLeft1 names. Tests set just the fields they are
// about.
UKeenBreastMassAnalyseResult Analysis()
{
    UKeenBreastMassAnalyseResult result = MakeEmptyMassResult();
    result.nSide = 1;
    result.nMassNo = 1;
    return result;
}
} // namespace

using Member = int32_t UKeenBreastMassAnalyseResult::*;

// One item at a time: the analysis value, what is stored (value and mark,
// or nothing) and the merged value.
TEST_F(BreastMassFindingsTest, SingleChoicesFollowTheirItemRules)
{
    // Differs from the stored "none" value 0xFFFF: with kNone no row is written at all, while
    // 0xFFFF is packed and saved like any other value.
    constexpr int kNone = -100; // nothing stored
    struct Case
    {
        const char* szName;
        int nItem;
        // The field that belongs to nItem. The two must be changed together: nItem picks the
        // stored row, member picks the field that is set and checked.
        Member member;
        int nAnalysis;
        int nStored;
        int nMark;
        int nExpected;
    };
    using R = UKeenBreastMassAnalyseResult;
    // Without the edited mark, shape and category take the larger value, but vascularity has its
    // own order: 104 wins over 105 whichever side holds it. With the mark the stored value stands,
    // so 103 beats an analysis of 104.
    const Case cases[] = {
        {"edited shape beats a larger analysis", 9044, &R::nShape, 23, 21, 1, 21},
        {"unedited shape loses to a larger analysis", 9044, &R::nShape, 23, 21, 0, 23},
        {"larger unedited shape wins", 9044, &R::nShape, 21, 23, 0, 23},
        {"nothing stored keeps the analysis", 9045, &R::nOrientation, 25, kNone, 0, 25},
        {"nothing stored, no analysis", 9045, &R::nOrientation, -7, kNone, 0, -1},
        {"category 68 over a stored 67", 9060, &R::nAssessmentCategory, 68, 67, 0, 68},
        {"edited category 67 over 68", 9060, &R::nAssessmentCategory, 68, 67, 1, 67},
        {"vascularity analysis 105, stored 104", 9062, &R::nVascularity, 105, 104, 0, 104},
        {"vascularity analysis 104, stored 105", 9062, &R::nVascularity, 104, 105, 0, 104},
        {"equal vascularity", 9062, &R::nVascularity, 105, 105, 0, 105},
        {"edited vascularity kept", 9062, &R::nVascularity, 104, 103, 1, 103},
        {"no analysis takes the stored", 9062, &R::nVascularity, -1, 105, 0, 105},
        {"no analysis, nothing stored", 9062, &R::nVascularity, -1, kNone, 0, -1},
        {"stored none keeps the analysis", 9047, &R::nEchoPattern, 34, 0xFFFF, 0, 34},
        {"echo pattern: hyperechoic comes last", 9047, &R::nEchoPattern, 31, 32, 0, 32},
        {"echo pattern: stored met first", 9047, &R::nEchoPattern, 32, 31, 0, 32},
        {"posterior features: stored met first", 9048, &R::nPosteriorFeatures, 39, 37, 0, 39},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The cases share one store and often one item. Without this the "no analysis, nothing
        // stored" case would still find the 105 saved by the case before it.
        m_pLive->ClearAnalysisData(std::to_string(c.nItem), kLeft1);
        if (c.nStored != kNone)
            StoreAnalysis(c.nItem, kLeft1, std::to_string(Packed(c.nStored, c.nMark)));
        UKeenBreastMassAnalyseResult analysis = Analysis();
        analysis.*c.member = c.nAnalysis;
        const UKeenBreastMassAnalyseResult merged = MergeFindings(analysis, 1, 1, true);
        EXPECT_EQ(merged.*c.member, c.nExpected);
        EXPECT_EQ(merged.nSide, 1);
        EXPECT_EQ(merged.nMassNo, 1);
    }
}

// Values the order does not know are reported and give 0.
TEST_F(BreastMassFindingsTest, ValuesOutsideTheOrderAreReported)
{
    // Stored unedited, because an edited value would be taken without being compared. Neither 98
    // nor 99 has a place in the vascularity order, yet a single report is expected.
    StoreAnalysis(9062, kLeft1, std::to_string(Packed(98, 0)));
    UKeenBreastMassAnalyseResult analysis = Analysis();
    analysis.nVascularity = 99;
    ScopedAssertRecorder asserts;
    EXPECT_EQ(MergeFindings(analysis, 1, 1, true).nVascularity, 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(BreastMassFindingsTest, ListsProbabilityAndMassKey)
{
    // The analysis is of left mass 1 but is merged below as right mass 3: the side and number in
    // the result come from the arguments, not from the analysis.
    UKeenBreastMassAnalyseResult analysis = Analysis();
    analysis.vecMargins = {27, 29};
    analysis.vecCalcifications = {102, 7, 100};
    analysis.nLikelihood = 30;
    analysis.nReserved3 = 5;
    // Margin [27, 29] against a stored, unedited [26, 28]: circumscribed.
    StoreAnalysis(9046, "Loc=Right;MassNo=3", std::to_string(Packed(26, 0)) + ";" + std::to_string(Packed(28, 0)));
    // The probability is stored as a plain number, without the packed value and mark of the
    // choices. 40 beats the analysis value 30.
    StoreAnalysis(9063, "Loc=Right;MassNo=3", "40");
    UKeenBreastMassAnalyseResult merged = MergeFindings(analysis, 2, 3, true);
    EXPECT_EQ(merged.vecMargins, std::vector<int32_t>({26}));
    // Nothing is stored for this item, yet the analysis list does not pass unchanged: 7 is dropped
    // and the rest is sorted.
    EXPECT_EQ(merged.vecCalcifications, std::vector<int32_t>({100, 102}));
    EXPECT_EQ(merged.nLikelihood, 40);
    EXPECT_EQ(merged.nSide, 2);
    EXPECT_EQ(merged.nMassNo, 3);
    EXPECT_EQ(merged.nReserved3, 5);
    // Without the analysis lists only what is stored counts.
    merged = MergeFindings(analysis, 2, 3, false);
    // 26 stays beside 28 here, so a stored list read on its own is not reduced to 26 as the merged
    // one was.
    EXPECT_EQ(merged.vecMargins, std::vector<int32_t>({26, 28}));
    EXPECT_TRUE(merged.vecCalcifications.empty());
    // An edited stored list wins whole, and an edited empty one is empty.
    StoreAnalysis(9046, "Loc=Right;MassNo=3", std::to_string(Packed(28, 1)));
    // "1" is the packed form of value 0 with mark 1: an edited list with no choice in it.
    StoreAnalysis(9061, "Loc=Right;MassNo=3", "1");
    merged = MergeFindings(analysis, 2, 3, true);
    EXPECT_EQ(merged.vecMargins, std::vector<int32_t>({28}));
    EXPECT_TRUE(merged.vecCalcifications.empty());
    // The associated features are not the merge's.
    EXPECT_FALSE(merged.bEdema);
    EXPECT_EQ(merged.nElasticity, -1);
    // A larger analysis probability wins; nothing stored counts as -1.
    analysis.nLikelihood = 0;
    EXPECT_EQ(MergeFindings(analysis, 1, 4, true).nLikelihood, 0);
}

TEST(BreastMassValueLists, MergeMultiValues)
{
    // The union in ascending order, with the shared 27 kept once; 31, -1 and 0xFFFF are no margins
    // and drop out.
    EXPECT_EQ(MergeMultiValues(9046, {29, 27, 31, -1}, {28, 27, 0xFFFF}), std::vector<int>({27, 28, 29}));
    // 26 excludes the other margins, so it stands alone even against an analysis of 27.
    EXPECT_EQ(MergeMultiValues(9046, {27}, {26}), std::vector<int>({26}));
    // 99 and 103 lie just outside the accepted values. 100 and 101 stay together: the lowest value
    // excludes nothing here, unlike margin 26.
    EXPECT_EQ(MergeMultiValues(9061, {101, 26, 99}, {103, 100}), std::vector<int>({100, 101}));
    // For this item the merge gives an empty list even with values on both sides.
    EXPECT_TRUE(MergeMultiValues(9054, {50}, {51}).empty());
}

TEST(BreastMassValueLists, ValueListsDiffer)
{
    struct Case
    {
        std::vector<int> a;
        std::vector<int> b;
        bool bDiffer;
    };
    // -1 entries are skipped wherever they stand, but order counts: {28, 27} differs from {27,
    // 28}.
    const Case cases[] = {
        {{}, {}, false},          {{-1}, {}, false},          {{27, -1, 28}, {27, 28}, false},
        {{27}, {27, 28}, true},   {{28, 27}, {27, 28}, true}, {{}, {26}, true},
        {{-1, -1}, {-1}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ValueListsDiffer(c.a, c.b), c.bDiffer) << ::testing::PrintToString(c.a) << " / "
                                                          << ::testing::PrintToString(c.b);
        EXPECT_EQ(ValueListsDiffer(c.b, c.a), c.bDiffer);
    }
}

TEST_F(BreastMassFindingsTest, SizeFromTheSidesRecords)
{
    StoreValue("SML.Breast.Mass.1.L", 12.34F, "Loc=Left");
    StoreValue("SML.Breast.Mass.1.H", 10.0F, "Loc=Left");
    StoreValue("SML.Breast.Mass.1.W", 55.5F, "Loc=Right");
    StoreValue("SML.Breast.Mass.2.L", 3.0F, "Loc=Left");
    StoreValue("SML.Breast.Mass.2.L", 4.5F, "Loc=Left", 1);
    // The vector is length, width, height, with 0 for a missing record. The text swaps the last
    // two and divides by ten, so 12.34 shows as 1.23.
    EXPECT_EQ(ReadMassSize(1, 1), std::vector<float>({12.34F, 0.0F, 10.0F}));
    // Shown as length x height x width.
    EXPECT_EQ(FormatMassSize(ReadMassSize(1, 1)), "1.23 x 1.00 x 0.00 (cm)");
    EXPECT_EQ(ReadMassSize(2, 1), std::vector<float>({0.0F, 55.5F, 0.0F}));
    EXPECT_EQ(FormatMassSize(ReadMassSize(2, 1)), "0.00 x 0.00 x 5.55 (cm)");
    // The last matching record wins.
    EXPECT_EQ(ReadMassSize(1, 2), std::vector<float>({4.5F, 0.0F, 0.0F}));
    // A side that is neither matches no record; a mass without items has
    // nothing.
    EXPECT_EQ(ReadMassSize(3, 1), std::vector<float>({0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(ReadMassSize(1, 7), std::vector<float>({0.0F, 0.0F, 0.0F}));
    // Rounding comes after the division: 19.999 becomes 1.9999 and shows as 2.00, while 0.006
    // becomes 0.0006 and shows as 0.00, not 0.01.
    EXPECT_EQ(FormatMassSize({19.999F, 0.004F, 0.006F}), "2.00 x 0.00 x 0.00 (cm)");
}

TEST_F(BreastMassFindingsTest, ClockPosition)
{
    EXPECT_EQ(ReadMassPosition(1, 1), 0);
    EXPECT_EQ(FormatMassPosition(ReadMassPosition(1, 1)), "0:00");
    StoreValue("SML.Breast.Mass.1.Position", 7.6F, "Loc=Left");
    StoreValue("SML.Breast.Mass.2.Position", 11.0F, "Loc=Right");
    // The fraction is cut off, not rounded: 7.6 gives 7.
    EXPECT_EQ(ReadMassPosition(1, 1), 7);
    EXPECT_EQ(FormatMassPosition(ReadMassPosition(2, 2)), "11:00");
    // Mass 1 has a position on the left only, and the other side's record is not used in its
    // place.
    EXPECT_EQ(ReadMassPosition(2, 1), 0);
    EXPECT_EQ(ReadMassPosition(1, 9), 0);
}

TEST(BreastMassCategories, RowsAndColours)
{
    // 67 and 68 share row 5, and the way back from row 5 gives 68, so 67 does not survive a round
    // trip.
    EXPECT_EQ(AssessmentRowOfCategory(67), 5);
    EXPECT_EQ(AssessmentRowOfCategory(68), 5);
    EXPECT_EQ(AssessmentRowOfCategory(63), 1);
    EXPECT_EQ(AssessmentRowOfCategory(72), 9);
    EXPECT_EQ(AssessmentRowOfCategory(62), -1);
    EXPECT_EQ(AssessmentRowOfCategory(73), -1);
    EXPECT_EQ(AssessmentRowOfCategory(-1), -1);
    const int expected_category[] = {-1, 63, 64, 65, 66, 68, 69, 70, 71, 72};
    const uint32_t expected_colour[] = {0xFFFFFF, 0xFFFFFF, 0x4EF449, 0x4EF449, 0x4EF449,
                                        0xF09037, 0xF09037, 0xF09037, 0xF09037, 0xFC1717};
    for (int n_row = 0; n_row < 10; ++n_row)
    {
        EXPECT_EQ(CategoryOfAssessmentRow(n_row), expected_category[n_row]) << n_row;
        EXPECT_EQ(AssessmentRowColour(n_row), expected_colour[n_row]) << n_row;
        // Row 0 stands for no category. It gives -1, which maps to row -1 and not back to 0.
        if (n_row > 0)
        {
            EXPECT_EQ(AssessmentRowOfCategory(CategoryOfAssessmentRow(n_row)), n_row);
        }
    }
    EXPECT_EQ(CategoryOfAssessmentRow(-3), -1);
}

TEST_F(BreastMassFindingsTest, AlgorithmCategoryOnlyWhenConfigured)
{
    struct Case
    {
        const char* szValue; // nullptr: key absent
        int nExpected;
    };
    // Only a number other than 0 keeps the category; an absent key, "0" and text that is no number
    // all reset it to -1.
    const Case cases[] = {{nullptr, -1}, {"0", -1}, {"abc", -1}, {"1", 68}, {"2", 68}};
    for (const Case& c : cases)
    {
        if (c.szValue == nullptr)
            BindKeys({});
        else
            BindKeys({{"NeedUseAlgorithmAssessCategory", c.szValue}});
        UKeenBreastMassAnalyseResult result = Analysis();
        result.nAssessmentCategory = 68;
        ApplyAlgorithmCategorySetting(result);
        EXPECT_EQ(result.nAssessmentCategory, c.nExpected) << (c.szValue ? c.szValue : "(absent)");
    }
}

// Without a store nothing is read: the analysis stands against nothing
// stored, and the size and position are 0.
TEST_F(BreastMassFindingsTest, WithoutAStoreNothingIsRead)
{
    // Both records must be saved before DropStore, which clears the pointer they are saved
    // through. The edited 21 would beat the analysis value 23 if it were still read.
    StoreAnalysis(9044, kLeft1, std::to_string(Packed(21, 1)));
    StoreValue("SML.Breast.Mass.1.L", 12.34F, "Loc=Left");
    DropStore();
    UKeenBreastMassAnalyseResult analysis = Analysis();
    analysis.nShape = 23;
    analysis.vecMargins = {27};
    ScopedAssertRecorder asserts;
    const UKeenBreastMassAnalyseResult merged = MergeFindings(analysis, 1, 1, false);
    EXPECT_EQ(merged.nShape, 23);
    // Empty because the last argument is false: the analysis margin 27 is left out and there is no
    // stored list to replace it.
    EXPECT_TRUE(merged.vecMargins.empty());
    EXPECT_EQ(merged.nLikelihood, 0);
    EXPECT_EQ(ReadMassSize(1, 1), std::vector<float>({0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(ReadMassPosition(1, 1), 0);
    // Without this check the loop below would pass with no reports at all. How many there are is
    // left open; each must name the missing store.
    ASSERT_FALSE(asserts.Reported().empty());
    for (const std::string& str_condition : asserts.Reported())
        EXPECT_EQ(str_condition, "NULL != m_pDataBase");
}
