#include "UDcmLibraryGuard.h"

#include "IDcmPALFactory.h"
#include "MyDcmPALFactory.h"

#include <memory>

void UDcmLibraryGuard::Startup()
{
    std::shared_ptr<IDcmPALFactory> mine = std::make_shared<MyDcmPALFactory>();
    if (m_bStarted)
    {
        // Only while this guard's factory is still the installed one does
        // the new one take its place.
        std::shared_ptr<IDcmPALFactory> expected = m_spInstalled;
        IDcmPALFactory::m_spPALFactory.compare_exchange_strong(expected, mine);
    }
    else
        m_spFound = IDcmPALFactory::m_spPALFactory.exchange(mine);
    m_spInstalled = std::move(mine);
    m_bStarted = true;
}

void UDcmLibraryGuard::Shutdown()
{
    if (!m_bStarted)
        return;
    m_bStarted = false;
    std::shared_ptr<IDcmPALFactory> expected = m_spInstalled;
    IDcmPALFactory::m_spPALFactory.compare_exchange_strong(expected, m_spFound);
    m_spInstalled.reset();
    m_spFound.reset();
}
