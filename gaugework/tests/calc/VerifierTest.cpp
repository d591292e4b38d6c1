// The calculation condition verifiers over a working database filled
// through its save: variable limits and their units, optional "#"
// variables, value selectors, values outside their unit's range, stored
// lists of numbers, the ICA/CCA magnitude and side rules, the amniotic
// fluid index rule and the patient's age in days (oracle: Python datetime,
// exam on 2026-03-15).

#include "CalcTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UAFICalcVerifier.h"
#include "UCalcConditionVerifier.h"
#include "UDateTime.h"
#include "UIcaCcaPsCalcVerifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace calc_test;

namespace
{
// Runs a verifier over one exam's stored values and leaves the outcome in a UCalcDataParam, whose
// variable table, scan modes and chosen qualifiers the tests then read. Data must be stored before
// the verifier runs, because PrepareVarTable looks up each value during the call. Tests that go
// through several cases open a new exam for each one, so a value stored for one case cannot answer
// for the next.
class VerifierTest : public CalcTest
{
protected:
    // Prepares every variable of the item with the general verifier and
    // the exam's strategy.
    bool Prepare(UCalcConditionVerifier& verifier, int32_t n_item, UCalcDataParam& param, int32_t n_index = 0,
                 const UMeasQualifier& qualifier = UMeasQualifier())
    {
        // The strategy is the verifier's way to the stored data, so it has to be set before
        // PrepareVarTable; the last test of the file shows the refusal that follows without it.
        verifier.SetDefaultStrategy(&m_strategy);
        // The ids of the records used are dropped here. Tests that check them call PrepareVarTable
        // themselves.
        std::vector<UGUID> sources;
        // The condition takes the qualifier's address. With the default argument that is a
        // temporary, which lives until the caller's full expression ends and so outlasts this
        // call.
        return verifier.PrepareVarTable(n_item, UCalcDataCond(-1, n_index, &qualifier), param, sources);
    }
    bool Prepare(int32_t n_item, UCalcDataParam& param, int32_t n_index = 0)
    {
        // A new verifier for each call keeps a strategy set by an earlier call from leaking into
        // this one.
        UCalcConditionVerifier verifier;
        return Prepare(verifier, n_item, param, n_index);
    }
};

// Builds a patient whose exam moment is fixed, so expected ages in days do not depend on the day
// the tests run. Fields not set here keep the defaults of the type.
UMeasPatientInfoDataDef Patient(int32_t n_age, int32_t n_age_unit, int32_t n_birthday)
{
    UMeasPatientInfoDataDef info;
    info.m_ExamDateTime = UDateTime(UDate(2026, 3, 15), UTime(10, 0, 0, 0));
    info.m_nAge = n_age;
    info.m_eAgeUnit = n_age_unit;
    info.m_nBirthday = n_birthday;
    return info;
}

// Puts the year above bit 16, the month in bits 8 to 15 and the day in the low byte: 1990-07-04
// gives 130416640 + 1792 + 4 = 130418436. Nothing checks the calendar, which lets the age test
// pack 30 February.
constexpr int32_t Packed(int32_t n_year, int32_t n_month, int32_t n_day)
{
    return n_year * 65536 + n_month * 256 + n_day;
}
} // namespace

