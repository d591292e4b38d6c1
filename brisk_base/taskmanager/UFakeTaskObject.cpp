#include "UFakeTaskObject.h"

#include "UInfoHandlerStrategy.h"
#include "UTaskNotifyer.h"
#include "UTaskStateNotify.h"

UFakeTaskObject::UFakeTaskObject(UTaskNotifyer* notifyer)
    : UTaskObject(nullptr, UDefaultInfoHandlerStartegy::m_pStrategy), m_pNotifyer(notifyer)
{
    SetTaskType(UTASK_TYPE_FAKE);
}

UFakeTaskObject::~UFakeTaskObject()
{
    // The manager deletes the fake task; a notifier that still lives must
    // not reach it afterwards.
    if (m_pNotifyer)
        m_pNotifyer->ForgetFakeTask();
}

bool UFakeTaskObject::AskCancel() { return m_pNotifyer ? m_pNotifyer->AskCancel() : false; }

bool UFakeTaskObject::NotifyCanceled()
{
    if (!m_pNotifyer)
        return true;
    UTaskNotifyer* notifyer = m_pNotifyer;
    m_pNotifyer = nullptr;
    return notifyer->TaskCancel();
}

bool UFakeTaskObject::NotifyRetry() { return m_pNotifyer ? m_pNotifyer->NotifyRetry() : true; }

bool UFakeTaskObject::CanBeTaskRun(UTaskObject*) { return false; }

void UFakeTaskObject::TaskInfoNotifyed() { UTaskStateNotify::GetInstance()->NotifyTree(this); }

bool UFakeTaskObject::CanBeAutoRelease() { return false; }
