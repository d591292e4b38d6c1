#include "UAsynchronousProgrammeBaseThread.h"

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UAsynchronousProgrammeItemBase.h"
#include "UMessage.h"
#include "USemaphore.h"

UAsynchronousProgrammeBaseThread::UAsynchronousProgrammeBaseThread(UAsynchronousProgrammeItemBase* item)
    : m_pItem(item)
{
}

UAsynchronousProgrammeBaseThread::~UAsynchronousProgrammeBaseThread()
{
    m_bStop = true;
    if (IsRunning())
    {
        m_pItem->RunSemaphore()->Release();
        End();
    }
}

int UAsynchronousProgrammeBaseThread::Run()
{
    m_uOwnThreadId = GetCurrentThreadId();
    m_pItem->RunSemaphore()->Wait();
    while (!m_bStop)
    {
        m_pItem->Lock();
        m_pItem->Processing();
        m_pItem->UnLock();
        PostCompletion();
        m_pItem->RunSemaphore()->Wait();
    }
    return 1;
}

void UAsynchronousProgrammeBaseThread::PostCompletion()
{
    UMessage record = MakeMessage(nullptr, 0, UAsynchronousProgrammeItemBase::MSG_PROGRAMME_FINISHED, 0,
                                  static_cast<long long>(m_uOwnThreadId));
    // The main task drains the pipe one record per pass, so a full pipe
    // frees up soon; a stop ends the tries, since nobody waits any more.
    while (!m_bStop)
    {
        void* pipe = RudevUrudev::GetPipeInfoToMainTask();
        if (pipe != nullptr && OS_Send_To_Pipe(pipe, &record, static_cast<int>(sizeof record), 0) == 0)
            return;
        Sleep(PipeRetryMs);
    }
}
