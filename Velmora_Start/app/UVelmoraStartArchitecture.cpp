#include "UVelmoraStartArchitecture.h"

#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"
#include "UArchiveToolLog.h"
#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "ULandingFolderHold.h"
#include "UNetMonitorThread.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchivesConfigure.h"

#include <string>
#include <vector>

UVelmoraStartArchitecture::UVelmoraStartArchitecture(UObject* parent)
    : UBaseZuvavirArchitecture(parent), m_spPALFactory(std::make_shared<MyDcmPALFactory>()), m_pDicomManager(nullptr)
{
    IDcmPALFactory::m_spPALFactory.store(m_spPALFactory);
    UDicomConfigure::GetInstance()->setDicomConfigure("Velmora", 104, true, 104);
    const std::string landing = UDicomManager::ConfiguredLandingFolder();
    std::vector<std::string> filedAgainFirst;
    if (!landing.empty())
    {
        m_pHold = std::make_unique<ULandingFolderHold>();
        if (m_pHold->Take(landing) != ULandingFolderHold::Outcome::kHeld)
        {
            UArchiveToolLog::LandingFolderNotHeld(landing.c_str(), m_pHold->Why().c_str(),
                                                  "the launcher receives nothing over the network");
            m_pHold.reset();
            return;
        }
        // Under the hold, before anything is received or filed, as the
        // storage service's start does: what filings cut short made goes, a
        // file whose second filing did not finish is set aside, and a file
        // whose filing did not finish once (answered stored, and never
        // filed) is filed again, announced first. The archive's settings
        // are read for it before the application reads them.
        UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
        filedAgainFirst = UPatientArchiveToolForDcmThread::RecoverInterruptedFiling(landing);
    }
    m_pDicomManager = new UDicomManager(nullptr, nullptr, std::move(filedAgainFirst));
}

UVelmoraStartArchitecture::~UVelmoraStartArchitecture()
{
    delete m_pDicomManager;
    m_pDicomManager = nullptr;
    std::shared_ptr<IDcmPALFactory> ours = m_spPALFactory;
    IDcmPALFactory::m_spPALFactory.compare_exchange_strong(ours, nullptr);
}
