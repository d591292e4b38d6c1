/*
 * Gives the counter output empty defaults, so a derived class overrides just the calls it needs.
 */
#include "UCounterOutput.h"

void UCounterOutput::Inital(const char*) {}
void UCounterOutput::Update(const char*, uint32_t) {}
void UCounterOutput::SaveToFile() {}
