/*
 * Stands in for outside work by registering a fake task with the manager and forwarding progress,
 * info, type and properties to it. The pointer becomes null on refusal, cancel or ForgetFakeTask,
 * and from then on the forwarding calls do nothing.
 */
#include "UTaskNotifyer.h"

#include "UFakeTaskObject.h"
#include "UInfoHandlerStrategy.h"
#include "UTaskInfo.h"
#include "UTaskMng.h"

UTaskNotifyer::UTaskNotifyer() : m_pFakeTask(new UFakeTaskObject(this))
{
    m_pFakeTask->SetTaskPorp(false, false, false);
    UFakeTaskObject* fake = m_pFakeTask;
    if (!UTaskMng::GetInstance()->RegisterTask(fake, *UDefaultInfoHandlerStartegy::m_pStrategy))
        m_pFakeTask = nullptr; // refused and deleted by the manager
}

UTaskNotifyer::~UTaskNotifyer()
{
    // The fake task can outlive this object, so its link back is cut first.
    if (m_pFakeTask)
        m_pFakeTask->DetachNotifyer();
    m_pFakeTask = nullptr;
}

bool UTaskNotifyer::AskCancel() { return false; }
bool UTaskNotifyer::NotifyCanceled() { return true; }
bool UTaskNotifyer::NotifyRetry() { return true; }

void UTaskNotifyer::NotifyProgress(ENUM_UTASK_STATE state, double percent, const char* text)
{
    if (m_pFakeTask)
        m_pFakeTask->NotifyProgress(state, text, percent, nullptr);
}

void UTaskNotifyer::SetTaskInfo(UPatientTaskInfo& info)
{
    if (!m_pFakeTask)
        return;
    UTaskInfo* copy = info.Clone();
    if (copy)
    {
        // The copy takes on the fake task's identity, so that its reports are filed under the
        // registered id.
        copy->SetTaskID(m_pFakeTask->GetTaskID());
        copy->SetInfoType(m_pFakeTask->GetTaskType());
        copy->SetLayerInfo(m_pFakeTask->GetLayerInfo());
    }
    m_pFakeTask->SetOutPutInfo(copy);
}

void UTaskNotifyer::SetTaskPorp(bool canCancel, bool canRetry)
{
    if (m_pFakeTask)
        m_pFakeTask->SetTaskPorp(canCancel, false, canRetry);
}

void UTaskNotifyer::SetTaskType(const std::string& type)
{
    if (m_pFakeTask)
        m_pFakeTask->SetTaskType(type);
}

UTaskObject* UTaskNotifyer::GetFakeTask() const { return m_pFakeTask; }

bool UTaskNotifyer::TaskCancel()
{
    // Cleared before the client is called, so calls it makes from NotifyCanceled no longer reach
    // the canceled task.
    m_pFakeTask = nullptr;
    return NotifyCanceled();
}
