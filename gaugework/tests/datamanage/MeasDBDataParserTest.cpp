// The final value of an item's repeated values: latest, average, largest
// and smallest, numeric rows in the first row's unit and, where the item or
// the host's preset asks for it, without sign; array and text rows taken
// whole.

#include "MeasDBServiceFixture.h"
#include "ScopedAssertRecorder.h"
#include "UMeasDBData.h"
#include "UMeasDBDataParser.h"
#include "UMeasPresetInfoAccessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using meas_store_test::Uid;

// kItem, kPelvicBSD and kUnsignedItem differ in how they treat the sign: kItem keeps it for values
// in kCm, kPelvicBSD drops it with or without a preset, and kUnsignedItem drops it only while the
// preset is on.
constexpr int kItem = 6001;           // a measured length of the definition fixture
constexpr int kPelvicBSD = 6201;      // the pelvic floor bladder distance
constexpr int kUnsignedItem = 114859; // shown without sign with the preset, whatever the unit
constexpr int kCm = 3001;
constexpr int kMm = 3002;
constexpr int kMetrePerSecond = 5000;
constexpr int kCmPerSecond = 5002;
// A unit of its own next to kCm: with the preset on, kItem loses its sign in this unit but keeps
// it in kCm.
constexpr int kSignedCm = 19000;
constexpr const char* kQualifier = "Loc=Left";
// Only rows with this flag enter an average or move an extreme after the first row; the cases use
// 1 and 0 for rows that must not.
constexpr int kInRange = 2;

// One stored value; the controller GUID is the row's position + 1, so the
// GUIDs tell the rows apart.
struct RowSpec
{
    std::string strValue;
    int nValid = kInRange;
    int nUnit = kCm;
    int nIndex = -1; // -1: the row's position
};

// Value type 0 is one of the numeric types, so rows made with the defaults go through the latest,
// average, largest or smallest computation.
std::vector<UMeasDBData> MakeRows(const std::vector<RowSpec>& vec_specs, int n_item = kItem, int n_value_type = 0)
{
    std::vector<UMeasDBData> vec_rows;
    for (size_t n = 0; n < vec_specs.size(); ++n)
    {
        const RowSpec& spec = vec_specs[n];
        UMeasDBData row;
        row.SetItemId(n_item);
        row.SetQualifier(kQualifier);
        row.SetIndex(spec.nIndex >= 0 ? spec.nIndex : static_cast<int>(n));
        row.SetValueStr(spec.strValue);
        row.SetValueType(n_value_type);
        row.SetUnit(spec.nUnit);
        row.SetValidFlag(spec.nValid);
        // The edited flag alternates and the scan mode counts up from 10, so a result that mixes
        // fields of two rows is noticed. An average has to carry 10, the first row's scan mode,
        // and not that of a later row.
        row.SetEdited(static_cast<int>(n % 2));
        row.SetScanMode(10 + static_cast<int>(n));
        row.SetGUID(Uid(static_cast<unsigned>(n + 1)));
        vec_rows.push_back(row);
    }
    return vec_rows;
}

// Turns row positions into the GUIDs that MakeRows gives them. The + 1 has to match the one there,
// or the lists of contributing rows no longer compare equal.
std::vector<UGUID> Uids(const std::vector<int>& vec_positions)
{
    std::vector<UGUID> vec;
    for (int n : vec_positions)
        vec.push_back(Uid(static_cast<unsigned>(n + 1)));
    return vec;
}

// A record that holds something in every field, to see what a call changes.
UMeasDBData Untouched()
{
    // Item, qualifier, unit, scan mode and GUID differ from what MakeRows produces by default, so
    // a field that GetFinalData forgets to overwrite shows up as a mismatch.
    UMeasDBData data;
    data.SetItemId(99);
    data.SetQualifier("Loc=Right");
    data.SetIndex(4);
    data.SetValueStr("77.0000000");
    data.SetValueType(0);
    data.SetUnit(kMm);
    data.SetValidFlag(1);
    data.SetEdited(1);
    data.SetScanMode(3);
    data.SetGUID(Uid(99));
    // Shows that the list of contributing controllers is replaced and not extended: Uid(98) must
    // be gone from a computed result.
    data.AddSubGuid(Uid(98));
    return data;
}

