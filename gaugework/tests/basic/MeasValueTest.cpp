/*
 * Checks the UMeasValue kinds, their byte form made by UMeasValueConvert, and the checklist,
 * region and sequence number helpers beside them. MakeOb and EveryKind supply sample values that
 * the copy, comparison and encoding tests run through. Factories, ToValue and GetOBDataValue hand
 * out raw pointers that the caller owns, so the tests put them into a ValuePtr. The size tests
 * give both directions of the conversion wrong lengths: ToString cuts texts and refuses other
 * kinds, ToValue returns false and a null pointer. The sequence numbers come from one static
 * counter, which its test resets before and after use.
 */
#include "CaptureLogOutput.h"
#include "ScopedNlsTable.h"
#include "UCheckListValue.h"
#include "UMeasRegionMng.h"
#include "UMeasSequenceIdGenerator.h"
#include "UMeasValue.h"
#include "UMeasValueConvert.h"
#include "UOBDataValue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ValuePtr = std::unique_ptr<UMeasValue>;

// Builds an obstetric value with all its parts filled; the caller must delete it.
UOBDataValue* MakeOb()
{
    auto* ob = new UOBDataValue;
    // Lives on the stack, so the value must copy it in SetValue: the pointer is dead once this
    // function returns.
    UFloatMeasValue inner(52.5f);
    UOBGaData ga{147, 2};
    UOBEddData edd{UDate(2026, 5, 17), false};
    UOBSdData sd{1.5f, 3, 0};
    UOBSdData efw{0.25f, 1, 1};
    UOBPercentData pct{37.5f, 3, 0, 9};
    ob->SetValue(&inner, ga, edd, sd, efw, pct);
    return ob;
}

// One value of every kind, each different from its kind's default.
std::vector<std::function<UMeasValue*()>> EveryKind()
{
    // Makers instead of finished objects let a test create two separate values of one kind. The
    // order must follow the kinds table in the first test. The local arrays end with their lambda,
    // so the constructors have to copy them.
    return {
        [] { return new UFloatMeasValue(3.25f); },
        [] { return new UIntMeasValue(-7); },
        [] { return new UStrMeasValue("Left kidney"); },
        [] {
            const float v[] = {1.5f, -2.0f, 3.75f};
            return new UFloatArrMeasValue(v, 3);
        },
        [] {
            const int32_t v[] = {4, -5};
            return new UIntArrMeasValue(v, 2);
        },
        [] { return new UDateMeasValue(UDate(2024, 2, 29)); },
        [] { return new UPointMeasValue(-12, 340); },
        [] { return new UHRValueMeasValue(72, 3); },
        [] { return MakeOb(); },
        [] { return new UCheckListValue(0x200 | 0x100); },
        [] { return new UUnSignedIntMeasValue(0xFFFFFFF0u); },
        [] { return new UMultiStrMeasValue({"one", "", "three"}); },
    };
}
} // namespace

TEST(MeasValue, EveryKindCopiesEncodesAndDecodesToTheSameValue)
{
    // The kind numbers have a gap: 9 to 12 belong to no value.
    const std::vector<int> kinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15};
    auto makers = EveryKind();
    ASSERT_EQ(makers.size(), kinds.size());
    for (size_t i = 0; i < makers.size(); ++i)
    {
        ValuePtr value(makers[i]());
        EXPECT_EQ(value->GetType(), kinds[i]);

        // A different address with equal content means a real copy, so both owners can delete
        // their own object.
        ValuePtr copy(UMeasValue::CreateMeasValue(value.get()));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), value.get());
        EXPECT_TRUE(copy->IsSame(*value)) << kinds[i];

        // Makes a value with the default content. It differs from the sample because EveryKind
        // avoids the defaults.
        ValuePtr empty(UMeasValue::CreateMeasValueByType(kinds[i]));
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->GetType(), kinds[i]);
        EXPECT_FALSE(empty->IsSame(*value)) << kinds[i];

        char buffer[512];
        int length = -1;
        ASSERT_TRUE(UMeasValueConvert::ToString(value.get(), buffer, sizeof buffer, length)) << kinds[i];
        // The length written must equal the length announced, because callers size their buffers
        // by the announced one.
        EXPECT_EQ(length, UMeasValueConvert::GetEncodedLength(value.get()));
        UMeasValue* decoded = nullptr;
        // The kind is passed next to the bytes and decides how they are read, so it has to be kept
        // together with the encoded data.
        ASSERT_TRUE(UMeasValueConvert::ToValue(decoded, buffer, length, kinds[i])) << kinds[i];
        ValuePtr owned(decoded);
        EXPECT_TRUE(owned->IsSame(*value)) << kinds[i];
    }
    EXPECT_EQ(UMeasValue::CreateMeasValue(nullptr), nullptr);
}

