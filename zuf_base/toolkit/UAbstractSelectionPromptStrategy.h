#pragma once

#include "ZufBaseExport.h"

// How prompts reach the user. The GUI installs its dialog strategy in the
// selection-prompt manager; lower layers only call the Zuf...Box functions.
// Callers pass texts already translated. A strategy may be called from any
// thread.
class ZUF_BASE_EXPORT UAbstractSelectionPromptStrategy
{
public:
    virtual ~UAbstractSelectionPromptStrategy();

    virtual void RunMessagePrompt(const char* text, const char* caption) = 0;
    // True when the user chose the first button.
    virtual bool RunConfirm(const char* text, const char* caption, const char* firstButton,
                            const char* secondButton) = 0;
    // The answer code of the chosen button.
    virtual int RunConfirmEx(const char* text, const char* caption, const char* firstButton, const char* secondButton,
                             const char* thirdButton) = 0;
    virtual void RunWarningPrompt(const char* text) = 0;
    virtual void RunErrorPrompt(const char* text) = 0;
};
