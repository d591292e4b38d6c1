#pragma once

#include "StoreSvc.h"

#include <memory>
#include <string>

class ULandingFolderHold;
class UNetMonitorThread;

// What a start of the service must have before it touches anything: the
// hold of the configured landing folder (ULandingFolderHold), the hold of
// its received folder (UReceivedFolder) and the configured port listened on. Without either the start fails with nothing
// done (no recovery or clean-up, no move of waiting files, no record of the
// landing folder written, no archive opened) and the log says why, naming
// the folder or the port. Taken on the service thread before its
// application object is made; the architecture takes the hold over for the
// service's life and gives the listening monitor to its DICOM manager.
class UStoreSvcStartHolds
{
public:
    // The start callback's values.
    enum Outcome
    {
        kStarted = STORESVC_STARTED,
        kLandingFolderHeld = STORESVC_LANDING_FOLDER_HELD,
        kPortNotListened = STORESVC_PORT_NOT_LISTENED,
        kLandingFolderUnusable = STORESVC_LANDING_FOLDER_UNUSABLE,
    };

    UStoreSvcStartHolds();
    ~UStoreSvcStartHolds();
    UStoreSvcStartHolds(const UStoreSvcStartHolds&) = delete;
    UStoreSvcStartHolds& operator=(const UStoreSvcStartHolds&) = delete;

    // Configures the DICOM library, then holds the landing folder and its
    // received folder (none is held when no landing folder is configured)
    // and listens on the port, all or none (UReceivingHolds: a folder
    // another program holds is not touched, nor the port; a landing folder
    // removed under a service that listens is not taken by this start,
    // whose received folder that service holds).
    Outcome Take();

    // Once each, after a Take that started: null when there is none.
    std::unique_ptr<ULandingFolderHold> TakeHold();
    std::unique_ptr<ULandingFolderHold> TakeReceivedHold();
    std::unique_ptr<UNetMonitorThread> TakeListening();

private:
    std::unique_ptr<ULandingFolderHold> m_pHold;
    std::unique_ptr<ULandingFolderHold> m_pReceivedHold;
    std::unique_ptr<UNetMonitorThread> m_pListening;
};