void ExpectSame(const UMeasDBData& actual, const UMeasDBData& expected)
{
    // One expectation per field, none of them fatal, so a single run lists the differing fields
    // instead of stopping at the first.
    EXPECT_EQ(actual.GetItemId(), expected.GetItemId());
    EXPECT_EQ(actual.GetQualifier(), expected.GetQualifier());
    EXPECT_EQ(actual.GetIndex(), expected.GetIndex());
    EXPECT_EQ(actual.GetValueStr(), expected.GetValueStr());
    EXPECT_EQ(actual.GetValueType(), expected.GetValueType());
    EXPECT_EQ(actual.GetUnit(), expected.GetUnit());
    EXPECT_EQ(actual.GetValidFlag(), expected.GetValidFlag());
    EXPECT_EQ(actual.GetEdited(), expected.GetEdited());
    EXPECT_EQ(actual.GetScanMode(), expected.GetScanMode());
    EXPECT_TRUE(actual.GetGUID() == expected.GetGUID());
    EXPECT_TRUE(actual.GetSubGUID() == expected.GetSubGUID());
}

// The chosen stored row, with its own controller as the one it came from.
void ExpectRow(const UMeasDBData& actual, const std::vector<UMeasDBData>& vec_rows, int n_position)
{
    // Stops a negative position from being cast to a huge unsigned subscript. The fatal failure
    // leaves only this helper; the calling test goes on.
    ASSERT_GE(n_position, 0);
    UMeasDBData expected = vec_rows[static_cast<size_t>(n_position)];
    // The row's own GUID goes behind the contributing GUIDs it already holds, so for a plain
    // stored row the list is just its own GUID.
    expected.AddSubGuid(expected.GetGUID());
    ExpectSame(actual, expected);
}

// The average record of rows of the first row's item, qualifier, unit and
// scan mode.
void ExpectAverage(const UMeasDBData& actual, const std::vector<UMeasDBData>& vec_rows, const std::string& str_value,
                   int n_valid, const std::vector<int>& vec_from)
{
    // Needs at least one row, since front() of an empty vector is undefined.
    const UMeasDBData& first = vec_rows.front();
    EXPECT_EQ(actual.GetItemId(), first.GetItemId());
    EXPECT_EQ(actual.GetQualifier(), first.GetQualifier());
    // An average is no stored row, so it has index -1, a null GUID and the edited flag 0. Only the
    // sub GUIDs lead back to the rows it was made from.
    EXPECT_EQ(actual.GetIndex(), -1);
    EXPECT_EQ(actual.GetValueStr(), str_value);
    // Type 16 marks the average record. GetFinalData refuses rows of this type, so an average
    // can't be fed back in as an ordinary row.
    EXPECT_EQ(actual.GetValueType(), 16);
    EXPECT_EQ(actual.GetUnit(), first.GetUnit());
    EXPECT_EQ(actual.GetValidFlag(), n_valid);
    EXPECT_EQ(actual.GetEdited(), 0);
    EXPECT_EQ(actual.GetScanMode(), first.GetScanMode());
    EXPECT_TRUE(actual.GetGUID().IsNull());
    // Lists only the rows that were averaged, in row order; rows left out for their valid flag
    // must be missing here as well.
    EXPECT_TRUE(actual.GetSubGUID() == Uids(vec_from));
}

// What one call should answer: a stored row by its position, or (position
// -1) the average record.
struct Expected
{
    // With a position of 0 or more the other members are not looked at, so {2} is a complete
    // expectation. With -1 they describe the average, and their defaults stand for an empty value
    // made from no rows.
    int nRow;
    std::string strAverage = "";
    int nAverageValid = kInRange;
    std::vector<int> vecFrom = {};
};

struct NumericCase
{
    const char* szName;
    std::vector<RowSpec> vecRows;
    UMeasMeanMethod eMethod;
    Expected expected;
    // Kept last with a default, so only the cases about another item have to name one.
    int nItem = kItem;
};

void RunNumericCases(const std::vector<NumericCase>& vec_cases)
{
    for (const NumericCase& c : vec_cases)
    {
        SCOPED_TRACE(c.szName);
        const std::vector<UMeasDBData> vec_rows = MakeRows(c.vecRows, c.nItem);
        // A fresh record for each case, so nothing from the previous result can make the next
        // comparison pass.
        UMeasDBData data = Untouched();
        ScopedAssertRecorder asserts;
        // A failure here ends the remaining cases of this list but not the calling test, which may
        // still run its next list.
        ASSERT_TRUE(UMeasDBDataParser::GetFinalData(data, vec_rows, c.eMethod));
        // Invalid rows, an average without valid rows and unit conversion are normal input: none
        // of them may raise an assertion report.
        EXPECT_EQ(asserts.Count(), 0u);
        if (c.expected.nRow >= 0)
            ExpectRow(data, vec_rows, c.expected.nRow);
        else
            ExpectAverage(data, vec_rows, c.expected.strAverage, c.expected.nAverageValid, c.expected.vecFrom);
    }
}

