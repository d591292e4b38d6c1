// The analysis of an item's rows in the older store format, on rows made by
// hand: presence, latest index, largest and smallest value, and the growth
// percentile and gestational-age rows derived from a row.

#include "../obstetric/ObTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UCustomObTable.h"
#include "UDBData.h"
#include "UFGTable.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGATable.h"
#include "UDBMeasManage.h"
#include "UIndexIndicator.h"
#include "UMeasDataManager.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasRowDataAnalyse.h"
#include "UOBTableManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

// Reaches the analysis steps that no public member starts.
struct UMeasRowDataAnalyseTestAccess
{
    // Passes its arguments on unchanged; data and n_sd_type are references, so the caller reads
    // the results from its own variables after the call.
    static void FillGrowPercent(UMeasRowDataAnalyse& analyse, const UDBIntData& ga, UDBFloatData& data,
                                int32_t& n_sd_type, const UMeasRowData& row, int32_t n_index)
    {
        analyse.FillGrowPercent(ga, data, n_sd_type, row, n_index);
    }
    // Like the accessor above it needs friendship with UMeasRowDataAnalyse. The step returns
    // nothing; its outcome shows only as rows appended to the list that analyse was built on.
    static void DeduceRelativeData(UMeasRowDataAnalyse& analyse, const char* sz_formula, UnitType e_unit,
                                   const UMeasRowData& row, int32_t n_date, int32_t n_calc_arg, int32_t n_index)
    {
        analyse.DeduceRelativeData(sz_formula, e_unit, row, n_date, n_calc_arg, n_index);
    }
};

namespace
{
using Access = UMeasRowDataAnalyseTestAccess;

// The defaults give a valid stored measurement in centimetres: 3001 is the centimetre unit here
// and 3002 the millimetre unit, so 3.6 in 3001 equals 36 in 3002. The GUID depends on the index
// alone, so a row copied under a new index can still be traced back to its source.
UMeasRowData Row(int32_t n_index, float f_value, int32_t n_unit = 3001, int32_t n_valid = 2, int32_t n_type = 0)
{
    UMeasRowData row;
    row.m_nDataId = 110514;
    row.m_strQualifier = "Fetus=1";
    row.m_nIndex = n_index;
    row.m_fValue = f_value;
    row.m_strValue = std::to_string(f_value);
    row.m_nUnit = n_unit;
    row.m_nValid = n_valid;
    row.m_nDataType = n_type;
    row.m_strMeasGUID = "guid-" + std::to_string(n_index);
    return row;
}

// Leaves out m_nIndex on purpose: a maximum or minimum row is a copy of its source under a
// different index, so callers check the index on their own.
void ExpectSameRow(const UMeasRowData& got, const UMeasRowData& want)
{
    EXPECT_EQ(got.m_nDataId, want.m_nDataId);
    EXPECT_EQ(got.m_strQualifier, want.m_strQualifier);
    EXPECT_EQ(got.m_fValue, want.m_fValue);
    EXPECT_EQ(got.m_strValue, want.m_strValue);
    EXPECT_EQ(got.m_nUnit, want.m_nUnit);
    EXPECT_EQ(got.m_nValid, want.m_nValid);
    EXPECT_EQ(got.m_nDataType, want.m_nDataType);
    EXPECT_EQ(got.m_strMeasGUID, want.m_strMeasGUID);
}

// Year, month and day each get their own place in the number: 18 December 2026 becomes 2026 *
// 65536 + 12 * 256 + 18 = 132779026. Invalid days are packed as well, since nothing here checks
// the date.
int32_t Pack(std::chrono::year_month_day ymd)
{
    return static_cast<int32_t>(static_cast<int>(ymd.year()) * 65536 + static_cast<unsigned>(ymd.month()) * 256 +
                                static_cast<unsigned>(ymd.day()));
}

// Cumulative standard normal distribution by way of erfc: 0.5 for 0 and about 0.8413 for 1. It
// gives the tests an expected percentile that does not come from the code under test.
double AnalysePhi(double d_z)
{
    return 0.5 * std::erfc(-d_z / std::sqrt(2.0));
}

// Installs a GA calculator whose library holds the given custom tables and
// takes it away again.
class ScopedGACalculator
{
public:
    // The calculator is reached through a process-wide manager, so the code under test finds it
    // without being handed it. Only one of these objects should live at a time, because the
    // destructor sets null instead of putting an earlier calculator back.
    ScopedGACalculator() : m_pCalc(new UGACalculator(nullptr, 0, 0))
    {
        UGACalculatorMng::GetInstance()->SetCalculator(m_pCalc);
    }
    // The manager is cleared before the delete, so it never points at a destroyed calculator.
    ~ScopedGACalculator()
    {
        UGACalculatorMng::GetInstance()->SetCalculator(nullptr);
        delete m_pCalc;
    }
    // A copy would delete the same calculator a second time.
    ScopedGACalculator(const ScopedGACalculator&) = delete;
    ScopedGACalculator& operator=(const ScopedGACalculator&) = delete;
    UGACalculator* Get() const { return m_pCalc; }

