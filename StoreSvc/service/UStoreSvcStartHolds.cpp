#include "UStoreSvcStartHolds.h"

#include "UArchiveToolLog.h"
#include "UDicomManager.h"
#include "ULandingFolderHold.h"
#include "UNetMonitorThread.h"
#include "UVelmoraDicomServerArchitecture.h"

UStoreSvcStartHolds::UStoreSvcStartHolds() = default;

UStoreSvcStartHolds::~UStoreSvcStartHolds() = default;

UStoreSvcStartHolds::Outcome UStoreSvcStartHolds::Take()
{
    UVelmoraDicomServerArchitecture::ConfigureDicomLibrary();
    const std::string landing = UDicomManager::ConfiguredLandingFolder();
    if (!landing.empty())
    {
        auto hold = std::make_unique<ULandingFolderHold>();
        const ULandingFolderHold::Outcome held = hold->Take(landing);
        if (held != ULandingFolderHold::Outcome::kHeld)
        {
            UArchiveToolLog::LandingFolderNotHeld(landing.c_str(), hold->Why().c_str(),
                                                  "the service does not start, and touched nothing");
            return held == ULandingFolderHold::Outcome::kHeldElsewhere ? kLandingFolderHeld
                                                                       : kLandingFolderUnusable;
        }
        m_pHold = std::move(hold);
    }
    std::string why;
    m_pListening = UDicomManager::ListenOnConfiguredPort(why);
    if (!m_pListening)
    {
        UArchiveToolLog::NotListening(why.c_str(), "the service does not start, and touched nothing");
        // The folder is free again at once: nothing of it was touched.
        m_pHold.reset();
        return kPortNotListened;
    }
    return kStarted;
}

std::unique_ptr<ULandingFolderHold> UStoreSvcStartHolds::TakeHold()
{
    return std::move(m_pHold);
}

std::unique_ptr<UNetMonitorThread> UStoreSvcStartHolds::TakeListening()
{
    return std::move(m_pListening);
}
