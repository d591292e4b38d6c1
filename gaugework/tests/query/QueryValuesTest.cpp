// Stored values through the query interface: final values, reads by
// method and by index (negative ones included), the values derived from a
// row, the choice of the next sequence index, saves, presence tests and
// clearing, on a working database filled through its own save.

#include "QueryFixture.h"
#include "UDataBase.h"
#include "UMeasDataInfo.h"
#include "UMessage.h"
#include "UObject.h"
#include "UQualifierTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

using query_test::QueryFixture;

struct UDBInterfaceTestAccess
{
    // Passes everything on by reference and returns the member's own result, so a test sees what a
    // caller inside the class would see, including a holder left untouched on a miss.
    static bool FromCache(UDBInterface& db, UDBFloatData& data, int32_t n_item, int32_t n_index,
                          const UMeasQualifier* p_qualifier, std::vector<UMeasDBData>& rows)
    {
        return db.GetMeasValueFromTempCache(data, n_item, n_index, p_qualifier, rows);
    }
};

namespace
{
class SavedTimes : public UMeasPresetInfoAccessor
{
public:
    explicit SavedTimes(int16_t n_times) : m_nTimes(n_times) {}
    // Replaces the preset number of values kept per item. The index test registers it only for
    // cases that need a number other than the default.
    int16_t GetMeasValueSavedMaxTimes() override { return m_nTimes; }

private:
    int16_t m_nTimes;
};

// The OB formula preset service as far as the index choice asks it: the
// default GA formula of one item.
class GAFormulaService : public UObject
{
public:
    // The formula text is not copied, only its address is kept, so it must outlive the service;
    // the test passes a string literal.
    GAFormulaService(int32_t n_item, const char* sz_formula)
        : UObject(nullptr, 2475), m_nItem(n_item), m_szFormula(sz_formula)
    {
    }
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Other messages pass without a change to their result, and are not counted.
        if (p_msg->Message == 5463)
        {
            ++nAsked;
            // The answer travels as an address inside an integer result, with 0 meaning that the
            // item has no default formula. The item asked about arrives in LParam.
            p_msg->Result = p_msg->LParam == m_nItem
                                ? static_cast<long long>(reinterpret_cast<intptr_t>(m_szFormula))
                                : 0;
        }
    }
    // Counts the questions for whatever item, including those answered with 0.
    int nAsked = 0;

private:
    int32_t m_nItem;
    const char* m_szFormula;
};

// The sum is 27.5, so the average is about 4.583. The largest value, 9.0, sits at index 4, away
// from both ends, and the smallest, 1.0, is also the latest.
constexpr float kValues[] = {4.0f, 6.0f, 5.0f, 2.5f, 9.0f, 1.0f};
} // namespace

class QueryValuesTest : public QueryFixture
{
protected:
    // Item 6303 (its definition's method: average) with the six values at
    // indices 0 to 5, saved in index order.
    void StoreSix(const std::string& str_qualifier = "")
    {
        // A failing ASSERT_TRUE leaves only this helper; the test that called it goes on with the
        // rows saved so far.
        for (int32_t i = 0; i < 6; ++i)
            ASSERT_TRUE(Store(6303, str_qualifier, i, kValues[i])) << i;
    }
    std::string Indices(const std::vector<int32_t>& vec) const
    {
        std::string out;
        for (int32_t n : vec)
            out += std::to_string(n) + " ";
        return out;
    }
};

TEST_F(QueryValuesTest, ReadsByEveryMethodFollowTheStoredRows)
{
    StoreSix();
    UDBInterface db(m_pDb.get());
    const float f_avg = std::accumulate(std::begin(kValues), std::end(kValues), 0.0f) / 6.0f;
    struct Case
    {
        UMeasMeanMethod eMethod;
        int32_t nState;
        float fValue;
    };
    // The methods 4 to 9 pick a single row, with the index being the method minus 4: method 8
    // reads index 4, which is 9.0. MEAN_USE_NONE gives no value at all, even though six rows
    // exist.
    const Case cases[] = {
        {MEAN_USE_LATEST, 2, kValues[5]},
        {MEAN_USE_AVERAGE, 2, f_avg},
        {MEAN_USE_MAX, 2, 9.0f},
        {MEAN_USE_MIN, 2, 1.0f},
        {static_cast<UMeasMeanMethod>(4), 2, kValues[0]},
        {static_cast<UMeasMeanMethod>(5), 2, kValues[1]},
        {static_cast<UMeasMeanMethod>(6), 2, kValues[2]},
        {static_cast<UMeasMeanMethod>(7), 2, kValues[3]},
        {static_cast<UMeasMeanMethod>(8), 2, kValues[4]},
        {static_cast<UMeasMeanMethod>(9), 2, kValues[5]},
        {MEAN_USE_NONE, 0, -3.0f},
    };
    const UMeasQualifier none;
    for (const Case& c : cases)
    {
        UDBFloatData out;
        // Start values that none of the rows holds, so the last case can show that a read without
        // a result changes neither value nor unit.
        out.SetValue(-3.0f);
        out.SetUnit(77);
        db.GetMeasValueByMethod(out, 6303, &none, c.eMethod);
        EXPECT_EQ(out.GetFlag(), c.nState) << c.eMethod;
        EXPECT_NEAR(out.GetValue(), c.fValue, 1e-5) << c.eMethod;
        EXPECT_EQ(out.GetUnit(), c.nState != 0 ? 3001 : 77) << c.eMethod;
        // The heart-rate read of the same method rounds that value.
        UDBIntData hr;
        db.GetHRValueByMethod(hr, 6303, 0, &none, c.eMethod);
        EXPECT_EQ(hr.GetFlag(), c.nState) << c.eMethod;
        if (c.nState != 0) {
            // Adding 0.5 and cutting off the fraction rounds the positive values used here: the
            // average 4.583 becomes 5, and 2.5 becomes 3.
            EXPECT_EQ(hr.GetValue(), static_cast<int32_t>(c.fValue + 0.5f)) << c.eMethod;
        }
    }
}

