// The input dialog: its layout from the layout keys, the password field
// that shows '*' for the typed characters and gives back the real text, OK
// following the verifier, and the value conversions.

#include "BoxTestSupport.h"
#include "ScopedGuiFonts.h"
#include "UEditCtrlVerifier.h"
#include "UEditText.h"
#include "UFontDescriptor.h"
#include "UInputDlg.h"
#include "ULabel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Accepts texts of three characters or more.
class ThreeOrMore : public UEditCtrlVerifier
{
public:
    // Null counts as too short, and so does the empty text an input dialog starts with.
    bool IsValid(const char* text) const override { return text != nullptr && std::strlen(text) >= 3; }
    // Every single character passes, so typing is never blocked and only the length of the whole
    // text decides.
    bool IsValid(char) const override { return true; }
    // A new heap object, which the caller has to delete.
    UEditCtrlVerifier* Clone() const override { return new ThreeOrMore; }
};

// The boxes' scene; the edit is 24 high.
class InputDlgTest : public BoxDialogTest
{
protected:
    void SetUp() override
    {
        BoxDialogTest::SetUp();
        // Comes after the base SetUp and before any dialog is made, because the constructor
        // already lays out the fields.
        m_Keys.Set("MinEditTextHeight", "24");
    }
};
} // namespace

TEST_F(InputDlgTest, TheFieldsArePlacedFromTheKeysAndTheDialogIsCentred)
{
    UInputDlg dialog(&m_Main, 0x7600, 0, 0, false, nullptr);
    UFontDescriptor* font = dialog.GetTextFont();
    // The height of the label line. It is 0 when no font is set, and the sums below hold either
    // way.
    const int f = font != nullptr ? font->MaxGlyphHeight() : 0;
    // Two buttons of 80 and 50 for the space around them: 20 at the left, 10 between them and 20
    // at the right.
    EXPECT_EQ(dialog.GetWidth(), 50 + 160);
    // Four vertical margins of 8, the edit's 24, the button's 28, the title's 30 and the label
    // line.
    EXPECT_EQ(dialog.GetHeight(), 32 + 24 + 28 + 30 + f);
    EXPECT_EQ(dialog.GetPosi()->GetX(), (1920 - 210) / 2);
    EXPECT_EQ(dialog.GetPosi()->GetY(), (1080 - dialog.GetHeight()) / 2);
    // Child places relative to the dialog.
    const int x0 = dialog.GetPosi()->GetX();
    const int y0 = dialog.GetPosi()->GetY();
    // The title bar's 30 and one margin of 8.
    EXPECT_EQ(dialog.GetLabel()->GetPosi()->GetY() - y0, 38);
    EXPECT_EQ(dialog.GetEdit()->GetPosi()->GetY() - y0, 38 + f + 8);
    // The dialog's 210 less a margin of 10 on each side.
    EXPECT_EQ(dialog.GetEdit()->GetWidth(), 190);
    EXPECT_EQ(dialog.GetOkButton()->GetPosi()->GetX() - x0, 20);
    EXPECT_EQ(dialog.GetCancelButton()->GetPosi()->GetX() - x0, 110);
    // Below the button's 28 one more margin of 8 remains: 38 + f + 8 + 24 + 8 + 28 + 8 gives the
    // 114 + f checked above.
    EXPECT_EQ(dialog.GetOkButton()->GetPosi()->GetY() - y0, 38 + f + 8 + 24 + 8);
    EXPECT_STREQ(dialog.GetTitle(), "Input");
}

