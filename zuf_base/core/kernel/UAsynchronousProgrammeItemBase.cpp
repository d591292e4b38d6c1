#include "UAsynchronousProgrammeItemBase.h"

#include "UAsynchronousProgrammeBaseListener.h"
#include "UAsynchronousProgrammeBaseThread.h"
#include "UAsynchronousProgrammeExecuteUnit.h"
#include "ULock.h"
#include "UMessage.h"
#include "USemaphore.h"

UAsynchronousProgrammeItemBase::UAsynchronousProgrammeItemBase()
{
    Init();
}

UAsynchronousProgrammeItemBase::~UAsynchronousProgrammeItemBase()
{
    DeInit();
}

void UAsynchronousProgrammeItemBase::Init()
{
    m_pListener = new UAsynchronousProgrammeBaseListener(this);
    m_pRunSema = new USemaphore(0);
    m_pLock = new ULock;
    m_pThread = new UAsynchronousProgrammeBaseThread(this);
    m_pThread->Start("UAsynchronousProgrammeBaseThread", 0);
    m_uThreadId = m_pThread->GetThreadId();
}

void UAsynchronousProgrammeItemBase::DeInit()
{
    delete m_pListener;
    m_pListener = nullptr;
    // Stops and joins the worker, which uses the semaphore and the lock.
    delete m_pThread;
    m_pThread = nullptr;
    delete m_pRunSema;
    m_pRunSema = nullptr;
    delete m_pLock;
    m_pLock = nullptr;
}

bool UAsynchronousProgrammeItemBase::StartRun()
{
    if (m_bBusy)
        return false;
    Lock();
    OnStart();
    PreProcessing();
    // Exactly one run per start, also when the worker has not reached its
    // wait yet.
    ClearRunSema();
    m_pRunSema->Release();
    UnLock();
    return true;
}

void UAsynchronousProgrammeItemBase::PreProcessing() {}

void UAsynchronousProgrammeItemBase::ReProcessing() {}

void UAsynchronousProgrammeItemBase::OnStart()
{
    m_bBusy = true;
}

void UAsynchronousProgrammeItemBase::OnEnd()
{
    m_bBusy = false;
    NoticeExecuteUnitOnEnd();
}

void UAsynchronousProgrammeItemBase::Lock()
{
    m_pLock->Lock();
}

void UAsynchronousProgrammeItemBase::UnLock()
{
    m_pLock->Unlock();
}

void UAsynchronousProgrammeItemBase::ClearRunSema()
{
    while (m_pRunSema->TryWait() == 0)
    {
    }
}

void UAsynchronousProgrammeItemBase::OnPutInExecuteUnit(UAsynchronousProgrammeExecuteUnit* unit)
{
    m_pExecuteUnit = unit;
}

void UAsynchronousProgrammeItemBase::NoticeExecuteUnitOnEnd()
{
    if (m_pExecuteUnit)
        m_pExecuteUnit->NoticeRunNext();
}

void UAsynchronousProgrammeItemBase::HandleThreadFinishedMsg(UMessage* msg)
{
    if (!CheckThreadId(static_cast<uint32_t>(msg->LParam)) || !m_bBusy)
        return;
    Lock();
    ReProcessing();
    UnLock();
    // Outside the lock: the end may delete this item with its unit.
    OnEnd();
}