TEST_F(QueryValuesTest, TheFinalValueFollowsTheSavedDisplayMethodBeforeTheDefinitions)
{
    StoreSix("Loc=Left");
    UDBInterface db(m_pDb.get());
    UMeasQualifier left("Loc=Left");
    UDBFloatData value;
    db.GetFinalMeasValue(value, 6303, &left);
    // No method has been saved yet, so the answer comes from the definition.
    EXPECT_EQ(db.GetRptDisplayMethod(6303, &left), MEAN_USE_AVERAGE);
    EXPECT_NEAR(value.GetValue(), 27.5f / 6.0f, 1e-5);
    UDBStrData text;
    db.GetFinalMeasValue(text, 6303, &left);
    EXPECT_EQ(text.GetFlag(), 2);
    // Compares the number and not the text, which leaves the number of digits in the text open.
    EXPECT_NEAR(std::stof(text.GetValue()), 27.5f / 6.0f, 1e-5);

    // From here on the saved method wins over the definition's average, for the value, the text,
    // the row and the heart rate alike.
    ASSERT_TRUE(db.SaveMeasMethod(6303, &left, MEAN_USE_MAX));
    EXPECT_EQ(db.GetRptDisplayMethod(6303, &left), MEAN_USE_MAX);
    db.GetFinalMeasValue(value, 6303, &left);
    EXPECT_FLOAT_EQ(value.GetValue(), 9.0f);
    UMeasDBData row;
    ASSERT_TRUE(db.GetFinalMeasData(row, 6303, &left));
    // The row behind the maximum is the stored one with 9.0, at index 4, and not a row made up for
    // the answer.
    EXPECT_EQ(row.GetIndex(), 4);
    db.GetFinalMeasValue(text, 6303, &left);
    EXPECT_EQ(std::stof(text.GetValue()), 9.0f);
    UDBIntData hr;
    db.GetHRValueByFinalData(hr, 6303, 0, &left);
    EXPECT_EQ(hr.GetValue(), 9);

    // Another qualifier has no rows: nothing, the holder's unit and value
    // stay.
    UMeasQualifier right("Loc=Right");
    UDBFloatData none;
    none.SetValue(8.0f);
    db.GetFinalMeasValue(none, 6303, &right);
    EXPECT_EQ(none.GetFlag(), 0);
    EXPECT_EQ(none.GetValue(), 8.0f);
    // The holder was given no unit, so this is the one it was made with.
    EXPECT_EQ(none.GetUnit(), 13000);
    EXPECT_FALSE(db.GetFinalMeasData(row, 6303, &right));
    int32_t n_scan = 5;
    db.GetFinalScanMode(n_scan, 6303, &right);
    // The scan mode behaves differently from the value holders: without a row it is overwritten
    // with -1 and does not keep the 5.
    EXPECT_EQ(n_scan, -1);
    db.GetFinalScanMode(n_scan, 6303, &left);
    EXPECT_EQ(n_scan, 0);
}

TEST_F(QueryValuesTest, ReadsByIndexIncludingNegativeAndOutOfRangeIndices)
{
    StoreSix();
    // A calculated item keeps its latest final value at index -2.
    ASSERT_TRUE(Store(7001, "", -2, 0.75f, 2, 13000));
    UDBInterface db(m_pDb.get());
    struct Case
    {
        int32_t nItem;
        int32_t nIndex;
        int32_t nState;
        float fValue;
    };
    // Negative indices do not count from the end: -1 and -6 find nothing among the six rows of
    // 6303. Index -2 answers for 7001 only because a row was stored under exactly that number, and
    // that row is not found at index 0.
    const Case cases[] = {
        {6303, 0, 2, kValues[0]}, {6303, 3, 2, kValues[3]}, {6303, 5, 2, kValues[5]}, {6303, 6, 0, -1.0f},
        {6303, -1, 0, -1.0f},     {6303, -2, 0, -1.0f},     {6303, -6, 0, -1.0f},     {6303, -7, 0, -1.0f},
        {6303, -100, 0, -1.0f},   {7001, -2, 2, 0.75f},     {7001, 0, 0, -1.0f},      {6302, 0, 0, -1.0f},
    };
    for (const Case& c : cases)
    {
        UDBFloatData out;
        // The start value -1.0 is in no row, so seeing it again means that the read left the
        // holder alone.
        out.SetValue(-1.0f);
        db.GetMeasValueByIndex(out, c.nItem, c.nIndex, nullptr);
        EXPECT_EQ(out.GetFlag(), c.nState) << c.nItem << " at " << c.nIndex;
        EXPECT_FLOAT_EQ(out.GetValue(), c.fValue) << c.nItem << " at " << c.nIndex;
    }
}

