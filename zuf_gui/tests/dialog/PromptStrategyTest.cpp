// The framework's boxes through the dialog prompt strategy: the answers of
// the confirmation boxes, the titles of the notice boxes, the automatic-run
// flag, the notice boxes with no creator, and a prompt from a worker
// thread waiting for the answer given on the main task.

#include "CommonBoxTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UDlgSelectionPromptStrategy.h"
#include "UMessage.h"
#include "UTaskMsgManager.h"
#include "UZufBox.h"
#include "ZufBoxInfo.h"
#include "ZufBoxInfoEx.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kPromptYes = 0x100402C;
constexpr int kPromptNo = 0x100402D;
constexpr int kEscapeMessage = 0x1000008;

// Both automatic-run flags are class-wide: each test leaves them cleared.
class PromptStrategyTest : public CommonBoxTest
{
protected:
    void TearDown() override
    {
        ZufBoxInfo::SetAutoRunState(false);
        ZufBoxInfoEx::SetAutoRunState(false);
        CommonBoxTest::TearDown();
    }

    UDlgSelectionPromptStrategy m_Strategy;
};

// Answers every request with a fixed code, as a foreign creator might.
class OddCreator : public UObject
{
public:
    explicit OddCreator(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override { msg->Result = 7; }
};
} // namespace

TEST_F(PromptStrategyTest, ConfirmationsAnswerWhatThePressedButtonMeans)
{
    // The two-button box: OK and Cancel.
    m_Driver.Then(ModalDriver::Press(kOkButton));
    EXPECT_TRUE(m_Strategy.RunConfirm("Go on?", "Scan", "Yes", "No"));
    m_Driver.Then(ModalDriver::Press(kCancelButton));
    EXPECT_FALSE(m_Strategy.RunConfirm("Go on?", "Scan", "Yes", "No"));
    // The three-button box: Yes, No, Cancel and Escape.
    const struct
    {
        ModalDriver::Step answer;
        int result;
    } three[] = {{ModalDriver::Press(kPromptYes), 1},
                 {ModalDriver::Press(kPromptNo), -1},
                 {ModalDriver::Press(kCancelButton), 0},
                 {ModalDriver::Publish(kEscapeMessage), 0}};
    for (const auto& c : three)
    {
        SCOPED_TRACE(c.result);
        m_Driver.Then(c.answer);
        EXPECT_EQ(m_Strategy.RunConfirmEx("Save?", "Report", "Save", "Discard", "Back"), c.result);
        EXPECT_TRUE(m_Driver.ScriptDone());
    }
    EXPECT_EQ(m_Driver.Ended().size(), 6u);
}

TEST_F(PromptStrategyTest, NoticePromptsShowTheirTitles)
{
    const struct
    {
        std::function<void(UDlgSelectionPromptStrategy&)> prompt;
        const char* icon;
        const char* title;
    } cases[] = {
        {[](UDlgSelectionPromptStrategy& s) { s.RunMessagePrompt("Stored.", "Archive"); }, "message", "Archive"},
        {[](UDlgSelectionPromptStrategy& s) { s.RunWarningPrompt("Stored."); }, "warning", "Warning"},
        {[](UDlgSelectionPromptStrategy& s) { s.RunErrorPrompt("Stored."); }, "error", "Error"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        SeenBox seen;
        m_Driver.Then(Note(&seen)).Then(ModalDriver::Press(kOkButton));
        c.prompt(m_Strategy);
        EXPECT_TRUE(m_Driver.ScriptDone());
        EXPECT_EQ(seen.icon, BoxIcon(c.icon));
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.text, "Stored.");
    }
}

TEST_F(PromptStrategyTest, OnlyTheBoxInfoAutomaticRunFlagAnswersWithoutABox)
{
    ZufBoxInfo::SetAutoRunState(true);
    EXPECT_TRUE(ZufBoxInfo::GetAutoRunState());
    EXPECT_TRUE(m_Strategy.RunConfirm("Go on?", "Scan", "Yes", "No"));
    EXPECT_EQ(m_Strategy.RunConfirmEx("Save?", "Report", "Save", "Discard", "Back"), 1);
    m_Strategy.RunMessagePrompt("Stored.", "Archive");
    m_Strategy.RunWarningPrompt("Stored.");
    m_Strategy.RunErrorPrompt("Stored.");
    EXPECT_TRUE(m_Driver.Ended().empty());
    ZufBoxInfo::SetAutoRunState(false);
    // The three-button description's own flag changes nothing.
    ZufBoxInfoEx::SetAutoRunState(true);
    EXPECT_TRUE(ZufBoxInfoEx::GetAutoRunState());
    m_Driver.Then(ModalDriver::Press(kPromptNo));
    EXPECT_EQ(m_Strategy.RunConfirmEx("Save?", "Report", "Save", "Discard", "Back"), -1);
    m_Driver.Then(ModalDriver::Press(kCancelButton));
    EXPECT_FALSE(m_Strategy.RunConfirm("Go on?", "Scan", "Yes", "No"));
    EXPECT_EQ(m_Driver.Ended().size(), 2u);
}

TEST_F(PromptStrategyTest, WithNoCreatorTheNoticesShowNothingAndFreeTheirDescriptions)
{
    const int saved = RudevUrudev::GetCommonDlgCreaterId();
    // No object holds this id; the leak checker sees a description left.
    RudevUrudev::SetCommonDlgCreaterId(0x7FFF0);
    UZufBox::Message("Stored.", "Archive");
    UZufBox::Warning("Stored.");
    UZufBox::Error("Stored.");
    EXPECT_FALSE(UZufBox::Confirm("Go on?", "Scan", "Yes", "No"));
    RudevUrudev::SetCommonDlgCreaterId(saved);
    EXPECT_TRUE(m_Driver.Ended().empty());
}

TEST_F(PromptStrategyTest, AnUnknownThreeButtonAnswerIsReportedAndCountsAsCancel)
{
    const int saved = RudevUrudev::GetCommonDlgCreaterId();
    OddCreator creator(0x7FFF1);
    RudevUrudev::SetCommonDlgCreaterId(0x7FFF1);
    ScopedAssertRecorder asserts;
    EXPECT_EQ(UZufBox::ConfirmEx("Save?", "Report", "Save", "Discard", "Back"), 0);
    RudevUrudev::SetCommonDlgCreaterId(saved);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"false"}));
}

TEST_F(PromptStrategyTest, AConfirmationFromAWorkerReturnsOnlyAfterTheMainTaskAnswered)
{
    UTaskMsgManager tasks(nullptr, 8);
    std::atomic<bool> returned{false};
    bool answeredWhileWaiting = false;
    bool result = false;
    m_Driver.Then([&](UBaseDialog*) { answeredWhileWaiting = !returned.load(); })
        .Then(ModalDriver::Press(kOkButton));
    std::thread worker([&] {
        result = m_Strategy.RunConfirm("Go on?", "Scan", "Yes", "No");
        returned.store(true);
    });
    // The main task's ticks run the queued box; the script answers it.
    UMessage tick{};
    tick.Message = UTaskMsgManager::MSG_TIME_TICK;
    while (m_Driver.Ended().empty())
    {
        tasks.HandleSyncMessage(&tick);
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_TRUE(answeredWhileWaiting);
    EXPECT_TRUE(returned.load());
    EXPECT_TRUE(result);
    EXPECT_EQ(m_Driver.Ended().size(), 1u);
}
