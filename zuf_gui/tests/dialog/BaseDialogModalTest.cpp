// The modal run of the base dialog through the real inner loop: how each
// way of ending it sets the result, the refusal to run without a system
// state, nested dialogs, the requests to the UI centre and the button
// manager, the open-dialog counters and the opening-time file.

#include "CaptureLogOutput.h"
#include "DialogRecorders.h"
#include "DialogTestSupport.h"
#include "FileTestSupport.h"
#include "PublishRecorder.h"
#include "ScopedGuiConfigRoot.h"
#include "UButton.h"
#include "UFuncItem.h"
#include "UFuncItemVec.h"
#include "UFuncLibrary.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufSystemInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// A nested dialog opened by a step of the outer one's script.
ModalDriver::Step OpenInner(UBaseDialog* inner, unsigned long* result)
{
    return [inner, result](UBaseDialog*) { *result = inner->DoModal(); };
}

// The dialog-unmasked and dialog-switch lists of the system for a test.
class ScopedDialogFuncLists
{
public:
    ScopedDialogFuncLists(std::vector<int> unmasked, std::vector<int> switched)
        : m_Unmasked(std::move(unmasked)), m_Switched(std::move(switched))
    {
        ZufSystemInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufSystemInfo();
        m_pSavedUnmasked = info->GetDialogUnmaskedFuncs();
        m_nSavedUnmasked = info->GetDialogUnmaskedFuncsNum();
        m_pSavedSwitched = info->GetDialogSwitchFuncs(m_nSavedSwitched, false);
        info->SetDialogUnmaskedFuncs(m_Unmasked.data());
        info->SetDialogUnmaskedFuncsNum(static_cast<int>(m_Unmasked.size()));
        info->SetDialogSwitchFuncs(m_Switched.data(), static_cast<int>(m_Switched.size()), false);
    }
    ~ScopedDialogFuncLists()
    {
        ZufSystemInfo* info = UZufGuiDataExchangeCenter::Instance()->GetZufSystemInfo();
        info->SetDialogUnmaskedFuncs(m_pSavedUnmasked);
        info->SetDialogUnmaskedFuncsNum(m_nSavedUnmasked);
        info->SetDialogSwitchFuncs(m_pSavedSwitched, m_nSavedSwitched, false);
    }
    ScopedDialogFuncLists(const ScopedDialogFuncLists&) = delete;
    ScopedDialogFuncLists& operator=(const ScopedDialogFuncLists&) = delete;

private:
    std::vector<int> m_Unmasked;
    std::vector<int> m_Switched;
    int* m_pSavedUnmasked = nullptr;
    int m_nSavedUnmasked = 0;
    int* m_pSavedSwitched = nullptr;
    int m_nSavedSwitched = 0;
};

// Whether the function library knows the function (an unknown id answers
// the empty record).
bool Known(int funcId)
{
    return UFuncLibrary::GetInstance()->GetFuncItem(funcId).GetFuncId() == funcId;
}

using BaseDialogModalTest = DialogTest;
} // namespace

TEST_F(BaseDialogModalTest, EachWayOfEndingGivesItsResult)
{
    const struct
    {
        const char* name;
        ModalDriver::Step step;
        unsigned long result;
    } cases[] = {
        {"OK button", ModalDriver::Press(kOkButton), kOkButton},
        {"Cancel button", ModalDriver::Press(kCancelButton), kCancelButton},
        {"Escape", ModalDriver::Publish(0x1000008), kCancelButton},
        {"close", ModalDriver::Publish(0x1000007), kCancelButton},
        {"power off", ModalDriver::Publish(0x100004F), kCancelButton},
        {"EndDialog", [](UBaseDialog* d) { static_cast<TestDialog*>(d)->EndDialog(0x4711); }, 0x4711},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestDialog dialog(&m_Main);
        new UButton(&dialog, kOkButton, 10, 60, 60, 30);
        new UButton(&dialog, kCancelButton, 100, 60, 60, 30);
        m_Driver.Then(c.step);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(m_Driver.ScriptDone());
        EXPECT_FALSE(dialog.IsVisible());
    }
}