TEST_F(QueryValuesTest, HeartRatesRoundHalfUpAndMassPositionsTruncate)
{
    struct Case
    {
        float fStored;
        int32_t nRate;
        int32_t nPosition;
    };
    // The rate adds 0.5 and then cuts toward zero: 71.5 gives 72, 71.49 gives 71.99 and so 71, and
    // -2.9 gives -2.4 and so -2. The position cuts the stored value itself, so 2.9 gives 2.
    const Case cases[] = {{71.5f, 72, 71}, {71.49f, 71, 71}, {2.9f, 3, 2}, {0.4f, 0, 0}, {-2.9f, -2, -2}};
    UDBInterface db(m_pDb.get());
    int32_t n_index = 0;
    for (const Case& c : cases)
    {
        // State 1 instead of the usual 2, so that the reads below must take the state from the
        // row.
        ASSERT_TRUE(Store(6322, "", n_index, c.fStored, 1, 8001));
        UDBIntData rate;
        db.GetHRValueByIndex(rate, 6322, n_index, nullptr);
        EXPECT_EQ(rate.GetFlag(), 1) << c.fStored;
        EXPECT_EQ(rate.GetUnit(), 8001) << c.fStored;
        EXPECT_EQ(rate.GetValue(), c.nRate) << c.fStored;
        UDBIntData position;
        db.GetMassPosValue(position, 6322, n_index, nullptr);
        EXPECT_EQ(position.GetFlag(), 1) << c.fStored;
        // The position does not carry the row's unit 8001, while the rate does.
        EXPECT_EQ(position.GetUnit(), 13000) << c.fStored;
        EXPECT_EQ(position.GetValue(), c.nPosition) << c.fStored;
        ++n_index;
    }
    UDBIntData none;
    none.SetValue(42);
    // The loop filled the indices 0 to 4, so 5 is within the bounds but has no row.
    db.GetHRValueByIndex(none, 6322, 5, nullptr);
    EXPECT_EQ(none.GetFlag(), 0);
    EXPECT_EQ(none.GetValue(), 42);
    db.GetMassPosValue(none, 6322, 5, nullptr);
    EXPECT_EQ(none.GetFlag(), 0);
}

TEST_F(QueryValuesTest, ScanModeGuidAndEditedFlagOfARowWithTheirIndexBounds)
{
    // The last two arguments are the scan mode 7 and the edited flag 1; both differ from the
    // answers given when there is no row.
    ASSERT_TRUE(Store(6321, "", 2, 40.0f, 2, 5000, 7, 1));
    ASSERT_TRUE(Store(116329, "", 150, 3.0f, 2, 9001, 4, 0));
    UDBInterface db(m_pDb.get());
    struct Case
    {
        int32_t nItem;
        int32_t nIndex;
        int32_t nScan;
        bool bEdited;
        const char* szReported; // null: nothing reported
    };
    // These are the texts of the asserted conditions, compared letter by letter with what the
    // recorder collected. Rewording a condition where it is asserted means changing it here too.
    const char* kOrdinary = "e_item_index >= PER_VALUE_INDEX_BEGIN && e_item_index < MAX_MEAS_VALUE_SAVED_TIMES";
    const char* kSample = "e_item_index >= PER_VALUE_INDEX_BEGIN && e_item_index < MAX_LSM_RESULT_SAVE_TIMES";
    // An index within the bounds but without a row, such as 1, is answered quietly with -1. The
    // first index past the end is reported: 6 for an ordinary item and 200 for the sample item,
    // which still accepts 150.
    const Case cases[] = {
        {6321, 2, 7, true, nullptr},      {6321, 1, -1, false, nullptr}, {6321, 6, -1, false, kOrdinary},
        {6321, -1, -1, false, kOrdinary}, {116329, 150, 4, false, nullptr}, {116329, 200, -1, false, kSample},
    };
    for (const Case& c : cases)
    {
        // The counts below are for one case only, so the reports of the previous case have to go
        // first.
        m_pAsserts->Clear();
        int32_t n_scan = 99;
        db.GetScanModeValue(n_scan, c.nItem, c.nIndex, nullptr);
        EXPECT_EQ(n_scan, c.nScan) << c.nItem << " at " << c.nIndex;
        const UGUID untouched;
        UGUID uid = untouched;
        db.GetControllerGuid(uid, c.nItem, c.nIndex, nullptr);
        UMeasDBData row;
        const UMeasQualifier none;
        // The store is asked directly to learn whether a row exists: with a row the interface must
        // give that row's GUID, without one it must leave the caller's alone.
        if (m_pDb->GetDataByIndex(row, c.nItem, &none, c.nIndex))
            EXPECT_EQ(uid, row.GetGUID()) << c.nItem;
        else
            EXPECT_EQ(uid, untouched) << c.nItem;
        // The edited flag is not read for the sample item, which is why its out-of-range case
        // expects two reports and not three.
        if (c.nItem != 116329) {
            EXPECT_EQ(db.GetEditField(c.nItem, c.nIndex, nullptr), c.bEdited) << c.nItem << " at " << c.nIndex;
        }
        // Reported once by each of the scan mode, GUID and edited-flag reads.
        const int n_expected = c.szReported == nullptr ? 0 : (c.nItem != 116329 ? 3 : 2);
        // Adds up both texts, so a report against the wrong limit is also counted; the next check
        // then asks for the right text.
        EXPECT_EQ(CountReported(kOrdinary) + CountReported(kSample), n_expected) << c.nItem << " at " << c.nIndex;
        if (c.szReported != nullptr) {
            EXPECT_EQ(CountReported(c.szReported), n_expected) << c.nItem;
        }
    }
}

