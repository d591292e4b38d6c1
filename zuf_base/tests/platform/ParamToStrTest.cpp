// The parameter formatters and the records that travel with them.

#include "CaptureLogOutput.h"
#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UBoolToStr.h"
#include "UCurProgressParam.h"
#include "UFloatToStr.h"
#include "UFractionToStrEx.h"
#include "UFuncDesc.h"
#include "UIntToStr.h"
#include "UParamToStr.h"
#include "UPercentToStr.h"
#include "UStrToStr.h"

#include <gtest/gtest.h>

#include <stdint.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Takes over a text the formatter made (the caller's to free) and gives its
// contents, or nothing for null.
std::optional<std::string> ParamTake(char* text)
{
    // The array form of unique_ptr matches the delete[] that formatter texts need. The contents
    // are copied into the string before the text is released on return.
    std::unique_ptr<char[]> owned(text);
    if (!owned)
        return std::nullopt;
    return std::string(owned.get());
}

struct FormatCase
{
    // The raw argument for Execute. Depending on the formatter it is a number, two packed halves
    // or an address.
    long long value;
    const char* expected; // null: the formatter gives no text
    const char* report;   // the condition reported, or null for none
};

// Runs each value through the formatter and checks both its text and its reports. Null and empty
// text are different results: an empty expected string demands a text of length 0, a null one
// demands no text.
void ExpectFormats(const UParamToStr& formatter, const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE("value " + std::to_string(c.value));
        // A fresh log for each value keeps reports of earlier cases out of the counts.
        ScopedCaptureLog log;
        const std::optional<std::string> text = ParamTake(formatter.Execute(c.value));
        if (c.expected)
        {
            // A failure here returns from this helper, skipping its remaining cases, but the
            // calling test goes on. The check also guards the dereference below.
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, c.expected);
        }
        else
        {
            EXPECT_FALSE(text.has_value());
        }
        if (c.report)
        {
            EXPECT_EQ(log.AssertCount(c.report), 1);
            // The total must be 1 as well, so a second report with another condition fails the
            // case.
            EXPECT_EQ(log.AssertCount(), 1);
        }
        else
        {
            EXPECT_EQ(log.AssertCount(), 0);
        }
    }
}

// The LL suffix is needed, since shifting a 32-bit int by 32 is undefined. kHigh + 7 has the low
// 32 bits of 7 and so must format like 7.
constexpr long long kHigh = 1LL << 32; // a bit above the 32 that count
} // namespace

TEST(ParamToStr, IntegersShowTheLowWordAndNothingForTheNoValueMark)
{
    // The value is cut to its low 32 bits and read as signed. If bits 16 to 31 then hold exactly
    // 1, the result is an empty text, not null, so the numbers 65536 to 131071 cannot be shown.
    // The length limit counts the sign: -999999999 has 10 characters and passes, -1000000000 has
    // 11 and is reported.
    ExpectFormats(UIntToStr(), {
                                   {0, "0", nullptr},
                                   {65535, "65535", nullptr},
                                   {65536, "", nullptr},  // bits 16 to 31 hold 1
                                   {131071, "", nullptr}, // still 1 there
                                   {131072, "131072", nullptr},
                                   {-5, "-5", nullptr},
                                   {-65536, "-65536", nullptr}, // 0xFFFF there, not 1
                                   {kHigh + 65536, "", nullptr},
                                   {kHigh + 7, "7", nullptr},
                                   {INT32_MAX, "2147483647", nullptr},
                                   {-999999999, "-999999999", nullptr},
                                   // Eleven characters: shown whole, but reported.
                                   {-1000000000, "-1000000000", "strlen(str) < 11"},
                                   {INT32_MIN, "-2147483648", "strlen(str) < 11"},
                               });
}

TEST(ParamToStr, PercentagesAddThePercentSign)
{
    // The same range as for integers stands for no value, and its text is empty without a percent
    // sign. The integers' length report does not apply here: INT32_MIN gives 12 characters and no
    // report.
    ExpectFormats(UPercentToStr(), {
                                       {42, "42%", nullptr},
                                       {0, "0%", nullptr},
                                       {-7, "-7%", nullptr},
                                       {65536, "", nullptr},
                                       {131071, "", nullptr},
                                       {131072, "131072%", nullptr},
                                       {kHigh + 3, "3%", nullptr},
                                       {INT32_MIN, "-2147483648%", nullptr},
                                   });
}