    // A custom table of two rows in millimetres for the test item.
    template <class Table, class Item>
    void AddTable(const char* sz_author, UObTableItem::UObTableType e_type, USDType e_sd, float f_low, float f_high,
                  const Item (&rows)[2])
    {
        // The item id has to match the one Row() sets, or the lookups for the test rows would not
        // find this table.
        UCustomObTable bundle(110514, sz_author, "Mine");
        bundle.SetDefaultSDType(e_type, e_sd);
        UOBTableInfo info = ob_test::Header(f_low, f_high, 3002, e_sd, 2);
        info.strAuthorId = sz_author;
        const Table table(info, rows);
        bundle.AddTable(&table);
        // Each kind has its own registration call, and everything other than GA_TABLE goes in as a
        // growth table. The same author may therefore be registered once for each kind, which the
        // dating test relies on.
        if (e_type == UObTableItem::GA_TABLE)
            m_pCalc->GetObTableLib()->RegisterGACustomTable(&bundle);
        else
            m_pCalc->GetObTableLib()->RegisterFGCustomTable(&bundle);
    }

private:
    UGACalculator* m_pCalc;
};

// Names a growth-percentile author for an item of the process-wide map and
// puts the old name back.
class ScopedGpAuthor
{
public:
    // Keeps a pointer to the map entry, so the map must not be rebuilt while this object lives.
    // Should an item be listed twice, the last entry is the one changed.
    ScopedGpAuthor(int32_t n_item, const char* sz_author)
    {
        for (UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
            if (entry.nMeasId == n_item)
                m_pEntry = &entry;
        // A fatal ASSERT cannot be used in a constructor, so the failure is recorded here and the
        // early return below leaves the pointer null.
        EXPECT_NE(m_pEntry, nullptr);
        if (m_pEntry == nullptr)
            return;
        m_strSaved = m_pEntry->strAuthorId;
        m_pEntry->strAuthorId = sz_author;
    }
    // Restores the name because the map outlives the test, and a leftover author would change the
    // percentiles of later tests. With no entry found there is nothing to restore.
    ~ScopedGpAuthor()
    {
        if (m_pEntry != nullptr)
            m_pEntry->strAuthorId = m_strSaved;
    }
    ScopedGpAuthor(const ScopedGpAuthor&) = delete;
    ScopedGpAuthor& operator=(const ScopedGpAuthor&) = delete;

private:
    // Stays null when the item has no entry, which turns the destructor into a no-op.
    UOBTableManager::GPMapEntry* m_pEntry = nullptr;
    std::string m_strSaved;
};
} // namespace

// Construction alone raises the report, and the object must remain usable afterwards: each query
// falls back to its "nothing there" answer and no row is added.
TEST(MeasRowDataAnalyseTest, AnEmptyListIsReported)
{
    ScopedAssertRecorder asserts;
    std::vector<UMeasRowData> rows;
    UMeasRowDataAnalyse analyse(rows);
    ASSERT_EQ(asserts.Reported(), std::vector<std::string>{"n_row_num > 0"});
    EXPECT_FALSE(analyse.HasValue());
    EXPECT_EQ(analyse.GetValidField(), DATA_TYPE_NONE);
    EXPECT_EQ(analyse.GetMeasLatestIndex(), 0);
    UDBFloatData data;
    // Starts from a valid flag so that the 0 expected below proves the call cleared it.
    data.SetFlag(2);
    analyse.GetFloatMeasData(data, -7);
    EXPECT_EQ(data.GetFlag(), 0);
    EXPECT_TRUE(rows.empty());
}

TEST(MeasRowDataAnalyseTest, PresenceFieldAndLatestIndex)
{
    // Without an argument, HasValue() counts indices from -2 upwards: {-3, -1, -2} has a value,
    // {-3, -4, -8} has none. The latest index is that of the last non-negative row in list order,
    // not the largest one, so {0, 2, 1, -7, -6} gives 1. With no such row it is 0.
    struct Case
    {
        const char* szName;
        std::vector<int32_t> vecIndices;
        bool bHasValue;
        // The search reports each temporary row (index -5) it passes and stops at the first value.
        // {-5, -6, 3} therefore reports once, {-5, -5} twice, and {4, -5} not at all.
        size_t nTempReports;
        // The first row that counts as a value supplies the field: in {-3, -1, -2} that is
        // position 1, hence 11. The cases without such a row all expect 16, which no row carries.
        int32_t nValidField; // DataType of the row is 10 + its position
        int32_t nLatest;
    } cases[] = {
        {"stored values", {0, 1, 2}, true, 0, 10, 2},
        {"average and request rows", {-3, -1, -2}, true, 0, 11, 0},
        {"requests below -2 only", {-3, -4, -8}, false, 0, 16, 0},
        {"minimum and maximum only", {-6, -7}, false, 0, 16, 0},
        {"latest from the back", {0, 2, 1, -7, -6}, true, 0, 10, 1},
        {"a temporary row before a value", {-5, -6, 3}, true, 1, 12, 3},
        {"temporary rows only", {-5, -5}, false, 2, 16, 0},
        {"a value before a temporary row", {4, -5}, true, 0, 10, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        std::vector<UMeasRowData> rows;
        for (size_t i = 0; i < c.vecIndices.size(); ++i)
            rows.push_back(Row(c.vecIndices[i], 1.0f, 3001, 2, 10 + static_cast<int32_t>(i)));
        ScopedAssertRecorder asserts;
        UMeasRowDataAnalyse analyse(rows);
        EXPECT_EQ(analyse.HasValue(), c.bHasValue);
        // Counted before the other queries run, so the number covers just the construction and the
        // one HasValue() call.
        ASSERT_EQ(asserts.Count(), c.nTempReports);
        for (const std::string& str : asserts.Reported())
            EXPECT_EQ(str, "TEMP_VALUE_INDEX != m_RowData[i].m_nIndex");
        EXPECT_EQ(analyse.GetValidField(), c.nValidField);
        EXPECT_EQ(analyse.GetMeasLatestIndex(), c.nLatest);
        // With an argument, HasValue looks for exactly that index, so the special rows count too:
        // -5 is found in {-5, -5} although the plain HasValue() says false.
        for (int32_t n_index : {-8, -7, -6, -5, -3, -2, -1, 0, 1, 2, 3, 4})
        {
            bool b_present = false;
            for (int32_t n : c.vecIndices)
                b_present = b_present || n == n_index;
            EXPECT_EQ(analyse.HasValue(n_index), b_present) << n_index;
        }
        // None of these queries may append a row, unlike the maximum and minimum queries.
        EXPECT_EQ(rows.size(), c.vecIndices.size());
    }
}

TEST(MeasRowDataAnalyseTest, MaximumAndMinimumOfTheStoredRows)
{
    struct Case
    {
        const char* szName;
        std::vector<UMeasRowData> vecRows;
        // In the mixed case the values compare as 3, 4.5, 4 and 2.9 centimetres, so position 1 is
        // the maximum and position 3 the minimum.
        size_t nMaxRow; // position of the expected winner
        size_t nMinRow;
    } cases[] = {
        {"three rows of one unit", {Row(0, 3, 3001, 1), Row(1, 5, 3001, 2), Row(2, 4, 3001, 3)}, 1, 0},
        // The average row is no candidate; positions count every row.
        {"after an average row",
         {Row(-1, 100), Row(0, 3, 3001, 1), Row(1, 5, 3001, 2), Row(2, 4, 3001, 3)},
         2,
         1},
        // Millimetres compare after conversion into the first row's unit,
        // and the output keeps the winner's own unit and value.
        {"mixed units", {Row(0, 3), Row(1, 45, 3002, 1), Row(2, 4), Row(3, 29, 3002, 3)}, 1, 3},
        // Values outside the unit's range never win: the first candidate.
        {"all out of range", {Row(0, -5, 3001, 1), Row(1, 5000), Row(2, -1)}, 0, 0},
        {"out of range beside in range", {Row(0, 5000, 3001, 1), Row(1, 2, 3001, 3), Row(2, 7)}, 2, 1},
        // Equal values: the first one stays.
        {"ties", {Row(0, 6, 3001, 1), Row(1, 6, 3001, 3)}, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Method -7 asks for the maximum and -6 for the minimum. The same number becomes the index
        // of the row that stores the result.
        for (int32_t n_method : {-7, -6})
        {
            SCOPED_TRACE(testing::Message() << c.szName << " method " << n_method);
            // A fresh copy for each method, because the analysis works on the caller's vector and
            // appends to it. A shared list would carry the row of the first method into the
            // second.
            std::vector<UMeasRowData> rows = c.vecRows;
            UMeasRowDataAnalyse analyse(rows);
            UDBFloatData data;
            analyse.GetFloatMeasData(data, n_method);
            const UMeasRowData& want = c.vecRows[n_method == -7 ? c.nMaxRow : c.nMinRow];
            // The flag is the winner's own validity and not a fixed "calculated" mark, which is
            // why the rows of most cases differ in m_nValid.
            EXPECT_EQ(data.GetFlag(), want.m_nValid);
            EXPECT_EQ(data.GetUnit(), want.m_nUnit);
            EXPECT_EQ(data.GetValue(), want.m_fValue);
            // Fatal, since the checks below read the appended row through back().
            ASSERT_EQ(rows.size(), c.vecRows.size() + 1);
            ExpectSameRow(rows.back(), want);
            EXPECT_EQ(rows.back().m_nIndex, n_method);
            for (size_t i = 0; i < c.vecRows.size(); ++i)
                EXPECT_EQ(rows[i].m_nIndex, c.vecRows[i].m_nIndex);
        }
    }
}

TEST(MeasRowDataAnalyseTest, NoMaximumWithoutStoredRowsOrByOtherMethods)
{
    // Includes finished minimum and maximum rows (-6 and -7) to show that these are not reused as
    // answers: only rows with an index of 0 or more are candidates.
    std::vector<UMeasRowData> negative = {Row(-1, 3), Row(-2, 4), Row(-6, 1), Row(-7, 9)};
    UMeasRowDataAnalyse analyse(negative);
    for (int32_t n_method : {-7, -6})
    {
        UDBFloatData data;
        // Flag and value are set beforehand so that a cleared flag can be told from an output that
        // was never touched.
        data.SetFlag(2);
        data.SetValue(8);
        analyse.GetFloatMeasData(data, n_method);
        EXPECT_EQ(data.GetFlag(), 0);
        EXPECT_EQ(negative.size(), 4u);
    }
    EXPECT_EQ(analyse.GetMeasLatestIndex(), 0);

    std::vector<UMeasRowData> stored = {Row(0, 3), Row(1, 4)};
    UMeasRowDataAnalyse stored_analyse(stored);
    // Every method other than -7 and -6 clears the flag, keeps the old value of 8 and adds no row.
    // That holds for 0 and 1 too, although rows with those indices exist, so this call is no
    // lookup by index.
    for (int32_t n_method : {-8, -5, -2, -1, 0, 1, 2, 3, 7})
    {
        UDBFloatData data;
        data.SetFlag(2);
        data.SetValue(8);
        stored_analyse.GetFloatMeasData(data, n_method);
        EXPECT_EQ(data.GetFlag(), 0) << n_method;
        EXPECT_EQ(data.GetValue(), 8.0f) << n_method;
        EXPECT_EQ(stored.size(), 2u) << n_method;
    }
}

TEST(MeasRowDataAnalyseTest, MembersTheOlderFormatNeverFilled)
{
    std::vector<UMeasRowData> rows = {Row(0, 3), Row(1, 4)};
    const std::vector<UMeasRowData> before = rows;
    UMeasRowDataAnalyse analyse(rows);
    // A fixed answer: the rows themselves carry unit 3001.
    EXPECT_EQ(analyse.GetDataUnit(), 13000);
    int32_t n_scan = 7;
    analyse.GetScanModeValue(n_scan, 0);
    // The output is overwritten with -1, not left at 7.
    EXPECT_EQ(n_scan, -1);

    // Each getter takes the value away and leaves the rest as it was.
    UDBStrData str;
    UDBIntData integer;
    UDBFloatData real;
    UDBDateData date;
    UDBHRData hr;
    UDBFloatArray arr;
    // Puts all six outputs into a valid state with known contents. Flag and unit are set through
    // the common base, the values one by one because each type has its own setter.
    const auto fill = [&]() {
        for (UDBData* p : std::vector<UDBData*>{&str, &integer, &real, &date, &hr, &arr})
        {
            p->SetFlag(2);
            p->SetUnit(3001);
        }
        str.SetValue("kept");
        integer.SetValue(42);
        real.SetValue(4.5f);
        date.SetValue(UDate(2026, 12, 18));
        hr.SetValue(70, 2);
        arr.SetValue({1.0f, 2.0f});
    };
    // Only the flag of the given output must have dropped; its unit and the values of all six must
    // be as filled. This also catches a getter that writes into the wrong object.
    const auto expect_cleared = [&](UDBData& data, const char* sz_name) {
        EXPECT_EQ(data.GetFlag(), 0) << sz_name;
        EXPECT_EQ(data.GetUnit(), 3001) << sz_name;
        EXPECT_STREQ(str.GetValue(), "kept") << sz_name;
        EXPECT_EQ(integer.GetValue(), 42) << sz_name;
        EXPECT_EQ(real.GetValue(), 4.5f) << sz_name;
        EXPECT_EQ(date.GetValue(), UDate(2026, 12, 18)) << sz_name;
        EXPECT_EQ(hr.GetHRValue(), 70) << sz_name;
        EXPECT_EQ(arr.GetValue().size(), 2u) << sz_name;
    };
    // Pairs each call with the output it is expected to clear, so that one loop can check getters
    // of different output types.
    struct Getter
    {
        const char* szName;
        std::function<void()> call;
        UDBData* pOutput;
    } getters[] = {
        {"GetCustomFormula", [&] { analyse.GetCustomFormula(str); }, &str},
        {"GetDisplayValue", [&] { analyse.GetDisplayValue(str, 0); }, &str},
        {"GetEDDValue", [&] { analyse.GetEDDValue(date, 0); }, &date},
        {"GetEFWFormula", [&] { analyse.GetEFWFormula(str); }, &str},
        {"GetEFWGPFormula", [&] { analyse.GetEFWGPFormula(str); }, &str},
        {"GetGAFormula", [&] { analyse.GetGAFormula(str); }, &str},
        {"GetGAValue", [&] { analyse.GetGAValue(integer, 0); }, &integer},
        {"GetHRCycle", [&] { analyse.GetHRCycle(integer); }, &integer},
        {"GetHRMeasValue", [&] { analyse.GetHRMeasValue(hr, 0); }, &hr},
        {"GetSdData", [&] { analyse.GetSdData(real, 0); }, &real},
        {"GetStrData", [&] { analyse.GetStrData(str, 0); }, &str},
        {"GetZScore", [&] { analyse.GetZScore(real, 0); }, &real},
        {"GetFloatArrayValue", [&] { analyse.GetFloatArrayValue(arr, 0); }, &arr},
        {"GetIntValue", [&] { analyse.GetIntValue(integer, 0); }, &integer},
    };
    for (const Getter& g : getters)
    {
        // Refilled before each call, because the previous getter has left one flag at 0.
        fill();
        g.call();
        expect_cleared(*g.pOutput, g.szName);
    }

    // The rest change nothing at all.
    fill();
    analyse.FillEDDValueByGA(100, 0);
    analyse.FillOBRelativeData(0);
    analyse.FillZScoreData(0);
    analyse.GetEDDInputDate(date);
    // Unlike the getters in the table, this one and GetEDDInputDate must leave the flag alone;
    // both outputs still have flag 2 below.
    analyse.GetGrowPercent(real, 0);
    UIndexIndicator indicator;
    analyse.GetIndexIndicator(indicator);
    int32_t n_edit = 5;
    EXPECT_FALSE(analyse.GetEditField(n_edit, 0));
    EXPECT_EQ(n_edit, 5);
    EXPECT_FALSE(analyse.SearchDataIndexAndType(0, 0));
    EXPECT_FALSE(analyse.SearchDataItemType(0));
    EXPECT_EQ(date.GetFlag(), 2);
    EXPECT_EQ(real.GetFlag(), 2);
    EXPECT_EQ(real.GetValue(), 4.5f);
    ASSERT_EQ(rows.size(), before.size());
    for (size_t i = 0; i < rows.size(); ++i)
        ExpectSameRow(rows[i], before[i]);
}

TEST(MeasRowDataAnalyseTest, GrowthPercentileRowOfAStoredRow)
{
    // Growth rows in millimetres, +-2 SD: at GA 126 the mean is 36 and one SD
    // is a quarter of the band, 3 mm.
    ScopedGACalculator calc;
    // Each row holds the GA in days, then the lower limit, mean and upper limit in millimetres. At
    // 126 days the band from 30 to 42 spans four SDs, so one SD is 12 / 4 = 3.
    const UFGTableItem fg_rows[] = {{98, 15.0f, 20.0f, 25.0f}, {126, 30.0f, 36.0f, 42.0f}};
    calc.AddTable<UFGTable>("OB.BPD_Hadlock", UObTableItem::FG_TABLE, SD_TYPE_2SD, 0.0f, 200.0f, fg_rows);
    ScopedGpAuthor gp_author(110514, "OB.BPD_Hadlock");

    struct Case
    {
        float fValue;
        int32_t nUnit;
        // For example 3.9 cm is 39 mm, and (39 - 36) / 3 = 1. The last case, 43.5 mm, lies 2.5 SDs
        // above the mean, outside the band, and still gets a percentile.
        double dZ; // signed distance from the mean in SDs
    } cases[] = {{3.9f, 3001, 1.0}, {30.0f, 3002, -2.0}, {3.6f, 3001, 0.0}, {43.5f, 3002, 2.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fValue << " in " << c.nUnit);
        // The average row in front makes the source row the second one, so a derived row built
        // from the first row by mistake would show. Appending may move the vector's storage, which
        // matters because the source row is passed by reference.
        std::vector<UMeasRowData> rows = {Row(-1, 3.0f), Row(0, c.fValue, c.nUnit)};
        UMeasRowDataAnalyse analyse(rows);
        UDBIntData ga;
        ga.SetFlag(2);
        ga.SetValue(126);
        UDBFloatData percent;
        int32_t n_sd_type = -1;
        // The row handed in is one of the list's own.
        Access::FillGrowPercent(analyse, ga, percent, n_sd_type, rows[1], 3);
        // The probability is rounded to four decimals before it becomes a percentage. One SD above
        // the mean gives 0.8413 and so 84.13.
        const double d_p = std::round(AnalysePhi(std::fabs(c.dZ)) * 10000.0) / 10000.0;
        // At or below the mean the upper tail is used: two SDs below gives 100 * (1 - 0.9772) =
        // 2.28, and exactly the mean gives 50.
        const double d_expected = c.dZ <= 0 ? 100.0 * (1.0 - d_p) : 100.0 * d_p;
        EXPECT_EQ(percent.GetFlag(), 3);
        EXPECT_NEAR(percent.GetValue(), d_expected, 1e-3);
        EXPECT_EQ(n_sd_type, SD_TYPE_2SD);
        ASSERT_EQ(rows.size(), 3u);
        const UMeasRowData& derived = rows.back();
        EXPECT_EQ(derived.m_fValue, percent.GetValue());
        EXPECT_NEAR(std::stod(derived.m_strValue), d_expected, 1e-3);
        EXPECT_EQ(derived.m_nDataType, 0);
        EXPECT_EQ(derived.m_nValid, 3);
        EXPECT_EQ(derived.m_nIndex, 3);
        // The derived row keeps the unit of the measurement although its value is a percentage.
        EXPECT_EQ(derived.m_nUnit, c.nUnit);
        EXPECT_EQ(derived.m_nDataId, 110514);
        EXPECT_EQ(derived.m_strMeasGUID, rows[1].m_strMeasGUID);
    }

    // No percentile: a GA that is not valid, an item without a percentile
    // author, a GA outside the table.
    struct Refusal
    {
        // The flag cases show that only a GA with flag 2 is accepted: 1 and 3 are refused even
        // though 126 days lies within the table.
        const char* szName;
        int32_t nGAFlag;
        int32_t nGA;
        int32_t nItem;
    } refusals[] = {{"GA out of range", 1, 126, 110514},
                    {"GA of a calculation", 3, 126, 110514},
                    {"item not in the map", 2, 126, 4711},
                    {"item without an author", 2, 126, 110516},
                    {"GA beyond the rows", 2, 300, 110514}};
    for (const Refusal& r : refusals)
    {
        SCOPED_TRACE(r.szName);
        UMeasRowData row = Row(0, 3.9f);
        row.m_nDataId = r.nItem;
        std::vector<UMeasRowData> rows = {row};
        UMeasRowDataAnalyse analyse(rows);
        UDBIntData ga;
        ga.SetFlag(r.nGAFlag);
        ga.SetValue(r.nGA);
        UDBFloatData percent;
        // An unusual flag and value show that a refusal leaves the output entirely alone; it does
        // not clear the flag the way the unfilled getters do.
        percent.SetFlag(1);
        percent.SetValue(-3.0f);
        int32_t n_sd_type = -1;
        Access::FillGrowPercent(analyse, ga, percent, n_sd_type, row, 3);
        EXPECT_EQ(percent.GetFlag(), 1);
        EXPECT_EQ(percent.GetValue(), -3.0f);
        EXPECT_EQ(rows.size(), 1u);
    }
}

TEST(MeasRowDataAnalyseTest, GestationalAgeAndDueDateRows)
{
    ScopedGACalculator calc;
    // A custom GA table: 20 mm at 80 days, 70 mm at 180 days.
    const UGATableItem ga_rows[] = {{20.0f, 2, 80, 3}, {70.0f, 4, 180, 5}};
    calc.AddTable<UGATable>("OB.BPD_Mine", UObTableItem::GA_TABLE, SD_TYPE_1SD, 20.0f, 70.0f, ga_rows);

    using namespace std::chrono;
    // A fixed exam date keeps the expected due dates independent of the day the test runs.
    const year_month_day exam{year{2026}, month{12}, day{18}};
    const int32_t n_exam = Pack(exam);

    struct Case
    {
        const char* szName;
        const char* szFormula;
        float fValue; // mm
        int32_t nDate;
        // Halfway between the table rows, 45 mm gives 80 + (45 - 20) / (70 - 20) * 100 = 130 days.
        // Without a formula the GA row holds 0, and with an unknown one -1.
        int32_t nGA;       // expected GA row value
        bool bCalculated;  // the SD row comes from the calculation
        // A due date needs both a real exam day and a GA that was found. 30 February fails the
        // first condition, the unknown formula the second.
        bool bDueDate;
    } cases[] = {
        {"GA and due date", "OB.BPD_Mine", 20.0f, n_exam, 80, true, true},
        {"interpolated", "OB.BPD_Mine", 45.0f, n_exam, 130, true, true},
        {"no valid date", "OB.BPD_Mine", 20.0f, 2026 * 65536 + 2 * 256 + 30, 80, true, false},
        {"no formula", nullptr, 20.0f, n_exam, 0, false, false},
        {"empty formula", "", 20.0f, n_exam, 0, false, false},
        {"unknown formula", "OB.BPD_Nobody", 20.0f, n_exam, -1, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        UMeasRowData source = Row(1, c.fValue, 3002);
        std::vector<UMeasRowData> rows = {source};
        UMeasRowDataAnalyse analyse(rows);
        Access::DeduceRelativeData(analyse, c.szFormula, 3002, rows[0], c.nDate, 280, 5);

        // The SD is not written out as a number: the same calculator is asked directly, and the
        // derived row must agree with it. Without a formula no calculation takes place and the SD
        // stays 0.
        GA_CALC_PARAM expected;
        expected.nItemId = 110514;
        expected.szAuthorId = c.szFormula;
        expected.fValue = c.fValue;
        expected.eUnit = 3002;
        if (c.bCalculated)
            calc.Get()->CalcGa(expected, false);
        const float f_sd = c.bCalculated ? expected.fSD : 0.0f;

        // The GA and SD rows are appended in every case, even when no GA was found; only the
        // due-date row depends on the outcome. Their order is fixed as GA, SD, due date.
        ASSERT_EQ(rows.size(), c.bDueDate ? 4u : 3u);
        const UMeasRowData& ga = rows[1];
        EXPECT_EQ(ga.m_fValue, static_cast<float>(c.nGA));
        EXPECT_EQ(ga.m_strValue, std::to_string(c.nGA));
        EXPECT_EQ(ga.m_nDataType, 1);
        EXPECT_EQ(ga.m_nValid, 3);
        EXPECT_EQ(ga.m_nUnit, 4);
        // The index is the one passed in, 5, not the 1 of the source row.
        EXPECT_EQ(ga.m_nIndex, 5);
        const UMeasRowData& sd = rows[2];
        EXPECT_EQ(sd.m_fValue, f_sd);
        EXPECT_EQ(sd.m_nDataType, 0);
        EXPECT_EQ(sd.m_nValid, 3);
        EXPECT_EQ(sd.m_nUnit, 4);
        EXPECT_EQ(sd.m_nIndex, 5);
        for (size_t i = 1; i < rows.size(); ++i)
        {
            EXPECT_EQ(rows[i].m_nDataId, source.m_nDataId);
            EXPECT_EQ(rows[i].m_strMeasGUID, source.m_strMeasGUID);
        }
        if (!c.bDueDate)
            continue;
        // The due date is the exam date less the GA plus the 280-day cycle;
        // its text holds every digit of the packed date.
        const year_month_day due{sys_days{exam} - days{c.nGA} + days{280}};
        const UMeasRowData& edd = rows[3];
        // For a GA of 80 days the due date is 200 days after the exam, 6 July 2027, packed as
        // 132843270. A float of that size moves in steps of 8 and holds 132843272, so the exact
        // date can be read back only from the text.
        EXPECT_EQ(edd.m_strValue, std::to_string(Pack(due)));
        EXPECT_EQ(edd.m_fValue, static_cast<float>(Pack(due)));
        EXPECT_EQ(edd.m_nDataType, 1);
        EXPECT_EQ(edd.m_nValid, 3);
        EXPECT_EQ(edd.m_nUnit, 3002);
        EXPECT_EQ(edd.m_nIndex, 5);
    }
}

// Relies on no calculator being installed, which is why ScopedGACalculator clears the manager when
// it goes. The GA row then reads -1, as for an unknown formula, and the SD row 0.
TEST(MeasRowDataAnalyseTest, NoGestationalAgeWithoutTheCalculator)
{
    std::vector<UMeasRowData> rows = {Row(0, 20.0f, 3002)};
    UMeasRowDataAnalyse analyse(rows);
    // The exam date is a real day, so the missing due-date row comes from the missing GA alone.
    Access::DeduceRelativeData(analyse, "OB.BPD_Mine", 3002, rows[0], 2026 * 65536 + 12 * 256 + 18, 280, 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].m_fValue, -1.0f);
    EXPECT_EQ(rows[1].m_strValue, "-1");
    EXPECT_EQ(rows[2].m_fValue, 0.0f);
}

TEST(MeasRowDataAnalyseTest, GrowthTablesDateTheGAOfAnExamWithAPlainDate)
{
    // The same author with a GA table (20 mm at 80 days) and a growth table
    // (20 mm at 100 days): the exam's reference decides which one dates.
    ScopedGACalculator calc;
    const UGATableItem ga_rows[] = {{10.0f, 2, 60, 3}, {90.0f, 4, 220, 5}};
    calc.AddTable<UGATable>("OB.BPD_Mine", UObTableItem::GA_TABLE, SD_TYPE_1SD, 10.0f, 90.0f, ga_rows);
    const UFGTableItem fg_rows[] = {{60, 5.0f, 10.0f, 15.0f}, {220, 80.0f, 90.0f, 100.0f}};
    calc.AddTable<UFGTable>("OB.BPD_Mine", UObTableItem::FG_TABLE, SD_TYPE_1SD, 10.0f, 90.0f, fg_rows);

    // Asks the calculator directly, with the second argument of CalcGa as the only difference, to
    // get the two reference ages the cases are compared with.
    const auto ga_by = [&](bool b_dating) {
        GA_CALC_PARAM param;
        param.nItemId = 110514;
        param.szAuthorId = "OB.BPD_Mine";
        param.fValue = 20.0f;
        param.eUnit = 3002;
        calc.Get()->CalcGa(param, b_dating);
        return param.nGA;
    };
    const int32_t n_by_ga_table = ga_by(false);
    const int32_t n_by_growth = ga_by(true);
    ASSERT_EQ(n_by_ga_table, 80);
    // Guards the cases below: if both tables gave the same age, they could not show which one was
    // used.
    ASSERT_NE(n_by_growth, n_by_ga_table);

    constexpr int32_t kDate = 2026 * 65536 + 6 * 256 + 1;
    // The growth table is used only when an exam is registered, its reference is of the plain kind
    // and its date is a real day. If one of these fails, the GA table dates.
    struct Case
    {
        const char* szName;
        bool bExam;
        OBEDDTYPE eType;
        int32_t nDate;
        int32_t nGA;
    } cases[] = {
        {"no exam", false, OBEDD_NONE, kDate, n_by_ga_table},
        {"plain date", true, OBEDD_NONE, kDate, n_by_growth},
        {"plain kind without a real day", true, OBEDD_NONE, 2026 * 65536 + 2 * 256 + 30, n_by_ga_table},
        {"last menstrual period", true, OBEDD_LMP, kDate, n_by_ga_table},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        {
            // Lives only for the registration, so it swallows the reports of that step and is gone
            // before the analysis runs.
            ScopedAssertRecorder quiet; // no recalculation handler is installed here
            UMeasPatientInfoDataDef exam;
            exam.m_eGAInputType = c.eType;
            exam.m_nGAInputDate = c.nDate;
            // The case without an exam registers null, which also removes the store of an earlier
            // case. The exam's reference reaches the analysis by this route and not through an
            // argument.
            UMeasDataManager::Instance()->RegisterMeasDB(c.bExam ? new UDBMeasManage(exam) : nullptr);
        }
        std::vector<UMeasRowData> rows = {Row(0, 20.0f, 3002)};
        UMeasRowDataAnalyse analyse(rows);
        // The exam date passed in is -1, so no due-date row is added and three rows are expected
        // whichever table dates.
        Access::DeduceRelativeData(analyse, "OB.BPD_Mine", 3002, rows[0], -1, 280, 0);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].m_fValue, static_cast<float>(c.nGA));
    }
    ScopedAssertRecorder quiet;
    // The data manager is process-wide, so the last exam is taken out again to keep it from
    // deciding how later tests date.
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
}
