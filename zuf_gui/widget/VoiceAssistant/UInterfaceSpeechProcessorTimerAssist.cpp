/*
 * Forwards each timer response to the processor's OnTimer, through a plain pointer that must stay
 * valid as long as the timer can fire.
 */
#include "UInterfaceSpeechProcessorTimerAssist.h"

#include "UInterfaceSpeechProcessor.h"

UInterfaceSpeechProcessorTimerAssist::UInterfaceSpeechProcessorTimerAssist(UInterfaceSpeechProcessor* processor)
    : UInterrupt("UInterfaceSpeechProcessorTimerAssist"), m_pProcessor(processor)
{
}

UInterfaceSpeechProcessorTimerAssist::~UInterfaceSpeechProcessorTimerAssist() = default;

void UInterfaceSpeechProcessorTimerAssist::Response()
{
    m_pProcessor->OnTimer();
}
