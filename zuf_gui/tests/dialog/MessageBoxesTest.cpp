// The confirmation, three-button and warning boxes: their rectangles and
// control places from the layout keys, the default button with focus and
// cursor, and the results of their buttons.

#include "BoxTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "UButton.h"
#include "UConfirmDlg.h"
#include "UConfirmExDlg.h"
#include "UImage.h"
#include "UMultiText.h"
#include "UWarningDlg.h"

#include <gtest/gtest.h>

#include <vector>

// Reaches the three-button box's private constructor.
class UConfirmExDlgTestAccess
{
public:
    // The caller owns the returned box and has to delete it. The id and the three captions are
    // fixed here, so a test varies just the text size, which drives the layout.
    static UConfirmExDlg* Make(UObject* parent, short textWidth, short textHeight)
    {
        return new UConfirmExDlg(parent, 0x7500, 0, 0, textWidth, textHeight, "Yes", "No", "Cancel");
    }
};

namespace
{
// Gives the tests a constructor they can call with a parent and a text size alone; the position
// stays 0, 0, so control places read as offsets from the box.
class TestConfirmDlg : public UConfirmDlg
{
public:
    TestConfirmDlg(UObject* parent, short textWidth, short textHeight)
        : UConfirmDlg(parent, 0x7501, 0, 0, textWidth, textHeight, "OK", "Cancel")
    {
    }
};

class TestWarningDlg : public UWarningDlg
{
public:
    TestWarningDlg(UObject* parent, short textWidth, short textHeight, const UImage* icon)
        : UWarningDlg(parent, 0x7502, 0, 0, textWidth, textHeight, icon)
    {
    }
};

using MessageBoxesTest = BoxDialogTest;

// ASSERT_NE leaves just this helper: a null control is reported, and the calling test goes on with
// its next check. The const is cast away to call GetPosi; nothing is changed through the pointer.
void ExpectPlace(const UGraphObject* g, int x, int y, int w, int h)
{
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(const_cast<UGraphObject*>(g)->GetPosi()->GetX(), x);
    EXPECT_EQ(const_cast<UGraphObject*>(g)->GetPosi()->GetY(), y);
    EXPECT_EQ(g->GetWidth(), w);
    EXPECT_EQ(g->GetHeight(), h);
}
} // namespace

TEST_F(MessageBoxesTest, AConfirmationBoxWithoutItsIconIsLaidOutAroundTheText)
{
    // The recorder has to exist before the box, because the missing icon is reported while the box
    // is being built.
    ScopedAssertRecorder asserts;
    TestConfirmDlg box(&m_Main, 300, 60);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"dlg_icon"}));
    // 3 XM + 0 + 300 by 3 YM + BH + T + 60.
    EXPECT_EQ(box.GetWidth(), 330);
    EXPECT_EQ(box.GetHeight(), 24 + 28 + 30 + 60);
    // The x of 20 is two margins of 10 with an icon width of 0 between them, and the y of 38 is
    // the title's 30 plus the margin of 8.
    ExpectPlace(box.GetTextCtrl(), 20, 38, 300, 60);
    ExpectPlace(box.GetCancelButton(), 330 - 10 - 80, 142 - 8 - 28, 80, 28);
    // OK stands left of Cancel with a gap of 6: Cancel starts at 240, so OK starts at 240 - 6 - 80
    // = 154.
    ExpectPlace(box.GetOkButton(), 330 - 160 - 6 - 10, 142 - 8 - 28, 80, 28);
    // The icon is centred on the text's height. With an icon height of 0 that is half of 60 below
    // the text's top: 38 + 30 = 68.
    EXPECT_EQ(box.GetIconPosi().GetY(), 8 + 30 + 30);
    EXPECT_EQ(box.GetDefaultButton(), box.GetOkButton());
    // The cursor goes to the middle of the default button, half of 80 across and half of 28 down,
    // which gives 194 and 120.
    EXPECT_EQ(box.GetCursorOffsetX(), 154 + 40);
    EXPECT_EQ(box.GetCursorOffsetY(), 106 + 14);
    box.SetDefaultOk(false);
    EXPECT_EQ(box.GetDefaultButton(), box.GetCancelButton());
    EXPECT_EQ(box.GetCursorOffsetX(), 240 + 40);
    // The press must be queued before DoModal, which returns only when the loop has ended.
    m_Driver.Then(ModalDriver::Press(kOkButton));
    EXPECT_EQ(box.DoModal(), static_cast<unsigned long>(kOkButton));
}

