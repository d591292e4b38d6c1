#pragma once

#include "UBaseZuvavirArchitecture.h"

#include <memory>

class IDcmPALFactory;
class UDicomManager;
class ULandingFolderHold;

// The launcher's framework architecture: a plain architecture object that
// owns the launcher's DICOM manager, set up as the storage service sets up
// its own (the platform's factory installed, the DICOM library configured
// first). It receives into the landing folder the storage service uses with
// the same settings, so it holds that folder as the service does
// (ULandingFolderHold) for its life; while a running service (or another
// launcher) holds it, the launcher makes no DICOM manager, receives nothing,
// touches nothing of the folder, and its log says so. Under the hold its
// start recovers what filings cut short left, as the service's start does
// (UPatientArchiveToolForDcmThread::RecoverInterruptedFiling): the files to
// file again are announced first, to the exam browser's worker. The machine
// owns and frees the architecture.
class UVelmoraStartArchitecture : public UBaseZuvavirArchitecture
{
public:
    explicit UVelmoraStartArchitecture(UObject* parent);
    ~UVelmoraStartArchitecture() override;

    // Null while another program holds the landing folder.
    UDicomManager* GetDicomManager() const { return m_pDicomManager; }

    UVelmoraStartArchitecture(const UVelmoraStartArchitecture&) = delete;
    UVelmoraStartArchitecture& operator=(const UVelmoraStartArchitecture&) = delete;

private:
    // Files are opened through this factory while the manager lives.
    std::shared_ptr<IDcmPALFactory> m_spPALFactory;
    // Goes after the manager, which may still land a file into the folder
    // while it closes its associations.
    std::unique_ptr<ULandingFolderHold> m_pHold;
    UDicomManager* m_pDicomManager;
};
