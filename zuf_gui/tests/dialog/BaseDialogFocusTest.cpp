// The base dialog's focus and keys: the Tab and Shift+Tab walks, Enter and
// the default button, the title bar's colours, and what a dialog on the
// second screen does differently (no encoder, no drag, OK as touch-pad OK).

#include "DialogRecorders.h"
#include "DialogTestSupport.h"
#include "PublishRecorder.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UColorGroup.h"
#include "UGraphObjectEmulationMovingState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr int kEnter = 13;
constexpr long long kCtrl = 4;

// A button that notes the keys that reach it.
class KeyButton : public UButton
{
public:
    KeyButton(UObject* parent, int id, short x) : UButton(parent, id, x, 200, 60, 30) { SetCanBeFocusTerminal(true); }
    void ProcessCharMsg(UMessage* msg) override { keys.push_back(static_cast<int>(msg->LParam & 0xFFFFFFFF)); }
    std::vector<int> keys;
};

// Sends the dialog a child request as its child with the id would.
long long Request(UBaseDialog* dialog, int childId, int message, short wParam = 0, long long lParam = 0)
{
    UChildMessage request{};
    request.ChildId = childId;
    request.Message = message;
    request.WParam = wParam;
    request.LParam = lParam;
    dialog->HandleChildRequest(&request);
    return request.Result;
}

using BaseDialogFocusTest = DialogTest;
} // namespace

TEST_F(BaseDialogFocusTest, TabAndShiftTabWithASingleFocusableChild)
{
    const struct
    {
        int request;
        bool keepsFocus;
    } cases[] = {{0x100201D, true}, {0x100201E, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.request);
        TestDialog dialog(&m_Main);
        auto* only = new KeyButton(&dialog, 0x7201, 10);
        UGraphObject* focusAfter = reinterpret_cast<UGraphObject*>(1);
        m_Driver.Then([&](UBaseDialog* d) {
            ASSERT_EQ(d->GetFocus(), only);
            Request(d, 0x7201, c.request);
            focusAfter = d->GetFocus();
            d->OnCancel();
        });
        dialog.DoModal();
        EXPECT_EQ(focusAfter, c.keepsFocus ? static_cast<UGraphObject*>(only) : nullptr);
    }
}

TEST_F(BaseDialogFocusTest, TabWithoutAFocusedChildStartsAtTheFirstFocusableOne)
{
    TestDialog dialog(&m_Main);
    auto* first = new KeyButton(&dialog, 0x7201, 10);
    new KeyButton(&dialog, 0x7202, 100);
    UGraphObject* focusAfter = nullptr;
    bool active = false;
    m_Driver.Then([&](UBaseDialog* d) {
        d->ResetFocus(nullptr, true, false);
        Request(d, 0, 0x100201D);
        focusAfter = d->GetFocus();
        active = first->IsFocusActive();
        d->OnCancel();
    });
    dialog.DoModal();
    EXPECT_EQ(focusAfter, first);
    EXPECT_TRUE(active);
}

TEST_F(BaseDialogFocusTest, EnterPressesTheDefaultButtonUnlessCtrlIsHeld)
{
    const struct
    {
        long long modifiers;
        unsigned long result;
        std::vector<int> focusedKeys;
    } cases[] = {{0, kOkButton, {}}, {kCtrl, 0x4242, {kEnter}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.modifiers);
        TestDialog dialog(&m_Main);
        auto* ok = new KeyButton(&dialog, kOkButton, 10);
        auto* other = new KeyButton(&dialog, 0x7202, 100);
        Request(&dialog, kOkButton, 0x1002052, 1, reinterpret_cast<intptr_t>(ok));
        ASSERT_EQ(dialog.GetDefaultButton(), ok);
        m_Driver.Then([&](UBaseDialog* d) { d->ResetFocus(other, false, false); })
            .Then(ModalDriver::Key(kEnter, c.modifiers))
            .Then([](UBaseDialog* d) {
                UMessage idle{};
                d->HandleMessage(&idle);
                if (!d->ExitMsgLoop())
                    static_cast<TestDialog*>(d)->EndDialog(0x4242);
            });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(other->keys, c.focusedKeys);
        EXPECT_TRUE(ok->keys.empty());
        // Unregistering another button keeps the default one.
        Request(&dialog, 0x7202, 0x1002052, 0, reinterpret_cast<intptr_t>(other));
        EXPECT_EQ(dialog.GetDefaultButton(), ok);
        Request(&dialog, kOkButton, 0x1002052, 0, reinterpret_cast<intptr_t>(ok));
        EXPECT_EQ(dialog.GetDefaultButton(), nullptr);
    }
}

