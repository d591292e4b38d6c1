// Selection prompts and message boxes through the replaceable strategy, and
// the default task message that uses them.

#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "USelectionPromptManager.h"
#include "UTaskMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
// What a recording strategy saw, kept outside it so that tests can read it
// after the manager deleted the strategy.
struct PromptLog
{
    // One entry per box call, in call order, with the fields joined by '|', so a single vector
    // comparison checks order, arguments and the absence of extra calls.
    std::vector<std::string> calls;
    // Counts destructor runs, which makes ownership visible: 0 while the strategy is installed, 1
    // once the manager has let it go.
    int deleted = 0;
};

// Building a std::string from a null pointer is undefined, so a null argument is logged as
// "(null)" and stays distinct from an empty text.
std::string Str(const char* text)
{
    return text ? text : "(null)";
}

// Logs each call as one line and answers with the values fixed at construction. The log is
// borrowed and is written to even in the destructor, so it has to outlive the strategy.
class RecordingStrategy : public UAbstractSelectionPromptStrategy
{
public:
    RecordingStrategy(PromptLog* log, bool confirm, int confirmEx) : m_pLog(log), m_Confirm(confirm), m_ConfirmEx(confirmEx)
    {
    }
    ~RecordingStrategy() override { ++m_pLog->deleted; }

    void RunMessagePrompt(const char* text, const char* caption) override
    {
        m_pLog->calls.push_back("message|" + Str(text) + "|" + Str(caption));
    }
    bool RunConfirm(const char* text, const char* caption, const char* first, const char* second) override
    {
        m_pLog->calls.push_back("confirm|" + Str(text) + "|" + Str(caption) + "|" + Str(first) + "|" + Str(second));
        return m_Confirm;
    }
    int RunConfirmEx(const char* text, const char* caption, const char* first, const char* second,
                     const char* third) override
    {
        m_pLog->calls.push_back("confirmEx|" + Str(text) + "|" + Str(caption) + "|" + Str(first) + "|" +
                                Str(second) + "|" + Str(third));
        return m_ConfirmEx;
    }
    void RunWarningPrompt(const char* text) override { m_pLog->calls.push_back("warning|" + Str(text)); }
    void RunErrorPrompt(const char* text) override { m_pLog->calls.push_back("error|" + Str(text)); }

private:
    PromptLog* m_pLog;
    bool m_Confirm;
    int m_ConfirmEx;
};
} // namespace

// Relies on no recording strategy being installed. The manager is shared by the process, so the
// other tests here each finish by installing null, which brings the default back.
TEST(SelectionPrompt, TheDefaultStrategyAnswersWithoutShowingAnything)
{
    auto* manager = USelectionPromptManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, USelectionPromptManager::Instance());
    ASSERT_NE(manager->GetSelectionPromptStrategy(), nullptr);
    EXPECT_TRUE(ZufConfirmBox("Delete?", "Confirm", "Yes", "No"));
    EXPECT_EQ(ZufConfirmExBox("Save?", "Confirm", "Yes", "No", "Cancel"), 0);
    ZufMessageBox("text", "caption");
    ZufWarningBox("warning");
    ZufErrorBox("error");
    ZufMessageBox(nullptr, nullptr);
    EXPECT_TRUE(ZufConfirmBox(nullptr, nullptr, nullptr, nullptr));
}

TEST(SelectionPrompt, EveryBoxForwardsItsArgumentsUnchanged)
{
    PromptLog log;
    // The manager owns the strategy from here on, which is why the test has no delete of its own.
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new RecordingStrategy(&log, false, 2));
    ZufMessageBox("Scan finished", "Info");
    // The recorder answers false and 2 where the default answers true and 0, so these results can
    // only have come from the recorder.
    EXPECT_FALSE(ZufConfirmBox("Delete the exam?", "Confirm", "Yes#01", "No#01"));
    EXPECT_EQ(ZufConfirmExBox("Save the report?", "Confirm", "Save", "Discard", "Cancel"), 2);
    ZufWarningBox("Probe is hot");
    ZufErrorBox("Disk full");
    const std::vector<std::string> expected = {
        "message|Scan finished|Info",
        "confirm|Delete the exam?|Confirm|Yes#01|No#01",
        "confirmEx|Save the report?|Confirm|Save|Discard|Cancel",
        "warning|Probe is hot",
        "error|Disk full",
    };
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(log.deleted, 0);
    // Must happen before log leaves scope, because the strategy increments log.deleted while it is
    // being destroyed.
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
    EXPECT_EQ(log.deleted, 1);
}