// Stored centimetres are compared in the limit's own unit, and both ends of the range count as
// inside: 1.0 cm is 10 mm and 10.0 cm is 100 mm, both taken, while 0.99 cm and 10.5 cm are
// refused.
TEST_F(VerifierTest, LimitsAreCheckedInTheLimitUnitAndValuesConvertedToTheVariableUnit)
{
    struct Case
    {
        int32_t nItem;   // 7401: 10 to 100 mm; 7402: negative high limit; 7403: low above high
        float fStoredCm;
        // Stored with the value. Flag 0 gets 5 cm refused although it lies inside the limits;
        // flags 1 and 2 let it through.
        int32_t nFlag;
        bool bTaken;
        float fTableMm;
    };
    // For 7402 even 400 cm passes, so a negative high limit does not bound the value. For 7403
    // both 5 mm and 900 mm pass, so a pair with low above high refuses neither.
    const Case cases[] = {
        {7401, 0.5f, 2, false, 0.0f},  {7401, 0.99f, 2, false, 0.0f}, {7401, 1.0f, 2, true, 10.0f},
        {7401, 5.0f, 2, true, 50.0f},  {7401, 10.0f, 2, true, 100.0f}, {7401, 10.5f, 2, false, 0.0f},
        {7401, 5.0f, 0, false, 0.0f},  {7401, 5.0f, 1, true, 50.0f},   {7402, 10.5f, 2, true, 105.0f},
        {7402, 400.0f, 2, true, 4000.0f}, {7402, 0.5f, 2, true, 5.0f}, {7403, 0.5f, 2, true, 5.0f},
        {7403, 90.0f, 2, true, 900.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nItem << " " << c.fStoredCm << " flag " << c.nFlag);
        OpenExam(UMeasPatientInfoDataDef());
        // The closing 7 is the scan mode, which must come back in vecScanMode when the value is
        // taken.
        Store(kD1, c.fStoredCm, kCm, 0, UMeasQualifier(), c.nFlag, 7);
        UCalcDataParam param;
        EXPECT_EQ(Prepare(c.nItem, param), c.bTaken);
        if (c.bTaken)
        {
            // The conversion from centimetres to millimetres is done in floating point, so the
            // comparison allows a small difference.
            EXPECT_NEAR(VarValue(param.varTable, "a"), c.fTableMm, 1e-3);
            EXPECT_EQ(param.vecScanMode, std::vector<int>{7});
        }
        else
        {
            // A refused required value leaves no entry at all, unlike an optional variable, which
            // is entered with kNoValue.
            EXPECT_FALSE(param.varTable.CheckVar("a"));
        }
    }
}

// The same stored data satisfy 7404 and fail 7405; the difference is whether the second variable's
// name starts with "#".
TEST_F(VerifierTest, OnlyHashVariablesMayStayWithoutValue)
{
    Store(kD1, 3.0f, kCm);
    UCalcDataParam optional;
    ASSERT_TRUE(Prepare(7404, optional));
    EXPECT_FLOAT_EQ(VarValue(optional.varTable, "a"), 3.0f);
    // The optional variable is present under its full name, "#" included, and holds kNoValue
    // instead of being left out.
    EXPECT_FLOAT_EQ(VarValue(optional.varTable, "#b"), kNoValue);
    UCalcDataParam required;
    EXPECT_FALSE(Prepare(7405, required));

    // Storing the second distance is the only change before 7405 is tried again, which ties the
    // earlier refusal to the missing "b".
    Store(kD2, 4.0f, kCm);
    UCalcDataParam both;
    ASSERT_TRUE(Prepare(7405, both));
    EXPECT_FLOAT_EQ(VarValue(both.varTable, "b"), 4.0f);
}

// Index 0 and 1 pick one stored value, -1 gives the mean, (2 + 4) / 2 = 3, and -2 gives 4, which
// here is both the later and the larger value.
TEST_F(VerifierTest, SelectorsPickTheStoredValueAndUnknownOnesAreRefused)
{
    Store(kD1, 2.0f, kCm, 0);
    Store(kD1, 4.0f, kCm, 1);
    struct Case
    {
        int32_t nIndex;
        float fExpected;
    };
    for (const Case& c : {Case{0, 2.0f}, Case{1, 4.0f}, Case{-2, 4.0f}, Case{-1, 3.0f}})
    {
        SCOPED_TRACE(c.nIndex);
        UCalcDataParam param;
        ASSERT_TRUE(Prepare(7404, param, c.nIndex));
        EXPECT_NEAR(VarValue(param.varTable, "a"), c.fExpected, 1e-5);
    }
    UCalcDataParam missing;
    EXPECT_FALSE(Prepare(7405, missing, 2));

    // The recorder starts only now, so its first entry belongs to the refused selector and not to
    // the calls above.
    ScopedAssertRecorder asserts;
    UCalcDataParam refused;
    EXPECT_FALSE(Prepare(7404, refused, -3));
    EXPECT_FALSE(refused.varTable.CheckVar("a"));
    ASSERT_FALSE(asserts.Reported().empty());
    // The recorder keeps the text of the failed condition, so a plain assert on false is reported
    // as the word "false".
    EXPECT_EQ(asserts.Reported().front(), "false");
}

