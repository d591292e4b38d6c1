#pragma once

#include "UAbstractSurfaceUnit.h"
#include "ULock.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UImageSetPlayThread;

// A surface unit that plays a file of raw frames of its own size on a
// thread of its own (UImageSetPlayThread). Every operation takes the unit's
// lock, which the thread takes to load each frame.
class ZUF_GUI_EXPORT UImageSetPlaySurfaceUnit : public UAbstractSurfaceUnit
{
public:
    using UAbstractSurfaceUnit::UAbstractSurfaceUnit;
    // Stops and joins the play thread.
    ~UImageSetPlaySurfaceUnit() override;
    // Deletes the play thread.
    virtual void ReleaseUnit();

    void InitPlayData(int frameTime, int frameCount, const UString& fileName);
    // Not 0: the surface is filled white before each play starts.
    void SetRunType(int runType);
    void SetPaintImageRect(const URect& destination, const URect& source);
    // Starts a new play thread (after deleting the one before).
    void StartPlay();
    // Hides the surface and tells the thread to stop.
    void EndPlay();

    // The frame the thread read, rows pitch pixels apart.
    void LoadFrame(const unsigned* pixels, int pitch);
    UImageSetPlayThread* GetPlayThread() const { return m_pPlayThread; }

private:
    UImageSetPlayThread* m_pPlayThread = nullptr;
    int m_nFrameTime = 0;
    int m_nFrameCount = 0;
    UString m_PlayFileName;
    int m_nRunType = 0;
    ULock m_Lock;
};