TEST_F(MessageBoxesTest, AThreeButtonBoxIsWideEnoughForItsButtonsAndEachButtonGivesItsResult)
{
    const struct
    {
        int button;
        unsigned long result;
    } cases[] = {{0x100402C, 0x100402C}, {0x100402D, 0x100402D}, {kCancelButton, kCancelButton}};
    // Each case builds its own box, so neither the result nor the default button of an earlier run
    // can carry over.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        UConfirmExDlg* box = UConfirmExDlgTestAccess::Make(&m_Main, 40, 20);
        // 3 BW + 2 XB + 2 XM beats 3 XM + 40.
        EXPECT_EQ(box->GetWidth(), 240 + 12 + 20);
        // The text is placed from the right edge, so in a box widened for its buttons it starts at
        // 222 and the spare room lies to its left.
        ExpectPlace(box->GetTextCtrl(), 272 - 10 - 40, 38, 40, 20);
        ExpectPlace(box->GetYesButton(), 10, box->GetHeight() - 36, 80, 28);
        // The buttons fill the row from margin to margin: Yes covers 10 to 90, No 96 to 176 and
        // Cancel 182 to 262 in a width of 272.
        ExpectPlace(box->GetNoButton(), 272 - 160 - 6 - 10, box->GetHeight() - 36, 80, 28);
        ExpectPlace(box->GetCancelButton(), 272 - 10 - 80, box->GetHeight() - 36, 80, 28);
        EXPECT_EQ(box->GetDefaultButton(), box->GetYesButton());
        m_Driver.Then(ModalDriver::Press(c.button));
        EXPECT_EQ(box->DoModal(), c.result);
        delete box;
    }
}

TEST_F(MessageBoxesTest, SetDefaultYesPicksTheButtonAndTheCursorFollows)
{
    UConfirmExDlg* box = UConfirmExDlgTestAccess::Make(&m_Main, 300, 60);
    // The argument follows the result codes of a three-way answer: -1 picks No and 0 picks Cancel.
    box->SetDefaultYes(-1);
    EXPECT_EQ(box->GetDefaultButton(), box->GetNoButton());
    EXPECT_EQ(box->GetCursorOffsetX(), box->GetNoButton()->GetPosi()->GetX() + 40);
    box->SetDefaultYes(0);
    EXPECT_EQ(box->GetDefaultButton(), box->GetCancelButton());
    ScopedAssertRecorder asserts;
    // A value of 2 stands for no button. It is reported and the earlier choice, Cancel, stays the
    // default.
    box->SetDefaultYes(2);
    EXPECT_EQ(box->GetDefaultButton(), box->GetCancelButton());
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
    delete box;
}

TEST_F(MessageBoxesTest, AWarningBoxWithoutIconStartsItsTextAtTheMargin)
{
    const unsigned pixels[16 * 12] = {};
    // The boxes hand back this same pointer from GetImage, so the image is declared outside the
    // loop and outlives each of them.
    UImage icon(16, 12, pixels, 16);
    const struct
    {
        const char* name;
        const UImage* icon;
        int textX;
        int width;
        // With the icon, 12 high beside a text of 50, the y is 38 + 19 = 57. Without one it is
        // simply the text's top.
        int iconY;
    } cases[] = {{"no icon", nullptr, 10, 200 + 20, 38}, {"icon", &icon, 16 + 20, 200 + 16 + 30, 38 + (50 - 12) / 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestWarningDlg box(&m_Main, 200, 50, c.icon);
        EXPECT_EQ(box.GetWidth(), c.width);
        ExpectPlace(box.GetTextCtrl(), c.textX, 38, 200, 50);
        // The button ends one margin before the right edge: its 80 and the margin of 10 make the
        // 90.
        ExpectPlace(box.GetOkButton(), c.width - 90, box.GetHeight() - 36, 80, 28);
        EXPECT_FALSE(box.GetOkButton()->IsFocusEnabled());
        EXPECT_EQ(box.GetImage(), c.icon);
        EXPECT_EQ(box.GetIconPosi().GetY(), c.iconY);
        m_Driver.Then(ModalDriver::Press(kOkButton));
        EXPECT_EQ(box.DoModal(), static_cast<unsigned long>(kOkButton));
    }
}
