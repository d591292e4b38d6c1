#pragma once

#include "UAbstractSelectionPromptStrategy.h"

// The strategy in force until the GUI installs its own (and in programs that
// have no GUI at all): it shows nothing, confirms every question with the
// first button and answers extended confirmations with 0. Internal to the
// library.
class UDefaultSelectionPromptStrategy : public UAbstractSelectionPromptStrategy
{
public:
    void RunMessagePrompt(const char* text, const char* caption) override;
    bool RunConfirm(const char* text, const char* caption, const char* firstButton, const char* secondButton) override;
    int RunConfirmEx(const char* text, const char* caption, const char* firstButton, const char* secondButton,
                     const char* thirdButton) override;
    void RunWarningPrompt(const char* text) override;
    void RunErrorPrompt(const char* text) override;
};
