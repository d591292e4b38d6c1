// The input verifiers: which characters and which texts each accepts, the
// warning text of a failed range check and what copies keep of it, and the
// integer checks against Python's reading of long digit strings.

#include "U0to9Verifier.h"
#include "UAtoZVerifier.h"
#include "UDcmIntVerifier.h"
#include "UDcmNameVerifier.h"
#include "UEditCtrlVerifier.h"
#include "UEngVerifier.h"
#include "UFloatVerifier.h"
#include "UHostNameVerifier.h"
#include "UIPVerifier.h"
#include "UIntVerifier.h"
#include "USpeCharOutVerifier.h"
#include "UTelephoneNumVerifier.h"

#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedNlsTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Checks the input verifiers at three levels: one character, a text's format, and a complete text.
// The first test builds a fresh verifier for each table row, runs the row's check and repeats it
// on a clone, so a subclass that loses a setting or its type when cloned fails. The next two tests
// follow the warning text through copying and assignment, and the effect of the setters. The last
// one sends seeded digit strings through a Python script and holds both integer verifiers to its
// values over six ranges.
enum Check
{
    Char,
    Format,
    Text,
};

// One row of the table. The row holds a factory and not a verifier, so no warning text or setting
// can pass from one row to the next.
struct VerifierCase
{
    const char* name;
    // Gives a new object that the caller must delete. The lambdas return pointers to different
    // subclasses, and std::function converts each of them to the base pointer.
    std::function<UEditCtrlVerifier*()> make;
    Check check;
    // A Char row uses only the first byte, so "\x80" stands for one byte above the ASCII range.
    const char* input;
    bool expected;
};

// Both bounds belong to the range: with 0 and 100 the text "100" passes and "101" fails. The flag
// decides whether an empty text is accepted.
UEditCtrlVerifier* IntOf(int lo, int hi, bool emptyAsZero)
{
    return new UIntVerifier(lo, hi, emptyAsZero);
}
} // namespace

