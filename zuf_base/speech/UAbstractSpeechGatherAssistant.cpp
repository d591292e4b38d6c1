/*
 * Gives the gathering interface its defaulted special members out of line; there are no data
 * members for them to copy.
 */
#include "UAbstractSpeechGatherAssistant.h"

UAbstractSpeechGatherAssistant::UAbstractSpeechGatherAssistant() = default;

UAbstractSpeechGatherAssistant::UAbstractSpeechGatherAssistant(const UAbstractSpeechGatherAssistant&) = default;

UAbstractSpeechGatherAssistant& UAbstractSpeechGatherAssistant::operator=(const UAbstractSpeechGatherAssistant&) =
    default;

UAbstractSpeechGatherAssistant::~UAbstractSpeechGatherAssistant() = default;
