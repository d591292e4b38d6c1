// Result conversion: records to values and store rows, values to entries,
// range tags, the age dependent ranges of obstetric ratios, reference texts
// and qualifier names in calculation captions.

#include "ControllerTestSupport.h"
#include "UCalcItemNameSynthesizer.h"
#include "UMeasDBData.h"
#include "UBaseMeasItemDefEx.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasResult.h"
#include "UMeasResultConvertor.h"
#include "UMeasValue.h"
#include "UOBDataGaRange.h"
#include "UOBDataValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

using controller_test::ControllerFloatEntry;
using controller_test::ControllerIntEntry;
using controller_test::ControllerRecord;

// Forwards to three static helpers of the name synthesizer, so matching, replacing and qualifier
// text can each be checked alone before AppendQual2CalcName is checked as a whole.
struct UCalcItemNameSynthesizerTestAccess
{
    static size_t FindMatched(const std::string& a, const std::string& b)
    {
        return UCalcItemNameSynthesizer::FindMatched(a, b);
    }
    static void ReplaceName(std::string& a, const std::string& b, const std::string& c)
    {
        UCalcItemNameSynthesizer::ReplaceName(a, b, c);
    }
    static std::string GetQualifierName(const UMeasQualifier& q) { return UCalcItemNameSynthesizer::GetQualifierName(q); }
};

namespace
{
using Value = std::unique_ptr<UMeasValue>;

// Builds a qualifier from category and value pairs. An empty list is allowed and gives a qualifier
// with no category set, which the calculation name test uses as a reference that adds nothing.
UMeasQualifier ConvertorQualifier(std::initializer_list<std::pair<UQualifierCategory, int>> values)
{
    UMeasQualifier qualifier;
    for (const auto& [category, value] : values)
        qualifier.SetValueByCategory(category, value);
    // The text is derived from the categories, so it has to be built after the loop. The reference
    // text test joins GetQualifier() into its expected string and would have nothing to compare
    // without this step.
    qualifier.SetQualifierString(qualifier.CreateQualifierString());
    return qualifier;
}

// Adds nothing to its base. The inherited m_pAsserts collects the conditions reported by the code
// under test in order, and the reports add up within a test until Clear() is called.
class ResultConvertorTest : public controller_test::ControllerDefFixture
{
};
} // namespace

TEST_F(ResultConvertorTest, GetItemNeedsValidRecordAndMarksMissingKind)
{
    UUnivMeasData data = ControllerRecord(6001, {ControllerFloatEntry(1.0f), ControllerIntEntry(100, 2)}, false);
    UResultDataItem item;
    // The record does hold an entry of kind 0, so this failure comes from the valid flag alone.
    // The output item is still written: kind 17 marks that nothing was found.
    EXPECT_FALSE(UMeasResultConvertor::GetItem(data, item, 0));
    EXPECT_EQ(item.m_nKind, 17);
    data.m_bValid = true;
    // The last argument is an entry kind, not a position: 2 would lie past the end of this
    // two-entry record, yet it finds the second entry, whose kind is 2.
    ASSERT_TRUE(UMeasResultConvertor::GetItem(data, item, 2));
    EXPECT_EQ(item.m_value.nValue, 100);
    // The item still holds the entry found by the previous call, so this also shows that a failed
    // lookup overwrites the old kind with 17.
    EXPECT_FALSE(UMeasResultConvertor::GetItem(data, item, 8));
    EXPECT_EQ(item.m_nKind, 17);
}