TEST_F(BaseDialogFocusTest, TheTitleBarIsColouredByFocusAndADialogWithoutOneStillTakesIt)
{
    UColorGroup colours;
    colours.SetSysColor(UString("DIALOG_GETFOCUS_TITLE"), 0x112233);
    colours.SetSysColor(UString("DIALOGTITLE_NONFOCUS_BACKGROUND"), 0x445566);
    UColorGroup* saved = RudevUrudev::GetSysColorGroup();
    RudevUrudev::SetSysColorGroup(&colours);
    {
        TestDialog titled(&m_Main, 400, 300, true, &m_Factory);
        ASSERT_NE(titled.GetTitleBar(), nullptr);
        titled.ReceiveFocus(0x100201F);
        EXPECT_EQ(titled.GetTitleBar()->GetBgColor(), 0x112233u);
        titled.LoseFocus();
        EXPECT_EQ(titled.GetTitleBar()->GetBgColor(), 0x445566u);
    }
    {
        TestDialog bare(&m_Main);
        auto* button = new KeyButton(&bare, 0x7201, 10);
        bare.SetDefaultButton(button);
        bare.Show();
        bare.ReceiveFocus(0x100201F);
        EXPECT_EQ(bare.GetTitleBar(), nullptr);
        EXPECT_TRUE(bare.IsFocusActive());
        bare.LoseFocus();
        EXPECT_FALSE(bare.IsFocusActive());
    }
    RudevUrudev::SetSysColorGroup(saved);
}

TEST_F(BaseDialogFocusTest, ADialogOnTheSecondScreenTakesNoEncoderIsNotDraggedAndPublishesTouchpadOk)
{
    IdRecorder encoder(0x1000005);
    const struct
    {
        const char* name;
        bool second;
        bool encoderAsked;
        bool dragged;
        size_t touchpadOks;
    } cases[] = {{"main", false, true, true, 0}, {"second", true, false, false, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        encoder.m_Received.clear();
        TestDialog dialog(c.second ? static_cast<UObject*>(&m_Second) : &m_Main, 400, 300, true, &m_Factory);
        new UButton(&dialog, kOkButton, 10, 200, 60, 30);
        std::vector<PublishRecorder::Received> touchpadOks;
        bool dragged = false;
        m_Driver.Then([&](UBaseDialog* d) {
            Request(d, 0x1004003, 0x1002007);
            dragged = dynamic_cast<UGraphObjectEmulationMovingState*>(d->GetGraphObjectState()) != nullptr;
            // Subscribed after the dialog, so it sees the message first.
            PublishRecorder touchpad({0x1000061});
            Request(d, kOkButton, 0x1002007);
            touchpadOks = touchpad.m_Received;
            d->OnCancel();
        });
        dialog.DoModal();
        // 0x1001015 asks the encoder manager for the encoder.
        const std::vector<int> asked = encoder.Messages();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), 0x1001015) > 0, c.encoderAsked);
        EXPECT_EQ(dragged, c.dragged);
        ASSERT_EQ(touchpadOks.size(), c.touchpadOks);
        if (c.touchpadOks > 0)
        {
            EXPECT_EQ(touchpadOks[0].wParam, 1);
            EXPECT_EQ(touchpadOks[0].lParam, 0);
        }
    }
}

TEST_F(BaseDialogFocusTest, ChildRequestsAnswerPriorityAndKeyboardWish)
{
    TestDialog dialog(&m_Main);
    EXPECT_EQ(Request(&dialog, 1, 0x1002083), 4 | 0x10000);
    dialog.AdjustCaptureMousePriority(2);
    EXPECT_EQ(Request(&dialog, 1, 0x1002083), 2);
    EXPECT_EQ(Request(&dialog, 1, 0x1002096), 1);
    dialog.SetFirstFocusNeedSoftKeyBoard(true);
    EXPECT_EQ(Request(&dialog, 1, 0x1002096), 0);
    EXPECT_EQ(Request(&dialog, 1, 0x10020C2), 0);
}

