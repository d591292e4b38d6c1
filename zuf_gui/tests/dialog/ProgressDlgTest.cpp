// The progress and waiting dialogs: the layout around the bar and the text,
// the remaining time on a fake wall clock, the Cancel button of the
// cancellable variant and the waiting notice.

#include "BoxTestSupport.h"
#include "ScopedGuiFonts.h"
#include "ScopedWallClock.h"
#include "UDelegateOnceValues.h"
#include "UFontDescriptor.h"
#include "ULabel.h"
#include "UMessageBoxSizeAdaptor.h"
#include "UProgressCtrl.h"
#include "UProgressDlg.h"
#include "UProgressWithTimeAndCancelButtonDlg.h"
#include "UProgressWithTimeDlg.h"
#include "UUIFontGroup.h"
#include "UWaitingDlg.h"
#include "ZufWaitingDlg.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Layout keys: T 30, PW 200, PH 20, XM 10, YM 8 (read once per process,
// so the kept values are dropped around each test); the system font is a
// measured 14-pixel face.
class ProgressDlgTest : public BoxDialogTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, and the layout keys are set before the kept values are
        // dropped, so the first dialog of the test reads 200 and 20 and not what an earlier test
        // left.
        BoxDialogTest::SetUp();
        m_Keys.Set("ZUF_COMMON_DLG_PROGRESS_WIDTH", "200");
        m_Keys.Set("ZUF_COMMON_DLG_PROGRESS_HEIGHT", "20");
        UDelegateOnceValues::Instance()->ResetForTesting();
        // A font that fails to install stops the test here, since each label size below is
        // measured with it.
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(14), &m_Font));
        // The labels' font group.
        UUIFontGroup::Instance()->AddGroup("Label", ScopedGuiFonts::Sans(14), ScopedGuiFonts::Sans(14));
        m_pSavedFont = RudevUrudev::GetSystemFont();
        RudevUrudev::SetSystemFont(&m_Font);
    }
    void TearDown() override
    {
        // The system font is a plain pointer to m_Font, a member of this fixture, so the saved one
        // has to be back in place before the fixture is destroyed. The steps undo SetUp in
        // reverse, the base fixture last.
        RudevUrudev::SetSystemFont(m_pSavedFont);
        UUIFontGroup::ResetForTesting();
        UDelegateOnceValues::Instance()->ResetForTesting();
        BoxDialogTest::TearDown();
    }
    // The size a label needs for the text in the system font.
    void LabelSize(ULabel* label, const char* text, int& w, int& h)
    {
        // The expected sizes are measured with the same font the dialogs use, so no pixel count of
        // a particular face is written into the tests.
        const UFontGlyphDim dim = m_Font.GetStringDim(text);
        w = dim.width + label->GetTextLeftMargin() + label->GetTextRightMargin();
        h = dim.height + 2 * label->GetTextVMargin();
    }

    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    UFontDescriptor* m_pSavedFont = nullptr;
};

// A child's position is not relative to its dialog. Most dialogs here stand at 0, 0, where the two
// are equal; the waiting notice does not, and its test subtracts the dialog's own position.
int PosX(UGraphObject* g)
{
    return g->GetPosi()->GetX();
}

int PosY(UGraphObject* g)
{
    return g->GetPosi()->GetY();
}
} // namespace