// The host's preset of signless velocities.
class VelocityPreset : public UMeasPresetInfoAccessor
{
public:
    explicit VelocityPreset(bool b_absolute) : m_bAbsolute(b_absolute) {}
    bool IsShowVelocityABS() override { return m_bAbsolute; }

private:
    bool m_bAbsolute;
};

class MeasDBDataParserTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before its store is used, and the parser's rows are added
        // before the manager is asked for. A fatal failure in SetUp keeps the test body from
        // running without a manager.
        MeasDefFixture::SetUp();
        AddRows("store/parser.sql");
        ASSERT_NE(Manager(), nullptr);
    }

    // Registers a preset (the fixture takes it away again).
    static void SetVelocityPreset(bool b_absolute)
    {
        // Takes the place of the accessor registered before, so one test can switch the preset
        // between its blocks.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new VelocityPreset(b_absolute));
    }
};

TEST_F(MeasDBDataParserTest, NumericRowsGiveLatestAverageLargestAndSmallest)
{
    const std::vector<RowSpec> three = {{"4.0000000"}, {"6.0000000"}, {"5.0000000"}};
    // These two differ by 0.0000004, which counts as equal, and on equality the later row wins for
    // the largest as well as the smallest. The falling pair checks the same with the smaller value
    // last; the pair 0.00001 apart is already compared by value.
    const std::vector<RowSpec> near_equal = {{"5.0000000"}, {"5.0000004"}};
    const std::vector<RowSpec> near_equal_falling = {{"5.0000004"}, {"5.0000000"}};
    const std::vector<RowSpec> apart = {{"5.0000000"}, {"5.0000100"}};
    // The first row starts as the running extreme without a look at its flag. For the largest, 9
    // therefore stays ahead of 4 and 6; for the smallest, the valid 4 replaces it. The average
    // does check the flag and gives (4 + 6) / 2 = 5.
    const std::vector<RowSpec> first_invalid = {{"9.0000000", 1}, {"4.0000000"}, {"6.0000000"}};
    const std::vector<RowSpec> middle_invalid = {{"4.0000000"}, {"1.0000000", 1}, {"6.0000000"}};
    // The latest value is simply the last row, valid or not, so row 2 is expected despite its flag
    // 0.
    const std::vector<RowSpec> last_invalid = {{"4.0000000"}, {"6.0000000"}, {"1.0000000", 0}};
    // The call still succeeds when no row can be averaged: the record becomes an average with an
    // empty text, valid flag 0 and no contributing rows. The caller has to look at the flag, not
    // only at the returned value.
    const std::vector<RowSpec> none_valid = {{"4.0000000", 1}, {"6.0000000", 0}};
    // (1 + 2 + 2) / 3 = 1.66666..., so the seventh decimal is rounded up to 7 and not cut off at
    // 6.
    const std::vector<RowSpec> thirds = {{"1.0000000"}, {"2.0000000"}, {"2.0000000"}};
    const std::vector<RowSpec> one_row = {{"3.2500000"}};
    RunNumericCases({
        {"three values: latest", three, MEAN_USE_LATEST, {2}},
        {"three values: average", three, MEAN_USE_AVERAGE, {-1, "5.0000000", kInRange, {0, 1, 2}}},
        {"three values: largest", three, MEAN_USE_MAX, {1}},
        {"three values: smallest", three, MEAN_USE_MIN, {0}},
        {"within the tolerance the later row is the largest", near_equal, MEAN_USE_MAX, {1}},
        {"within the tolerance the later row is the smallest", near_equal, MEAN_USE_MIN, {1}},
        {"falling within the tolerance: largest", near_equal_falling, MEAN_USE_MAX, {1}},
        {"falling within the tolerance: smallest", near_equal_falling, MEAN_USE_MIN, {1}},
        {"beyond the tolerance the smaller row stays the smallest", apart, MEAN_USE_MIN, {0}},
        {"beyond the tolerance: largest", apart, MEAN_USE_MAX, {1}},
        {"an invalid first row bounds the largest", first_invalid, MEAN_USE_MAX, {0}},
        {"an invalid first row: smallest", first_invalid, MEAN_USE_MIN, {1}},
        {"an invalid first row is not averaged", first_invalid, MEAN_USE_AVERAGE, {-1, "5.0000000", kInRange, {1, 2}}},
        {"an invalid later row moves no extreme", middle_invalid, MEAN_USE_MIN, {0}},
        {"an invalid later row is not averaged", middle_invalid, MEAN_USE_AVERAGE,
         {-1, "5.0000000", kInRange, {0, 2}}},
        {"an invalid last row is still the latest", last_invalid, MEAN_USE_LATEST, {2}},
        {"no valid row: an empty average", none_valid, MEAN_USE_AVERAGE, {-1, "", 0, {}}},
        {"no valid row: the first row stays the largest", none_valid, MEAN_USE_MAX, {0}},
        {"no valid row: the last row is the latest", none_valid, MEAN_USE_LATEST, {1}},
        {"the average is written with seven decimals", thirds, MEAN_USE_AVERAGE,
         {-1, "1.6666667", kInRange, {0, 1, 2}}},
        {"one row: latest", one_row, MEAN_USE_LATEST, {0}},
        {"one row: average", one_row, MEAN_USE_AVERAGE, {-1, "3.2500000", kInRange, {0}}},
        {"one row: smallest", one_row, MEAN_USE_MIN, {0}},
    });
}

