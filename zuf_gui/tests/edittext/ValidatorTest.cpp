// The formatted-edit fields and their integer validator: partly typed
// numbers judged by the values they can still reach (against a brute-force
// search over every way of filling the placeholders), field insertion,
// deletion, selection and caret moves, and the address octet's edges.

#include "UEditTextField.h"
#include "UIPEditTextField.h"
#include "UIntValidator.h"
#include "UValidator.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ValidatorCase
{
    int lo, hi;
    const char* text;
    const char* mask;
    ValidState expected;
};

// Whether some filling of the trailing placeholders of `prefix` (width
// places in all) with digits gives a value in lo..hi.
bool Reachable(const std::string& prefix, int width, int lo, int hi)
{
    int base = prefix.empty() ? 0 : std::stoi(prefix);
    int span = 1;
    for (size_t i = prefix.size(); i < static_cast<size_t>(width); ++i)
    {
        base *= 10;
        span *= 10;
    }
    for (int v = base; v < base + span; ++v)
    {
        if (v >= lo && v <= hi)
            return true;
    }
    return false;
}

std::vector<std::string> DigitPrefixes(int maxLength)
{
    std::vector<std::string> out{""};
    for (size_t i = 0; i < out.size(); ++i)
    {
        if (static_cast<int>(out[i].size()) == maxLength)
            continue;
        for (char d = '0'; d <= '9'; ++d)
            out.push_back(out[i] + d);
    }
    return out;
}
} // namespace

TEST(IntValidatorTest, TheCasesOfTheRangesAndMasks)
{
    const std::vector<ValidatorCase> cases = {
        {0, 255, "1  ", "   ", ValidState_Acceptable},
        {0, 255, "3  ", "   ", ValidState_Invalid},
        {0, 255, "25 ", "   ", ValidState_Acceptable},
        {0, 255, "256", "   ", ValidState_Invalid},
        {0, 255, "   ", "   ", ValidState_Intermediate},
        {0, 255, "", "   ", ValidState_Intermediate},
        {0, 255, "2555", "   ", ValidState_Invalid},
        {0, 255, "1x ", "   ", ValidState_Invalid},
        {192, 255, "1  ", "   ", ValidState_Acceptable},
        {192, 255, "18 ", "   ", ValidState_Invalid},
        {1, 52, "0", "", ValidState_Intermediate},
        {1, 52, "53", "", ValidState_Invalid},
        {1, 52, "52", "", ValidState_Acceptable},
        {1, 52, "-1", "", ValidState_Invalid},
        {1, 52, "+7", "", ValidState_Acceptable},
        {-20, -5, "7", "", ValidState_Invalid},
        {-20, -5, "-7", "", ValidState_Acceptable},
        {-20, -5, "-3", "", ValidState_Invalid},
        {-20, -5, "-30", "", ValidState_Intermediate},
        {-20, 20, "-3 ", "---", ValidState_Invalid},
        {0, 6, "7", "", ValidState_Invalid},
    };
    for (const ValidatorCase& c : cases)
    {
        UIntValidator v(c.lo, c.hi);
        EXPECT_EQ(v.Validate(c.text, c.mask), c.expected) << c.lo << ".." << c.hi << " '" << c.text << "'";
    }
    UIntValidator v(0, 9);
    EXPECT_EQ(v.Validate(nullptr, ""), ValidState_Invalid);
    ScopedAssertRecorder asserts;
    EXPECT_EQ(v.Validate("5", nullptr), ValidState_Acceptable);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"mask_text"});
    UValidator base;
    EXPECT_EQ(base.Validate("anything", ""), ValidState_Acceptable);
    EXPECT_TRUE(base.IsFormatable("x", ""));
}

TEST(IntValidatorTest, FormatableTexts)
{
    UIntValidator positive(0, 255);
    EXPECT_TRUE(positive.IsFormatable("12 ", "   "));
    EXPECT_FALSE(positive.IsFormatable("1a ", "   "));
    EXPECT_FALSE(positive.IsFormatable("1 ", "")) << "no placeholder without a mask";
    EXPECT_FALSE(positive.IsFormatable("-1", "---")) << "no sign for a positive range";
    UIntValidator negative(-9, 9);
    EXPECT_TRUE(negative.IsFormatable("-1", "--"));
    EXPECT_FALSE(negative.IsFormatable("-1", "  ")) << "the sign must be the placeholder too";
    EXPECT_FALSE(negative.IsFormatable("1-", "--"));
    EXPECT_FALSE(negative.IsFormatable(nullptr, ""));
}

