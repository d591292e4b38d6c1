#pragma once

#include "VelmoraPlatformExport.h"

#include <memory>

class IDcmPALFactory;

// Starts the DICOM library for a process: installs the program's platform
// factory, through which every DICOM file of the process is opened, and takes
// it away again. The platform's framework architecture owns one and runs
// Startup when it is made and Shutdown when it goes.
//
// The factory is the process's: a test, a host or another architecture may
// have installed one before, or may install one while this guard runs.
// Shutdown takes away only the factory this guard installed, and puts back
// the one it found; a factory someone else installed since stays. Guards that
// overlap are expected to end in the reverse order of their start.
class VELMORA_PLATFORM_EXPORT UDcmLibraryGuard
{
public:
    UDcmLibraryGuard() = default;
    ~UDcmLibraryGuard() = default;

    // A second start replaces this guard's own factory; the one to put back
    // stays the one found at the first.
    void Startup();
    // Files still open keep the factory that opened them until they close.
    void Shutdown();

    bool IsStarted() const { return m_bStarted; }

    UDcmLibraryGuard(const UDcmLibraryGuard&) = delete;
    UDcmLibraryGuard& operator=(const UDcmLibraryGuard&) = delete;

private:
    bool m_bStarted = false;
    std::shared_ptr<IDcmPALFactory> m_spInstalled; // the factory of this guard's start
    std::shared_ptr<IDcmPALFactory> m_spFound;     // the one installed before it
};