TEST_F(MeasDBDataParserTest, LaterRowsAreComparedInTheFirstRowsUnit)
{
    // 15 mm is 1.5 cm: smaller than the first row's 2 cm, though 15 > 2.
    const std::vector<RowSpec> mixed = {{"2.0000000", kInRange, kCm}, {"15.0000000", kInRange, kMm}};
    // Conversion serves only the comparison and the average. The smallest is handed back as
    // stored, 15 in millimetres, while the average (2 + 1.5) / 2 = 1.75 is in centimetres.
    RunNumericCases({
        {"smallest after conversion", mixed, MEAN_USE_MIN, {1}},
        {"largest after conversion", mixed, MEAN_USE_MAX, {0}},
        {"average in the first row's unit", mixed, MEAN_USE_AVERAGE, {-1, "1.7500000", kInRange, {0, 1}}},
    });
}

TEST_F(MeasDBDataParserTest, VelocitiesAreComparedWithoutSignWhenThePresetSaysSo)
{
    // As magnitudes these are 3 and 2: row 0 is the largest, row 1 the smallest, and the average
    // is 2.5. With their signs the extremes swap and the average becomes -0.5.
    const std::vector<RowSpec> velocities = {{"-3.0000000", kInRange, kMetrePerSecond},
                                             {"2.0000000", kInRange, kMetrePerSecond}};
    // -250 cm/s is -2.5 m/s.
    const std::vector<RowSpec> mixed_velocities = {{"-3.0000000", kInRange, kMetrePerSecond},
                                                   {"-250.0000000", kInRange, kCmPerSecond}};
    const std::vector<RowSpec> signed_lengths = {{"-3.0000000", kInRange, kSignedCm}, {"2.0000000", kInRange, kSignedCm}};
    const std::vector<RowSpec> lengths = {{"-3.0000000"}, {"2.0000000"}};
    // The sign is dropped for the computation only. A chosen row keeps its stored text, so the
    // largest velocity here still reads -3.0000000.
    const std::vector<NumericCase> signless = {
        {"velocity: the first row is the largest", velocities, MEAN_USE_MAX, {0}},
        {"velocity: smallest", velocities, MEAN_USE_MIN, {1}},
        {"velocity: average of the magnitudes", velocities, MEAN_USE_AVERAGE, {-1, "2.5000000", kInRange, {0, 1}}},
        {"velocity in two units", mixed_velocities, MEAN_USE_MIN, {1}},
        {"velocity in two units: average", mixed_velocities, MEAN_USE_AVERAGE,
         {-1, "2.7500000", kInRange, {0, 1}}},
        {"signed length category", signed_lengths, MEAN_USE_MAX, {0}},
        {"the item shown without sign", lengths, MEAN_USE_MAX, {0}, kUnsignedItem},
        {"the pelvic floor bladder distance", lengths, MEAN_USE_MAX, {0}, kPelvicBSD},
        {"other lengths keep their sign", lengths, MEAN_USE_MAX, {1}},
        {"other lengths: average", lengths, MEAN_USE_AVERAGE, {-1, "-0.5000000", kInRange, {0, 1}}},
    };
    // Expectations for a preset that is off and for no preset at all; both have to behave alike,
    // which is why the list is run twice below.
    const std::vector<NumericCase> signed_values = {
        {"velocity: largest", velocities, MEAN_USE_MAX, {1}},
        {"velocity: smallest", velocities, MEAN_USE_MIN, {0}},
        {"velocity: average", velocities, MEAN_USE_AVERAGE, {-1, "-0.5000000", kInRange, {0, 1}}},
        {"signed length category", signed_lengths, MEAN_USE_MAX, {1}},
        {"the item shown without sign by the preset only", lengths, MEAN_USE_MAX, {1}, kUnsignedItem},
        // The bladder distance goes without sign whatever the preset.
        {"the pelvic floor bladder distance", lengths, MEAN_USE_MAX, {0}, kPelvicBSD},
        {"the pelvic floor bladder distance: average", lengths, MEAN_USE_AVERAGE, {-1, "2.5000000", kInRange, {0, 1}},
         kPelvicBSD},
    };
    {
        SCOPED_TRACE("preset on");
        SetVelocityPreset(true);
        RunNumericCases(signless);
    }
    {
        SCOPED_TRACE("preset off");
        SetVelocityPreset(false);
        RunNumericCases(signed_values);
    }
    {
        SCOPED_TRACE("no host preset");
        // With no accessor registered, the parser has to fall back to signed values instead of
        // relying on a host being there.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        RunNumericCases(signed_values);
    }
}

