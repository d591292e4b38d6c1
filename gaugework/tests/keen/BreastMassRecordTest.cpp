// Writing a left mass's record: the edited marks against the loaded
// result and the store, the cleared margin list, the probability caption,
// the associated features, a failing write, and no store. After each save
// the analysis rows equal the expected table.

#include "BreastMassFixture.h"

#include "ScopedAssertRecorder.h"
#include "UBreastAnalysisItemV2.h"
#include "UKeenBreastMassRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using keen_test::Packed;

std::string P(int n_value, int n_mark) { return std::to_string(Packed(n_value, n_mark)); }

class BreastMassRecordTest : public keen_test::BreastMassFixture
{
protected:
    // A left mass 1 as loaded: oval, parallel, margin indistinct,
    // hypoechoic, no posterior features, category 4A, no vascularity.
    static UKeenBreastMassRecord Loaded()
    {
        UKeenBreastMassRecord record;
        UKeenBreastMassAnalyseResult& loaded = record.baseline;
        loaded.nSide = 1;
        loaded.nMassNo = 1;
        loaded.nShape = 21;
        loaded.nOrientation = 24;
        loaded.vecMargins = {27};
        loaded.nEchoPattern = 34;
        loaded.nPosteriorFeatures = 37;
        loaded.nAssessmentCategory = 68;
        record.result = loaded;
        record.strProbabilityText = "75%";
        return record;
    }
};
} // namespace

TEST(BreastMassRecord, StartsEmpty)
{
    const UKeenBreastMassRecord record;
    EXPECT_EQ(record.result.nShape, -1);
    EXPECT_EQ(record.result.nLikelihood, -1);
    EXPECT_EQ(record.baseline.nLikelihood, -1);
    EXPECT_EQ(record.nElasticity, -1);
    EXPECT_FALSE(record.bArchitectural || record.bDuct || record.bEdema);
    EXPECT_TRUE(record.vecSkinChanges.empty() && record.result.vecMargins.empty());
    EXPECT_TRUE(record.strSizeText.empty() && record.strPositionText.empty() && record.strProbabilityText.empty());
}

TEST_F(BreastMassRecordTest, UnchangedFindingsAreWrittenWithoutMarks)
{
    const UKeenBreastMassRecord record = Loaded();
    ASSERT_TRUE(record.Save(m_pDB));
    const std::string q = "|Loc=Left;MassNo=1|";
    EXPECT_EQ(AnalysisRows(), "9044" + q + P(21, 0) + "\n" +  //
                                  "9045" + q + P(24, 0) + "\n" + //
                                  "9046" + q + P(27, 0) + "\n" + //
                                  "9047" + q + P(34, 0) + "\n" + //
                                  "9048" + q + P(37, 0) + "\n" + //
                                  "9059" + q + "-1\n" +          //
                                  "9060" + q + P(68, 0) + "\n" + //
                                  "9062" + q + P(0xFFFF, 0) + "\n" + "9063" + q + "75\n");
}

TEST_F(BreastMassRecordTest, MarksFollowTheEditsAndStay)
{
    UKeenBreastMassRecord record = Loaded();
    record.result.nShape = 23;
    record.result.nAssessmentCategory = 71;
    record.result.nVascularity = 104;
    record.result.vecMargins = {30, 28, 28};
    record.result.vecCalcifications = {101};
    record.baseline.vecCalcifications = {-1, 101};
    record.vecSkinChanges = {51, 50, 51};
    record.nElasticity = 61;
    record.bArchitectural = true;
    record.bEdema = true;
    record.strProbabilityText = "";
    ASSERT_TRUE(record.Save(m_pDB));
    const std::string q = "|Loc=Left;MassNo=1|";
    EXPECT_EQ(AnalysisRows(), "9044" + q + P(23, 1) + "\n" +                       //
                                  "9045" + q + P(24, 0) + "\n" +                      //
                                  "9046" + q + P(28, 1) + ";" + P(30, 1) + "\n" +     //
                                  "9047" + q + P(34, 0) + "\n" +                      //
                                  "9048" + q + P(37, 0) + "\n" +                      //
                                  "9052" + q + "48\n" +                               //
                                  "9054" + q + "50;51\n" +                            //
                                  "9055" + q + "52\n" +                               //
                                  "9059" + q + "61\n" +                               //
                                  "9060" + q + P(71, 1) + "\n" +                      //
                                  "9061" + q + P(101, 0) + "\n" +                     //
                                  "9062" + q + P(104, 1) + "\n" + "9063" + q + "0\n");

    // Back to what was loaded: the stored marks of the choices and lists
    // stay; category and vascularity follow the loaded values alone. The
    // cleared features write nothing, so the older values stay.
    UKeenBreastMassRecord back = Loaded();
    back.result.vecMargins = {27};
    ASSERT_TRUE(back.Save(m_pDB));
    EXPECT_EQ(AnalysisRows(), "9044" + q + P(21, 1) + "\n" +      //
                                  "9045" + q + P(24, 0) + "\n" +     //
                                  "9046" + q + P(27, 1) + "\n" +     //
                                  "9047" + q + P(34, 0) + "\n" +     //
                                  "9048" + q + P(37, 0) + "\n" +     //
                                  "9052" + q + "48\n" +              //
                                  "9055" + q + "52\n" +              //
                                  "9059" + q + "-1\n" +              //
                                  "9060" + q + P(68, 0) + "\n" +     //
                                  "9062" + q + P(0xFFFF, 0) + "\n" + //
                                  "9063" + q + "75\n");
}

// A margin list the user emptied is stored as the single element 1 and
// reads back as an empty edited list.
TEST_F(BreastMassRecordTest, ClearedMarginList)
{
    UKeenBreastMassRecord record = Loaded();
    record.result.vecMargins.clear();
    record.nElasticity = 0;
    ASSERT_TRUE(record.Save(m_pDB));
    EXPECT_EQ(Stored(9046), "1");
    EXPECT_EQ(Stored(9059), "-1");
    std::vector<int> vec_margins;
    bool b_mark = false;
    UBreastAnalysisItemV2::GetAnalysisItemFromDB(static_cast<BREAST_ANAYLSIS_ITEM>(9046), m_pDB, QUAL_LOC_LEFT,
                                                 static_cast<QUAL_MASSNO_ENUM>(1), vec_margins, b_mark);
    EXPECT_TRUE(vec_margins.empty());
    EXPECT_TRUE(b_mark);
}

// A write that the store refuses makes the save false; the other items are
// still written.
TEST_F(BreastMassRecordTest, FailingWriteIsReported)
{
    UKeenBreastMassRecord record = Loaded();
    record.result.nShape = 22;
    for (int n_value = 1000; n_value < 1400; ++n_value)
        record.vecSkinChanges.push_back(n_value);
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(record.Save(m_pDB));
    EXPECT_EQ(Stored(9054), "(none)");
    EXPECT_EQ(Stored(9044), P(22, 1));
    EXPECT_EQ(Stored(9059), "-1");
    EXPECT_EQ(Stored(9063), "75");
}

TEST_F(BreastMassRecordTest, NoStoreWritesNothing)
{
    const UKeenBreastMassRecord record = Loaded();
    EXPECT_FALSE(record.Save(nullptr));
    DropStore();
    ScopedAssertRecorder asserts;
    UDBInterface db(nullptr);
    EXPECT_FALSE(record.Save(&db));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"NULL != m_pDataBase"});
}
