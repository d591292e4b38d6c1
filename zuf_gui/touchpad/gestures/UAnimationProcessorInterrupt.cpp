/*
 * Passes each tick to the processor that owns the interrupt; without a processor the tick reports
 * a failed assertion and moves nothing.
 */
#include "UAnimationProcessorInterrupt.h"

#include "UAnimationProcessor.h"
#include "UException.h"

UAnimationProcessorInterrupt::UAnimationProcessorInterrupt(UAnimationProcessor* processor)
    : UInterrupt("UAnimationProcessorInterrupt"), m_pProcessor(processor)
{
}

UAnimationProcessorInterrupt::~UAnimationProcessorInterrupt() = default;

void UAnimationProcessorInterrupt::Response()
{
    if (m_pProcessor == nullptr)
    {
        UException::Assert("m_pProcessor", "", __FILE__, __LINE__);
        return;
    }
    m_pProcessor->OnInterrupt();
}