TEST_F(ResultConvertorTest, RecordsConvertToTheValueKindTheirEntriesName)
{
    // The third argument is the value type and the second the entry kind. These three entries
    // share kind 0 and differ in type: 7 for a rate, 2 for text, 4 for an integer array.
    UResultDataItem hr = ControllerIntEntry(72, 0, 7);
    UResultDataItem text = ControllerIntEntry(0, 0, 2);
    text.m_strText = "note";
    UResultDataItem arr = ControllerIntEntry(0, 0, 4);
    // The trailing comma belongs to the stored form, the same form that arrays are written in, and
    // must not produce a fourth element when read back.
    arr.m_strText = "4,-5,6,";
    struct Case
    {
        const char* name;
        std::vector<UResultDataItem> entries;
        int expected_type;
    };
    // The result type depends on the whole record, not only on its first entry. A float alone
    // stays a float, but a companion of kind 2 or 8 makes it an obstetric value, and a companion
    // of kind 5 turns a plain integer into a heart rate.
    const Case cases[] = {
        {"float", {ControllerFloatEntry(2.5f)}, MEAS_VALUE_FLOAT},
        {"float and GA", {ControllerFloatEntry(2.5f), ControllerIntEntry(100, 2)}, MEAS_VALUE_OB},
        {"float and percentile", {ControllerFloatEntry(2.5f), ControllerFloatEntry(50.0f, 0, 8)}, MEAS_VALUE_OB},
        {"heart rate type", {hr}, MEAS_VALUE_HR},
        {"second rate entry", {ControllerIntEntry(70, 0), ControllerIntEntry(3, 5)}, MEAS_VALUE_HR},
        {"text", {text}, MEAS_VALUE_STR},
        {"int array", {arr}, MEAS_VALUE_INT_ARRAY},
        {"checklist", {ControllerIntEntry(5, 0, 13)}, MEAS_VALUE_CHECKLIST},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The conversion hands back a raw pointer that the caller owns; wrapping it in Value at
        // once frees it at the end of each round, even when an assertion leaves the test early.
        Value p_value(UMeasResultConvertor::ConvertUnivDataToStructData(ControllerRecord(6001, c.entries)));
        ASSERT_NE(p_value, nullptr);
        EXPECT_EQ(p_value->GetType(), c.expected_type);
    }
    Value p_hr(UMeasResultConvertor::ConvertUnivDataToStructData(
        ControllerRecord(6001, {ControllerIntEntry(70, 0), ControllerIntEntry(3, 5)})));
    // Both outputs are filled by one call: the rate 70 comes from the kind 0 entry and the cycle
    // count 3 from the kind 5 entry.
    int n_rate = 0;
    int16_t n_cycle = 0;
    ASSERT_TRUE(p_hr->GetHRValue(n_rate, n_cycle));
    EXPECT_EQ(n_rate, 70);
    EXPECT_EQ(n_cycle, 3);
    Value p_arr(UMeasResultConvertor::ConvertUnivDataToStructData(ControllerRecord(6001, {arr})));
    EXPECT_EQ(static_cast<UIntArrMeasValue*>(p_arr.get())->GetValues(), (std::vector<int32_t>{4, -5, 6}));
}

TEST_F(ResultConvertorTest, RecordsWithoutAValueGiveNone)
{
    // Three ways to get no value: a record without entries and an array entry without text are
    // quiet, while a value type that has no conversion is also reported.
    EXPECT_EQ(Value(UMeasResultConvertor::ConvertUnivDataToStructData(ControllerRecord(6001, {}))), nullptr);
    UResultDataItem empty_array = ControllerIntEntry(0, 0, 3);
    EXPECT_EQ(Value(UMeasResultConvertor::ConvertUnivDataToStructData(ControllerRecord(6001, {empty_array}))), nullptr);
    // Checked before the next conversion because reports accumulate; it ties the single "false"
    // below to the entry of type 6.
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    UResultDataItem point = ControllerIntEntry(0, 0, 6);
    EXPECT_EQ(Value(UMeasResultConvertor::ConvertUnivDataToStructData(ControllerRecord(6001, {point}))), nullptr);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"false"}));
}