TEST_F(QueryValuesTest, TheEditedFlagOfAShearWaveItemIsReadFromTheItemItsTypeShows)
{
    UDBInterface db(m_pDb.get());
    UDBStrData type;
    type.SetFlag(2);
    type.SetValue("G");
    // Saved for the carrier 115343, since that is where the type of 115344 is read from.
    ASSERT_TRUE(db.SaveSWEIDataElasType(type, 115343, 0));
    // Under G, the ratio measurement 115344 shows 115746.
    ASSERT_TRUE(Store(115746, "", 0, 2.0f, 2, 9001, 0, 1));
    // The two rows differ in their edited flag alone, so the answer tells which of them was read.
    ASSERT_TRUE(Store(115344, "", 0, 2.0f, 2, 9001, 0, 0));
    EXPECT_TRUE(db.GetEditField(115344, 0, nullptr));
    type.SetValue("E");
    ASSERT_TRUE(db.SaveSWEIDataElasType(type, 115343, 0));
    // Under E the item shows itself, so its own flag 0 is read, although the edited row of 115746
    // is still there.
    EXPECT_FALSE(db.GetEditField(115344, 0, nullptr));
}

TEST_F(QueryValuesTest, TheHeartRateCycleIsReadFromSpecialData)
{
    UDBInterface db(m_pDb.get());
    UMeasQualifier left("Loc=Left");
    UDBHRData hr;
    hr.SetFlag(2);
    hr.SetUnit(8001);
    // The first number is the rate, the second the number of cycles.
    hr.SetValue(75, 3);
    ASSERT_TRUE(db.SaveHRData(hr, 6322, 1, &left));
    UDBIntData cycle;
    db.GetHRCycle(cycle, 6322, 1, &left);
    // The rate was saved with flag 2, but the cycle comes back with 3: it is read from the special
    // data and not from the value row.
    EXPECT_EQ(cycle.GetFlag(), 3);
    EXPECT_EQ(cycle.GetUnit(), 13000);
    EXPECT_EQ(cycle.GetValue(), 3);
    std::vector<UMeasDBData> rows;
    db.GetDataListById(6322, &rows);
    // One row only: the cycle count does not appear as a second value of the item.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].GetIndex(), 1);
    EXPECT_EQ(std::stof(rows[0].GetValueStr()), 75.0f);

    // Without cycles only the rate is stored.
    hr.SetValue(80, 0);
    ASSERT_TRUE(db.SaveHRData(hr, 6322, 2, &left));
    db.GetHRCycle(cycle, 6322, 2, &left);
    // The holder still had flag 3 from the read before, so the 0 shows that a miss clears it.
    EXPECT_EQ(cycle.GetFlag(), 0);
    UDBIntData rate;
    db.GetHRValueByIndex(rate, 6322, 2, &left);
    EXPECT_EQ(rate.GetValue(), 80);

    hr.SetValue(66, 2);
    // The last two arguments mark the value as edited and give the scan mode 5, which is stored
    // here for a row that did not exist before.
    ASSERT_TRUE(db.SaveHRDataWithAdditions(hr, 6322, 3, &left, true, 5));
    int32_t n_scan = 0;
    db.GetScanModeValue(n_scan, 6322, 3, &left);
    EXPECT_EQ(n_scan, 5);
    EXPECT_TRUE(db.GetEditField(6322, 3, &left));
    db.GetHRCycle(cycle, 6322, 3, &left);
    EXPECT_EQ(cycle.GetValue(), 2);
}

TEST_F(QueryValuesTest, UnitsComeFromTheDefinitions)
{
    UDBInterface db(m_pDb.get());
    EXPECT_EQ(db.GetDataUnit(6321), 5000);
    EXPECT_EQ(db.GetDataUnit(6312), 3003);
    // A calculated item gives 13000 as well, so this answer alone does not tell a caller that an
    // id is unknown.
    EXPECT_EQ(db.GetDataUnit(7001), 13000);
    EXPECT_EQ(db.GetDataUnit(3001), 13000); // an operation, not an item
    EXPECT_EQ(db.GetDataUnit(424242), 13000);
}

