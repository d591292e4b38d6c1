// The modal run of the base dialog through the real inner loop: how each
// way of ending it sets the result, the refusal to run without a system
// state, nested dialogs, the requests to the UI centre and the button
// manager, the open-dialog counters and the opening-time file.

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

#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int kOk = 0x1004001;
constexpr int kCancel = 0x1004002;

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
        {"OK button", ModalDriver::Press(kOk), kOk},
        {"Cancel button", ModalDriver::Press(kCancel), kCancel},
        {"Escape", ModalDriver::Publish(0x1000008), kCancel},
        {"close", ModalDriver::Publish(0x1000007), kCancel},
        {"power off", ModalDriver::Publish(0x100004F), kCancel},
        {"EndDialog", [](UBaseDialog* d) { static_cast<TestDialog*>(d)->EndDialog(0x4711); }, 0x4711},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestDialog dialog(&m_Main);
        new UButton(&dialog, kOk, 10, 60, 60, 30);
        new UButton(&dialog, kCancel, 100, 60, 60, 30);
        m_Driver.Then(c.step);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(m_Driver.ScriptDone());
        EXPECT_FALSE(dialog.IsVisible());
    }
}

TEST_F(BaseDialogModalTest, PowerOffIsAnsweredWithOneAndReachesOnlyTheTopmostDialog)
{
    PublishRecorder older({0x100004F});
    TestDialog dialog(&m_Main);
    long long answer = 0;
    m_Driver.Then([&](UBaseDialog* d) { answer = d->PublishMessage(0x100004F, 0, 0); });
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancel));
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(older.m_Received.empty());
}

TEST_F(BaseDialogModalTest, WithoutASystemStateNothingShowsAndNoSubscriptionIsLeft)
{
    PublishRecorder escape({0x1000008});
    m_Driver.SetSysState(0);
    TestDialog dialog(&m_Main);
    PublishRecorder shown({0x1000051});
    EXPECT_EQ(dialog.DoModal(), static_cast<unsigned long>(kCancel));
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
    EXPECT_EQ(innerResult, static_cast<unsigned long>(kCancel));
    EXPECT_EQ(m_Driver.Ended(), (std::vector<UBaseDialog*>{&inner, &outer}));
}

TEST_F(BaseDialogModalTest, APublishedCloseEndsBothAndAQueuedOneOnlyTheInner)
{
    {
        TestDialog outer(&m_Main);
        TestDialog inner(&m_Main, 200, 100);
        unsigned long innerResult = 0;
        m_Driver.Then(OpenInner(&inner, &innerResult)).Then(ModalDriver::Publish(0x1000007));
        EXPECT_EQ(outer.DoModal(), static_cast<unsigned long>(kCancel));
        EXPECT_EQ(innerResult, static_cast<unsigned long>(kCancel));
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
        EXPECT_EQ(innerResult, static_cast<unsigned long>(kCancel));
        EXPECT_TRUE(outerRanOn);
    }
}

TEST_F(BaseDialogModalTest, AResetCancelsEveryDialogInnermostFirstAndRunsAfterTheLoops)
{
    TestDialog outer(&m_Main);
    TestDialog inner(&m_Main, 200, 100);
    unsigned long innerResult = 0;
    m_Driver.Then(OpenInner(&inner, &innerResult)).Then(ModalDriver::Post(0x1000001, 0x1000005));
    EXPECT_EQ(outer.DoModal(), static_cast<unsigned long>(kCancel));
    EXPECT_EQ(innerResult, static_cast<unsigned long>(kCancel));
    EXPECT_EQ(m_Driver.Ended(), (std::vector<UBaseDialog*>{&inner, &outer}));
    // Still queued: the loop that opened the outer dialog carries it out.
    EXPECT_TRUE(m_Driver.openAtReset.empty());
    m_Driver.Process();
    EXPECT_EQ(m_Driver.openAtReset, (std::vector<UBaseDialog*>{nullptr}));
}
