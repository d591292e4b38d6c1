#pragma once

// A prompt strategy for the file dialogs' tests: every box the code under
// test shows is recorded ("confirm|text|title", "error|text", ...) and the
// confirmations are answered from a queue the test fills (yes when the
// queue is empty; an empty queue at a confirmation is noted). The strategy
// is process-wide: the scope ends with the default one.

#include "UAbstractSelectionPromptStrategy.h"
#include "USelectionPromptManager.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

class ScriptedPrompts
{
public:
    ScriptedPrompts() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new Strategy(this)); }
    ~ScriptedPrompts() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr); }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // The next confirmations answer these, in order.
    ScriptedPrompts& Answer(bool yes)
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Answers.push_back(yes);
        return *this;
    }
    std::vector<std::string> Shown() const
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Shown;
    }
    // The shown boxes, forgotten afterwards.
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        std::vector<std::string> out;
        out.swap(m_Shown);
        return out;
    }
    // Confirmations asked while the queue was empty.
    int Unscripted() const
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_nUnscripted;
    }
    size_t Unanswered() const
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Answers.size();
    }

private:
    class Strategy : public UAbstractSelectionPromptStrategy
    {
    public:
        explicit Strategy(ScriptedPrompts* owner) : m_pOwner(owner) {}
        void RunMessagePrompt(const char* text, const char* caption) override
        {
            m_pOwner->Add("message|" + Str(text) + "|" + Str(caption));
        }
        bool RunConfirm(const char* text, const char* caption, const char* yes, const char* no) override
        {
            m_pOwner->Add("confirm|" + Str(text) + "|" + Str(caption) + "|" + Str(yes) + "|" + Str(no));
            return m_pOwner->Next();
        }
        int RunConfirmEx(const char* text, const char* caption, const char*, const char*, const char*) override
        {
            m_pOwner->Add("confirmex|" + Str(text) + "|" + Str(caption));
            return m_pOwner->Next() ? 0 : 1;
        }
        void RunWarningPrompt(const char* text) override { m_pOwner->Add("warning|" + Str(text)); }
        void RunErrorPrompt(const char* text) override { m_pOwner->Add("error|" + Str(text)); }

    private:
        static std::string Str(const char* text) { return text != nullptr ? text : "<null>"; }
        ScriptedPrompts* m_pOwner;
    };

    void Add(const std::string& line)
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Shown.push_back(line);
    }
    bool Next()
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        if (m_Answers.empty())
        {
            ++m_nUnscripted;
            return true;
        }
        const bool yes = m_Answers.front();
        m_Answers.pop_front();
        return yes;
    }

    mutable std::mutex m_Lock;
    std::deque<bool> m_Answers;
    std::vector<std::string> m_Shown;
    int m_nUnscripted = 0;
};
