/*
 * Keeps the settings of a play and owns the thread that carries it out. StartPlay passes the
 * stored settings to a new thread, which calls back into LoadFrame with its pixels, so
 * InitPlayData and SetRunType act from the next StartPlay on. Caller and thread share the surface
 * under one lock.
 */
#include "UImageSetPlaySurfaceUnit.h"

#include "UImageSetPlayThread.h"

#include <mutex>

UImageSetPlaySurfaceUnit::~UImageSetPlaySurfaceUnit()
{
    ReleaseUnit();
}

void UImageSetPlaySurfaceUnit::ReleaseUnit()
{
    UImageSetPlayThread* thread;
    {
        std::lock_guard<ULock> guard(m_Lock);
        thread = m_pPlayThread;
        m_pPlayThread = nullptr;
    }
    // Joined outside the lock: the thread takes it for every frame.
    delete thread;
}

void UImageSetPlaySurfaceUnit::InitPlayData(int frameTime, int frameCount, const UString& fileName)
{
    std::lock_guard<ULock> guard(m_Lock);
    m_nFrameTime = frameTime;
    m_nFrameCount = frameCount;
    m_PlayFileName = fileName;
}

void UImageSetPlaySurfaceUnit::SetRunType(int runType)
{
    std::lock_guard<ULock> guard(m_Lock);
    m_nRunType = runType;
}

void UImageSetPlaySurfaceUnit::SetPaintImageRect(const URect& destination, const URect& source)
{
    std::lock_guard<ULock> guard(m_Lock);
    SetDisplayRect(source, destination);
}

void UImageSetPlaySurfaceUnit::StartPlay()
{
    // Called before the guard, because it takes the lock itself and waits for a thread that may
    // need it to finish its frame.
    ReleaseUnit();
    std::lock_guard<ULock> guard(m_Lock);
    // The white fill comes before the thread exists, so it cannot wipe out a first frame.
    if (m_nRunType != 0)
        FillSurface(0xFFFFFFFFu, nullptr);
    m_pPlayThread = new UImageSetPlayThread(m_nFrameTime, m_nFrameCount, m_nWidth, m_nHeight, m_PlayFileName, this);
    m_pPlayThread->SetPriority(-1);
    m_pPlayThread->Start("UImageSetPlayThread", 0);
}

void UImageSetPlaySurfaceUnit::EndPlay()
{
    std::lock_guard<ULock> guard(m_Lock);
    // The thread is told to stop but not waited for, and may still load a frame; the empty
    // rectangles keep that out of sight. The thread object stays until ReleaseUnit or the next
    // StartPlay.
    SetDisplayRect(URect(0, 0, 0, 0), URect(0, 0, 0, 0));
    if (m_pPlayThread != nullptr)
        m_pPlayThread->SetStop();
}

void UImageSetPlaySurfaceUnit::LoadFrame(const unsigned* pixels, int pitch)
{
    std::lock_guard<ULock> guard(m_Lock);
    LoadPixels(pixels, pitch);
}
