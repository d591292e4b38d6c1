/*
 * Gives the dispatch interface its defaulted special members out of line; without data members,
 * its copies have nothing to transfer.
 */
#include "UAbstractSpeechDispatchAssistant.h"

UAbstractSpeechDispatchAssistant::UAbstractSpeechDispatchAssistant() = default;

UAbstractSpeechDispatchAssistant::UAbstractSpeechDispatchAssistant(const UAbstractSpeechDispatchAssistant&) = default;

UAbstractSpeechDispatchAssistant& UAbstractSpeechDispatchAssistant::operator=(
    const UAbstractSpeechDispatchAssistant&) = default;

UAbstractSpeechDispatchAssistant::~UAbstractSpeechDispatchAssistant() = default;