TEST(MeasValue, DifferentKindsAreNeverTheSame)
{
    // Twelve makers give 144 pairs. The twelve with i equal to j compare two separate objects, so
    // equality can't come from the address.
    auto makers = EveryKind();
    for (size_t i = 0; i < makers.size(); ++i)
        for (size_t j = 0; j < makers.size(); ++j)
        {
            ValuePtr a(makers[i]()), b(makers[j]());
            EXPECT_EQ(a->IsSame(*b), i == j) << i << " " << j;
        }
}

TEST(MeasValue, UnknownKindIsReportedAndMakesNothing)
{
    ScopedCaptureLog capture;
    for (int kind : {-1, 9, 10, 11, 12, 16})
    {
        EXPECT_EQ(UMeasValue::CreateMeasValueByType(kind), nullptr) << kind;
        // A pointer that is not null shows that ToValue overwrites it with null when it refuses.
        // It is never dereferenced.
        UMeasValue* value = reinterpret_cast<UMeasValue*>(1);
        EXPECT_FALSE(UMeasValueConvert::ToValue(value, "abcd", 4, kind));
        EXPECT_EQ(value, nullptr);
    }
    // One report per kind, although two calls are made for each of the six kinds.
    EXPECT_EQ(capture.AssertCount(), 6);
}

TEST(MeasValue, EncodingSizesAreThoseTheFrameWriterReserves)
{
    // Arrays take four bytes per element and texts their length plus the
    // terminator; the frame writer sizes its buffer that way.
    const float f[] = {1, 2, 3, 4, 5};
    // Five elements of four bytes make 20.
    UFloatArrMeasValue floats(f, 5);
    EXPECT_EQ(UMeasValueConvert::GetEncodedLength(&floats), 20);
    UStrMeasValue text("abc");
    EXPECT_EQ(UMeasValueConvert::GetEncodedLength(&text), 4);
    // Each text brings its own terminator: 2 + 1 for "ab" and 1 + 1 for "c" make 5.
    UMultiStrMeasValue texts({"ab", "c"});
    EXPECT_EQ(UMeasValueConvert::GetEncodedLength(&texts), 5);
    ValuePtr ob(MakeOb());
    // The tests above and below encode this value into buffers of 512 bytes.
    EXPECT_LE(UMeasValueConvert::GetEncodedLength(ob.get()), 512);
}