TEST_F(BaseDialogFocusTest, TheHelpTextGoesToTheHelpBarWhileTheDialogIsVisible)
{
    DialogRecorders rec;
    TestDialog dialog(&m_Main);
    dialog.SetHelpInfo("before");
    EXPECT_TRUE(rec.helpBar.m_Received.empty());
    std::string shown;
    m_Driver.Then([&](UBaseDialog* d) {
        ASSERT_FALSE(rec.helpBar.m_Received.empty());
        shown = reinterpret_cast<const char*>(static_cast<intptr_t>(rec.helpBar.m_Received.back().lParam));
        d->SetHelpInfo("during");
        d->OnCancel();
    });
    dialog.DoModal();
    EXPECT_EQ(shown, "before");
    EXPECT_EQ(rec.helpBar.Messages(), (std::vector<int>{0x1001015, 0x1001016, 0x1001015, 0x1001016}));
    EXPECT_STREQ(dialog.GetHelpInfo(), "during");
}

TEST_F(BaseDialogFocusTest, WithAnAreaViewTheKeyboardLiftsTheFocusedChildAndHidingRestoresTheDialog)
{
    // The dialog only asks whether an area is installed.
    static char areaToken;
    auto* area = reinterpret_cast<UAutoSizeArea*>(&areaToken);
    const struct
    {
        const char* name;
        bool withArea;
        long long keyboard;
        int yWhileShown;
    } cases[] = {
        // Dialog at y 700, focused child 200..230 inside: bottom at 930.
        {"no area", false, 400, 700},
        {"no height", true, 0, 700},
        {"covers the child", true, 400, 700 - (930 - (1080 - 400))},
        {"below the child", true, 100, 700},
        {"taller than the screen allows", true, 1000, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestDialog dialog(&m_Main, 400, 300);
        dialog.SetPosi(100, 700);
        auto* child = new KeyButton(&dialog, 0x7201, 10);
        if (c.withArea)
            dialog.SetAreaView(area);
        int yShown = -1;
        short xShown = -1;
        m_Driver.Then([&](UBaseDialog* d) {
            ASSERT_EQ(d->GetFocus(), child);
            d->PublishMessage(0x10000B0, 0, c.keyboard);
            yShown = d->GetPosi()->GetY();
            xShown = d->GetPosi()->GetX();
            d->PublishMessage(0x10000B1, 0, 0);
            d->OnCancel();
        });
        dialog.DoModal();
        EXPECT_EQ(yShown, c.yWhileShown);
        EXPECT_EQ(xShown, 100);
        EXPECT_EQ(dialog.GetPosi()->GetX(), 100);
        EXPECT_EQ(dialog.GetPosi()->GetY(), 700);
        EXPECT_EQ(dialog.GetWidth(), 400);
        EXPECT_EQ(dialog.GetHeight(), 300);
    }
}

TEST_F(BaseDialogFocusTest, TheCompanionFollowsTheDialogAndTheTitleFollowsItsWidth)
{
    TestDialog dialog(&m_Main, 400, 300, true, &m_Factory);
    auto* companion = new TestDialog(&m_Main, 100, 100);
    dialog.SetCorrespoundingDlg(companion);
    dialog.SetCorrespondingDlgEnable(false);
    EXPECT_TRUE(companion->IsDisabled());
    bool shownTogether = false;
    m_Driver.Then([&](UBaseDialog*) { shownTogether = companion->IsVisible(); })
        .Then([](UBaseDialog* d) { d->OnCancel(); });
    dialog.DoModal();
    EXPECT_TRUE(shownTogether);
    EXPECT_FALSE(companion->IsVisible());
    // Nobody answers at the default creator's id: no companion after.
    dialog.CreateDefaultCorrespondingDlg();
    EXPECT_EQ(dialog.GetCorrespondingDlg(), nullptr);

    dialog.SetTitle("Caption");
    EXPECT_STREQ(dialog.GetTitle(), "Caption");
    dialog.SetWidth(520);
    EXPECT_EQ(dialog.GetTitleBar()->GetWidth(), 520);
    TestDialog untitled(&m_Main);
    untitled.SetTitle("Ignored by the bar");
    EXPECT_EQ(untitled.GetTitle(), nullptr);
    EXPECT_EQ(untitled.GetTitleHeight(), 0);
}
