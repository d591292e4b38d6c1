#pragma once

// Records every message box the code under test shows and answers its
// questions as the test chose. ScopedPromptRecorder installs one in the
// selection-prompt manager and puts the default strategy back when it goes.

#include "UAbstractSelectionPromptStrategy.h"
#include "USelectionPromptManager.h"

#include <string>
#include <vector>

struct PromptRecord
{
    // "message|text|caption", "confirm|text|caption|yes|no", "warning|text",
    // "error|text", "confirmEx|..."
    std::vector<std::string> calls;
    bool confirmAnswer = true;
};

class RecordingPromptStrategy : public UAbstractSelectionPromptStrategy
{
public:
    explicit RecordingPromptStrategy(PromptRecord* p_record) : m_pRecord(p_record) {}

    void RunMessagePrompt(const char* text, const char* caption) override
    {
        m_pRecord->calls.push_back("message|" + Str(text) + "|" + Str(caption));
    }
    bool RunConfirm(const char* text, const char* caption, const char* first, const char* second) override
    {
        m_pRecord->calls.push_back("confirm|" + Str(text) + "|" + Str(caption) + "|" + Str(first) + "|" + Str(second));
        return m_pRecord->confirmAnswer;
    }
    int RunConfirmEx(const char* text, const char* caption, const char* first, const char* second,
                     const char* third) override
    {
        m_pRecord->calls.push_back("confirmEx|" + Str(text) + "|" + Str(caption) + "|" + Str(first) + "|" +
                                   Str(second) + "|" + Str(third));
        return 0;
    }
    void RunWarningPrompt(const char* text) override { m_pRecord->calls.push_back("warning|" + Str(text)); }
    void RunErrorPrompt(const char* text) override { m_pRecord->calls.push_back("error|" + Str(text)); }

private:
    static std::string Str(const char* text) { return text ? text : "(null)"; }
    PromptRecord* m_pRecord;
};

class ScopedPromptRecorder
{
public:
    ScopedPromptRecorder()
    {
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new RecordingPromptStrategy(&m_Record));
    }
    ~ScopedPromptRecorder() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr); }
    ScopedPromptRecorder(const ScopedPromptRecorder&) = delete;
    ScopedPromptRecorder& operator=(const ScopedPromptRecorder&) = delete;

    std::vector<std::string>& Calls() { return m_Record.calls; }
    void Answer(bool b_confirm) { m_Record.confirmAnswer = b_confirm; }

private:
    PromptRecord m_Record;
};