TEST_F(MeasDBDataParserTest, TheFirstRowsValueTypeChoosesHowTheValueIsMade)
{
    const std::vector<RowSpec> specs = {{"4.0000000"}, {"6.0000000"}, {"5.0000000"}};
    struct TypeCase
    {
        int nValueType;
        bool bResult;
        int nRow; // -1: the average record; -2: the record untouched
    };
    // The cases ask for an average throughout, so a type that answers with a stored row shows that
    // the method is ignored for it. That row is position 2, because the last row's index is 2. A
    // refused type returns false, reports once and leaves the record alone.
    const TypeCase cases[] = {
        {0, true, -1},   {1, true, -1},   {7, true, -1},   {13, true, -1}, // numbers: averaged
        {2, true, 2},    {3, true, 2},    {4, true, 2},    {15, true, 2},  // arrays and texts: one row
        {16, false, -2}, {5, false, -2}, {-1, false, -2},                  // no final value
    };
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(c.nValueType);
        const std::vector<UMeasDBData> vec_rows = MakeRows(specs, kItem, c.nValueType);
        UMeasDBData data = Untouched();
        ScopedAssertRecorder asserts;
        EXPECT_EQ(UMeasDBDataParser::GetFinalData(data, vec_rows, MEAN_USE_AVERAGE), c.bResult);
        if (c.nRow == -1)
            ExpectAverage(data, vec_rows, "5.0000000", kInRange, {0, 1, 2});
        else if (c.nRow >= 0)
            ExpectRow(data, vec_rows, c.nRow);
        else
            ExpectSame(data, Untouched());
        EXPECT_EQ(asserts.Reported(), c.bResult ? std::vector<std::string>{} : std::vector<std::string>{"false"});
    }
}

TEST_F(MeasDBDataParserTest, ArrayRowsTakeTheRowTheLastIndexNames)
{
    struct ArrayCase
    {
        const char* szName;
        std::vector<int> vecIndices;
        int nRow;
    };
    // The index of the last row is used as a position in the list, not searched for among the
    // indices: in {0, 2, 1} it is 1, which picks the second row although that row's own index is
    // 2. In {0, 2} position 2 doesn't exist, so the last row, position 1, is taken.
    const ArrayCase cases[] = {
        {"indices in order: the last row", {0, 1, 2}, 2},
        {"one row", {0}, 0},
        {"the last row names the first position", {0, 1, 0}, 0},
        {"the last row names the middle position", {0, 2, 1}, 1},
        // A gap in the indices names a position past the list: the latest
        // row stands in.
        {"a position past the list", {0, 2}, 1},
        {"a single row past its position", {3}, 0},
    };
    for (const ArrayCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        std::vector<RowSpec> vec_specs;
        // The index goes into the text too, so rows with different indices have different values.
        // In {0, 1, 0} the first and last texts are the same, and the scan mode and GUID tell them
        // apart.
        for (int n_index : c.vecIndices)
            vec_specs.push_back({"3:1.0000000,2.0000000," + std::to_string(n_index) + ".0000000,", kInRange, kCm,
                                 n_index});
        const std::vector<UMeasDBData> vec_rows = MakeRows(vec_specs, kItem, 2);
        // The method plays no part.
        for (UMeasMeanMethod e_method : {MEAN_USE_LATEST, MEAN_USE_AVERAGE, MEAN_USE_MAX, MEAN_USE_MIN})
        {
            UMeasDBData data = Untouched();
            ScopedAssertRecorder asserts;
            ASSERT_TRUE(UMeasDBDataParser::GetFinalData(data, vec_rows, e_method));
            ExpectRow(data, vec_rows, c.nRow);
            EXPECT_EQ(asserts.Count(), 0u);
        }
    }
}

