#include "UDcmLibraryGuard.h"

#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"

#include <memory>

void UDcmLibraryGuard::Startup()
{
    m_bStarted = false;
    IDcmPALFactory::m_spPALFactory.store(std::make_shared<MyDcmPALFactory>());
    m_bStarted = true;
}

void UDcmLibraryGuard::Shutdown()
{
    if (!m_bStarted)
        return;
    m_bStarted = false;
    IDcmPALFactory::m_spPALFactory.store(nullptr);
}