TEST_F(QueryValuesTest, TheNextIndexFillsTheRingThenOverwritesTheOldest)
{
    // The expected index is the lowest free one below the item's limit; once all are used, it is
    // that of the row saved first.
    struct Case
    {
        const char* szName;
        int32_t nItem;
        const char* szQualifier;
        std::vector<int32_t> vecSaved; // in save order
        int16_t nPreset;               // 0: the host's default
        int16_t nExpected;
    };
    // With 3, 0, 1, 2, 4, 5 saved all six are used, and 3 was saved first, so it is next. With {0,
    // 2} the gap at 1 is filled. A location lowers the limit to three, so {0, 3} leaves 1 free.
    // The sample item does not fill gaps: after 0, 1 and 5 comes 6, in whatever order they were
    // saved.
    const Case cases[] = {
        {"three of six", 6303, "", {0, 1, 2}, 0, 3},
        {"six, oldest first listed", 6303, "", {3, 0, 1, 2, 4, 5}, 0, 3},
        {"a gap", 6303, "", {0, 2}, 0, 1},
        {"none", 6303, "", {}, 0, 0},
        {"index beyond the preset ignored", 6303, "", {0, 1, 5}, 4, 2},
        {"preset four full", 6303, "", {2, 0, 3, 1}, 4, 2},
        {"location ring of three", 6303, "Loc=Left", {0, 1}, 0, 2},
        {"location ring full", 6303, "Loc=Left", {1, 2, 0}, 0, 1},
        {"location ignores index 3", 6303, "Loc=Left", {0, 3}, 0, 1},
        {"qualified OB item", 6301, "", {0, 1, 2}, 0, 0},
        {"z-score item", 6302, "", {1, 0}, 0, 2},
        {"single-value item", 113310, "", {0}, 0, 0},
        {"single-value item, empty", 113310, "", {}, 0, 0},
        {"data type 13", 6313, "", {0}, 0, 0},
        {"sample item", 116329, "", {0, 1, 5}, 0, 6},
        {"sample item, largest first", 116329, "", {5, 0, 1}, 0, 6},
    };
    for (const Case& c : cases)
    {
        // Save order decides some of the answers, so each case starts with an empty store.
        m_pDb.reset(new UDBMeasManage(UMeasPatientInfoDataDef()));
        for (int32_t n_index : c.vecSaved)
            ASSERT_TRUE(Store(c.nItem, c.szQualifier, n_index, 1.0f)) << c.szName;
        // Registered after the rows are saved, so an index beyond the preset, such as 5 with a
        // preset of 4, can already be in the store when the question is asked.
        if (c.nPreset != 0)
            UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new SavedTimes(c.nPreset));
        UDBInterface db(m_pDb.get());
        UMeasQualifier qualifier(c.szQualifier);
        qualifier.ParseQualifierString();
        EXPECT_EQ(db.GetAvailableIndex(c.nItem, &qualifier), c.nExpected) << c.szName;
        // Without this the preset of 4 would also apply to the cases after it that count on the
        // default.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
    }
}

TEST_F(QueryValuesTest, SampleItemsUseTwoHundredIndicesSharedByTheirMetrics)
{
    UDBInterface db(m_pDb.get());
    UMeasQualifier metric_e;
    metric_e.SetValueByCategory(QUAL_METRIC, 0);
    // Setting a category does not by itself serve the saves below, which use the qualifier's text;
    // the text is built from the categories and set back here.
    metric_e.SetQualifierString(metric_e.CreateQualifierString());
    UMeasQualifier metric_g;
    metric_g.SetValueByCategory(QUAL_METRIC, 2);
    metric_g.SetQualifierString(metric_g.CreateQualifierString());
    // If the text were empty, the rows would carry no metric and the test would show nothing about
    // sharing.
    ASSERT_FALSE(metric_e.GetQualifier().empty());
    ASSERT_TRUE(Store(116329, metric_e.GetQualifier(), 0, 1.0f));
    ASSERT_TRUE(Store(116329, metric_e.GetQualifier(), 1, 1.0f));
    ASSERT_TRUE(Store(116329, metric_g.GetQualifier(), 7, 1.0f));
    // Every metric counts: after index 7 comes 8, whichever metric asks.
    EXPECT_EQ(db.GetAvailableIndex(116329, &metric_e), 8);
    EXPECT_EQ(db.GetAvailableIndex(116329, &metric_g), 8);

    // All 200 used: the first listed one is overwritten.
    m_pDb.reset(new UDBMeasManage(UMeasPatientInfoDataDef()));
    // A second interface is needed, because the first one still points at the store just deleted;
    // it is not used from here on.
    UDBInterface full(m_pDb.get());
    m_pDb->StartTransaction();
    // Starts at 17, reaches 199 at i = 182 and goes on with 0 to 16. The first row is thus neither
    // the lowest nor the highest index, and the expected 17 can only come from the order of
    // saving.
    for (int32_t i = 0; i < 200; ++i)
        ASSERT_TRUE(Store(116329, "", (i + 17) % 200, 1.0f)) << i;
    m_pDb->CommitTransaction();
    EXPECT_EQ(full.GetAvailableIndex(116329, nullptr), 17);
    // An ordinary item keeps the preset's six even with 200 on its sample
    // neighbour.
    EXPECT_EQ(full.GetAvailableIndex(6303, nullptr), 0);
}

TEST_F(QueryValuesTest, AnItemWithADefaultGAFormulaKeepsThreeResults)
{
    // Lives on the stack for the whole test, so it is there for both index questions below.
    GAFormulaService service(6303, "Hadlock");
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_TRUE(Store(6303, "", i, 1.0f));
    ASSERT_TRUE(Store(6321, "", 0, 1.0f));
    ASSERT_TRUE(Store(6321, "", 1, 1.0f));
    ASSERT_TRUE(Store(6321, "", 2, 1.0f));
    UDBInterface db(m_pDb.get());
    // Three rows fill the ring that a default formula leaves, so the first one saved, index 0, is
    // next. 6321 holds the same three indices but goes on to 3.
    EXPECT_EQ(db.GetAvailableIndex(6303, nullptr), 0);
    EXPECT_EQ(db.GetAvailableIndex(6321, nullptr), 3); // no formula for it
    // One question for each of the two calls, including the one whose item has no formula.
    EXPECT_EQ(service.nAsked, 2);
}