TEST_F(MeasDBDataParserTest, NoRowsLeaveTheRecordAsItWas)
{
    // MEAN_USE_NONE is listed too: without rows it raises no report, whereas with rows it does.
    // The empty list is therefore answered before the method matters.
    for (UMeasMeanMethod e_method : {MEAN_USE_LATEST, MEAN_USE_AVERAGE, MEAN_USE_MAX, MEAN_USE_MIN, MEAN_USE_NONE})
    {
        SCOPED_TRACE(e_method);
        UMeasDBData data = Untouched();
        ScopedAssertRecorder asserts;
        EXPECT_FALSE(UMeasDBDataParser::GetFinalData(data, {}, e_method));
        ExpectSame(data, Untouched());
        EXPECT_EQ(asserts.Count(), 0u);
    }
}

TEST_F(MeasDBDataParserTest, MethodsWithoutAComputationAreReportedAndChangeNothing)
{
    const std::vector<UMeasDBData> vec_rows = MakeRows({{"4.0000000"}, {"6.0000000"}});
    // True here means that there were rows of a usable type, not that the record was filled. A
    // caller that passes one of these methods gets its old record back unchanged.
    for (UMeasMeanMethod e_method : {MEAN_USE_RESULT_0, MEAN_USE_RESULT_5, MEAN_USE_NONE, MEAN_METHOD_COUNT})
    {
        SCOPED_TRACE(e_method);
        UMeasDBData data = Untouched();
        ScopedAssertRecorder asserts;
        // The rows were there, so the answer is true all the same.
        EXPECT_TRUE(UMeasDBDataParser::GetFinalData(data, vec_rows, e_method));
        ExpectSame(data, Untouched());
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    }
}

TEST_F(MeasDBDataParserTest, ARowOfAnotherItemOrQualifierIsReportedAndStillCounted)
{
    // The average is (4 + 6 + 8) / 3 = 6. Leaving out the middle row would also give 6, so the
    // list of contributing rows is what proves that it was counted.
    std::vector<UMeasDBData> vec_rows = MakeRows({{"4.0000000"}, {"6.0000000"}, {"8.0000000"}});
    vec_rows[1].SetItemId(kItem + 1);
    vec_rows[2].SetQualifier("Loc=Right");
    UMeasDBData data;
    ScopedAssertRecorder asserts;
    EXPECT_TRUE(UMeasDBDataParser::GetFinalData(data, vec_rows, MEAN_USE_AVERAGE));
    // Reports come in row order, one for each mismatch: the item of row 1, then the qualifier of
    // row 2. The texts are the checked conditions themselves, so renaming a variable in them
    // changes what is expected here.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"n_item_id == iter->GetItemId()",
                                                            "str_qualifier == iter->GetQualifier()"}));
    ExpectAverage(data, vec_rows, "6.0000000", kInRange, {0, 1, 2});
}

TEST_F(MeasDBDataParserTest, AChosenRowKeepsTheControllersItWasMadeFrom)
{
    // A row that is itself a final value (read back with the controllers it
    // came from) keeps them, followed by its own controller.
    std::vector<UMeasDBData> vec_rows = MakeRows({{"4.0000000"}, {"6.0000000"}});
    vec_rows[1].AddSubGuid(Uid(50));
    UMeasDBData data = Untouched();
    ASSERT_TRUE(UMeasDBDataParser::GetFinalData(data, vec_rows, MEAN_USE_LATEST));
    // Uid(2) is the GUID of the row at position 1. The Uid(98) that Untouched put into the record
    // must not survive.
    EXPECT_TRUE(data.GetSubGUID() == (std::vector<UGUID>{Uid(50), Uid(2)}));
}
} // namespace