TEST_F(BaseDialogModalTest, PowerOffIsAnsweredWithOneAndReachesOnlyTheTopmostDialog)
{
    ScopedCaptureLog log;
    PublishRecorder older({0x100004F});
    TestDialog dialog(&m_Main);
    long long answer = 0;
    m_Driver.Then([&](UBaseDialog* d) { answer = d->PublishMessage(0x100004F, 0, 0); });
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(older.m_Received.empty());
    // The dialog names the power off among the operation records, which
    // also hold its show and hide records.
    std::vector<std::string> errors;
    for (const CapturedLine& line : log.LinesOf("zuvavir.operation"))
        if (line.text.find("MSG_POWEROFF") != std::string::npos)
            errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{"UBaseDialog MSG_POWEROFF p_msg->Result = 1;"}));
}

TEST_F(BaseDialogModalTest, WithoutASystemStateNothingShowsAndNoSubscriptionIsLeft)
{
    PublishRecorder escape({0x1000008});
    m_Driver.SetSysState(0);
    TestDialog dialog(&m_Main);
    PublishRecorder shown({0x1000051});
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(shown.m_Received.empty());
    // Were the dialog still subscribed, it would take Escape as the newest
    // subscriber and stop it.
    escape.PublishMessage(0x1000008, 0, 0);
    EXPECT_EQ(escape.m_Received.size(), 1u);
}

