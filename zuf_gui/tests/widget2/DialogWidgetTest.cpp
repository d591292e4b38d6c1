// Dialogs, the dialog title, message dialogs, the help bar and the progress
// dialogs with their driver.

#include "UBaseDialog.h"
#include "UDialogTitle.h"
#include "UFontDescriptor.h"
#include "UHelpBar.h"
#include "UImage.h"
#include "ULabel.h"
#include "UMessageDialog.h"
#include "UPainter.h"
#include "UProgressCtrl.h"
#include "UProgressDlg.h"
#include "UProgressWithTimeAndCancelButtonDlg.h"
#include "UProgressWithTimeDlg.h"
#include "ZufProgressDlg.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScopedScreenSizes.h"
#include "../widget/WidgetTestSupport.h"
#include "Widget2Support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace
{
// The bar in the painting tests reaches to x = 4 + 180 and y = 3 + 30, so it fits on this canvas.
// Actual and expected pictures need the same size because they are compared as a whole.
constexpr int kDialogCanvasW = 200, kDialogCanvasH = 40;

// The help bar's tests with a measured font.
using HelpBarTest = Widget2FontTest;
} // namespace

TEST(MessageDialogTest, NestedModalLoopsCountOnceEach)
{
    // The count is shared by all message dialogs, so a loop left open by an earlier test would
    // show here and make the later checks meaningless.
    ASSERT_FALSE(UMessageDialog::HasModalMsgDlg());
    UMessageDialog outer(nullptr, 0, 0, 0, 200, 100);
    UMessageDialog inner(nullptr, 0, 0, 0, 120, 80);
    outer.OnBeginInnerMsgLoop();
    EXPECT_TRUE(UMessageDialog::HasModalMsgDlg());
    // The count goes 1, 2, 1, 0 through the nested loops. A plain flag would be cleared by the
    // inner dialog's end while the outer one is still modal.
    inner.OnBeginInnerMsgLoop();
    inner.OnEndInnerMsgLoop();
    EXPECT_TRUE(UMessageDialog::HasModalMsgDlg()) << "the outer dialog still runs its loop";
    outer.OnEndInnerMsgLoop();
    EXPECT_FALSE(UMessageDialog::HasModalMsgDlg());
    // A plain dialog's hooks do not count.
    UBaseDialog plain(nullptr, 0, 0, 0, 50, 50);
    plain.OnBeginInnerMsgLoop();
    EXPECT_FALSE(UMessageDialog::HasModalMsgDlg());
}

TEST(MessageDialogTest, PictureIconPositionAndMaskColour)
{
    UMessageDialog dialog(nullptr, 0, 0, 0, 200, 100);
    EXPECT_EQ(dialog.GetType(), 15);
    EXPECT_EQ(dialog.GetImage(), nullptr);
    EXPECT_EQ(dialog.GetIconPosi().GetX(), 0);
    UImage picture(4, 4, nullptr, 0);
    // The dialog keeps the pointer itself, as GetImage returns the same address. The picture is on
    // the stack and stays the caller's to destroy.
    dialog.SetImage(&picture);
    dialog.SetIconPosi(UPoint(12, 9));
    dialog.SetMaskColor(0xFF00FF);
    UPoint copy = dialog.GetIconPosi();
    copy.SetX(99);
    EXPECT_EQ(dialog.GetIconPosi().GetX(), 12) << "a copy is handed out";
    EXPECT_EQ(dialog.GetIconPosi().GetY(), 9);
    EXPECT_EQ(dialog.GetImage(), &picture);
    EXPECT_EQ(dialog.GetMaskColor(), 0xFF00FFu);
}

