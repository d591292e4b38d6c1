#pragma once

#include "UAbstractSelectionPromptStrategy.h"
#include "ZufGuiExport.h"

// The prompts of the framework's box functions shown as the common boxes.
// It works from any thread: on the main task the box runs at once, from
// another thread it is handed to the main task, and the caller waits until
// the box is answered. While ZufBoxInfo's automatic-run flag is set nothing
// is shown and confirmations answer yes. A host that wants the boxes
// installs it (USelectionPromptManager::SetSelectionPromptStrategy).
class ZUF_GUI_EXPORT UDlgSelectionPromptStrategy : public UAbstractSelectionPromptStrategy
{
public:
    UDlgSelectionPromptStrategy();
    ~UDlgSelectionPromptStrategy() override;

    void RunMessagePrompt(const char* text, const char* title) override;
    // True when OK was chosen. A box that could not reach the main task
    // (no task manager or a full queue) counts as Cancel.
    bool RunConfirm(const char* text, const char* title, const char* okCaption, const char* cancelCaption) override;
    // 1 Yes, -1 No, 0 Cancel (also when the box could not reach the main
    // task).
    int RunConfirmEx(const char* text, const char* title, const char* yesCaption, const char* noCaption,
                     const char* cancelCaption) override;
    void RunWarningPrompt(const char* text) override;
    void RunErrorPrompt(const char* text) override;
};