TEST_F(BaseDialogModalTest, EscapeClosesOnlyTheInnerDialog)
{
    TestDialog outer(&m_Main);
    TestDialog inner(&m_Main, 200, 100);
    unsigned long innerResult = 0;
    m_Driver.Then(OpenInner(&inner, &innerResult))
        .Then(ModalDriver::Publish(0x1000008))
        .Then([&](UBaseDialog* top) {
            // The outer dialog still runs after the inner one ended.
            EXPECT_EQ(top, &outer);
            EXPECT_FALSE(outer.ExitMsgLoop());
            outer.EndDialog(0x55);
        });
    EXPECT_EQ(outer.DoModal(), 0x55u);
    EXPECT_EQ(innerResult, static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(m_Driver.Ended(), (std::vector<UBaseDialog*>{&inner, &outer}));
}

TEST_F(BaseDialogModalTest, APublishedCloseEndsBothAndAQueuedOneOnlyTheInner)
{
    {
        TestDialog outer(&m_Main);
        TestDialog inner(&m_Main, 200, 100);
        unsigned long innerResult = 0;
        m_Driver.Then(OpenInner(&inner, &innerResult)).Then(ModalDriver::Publish(0x1000007));
        EXPECT_EQ(outer.DoModal(), static_cast<unsigned long>(kCancelButton));
        EXPECT_EQ(innerResult, static_cast<unsigned long>(kCancelButton));
        EXPECT_TRUE(m_Driver.ScriptDone());
    }
    {
        TestDialog outer(&m_Main);
        TestDialog inner(&m_Main, 200, 100);
        unsigned long innerResult = 0;
        bool outerRanOn = false;
        m_Driver.Then(OpenInner(&inner, &innerResult))
            .Then(ModalDriver::Post(0x7100, 0x1000007))
            .Then([&](UBaseDialog* top) {
                outerRanOn = top == &outer && !outer.ExitMsgLoop();
                outer.EndDialog(0x66);
            });
        EXPECT_EQ(outer.DoModal(), 0x66u);
        EXPECT_EQ(innerResult, static_cast<unsigned long>(kCancelButton));
        EXPECT_TRUE(outerRanOn);
    }
}

TEST_F(BaseDialogModalTest, AResetCancelsEveryDialogInnermostFirstAndRunsAfterTheLoops)
{
    TestDialog outer(&m_Main);
    TestDialog inner(&m_Main, 200, 100);
    unsigned long innerResult = 0;
    m_Driver.Then(OpenInner(&inner, &innerResult)).Then(ModalDriver::Post(0x1000001, 0x1000005));
    EXPECT_EQ(outer.DoModal(), static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(innerResult, static_cast<unsigned long>(kCancelButton));
    EXPECT_EQ(m_Driver.Ended(), (std::vector<UBaseDialog*>{&inner, &outer}));
    // Still queued: the loop that opened the outer dialog carries it out.
    EXPECT_TRUE(m_Driver.openAtReset.empty());
    m_Driver.Process();
    EXPECT_EQ(m_Driver.openAtReset, (std::vector<UBaseDialog*>{nullptr}));
}

TEST_F(BaseDialogModalTest, TheMaskRequestAndTheSwitchListFollowTheOpenDialogs)
{
    ScopedDialogFuncLists lists({11, 12, 13}, {21, 22});
    DialogRecorders rec;
    TestDialog outer(&m_Main);
    TestDialog inner(&m_Main, 200, 100);
    const int masked[] = {12};
    inner.MaskedFuncs(masked, 1);
    const int extra[] = {31};
    inner.ModifyUnmaskFuncs(extra, 1, true);
    unsigned long innerResult = 0;
    std::vector<std::vector<int>> atInnerEnd;
    m_Driver.Then(OpenInner(&inner, &innerResult))
        .Then(ModalDriver::Press(kCancelButton))
        .Then([&](UBaseDialog* top) {
            atInnerEnd = rec.uiCentre.lists;
            static_cast<TestDialog*>(top)->EndDialog(kOkButton);
        });
    new UButton(&inner, kCancelButton, 10, 10, 40, 20);
    outer.DoModal();
    using Ids = std::vector<int>;
    // Mask (outer), off, mask (inner), off; the inner withdrawal without
    // switching back on while the outer is open; then the outer's.
    EXPECT_EQ(rec.uiCentre.Messages(),
              (Ids{0x100101C, 0x1001023, 0x100101C, 0x1001023, 0x100101D, 0x100101D, 0x1001023}));
    EXPECT_EQ(atInnerEnd.size(), 5u);
    EXPECT_EQ(rec.uiCentre.lists[0], (Ids{11, 12, 13}));
    EXPECT_EQ(rec.uiCentre.lists[2], (Ids{11, 13, 31}));
    EXPECT_EQ(rec.uiCentre.lists[1], (Ids{21, 22}));
    EXPECT_EQ(rec.uiCentre.m_Received[1].wParam, 2 | 0x100);
    EXPECT_EQ(rec.uiCentre.m_Received[6].wParam, 2);
    EXPECT_EQ(rec.uiCentre.lists[6], (Ids{21, 22}));
    EXPECT_EQ(rec.uiCentre.requesters, (std::vector<UObject*>{&outer, &inner}));
    EXPECT_EQ(rec.uiCentre.m_Received[4].lParam, reinterpret_cast<intptr_t>(&inner));
    EXPECT_EQ(rec.uiCentre.m_Received[5].lParam, reinterpret_cast<intptr_t>(&outer));
    // Each closing dialog hides the on-screen keyboard.
    EXPECT_EQ(rec.softKeyboard.Messages(), (Ids{0x10010EC, 0x10010EC}));
    EXPECT_TRUE(rec.multiButtons.m_Received.empty());
}

TEST_F(BaseDialogModalTest, MaskingAndReplacingTheAvailableFunctions)
{
    ScopedDialogFuncLists lists({1, 2, 3, 2, 4}, {});
    TestDialog dialog(&m_Main);
    const int masked[] = {2, 9, 4};
    dialog.MaskedFuncs(masked, 3);
    EXPECT_EQ(std::vector<int>(dialog.GetUnmaskFuncs(), dialog.GetUnmaskFuncs() + dialog.GetUnmaskFuncNum()),
              (std::vector<int>{1, 3}));
    const int replaced[] = {7, 8};
    dialog.ModifyUnmaskFuncs(replaced, 2, false);
    EXPECT_EQ(std::vector<int>(dialog.GetUnmaskFuncs(), dialog.GetUnmaskFuncs() + dialog.GetUnmaskFuncNum()),
              (std::vector<int>{7, 8}));
    dialog.ModifyUnmaskFuncs(nullptr, 0, false);
    dialog.MaskedFuncs(masked, 3);
    EXPECT_EQ(dialog.GetUnmaskFuncNum(), 0);
}

TEST_F(BaseDialogModalTest, DynamicItemsAreRegisteredWhileTheDialogRunsAndThenDropped)
{
    UFuncLibrary::GetInstance()->ResetForTesting();
    ScopedDialogFuncLists lists({5}, {});
    DialogRecorders rec;
    auto item = [](int funcId, int msgIn) {
        UFuncItem f;
        f.SetDynFuncItem(funcId, 9, 0, -10, msgIn, 0, 0, 0, UString("f"), 0, UString(""), true, UString(""));
        return f;
    };
    UFuncItemVec items;
    items.PushBack(item(0x7001, 0x7A01));
    items.PushBack(item(0x7002, 0x7A02));
    items.PushBack(item(0x7003, 0x7A03));
    TestDialog dialog(&m_Main);
    dialog.AddDynFuncItems(items);
    UFuncItemVec drop;
    drop.PushBack(item(0x7002, 0));
    dialog.DeleteDynFuncItems(drop);
    ASSERT_EQ(dialog.GetDynFuncItems().Size(), 2);
    bool registered = false;
    m_Driver.Then([&](UBaseDialog* d) {
        registered = Known(0x7001) && Known(0x7003) && !Known(0x7002);
        d->OnCancel();
    });
    dialog.DoModal();
    EXPECT_TRUE(registered);
    EXPECT_EQ(rec.uiCentre.lists[0], (std::vector<int>{5, 0x7001, 0x7003}));
    EXPECT_FALSE(Known(0x7001));
    EXPECT_EQ(dialog.GetDynFuncItems().Size(), 0);
    UFuncLibrary::GetInstance()->ResetForTesting();
}

TEST_F(BaseDialogModalTest, TheCountersFollowTheScreenTheRunStartedOn)
{
    const int total = RudevUrudev::GetOpenedDialogNumber();
    TestDialog onMain(&m_Main);
    TestDialog onSecond(&m_Second, 200, 100);
    std::vector<int> seen;
    auto note = [&](UBaseDialog*) {
        seen.push_back(RudevUrudev::GetOpenedDialogNumber() - total);
        seen.push_back(UBaseDialog::GetOpenedScreenDialogNumber());
        seen.push_back(UBaseDialog::GetOpenedSecondScreenDialogNumber());
    };
    unsigned long innerResult = 0;
    m_Driver.Then(note)
        .Then(OpenInner(&onSecond, &innerResult))
        .Then(note)
        // Moved to the main screen while open: the second screen's count
        // still goes back down as it closes.
        .Then([&](UBaseDialog* top) {
            top->ResetParent(&m_Main);
            top->OnCancel();
        })
        .Then(note)
        .Then([](UBaseDialog* top) { top->OnCancel(); });
    onMain.DoModal();
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 0, 2, 1, 1, 1, 1, 0}));
    EXPECT_EQ(RudevUrudev::GetOpenedDialogNumber(), total);
    EXPECT_EQ(UBaseDialog::GetOpenedScreenDialogNumber(), 0);
    EXPECT_EQ(UBaseDialog::GetOpenedSecondScreenDialogNumber(), 0);
}

