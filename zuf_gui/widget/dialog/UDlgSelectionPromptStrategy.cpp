/*
 * Shows prompts as boxes from whichever thread asks. Each method first checks the automatic-run
 * flag, then runs the box directly on the main task or wraps it in a task object and blocks until
 * that has run. The automatic answer is therefore given without touching a box or the queue.
 */
#include "UDlgSelectionPromptStrategy.h"

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UTaskConfirmExMsg.h"
#include "UTaskConfirmMsg.h"
#include "UTaskErrorMsg.h"
#include "UTaskMessageMsg.h"
#include "UTaskMsgManager.h"
#include "UTaskWarningMsg.h"
#include "UZufBox.h"
#include "ZufBoxInfo.h"

namespace
{
bool OnMainTask()
{
    return OS_Current_Task_Id() == RudevUrudev::GetMainTaskThreadID();
}

// Hands the task to the main task and waits until it has run; false when
// it could not be queued (it then did not run).
bool RunOnMainTask(UTaskMessage& task)
{
    // The wait is essential: the task lives on the caller's stack, and its result is read after
    // this returns.
    return UTaskMsgManager::PutTask(&task, true);
}
} // namespace

UDlgSelectionPromptStrategy::UDlgSelectionPromptStrategy() = default;

UDlgSelectionPromptStrategy::~UDlgSelectionPromptStrategy() = default;

void UDlgSelectionPromptStrategy::RunMessagePrompt(const char* text, const char* title)
{
    if (ZufBoxInfo::GetAutoRunState())
        return;
    if (OnMainTask())
    {
        UZufBox::Message(text, title);
        return;
    }
    UTaskMessageMsg task(text, title);
    RunOnMainTask(task);
}

bool UDlgSelectionPromptStrategy::RunConfirm(const char* text, const char* title, const char* okCaption,
                                             const char* cancelCaption)
{
    if (ZufBoxInfo::GetAutoRunState())
        return true;
    // On the main task the box is called directly, as queueing and waiting would make that task
    // wait for itself.
    if (OnMainTask())
        return UZufBox::Confirm(text, title, okCaption, cancelCaption);
    UTaskConfirmMsg task(text, title, okCaption, cancelCaption);
    // The result is read only if the task ran; otherwise the answer is false.
    return RunOnMainTask(task) && task.GetResult();
}

int UDlgSelectionPromptStrategy::RunConfirmEx(const char* text, const char* title, const char* yesCaption,
                                              const char* noCaption, const char* cancelCaption)
{
    // 1 is Yes, matching the true that RunConfirm gives.
    if (ZufBoxInfo::GetAutoRunState())
        return 1;
    if (OnMainTask())
        return UZufBox::ConfirmEx(text, title, yesCaption, noCaption, cancelCaption);
    UTaskConfirmExMsg task(text, title, yesCaption, noCaption, cancelCaption);
    return RunOnMainTask(task) ? task.GetResult() : 0;
}

void UDlgSelectionPromptStrategy::RunWarningPrompt(const char* text)
{
    if (ZufBoxInfo::GetAutoRunState())
        return;
    if (OnMainTask())
    {
        UZufBox::Warning(text);
        return;
    }
    UTaskWarningMsg task(text);
    RunOnMainTask(task);
}

void UDlgSelectionPromptStrategy::RunErrorPrompt(const char* text)
{
    if (ZufBoxInfo::GetAutoRunState())
        return;
    if (OnMainTask())
    {
        UZufBox::Error(text);
        return;
    }
    UTaskErrorMsg task(text);
    RunOnMainTask(task);
}
