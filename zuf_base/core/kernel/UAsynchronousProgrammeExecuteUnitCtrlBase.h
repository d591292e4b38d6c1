#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <deque>

class UAbstractAsynchronousProgrammeExecuteUnit;

// Runs queued execute units one at a time, on the main task. The queue's
// first unit is the running one. A unit dropped from the queue (or still
// queued when the controller goes) is deleted when the life-cycle manager
// holds it; otherwise it stays its owner's.
class ZUF_BASE_EXPORT UAsynchronousProgrammeExecuteUnitCtrlBase
{
public:
    UAsynchronousProgrammeExecuteUnitCtrlBase();
    virtual ~UAsynchronousProgrammeExecuteUnitCtrlBase();

    UAsynchronousProgrammeExecuteUnitCtrlBase(const UAsynchronousProgrammeExecuteUnitCtrlBase&) = delete;
    UAsynchronousProgrammeExecuteUnitCtrlBase& operator=(const UAsynchronousProgrammeExecuteUnitCtrlBase&) = delete;

    // Queues the unit and runs it when nothing runs.
    void AddExecuteUnit(UAbstractAsynchronousProgrammeExecuteUnit* unit);

    bool IsRunning() const { return m_bRunning; }
    size_t QueuedCount() const { return m_Queue.size(); }

protected:
    friend class UAbstractAsynchronousProgrammeExecuteUnit;

    virtual void AddItem(UAbstractAsynchronousProgrammeExecuteUnit* unit) = 0;
    void StartRun();
    // A unit of this controller has ended: the next queued one runs.
    void NoticeRunNext(UAbstractAsynchronousProgrammeExecuteUnit* unit);
    // Drops the unit; false when it was not queued.
    bool ClearItem(UAbstractAsynchronousProgrammeExecuteUnit* unit);
    void ClearAll();
    // Takes the unit out of the queue (already done) and lets it go.
    static void Drop(UAbstractAsynchronousProgrammeExecuteUnit* unit);

    std::deque<UAbstractAsynchronousProgrammeExecuteUnit*> m_Queue;
    bool m_bRunning = false;
};
