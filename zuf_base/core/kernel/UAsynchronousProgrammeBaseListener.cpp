#include "UAsynchronousProgrammeBaseListener.h"

#include "UAsynchronousProgrammeItemBase.h"
#include "UException.h"

#include <cstddef>
#include "UMail.h"
#include "UMessage.h"

UAsynchronousProgrammeBaseListener::UAsynchronousProgrammeBaseListener(UAsynchronousProgrammeItemBase* item)
    : UObject(nullptr, -1), m_pProgrammeBase(item)
{
    SubscribeMessage(UAsynchronousProgrammeItemBase::MSG_PROGRAMME_FINISHED);
}

UAsynchronousProgrammeBaseListener::~UAsynchronousProgrammeBaseListener()
{
    UnSubscribeMessage(UAsynchronousProgrammeItemBase::MSG_PROGRAMME_FINISHED);
}

void UAsynchronousProgrammeBaseListener::HandleSyncMessage(UMessage* msg)
{
    if (m_pProgrammeBase == nullptr)
    {
        ZUF_ASSERT(NULL != m_pProgrammeBase);
        return;
    }
    if (msg->Message != UAsynchronousProgrammeItemBase::MSG_PROGRAMME_FINISHED || UMail::MessageBeenProcessed(msg))
        return;
    // Marking the message handled ends its publication, so only the
    // listener of the worker that sent it may do so.
    if (!m_pProgrammeBase->CheckThreadId(static_cast<uint32_t>(msg->LParam)))
        return;
    UMail::MessageBeHandled(msg);
    // May delete the item and this listener with it.
    m_pProgrammeBase->HandleThreadFinishedMsg(msg);
}
