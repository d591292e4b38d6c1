#pragma once

#include "UBaseZuvavirArchitecture.h"

#include <memory>

class IDcmPALFactory;
class UDicomManager;

// The launcher's framework architecture: a plain architecture object that
// owns the launcher's DICOM manager, set up as the storage service sets up
// its own (the platform's factory installed, the DICOM library configured
// first). The machine owns and frees the architecture.
class UVelmoraStartArchitecture : public UBaseZuvavirArchitecture
{
public:
    explicit UVelmoraStartArchitecture(UObject* parent);
    ~UVelmoraStartArchitecture() override;

    UDicomManager* GetDicomManager() const { return m_pDicomManager; }

    UVelmoraStartArchitecture(const UVelmoraStartArchitecture&) = delete;
    UVelmoraStartArchitecture& operator=(const UVelmoraStartArchitecture&) = delete;

private:
    // Files are opened through this factory while the manager lives.
    std::shared_ptr<IDcmPALFactory> m_spPALFactory;
    UDicomManager* m_pDicomManager;
};
