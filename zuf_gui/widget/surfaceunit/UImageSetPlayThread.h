#pragma once

#include "UString.h"
#include "UThread.h"
#include "ZufGuiExport.h"

#include <atomic>

class UImageSetPlaySurfaceUnit;

// Plays a file of raw frames (width x height 0xAARRGGBB words each, one
// after the other, no header) into its unit's surface, one frame per frame
// time, looping over the first frame-count frames until stopped. The pace
// comes from the installed play clock (UImageSetPlayClock).
class ZUF_GUI_EXPORT UImageSetPlayThread : public UThread
{
public:
    UImageSetPlayThread(int frameTime, int frameCount, int width, int height, const UString& fileName,
                        UImageSetPlaySurfaceUnit* unit);
    // Stops the play and waits for the thread.
    ~UImageSetPlayThread() override;

    void SetStop() { m_bStop = true; }
    bool IsStopped() const { return m_bStop; }
    int GetPlayedFrames() const { return m_nPlayedFrames; }

protected:
    // 0 when the file cannot be opened, else 1 after the play stopped.
    int Run() override;

private:
    // The wait after a frame that took that many milliseconds.
    int WaitAfter(int one_frame_run_time) const;

    std::atomic<bool> m_bStop{false};
    int m_nOneFramePlayTime;
    int m_nFrameCount;
    std::atomic<int> m_nPlayedFrames{0};
    int m_nFrameWidth;
    int m_nFrameHeight;
    UString m_FileName;
    UImageSetPlaySurfaceUnit* m_pUnit; // not owned
};
