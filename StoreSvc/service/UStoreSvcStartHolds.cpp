/*
 * Turns one attempt to get the folders and the port into a start outcome: Take sets all three
 * members from a local UReceivingHolds, or logs the reason and leaves them as they were; the other
 * methods then pass ownership on.
 */
#include "UStoreSvcStartHolds.h"

#include "UArchiveToolLog.h"
#include "UDicomManager.h"
#include "ULandingFolderHold.h"
#include "UNetMonitorThread.h"
#include "UReceivedFolder.h"
#include "UReceivingHolds.h"
#include "UVelmoraDicomServerArchitecture.h"

UStoreSvcStartHolds::UStoreSvcStartHolds() = default;

// Defined here because the header only forward-declares the held types, and unique_ptr needs them
// complete to delete them.
UStoreSvcStartHolds::~UStoreSvcStartHolds() = default;

UStoreSvcStartHolds::Outcome UStoreSvcStartHolds::Take()
{
    UVelmoraDicomServerArchitecture::ConfigureDicomLibrary();
    const std::string landing = UDicomManager::ConfiguredLandingFolder();
    constexpr const char* kNotStarted = "the service does not start, and touched nothing";
    UReceivingHolds holds;
    switch (holds.Take(landing, UReceivedFolder::OfConfigured(landing)))
    {
    case UReceivingHolds::Outcome::kHeld:
        m_pHold = holds.TakeHold();
        m_pReceivedHold = holds.TakeReceivedHold();
        m_pListening = holds.TakeListening();
        return kStarted;
    case UReceivingHolds::Outcome::kFolderHeldElsewhere:
        UArchiveToolLog::LandingFolderNotHeld(landing.c_str(), holds.Why().c_str(), kNotStarted);
        return kLandingFolderHeld;
    case UReceivingHolds::Outcome::kFolderUnusable:
        UArchiveToolLog::LandingFolderNotHeld(landing.c_str(), holds.Why().c_str(), kNotStarted);
        return kLandingFolderUnusable;
    // Either port outcome leaves the switch for the shared exit below, so the caller gets
    // kPortNotListened (2) for both.
    case UReceivingHolds::Outcome::kPortHeldElsewhere:
    case UReceivingHolds::Outcome::kPortUnusable:
        break;
    }
    UArchiveToolLog::NotListening(holds.Why().c_str(), kNotStarted);
    return kPortNotListened;
}

std::unique_ptr<ULandingFolderHold> UStoreSvcStartHolds::TakeHold()
{
    return std::move(m_pHold);
}

std::unique_ptr<ULandingFolderHold> UStoreSvcStartHolds::TakeReceivedHold()
{
    return std::move(m_pReceivedHold);
}

std::unique_ptr<UNetMonitorThread> UStoreSvcStartHolds::TakeListening()
{
    // A monitor not taken out is deleted with this object; once moved, the member is null and the
    // caller owns it.
    return std::move(m_pListening);
}