// An out-of-range value does not make the preparation fail: 150 m/s is entered as kNoValue and the
// call still returns true. Negative velocities inside the range keep their sign, so -2 m/s becomes
// -2000 mm/s.
TEST_F(VerifierTest, AValueOutsideItsUnitRangeEntersAsNoValue)
{
    struct Case
    {
        float fStored; // m/s
        float fTable;  // mm/s
    };
    for (const Case& c : {Case{1.5f, 1500.0f}, Case{-2.0f, -2000.0f}, Case{150.0f, kNoValue}})
    {
        SCOPED_TRACE(c.fStored);
        OpenExam(UMeasPatientInfoDataDef());
        Store(kVelocity, c.fStored, kMs, 0, UMeasQualifier(), 1);
        UCalcDataParam param;
        ASSERT_TRUE(Prepare(7406, param));
        // The tolerance grows with the expected value, for example 0.0015 for 1500, because float
        // rounding grows with it as well.
        EXPECT_NEAR(VarValue(param.varTable, "v"), c.fTable, std::fabs(c.fTable) * 1e-6);
    }
}

// Lists are stored as text: a count, a colon, then each number followed by a comma. Three values
// give "3:1.5,2.5,3.5,".
TEST_F(VerifierTest, StoredListsAreConvertedAndLongOnesCutToTheArrayLength)
{
    struct Case
    {
        int32_t nCount;
        int32_t nUsed;
        bool bReported;
    };
    // 255 and 256 sit on either side of the array length: the first fits without a report, the
    // second loses one value and is reported.
    for (const Case& c : {Case{3, 3, false}, Case{255, 255, false}, Case{256, 255, true}, Case{400, 255, true}})
    {
        SCOPED_TRACE(c.nCount);
        OpenExam(UMeasPatientInfoDataDef());
        std::string str_text = std::to_string(c.nCount) + ":";
        for (int32_t i = 0; i < c.nCount; ++i)
            str_text += std::to_string(i + 1) + ".5,";
        StoreArray(kTrace, str_text, kCm);
        // Created inside the loop, so each case counts only its own reports.
        ScopedAssertRecorder asserts;
        UCalcDataParam param;
        ASSERT_TRUE(Prepare(7407, param));
        ValueItem item;
        ASSERT_TRUE(param.varTable.GetVarValue("t", item));
        ASSERT_EQ(item.type, VALUE_ARRAY);
        ASSERT_EQ(item.count, c.nUsed);
        // Element i was stored as i + 1.5 cm and is expected in mm: the first is 15, and the last
        // of a full array, i = 254, is 2555. The assert stops at the first wrong element.
        for (int32_t i = 0; i < c.nUsed; ++i)
            ASSERT_FLOAT_EQ(item.pValues[i], (static_cast<float>(i) + 1.5f) * 10.0f) << i;
        const std::vector<std::string>& reported = asserts.Reported();
        // One report per list is expected, however many values are dropped: a list of 400 loses
        // 145 and still counts once. Counting this one text leaves other reports out of the check.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), "n_arr_len < MAX_LEN_OF_FLOAT_ARRAY"),
                  c.bReported ? 1 : 0);
    }
    // A list flagged out of range sets nothing.
    OpenExam(UMeasPatientInfoDataDef());
    StoreArray(kTrace, "2:1.0,2.0,", kCm, 1);
    UCalcDataParam flagged;
    // The call returns true although "t" is missing, so a caller has to look in the table before
    // reading it.
    EXPECT_TRUE(Prepare(7407, flagged));
    EXPECT_FALSE(flagged.varTable.CheckVar("t"));
}

