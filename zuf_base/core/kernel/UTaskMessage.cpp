/*
 * Gives each task its own condition for waking a waiting putter, and takes the task out of the
 * manager's queue before that condition is freed.
 */
#include "UTaskMessage.h"

#include "NLSTranslate.h"
#include "UMutexLock.h"
#include "USyncCondition.h"
#include "USelectionPromptManager.h"
#include "UTaskMsgManager.h"

UTaskMessage::UTaskMessage() : m_pCondition(new USyncCondition), m_bSyncMode(true), m_pWaiter(nullptr)
{
}

UTaskMessage::~UTaskMessage()
{
    // Never executed once it is gone.
    UTaskMsgManager::ClearTask(this);
    delete m_pCondition;
}

void UTaskMessage::operator()()
{
    char title[] = "Warning"; // the translation may hand back this very buffer
    ZufMessageBox("UTaskMessage", NLSTranslate(title));
}

void UTaskMessage::Set()
{
    m_pCondition->NotifyOne();
}

int UTaskMessage::Wait(UMutexLock* lock, unsigned int milliseconds)
{
    // The unlimited value is caught before the cast, which would otherwise turn it into a finite
    // or negative time-out, depending on the width of long.
    if (milliseconds == 0xFFFFFFFFu)
        return m_pCondition->Wait(lock);
    return m_pCondition->WaitForTime(lock, static_cast<long>(milliseconds));
}