TEST_F(ProgressDlgTest, ALongTextWidensTheDialogAndTheBarAndPercentAreCentredUnderIt)
{
    const std::string longText(60, 'W');
    UProgressDlg dialog(&m_Main, 0x7600, 0, 0, longText.c_str(), "Saving");
    ULabel* text = dialog.GetTextLabel();
    ASSERT_NE(text, nullptr);
    int tw = 0;
    int th = 0;
    LabelSize(text, longText.c_str(), tw, th);
    // The bar's width is the threshold: with a narrower text the dialog would take its width from
    // the bar, and the centring below would not be tested.
    ASSERT_GT(tw, 200) << "the text must be wider than the bar for this case";
    EXPECT_EQ(text->GetWidth(), tw);
    EXPECT_EQ(text->GetHeight(), th);
    EXPECT_EQ(PosX(text), 10);
    EXPECT_EQ(PosY(text), 38);
    // The text and a margin of 10 on each side set the width of the whole dialog.
    const int c = tw + 20;
    EXPECT_EQ(dialog.GetWidth(), c);
    UProgressCtrl* bar = dialog.GetProgressCtrl();
    EXPECT_EQ(PosX(bar), (c - 200) / 2);
    // The rows are stacked from the top: title 30 and margin 8, then the text, a margin of 8, and
    // the bar.
    EXPECT_EQ(PosY(bar), 38 + th + 8);
    ULabel* percent = dialog.GetPercentLabel();
    int pw = 0;
    int ph = 0;
    // The label is sized for "100%" from the start, so it need not grow or move as the percentage
    // gains digits.
    LabelSize(percent, "100%", pw, ph);
    EXPECT_EQ(percent->GetWidth(), pw);
    EXPECT_EQ(PosX(percent), (c - pw) / 2);
    // Below the bar's top come its height of 20 and one more margin of 8; the dialog then ends one
    // margin under this label.
    EXPECT_EQ(PosY(percent), 38 + th + 8 + 8 + 20);
    EXPECT_EQ(dialog.GetHeight(), PosY(percent) + ph + 8);
    EXPECT_STREQ(dialog.GetTitle(), "Saving");
    // A short text leaves the dialog as wide as the bar and two margins.
    UProgressDlg narrow(&m_Main, 0x7601, 0, 0, "a", "Saving");
    EXPECT_EQ(narrow.GetWidth(), 220);
    EXPECT_EQ(PosX(narrow.GetProgressCtrl()), 10);
}

TEST_F(ProgressDlgTest, ShownWithoutALoopTheDialogRunsUntilItIsEnded)
{
    // No loop is started in this test. The dialog counts as running from its construction, and
    // OnCancel is what changes ExitMsgLoop to true.
    UProgressDlg dialog(&m_Main, 0x7602, 0, 0, "Title");
    EXPECT_FALSE(dialog.ExitMsgLoop());
    dialog.SetTotalSteps(200);
    EXPECT_STREQ(dialog.GetPercentLabel()->GetCaption(), "0%");
    dialog.Step(50);
    EXPECT_STREQ(dialog.GetPercentLabel()->GetCaption(), "25%");
    // SetStepValue sets the position, while Step adds to it: 50 of 200 gave 25%, and 30 of 200
    // gives 15%, so the percentage may also go down.
    dialog.SetStepValue(30);
    EXPECT_STREQ(dialog.GetPercentLabel()->GetCaption(), "15%");
    dialog.OnCancel();
    EXPECT_TRUE(dialog.ExitMsgLoop());
}

TEST_F(ProgressDlgTest, TheTimedDialogTellsTheRemainingTimeAtThePaceSoFar)
{
    // The fake clock has to stand before the dialog is built, because the constructor takes its
    // start time from it.
    ScopedWallClock clock(5000);
    // Without a text: the label is made for the remaining time.
    UProgressWithTimeDlg dialog(&m_Main, 0x7603, 0, 0, "Title");
    EXPECT_EQ(dialog.GetStartTime(), 5000);
    EXPECT_EQ(dialog.GetWidth(), 335);
    EXPECT_EQ(dialog.GetHeight(), 250);
    ULabel* label = dialog.GetTextLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetWidth(), 335);
    EXPECT_EQ(label->GetHeight(), 60);
    EXPECT_GE(PosY(label), PosY(dialog.GetPercentLabel()) + dialog.GetPercentLabel()->GetHeight())
        << "the made label stays clear of the bar and the percentage";
    dialog.SetTotalSteps(100);
    // A known caption makes it visible whether a step rewrites the text or leaves it alone.
    label->SetCaption("before");
    clock.Advance(4);
    // At 0 % nothing can be judged: the text stays.
    dialog.Step(25);
    EXPECT_STREQ(label->GetCaption(), "before");
    EXPECT_STREQ(dialog.GetPercentLabel()->GetCaption(), "25%");
    clock.Advance(26);
    // 25 % took 30 s: 90 s are left.
    dialog.Step(25);
    EXPECT_STREQ(label->GetCaption(), "Remaining Time: 90 Seconds#2");
    EXPECT_STREQ(dialog.GetPercentLabel()->GetCaption(), "50%");
    clock.Advance(30);
    // The estimate uses the percentage reached before the new value is applied. At 60 s the dialog
    // still stands at 50 %, so 60 * 50 / 50 = 60 s are left; judged at 80 % it would be 15 s.
    dialog.SetStepValue(80);
    EXPECT_STREQ(label->GetCaption(), "Remaining Time: 60 Seconds#2");
    EXPECT_STREQ(dialog.GetPercentLabel()->GetCaption(), "80%");
}