TEST_F(QueryValuesTest, SavedFloatValuesCarryTheirRecordFields)
{
    UDBInterface db(m_pDb.get());
    UMeasQualifier left("Loc=Left");
    UDBFloatData value;
    value.SetFlag(1);
    // Not the unit 5000 that the definition gives for 6321, so the rows must carry the holder's
    // unit.
    value.SetUnit(3002);
    value.SetValue(12.5f);
    struct Case
    {
        int32_t nIndex;
        int32_t nScanArg;
        int32_t nScanStored;
    };
    // Zero and positive scan modes are stored as given; a negative one such as -5 is stored as -1.
    const Case cases[] = {{0, 3, 3}, {1, 0, 0}, {2, -5, -1}};
    for (const Case& c : cases)
        ASSERT_TRUE(db.SaveFloatMeasValue(value, 6321, c.nIndex, &left, false, c.nScanArg)) << c.nIndex;
    std::vector<UMeasDBData> rows;
    db.GetDataListById(6321, &rows);
    // Stops the test before the loop if the number of rows differs, as the loop uses the row
    // number to index the cases.
    ASSERT_EQ(rows.size(), 3U);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].GetIndex(), cases[i].nIndex);
        EXPECT_EQ(rows[i].GetScanMode(), cases[i].nScanStored);
        EXPECT_EQ(rows[i].GetQualifier(), left.GetQualifier());
        EXPECT_EQ(rows[i].GetValidFlag(), 1);
        EXPECT_EQ(rows[i].GetUnit(), 3002);
        EXPECT_EQ(rows[i].GetEdited(), 0);
        EXPECT_FLOAT_EQ(rows[i].GetFloatValue(), 12.5f);
        EXPECT_NE(rows[i].GetGUID(), UGUID(0));
    }
    // Two saves of one value get two controllers.
    EXPECT_NE(rows[0].GetGUID(), rows[1].GetGUID());

    // With additions: the stored scan mode stays, whatever the argument,
    // and the value is marked edited.
    value.SetValue(13.0f);
    // Index 0 already has a row with scan mode 3, so the argument 9 has no effect.
    ASSERT_TRUE(db.SaveFloatMeasValueWithAdditions(value, 6321, 0, &left, true, 9));
    UMeasDBData row;
    ASSERT_TRUE(m_pDb->GetDataByIndex(row, 6321, &left, 0));
    EXPECT_EQ(row.GetScanMode(), 3);
    EXPECT_EQ(row.GetEdited(), 1);
    // This kind of save also replaces the controller GUID that the first save gave the row.
    EXPECT_EQ(row.GetGUID(), UGUID(0));
    EXPECT_FLOAT_EQ(row.GetFloatValue(), 13.0f);
    EXPECT_TRUE(db.GetEditField(6321, 0, &left));
    // Index 4 has no row to take a scan mode from, so -1 is stored and the 9 is dropped again. The
    // heart-rate save with additions differs: it stores its argument for a new row.
    ASSERT_TRUE(db.SaveFloatMeasValueWithAdditions(value, 6321, 4, &left, false, 9));
    ASSERT_TRUE(m_pDb->GetDataByIndex(row, 6321, &left, 4));
    EXPECT_EQ(row.GetScanMode(), -1);
}

TEST_F(QueryValuesTest, ReadingFromTheCallersListTakesTheFirstExactMatch)
{
    // Row 0 has the right qualifier but index 0, and row 1 has index 1 but the other side. Row 2
    // is the first to match both, and row 3 matches as well but comes later.
    std::vector<UMeasDBData> rows(4);
    const char* qualifiers[] = {"Loc=Left", "Loc=Right", "Loc=Left", "Loc=Left"};
    const int32_t indices[] = {0, 1, 1, 1};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        rows[i].SetItemId(6321);
        rows[i].SetQualifier(qualifiers[i]);
        rows[i].SetIndex(indices[i]);
        // Gives the texts "10" to "13", so the value read tells which row was taken.
        rows[i].SetValueStr(std::to_string(10 + i));
        rows[i].SetValidFlag(2);
        rows[i].SetUnit(5000);
    }
    rows[3].SetValueStr("abc");
    // The store behind the interface is empty, so whatever is read can only come from the list.
    UDBInterface db(m_pDb.get());
    UMeasQualifier left("Loc=Left");
    UMeasQualifier far_wall("Wall=Far");
    UDBFloatData out;
    ASSERT_TRUE(UDBInterfaceTestAccess::FromCache(db, out, 6321, 1, &left, rows));
    EXPECT_FLOAT_EQ(out.GetValue(), 12.0f);
    EXPECT_EQ(out.GetUnit(), 5000);
    EXPECT_EQ(out.GetFlag(), 2);
    // Removes the row with 12, which leaves the later row with the text "abc" as the first match.
    rows.erase(rows.begin() + 2);
    ASSERT_TRUE(UDBInterfaceTestAccess::FromCache(db, out, 6321, 1, &left, rows));
    EXPECT_FLOAT_EQ(out.GetValue(), 0.0f); // a text without a number reads as 0
    // The three misses below differ from the remaining match in one part each: index, qualifier
    // and item. None of them may touch the 5.0.
    out.SetValue(5.0f);
    EXPECT_FALSE(UDBInterfaceTestAccess::FromCache(db, out, 6321, 2, &left, rows));
    EXPECT_FALSE(UDBInterfaceTestAccess::FromCache(db, out, 6321, 1, &far_wall, rows));
    EXPECT_FALSE(UDBInterfaceTestAccess::FromCache(db, out, 6322, 1, &left, rows));
    EXPECT_FLOAT_EQ(out.GetValue(), 5.0f);
}

