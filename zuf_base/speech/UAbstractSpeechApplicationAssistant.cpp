/*
 * Defines the interface's constructors, assignment and destructor out of line; it has no data
 * members, so copying this base part carries nothing over.
 */
#include "UAbstractSpeechApplicationAssistant.h"

UAbstractSpeechApplicationAssistant::UAbstractSpeechApplicationAssistant() = default;

UAbstractSpeechApplicationAssistant::UAbstractSpeechApplicationAssistant(
    const UAbstractSpeechApplicationAssistant&) = default;

UAbstractSpeechApplicationAssistant& UAbstractSpeechApplicationAssistant::operator=(
    const UAbstractSpeechApplicationAssistant&) = default;

UAbstractSpeechApplicationAssistant::~UAbstractSpeechApplicationAssistant() = default;
