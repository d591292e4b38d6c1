/*
 * Forwards each call to the platform pipe that the installed factory made when this object was
 * built.
 */
#include "UPipe.h"

namespace UOperationSystem
{
UPipe::UPipe(int bufferBytes, int recordSize) : m_nRecordSize(recordSize)
{
    // Without a factory, or when it returns null, m_pBase stays empty for good: Send and Receive
    // then answer 1 and Reset does nothing.
    if (UPALFactory::m_spPALFactory)
        m_pBase.reset(UPALFactory::m_spPALFactory->CreatePipeBase(bufferBytes, recordSize));
}

UPipe::~UPipe() = default;
UPipe::UPipe(const UPipe& other) = default;
UPipe& UPipe::operator=(const UPipe& other) = default;

int UPipe::Send(void* record, int length, uint32_t ticks)
{
    return m_pBase ? m_pBase->Send(record, length, ticks) : 1;
}

int UPipe::Receive(void* record, uint32_t ticks)
{
    return m_pBase ? m_pBase->Receive(record, ticks) : 1;
}

void UPipe::Reset()
{
    if (m_pBase)
        m_pBase->Reset();
}

void* UPipe::GetHandle()
{
    return m_pBase ? m_pBase->GetHandle() : nullptr;
}
} // namespace UOperationSystem
