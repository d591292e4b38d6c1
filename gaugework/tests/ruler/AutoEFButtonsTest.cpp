// The accept and slice-type buttons of the automatic EF measurement: which
// child mails reach the layer, and what the slice display shows.

#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScreenTestSupport.h"
#include "SkinPngFile.h"
#include "FileTestSupport.h"
#include "UAutoEFAcceptCtrl.h"
#include "UAutoEFSliceTypeCtrl.h"
#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UIconLib.h"
#include "UMail.h"
#include "UMouseMessages.h"
#include "UWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The messages posted to the layer and still in the mailbox, as
// (message, wParam) pairs.
std::vector<std::pair<int, int>> PostedToAutoEFLayer()
{
    // Reads the mailbox by index and removes nothing, so mail found once is found again by the
    // next call. Tests therefore check for an empty list before the action that should post.
    std::vector<std::pair<int, int>> posted;
    for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
    {
        const UMessage& m = UMail::TheMailBox[i];
        // 2469 is the receiver the tests take for the layer; mail to others is left out of the
        // result.
        if (m.ReceiverId() == 2469)
            posted.emplace_back(m.Message, m.WParam);
    }
    return posted;
}

// The first field, 16793601, is the same id that MakeSlice gives its button, so the mail looks as
// if it came from that child.
UChildMessage AutoEFChildMail(int n_message, long long n_lparam)
{
    return UChildMessage{16793601, n_message, 0, n_lparam, 0};
}

// Each test talks to a control directly through HandleChildMessage or ShowSliceType and then looks
// at the mailbox or the button. The fixture supplies the screen whose layer is the parent, and
// expects that no assertion was reported.
class AutoEFButtonsTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // Made before the screen, so assertions raised while the screen is built are recorded too.
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pScreen = std::make_unique<TestMainScreen>(800, 600);
        m_pScreen->CreateGUILayers();
        // The icon library is shared by the whole process; without this reset, pictures from
        // another test could be found.
        UIconLib::Instance()->ResetForTesting();
    }
    void TearDown() override
    {
        // The screen goes before the recorder is read, so reports from its destruction count as
        // well.
        m_pScreen.reset();
        UIconLib::Instance()->ResetForTesting();
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pAsserts.reset();
        MainTaskTest::TearDown();
    }
    // The four slice pictures, each its own size.
    void WriteSliceIcons()
    {
        // No two pictures share a size, and each is one pixel higher than wide. A control's size
        // therefore tells which picture it took, and swapped sides would show.
        const std::pair<const char*, int> icons[] = {
            {"Measure_A2C", 20}, {"Measure_A2C_White", 22}, {"Measure_A4C", 24}, {"Measure_A4C_White", 26}};
        for (const auto& [name, size] : icons)
            WriteSkinPng(m_icons.Path() + "/" + name + ".png",
                         std::vector<uint32_t>(static_cast<size_t>(size * (size + 1)), 0xFF306090u), size, size + 1,
                         false);
        UIconLib::Instance()->AddIconFilesDir(UString(m_icons.Path().c_str()));
    }
    // The caller owns the control. m_pButton always points to the button of the latest call, so a
    // second call drops the link to the first button.
    UAutoEFSliceTypeCtrl* MakeSlice(bool b_enabled)
    {
        auto* p_ctrl = new UAutoEFSliceTypeCtrl(m_pScreen->GetAppLayer(), 0, 10, 20, 40, 30, b_enabled);
        // The button covers the whole 40 by 30 control, which is the size that stays when no
        // picture is found.
        m_pButton = new UColorChangableWidget(p_ctrl, 16793601, 0, 0, 40, 30);
        p_ctrl->SetSliceButton(m_pButton);
        return p_ctrl;
    }

    // The pools the screen and the pictures draw from.
    ScopedClipRectPool m_pool{16384};
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<TestMainScreen> m_pScreen;
    ScopedTempDir m_icons;
    UWidget* m_pButton = nullptr;
};

TEST_F(AutoEFButtonsTest, AcceptPostsOnlyForTheButtonClick)
{
    std::unique_ptr<UAutoEFAcceptCtrl> ctrl(new UAutoEFAcceptCtrl(m_pScreen->GetAppLayer(), 0, 5, 5, 60, 20));
    // The very mail that makes an enabled slice button post; the accept button has to ignore it.
    UChildMessage other = AutoEFChildMail(MAIL_MOUSE_BUTTON_TAKEN, MSG_MOUSE_LB_DOWN);
    ctrl->HandleChildMessage(&other);
    EXPECT_TRUE(PostedToAutoEFLayer().empty());
    UChildMessage click = AutoEFChildMail(UWidget::MAIL_BUTTON_CLICKED, 0);
    ctrl->HandleChildMessage(&click);
    EXPECT_EQ(PostedToAutoEFLayer(), (std::vector<std::pair<int, int>>{{26194, 0}}));
}