// An empty array encodes to nothing; the frame writer sizes its buffer four
// bytes per element, so it hands over no bytes at all (and maybe no pointer).
TEST(MeasValue, EmptyArraysEncodeIntoAnEmptyBufferAndReadBack)
{
    struct Case
    {
        const char* name;
        std::function<UMeasValue*()> make;
    };
    const std::vector<Case> cases = {
        {"float array", [] { return new UFloatArrMeasValue(nullptr, 0); }},
        {"int array", [] { return new UIntArrMeasValue(nullptr, 0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedCaptureLog capture;
        ValuePtr value(c.make());
        ASSERT_EQ(value->GetArrayLength(), 0);
        ASSERT_EQ(UMeasValueConvert::GetEncodedLength(value.get()), 0);
        // With size zero, data() may or may not be null, and both must work.
        std::vector<char> sized(static_cast<size_t>(UMeasValueConvert::GetEncodedLength(value.get())));
        char spare = '#';
        // The second pointer is valid but comes with a size of 0, so the spare byte would betray a
        // write.
        for (char* buffer : {sized.data(), &spare})
        {
            int length = -1;
            ASSERT_TRUE(UMeasValueConvert::ToString(value.get(), buffer, 0, length));
            EXPECT_EQ(length, 0);
            EXPECT_EQ(spare, '#');
            UMeasValue* decoded = nullptr;
            // Length 0 is accepted for the array kinds, whereas a text needs at least its
            // terminator.
            ASSERT_TRUE(UMeasValueConvert::ToValue(decoded, buffer, length, value->GetType()));
            ValuePtr owned(decoded);
            EXPECT_EQ(owned->GetType(), value->GetType());
            EXPECT_EQ(owned->GetArrayLength(), 0);
            EXPECT_TRUE(owned->IsSame(*value));
        }
        // Covers both buffers: an empty array is a normal value and must not set off a report.
        EXPECT_EQ(capture.AssertCount(), 0);
    }
}

// Nothing fits into no bytes but an empty array; nothing is written.
TEST(MeasValue, AnEmptyBufferRefusesEveryOtherValue)
{
    struct Case
    {
        const char* name;
        std::function<UMeasValue*()> make;
    };
    // Even the empty text needs one byte for its terminator, and one int needs four, so none of
    // these fits into nothing.
    const std::vector<Case> cases = {
        {"float", [] { return new UFloatMeasValue(1.0f); }},
        {"text", [] { return new UStrMeasValue(""); }},
        {"multi-text", [] { return new UMultiStrMeasValue(std::vector<std::string>()); }},
        {"int array",
         [] {
             const int32_t v[] = {1};
             return new UIntArrMeasValue(v, 1);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedCaptureLog capture;
        ValuePtr value(c.make());
        char spare = '#';
        int length = -1;
        EXPECT_FALSE(UMeasValueConvert::ToString(value.get(), &spare, 0, length));
        EXPECT_EQ(length, 0);
        EXPECT_EQ(spare, '#');
        // Counts the reports that carry this condition. It must be asked before the next call,
        // which is refused as well.
        EXPECT_EQ(capture.AssertCount("n_data_len <= n_buf_len"), 1);
        // A null buffer with size 0 must end in the same refusal, without being written to.
        EXPECT_FALSE(UMeasValueConvert::ToString(value.get(), nullptr, 0, length));
        EXPECT_EQ(length, 0);
    }
}

TEST(MeasValue, ToStringNeverWritesPastTheCallersSize)
{
    struct Case
    {
        const char* name;
        std::function<UMeasValue*()> make;
        int size;
        bool cut; // a text kind: the cut text is written and terminated
    };
    // Longer than the 256 bytes offered below. The lambdas refer to it, so it must outlive the
    // cases.
    const std::string longText(300, 'x');
    // A text may be cut anywhere: ten bytes take nine of the x and a terminator, and "y" is lost.
    // A float array is not cut, even between elements: three floats need 12 bytes, and with 8
    // nothing is written, although two would fit.
    const std::vector<Case> cases = {
        {"text", [&] { return new UStrMeasValue(longText); }, 256, true},
        {"multi-text", [&] { return new UMultiStrMeasValue({longText, "y"}); }, 10, true},
        {"float", [] { return new UFloatMeasValue(1.0f); }, 3, false},
        {"float array",
         [] {
             const float v[] = {1, 2, 3};
             return new UFloatArrMeasValue(v, 3);
         },
         8, false},
        {"obstetric", [] { return MakeOb(); }, 20, false},
    };
    for (const auto& c : cases)
    {
        ScopedCaptureLog capture;
        ValuePtr value(c.make());
        // The 16 bytes after the stated size belong to the test, so a write past the size changes
        // a '#' instead of foreign memory.
        std::vector<char> buffer(static_cast<size_t>(c.size) + 16, '#');
        int length = -1;
        EXPECT_FALSE(UMeasValueConvert::ToString(value.get(), buffer.data(), c.size, length)) << c.name;
        EXPECT_EQ(capture.AssertCount("n_data_len <= n_buf_len"), 1) << c.name;
        for (size_t i = static_cast<size_t>(c.size); i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '#') << c.name << " byte " << i;
        if (c.cut)
        {
            // Although the call returns false, the buffer holds a usable, terminated text, and the
            // length counts the terminator.
            EXPECT_EQ(length, c.size) << c.name;
            EXPECT_EQ(buffer[static_cast<size_t>(c.size) - 1], '\0') << c.name;
            EXPECT_EQ(std::strlen(buffer.data()), static_cast<size_t>(c.size) - 1) << c.name;
        }
        else
        {
            // The other kinds leave the buffer alone and report length 0, so a caller can't take
            // half a number for a value.
            EXPECT_EQ(length, 0) << c.name;
            EXPECT_EQ(buffer[0], '#') << c.name;
        }
    }
}

TEST(MeasValue, ToValueRefusesLengthsThatDoNotSuitTheKind)
{
    struct Case
    {
        int kind;
        int length;
    };
    // Larger than the longest length tried, 67, so the cases themselves stay inside the array.
    const char bytes[128] = {};
    // A float needs exactly four bytes, so 3 and 5 both fail. Arrays need a multiple of four,
    // which 7 and 5 are not. The text kinds 2 and 15 refuse length 0, and a negative length is
    // refused too.
    const std::vector<Case> cases = {{0, 3}, {0, 5}, {1, 0},  {5, 8},  {6, 2},  {7, 4},
                                     {7, 8}, {3, 7}, {4, 5},  {2, 0},  {15, 0}, {8, 0},
                                     {8, 8}, {8, 67}, {13, 2}, {14, 1}, {0, -1}};
    for (const auto& c : cases)
    {
        UMeasValue* value = reinterpret_cast<UMeasValue*>(1);
        EXPECT_FALSE(UMeasValueConvert::ToValue(value, bytes, c.length, c.kind)) << c.kind << "/" << c.length;
        EXPECT_EQ(value, nullptr);
    }
}

TEST(MeasValue, ObstetricValueWithAHugeInnerLengthIsRefused)
{
    ValuePtr ob(MakeOb());
    char buffer[512];
    int length = 0;
    ASSERT_TRUE(UMeasValueConvert::ToString(ob.get(), buffer, sizeof buffer, length));
    // Only 15 below the largest int32_t: a check that adds 16 or more to it would overflow, while
    // comparing it with the bytes left does not.
    const int32_t huge = 0x7FFFFFF0;
    // Overwrites the inner length at offset 4 and leaves the rest of a valid encoding intact, so
    // nothing else can cause the refusal.
    std::memcpy(buffer + 4, &huge, 4);
    UMeasValue* value = nullptr;
    EXPECT_FALSE(UMeasValueConvert::ToValue(value, buffer, length, MEAS_VALUE_OB));
    EXPECT_EQ(value, nullptr);
}

TEST(MeasValue, TextWithoutTerminatorIsReadOnlyUpToItsLength)
{
    UMeasValue* value = nullptr;
    // Length 3 ends the text before its terminator, so the decoder must add its own after "abc".
    ASSERT_TRUE(UMeasValueConvert::ToValue(value, "abcdef", 3, MEAS_VALUE_STR));
    ValuePtr owned(value);
    char text[8];
    ASSERT_TRUE(owned->GetStrValue(text));
    EXPECT_STREQ(text, "abc");
}

TEST(MeasValue, GetStrValueCutsToTheBuffer)
{
    UStrMeasValue value(std::string(400, 'a'));
    // The call without a size goes by STR_VALUE_SIZE, not by the real size of the array: 255
    // characters and a terminator are written, and the eight extra bytes stay '#'. A caller with a
    // smaller buffer has to pass its size.
    char buffer[UMeasValue::STR_VALUE_SIZE + 8];
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_TRUE(value.GetStrValue(buffer));
    EXPECT_EQ(std::strlen(buffer), 255u);
    for (size_t i = UMeasValue::STR_VALUE_SIZE; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], '#');

    // The size includes the terminator, so four bytes take three characters. A cut text still
    // counts as success.
    char small[4];
    ASSERT_TRUE(value.GetStrValue(small, sizeof small));
    EXPECT_STREQ(small, "aaa");

    UFloatMeasValue number(1.0f);
    // A number is not turned into text; the getter answers false.
    EXPECT_FALSE(number.GetStrValue(small, sizeof small));
}

TEST(MeasValue, ArrayGettersTakeBothArgumentOrdersAndStopAtTheCapacity)
{
    const float v[] = {1.5f, 2.5f, 3.5f, 4.5f};
    UFloatArrMeasValue value(v, 4);
    EXPECT_EQ(value.GetArrayLength(), 4);

    float out[3] = {};
    // Goes in as the capacity and comes out as the number of values stored. Four values into room
    // for three give 3 and still true, so a caller can't tell from the result that one is missing;
    // GetArrayLength tells it.
    int count = 3;
    ASSERT_TRUE(value.GetFloatArrayValue(out, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(out[2], 3.5f);

    float all[8] = {};
    count = 8;
    // The same getter with its arguments swapped; the capacity rule is unchanged.
    ASSERT_TRUE(value.GetFloatArrayValue(count, all));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(all[3], 4.5f);

    int ints[4];
    count = 4;
    EXPECT_FALSE(value.GetIntArrayValue(ints, count));
    const int32_t iv[] = {9, 8};
    UIntArrMeasValue intValue(iv, 2);
    // Set again because the count is also an output, and the refused call above took it as an
    // argument.
    count = 4;
    ASSERT_TRUE(intValue.GetIntArrayValue(count, ints));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ints[1], 8);
}

TEST(MeasValue, UniversalFormGivesOneNumberOfTheSingleNumberKinds)
{
    struct Case
    {
        std::function<UMeasValue*()> make;
        int kind;
        bool number;
        float f;
        int32_t n;
    };
    // The number lands in the float or the int member, and the other stays 0. A heart rate gives
    // its rate without the cycle, and a date its Julian day number. INT32_MIN shows that the
    // extreme value passes unchanged.
    const std::vector<Case> cases = {
        {[] { return new UFloatMeasValue(2.5f); }, 0, true, 2.5f, 0},
        {[] { return new UIntMeasValue(-3); }, 1, true, 0.0f, -3},
        {[] { return new UHRValueMeasValue(INT32_MIN, 2); }, 7, true, 0.0f, INT32_MIN},
        {[] { return new UCheckListValue(0x300); }, 13, true, 0.0f, 0x300},
        {[] { return new UDateMeasValue(UDate(2460000)); }, 5, true, 0.0f, 2460000},
        {[] { return new UStrMeasValue("1"); }, 2, false, 0.0f, 0},
        {[] { return MakeOb(); }, 8, false, 0.0f, 0},
    };
    for (const auto& c : cases)
    {
        ValuePtr value(c.make());
        UMeasUniversalValue u;
        EXPECT_EQ(value->GetUniversalValue(u), c.number) << c.kind;
        // The kind is filled in even if the call returns false: a text gives no number but still
        // answers 2.
        EXPECT_EQ(u.nKind, c.kind);
        EXPECT_EQ(u.fValue, c.f) << c.kind;
        EXPECT_EQ(u.nValue, c.n) << c.kind;
    }
}

TEST(MeasValue, ObstetricValueHandsOutCopiesOfItsParts)
{
    ValuePtr ob(MakeOb());
    auto* obValue = static_cast<UOBDataValue*>(ob.get());
    UMeasValue* inner = nullptr;
    UOBGaData ga;
    UOBEddData edd;
    UOBSdData sd, efw;
    UOBPercentData pct;
    obValue->GetOBDataValue(inner, ga, edd, sd, efw, pct);
    // The inner value handed out is a new object that the caller must delete, which the different
    // address below confirms.
    ValuePtr ownedInner(inner);
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, obValue->GetInnerValue());
    float f = 0;
    EXPECT_TRUE(inner->GetFloatValue(f));
    EXPECT_EQ(f, 52.5f);
    EXPECT_EQ(ga.nDays, 147);
    EXPECT_FALSE(edd.bAbsent);
    EXPECT_EQ(efw.fValue, 0.25f);
    EXPECT_EQ(pct.nExtra, 9);

    // Setting the value from its own inner value keeps it.
    obValue->SetValue(obValue->GetInnerValue(), ga, edd, sd, efw, pct);
    // The argument was the very object that SetValue replaces. Deleting the old inner value before
    // copying the argument would read freed memory.
    ASSERT_NE(obValue->GetInnerValue(), nullptr);
    EXPECT_TRUE(obValue->GetInnerValue()->IsSame(UFloatMeasValue(52.5f)));
}

TEST(CheckListValue, OptionListsTextsAndValidValues)
{
    // Stays in place for the whole test, because the option texts below are compared with fixed
    // strings.
    ScopedNlsTable nls;
    // Option order is a list of its own, not sorted: 256 is the smallest flag but comes last in
    // each type.
    EXPECT_EQ(UCheckListValue::GetChecklistsByType(1), (std::vector<int>{512, 1024, 2048, 4096, 8192, 256}));
    EXPECT_EQ(UCheckListValue::GetChecklistsByType(2), (std::vector<int>{0x4000, 0x8000, 0x10000, 256}));
    EXPECT_EQ(UCheckListValue::GetChecklistsByType(4),
              (std::vector<int>{0x20000, 0x40000, 0x80000, 0x100000, 256}));
    for (int type : {0, 3, 5, -1})
        EXPECT_TRUE(UCheckListValue::GetChecklistsByType(type).empty()) << type;

    // 0 and 3 match no option and give an empty text, not null, so the result can be compared as a
    // string.
    const std::vector<std::pair<int, const char*>> texts = {
        {256, "NA"},       {512, "Cmp"},     {1024, "Sp"},      {2048, "Ph"},       {4096, "Aug#1"},
        {8192, "Rftx"},    {0x4000, "Fusi"}, {0x8000, "Sacc"},  {0x10000, "Pseudo"}, {0x20000, "Hepat"},
        {0x40000, "Spln"}, {0x80000, "Card"}, {0x100000, "Pelv"}, {0, ""},           {3, ""}};
    for (const auto& [flag, text] : texts)
        EXPECT_STREQ(UCheckListValue::GetStrChecklist(flag), text) << flag;

    // The bit 0x1 belongs to no option and is dropped. The others come back in ascending order,
    // 256, 0x4000, 0x8000, and the joined text follows that order, unlike the option lists above.
    UCheckListValue value(0x8000 | 0x100 | 0x4000 | 0x1);
    EXPECT_EQ(value.GetValidValues(), (std::vector<int>{256, 0x4000, 0x8000}));
    EXPECT_EQ(value.GetStrForValidValues(", "), "NA, Fusi, Sacc");
    EXPECT_EQ(UCheckListValue(0).GetStrForValidValues(","), "");
}

TEST(MeasRegion, ObstetricRegions)
{
    // Runs past both ends of the accepted numbers, and through 8 and 9, which lie between 7 and
    // the range 10 to 14 and are not accepted.
    for (int region = -1; region <= 20; ++region)
    {
        const bool ob = region == 7 || (region >= 10 && region <= 14);
        EXPECT_EQ(UMeasRegionMng::IsOBAppRegion(region), ob) << region;
    }
}

TEST(MeasSequenceId, NumbersAreTakenInOrderAndNeverReused)
{
    // The counter is static and keeps its state between tests in one process, so the expected
    // numbers hold only after a reset.
    UMeasSequenceIdGenerator::ResetForTesting();
    EXPECT_EQ(UMeasSequenceIdGenerator::Generate(), 2304);
    // Code may also take a number straight from the counter. Both ways use the same variable: this
    // takes 2305, so Generate goes on with 2306.
    EXPECT_EQ(UMeasSequenceIdGenerator::mNextId++, 2305);
    EXPECT_EQ(UMeasSequenceIdGenerator::Generate(), 2306);
    // Leaves the counter at its start for tests that run later.
    UMeasSequenceIdGenerator::ResetForTesting();
}