TEST(BaseDialogTest, FullScreenVoiceControlAndReverseStorage)
{
    ScopedScreenSizes screen(800, 600);
    ScopedLayoutKeys keys;
    keys.Set("Footer_Height", "40");
    keys.Set("SR_ActivateVoiceControlFunction", "1");
    // With a screen of 800 by 600 and a footer of 40, a dialog counts as full screen from a height
    // of 600 - 40 = 560, so 559 fails. The width has no such allowance: 799 fails even at the full
    // height.
    struct Case
    {
        const char* name;
        short width, height;
        bool full;
    } cases[] = {
        {"the screen less the footer", 800, 560, true},
        {"the whole screen", 800, 600, true},
        {"one pixel too low", 800, 559, false},
        {"one pixel too narrow", 799, 600, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UBaseDialog dialog(nullptr, 0, 0, 0, c.width, c.height, nullptr, false);
        EXPECT_EQ(dialog.IsFullScreenDialog(), c.full);
    }
    UBaseDialog dialog(nullptr, 0, 0, 0, 100, 100);
    EXPECT_EQ(dialog.GetType(), 13);
    EXPECT_TRUE(dialog.HasTitle());
    EXPECT_TRUE(dialog.GetActivateVoiceControlFunction()) << "from the layout key";
    dialog.SetActivateVoiceControlFunction(false);
    EXPECT_FALSE(dialog.GetActivateVoiceControlFunction());
    // The key has to be set before the dialog is made, since quiet takes its starting value from
    // it.
    keys.Set("SR_ActivateVoiceControlFunction", "0");
    UBaseDialog quiet(nullptr, 0, 0, 0, 100, 100);
    EXPECT_FALSE(quiet.GetActivateVoiceControlFunction());
    EXPECT_FALSE(quiet.NeedReverseColorStoreage());
}

TEST(DialogTitleTest, FullScreenSecondTitleAndLogo)
{
    WidgetRepaintCounter<UDialogTitle> title(nullptr, 0, 0, 0, 300, 30);
    EXPECT_EQ(title.GetType(), 14);
    EXPECT_FALSE(title.BeFullScr());
    EXPECT_EQ(title.GetLogoPosi().GetX(), -1);
    // For a title 30 high the long radius equals the height and the short one is half of it.
    EXPECT_EQ(title.GetCornerLongRadius(), 30);
    EXPECT_EQ(title.GetCornerShortRadius(), 15);
    // Taken as a baseline, so the checks below count just the repaints of the calls under test.
    const int before = title.m_Repaints;
    title.SetBeFullScr(true);
    EXPECT_TRUE(title.BeFullScr());
    EXPECT_EQ(title.m_Repaints, before + 1);
    title.SetBeFullScr(true);
    EXPECT_EQ(title.m_Repaints, before + 1) << "no change, no repaint";
    title.SetSecondTitle("Second");
    // This differs from SetCaption, where a null clears the text.
    title.SetSecondTitle(nullptr);
    EXPECT_STREQ(title.GetSecondTitle(), "Second") << "null keeps the old text";
    title.SetLogoPosi(UPoint(4, 5));
    EXPECT_EQ(title.GetLogoPosi().GetY(), 5);
    EXPECT_EQ(title.GetWidgetState(), UWidget::STATE_NORMAL) << "no dialog above it";
}

TEST_F(HelpBarTest, TheCaptionIsWrittenFromTheFirstShownCharacterAtTheStartOffset)
{
    UFontDescriptor& font = m_Font;
    // The bar stands away from the origin so that a mix-up between its own and its parent's
    // coordinates would shift the picture and fail the comparison.
    constexpr short kX = 4, kY = 3;
    static constexpr char kCaption[] = "Select a measurement";
    // The first value skips characters and the offset moves the start to the right. The last case
    // writes "t a measurement", from index 5, 7 pixels right of the normal start.
    struct Case
    {
        const char* name;
        int first, offset;
    } cases[] = {{"from the start", 0, 0}, {"scrolled by three", 3, 0}, {"waiting right of the start", 0, 25},
                 {"both", 5, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UHelpBar bar(nullptr, 0, kX, kY, 180, 30);
        bar.SetTextFont(&font);
        bar.SetCaption(kCaption);
        EXPECT_EQ(bar.GetFirstShownIndex(), 0);
        // This has to follow SetCaption, because a new caption sets both values back to 0.
        bar.SetScrollPosition(c.first, c.offset);
        // The start is measured for the whole caption even when it is scrolled, so skipped
        // characters do not change where the rest begins.
        const UPoint start = bar.GetTextPosi(UString(kCaption));
        const auto actual = Widget2Paint(kDialogCanvasW, kDialogCanvasH, kX, kY, [&](UPainter* p) {
            p->SetPenColor(0xFFFFFF00u);
            bar.PaintCaption(p);
        });
        // Draws the reference by hand. GetTextPosi includes the bar's position and the painter's
        // origin is already there, so kX and kY are taken off again.
        const auto expected = Widget2Paint(kDialogCanvasW, kDialogCanvasH, kX, kY, [&](UPainter* p) {
            p->SetFont(&font);
            p->SetPenColor(0xFFFFFF00u);
            const char* text = &kCaption[c.first]; // from the first shown character
            p->WriteString(start.GetX() - kX + c.offset, start.GetY() - kY, text, static_cast<int>(strlen(text)));
        });
        // Without this, two blank canvases would compare equal and the test would pass with
        // nothing drawn.
        EXPECT_GT(Widget2ChangedPixels(expected), 0);
        EXPECT_TRUE(actual == expected);
        // A new caption shows from its start again.
        bar.SetCaption("Other");
        EXPECT_EQ(bar.GetFirstShownIndex(), 0);
        EXPECT_EQ(bar.GetStartOffset(), 0);
    }
}

TEST_F(HelpBarTest, AFirstCharacterOutsideTheCaptionIsReportedAndNothingIsWritten)
{
    UFontDescriptor& font = m_Font;
    ScopedAssertRecorder asserts;
    UHelpBar bar(nullptr, 0, 0, 0, 180, 30);
    EXPECT_EQ(bar.GetType(), 65);
    bar.SetTextFont(&font);
    EXPECT_EQ(Widget2ChangedPixels(Widget2Paint(kDialogCanvasW, kDialogCanvasH, 0, 0, [&](UPainter* p) { bar.PaintCaption(p); })), 0)
        << "an empty caption";
    bar.SetCaption("Help");
    // "Help" has 4 characters, so 4 is the first index past the end, 9 lies well beyond it and -1
    // before the start.
    for (int first : {4, 9, -1})
    {
        SCOPED_TRACE(first);
        bar.SetScrollPosition(first, 0);
        EXPECT_EQ(Widget2ChangedPixels(Widget2Paint(kDialogCanvasW, kDialogCanvasH, 0, 0, [&](UPainter* p) {
                      p->SetPenColor(0xFFFFFFFFu);
                      bar.PaintCaption(p);
                  })),
                  0);
    }
    // One report for each of the three bad indexes. The empty caption painted earlier adds none,
    // although index 0 lies outside it too.
    EXPECT_EQ(WidgetReportsOf(asserts, "size>mLastScrollingIndex && 0<=mLastScrollingIndex"), 3u);
    bar.SetFontColor(0xFF123456u);
    EXPECT_EQ(bar.GetFontColor(), 0xFF123456u);
}

// A hundredth of 1000 is 10, so the driver holds steps back until it has 10 and then passes them
// to the bar together. After 19 steps the bar shows 10; after 25 it shows 20 and 5 are still held.
TEST(ProgressDialogTest, TheDriverAdvancesInHundredthsOfTheTotal)
{
    ScopedScreenSizes screen(800, 600);
    ScopedDelegateOnceValues once;
    ZufProgressDlg driver("Saving", 1000, "Progress", false);
    UProgressCtrl* bar = driver.GetDialog()->GetProgressCtrl();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTotalSteps(), 1000);
    for (int i = 1; i <= 25; ++i)
    {
        driver.Step(1);
        EXPECT_EQ(bar->CurrentStep(), (i / 10) * 10) << "after " << i << " steps";
    }
    EXPECT_EQ(driver.GetAccumulatedSteps(), 5);
    // A new total starts over: the bar and the label go back to zero. The 5 steps held back are
    // gone too, or the next Step(3) would leave the bar at 8.
    driver.SetTotalSteps(0);
    EXPECT_EQ(bar->CurrentStep(), 0);
    EXPECT_STREQ(driver.GetDialog()->GetPercentLabel()->GetCaption(), "0%");
    driver.Step(3);
    EXPECT_EQ(bar->CurrentStep(), 3) << "with a total of 0 every positive step goes through";
    driver.Step(-2);
    EXPECT_EQ(bar->CurrentStep(), 3) << "a negative amount is not passed on";
}

TEST(ProgressDialogTest, CopiesDriveTheSameDialogWhichGoesWithTheLastCopy)
{
    ScopedScreenSizes screen(800, 600);
    ScopedDelegateOnceValues once;
    // The last argument chooses the kind of dialog: true gives the one with the time. The driver
    // is on the heap so that it can be deleted before its copies.
    auto* original = new ZufProgressDlg(nullptr, 1000, "Copy", true);
    UProgressDlg* dialog = original->GetDialog();
    ASSERT_NE(dynamic_cast<UProgressWithTimeDlg*>(dialog), nullptr);
    ZufProgressDlg copy(*original);
    EXPECT_EQ(copy.GetDialog(), dialog);
    EXPECT_EQ(copy.GetTotalSteps(), 1000);
    // A single step stays below the hundredth of 10, so it is held in the driver and the
    // assignment below has a count other than 0 to copy.
    original->Step(1);
    ZufProgressDlg assigned("Other", 10, "Other", false);
    // The driver lets go of the dialog it made itself and drives the shared one from here on.
    assigned = *original;
    EXPECT_EQ(assigned.GetDialog(), dialog);
    EXPECT_EQ(assigned.GetAccumulatedSteps(), 1) << "all three members are copied";
    delete original;
    // The dialog is still there for the copies (the sanitizer sees a use
    // after free otherwise).
    copy.Step(10);
    EXPECT_EQ(dialog->GetProgressCtrl()->CurrentStep(), 10);
}

TEST(ProgressDialogTest, LayoutFollowsTheTextAndTheMargins)
{
    ScopedClipRectPool pool(8192);
    ScopedLayoutKeys keys;
    ScopedDelegateOnceValues once;
    // The keys have to be in place before the dialogs are made, as the positions are checked
    // straight after construction.
    keys.Set("ZUF_DIALOG_TITLE_HEIGHT", "30");
    keys.Set("ZUF_COMMON_DLG_PROGRESS_WIDTH", "200");
    keys.Set("ZUF_COMMON_DLG_PROGRESS_HEIGHT", "20");
    keys.Set("XMarginSpace", "10");
    keys.Set("YMarginSpace", "8");
    UProgressDlg plain(nullptr, 0, 0, 0, "Title");
    EXPECT_EQ(plain.GetWidth(), 220) << "the bar and two margins";
    EXPECT_EQ(plain.GetTextLabel(), nullptr);
    UProgressCtrl* bar = plain.GetProgressCtrl();
    EXPECT_EQ(bar->GetPosi()->GetX(), 10);
    // The title's height of 30 and one margin of 8. Below the bar follow its height of 20 and
    // another margin, which puts the percent label at 66, and a last margin closes the dialog
    // under the label.
    EXPECT_EQ(bar->GetPosi()->GetY(), 38);
    EXPECT_EQ(bar->GetWidth(), 200);
    const int percentH = plain.GetPercentLabel()->GetHeight();
    EXPECT_EQ(plain.GetPercentLabel()->GetPosi()->GetY(), 38 + 8 + 20);
    EXPECT_EQ(plain.GetHeight(), 38 + 8 + 20 + percentH + 8);

    // This constructor takes a text before the title, which is why there is a text label here and
    // none in the plain dialog.
    UProgressWithTimeAndCancelButtonDlg cancellable(nullptr, 0, 0, 0, "Text", "Title");
    EXPECT_NE(cancellable.GetTextLabel(), nullptr);
    EXPECT_FALSE(cancellable.IsCancelled());
    cancellable.SetCancelled(true);
    EXPECT_TRUE(cancellable.IsCancelled());
    cancellable.SetTotalSteps(4);
    cancellable.Step(1);
    EXPECT_STREQ(cancellable.GetPercentLabel()->GetCaption(), "25%");
    // Sets the position itself and does not add to it: 3 of 4 is 75%, where 3 more steps after the
    // first would have given 100%.
    cancellable.SetStepValue(3);
    EXPECT_STREQ(cancellable.GetPercentLabel()->GetCaption(), "75%");
}
