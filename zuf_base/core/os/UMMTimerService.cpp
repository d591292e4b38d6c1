#include "UMMTimerService.h"

#include "UPosixMMTimerService.h"

#include <atomic>

namespace
{
std::atomic<UMMTimerService*> g_Installed{nullptr};

// Made on first use and never destroyed, so that timers ended by other
// objects' destructors at process exit still find their service, and the
// millisecond clock can be read during any library's start-up.
UMMTimerService* RealService()
{
    static UMMTimerService* const service = new UPosixMMTimerService;
    return service;
}
} // namespace

UMMTimerService::~UMMTimerService() = default;

UMMTimerService* UMMTimerService::Instance()
{
    UMMTimerService* installed = g_Installed.load();
    return installed ? installed : RealService();
}

UMMTimerService* UMMTimerService::Install(UMMTimerService* service)
{
    UMMTimerService* before = g_Installed.exchange(service);
    return before ? before : RealService();
}
