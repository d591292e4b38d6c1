#include "UVelmoraStartArchitecture.h"

#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"
#include "UDicomConfigure.h"
#include "UDicomManager.h"

UVelmoraStartArchitecture::UVelmoraStartArchitecture(UObject* parent)
    : UBaseZuvavirArchitecture(parent), m_spPALFactory(std::make_shared<MyDcmPALFactory>()), m_pDicomManager(nullptr)
{
    IDcmPALFactory::m_spPALFactory.store(m_spPALFactory);
    UDicomConfigure::GetInstance()->setDicomConfigure("Velmora", 104, true, 104);
    m_pDicomManager = new UDicomManager(nullptr);
}

UVelmoraStartArchitecture::~UVelmoraStartArchitecture()
{
    delete m_pDicomManager;
    m_pDicomManager = nullptr;
    std::shared_ptr<IDcmPALFactory> ours = m_spPALFactory;
    IDcmPALFactory::m_spPALFactory.compare_exchange_strong(ours, nullptr);
}
