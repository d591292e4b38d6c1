// Side data a report keeps beside the measured values, through the query
// interface: diagnosis texts, find data by item, GUID and key, assigned
// data, picture lists and Tallyway files.

#include "VascularFixture.h"

#include "UGUID.h"

namespace
{
using namespace vascular_test;

// Adds nothing to the fixture: each test gets its own empty in-memory database from SetUp, so no
// test sees side data saved by another, while the definitions are shared by the suite.
class ReportSideDataTest : public VascularFixture
{
};

TEST_F(ReportSideDataTest, DiagnosisTexts)
{
    UDBInterface query(m_pDb.get());
    UDBStrData text;
    // The flag starts at a value other than the expected one, so MEAS_DATA_NO_VALUE below can only
    // come from the query.
    text.SetFlag(MEAS_DATA_IN_RANGE);
    query.GetDiagnoseData(0, text, "IMTReportTemplate");
    EXPECT_EQ(text.GetFlag(), MEAS_DATA_NO_VALUE);
    // With nothing stored the call returns 0 and leaves the caller's string alone; the preset text
    // would show any write to it.
    std::string str_all = "unchanged";
    EXPECT_EQ(query.GetAllDiagnoseData(0, str_all), 0);
    EXPECT_EQ(str_all, "unchanged");

    UDBStrData first;
    first.SetValue("Plaque in the left carotid");
    UDBStrData second;
    // Longer than what is kept: the save of 1500 characters succeeds, but the reads below give
    // back only the first 1024.
    second.SetValue(std::string(1500, 'x'));
    ASSERT_TRUE(query.SaveDiagnoseValue(first, 0, "IMTReportTemplate"));
    ASSERT_TRUE(query.SaveDiagnoseValue(second, 0, "OtherTemplate"));
    query.GetDiagnoseData(0, text, "IMTReportTemplate");
    EXPECT_EQ(text.GetFlag(), MEAS_DATA_HAS_VALUE);
    EXPECT_STREQ(text.GetValue(), "Plaque in the left carotid");
    query.GetDiagnoseData(0, text, "OtherTemplate");
    EXPECT_EQ(std::string(text.GetValue()), std::string(1024, 'x'));
    EXPECT_EQ(query.GetAllDiagnoseData(0, str_all), 3);
    // The joined text has one newline between the two diagnoses and none at the end, and holds the
    // second one in its cut form.
    EXPECT_EQ(str_all, "Plaque in the left carotid\n" + std::string(1024, 'x'));
}

TEST_F(ReportSideDataTest, IntegerFindDataByItemAndFetus)
{
    UDBInterface query(m_pDb.get());
    UMeasQualifier fetus_b;
    fetus_b.SetValueByCategory(QUAL_FETUS, 2);
    UDBIntData score;
    score.SetValue(5);
    query.SaveFetusScoreData(score, 6001, &fetus_b);
    // Saves the same item and fetus again, now flagged as in range; the read below still gives 5
    // with MEAS_DATA_HAS_VALUE.
    score.SetFlag(MEAS_DATA_IN_RANGE);
    query.SaveFetusScoreData(score, 6001, &fetus_b);
    UDBIntData plain;
    plain.SetFlag(MEAS_DATA_IN_RANGE);
    plain.SetValue(-12);
    UMeasQualifier none;
    query.SaveFetusScoreData(plain, 6002, &none);

    UDBIntData read;
    query.GetEMDataValue(read, 6001, &fetus_b);
    EXPECT_EQ(read.GetFlag(), MEAS_DATA_HAS_VALUE);
    // The test sets no unit, so 13000 is supplied on the way through the query interface.
    EXPECT_EQ(read.GetUnit(), 13000);
    EXPECT_EQ(read.GetValue(), 5);
    UMeasQualifier fetus_a;
    fetus_a.SetValueByCategory(QUAL_FETUS, 1);
    // `read` still holds the 5 of fetus 2, so this miss must reset the flag and not just leave the
    // object as it was.
    query.GetFindDataIntValue(read, 6001, &fetus_a);
    EXPECT_EQ(read.GetFlag(), MEAS_DATA_NO_VALUE);

    int32_t n_value = 99;
    EXPECT_TRUE(query.LoadDataForEM(6001, 2, n_value));
    EXPECT_EQ(n_value, 5);
    // Fetus number 0 finds the value saved with the empty qualifier, and negative values come back
    // intact.
    EXPECT_TRUE(query.LoadDataForEM(6002, 0, n_value));
    EXPECT_EQ(n_value, -12);
    // A miss also overwrites the output: `n_value` goes from -12 to 0, so callers can't keep a
    // default in it.
    EXPECT_FALSE(query.LoadDataForEM(6001, 1, n_value));
    EXPECT_EQ(n_value, 0);
}

TEST_F(ReportSideDataTest, TextFindDataByGuidAndKey)
{
    UDBInterface query(m_pDb.get());
    const UGUID uid("12345678-9ABC-DEF0-1234-56789ABCDEF0");
    UMeasQualifier left;
    left.SetValueByCategory(QUAL_LOC, QUAL_LOC_LEFT);
    UDBStrData text;
    text.SetValue("Finding on the left");
    ASSERT_TRUE(query.SaveStrFindValue(text, uid, &left));
    std::string str_key = "free key";
    // The same object is reused for the second save; the GUID entry must keep the first text, as
    // the reads below check.
    text.SetValue("By key");
    ASSERT_TRUE(query.SaveStrFindValue(text, str_key, nullptr));

    UDBStrData read;
    query.GetStrFindData(read, uid, &left);
    EXPECT_EQ(read.GetFlag(), MEAS_DATA_HAS_VALUE);
    EXPECT_STREQ(read.GetValue(), "Finding on the left");
    UMeasQualifier right;
    right.SetValueByCategory(QUAL_LOC, QUAL_LOC_RIGHT);
    // The side is part of the lookup: the same GUID with the other side is a miss, which must also
    // empty the text left in `read` by the hit before.
    query.GetStrFindData(read, uid, &right);
    EXPECT_EQ(read.GetFlag(), MEAS_DATA_NO_VALUE);
    EXPECT_STREQ(read.GetValue(), "");
    query.GetStrFindData(read, str_key, nullptr);
    EXPECT_STREQ(read.GetValue(), "By key");

    // Removes just the entry of this GUID and side; the entry saved under the free key must
    // survive.
    query.ClearFindDataItem(uid, left.GetQualifier());
    query.GetStrFindData(read, uid, &left);
    EXPECT_EQ(read.GetFlag(), MEAS_DATA_NO_VALUE);
    query.GetStrFindData(read, str_key, nullptr);
    EXPECT_EQ(read.GetFlag(), MEAS_DATA_HAS_VALUE);
}

TEST_F(ReportSideDataTest, AssignedDataPicturesAndTallywayFilesPassThrough)
{
    UDBInterface query(m_pDb.get());
    UMeasDBAssignData::Data row;
    row.mItemId = UGUID("00000000-0000-0000-0000-0000000000A1");
    row.m_strName = "IMT";
    row.m_strValue = "0.65";
    row.m_strRptName = "IMTReportTemplate";
    UMeasDBAssignData assigned(row);
    ASSERT_TRUE(query.SaveAssignedData(assigned));
    std::vector<UMeasDBAssignData> vec_assigned;
    ASSERT_TRUE(query.GetAssignedData("IMTReportTemplate", vec_assigned));
    ASSERT_EQ(vec_assigned.size(), 1u);
    EXPECT_EQ(vec_assigned[0].GetData().m_strValue, "0.65");
    ASSERT_TRUE(query.ClearAssignedData("IMTReportTemplate"));
    // Emptied by hand so that the check below sees only rows added by this query, whether or not
    // the call clears its output.
    vec_assigned.clear();
    query.GetAssignedData("IMTReportTemplate", vec_assigned);
    EXPECT_TRUE(vec_assigned.empty());

    std::vector<std::string> vec_ultra = {"u1.png", "u2.png"};
    std::vector<std::string> vec_anatomy = {"a1.png"};
    // Both picture lists use the same report name, so the reads also show that the two kinds are
    // stored apart.
    ASSERT_TRUE(query.SaveRptUltraPicList(&vec_ultra, "Rpt"));
    ASSERT_TRUE(query.SaveRptAnatomyPicList(&vec_anatomy, "Rpt"));
    std::vector<std::string> vec_read;
    ASSERT_TRUE(query.GetRptUltraPicList(&vec_read, "Rpt"));
    EXPECT_EQ(vec_read, vec_ultra);
    // `vec_read` still holds the two names of the first list; equality with the single "a1.png"
    // shows that the call replaces the contents and doesn't append.
    ASSERT_TRUE(query.GetRptAnatomyPicList(&vec_read, "Rpt"));
    EXPECT_EQ(vec_read, vec_anatomy);

    std::vector<std::string> vec_first = {"f1", "f2"};
    std::vector<std::string> vec_second = {"s1", "s2"};
    ASSERT_TRUE(query.SaveRptTallywayFile(vec_first, vec_second, "Rpt"));
    std::vector<std::string> vec_first_read;
    std::vector<std::string> vec_second_read;
    // The entries differ between the lists, so swapped or merged lists would fail the comparisons.
    ASSERT_TRUE(query.GetRptTallywayFile(vec_first_read, vec_second_read, "Rpt"));
    EXPECT_EQ(vec_first_read, vec_first);
    EXPECT_EQ(vec_second_read, vec_second);

    // Without a database behind it the interface answers false for reads and saves alike.
    UDBInterface no_store(nullptr);
    EXPECT_FALSE(no_store.GetRptUltraPicList(&vec_read, "Rpt"));
    EXPECT_FALSE(no_store.SaveAssignedData(assigned));
}
} // namespace
