/*
 * Runs the life of the worker that refreshes the copy and guards what it shares with the caller.
 * SetWorkState makes, primes and starts the worker or deletes it, and PauseSync holds and resumes
 * it through its running flag and the semaphore. Setters that touch the rectangles or the surface
 * hold the same lock, so they don't cut into one another.
 */
#include "UAbstractSynUnitForMove.h"

#include "USynSurfaceUnitThread.h"

#include <mutex>

UAbstractSynUnitForMove::UAbstractSynUnitForMove(int width, int height, int underSurface, int deviceIndex,
                                                 bool flag)
    : UAbstractSurfaceUnit(width, height, underSurface, deviceIndex, flag)
{
}

UAbstractSynUnitForMove::~UAbstractSynUnitForMove()
{
    // Does nothing when a derived destructor has already stopped the worker: the pointer is null
    // by then.
    StopSynThread();
}

void UAbstractSynUnitForMove::ReleaseUnit()
{
    StopSynThread();
}

void UAbstractSynUnitForMove::StopSynThread()
{
    USynSurfaceUnitThread* thread;
    {
        std::lock_guard<ULock> guard(m_Lock);
        thread = m_pSynThread;
        m_pSynThread = nullptr;
    }
    delete thread;
}

void UAbstractSynUnitForMove::DrainSemaphore()
{
    while (m_Semaphore.TryWait() == 0)
    {
    }
}

void UAbstractSynUnitForMove::SetVisibleRect(const URect& rect)
{
    // The rectangle is merely stored here; ShowAt is what applies it to the surface.
    std::lock_guard<ULock> guard(m_Lock);
    m_VisibleRect = rect;
}

void UAbstractSynUnitForMove::ShowAt(const URect& r)
{
    std::lock_guard<ULock> guard(m_Lock);
    ShowInside(r, m_VisibleRect);
}

void UAbstractSynUnitForMove::SetDisplayRects(const URect& destination, const URect& source)
{
    std::lock_guard<ULock> guard(m_Lock);
    // The caller passes the destination first, while the base takes the source first.
    SetDisplayRect(source, destination);
}

void UAbstractSynUnitForMove::SetSynTime(int ms)
{
    std::lock_guard<ULock> guard(m_Lock);
    m_SynTime = ms;
}

void UAbstractSynUnitForMove::SetWorkState(bool on)
{
    // Switching off must come before the guard below, since StopSynThread takes the lock itself
    // and has to delete the worker with the lock free.
    if (!on)
    {
        StopSynThread();
        return;
    }
    std::lock_guard<ULock> guard(m_Lock);
    if (m_pSynThread == nullptr)
        m_pSynThread = new USynSurfaceUnitThread(this);
    // Draining before the release keeps repeated calls from piling up counts, which would let the
    // worker run several passes at once without waiting. The period and the running flag are set
    // before Start, so a new worker finds both in place.
    DrainSemaphore();
    m_Semaphore.Release();
    m_pSynThread->SetPeriod(m_SynTime);
    m_pSynThread->SetRunning(true);
    // A worker that runs already goes on as it is.
    m_pSynThread->Start("USynSurfaceUnitThread", 0);
}

void UAbstractSynUnitForMove::PauseSync(bool pause)
{
    std::lock_guard<ULock> guard(m_Lock);
    if (m_pSynThread == nullptr)
        return;
    if (pause)
    {
        // A count left pending could still let one more pass through after the pause.
        DrainSemaphore();
        m_pSynThread->SetRunning(false);
        return;
    }
    // The surface is cleared before the count is released, all under the lock, so the old picture
    // is gone when refreshing resumes.
    const URect whole(0, 0, m_nWidth, m_nHeight);
    FillSurface(0u, &whole);
    m_pSynThread->SetRunning(true);
    DrainSemaphore();
    m_Semaphore.Release();
}