TEST_F(ResultConvertorTest, ObstetricValueCarriesAgeAndPercentileStates)
{
    struct Case
    {
        // State 0 is an accepted age and state 1 one out of range. The cases sit on the edges: 315
        // days is still accepted, 316 is not, and an age of 0 counts as out of range although the
        // entry exists.
        int ga;
        // The flag turns to 1 outside the accepted percentiles: 0.09 and 100 pass, 0.08 and 100.01
        // do not. Age and percentile are judged separately, as the row with age 0 and percentile
        // 0.09 shows.
        float percentile;
        int ga_state;
        int percent_flag;
    };
    const Case cases[] = {{100, 50.0f, 0, 0}, {0, 0.09f, 1, 0}, {315, 100.0f, 0, 0}, {316, 0.08f, 1, 1},
                          {200, 100.01f, 0, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ga);
        UResultDataItem percent = ControllerFloatEntry(c.percentile, 14000, 8);
        // A value different from the default, to show that the extra field travels with the
        // percentile; the entry's unit, 14000, likewise arrives as the percentile type.
        percent.m_nExtra = 7;
        Value p_value(UMeasResultConvertor::ConvertUnivDataToStructData(
            ControllerRecord(6001, {ControllerFloatEntry(2.5f), ControllerIntEntry(c.ga, 2), percent})));
        // Must stay fatal, because the static_cast below is valid only for an obstetric value.
        ASSERT_EQ(p_value->GetType(), MEAS_VALUE_OB);
        const auto* p_ob = static_cast<const UOBDataValue*>(p_value.get());
        EXPECT_EQ(p_ob->GetGaData().nDays, c.ga);
        EXPECT_EQ(p_ob->GetGaData().nState, c.ga_state);
        EXPECT_EQ(p_ob->GetPercentData().nFlag, c.percent_flag);
        EXPECT_EQ(p_ob->GetPercentData().nType, 14000);
        EXPECT_EQ(p_ob->GetPercentData().nExtra, 7);
        // The record has no entry for a standard deviation or a due date, so both parts have to
        // say they are missing instead of looking like a real zero.
        EXPECT_EQ(p_ob->GetSdData().nState, 2);
        EXPECT_TRUE(p_ob->GetEddData().bAbsent);
        float f_inner = 0.0f;
        ASSERT_NE(p_ob->GetInnerValue(), nullptr);
        EXPECT_TRUE(p_ob->GetInnerValue()->GetFloatValue(f_inner));
        EXPECT_FLOAT_EQ(f_inner, 2.5f);
    }
    // Without any age entry the state is 3, which keeps a missing age apart from state 1, an age
    // that is present but out of range.
    Value p_no_ga(UMeasResultConvertor::ConvertUnivDataToStructData(
        ControllerRecord(6001, {ControllerFloatEntry(2.5f), ControllerFloatEntry(50.0f, 14000, 8)})));
    EXPECT_EQ(static_cast<const UOBDataValue*>(p_no_ga.get())->GetGaData().nState, 3);
}

