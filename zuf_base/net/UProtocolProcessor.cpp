#include "UProtocolProcessor.h"

UProtocolProcessor::~UProtocolProcessor() = default;

void UProtocolProcessor::FreeNewedData(uint8_t*) {}

void UProtocolProcessor::FreeProcessedData(uint8_t*) {}

UProtocolProcessorMng* UProtocolProcessorMng::GetInstance()
{
    static UProtocolProcessorMng instance;
    return &instance;
}

UProtocolProcessorMng::~UProtocolProcessorMng()
{
    delete m_pProcessor;
}

void UProtocolProcessorMng::RegisterProcessor(UProtocolProcessor* processor)
{
    if (m_pProcessor != processor)
        delete m_pProcessor;
    m_pProcessor = processor;
}

UProtocolProcessor* UProtocolProcessorMng::GetProcessor()
{
    return m_pProcessor;
}