TEST_F(InputDlgTest, APasswordShowsStarsGivesTheRealTextAndOkFollowsTheVerifier)
{
    UInputDlg dialog(&m_Main, 0x7600, 0, 0, true, new ThreeOrMore);
    // OK is disabled from the start, because the empty text already fails the verifier.
    EXPECT_FALSE(dialog.GetOkButton()->IsDisabled() == false);
    // Starts as true, the value the test must not end with, so a step that never ran fails the
    // check.
    bool enabledAfterTwo = true;
    char fill = 0;
    int shownChars = 0;
    // The edit needs the focus before the first Type step, as the characters are sent to the
    // dialog and not to the field.
    m_Driver.Then([&](UBaseDialog* d) { d->ResetFocus(dialog.GetEdit(), false, false); })
        .Then(ModalDriver::Type("ab"))
        .Then([&](UBaseDialog* d) {
            // An empty message gives the dialog a turn to bring OK in line with the text before
            // the state is read.
            UMessage idle{};
            d->HandleMessage(&idle);
            enabledAfterTwo = dialog.GetOkButton()->IsDisabled() == false;
        })
        .Then(ModalDriver::Type("1"))
        .Then([&](UBaseDialog* d) {
            UMessage idle{};
            d->HandleMessage(&idle);
            // The field stands one fill character for each typed one.
            fill = dialog.GetEdit()->GetFillChar();
            shownChars = dialog.GetEdit()->GetCharNum();
        })
        .Then(ModalDriver::Press(kOkButton));
    // DoModal runs the queued script and returns the id of the button that ended the dialog.
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kOkButton));
    EXPECT_FALSE(enabledAfterTwo);
    EXPECT_TRUE(dialog.GetOkButton()->IsDisabled() == false);
    EXPECT_EQ(fill, '*');
    EXPECT_EQ(shownChars, 3);
    // The real text is still there after the dialog has ended, though the field showed only stars.
    EXPECT_STREQ(dialog.GetString(), "ab1");
}

TEST_F(InputDlgTest, ValuesAreWrittenAndReadBack)
{
    UInputDlg dialog(&m_Main, 0x7600, 0, 0, false, nullptr);
    int i = 0;
    float f = 0;
    dialog.SetValue(-42);
    EXPECT_TRUE(dialog.GetValue(&i));
    EXPECT_EQ(i, -42);
    // The second argument is the number of decimals, so 2.5 is written as "2.50".
    dialog.SetValue(2.5f, 2);
    EXPECT_STREQ(dialog.GetString(), "2.50");
    EXPECT_TRUE(dialog.GetValue(&f));
    EXPECT_FLOAT_EQ(f, 2.5f);
    // "2.50" is refused as an integer and not cut down to 2.
    EXPECT_FALSE(dialog.GetValue(&i));
    // Nothing at all, digits followed by letters, a number above the 2147483647 a 32-bit int can
    // hold, and a word that is no integer.
    const char* bad[] = {"", "12a", "99999999999", "nan"};
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        dialog.SetString(text);
        // Set again for each text, to show that a failed conversion leaves the caller's variable
        // untouched.
        i = 7;
        EXPECT_FALSE(dialog.GetValue(&i));
        EXPECT_EQ(i, 7);
    }
}

TEST_F(InputDlgTest, ALongerLabelWidensTheDialogAndTheTextWidthSizesTheField)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(14), &font));
    UInputDlg dialog(&m_Main, 0x7600, 0, 0, false, nullptr);
    // Set before the text, so that the dialog is sized with a known font.
    dialog.GetLabel()->SetTextFont(&font);
    dialog.SetLabel("Name of the new examination folder on the archive disc");
    const int cw = dialog.GetLabel()->CaptionWidth();
    // The label with a margin of 10 on each side. The check below makes sure it exceeds the usual
    // 210; otherwise nothing would widen.
    const int c = cw + 2 * 10;
    ASSERT_GT(c, 210);
    const int x0 = dialog.GetPosi()->GetX();
    EXPECT_EQ(dialog.GetWidth(), c);
    EXPECT_EQ(dialog.GetEdit()->GetWidth(), c - 80);
    // The buttons keep their size and their gap of 10 and stay centred. For c = 400 OK would stand
    // at 100, Cancel at 190, and the edit would be 320 wide.
    const int okX = (c - 2 * 80 - 40) / 2;
    EXPECT_EQ(dialog.GetOkButton()->GetPosi()->GetX() - x0, okX);
    EXPECT_EQ(dialog.GetCancelButton()->GetPosi()->GetX() - x0, okX + 90);
    // A short label changes nothing more.
    dialog.SetLabel("ID");
    // The dialog grows with its label but does not shrink back.
    EXPECT_EQ(dialog.GetWidth(), c);

    // The text width is measured with the system font, which is global. The old one is put back
    // because this font is local to the test.
    UFontDescriptor* saved = RudevUrudev::GetSystemFont();
    RudevUrudev::SetSystemFont(&font);
    dialog.SetTextWidth(5);
    // Room for one glyph more than the 5 asked for.
    EXPECT_EQ(dialog.GetEdit()->GetWidth(), font.MaxGlyphWidth() * 6);
    RudevUrudev::SetSystemFont(saved);
}
