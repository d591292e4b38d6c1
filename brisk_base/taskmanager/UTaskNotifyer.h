#pragma once

#include "BriskBaseExport.h"
#include "UTaskTypes.h"

#include <string>

class UFakeTaskObject;
class UPatientTaskInfo;
class UTaskObject;

// Shows work done outside the task tree as a fake task in the task list.
// A client derives from it to answer cancel and retry requests.
class BRISK_BASE_EXPORT UTaskNotifyer
{
public:
    UTaskNotifyer();
    virtual ~UTaskNotifyer();
    UTaskNotifyer(const UTaskNotifyer&) = delete;
    UTaskNotifyer& operator=(const UTaskNotifyer&) = delete;

    virtual bool AskCancel();
    virtual bool NotifyCanceled();
    virtual bool NotifyRetry();

    void NotifyProgress(ENUM_UTASK_STATE state, double percent, const char* text);
    void SetTaskInfo(UPatientTaskInfo& info);
    void SetTaskPorp(bool canCancel, bool canRetry);
    void SetTaskType(const std::string& type);
    UTaskObject* GetFakeTask() const;

private:
    friend class UFakeTaskObject;
    // The fake task was canceled: forget it, then answer NotifyCanceled.
    bool TaskCancel();
    void ForgetFakeTask() { m_pFakeTask = nullptr; }

    UFakeTaskObject* m_pFakeTask;
};