TEST_F(QueryValuesTest, PresenceTestsDiagnosesFormulasAndPassThroughs)
{
    UDBInterface db(m_pDb.get());
    UMeasQualifier left("Loc=Left");
    UMeasQualifier right("Loc=Right");
    ASSERT_TRUE(Store(6321, "Loc=Left", 3, 1.0f));
    EXPECT_TRUE(db.HasMeasDataById(6321));
    EXPECT_FALSE(db.HasMeasDataById(6322));
    EXPECT_TRUE(db.HasValue(6321, &left));
    EXPECT_FALSE(db.HasValue(6321, &right));
    EXPECT_TRUE(db.HasValue(6321, 3, &left));
    EXPECT_FALSE(db.HasValue(6321, 2, &left));
    std::vector<UGUID> guids;
    std::vector<UGUID> store_guids;
    // The interface and the store fill separate lists, so both the result and the contents can be
    // compared.
    EXPECT_EQ(db.GetMeasGuidList(6321, &left, 3, guids), m_pDb->GetMeasGuidList(6321, &left, 3, store_guids));
    EXPECT_EQ(guids, store_guids);

    // The stored value from above does not count as find data; the two are kept apart.
    EXPECT_FALSE(db.HasFindData(6321, &left));
    ASSERT_TRUE(m_pDb->SaveAnalysisData("x", "6321", left.GetQualifier()));
    EXPECT_TRUE(db.HasFindData(6321, &left));
    UMeasDataInfo find_key;
    find_key.m_nItemId = 6321;
    find_key.m_strQualifier = left.GetQualifier();
    db.ClearFindDataItem(&find_key);
    EXPECT_FALSE(db.HasFindData(6321, &left));

    UDBStrData diagnosis;
    diagnosis.SetValue("normal study");
    ASSERT_TRUE(db.SaveDiagnoseValue(diagnosis, 6321, "TPL1"));
    std::vector<std::string> texts;
    ASSERT_TRUE(m_pDb->GetDiagnoseData(&texts, "TPL1"));
    EXPECT_EQ(texts, std::vector<std::string>{"normal study"});
    UMeasDataInfo diag_key;
    diag_key.m_nItemId = 6321;
    // GUID and qualifier get the same key here, so the test does not settle which of the two the
    // clearing goes by.
    diag_key.m_strMeasGUID = "TPL1";
    diag_key.m_strQualifier = "TPL1";
    db.ClearDiagnoseDataItem(&diag_key);
    // Emptied first, so that a read that finds nothing does not leave the earlier diagnosis in the
    // list.
    texts.clear();
    m_pDb->GetDiagnoseData(&texts, "TPL1");
    EXPECT_TRUE(texts.empty());

    ASSERT_TRUE(db.SaveFormula("Hadlock", 6321, &left, 1));
    std::string str_formula;
    ASSERT_TRUE(m_pDb->GetFormula(str_formula, 6321, &left, 1));
    EXPECT_EQ(str_formula, "Hadlock");

    EXPECT_FALSE(db.IsDBInTransaction());
    db.DBStartTransaction();
    EXPECT_TRUE(db.IsDBInTransaction());
    // The transaction was opened through the interface and is ended on the store itself, since
    // both act on the same transaction state. It is closed before everything is cleared.
    m_pDb->CommitTransaction();
    db.ClearAll();
    EXPECT_FALSE(db.HasMeasDataById(6321));
}

TEST_F(QueryValuesTest, ClearingAnItemTakesItsCompanionsAndDependents)
{
    struct Case
    {
        const char* szName;
        int32_t nCleared;
        bool bWithDependents;
        std::vector<int32_t> vecGone;
        std::vector<int32_t> vecKept;
        int nReported;
    };
    // Clearing 6311 also takes 6312, but clearing 6312 does not take 6313. 115788 takes 118174
    // with it, while 115789 has no such partner and is reported once. 100000002 goes with
    // 100000001 only when dependents are asked for, and 6001 stays in both cases.
    const Case cases[] = {
        {"LV four-chamber length", 6311, false, {6311, 6312}, {6301, 100000002}, 0},
        {"next id only for LV", 6312, false, {6312}, {6311, 6313}, 0},
        {"pelvic floor source", 115788, false, {115788, 118174}, {118175, 115789}, 0},
        {"pelvic floor not in the table", 115789, false, {115789}, {118174, 118175}, 1},
        {"item with dependents", 100000001, true, {100000001, 100000002}, {6001, 6301}, 0},
        {"item alone", 100000001, false, {100000001}, {100000002, 6001}, 0},
    };
    // The rows of all these items are present in each case, so an item cleared by mistake shows up
    // among those to be kept.
    const int32_t items[] = {6001, 100000001, 100000002, 6301, 6311, 6312, 6313, 115788, 115789, 118174, 118175};
    for (const Case& c : cases)
    {
        m_pDb.reset(new UDBMeasManage(UMeasPatientInfoDataDef()));
        for (int32_t n_item : items)
        {
            ASSERT_TRUE(Store(n_item, "Loc=Left", 0, 1.0f)) << n_item;
            // The same items on the other side must stay, because only the left side is cleared.
            ASSERT_TRUE(Store(n_item, "Loc=Right", 0, 1.0f)) << n_item;
        }
        // Special data of the cleared item under the same qualifier, which has to go together with
        // the value.
        ASSERT_TRUE(m_pDb->SaveSpecialData("3", c.nCleared, "Loc=Left", 0, MEAS_APPEND_INFO_0));
        // Drops whatever the saves reported, so that the count at the end belongs to the clearing.
        m_pAsserts->Clear();
        UDBInterface db(m_pDb.get());
        UMeasQualifier left("Loc=Left");
        UMeasQualifier right("Loc=Right");
        // ClearData follows the dependents of the item; ClearDataItem stops at the item and its
        // fixed companions.
        if (c.bWithDependents)
            db.ClearData(c.nCleared, &left);
        else
            db.ClearDataItem(c.nCleared, &left);
        for (int32_t n_item : c.vecGone)
        {
            EXPECT_FALSE(db.HasValue(n_item, &left)) << c.szName << " " << n_item;
            EXPECT_TRUE(db.HasValue(n_item, &right)) << c.szName << " " << n_item;
        }
        for (int32_t n_item : c.vecKept)
            EXPECT_TRUE(db.HasValue(n_item, &left)) << c.szName << " " << n_item;
        std::string str_special;
        EXPECT_FALSE(m_pDb->GetSpecialData(str_special, c.nCleared, "Loc=Left", 0, MEAS_APPEND_INFO_0)) << c.szName;
        // The recorded text is the asserted condition itself, here the plain word false.
        EXPECT_EQ(CountReported("false"), c.nReported) << c.szName;
    }
}

