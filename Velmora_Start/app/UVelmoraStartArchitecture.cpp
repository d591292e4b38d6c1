#include "UVelmoraStartArchitecture.h"

#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"
#include "UArchiveToolLog.h"
#include "UDicomConfigure.h"
#include "UDicomManager.h"
#include "ULandingFolderHold.h"

UVelmoraStartArchitecture::UVelmoraStartArchitecture(UObject* parent)
    : UBaseZuvavirArchitecture(parent), m_spPALFactory(std::make_shared<MyDcmPALFactory>()), m_pDicomManager(nullptr)
{
    IDcmPALFactory::m_spPALFactory.store(m_spPALFactory);
    UDicomConfigure::GetInstance()->setDicomConfigure("Velmora", 104, true, 104);
    const std::string landing = UDicomManager::ConfiguredLandingFolder();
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
    }
    m_pDicomManager = new UDicomManager(nullptr);
}

UVelmoraStartArchitecture::~UVelmoraStartArchitecture()
{
    delete m_pDicomManager;
    m_pDicomManager = nullptr;
    std::shared_ptr<IDcmPALFactory> ours = m_spPALFactory;
    IDcmPALFactory::m_spPALFactory.compare_exchange_strong(ours, nullptr);
}
