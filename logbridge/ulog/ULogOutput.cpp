/*
 * Gives every call an empty body, so a derived output that does not override one simply ignores
 * that call.
 */
#include "ULogOutput.h"

ULogOutput::~ULogOutput() = default;

void ULogOutput::Inital(const char*) {}
void ULogOutput::Trace(const char*, const ULogItem&) {}
void ULogOutput::Debug(const char*, const ULogItem&) {}
void ULogOutput::Info(const char*, const ULogItem&) {}
void ULogOutput::Warn(const char*, const ULogItem&) {}
void ULogOutput::Error(const char*, const ULogItem&) {}
void ULogOutput::Fatal(const char*, const ULogItem&) {}
void ULogOutput::ShutDown() {}