TEST_F(QueryValuesTest, WithoutAStoreEveryValueOperationAnswersNothing)
{
    UDBInterface db(nullptr);
    // Removes the report of the construction, so the final count of 0 speaks for the operations
    // alone.
    m_pAsserts->Clear();
    UMeasQualifier left("Loc=Left");
    UDBFloatData value;
    // The flag is set to 2 again before each read, because the read before has already cleared it.
    value.SetFlag(2);
    value.SetValue(3.0f);
    db.GetFinalMeasValue(value, 6321, &left);
    EXPECT_EQ(value.GetFlag(), 0);
    value.SetFlag(2);
    db.GetMeasValueByIndex(value, 6321, 0, &left);
    EXPECT_EQ(value.GetFlag(), 0);
    value.SetFlag(2);
    db.GetMeasValueByMethod(value, 6321, &left, MEAN_USE_MAX);
    EXPECT_EQ(value.GetFlag(), 0);
    EXPECT_EQ(value.GetValue(), 3.0f);
    UDBStrData text;
    text.SetFlag(2);
    db.GetFinalMeasValue(text, 6321, &left);
    EXPECT_EQ(text.GetFlag(), 0);
    UMeasDBData row;
    EXPECT_FALSE(db.GetFinalMeasData(row, 6321, &left));
    UDBIntData number;
    number.SetFlag(2);
    db.GetHRValueByIndex(number, 6321, 0, &left);
    EXPECT_EQ(number.GetFlag(), 0);
    number.SetFlag(2);
    db.GetHRCycle(number, 6321, 0, &left);
    EXPECT_EQ(number.GetFlag(), 0);
    // The scan mode is written even without a store: the 4 is replaced by -1, while the GUID
    // further down stays as it was.
    int32_t n_scan = 4;
    db.GetScanModeValue(n_scan, 6321, 0, &left);
    EXPECT_EQ(n_scan, -1);
    n_scan = 4;
    db.GetFinalScanMode(n_scan, 6321, &left);
    EXPECT_EQ(n_scan, -1);
    const UGUID before;
    UGUID uid = before;
    db.GetControllerGuid(uid, 6321, 0, &left);
    EXPECT_EQ(uid, before);
    EXPECT_FALSE(db.GetEditField(6321, 0, &left));
    // 0 is also an ordinary index, so the caller cannot tell from it that there is no store; the
    // save that follows is what fails.
    EXPECT_EQ(db.GetAvailableIndex(6321, &left), 0);
    EXPECT_FALSE(db.HasMeasDataById(6321));
    EXPECT_FALSE(db.HasValue(6321, &left));
    EXPECT_FALSE(db.HasValue(6321, 0, &left));
    EXPECT_FALSE(db.HasFindData(6321, &left));
    EXPECT_FALSE(db.SaveFloatMeasValue(value, 6321, 0, &left, false, 0));
    EXPECT_FALSE(db.SaveFloatMeasValueWithAdditions(value, 6321, 0, &left, true, 0));
    UDBHRData hr;
    EXPECT_FALSE(db.SaveHRData(hr, 6321, 0, &left));
    EXPECT_FALSE(db.SaveHRDataWithAdditions(hr, 6321, 0, &left, true, 0));
    EXPECT_FALSE(db.SaveDiagnoseValue(text, 6321, "TPL"));
    EXPECT_FALSE(db.SaveFormula("f", 6321, &left, 1));
    EXPECT_FALSE(db.SaveMeasMethod(6321, &left, MEAN_USE_MAX));
    // The list passed in starts empty and has to stay so; the call itself returns nothing.
    std::vector<UMeasDBData> rows;
    db.GetDataListById(6321, &rows);
    EXPECT_TRUE(rows.empty());
    std::vector<UGUID> guids;
    EXPECT_FALSE(db.GetMeasGuidList(6321, &left, 0, guids));
    UMeasDataInfo key;
    // These calls have no result to check; that they return and leave the assert count at 0 is the
    // test. The key is left unfilled.
    db.ClearData(6321, &left);
    db.ClearDataItem(6321, &left);
    db.ClearFindDataItem(&key);
    db.ClearDiagnoseDataItem(&key);
    db.ClearAll();
    db.DBStartTransaction();
    EXPECT_FALSE(db.IsDBInTransaction());
    // Without a store the method is NONE and does not fall back to the one in the definition.
    EXPECT_EQ(db.GetRptDisplayMethod(6321, &left), MEAN_USE_NONE);
    EXPECT_EQ(m_pAsserts->Count(), 0U);
}
