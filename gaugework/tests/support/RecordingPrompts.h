/*
 * The constructor installs a Strategy that writes each prompt into m_vecPrompts through a pointer,
 * and the destructor takes it out again. Prompts are answered at once, so the code under test
 * never waits for a user.
 */
#pragma once

// Records the message boxes the code under test shows (ZufMessageBox,
// ZufWarningBox, ...) instead of showing them; the prompt strategy is put
// back to the default afterwards.

#include "UAbstractSelectionPromptStrategy.h"
#include "USelectionPromptManager.h"

#include <string>
#include <vector>

namespace meas_test
{
class ScopedRecordingPrompts
{
public:
    struct Prompt
    {
        std::string strKind;
        std::string strText;
        std::string strCaption;
        bool operator==(const Prompt&) const = default;
    };

    ScopedRecordingPrompts()
    {
        // The strategy keeps the address of m_vecPrompts, which is already constructed when this
        // body runs.
        USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new Strategy(&m_vecPrompts));
    }
    // The strategy in place before is not remembered, so scopes must not be nested: the end of the
    // inner one would also stop the outer one's recording.
    ~ScopedRecordingPrompts() { USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr); }
    ScopedRecordingPrompts(const ScopedRecordingPrompts&) = delete;
    ScopedRecordingPrompts& operator=(const ScopedRecordingPrompts&) = delete;

    const std::vector<Prompt>& Prompts() const { return m_vecPrompts; }
    void Clear() { m_vecPrompts.clear(); }

private:
    class Strategy : public UAbstractSelectionPromptStrategy
    {
    public:
        explicit Strategy(std::vector<Prompt>* p_sink) : m_pSink(p_sink) {}
        void RunMessagePrompt(const char* text, const char* caption) override
        {
            // Null becomes "" because a std::string must not be built from a null pointer.
            m_pSink->push_back({"message", text != nullptr ? text : "", caption != nullptr ? caption : ""});
        }
        bool RunConfirm(const char* text, const char* caption, const char*, const char*) override
        {
            m_pSink->push_back({"confirm", text != nullptr ? text : "", caption != nullptr ? caption : ""});
            // The code under test takes its not-confirmed path.
            return false;
        }
        int RunConfirmEx(const char* text, const char* caption, const char*, const char*, const char*) override
        {
            // Noted with the same kind as RunConfirm, and the button texts are dropped, so the
            // list does not tell the two apart.
            m_pSink->push_back({"confirm", text != nullptr ? text : "", caption != nullptr ? caption : ""});
            return 0;
        }
        void RunWarningPrompt(const char* text) override { m_pSink->push_back({"warning", text != nullptr ? text : "", ""}); }
        void RunErrorPrompt(const char* text) override { m_pSink->push_back({"error", text != nullptr ? text : "", ""}); }

    private:
        std::vector<Prompt>* m_pSink;
    };

    std::vector<Prompt> m_vecPrompts;
};
} // namespace meas_test