// Both verifiers refuse an item without variables. For the amniotic fluid verifier this differs
// from an item whose variables merely have no values yet, which it accepts.
TEST_F(VerifierTest, ItemsWithoutVariablesOrNotCalculatedAreRefused)
{
    UCalcDataParam param;
    EXPECT_FALSE(Prepare(7408, param));
    UAFICalcVerifier afi;
    EXPECT_FALSE(Prepare(afi, 7408, param));

    // Placed after the first two calls, so the exact list below covers only the two that follow.
    ScopedAssertRecorder asserts;
    // A measured item and an unknown id fail the same condition, hence two identical texts in the
    // list.
    EXPECT_FALSE(Prepare(kD1, param));
    EXPECT_FALSE(Prepare(999999, param));
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"p_item && p_item->IsCalcItem()", "p_item && p_item->IsCalcItem()"}));
}

TEST_F(VerifierTest, AmnioticFluidIndexTakesTheQuadrantsMeasuredSoFar)
{
    UAFICalcVerifier afi;
    UCalcDataParam none;
    // With no quadrant measured the call still succeeds and the table stays empty, so a true
    // result alone does not mean there is something to sum.
    EXPECT_TRUE(Prepare(afi, 7410, none));
    EXPECT_TRUE(none.varTable.IsEmpty());

    const UGUID first = Store(kD1, 2.0f, kCm);
    Store(kD3, 5.0f, kCm);
    Store(kD4, 600.0f, kCm, 0, UMeasQualifier(), 1); // beyond the variable's limit
    UCalcDataParam two;
    afi.SetDefaultStrategy(&m_strategy);
    std::vector<UGUID> sources;
    UMeasQualifier q;
    EXPECT_TRUE(afi.PrepareVarTable(7410, UCalcDataCond(-1, 0, &q), two, sources));
    // The unmeasured second quadrant and the refused fourth are left out completely; neither is
    // entered as kNoValue.
    EXPECT_EQ(two.varTable.GetVarNum(), 2);
    EXPECT_FLOAT_EQ(VarValue(two.varTable, "q1"), 2.0f);
    EXPECT_FLOAT_EQ(VarValue(two.varTable, "q3"), 5.0f);
    EXPECT_FALSE(two.varTable.CheckVar("q4"));

    UCalcDataParam general;
    // The general verifier refuses the same data because two required variables are missing, so
    // this item depends on its own verifier.
    EXPECT_FALSE(Prepare(7410, general));
}