TEST_F(BaseDialogModalTest, TheOpeningTimeFileIsStartedAnewThenAppendedTo)
{
    ScopedTempDir dir;
    const std::string path = dir.Path() + "/opentimes.txt";
    WriteWholeFile(path, "left over from before\n");
    ScopedGuiConfigRoot root("[CONFIG]\nRecordOfOpenDlgTime=" + path + "\n");
    auto run = [&](const char* caption, uint32_t openMs) {
        TestDialog dialog(&m_Main, 400, 300, true, &m_Factory);
        if (caption != nullptr)
            dialog.SetTitle(caption);
        m_Loop.Clock().Advance(openMs);
        m_Driver.Then([](UBaseDialog* d) { d->OnOK(); });
        dialog.DoModal();
    };
    run("First", 12);
    EXPECT_EQ(ReadWholeFile(path), "First : 12 \n");
    run(nullptr, 5);
    run("Second", 40);
    EXPECT_EQ(ReadWholeFile(path), "First : 12 \nSecond : 40 \n");
    // Once removed, the file is not made again.
    std::filesystem::remove(path);
    run("Third", 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(BaseDialogModalTest, AutoReposiPlacesTheDialogOnItsScreen)
{
    m_Main.SetMovingScope(0, 0, 1920, 1000);
    const struct
    {
        int align;
        bool whole;
        short width, height;
        int x, y;
    } cases[] = {
        {0, true, 400, 300, 0, 0},       {1, true, 400, 300, 1520, 0},  {2, true, 400, 300, 760, 390},
        {3, true, 400, 300, 0, 780},     {4, true, 400, 300, 1520, 780}, {4, false, 400, 300, 1520, 700},
        {2, true, 2000, 1200, 0, 0},     {2, true, 401, 301, 759, 389},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.align << " " << c.whole << " " << c.width);
        TestDialog dialog(&m_Main, c.width, c.height);
        dialog.AutoReposi(c.align, c.whole);
        EXPECT_EQ(dialog.GetPosi()->GetX(), c.x);
        EXPECT_EQ(dialog.GetPosi()->GetY(), c.y);
    }
    TestDialog dialog(&m_Main);
    dialog.SetPosi(33, 44);
    dialog.AutoReposi(5, true);
    EXPECT_EQ(dialog.GetPosi()->GetX(), 33);
    EXPECT_EQ(dialog.GetPosi()->GetY(), 44);
}