TEST(SelectionPrompt, ReplacingAStrategyDeletesTheOldOne)
{
    auto* manager = USelectionPromptManager::Instance();
    PromptLog first, second;
    auto* a = new RecordingStrategy(&first, true, 1);
    manager->SetSelectionPromptStrategy(a);
    EXPECT_EQ(manager->GetSelectionPromptStrategy(), a);
    manager->SetSelectionPromptStrategy(new RecordingStrategy(&second, false, 5));
    EXPECT_EQ(first.deleted, 1);
    // 5 is the second strategy's fixed answer. The first one is already deleted by now, and its
    // log must show that nothing was routed to it.
    EXPECT_EQ(ZufConfirmExBox("", "", "", "", ""), 5);
    EXPECT_TRUE(first.calls.empty());

    manager->SetSelectionPromptStrategy(nullptr);
    EXPECT_EQ(second.deleted, 1);
    UAbstractSelectionPromptStrategy* fallback = manager->GetSelectionPromptStrategy();
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(ZufConfirmBox("", "", "", "")) << "a new default strategy answers again";
    EXPECT_EQ(ZufConfirmExBox("", "", "", "", ""), 0);
    // Just the call that answered 5 is logged. The two made after the removal went to the default
    // strategy.
    EXPECT_EQ(second.calls.size(), 1u);
}

TEST(SelectionPrompt, InstallingTheCurrentStrategyAgainKeepsIt)
{
    auto* manager = USelectionPromptManager::Instance();
    PromptLog log;
    auto* s = new RecordingStrategy(&log, false, 3);
    manager->SetSelectionPromptStrategy(s);
    // The manager has to notice that it already holds this pointer. Deleting the old strategy
    // without comparing would leave it holding a destroyed object, and the next box would call
    // into it.
    manager->SetSelectionPromptStrategy(s);
    EXPECT_EQ(log.deleted, 0);
    EXPECT_EQ(manager->GetSelectionPromptStrategy(), s);
    EXPECT_EQ(ZufConfirmExBox("", "", "", "", ""), 3);
    manager->SetSelectionPromptStrategy(nullptr);
    EXPECT_EQ(log.deleted, 1);
}

TEST(SelectionPrompt, PromptsComeFromOtherThreadsToo)
{
    PromptLog log;
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new RecordingStrategy(&log, true, 0));
    bool answer = false;
    // The join comes before answer and log are read, so the test needs no lock around either of
    // them.
    std::thread([&answer] { answer = ZufConfirmBox("From a worker", "Confirm", "Yes", "No"); }).join();
    EXPECT_TRUE(answer);
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0], "confirm|From a worker|Confirm|Yes|No");
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
}

TEST(SelectionPrompt, ThePlainTaskMessageShowsATranslatedWarningBox)
{
    ScopedNlsTable nls;
    PromptLog log;
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new RecordingStrategy(&log, true, 0));
    {
        UTaskMessage task;
        task();
    }
    static const char block[] = "Warning\0Avertissement\0";
    // The table is a run of source and translation texts, each ended by a zero byte. The literal
    // has 7 + 1 + 13 + 1 = 22 such bytes plus the terminator the language adds, and the "- 1"
    // leaves that last one out.
    NLSSetup(block, sizeof(block) - 1);
    {
        UTaskMessage task;
        task();
    }
    // The same task runs before and after the table is set up. Its caption changes from "Warning"
    // to "Avertissement", while the text "UTaskMessage" has no entry and stays as it is.
    const std::vector<std::string> expected = {"message|UTaskMessage|Warning", "message|UTaskMessage|Avertissement"};
    EXPECT_EQ(log.calls, expected);
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
}