// On the left side the magnitudes are 0.8, 1.2, 1.2 and 0.5. The tie goes to distance 3, and its
// value enters with its sign, as -1.2.
TEST_F(VerifierTest, IcaTakesTheLargestMagnitudeOverTheDistancesTheLaterOnTies)
{
    const int32_t kLeft = 1;
    const int32_t kRight = 2;
    Store(kIca, 0.8f, kMs, 0, Qualifier(kLeft, 1));
    Store(kIca, 1.2f, kMs, 0, Qualifier(kLeft, 2));
    const UGUID tie_later = Store(kIca, -1.2f, kMs, 0, Qualifier(kLeft, 3));
    Store(kIca, 0.5f, kMs, 0, Qualifier(kLeft, 4));
    // The largest velocity of all lies on the right, so it would win if the side were ignored.
    Store(kIca, 5.0f, kMs, 0, Qualifier(kRight, 1));
    // The latest CCA record of the left side is at distance 3.
    Store(kCca, 0.6f, kMs, 0, Qualifier(kLeft, 2));
    Store(kCca, 0.4f, kMs, 0, Qualifier(kLeft, 3));
    // Stored last but on the right, so taking the latest record without regard to side would give
    // 0.9 instead of 0.4.
    Store(kCca, 0.9f, kMs, 0, Qualifier(kRight, 1));

    UIcaCcaPsCalcVerifier verifier;
    verifier.SetDefaultStrategy(&m_strategy);
    // Distance -1 leaves the distance open; only the side is prescribed, and the verifier chooses
    // among the distances.
    const UMeasQualifier left = Qualifier(kLeft, -1);
    UCalcDataParam param;
    std::vector<UGUID> sources;
    ASSERT_TRUE(verifier.PrepareVarTable(112358, UCalcDataCond(-1, 0, &left), param, sources));
    EXPECT_FLOAT_EQ(VarValue(param.varTable, "ica"), -1.2f);
    EXPECT_FLOAT_EQ(VarValue(param.varTable, "cca"), 0.4f);
    // The id of the winning record must be among the sources; the check leaves their order and the
    // other ids open.
    EXPECT_NE(std::find(sources.begin(), sources.end(), tie_later), sources.end());
    // Checked first because at() throws when the key is missing.
    ASSERT_EQ(param.mapQualifier.count(kIca), 1u);
    EXPECT_EQ(param.mapQualifier.at(kIca), Qualifier(kLeft, 3));
    // ICA and CCA arrive at distance 3 by different rules, one by magnitude and the other by the
    // latest record; they need not agree.
    EXPECT_EQ(param.mapQualifier.at(kCca), Qualifier(kLeft, 3));

    // Within one distance the later of two equal magnitudes wins too.
    Store(kIca, 1.2f, kMs, 1, Qualifier(kLeft, 4));
    UCalcDataParam later;
    ASSERT_TRUE(verifier.PrepareVarTable(112358, UCalcDataCond(-1, 0, &left), later, sources));
    // Distance 4 now holds 0.5 and 1.2. Its larger magnitude ties with the -1.2 at distance 3, and
    // the later distance wins, so the sign turns positive.
    EXPECT_FLOAT_EQ(VarValue(later.varTable, "ica"), 1.2f);
    EXPECT_EQ(later.mapQualifier.at(kIca), Qualifier(kLeft, 4));
}

// With no right-side CCA in the working data, the verifier does not borrow the left side's 0.6. It
// reads distance 1 from the candidate data.
TEST_F(VerifierTest, CcaWithoutARecordOfTheSameSideIsReadAtTheFarDistance)
{
    Store(kIca, 1.0f, kMs, 0, Qualifier(2, 1));
    Store(kCca, 0.6f, kMs, 0, Qualifier(1, 2)); // the other side only
    // The candidate data hold the right side's CCA at two distances.
    UDBMeasManage candidate_db{UMeasPatientInfoDataDef()};
    UDataBaseDataStrategy candidate;
    // The strategy works on candidate_db through a pointer. Both are declared before the verifier
    // and therefore outlive it.
    candidate.SetDataSource(&candidate_db);
    StoreIn(candidate_db, kCca, 0.3f, kMs, 0, Qualifier(2, 1));
    // Later and larger than the value at distance 1, so neither a latest-record rule nor a
    // magnitude rule would yield the expected 0.3.
    StoreIn(candidate_db, kCca, 0.9f, kMs, 0, Qualifier(2, 2));
    UIcaCcaPsCalcVerifier verifier;
    verifier.SetDefaultStrategy(&m_strategy);
    verifier.SetCadidateStrategy(&candidate);
    const UMeasQualifier right = Qualifier(2, -1);
    UCalcDataParam param;
    std::vector<UGUID> sources;
    ASSERT_TRUE(verifier.PrepareVarTable(112358, UCalcDataCond(-1, 0, &right), param, sources));
    EXPECT_FLOAT_EQ(VarValue(param.varTable, "cca"), 0.3f);
    EXPECT_EQ(param.mapQualifier.at(kCca), Qualifier(2, 1));
}

