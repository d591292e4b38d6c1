#pragma once

#include "UThread.h"
#include "ZufGuiExport.h"

#include <atomic>

class UAbstractSynUnitForMove;

// Keeps a synchronised unit's copy of the main screen fresh: each release
// of the unit's semaphore lets it refresh (Synchronize) once a period for as
// long as the running flag stays set. The flags are read by the thread
// while the main task sets them.
class ZUF_GUI_EXPORT USynSurfaceUnitThread : public UThread
{
public:
    explicit USynSurfaceUnitThread(UAbstractSynUnitForMove* unit);
    // Sets the stop flag, wakes the thread and waits for it.
    ~USynSurfaceUnitThread() override;

    void SetStop(bool stop) { m_bStop = stop; }
    bool GetStop() const { return m_bStop; }
    void SetRunning(bool running) { m_bRunning = running; }
    bool GetRunning() const { return m_bRunning; }
    // Milliseconds; the thread rests the period less 4 ms (at least 1 ms)
    // after each refresh.
    void SetPeriod(int period) { m_nPeriod = period; }
    int GetPeriod() const { return m_nPeriod; }

protected:
    int Run() override;

private:
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bRunning{true};
    std::atomic<int> m_nPeriod{40};
    UAbstractSynUnitForMove* m_pUnit; // not owned
};
