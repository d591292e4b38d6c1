#pragma once

#include "ZufBaseExport.h"

#include <atomic>

class UAbstractSelectionPromptStrategy;

// The seam between code that must tell the user something or ask a yes/no
// question and the GUI that shows it: one replaceable strategy, used by the
// Zuf...Box functions below. Until a strategy is installed the default one
// answers without showing anything.
//
// The strategy is meant to be installed once, during start-up; replacing it
// while another thread is inside a prompt is not supported.
class ZUF_BASE_EXPORT USelectionPromptManager
{
public:
    // The single manager, made with a default strategy on first use.
    static USelectionPromptManager* Instance();

    USelectionPromptManager(const USelectionPromptManager&) = delete;
    USelectionPromptManager& operator=(const USelectionPromptManager&) = delete;
    virtual ~USelectionPromptManager();

    // Takes ownership of strategy and deletes the one it replaces; null puts
    // a new default strategy in place. Installing the current strategy again
    // changes nothing.
    void SetSelectionPromptStrategy(UAbstractSelectionPromptStrategy* strategy);
    // Never null.
    UAbstractSelectionPromptStrategy* GetSelectionPromptStrategy() const;

private:
    USelectionPromptManager();

    static USelectionPromptManager* mInstance;

    std::atomic<UAbstractSelectionPromptStrategy*> m_pStrategy;
};

#ifdef __cplusplus
extern "C" {
#endif

// Each forwards its arguments unchanged to the installed strategy.
ZUF_BASE_EXPORT void ZufMessageBox(const char* text, const char* caption);
ZUF_BASE_EXPORT bool ZufConfirmBox(const char* text, const char* caption, const char* firstButton,
                                   const char* secondButton);
ZUF_BASE_EXPORT int ZufConfirmExBox(const char* text, const char* caption, const char* firstButton,
                                    const char* secondButton, const char* thirdButton);
ZUF_BASE_EXPORT void ZufWarningBox(const char* text);
ZUF_BASE_EXPORT void ZufErrorBox(const char* text);

#ifdef __cplusplus
}
#endif