TEST(ParamToStr, PackedFractionsShowNumeratorOverDenominator)
{
    // The high half is the denominator and the low half the numerator: 2 * 65536 + 3 gives "3/2".
    // Nothing is divided, so a denominator of 0 is printed like any other. A high half of 1 is an
    // ordinary denominator here and not the mark for no value.
    ExpectFormats(UFractionToStrEx(), {
                                          {2 * 65536 + 3, "3/2", nullptr},
                                          {3 * 65536 + 1, "1/3", nullptr},
                                          {0, "0/0", nullptr},
                                          {65535, "65535/0", nullptr},
                                          {0xFFFF0000LL, "0/65535", nullptr},
                                          {-1, "65535/65535", nullptr}, // both halves unsigned
                                          {kHigh + 65536 + 2, "2/1", nullptr},
                                      });
}

TEST(ParamToStr, FloatFormatterHasNoText)
{
    // The result is null and not an empty text, and nothing is reported, so a caller has to check
    // for null.
    ExpectFormats(UFloatToStr(), {{0, nullptr, nullptr}, {1, nullptr, nullptr}, {-1, nullptr, nullptr}});
}

TEST(ParamToStr, TextFormatterCopiesTheTextAtTheValuesAddress)
{
    static const char text[] = "Abdomen";
    UStrToStr formatter;
    // The value is an address carried in an integer. 0 is the null address and gives null, while
    // an empty text gives an empty copy.
    ExpectFormats(formatter, {
                                 {0, nullptr, nullptr},
                                 {reinterpret_cast<intptr_t>(text), "Abdomen", nullptr},
                                 {reinterpret_cast<intptr_t>(""), "", nullptr},
                             });

    char* copy = formatter.Execute(reinterpret_cast<intptr_t>(text));
    EXPECT_NE(copy, text); // the caller frees it, so it cannot be the original
    delete[] copy;
}

TEST(ParamToStr, BooleansShowTheTranslatedOnOrOffText)
{
    ScopedNlsTable translations;
    static const char on[] = "On";
    static const char off[] = "Off";
    const UBoolToStr formatter(on, off);

    // Untranslated, the texts themselves; any value but 0 is on, including
    // one whose low 32 bits are 0.
    const std::vector<FormatCase> untranslated = {
        {0, "Off", nullptr}, {7, "On", nullptr}, {-1, "On", nullptr}, {kHigh, "On", nullptr}};
    ExpectFormats(formatter, untranslated);

    static const char block[] = "On\0Ein\0Off\0Aus";
    // The formatter was built before this setup and still shows the new texts below, so it looks
    // up the translation when it formats and not when it is constructed.
    NLSSetup(block, sizeof(block));
    const std::vector<FormatCase> translated = {
        {0, "Aus", nullptr}, {7, "Ein", nullptr}, {-1, "Ein", nullptr}, {kHigh, "Ein", nullptr}};
    ExpectFormats(formatter, translated);

    // A copy, not the table's text: the caller frees it.
    char* text = formatter.Execute(1);
    // block + 3 is where "Ein" starts, after the three bytes of "On". Returning that pointer would
    // make the delete[] below free static memory.
    EXPECT_NE(text, block + 3);
    EXPECT_NE(text, on);
    delete[] text;

    // Copies keep the same texts.
    const UBoolToStr copied(formatter);
    ExpectFormats(copied, translated);
    // Starts with the two texts swapped, so an assignment that left either one behind would show
    // the wrong word.
    UBoolToStr assigned(off, on);
    assigned = formatter;
    ExpectFormats(assigned, translated);
}

TEST(ParamToStr, BooleansWithoutTextsGiveNoText)
{
    ScopedNlsTable translations;
    // A default-constructed formatter has neither text and gives null for both states, without a
    // report.
    ExpectFormats(UBoolToStr(), {{0, nullptr, nullptr}, {1, nullptr, nullptr}});
}

TEST(ParamToStr, OnlyTheTextFormatterTakesTextAddresses)
{
    const UBoolToStr boolean("On", "Off");
    const UIntToStr integer;
    const UPercentToStr percent;
    const UFractionToStrEx fraction;
    const UFloatToStr floating;
    const UStrToStr text;
    const struct
    {
        const char* name;
        const UParamToStr* formatter;
        bool isStr;
    } cases[] = {{"bool", &boolean, false},      {"int", &integer, false},    {"percent", &percent, false},
                 {"fraction", &fraction, false}, {"float", &floating, false}, {"text", &text, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.formatter->IsStrParam(), c.isStr);
        // True for the text formatter too, so IsIntParam cannot tell a number from a text address.
        // IsStrParam is the one that separates them.
        EXPECT_TRUE(c.formatter->IsIntParam());
        // No framework formatter has a unit.
        EXPECT_STREQ(c.formatter->GetUnitText(), "");
        EXPECT_STREQ(c.formatter->GetUnitText(42), "");
    }
}

namespace
{
// A package's formatter with a unit of its own.
class MillimetreToStr : public UParamToStr
{
public:
    using UParamToStr::GetUnitText;
    char* Execute(long long /*value*/) const override { return nullptr; }
    // The pointer leads into the formatter object: it is valid as long as the formatter lives and
    // must not be written to or freed. Declaring this overload hides the base's overload that
    // takes a value, hence the using-declaration above.
    char* GetUnitText() const override { return const_cast<char*>(m_Unit); }

private:
    const char m_Unit[3] = "mm";
};
} // namespace

