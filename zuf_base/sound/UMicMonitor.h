#pragma once

#include "ZufBaseExport.h"

// Tells whether a microphone is there and reads or sets its volume; a
// program that knows its microphone installs one in UMicDetector.
class ZUF_BASE_EXPORT UMicMonitor
{
public:
    virtual ~UMicMonitor();
    virtual bool IsMicPresent() = 0;
    virtual bool GetMicVolume(float& volume) = 0;
    virtual bool SetMicVolume(float volume) = 0;
};
