/*
 * Forwards each operation to the platform event that the installed factory makes at construction;
 * an event built before a factory is installed has none and reports failure.
 */
#include "UEvent.h"

namespace UOperationSystem
{
UEvent::UEvent(bool initiallySet, bool autoReset)
{
    if (UPALFactory::m_spPALFactory)
        m_pBase.reset(UPALFactory::m_spPALFactory->CreateEventBase(initiallySet, autoReset));
}

UEvent::~UEvent() = default;
UEvent::UEvent(const UEvent& other) = default;
UEvent& UEvent::operator=(const UEvent& other) = default;

int UEvent::Set()
{
    return m_pBase ? m_pBase->Set() : 1;
}

int UEvent::Clear()
{
    return m_pBase ? m_pBase->Clear() : 1;
}

int UEvent::Pluse()
{
    return m_pBase ? m_pBase->Pluse() : 1;
}

int UEvent::WaitFor(unsigned int milliseconds)
{
    return m_pBase ? m_pBase->WaitFor(milliseconds) : 1;
}
} // namespace UOperationSystem