TEST_F(ResultConvertorTest, StoreRowsCarryTheRecordAndTheValueText)
{
    UResultDataItem text = ControllerIntEntry(0, 13, 2, 0);
    text.m_strText = "6001:x";
    UUnivMeasData data =
        ControllerRecord(6001, {ControllerFloatEntry(12.5f, 3001), ControllerIntEntry(280, 2, 1, 21000), text}, true,
                         "q");
    data.m_nMeasSequence = 2;
    data.m_nScanMode = 4;
    data.m_nEdited = 1;
    std::vector<UMeasDBData> rows;
    // Each entry becomes one row in record order. The item, qualifier, sequence, scan mode, edit
    // mark and identifier are repeated on every row, while value text and unit come from the
    // single entry.
    UMeasResultConvertor::GetRowDataFromUnivData(data, rows);
    ASSERT_EQ(rows.size(), 3u);
    // Floats are written with five decimals, so 12.5 becomes "12.50000"; integers have no decimals
    // and text is passed through unchanged, colon included.
    const std::vector<std::string> values = {"12.50000", "280", "6001:x"};
    const std::vector<int> units = {3001, 21000, 0};
    for (size_t n = 0; n < rows.size(); ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(rows[n].GetItemId(), 6001);
        EXPECT_EQ(rows[n].GetQualifier(), "q");
        EXPECT_EQ(rows[n].GetIndex(), 2);
        EXPECT_EQ(rows[n].GetScanMode(), 4);
        EXPECT_EQ(rows[n].GetEdited(), 1);
        EXPECT_EQ(rows[n].GetGUID(), data.m_uid);
        // The list of sub identifiers holds just the record's own identifier here.
        EXPECT_EQ(rows[n].GetSubGUID(), std::vector<UGUID>{data.m_uid});
        EXPECT_EQ(rows[n].GetValueStr(), values[n]);
        EXPECT_EQ(rows[n].GetUnit(), units[n]);
    }
    // Emptied first so that the check below speaks only for the record without entries, not for
    // the three earlier rows.
    rows.clear();
    UMeasResultConvertor::GetRowDataFromUnivData(ControllerRecord(6001, {}), rows);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ResultConvertorTest, ValuesBecomeEntriesJudgedByTheItemLimits)
{
    std::vector<UResultDataItem> items;
    UFloatMeasValue inside(2.0f);
    UFloatMeasValue outside(40.0f);
    UMeasResultConvertor::GetResultDataFromMeasValue(&inside, 3001, 6001, items);
    // The second call appends to the same vector instead of replacing its content, which is why
    // two entries are expected and why the test clears the vector between groups.
    UMeasResultConvertor::GetResultDataFromMeasValue(&outside, 3001, 6001, items);
    ASSERT_EQ(items.size(), 2u);
    // Flag 2 marks a value inside the limits of item 6001 and flag 1 one outside them. The range
    // tag test uses the same 2.0 and 40.0 with the same unit and gets tags 0 and 1.
    EXPECT_EQ(items[0].m_nDataFlag, 2);
    EXPECT_EQ(items[1].m_nDataFlag, 1);
    EXPECT_EQ(items[1].m_nKind, 0);
    EXPECT_EQ(items[1].m_nUnit, 3001);

    items.clear();
    UHRValueMeasValue hr(75, 4);
    // One heart rate value is split into two entries, the rate first and the cycle count second
    // with kind 5. This is the reverse of the record conversion that joins such a pair.
    UMeasResultConvertor::GetResultDataFromMeasValue(&hr, 13000, 110557, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_value.nValue, 75);
    EXPECT_EQ(items[1].m_nKind, 5);
    EXPECT_EQ(items[1].m_nUnit, 13000);
    EXPECT_EQ(items[1].m_value.nValue, 4);

    items.clear();
    const int32_t ints[] = {1, -2, 3};
    UIntArrMeasValue arr(ints, 3);
    const float floats[] = {1.5f};
    UFloatArrMeasValue farr(floats, 1);
    UMeasResultConvertor::GetResultDataFromMeasValue(&arr, 13000, 6001, items);
    UMeasResultConvertor::GetResultDataFromMeasValue(&farr, 13000, 6001, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_strText, "1,-2,3,");
    // The float array is checked by converting its entry back and comparing values, so the test
    // does not depend on how floats are spelled in the text.
    Value p_back(UMeasResultConvertor::ConvertUnivDataToStructData(ControllerRecord(6001, {items[1]})));
    ASSERT_NE(p_back, nullptr);
    EXPECT_TRUE(p_back->IsSame(farr));
    // Everything up to here must be quiet, so the two reports at the end belong to the date and
    // the null pointer.
    EXPECT_EQ(m_pAsserts->Count(), 0u);

    items.clear();
    UDateMeasValue date;
    // A date is reported as unsupported but still adds an entry, whereas the null value below is
    // reported and adds none; the size therefore stays at 1.
    UMeasResultConvertor::GetResultDataFromMeasValue(&date, 0, 6001, items);
    EXPECT_EQ(items.size(), 1u);
    UMeasResultConvertor::GetResultDataFromMeasValue(nullptr, 0, 6001, items);
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"false", "p_value"}));
}

TEST_F(ResultConvertorTest, RangeTagsFollowClinicalAndUnitRanges)
{
    struct Case
    {
        const char* name;
        UResultDataItem entry;
        int tag;
    };
    // Tag 1 means outside the item's clinical limits but possible for the unit, tag 2 outside the
    // unit's range as well. Values that stand for no number get 0 even though they lie far
    // outside: 1e16 for a float and INT_MIN for a rate. A rate of -3 is a real number and gets 2.
    const Case cases[] = {
        {"inside limits", ControllerFloatEntry(2.0f, 3001), 0},
        {"outside limits, inside unit", ControllerFloatEntry(40.0f, 3001), 1},
        {"outside unit", ControllerFloatEntry(2000.0f, 3001), 2},
        {"no number", ControllerFloatEntry(1e16f, 3001), 0},
        {"integer", ControllerIntEntry(40, 0, 1, 3001), 1},
        {"rate unset", ControllerIntEntry(INT_MIN, 0, 7, 3001), 0},
        {"rate negative", ControllerIntEntry(-3, 0, 7, 3001), 2},
        {"text", ControllerIntEntry(0, 0, 2, 3001), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UMeasValidRange range;
        EXPECT_EQ(UMeasResultConvertor::GetValueRangeTag(ControllerRecord(6001, {c.entry}), nullptr, range), c.tag);
    }
    UMeasValidRange range;
    EXPECT_EQ(UMeasResultConvertor::GetMeasValueUnit(ControllerRecord(6001, {ControllerFloatEntry(1.0f, 3001)})),
              3001);
    EXPECT_EQ(UMeasResultConvertor::GetMeasValueUnit(ControllerRecord(6001, {})), 0);
    // An obstetric ratio without a known age: the range needs the age.
    EXPECT_TRUE(UMeasResultConvertor::GetClinicRangeFlag(110563, 1.2f, 13000, nullptr, range));
    // With no age the value is accepted without a comparison, and flag 0 tells the caller that no
    // bounds were applied.
    EXPECT_EQ(range.m_nFlag, 0);
    // An unknown item is refused and reported, in contrast to the known item above whose age is
    // merely missing.
    EXPECT_FALSE(UMeasResultConvertor::GetClinicRangeFlag(999999, 1.0f, 13000, nullptr, range));
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"p_item"}));
}