TEST(ParamToStr, UnitTextForAValueIsTheFormattersUnit)
{
    const MillimetreToStr derived;
    // The class overrides just the overload without a value. Calling the other one through the
    // base shows that it reaches this override, and the equal pointers show that the unit is
    // passed on as it is.
    const UParamToStr& formatter = derived;
    for (long long value : {0LL, 5LL, -1LL})
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(formatter.GetUnitText(value), formatter.GetUnitText());
        EXPECT_STREQ(formatter.GetUnitText(value), "mm");
    }
}

TEST(FuncDesc, HoldsIdNameAndASharedFormatter)
{
    // The descriptions below hold this object's address without owning it. It lives on the stack
    // and is declared first, so it outlives them, and none of them may delete it.
    UIntToStr formatter;
    UFuncDesc desc(12, "Depth", &formatter);
    EXPECT_EQ(desc.m_nId, 12);
    EXPECT_EQ(desc.m_strFuncName, "Depth");
    EXPECT_EQ(desc.m_pParamToStr, &formatter);

    // Taken before the rename, so the old name in the copy shows that the two do not share their
    // text.
    const UFuncDesc copy(desc);
    desc.SetFuncname("Gain");
    EXPECT_EQ(desc.m_strFuncName, "Gain");
    EXPECT_EQ(copy.m_strFuncName, "Depth"); // the name is the copy's own
    EXPECT_EQ(copy.m_nId, 12);
    EXPECT_EQ(copy.m_pParamToStr, &formatter);

    UFuncDesc unknown(-10, "", nullptr); // what an unknown function is described as
    unknown = desc;
    EXPECT_EQ(unknown.m_nId, 12);
    EXPECT_EQ(unknown.m_strFuncName, "Gain");
    EXPECT_EQ(unknown.m_pParamToStr, &formatter);
}

TEST(CurProgressParam, StartsWithoutCaptionOrCurrentValue)
{
    const struct
    {
        const char* name;
        UCurProgressParam param;
        int total;
        const char* unit;
    } cases[] = {{"default", UCurProgressParam(), 0, ""}, {"total and unit", UCurProgressParam(8, "cm"), 8, "cm"}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.param.IsHaveCaption());
        EXPECT_EQ(c.param.GetParamText(), "");
        EXPECT_EQ(c.param.GetUnit(), c.unit);
        EXPECT_EQ(c.param.GetTotal(), c.total);
        // -1 stands for no current value, which keeps it distinct from a progress of 0.
        EXPECT_EQ(c.param.GetCurrentValue(), -1);
        EXPECT_EQ(c.param.GetProgressType(), UCurProgressParam::PROGRESS_ASKED);
        // Fixes the enumerator's number as well as its name, so reordering the enumeration fails
        // here.
        EXPECT_EQ(static_cast<int>(c.param.GetProgressType()), 2);
        EXPECT_TRUE(c.param.GetContentState());
    }
}

TEST(CurProgressParam, KeepsWhatIsSetAndCopiesEveryField)
{
    // Each value set below differs from the constructor's and from the defaults, so a setter or a
    // copy that misses a field is noticed.
    UCurProgressParam param(4, "dB");
    param.SetParamText("Gain");
    param.SetUnit("%");
    param.SetTotal(10);
    param.SetCurrentValue(3);
    param.SetProgressType(UCurProgressParam::PROGRESS_NOT_ASKED);
    param.SetContentHide(false); // stored as given, not inverted
    const auto expectSet = [](UCurProgressParam& p) {
        EXPECT_TRUE(p.IsHaveCaption());
        EXPECT_EQ(p.GetParamText(), "Gain");
        EXPECT_EQ(p.GetUnit(), "%");
        EXPECT_EQ(p.GetTotal(), 10);
        EXPECT_EQ(p.GetCurrentValue(), 3);
        EXPECT_EQ(p.GetProgressType(), UCurProgressParam::PROGRESS_NOT_ASKED);
        EXPECT_FALSE(p.GetContentState());
    };
    expectSet(param);

    UCurProgressParam copied(param);
    expectSet(copied);
    // Begins with the defaults, so the assignment has to carry over each of the six fields
    // checked.
    UCurProgressParam assigned;
    assigned = param;
    expectSet(assigned);

    // Copies are independent of their source.
    copied.SetParamText("");
    copied.SetContentHide(true);
    // The caption flag follows the text: setting an empty one turns it off again.
    EXPECT_FALSE(copied.IsHaveCaption());
    EXPECT_TRUE(copied.GetContentState());
    expectSet(param);
}