// The birth date, when valid, takes precedence over an age stored in years or months; an age
// already in days is used as it stands, even with a birth date present.
TEST_F(VerifierTest, AgeIsReadInDaysFromTheBirthDateWhenItIsNotStoredInDays)
{
    struct Case
    {
        const char* szName;
        int32_t nAge;
        int32_t nUnit;
        int32_t nBirthday;
        bool bTaken;
        float fDays;
    };
    // From 1990-07-04 there are 12784 days to 2025-07-04 and 254 more to the exam, 13038 in all.
    // Without a valid birth date a year counts as 365 days: 2 years give 730 and 3 give 1095.
    const Case cases[] = {
        {"years with birth date", 35, 21003, Packed(1990, 7, 4), true, 13038.0f},
        {"months with leap-day birth date", 24, 21002, Packed(2024, 2, 29), true, 745.0f},
        {"days as stored", 400, 21000, Packed(1990, 7, 4), true, 400.0f},
        {"years without birth date", 2, 21003, -1, true, 730.0f},
        {"invalid birth date", 3, 21003, Packed(2025, 2, 30), true, 1095.0f},
        {"no age", -1, 21003, -1, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The age comes from the patient record handed over when the exam is opened, so no
        // measurement is stored.
        OpenExam(Patient(c.nAge, c.nUnit, c.nBirthday));
        UCalcDataParam param;
        EXPECT_EQ(Prepare(7420, param), c.bTaken);
        if (c.bTaken) {
            EXPECT_FLOAT_EQ(VarValue(param.varTable, "age"), c.fDays);
        }
    }
}

// Height and weight are required, so -1 in either makes the preparation fail. The heart rate is
// the optional "#hr" and only turns into kNoValue.
TEST_F(VerifierTest, PatientDataAreConvertedToTheVariableUnitAndUnsetOnesAreMissing)
{
    struct Case
    {
        const char* szName;
        float fHeightCm;
        float fWeightKg;
        int32_t nHR;
        bool bTaken;
        float fHeightMm;
        float fWeightG;
        float fHR;
    };
    const Case cases[] = {
        {"all set", 170.0f, 62.5f, 72, true, 1700.0f, 62500.0f, 72.0f},
        {"heart rate unset", 170.0f, 62.5f, -1, true, 1700.0f, 62500.0f, kNoValue},
        {"height unset", -1.0f, 62.5f, 72, false, 0.0f, 0.0f, 0.0f},
        {"weight unset", 170.0f, -1.0f, 72, false, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasPatientInfoDataDef info;
        info.m_fHeight = c.fHeightCm;
        info.m_eHeightUnit = 3001;
        info.m_fWeight = c.fWeightKg;
        info.m_eWeightUnit = 8000;
        info.m_nHR = c.nHR;
        info.m_eHRUnit = 11000;
        OpenExam(info);
        UCalcDataParam param;
        EXPECT_EQ(Prepare(7470, param), c.bTaken);
        if (c.bTaken)
        {
            EXPECT_FLOAT_EQ(VarValue(param.varTable, "ht"), c.fHeightMm);
            EXPECT_FLOAT_EQ(VarValue(param.varTable, "wt"), c.fWeightG);
            EXPECT_FLOAT_EQ(VarValue(param.varTable, "#hr"), c.fHR);
            // Patient values do not come from a scan, so they add no scan mode.
            EXPECT_TRUE(param.vecScanMode.empty());
        }
    }
    // Without a default strategy there is no patient record.
    UCalcConditionVerifier verifier;
    UMeasQualifier q;
    UCalcDataParam none;
    EXPECT_FALSE(verifier.PrepareVarTable(7470, UCalcDataCond(-1, 0, &q), none));
}