TEST_F(ProgressDlgTest, CancelEndsTheLoopStateAndLeavesTheDialogOnScreen)
{
    UProgressWithTimeAndCancelButtonDlg dialog(&m_Main, 0x7604, 0, 0, "Working", "Title");
    UButton* cancel = dialog.GetCancelButton();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->GetId(), kCancelButton);
    EXPECT_EQ(PosX(cancel), 200);
    EXPECT_EQ(PosY(cancel), 180);
    EXPECT_EQ(cancel->GetWidth(), 80);
    EXPECT_EQ(cancel->GetHeight(), 44);
    EXPECT_STREQ(cancel->GetCaption(), "Cancel");
    // The dialog is shown without DoModal, so the button steps are called directly on it and the
    // state can be checked between them.
    dialog.Show();
    ASSERT_TRUE(dialog.IsVisible());
    // A click of another child is ignored.
    auto* other = new UButton(&dialog, kOkButton, 0, 0, 10, 10);
    // Press returns a step that takes the dialog, so it can be run by hand here just as the driver
    // runs it inside a loop.
    ModalDriver::Press(kOkButton)(&dialog);
    EXPECT_FALSE(dialog.ExitMsgLoop());
    EXPECT_FALSE(dialog.IsCancelled());
    ModalDriver::Press(kCancelButton)(&dialog);
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_TRUE(dialog.ExitMsgLoop());
    EXPECT_EQ(dialog.GetResult(), static_cast<unsigned long>(kCancelButton));
    // Ending the loop state does not hide the dialog; taking it off the screen is left to the code
    // that owns it.
    EXPECT_TRUE(dialog.IsVisible());
    // The extra button is deleted while its parent dialog still exists.
    delete other;
}

TEST_F(ProgressDlgTest, TheWaitingNoticeIsSizedToItsTextAndGoesWithItsOwner)
{
    const char* text = "Loading the exam";
    // The expected rectangle comes from the same adaptor and font, so the checks below pin down
    // how the dialog uses it and not the measured numbers themselves.
    const URect rect = UMessageBoxSizeAdaptor::Adaptive(text, &m_Font, false);
    // The notice stands on the system layer.
    m_Main.CreateGUILayers();
    m_Main.GetSysLayer()->Show();
    UWaitingDlg* dialog = nullptr;
    {
        // The notice finds its parent by itself, which is why the layers are made and the system
        // layer shown before this line. The dialog pointer is used only within this block, while
        // the notice lives.
        ZufWaitingDlg notice(text, "Please");
        dialog = notice.GetDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(static_cast<UObject*>(dialog->Parent()), static_cast<UObject*>(m_Main.GetSysLayer()));
        EXPECT_TRUE(dialog->IsVisible());
        EXPECT_FALSE(dialog->ExitMsgLoop());
        EXPECT_EQ(PosX(dialog), rect.Left());
        EXPECT_EQ(PosY(dialog), rect.Top());
        // The dialog is 20 wider than the text, and its height adds the title's 30 and another 20.
        EXPECT_EQ(dialog->GetWidth(), rect.Width() + 20);
        EXPECT_EQ(dialog->GetHeight(), 30 + rect.Height() + 20);
        EXPECT_STREQ(dialog->GetTitle(), "Please");
        UMultiText* shown = dialog->GetTextCtrl();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetId(), -2);
        // The text starts 15 in from the left and 15 below the title, which leaves 5 free at its
        // right.
        EXPECT_EQ(PosX(shown) - PosX(dialog), 15);
        EXPECT_EQ(PosY(shown) - PosY(dialog), 45);
        EXPECT_EQ(shown->GetWidth(), rect.Width());
        EXPECT_STREQ(shown->GetCaption(), text);
        // A null label is ignored and the text on show stays.
        dialog->SetLabel(nullptr);
        EXPECT_STREQ(shown->GetCaption(), text);
    }
}
