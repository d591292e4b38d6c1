/*
 * Installs a strategy that turns message, warning and error prompts into lines of text, which it
 * appends to the recorder under a lock and Shown reads back. Confirmations are answered at once
 * and leave no line.
 */
#pragma once

// Records every box the code under test shows ("message|text|caption",
// "error|text", "warning|text"), from any thread, and shows none. The
// prompt strategy is process-wide: the scope ends with the default one.

#include "UAbstractSelectionPromptStrategy.h"
#include "USelectionPromptManager.h"

#include <mutex>
#include <string>
#include <vector>

class ScopedPromptRecorder
{
public:
    ScopedPromptRecorder() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new Strategy(this)); }
    // Runs before the members are destroyed, so the strategy is replaced while the lock and list
    // it writes to still exist.
    ~ScopedPromptRecorder() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr); }
    ScopedPromptRecorder(const ScopedPromptRecorder&) = delete;
    ScopedPromptRecorder& operator=(const ScopedPromptRecorder&) = delete;

    // Returns a copy taken under the lock, so a test can walk it while other threads still add
    // lines.
    std::vector<std::string> Shown() const
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Shown;
    }

private:
    class Strategy : public UAbstractSelectionPromptStrategy
    {
    public:
        explicit Strategy(ScopedPromptRecorder* owner) : m_pOwner(owner) {}
        void RunMessagePrompt(const char* text, const char* caption) override
        {
            // Text "Saved" with caption "Info" gives "message|Saved|Info"; neither pointer may be
            // null, as both are appended as C strings.
            m_pOwner->Add(std::string("message|") + text + "|" + caption);
        }
        bool RunConfirm(const char*, const char*, const char*, const char*) override { return true; }
        int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 0; }
        void RunWarningPrompt(const char* text) override { m_pOwner->Add(std::string("warning|") + text); }
        void RunErrorPrompt(const char* text) override { m_pOwner->Add(std::string("error|") + text); }

    private:
        ScopedPromptRecorder* m_pOwner;
    };

    void Add(const std::string& line)
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Shown.push_back(line);
    }

    mutable std::mutex m_Lock;
    std::vector<std::string> m_Shown;
};
