#include "UInfoHandlerStrategy.h"

UInfoHandlerStrategy::~UInfoHandlerStrategy() = default;
void UInfoHandlerStrategy::HandleBeginWaiting(const char*, const char*) {}
bool UInfoHandlerStrategy::HandleConfirm(const char*, const char*, const char*, const char*) { return true; }
void UInfoHandlerStrategy::HandleEndWaiting() {}
void UInfoHandlerStrategy::HandleError(const char*) {}
void UInfoHandlerStrategy::HandleMessage(const char*, const char*) {}
void UInfoHandlerStrategy::HandleWarning(const char*) {}

namespace
{
// Constant-initialised, so other libraries may read the pointer during their
// own static initialisation.
constinit UInfoHandlerStrategy s_DefaultStrategy;
} // namespace

UInfoHandlerStrategy* UDefaultInfoHandlerStartegy::m_pStrategy = &s_DefaultStrategy;