TEST_F(ResultConvertorTest, RulerResultsBecomeValues)
{
    EXPECT_EQ(Value(UMeasResultConvertor::CreateValueFromResult(nullptr)), nullptr);
    UMeasResultFloat result(3.5f, 15, 3002);
    Value p_value(UMeasResultConvertor::CreateValueFromResult(&result));
    float f_value = 0.0f;
    ASSERT_NE(p_value, nullptr);
    EXPECT_TRUE(p_value->GetFloatValue(f_value));
    EXPECT_FLOAT_EQ(f_value, 3.5f);
}

TEST_F(ResultConvertorTest, ReferenceTextRoundTripsInItemOrder)
{
    const UMeasQualifier a = ConvertorQualifier({{QUAL_LOC, QUAL_LOC_LEFT}});
    const UMeasQualifier b = ConvertorQualifier({{QUAL_LOC, QUAL_LOC_RIGHT}});
    ASSERT_FALSE(a.GetQualifier().empty());
    // Inserted as 12 then 3 on purpose: the map sorts its keys, so the text must begin with 3
    // whatever the insertion order.
    std::map<int32_t, UMeasQualifier> refs{{12, a}, {3, b}};
    UUnivMeasData data = ControllerRecord(7001, {ControllerFloatEntry(1.0f)});
    UMeasResultConvertor::SetRefDataInfo(refs, data);
    ASSERT_EQ(data.m_vecData.size(), 2u);
    // The references are appended behind the existing float as one text entry of kind 13. Terms
    // are separated by an apostrophe, and a colon parts each id from its qualifier text.
    const UResultDataItem& entry = data.m_vecData[1];
    EXPECT_EQ(entry.m_nKind, 13);
    EXPECT_EQ(entry.m_nValueType, 2);
    EXPECT_EQ(entry.m_nDataFlag, 2);
    EXPECT_EQ(entry.m_strText, "3:" + b.GetQualifier() + "'12:" + a.GetQualifier());

    std::map<int32_t, UMeasQualifier> back;
    UMeasResultConvertor::GetRefDataInfo(data, back);
    // Fatal because operator[] below would silently create an empty qualifier for an id that was
    // not read back.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[3].GetQualifier(), b.GetQualifier());
    // Compares the whole qualifier and not just its text, so parsing has to restore the categories
    // too.
    EXPECT_EQ(back[12], a);

    UUnivMeasData empty = ControllerRecord(7001, {});
    // An empty map must not leave an empty text entry behind in the record.
    UMeasResultConvertor::SetRefDataInfo({}, empty);
    EXPECT_TRUE(empty.m_vecData.empty());
}

