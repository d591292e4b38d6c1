#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UAsynchronousProgrammeBaseListener;
class UAsynchronousProgrammeBaseThread;
class UAsynchronousProgrammeExecuteUnit;
class ULock;
class USemaphore;
struct UMessage;

// A piece of work run off the main task with its set-up and completion on
// the main task: StartRun (main task) calls PreProcessing and hands the
// start to the item's own worker thread, which runs Processing and posts
// the completion message 0x1000093 through the pipe into the main task;
// there the item's listener calls ReProcessing and OnEnd, and OnEnd tells
// the owning execute unit to run its next item.
//
// Items are built, started and destroyed on the main task. OnEnd may lead
// to the item's own deletion (its unit ends and is released): nothing of
// the item is touched after OnEnd.
class ZUF_BASE_EXPORT UAsynchronousProgrammeItemBase
{
public:
    // Posted by the worker when Processing returned; lParam = its thread id.
    static constexpr int MSG_PROGRAMME_FINISHED = 0x1000093;

    UAsynchronousProgrammeItemBase();
    virtual ~UAsynchronousProgrammeItemBase();

    UAsynchronousProgrammeItemBase(const UAsynchronousProgrammeItemBase&) = delete;
    UAsynchronousProgrammeItemBase& operator=(const UAsynchronousProgrammeItemBase&) = delete;

    // False (nothing changes) while busy.
    virtual bool StartRun();
    // Main task, before the work.
    virtual void PreProcessing();
    // The work, on the worker thread.
    virtual void Processing() = 0;
    // Main task, after the work.
    virtual void ReProcessing();
    virtual void OnStart();
    virtual void OnEnd();

    bool IsBusy() const { return m_bBusy; }
    bool CheckThreadId(uint32_t id) const { return id == m_uThreadId; }
    void Lock();
    void UnLock();
    // Takes the run semaphore until it is empty.
    void ClearRunSema();
    void OnPutInExecuteUnit(UAsynchronousProgrammeExecuteUnit* unit);
    void NoticeExecuteUnitOnEnd();
    // The completion: when the message names this item's worker and the
    // item is busy, ReProcessing and OnEnd.
    void HandleThreadFinishedMsg(UMessage* msg);

    USemaphore* RunSemaphore() const { return m_pRunSema; }

private:
    void Init();
    void DeInit();

    USemaphore* m_pRunSema = nullptr;
    ULock* m_pLock = nullptr;
    bool m_bBusy = false;
    uint32_t m_uThreadId = 0;
    UAsynchronousProgrammeBaseThread* m_pThread = nullptr;
    UAsynchronousProgrammeBaseListener* m_pListener = nullptr;
    UAsynchronousProgrammeExecuteUnit* m_pExecuteUnit = nullptr;
};
