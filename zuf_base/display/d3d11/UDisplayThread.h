#pragma once

#include "UThread.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>

// Drives the registered display devices: about every FRAME_INTERVAL_MS it
// calls RefreshDisplay on each, index 0 upwards, and once a second writes
// the frame rate to the frame-rate file ("<report>:\t\t<frames per
// second>"), at most MAX_FPS_REPORTS lines. The file is the setting
// "DisplayFpsLogFile" of the base library's configuration, by default
// "fps dev_index.txt" in the system log folder; without either no rate is
// written.
//
// Time comes from a Clock, so that tests count frames against a fake one.
class ZUF_BASE_EXPORT UDisplayThread : public UThread
{
public:
    static constexpr unsigned FRAME_INTERVAL_MS = 17;
    static constexpr int MAX_FPS_REPORTS = 61;
    static constexpr const char* FpsFileSettingKey = "DisplayFpsLogFile";
    static constexpr const char* DefaultFpsFileName = "fps dev_index.txt";

    class ZUF_BASE_EXPORT Clock
    {
    public:
        virtual ~Clock();
        // A monotonic time.
        virtual int64_t NowMicroseconds() = 0;
        virtual void SleepMilliseconds(unsigned milliseconds) = 0;
    };

    // With the machine's monotonic clock.
    UDisplayThread();
    // With clock (not owned; it must outlive the thread's run).
    explicit UDisplayThread(Clock* clock);
    // Stops the loop and waits without limit for the thread to end.
    ~UDisplayThread() override;

    // Asks the loop to end after the frame it is in.
    void Stop() { mStop = true; }

protected:
    int Run() override;

private:
    std::atomic<bool> mStop{false};
    Clock* mClock;
};
