#pragma once

#include "VelmoraPlatformExport.h"

// Starts the DICOM library for a process: installs the program's platform
// factory, through which every DICOM file of the process is opened, and takes
// it away again. The platform's framework architecture owns one and runs
// Startup when it is made and Shutdown when it goes.
class VELMORA_PLATFORM_EXPORT UDcmLibraryGuard
{
public:
    UDcmLibraryGuard() = default;
    ~UDcmLibraryGuard() = default;

    void Startup();
    // Files still open keep the factory that opened them until they close.
    void Shutdown();

    bool IsStarted() const { return m_bStarted; }

    UDcmLibraryGuard(const UDcmLibraryGuard&) = delete;
    UDcmLibraryGuard& operator=(const UDcmLibraryGuard&) = delete;

private:
    bool m_bStarted = false;
};