TEST(VerifierTest, EachClassAcceptsItsCharactersAndTexts)
{
    const auto base = [] { return new UEditCtrlVerifier; };
    const auto digits = [] { return new U0to9Verifier; };
    const auto letters = [] { return new UAtoZVerifier; };
    const auto eng = [] { return new UEngVerifier; };
    const auto phone = [] { return new UTelephoneNumVerifier; };
    const auto dcmName = [] { return new UDcmNameVerifier; };
    const auto ip = [] { return new UIPVerifier; };
    const auto host = [] { return new UHostNameVerifier; };
    const auto dcmInt = [] { return new UDcmIntVerifier(1, 10); };
    // The set holds two characters, a backslash and a slash. The flag is what makes the empty
    // format fail here and pass for the verifier on the next line.
    const auto special = [] { return new USpeCharOutVerifier("\\/", false); };
    const auto specialEmpty = [] { return new USpeCharOutVerifier("", true); };
    const auto int0to100 = [] { return IntOf(0, 100, false); };
    const auto intSigned = [] { return IntOf(-10, 10, true); };
    const auto float0to100 = [] { return new UFloatVerifier(0.0f, 100.0f); };
    // The default range starts just above zero, so "0" is refused as too small and '-' is not
    // accepted as a character.
    const auto floatDefault = [] { return new UFloatVerifier; };
    // The float range includes its lower bound and excludes its upper one: "-5" passes and "5"
    // fails.
    const auto floatSigned = [] { return new UFloatVerifier(-5.0f, 5.0f); };

    // Format and Text rows differ on purpose. With UDcmIntVerifier(1, 10), "0" passes the format
    // check, which looks at the upper bound only, but fails as a complete text, while "11" fails
    // both. The empty text is likewise a valid format there and no valid value.
    const std::vector<VerifierCase> cases = {
        {"base char", base, Char, "\x80", true},
        {"base text", base, Text, "anything", true},
        {"base format", base, Format, "", true},
        {"digit 7", digits, Char, "7", true},
        {"digit a", digits, Char, "a", false},
        {"digits text", digits, Text, "0123", true},
        {"digits text with a letter", digits, Text, "12a", false},
        {"digits format anything", digits, Format, "xyz", true},
        {"digits empty text", digits, Text, "", true},
        {"letter Z", letters, Char, "Z", true},
        {"letter 1", letters, Char, "1", false},
        {"letters text", letters, Text, "abcXYZ", true},
        {"letters with space", letters, Text, "ab c", false},
        {"eng 0x7F", eng, Char, "\x7F", true},
        {"eng 0x80", eng, Char, "\x80", false},
        {"eng gbk text", eng, Text, "a\xD6\xD0", false},
        {"phone full", phone, Text, "+86 (10) 123-4", true},
        {"phone inner plus", phone, Text, "1+2", false},
        {"phone format inner plus", phone, Format, "1+2", false},
        {"phone letter", phone, Char, "x", false},
        {"phone plus char", phone, Char, "+", true},
        {"dcm name backslash", dcmName, Char, "\\", false},
        {"dcm name caret", dcmName, Char, "^", true},
        {"dcm name text", dcmName, Text, "Doe^John", true},
        {"dcm name two values", dcmName, Format, "a\\b", false},
        {"ip dot", ip, Char, ".", true},
        {"ip text any shape", ip, Text, "1..999", true},
        {"ip letter", ip, Format, "1.a", false},
        {"host dash", host, Text, "host-1", true},
        {"host dot", host, Text, "host.example", false},
        {"host dot format", host, Format, "a.b", false},
        {"dcm int empty format", dcmInt, Format, "", true},
        {"dcm int empty text", dcmInt, Text, "", false},
        {"dcm int plus", dcmInt, Char, "+", false},
        {"dcm int minus", dcmInt, Char, "-", false},
        {"dcm int signed text", dcmInt, Text, "+5", false},
        {"dcm int 10", dcmInt, Text, "10", true},
        {"dcm int 11 text", dcmInt, Text, "11", false},
        {"dcm int 11 format", dcmInt, Format, "11", false},
        {"dcm int 0 format", dcmInt, Format, "0", true},
        {"dcm int 0 text", dcmInt, Text, "0", false},
        {"special slash format", special, Format, "a/b", false},
        {"special empty format", special, Format, "", false},
        {"special text anything", special, Text, "a/b", true},
        {"special char", special, Char, "\\", false},
        {"special other char", special, Char, "a", true},
        {"special empty set", specialEmpty, Format, "a/b\\", true},
        {"special empty as zero", specialEmpty, Format, "", true},
        {"int 100", int0to100, Text, "100", true},
        {"int 101", int0to100, Text, "101", false},
        {"int empty without zero", int0to100, Text, "", false},
        {"int -5 refused", int0to100, Text, "-5", false},
        {"int minus char", int0to100, Char, "-", false},
        {"int signed minus char", intSigned, Char, "-", true},
        {"int signed -10", intSigned, Text, "-10", true},
        {"int signed -11", intSigned, Text, "-11", false},
        {"int signed inner minus", intSigned, Format, "1-", false},
        {"int signed empty", intSigned, Text, "", true},
        {"int 2^32 wraps no more", int0to100, Text, "4294967296", false},
        {"float 99.5", float0to100, Text, "99.5", true},
        {"float 100 excluded", float0to100, Text, "100", false},
        {"float two radix", float0to100, Text, "1.2.3", false},
        {"float two radix format", float0to100, Format, "1.2.3", false},
        {"float empty", float0to100, Text, "", true},
        {"float .5", float0to100, Text, ".5", true},
        {"float default 0", floatDefault, Text, "0", false},
        {"float default minus", floatDefault, Char, "-", false},
        {"float default -1", floatDefault, Text, "-1", false},
        {"float signed -4.5", floatSigned, Text, "-4.5", true},
        {"float signed -5", floatSigned, Text, "-5", true},
        {"float signed 5", floatSigned, Text, "5", false},
        {"float inner minus", floatSigned, Format, "4-", false},
    };
    for (const VerifierCase& c : cases)
    {
        // Takes ownership of the factory's object, so it is freed at the end of the row even when
        // the ASSERT below leaves the test early.
        std::unique_ptr<UEditCtrlVerifier> v(c.make());
        bool got = false;
        switch (c.check)
        {
        // Passing a char selects the single-character overload of IsValid, while the Text case
        // below selects the overload for whole texts.
        case Char: got = v->IsValid(c.input[0]); break;
        case Format: got = v->IsFormatValid(c.input); break;
        case Text: got = v->IsValid(c.input); break;
        }
        EXPECT_EQ(got, c.expected) << c.name;
        // True for every row, also for texts without a blank such as "0123", so the result must
        // not be read as a test for blanks.
        EXPECT_TRUE(v->IsAllSpace(c.input)) << c.name;
        std::unique_ptr<UEditCtrlVerifier> clone(v->Clone());
        // Stops the test here, because the lines below call through the clone.
        ASSERT_NE(clone, nullptr) << c.name;
        bool again = false;
        switch (c.check)
        {
        case Char: again = clone->IsValid(c.input[0]); break;
        case Format: again = clone->IsFormatValid(c.input); break;
        case Text: again = clone->IsValid(c.input); break;
        }
        EXPECT_EQ(again, c.expected) << c.name << " (clone)";
        // typeid of a reference to a polymorphic object gives its dynamic type. Comparing the
        // pointers' types would always succeed, while this fails if a subclass inherits Clone from
        // its parent.
        const UEditCtrlVerifier& original = *v;
        const UEditCtrlVerifier& copy = *clone;
        EXPECT_EQ(typeid(copy), typeid(original)) << c.name;
    }
    // Null texts are never valid for the integer, decimal and telephone checks.
    EXPECT_FALSE(UIntVerifier().IsValid(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(UFloatVerifier().IsValid(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(UTelephoneNumVerifier().IsValid(static_cast<const char*>(nullptr)));
}

TEST(VerifierTest, RangeFailuresLeaveAWarningThatCopiesDoNotTake)
{
    ScopedNlsTable nls;
    UIntVerifier v(0, 100, false);
    EXPECT_STREQ(v.GetWarnTip(), "");
    // The minimum is 0, so the '-' is refused before any range is compared and the warning stays
    // empty.
    EXPECT_FALSE(v.IsValid("-5"));
    EXPECT_STREQ(v.GetWarnTip(), "") << "a refused character is no range failure";
    EXPECT_FALSE(v.IsValid("101"));
    EXPECT_STREQ(v.GetWarnTip(), "Value out of Range\n0-100");
    EXPECT_TRUE(v.IsValid("50"));
    EXPECT_STREQ(v.GetWarnTip(), "Value out of Range\n0-100") << "a success does not clear it";
    // Beyond the signed 32-bit range is out of range too.
    UIntVerifier wide(-7, 3000000, true);
    // The value does not fit 32 bits. It must still count as too large and leave the warning, not
    // wrap to a number inside the range.
    EXPECT_FALSE(wide.IsValid("99999999999"));
    // The bounds are joined by a plain dash, so a negative minimum gives "-7-3000000".
    EXPECT_STREQ(wide.GetWarnTip(), "Value out of Range\n-7-3000000");

    // Copy construction keeps the bounds but starts with an empty warning. Clone behaves the same
    // way, and assignment below does not.
    UIntVerifier copy(v);
    EXPECT_STREQ(copy.GetWarnTip(), "");
    EXPECT_FALSE(copy.IsValid("101")) << "the range is copied";
    std::unique_ptr<UEditCtrlVerifier> clone(v.Clone());
    EXPECT_STREQ(clone->GetWarnTip(), "");
    UIntVerifier assigned;
    assigned = v;
    EXPECT_STREQ(assigned.GetWarnTip(), "Value out of Range\n0-100") << "assignment takes the warning";
    // Between the two setters the range is 200 to 100, which is accepted because nothing is
    // checked until IsValid. The text "250" then passes only if both new bounds took effect.
    assigned.SetMinValue(200);
    assigned.SetMaxValue(300);
    assigned.SetEmptyAsZero(true);
    EXPECT_TRUE(assigned.IsValid(""));
    EXPECT_TRUE(assigned.IsValid("250"));

    UFloatVerifier f;
    EXPECT_FALSE(f.IsValid("0"));
    // The default bounds are the smallest positive normal float and the largest float, printed
    // with six significant digits.
    EXPECT_STREQ(f.GetWarnTip(), "Value out of Range\n1.17549e-38-3.40282e+38");
    UFloatVerifier fcopy(f);
    EXPECT_STREQ(fcopy.GetWarnTip(), "");
    UFloatVerifier fassigned;
    fassigned = f;
    EXPECT_STREQ(fassigned.GetWarnTip(), f.GetWarnTip());

    // Verifiers without a range have no warning at all.
    EXPECT_EQ(U0to9Verifier().GetWarnTip(), nullptr);
    // UDcmIntVerifier takes bounds, yet it gives null and not the empty text of a UIntVerifier
    // that has not failed. Callers must expect both.
    EXPECT_EQ(UDcmIntVerifier(0, 1).GetWarnTip(), nullptr);
}

TEST(VerifierTest, RadixSetAndSetters)
{
    // Static storage keeps the characters alive longer than the verifier and its clone, so the
    // test holds even if only the pointer is kept.
    static const char kRadix[] = ".,";
    UFloatVerifier v(0.0f, 10.0f);
    EXPECT_FALSE(v.IsValid(','));
    v.SetRadixPoint(kRadix);
    EXPECT_TRUE(v.IsValid(','));
    EXPECT_TRUE(v.IsValid("2,5"));
    // Both characters are in the set, so each is valid alone. The second one makes the text fail.
    EXPECT_FALSE(v.IsValid("2,5.1")) << "one radix character of the set";
    std::unique_ptr<UEditCtrlVerifier> clone(v.Clone());
    EXPECT_TRUE(clone->IsValid("9,99")) << "the clone shares the set";
    v.SetEmptyAsZero(false);
    EXPECT_FALSE(v.IsValid(""));
    // A minimum below zero is what opens '-' as a character. After it "-0,5" is read as -0.5,
    // which lies above -1.
    v.SetMinValue(-1.0f);
    EXPECT_TRUE(v.IsValid('-'));
    EXPECT_TRUE(v.IsValid("-0,5"));
    // 0.5 has an exact float value, so the refusal of "0,5" comes from the excluded upper bound
    // and not from rounding.
    v.SetMaxValue(0.5f);
    EXPECT_FALSE(v.IsValid("0,5"));
    USpeCharOutVerifier s(":", false);
    s.SetEmptyAsZero(true);
    EXPECT_TRUE(s.IsFormatValid(""));
}

// Seeded digit strings with signs and leading zeros against Python's int.
TEST(VerifierTest, IntegerChecksAgreeWithPythonOnLongDigitStrings)
{
    // The output of mt19937 for a given seed is fixed by the C++ standard. Taking remainders, not
    // a standard distribution, keeps the texts the same with every library.
    std::mt19937 rng(4242);
    std::vector<std::string> texts;
    for (int i = 0; i < 10000; ++i)
    {
        std::string t;
        // Of the six values 0 gives '-', 1 gives '+' and the other four give no sign.
        const int sign = static_cast<int>(rng() % 6);
        if (sign == 0)
            t += '-';
        else if (sign == 1)
            t += '+';
        t += std::string(rng() % 4, '0');
        // At least one digit, so no text is empty and t[0] below is a real character. At most
        // twelve, which passes the 32-bit range but still fits a long long.
        const int digits = 1 + static_cast<int>(rng() % 12);
        for (int d = 0; d < digits; ++d)
            t += static_cast<char>('0' + rng() % 10);
        texts.push_back(t);
    }
    ScopedTempDir dir;
    std::string all;
    for (const std::string& t : texts)
        all += t + "\n";
    WriteWholeFile(dir / "texts.txt", all);
    std::string out;
    // The script's answers are the reference for everything below, so a failed run ends the test
    // at once.
    ASSERT_EQ(RunProgram({"/usr/bin/python3", std::string(TEST_DATA_DIR) + "/edittext/int_oracle.py",
                          dir / "texts.txt"},
                         out),
              0);
    std::istringstream lines(out);
    struct Range
    {
        int lo, hi;
    };
    // The ranges reach both ends of int, lie wholly below zero, or start at 0 or 1. A negative
    // lower bound also decides whether '-' is accepted.
    const std::vector<Range> ranges = {{0, 100}, {-50, 2000000000}, {INT_MIN, INT_MAX}, {-2147483647, -1},
                                       {1, 10}, {0, INT_MAX}};
    int compared = 0;
    for (const std::string& t : texts)
    {
        std::string value;
        // Answers are matched to texts by line order alone, so a missing line must stop the test.
        ASSERT_TRUE(static_cast<bool>(std::getline(lines, value)));
        const long long v = std::stoll(value);
        for (const Range& r : ranges)
        {
            // The int bounds are widened to long long for the comparison, so a value such as
            // 4294967296 cannot wrap into the range.
            const bool inRange = v >= r.lo && v <= r.hi;
            // '+' is never typed; '-' only when negatives are allowed.
            const bool intChars = t[0] != '+' && (t[0] != '-' || r.lo < 0);
            UIntVerifier iv(r.lo, r.hi, false);
            EXPECT_EQ(iv.IsValid(t.c_str()), intChars && inRange) << t << " in " << r.lo << ".." << r.hi;
            // Here a sign is refused whatever the range: with -50 as the lower bound "-5" passes
            // UIntVerifier and fails UDcmIntVerifier.
            const bool dcmChars = t[0] != '+' && t[0] != '-';
            UDcmIntVerifier dv(r.lo, r.hi);
            EXPECT_EQ(dv.IsValid(t.c_str()), dcmChars && inRange) << t << " dcm " << r.lo << ".." << r.hi;
            // The lower bound is left out: in 1 to 10 the text "0" has a valid format but is no
            // valid value.
            EXPECT_EQ(dv.IsFormatValid(t.c_str()), dcmChars && v <= r.hi) << t << " dcm format";
            ++compared;
        }
    }
    // 10000 texts times six ranges, which proves that the loops ran in full.
    EXPECT_EQ(compared, 60000);
}
