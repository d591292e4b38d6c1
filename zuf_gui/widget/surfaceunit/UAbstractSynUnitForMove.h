#pragma once

#include "UAbstractSurfaceUnit.h"
#include "ULock.h"
#include "USemaphore.h"
#include "ZufGuiExport.h"

class USynSurfaceUnitThread;

// A surface unit that shows a live copy of a region of the main screen (the
// syn rectangle), refreshed by a worker thread (USynSurfaceUnitThread) every
// syn time. The unit's lock guards the surface, the rectangles, the buffers
// and the thread pointer: the main task takes it for every setter, the
// worker for each refresh pass; the semaphore paces the worker.
//
// A concrete unit stops the worker in its own destructor, before the parts
// its Synchronize uses are gone.
class ZUF_GUI_EXPORT UAbstractSynUnitForMove : public UAbstractSurfaceUnit
{
public:
    UAbstractSynUnitForMove(int width, int height, int underSurface, int deviceIndex, bool flag);
    ~UAbstractSynUnitForMove() override;

    // One refresh pass; run by the worker thread.
    virtual void Synchronize() = 0;
    // Deletes the worker thread.
    virtual void ReleaseUnit();

    void SetVisibleRect(const URect& rect);
    void ShowAt(const URect& r);
    // The whole copy scaled into the destination.
    void SetDisplayRects(const URect& destination, const URect& source);
    // Milliseconds between refreshes.
    void SetSynTime(int ms);
    int GetSynTime() const { return m_SynTime; }
    // On: makes the worker if there is none and lets it refresh; off:
    // deletes the worker. Switching on twice keeps one worker.
    void SetWorkState(bool on);
    // Only while there is a worker: a pause stops the refreshes; the end of
    // a pause clears the surface before the next refresh.
    void PauseSync(bool pause);

    USynSurfaceUnitThread* GetSynThread() const { return m_pSynThread; }
    USemaphore& GetSemaphore() { return m_Semaphore; }
    const URect& GetSynRect() const { return m_SynRect; }

protected:
    // Takes the worker out under the lock and joins it outside, since the
    // worker takes the lock for every pass.
    void StopSynThread();
    // Takes every pending count, so that one release lets the worker run.
    void DrainSemaphore();

    USynSurfaceUnitThread* m_pSynThread = nullptr;
    URect m_VisibleRect;
    URect m_SynRect;
    int m_SynTime = 40;
    ULock m_Lock;
    USemaphore m_Semaphore{0};
};