TEST_F(ResultConvertorTest, MalformedReferenceTermsAreSkipped)
{
    struct Case
    {
        const char* text;
        std::vector<int32_t> ids;
        std::vector<std::string> reports;
    };
    const std::string both = "!id_and_qual[0].empty() && !id_and_qual[1].empty()";
    // A bad term is dropped without losing its neighbours. In "5:a:b'6:zz" the first term splits
    // into three parts and is reported, while 6 is kept. In "9:'" the term 9 has no qualifier, and
    // the closing apostrophe leaves an empty second term, giving two reports. A repeated id is not
    // reported.
    const Case cases[] = {
        {"5:Loc=L'7", {5}, {"false"}},
        {"5:a:b'6:zz", {6}, {"false"}},
        {":Loc=L'8:Loc=R", {8}, {both}},
        {"9:'", {}, {both, "false"}},
        {"4:first'4:second", {4}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Reports would otherwise carry over from the previous case and break the exact
        // comparison.
        m_pAsserts->Clear();
        std::map<int32_t, UMeasQualifier> refs;
        UMeasResultConvertor::GetRefInfoFromStr(c.text, refs);
        std::vector<int32_t> ids;
        for (const auto& [n_id, q] : refs)
            ids.push_back(n_id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(m_pAsserts->Reported(), c.reports);
    }
    // An unparsed qualifier keeps its text; the first of a repeated id stays.
    std::map<int32_t, UMeasQualifier> refs;
    UMeasResultConvertor::GetRefInfoFromStr("4:first'4:second", refs);
    EXPECT_EQ(refs[4].GetQualifier(), "first");
}

TEST_F(ResultConvertorTest, AgeRangesInterpolateBetweenTableRows)
{
    // Expected bounds computed in Python from the two table rows around
    // the age: low = l1 + f (l2 - l1), f = (age - a1) / (a2 - a1).
    struct Case
    {
        int item;
        int ga;
        double low;
        double high;
    };
    // The ages include the first and last days that still use the tables, such as 91 for item
    // 110563 and 294 for item 110562; the next test takes 90 and 295 as ages just outside.
    const Case cases[] = {
        {110563, 100, 1.1142857142857143, 1.332857142857143},
        {110563, 91, 1.14, 1.31},
        {110563, 110, 1.05, 1.39},
        {110562, 108, 14.442857142857143, 16.842857142857145},
        {110562, 119, 14.6, 17.6},
        {110562, 290, 20.95714285714286, 23.5},
        {110562, 294, 20.1, 23.9},
    };
    const UOBDataGaRange ranges;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.item << " at " << c.ga);
        UMeasValidRange range;
        // Called only to fetch the bounds. The value 0 lies below every low bound in the cases, so
        // the return value says nothing useful and is ignored.
        ranges.GetItemRange(c.item, c.ga, 0.0f, 13000, range);
        EXPECT_FLOAT_EQ(range.m_fMin, static_cast<float>(c.low));
        EXPECT_FLOAT_EQ(range.m_fMax, static_cast<float>(c.high));
        EXPECT_EQ(range.m_nFlag, 1);
        EXPECT_TRUE(range.m_bGADependent);
        // The midpoint must pass and values 0.01 beyond either bound must fail. At 91 days with
        // bounds 1.14 and 1.31, that means 1.225 passes while 1.32 and 1.13 fail. The exact bounds
        // are left out because of float rounding.
        EXPECT_TRUE(ranges.GetItemRange(c.item, c.ga, static_cast<float>((c.low + c.high) / 2), 13000, range));
        EXPECT_FALSE(ranges.GetItemRange(c.item, c.ga, static_cast<float>(c.high + 0.01), 13000, range));
        EXPECT_FALSE(ranges.GetItemRange(c.item, c.ga, static_cast<float>(c.low - 0.01), 13000, range));
    }
}

TEST_F(ResultConvertorTest, AgesOutsideTheTablesSkipTheValueTest)
{
    struct Case
    {
        int item;
        int ga;
        float value;
        bool in_range;
        int flag;
    };
    // The value 99 lies above the bounds, so it passes only where the comparison is skipped. Flag
    // 2 means the age is outside the covered span, 0 that the age is unknown (-1), and 1 that the
    // value was really compared: item 110557 at 200 days refuses 99 but accepts 80.
    const Case cases[] = {
        {110562, 100, 99.0f, true, 2},  {110562, 295, 99.0f, true, 2}, {110563, 90, 99.0f, true, 2},
        {110563, 300, 99.0f, true, 2},  {110562, -1, 99.0f, true, 0},  {110557, 300, 99.0f, true, 2},
        {110557, 200, 99.0f, false, 1}, {110557, 200, 80.0f, true, 1}, {110565, 200, 25.0f, false, 1},
        {114037, 200, 70.0f, true, 1},
    };
    const UOBDataGaRange ranges;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.item << " at " << c.ga);
        UMeasValidRange range;
        // Impossible bounds set beforehand, so a call that leaves the range untouched can be told
        // from one that writes it.
        range.m_fMin = -5.0f;
        range.m_fMax = -4.0f;
        EXPECT_EQ(ranges.GetItemRange(c.item, c.ga, c.value, 13000, range), c.in_range);
        EXPECT_EQ(range.m_nFlag, c.flag);
        // Only these two items are interpolated from tables and have no bounds to give outside
        // them. The others are left out because they may write fixed bounds at any age, as the
        // check after the loop shows for 110557.
        if (c.item == 110562 || c.item == 110563)
        {
            if (c.flag != 1)
            {
                EXPECT_EQ(range.m_fMin, -5.0f);
            }
        }
    }
    UMeasValidRange range;
    // At 300 days the value test is skipped for this item, yet its fixed bounds 71 and 87 are
    // still filled in.
    ranges.GetItemRange(110557, 300, 0.0f, 13000, range);
    EXPECT_EQ(range.m_fMin, 71.0f);
    EXPECT_EQ(range.m_fMax, 87.0f);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    // Item 6001 has no age dependent range, so asking for one is reported.
    ranges.GetItemRange(6001, 100, 0.0f, 13000, range);
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"false"}));
}