// Invalid exactly when no filling of the placeholders reaches the range.
TEST(IntValidatorTest, PartlyTypedNumbersAgainstEveryFilling)
{
    struct Range
    {
        int lo, hi, width;
    };
    const std::vector<Range> ranges = {{0, 255, 3}, {192, 255, 3}, {1, 126, 3}, {1, 12, 2}, {1, 31, 2}};
    int checked = 0;
    for (const Range& r : ranges)
    {
        const std::string mask(static_cast<size_t>(r.width), ' ');
        UIntValidator v(r.lo, r.hi);
        for (const std::string& prefix : DigitPrefixes(r.width))
        {
            const std::string text = prefix + std::string(static_cast<size_t>(r.width) - prefix.size(), ' ');
            ValidState expected = ValidState_Intermediate;
            if (!prefix.empty())
                expected = Reachable(prefix, r.width, r.lo, r.hi) ? ValidState_Acceptable : ValidState_Invalid;
            EXPECT_EQ(v.Validate(text.c_str(), mask.c_str()), expected)
                << r.lo << ".." << r.hi << " '" << text << "'";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 3 * 1111 + 2 * 111);
}

TEST(EditTextFieldTest, MaskedInsertionDeletionAndWidth)
{
    UIPEditTextField f;
    EXPECT_EQ(f.GetWidth(), 3);
    EXPECT_EQ(f.GetVisibleText(), "   ");
    EXPECT_FALSE(f.InsertString("1")) << "no caret yet";
    f.SetValidator(new UIntValidator(0, 255));
    f.SetValidateOnInput(true);
    ASSERT_TRUE(f.SetCaretPosi(0));
    EXPECT_TRUE(f.InsertChar('1'));
    EXPECT_EQ(f.GetVisibleText(), "1  ");
    EXPECT_EQ(f.GetCaretPosi(), 1);
    // Delete puts the placeholder back and moves on.
    f.DeleteChar();
    EXPECT_EQ(f.GetVisibleText(), "1  ");
    EXPECT_EQ(f.GetCaretPosi(), 2);
    f.BackSpace();
    EXPECT_EQ(f.GetCaretPosi(), 1);
    EXPECT_FALSE(f.InsertString("999")) << "past the width";
    f.BackSpace();
    EXPECT_EQ(f.GetVisibleText(), "   ");
    ASSERT_TRUE(f.InsertChar('2'));
    EXPECT_FALSE(f.InsertChar('6')) << "26 followed by a digit passes 255";
    EXPECT_EQ(f.GetVisibleText(), "2  ");
    EXPECT_EQ(f.GetCaretPosi(), 1);
    EXPECT_FALSE(f.InsertChar('x'));
    EXPECT_TRUE(f.InsertString("55"));
    EXPECT_EQ(f.GetVisibleText(), "255");
    EXPECT_TRUE(f.CaretReachVisibleTextRight());
    EXPECT_FALSE(f.CurCaretPosiCanAppendNextChar());
    EXPECT_TRUE(f.InsertString("7")) << "a full field answers true";
    EXPECT_EQ(f.GetVisibleText(), "255");
    f.BackSpace();
    f.BackSpace();
    EXPECT_EQ(f.GetVisibleText(), "2  ");
    EXPECT_EQ(f.Validate(), ValidState_Acceptable);
}

TEST(EditTextFieldTest, FreeFieldsKeepToTheirWidth)
{
    UEditTextField week(2, "", false);
    week.SetValidator(new UIntValidator(0, 52));
    ASSERT_TRUE(week.SetCaretPosi(0));
    EXPECT_TRUE(week.InsertChar('6'));
    EXPECT_TRUE(week.InsertChar('0')) << "not validated while typing";
    EXPECT_EQ(week.Validate(), ValidState_Invalid);
    EXPECT_TRUE(week.CaretReachVisibleTextRight());
    ASSERT_TRUE(week.SetCaretPosi(0));
    EXPECT_FALSE(week.InsertChar('1')) << "a full free field takes no more";
    EXPECT_EQ(week.GetVisibleText(), "60");
    week.DeleteChar();
    EXPECT_EQ(week.GetVisibleText(), "0");
    EXPECT_EQ(week.GetCaretPosi(), 0);
    UEditTextField separator(1, ".", true);
    separator.SetSelectable(false);
    EXPECT_FALSE(separator.InsertChar('.'));
    EXPECT_FALSE(separator.SetCaretPosi(0));
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(week.SetCaretPosi(5));
    EXPECT_EQ(asserts.Reported().size(), 1u);
}

TEST(EditTextFieldTest, SelectionsAndMoves)
{
    UEditTextField f(5, "", false);
    ASSERT_TRUE(f.SetCaretPosi(0));
    ASSERT_TRUE(f.InsertString("abcde"));
    // Shift+Left twice from the end, then Shift+Right once.
    f.MoveLeft(true);
    f.MoveLeft(true);
    EXPECT_EQ(f.GetSelectedText(), "de");
    f.MoveRight(true);
    EXPECT_EQ(f.GetSelectedText(), "e");
    EXPECT_EQ(f.GetCaretPosi(), 4);
    f.MoveLeft(false);
    EXPECT_EQ(f.GetSelectedText(), "") << "a plain move drops the selection";
    EXPECT_EQ(f.GetCaretPosi(), 3);
    f.MoveHome(true);
    EXPECT_EQ(f.GetSelectedText(), "abc");
    EXPECT_TRUE(f.DeleteSelected());
    EXPECT_EQ(f.GetVisibleText(), "de");
    EXPECT_EQ(f.GetCaretPosi(), 0);
    f.SetSelected(2, 1);
    EXPECT_EQ(f.GetSelStart(), 1);
    EXPECT_EQ(f.GetSelEnd(), 2);
    EXPECT_EQ(f.GetCaretPosi(), 2);
    f.SetSelected(0, 9);
    EXPECT_EQ(f.GetSelEnd(), 2) << "past the width: to the character count";
    EXPECT_TRUE(f.CancelSelected());
    EXPECT_FALSE(f.CancelSelected());
    f.SetAllSelected(true);
    EXPECT_EQ(f.GetSelectedText(), "de");
    f.SetSelected(-1, 1);
    EXPECT_FALSE(f.DeleteSelected());

    UIPEditTextField octet;
    ASSERT_TRUE(octet.SetCaretPosi(0));
    ASSERT_TRUE(octet.InsertString("12"));
    octet.SetSelected(0, 2);
    EXPECT_TRUE(octet.DeleteSelected());
    EXPECT_EQ(octet.GetVisibleText(), "   ") << "placeholders come back";
    EXPECT_EQ(octet.GetCaretPosi(), 0);
}

TEST(EditTextFieldTest, OctetEdgesCountPlaceholdersAsEmpty)
{
    UIPEditTextField octet;
    ASSERT_TRUE(octet.SetCaretPosi(0));
    EXPECT_TRUE(octet.CaretReachVisibleTextLeft());
    EXPECT_TRUE(octet.CaretReachVisibleTextRight()) << "only placeholders after it";
    ASSERT_TRUE(octet.InsertChar('7'));
    EXPECT_TRUE(octet.CaretReachVisibleTextRight());
    EXPECT_FALSE(octet.CaretReachVisibleTextLeft());
    ASSERT_TRUE(octet.SetCaretPosi(0));
    EXPECT_FALSE(octet.CaretReachVisibleTextRight());
    ASSERT_TRUE(octet.SetCaretPosi(2));
    UEditTextField plain(3, "   ", false);
    ASSERT_TRUE(plain.SetCaretPosi(1));
    EXPECT_FALSE(plain.CaretReachVisibleTextRight()) << "the base field counts places";
    EXPECT_FALSE(plain.CaretReachVisibleTextLeft());
}