TEST_F(AutoEFButtonsTest, SlicePressPostsTheExchangeOnlyWhileEnabled)
{
    std::unique_ptr<UAutoEFSliceTypeCtrl> disabled(MakeSlice(false));
    UChildMessage press = AutoEFChildMail(MAIL_MOUSE_BUTTON_TAKEN, MSG_MOUSE_LB_DOWN);
    disabled->HandleChildMessage(&press);
    EXPECT_TRUE(PostedToAutoEFLayer().empty()) << "a disabled button posts nothing";

    std::unique_ptr<UAutoEFSliceTypeCtrl> enabled(MakeSlice(true));
    // Same mail but another mouse code than the left press, so the control has to look at the last
    // argument as well as at the message.
    UChildMessage other_button = AutoEFChildMail(MAIL_MOUSE_BUTTON_TAKEN, 0x1001036);
    UChildMessage click = AutoEFChildMail(UWidget::MAIL_BUTTON_CLICKED, 0);
    enabled->HandleChildMessage(&other_button);
    // The slice button acts on the press, so the finished click, to which the accept button
    // reacts, must not post a second time.
    enabled->HandleChildMessage(&click);
    EXPECT_TRUE(PostedToAutoEFLayer().empty());
    enabled->HandleChildMessage(&press);
    EXPECT_EQ(PostedToAutoEFLayer(), (std::vector<std::pair<int, int>>{{26196, 1}}));
}

TEST_F(AutoEFButtonsTest, SliceDisplayPicksTheIconAndTakesItsSize)
{
    WriteSliceIcons();
    std::unique_ptr<UAutoEFSliceTypeCtrl> ctrl(MakeSlice(true));
    struct Case
    {
        int nType;
        bool bEnabled;
        const char* szIcon;
        int nSize;
    };
    // The type chooses between A2C and A4C, and the enabled flag between the plain and the White
    // picture. Each round changes the name and the size, so a display that did not update would
    // fail.
    for (const Case& c : {Case{0, true, "Measure_A2C", 20}, Case{0, false, "Measure_A2C_White", 22},
                          Case{1, true, "Measure_A4C", 24}, Case{1, false, "Measure_A4C_White", 26}})
    {
        SCOPED_TRACE(c.szIcon);
        ctrl->ShowSliceType(c.nType, c.bEnabled);
        ASSERT_NE(m_pButton->GetPasteImgName(), nullptr);
        EXPECT_EQ(std::string(m_pButton->GetPasteImgName()), c.szIcon);
        EXPECT_EQ(m_pButton->IsTipOn(), c.bEnabled);
        EXPECT_EQ(ctrl->GetWidth(), c.nSize);
        EXPECT_EQ(ctrl->GetHeight(), c.nSize + 1);
        EXPECT_EQ(m_pButton->GetWidth(), c.nSize);
        EXPECT_EQ(m_pButton->GetHeight(), c.nSize + 1);
    }

    // Slice type 2 leaves the button as it is.
    ctrl->ShowSliceType(2, true);
    // The last round left type 1 disabled, so its picture, tip state and width of 26 must survive
    // although this call passes true.
    EXPECT_EQ(std::string(m_pButton->GetPasteImgName()), "Measure_A4C_White");
    EXPECT_FALSE(m_pButton->IsTipOn());
    EXPECT_EQ(ctrl->GetWidth(), 26);
}

// Without the skin picture the button still shows the name, and keeps the
// size it was given.
TEST_F(AutoEFButtonsTest, SliceDisplayWithoutThePictureKeepsTheSize)
{
    // WriteSliceIcons is not called and SetUp reset the library, so the picture cannot be found.
    std::unique_ptr<UAutoEFSliceTypeCtrl> ctrl(MakeSlice(true));
    ctrl->ShowSliceType(1, true);
    ASSERT_NE(m_pButton->GetPasteImgName(), nullptr);
    EXPECT_EQ(std::string(m_pButton->GetPasteImgName()), "Measure_A4C");
    EXPECT_EQ(ctrl->GetWidth(), 40);
    EXPECT_EQ(m_pButton->GetHeight(), 30);
}
} // namespace