TEST_F(ResultConvertorTest, CalculationNamesTakeThePositionPropertyOfTheirReferences)
{
    using Access = UCalcItemNameSynthesizerTestAccess;
    EXPECT_EQ(Access::FindMatched("abcabc", "bc"), 1u);
    // An empty pattern matches at position 0. A failed search gives the largest size_t, so callers
    // must test for it before using the result as an index.
    EXPECT_EQ(Access::FindMatched("abc", ""), 0u);
    EXPECT_EQ(Access::FindMatched("ab", "abc"), static_cast<size_t>(-1));
    EXPECT_EQ(Access::FindMatched("abc", "x"), static_cast<size_t>(-1));
    std::string text = "Liver Liver";
    // Only the first occurrence is replaced, and the inserted text, which contains the name again,
    // is not searched a second time.
    Access::ReplaceName(text, "Liver", "Liver(x)");
    EXPECT_EQ(text, "Liver(x) Liver");
    Access::ReplaceName(text, "Spleen", "y");
    EXPECT_EQ(text, "Liver(x) Liver");

    const UMeasQualifier with_property =
        ConvertorQualifier({{QUAL_POSITION, QUAL_POSITION_PROX_MID_DIST}, {QUAL_POSITION_PROPERTY, 5}});
    // The caption is looked up instead of written out, so the expected names below follow the
    // wording of the qualifier table.
    const char* sz_caption = UMeasQualInfoWrapper::GetQualValueCaption(QUAL_POSITION_PROPERTY, 5);
    ASSERT_NE(sz_caption, nullptr);
    EXPECT_EQ(Access::GetQualifierName(with_property), std::string("(") + sz_caption + ")");
    // A position without its property, or a qualifier of another category, gives no text at all,
    // not even empty brackets.
    EXPECT_EQ(Access::GetQualifierName(ConvertorQualifier({{QUAL_POSITION, QUAL_POSITION_PROX_MID_DIST}})), "");
    EXPECT_EQ(Access::GetQualifierName(ConvertorQualifier({{QUAL_LOC, QUAL_LOC_LEFT}})), "");

    auto* p_calc = static_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(7001));
    ASSERT_NE(p_calc, nullptr);
    std::string name = "Liver ratio";
    // The bracketed caption goes directly behind the name of the referenced item inside the
    // calculation name, not at the end, so "Liver ratio" keeps "ratio" last.
    UCalcItemNameSynthesizer::AppendQual2CalcName(name, p_calc, {{6001, with_property}});
    EXPECT_EQ(name, std::string("Liver(") + sz_caption + ") ratio");
    std::string unchanged = "Liver ratio";
    UCalcItemNameSynthesizer::AppendQual2CalcName(unchanged, p_calc, {});
    // Neither an empty reference list nor a reference with an empty qualifier may change the name,
    // and neither is reported.
    UCalcItemNameSynthesizer::AppendQual2CalcName(unchanged, p_calc, {{6001, ConvertorQualifier({})}});
    EXPECT_EQ(unchanged, "Liver ratio");
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    std::string empty;
    // An empty name is reported even though the reference itself is the valid one used above.
    UCalcItemNameSynthesizer::AppendQual2CalcName(empty, p_calc, {{6001, with_property}});
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"false"}));
}
