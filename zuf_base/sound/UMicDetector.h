#pragma once

#include "ZufBaseExport.h"

class UMicMonitor;

// Whether the microphone may be used: always, unless the configuration's
// "MIC_LIMITED" is 0 (or not a number); then the installed monitor decides,
// and without one there is no microphone.
class ZUF_BASE_EXPORT UMicDetector
{
public:
    static UMicDetector* Instance();
    // Not owned; null removes it.
    void SetMonitor(UMicMonitor* monitor) { m_pMonitor = monitor; }
    bool IsMicPresent();
    // Removes the instance's monitor.
    static void ResetForTesting();

private:
    friend class UMicDetectorTestAccess;
    UMicDetector() = default;
    // False without a monitor, else the monitor's answer.
    bool GetMicVolume(float& volume);
    bool SetMicVolume(float volume);

    UMicMonitor* m_pMonitor = nullptr;
};
