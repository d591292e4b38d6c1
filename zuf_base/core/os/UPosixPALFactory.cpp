/*
 * Creates the POSIX object behind each platform interface. The Create methods go through Make,
 * which turns a lack of memory into null; the factory keeps no pointer to what it made, so the
 * caller owns it. A static object at the end builds the single instance during library load, and
 * that instance is then reachable through m_spPALFactory.
 */
#include "UPosixPALFactory.h"

#include "UPosixEvent.h"
#include "UPosixLock.h"
#include "UPosixPipe.h"
#include "UPosixRealTimeClock.h"
#include "UPosixSemaphore.h"
#include "UPosixTask.h"
#include "UPosixTickClock.h"
#include "UPosixTimer.h"

#include <new>

namespace UOperationSystem
{
namespace
{
// A new object, or null when memory runs out (also inside its constructor).
template <class T, class... Args>
T* Make(Args... args)
{
    // Only std::bad_alloc becomes null; any other exception from a constructor passes through to
    // the caller.
    try
    {
        return new T(args...);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
} // namespace

UPosixPALFactory::UPosixPALFactory()
{
    m_spPALFactory = this;
}

UPosixPALFactory::~UPosixPALFactory() = default;

UPosixPALFactory* UPosixPALFactory::GetSingleTon()
{
    // Never destroyed: facades in other libraries may outlive static
    // destruction of this one.
    static UPosixPALFactory* instance = new UPosixPALFactory;
    // Done on every call, not just the first, so a call puts this factory back if another was
    // installed since.
    m_spPALFactory = instance;
    return instance;
}

void UPosixPALFactory::SetMemPool(void*, size_t) {}

UTaskBase* UPosixPALFactory::CreateTaskBase(UTask* task, size_t stackSize)
{
    return Make<UPosixTask>(task, stackSize);
}

UPipeBase* UPosixPALFactory::CreatePipeBase(int bufferBytes, int recordSize)
{
    // A null from here leaves UPipe without a base, and its operations then report failure.
    return Make<UPosixPipe>(bufferBytes, recordSize);
}

UEventBase* UPosixPALFactory::CreateEventBase(bool initiallySet, bool autoReset)
{
    return Make<UPosixEvent>(initiallySet, autoReset);
}

ULockBase* UPosixPALFactory::CreateLockBase()
{
    return Make<UPosixLock>();
}

USemaphoreBase* UPosixPALFactory::CreateSemaphoreBase(int initialCount, int maximumCount)
{
    return Make<UPosixSemaphore>(initialCount, maximumCount);
}

UTimerBase* UPosixPALFactory::CreateTimerBase(UTimer* owner, uint32_t periodMs, bool start)
{
    return Make<UPosixTimer>(owner, periodMs, start);
}

UTickClockBase* UPosixPALFactory::CreateTickClockBase()
{
    return Make<UPosixTickClock>();
}

URealTimeClockBase* UPosixPALFactory::CreateRealTimeClockBase()
{
    return Make<UPosixRealTimeClock>();
}

namespace
{
// Installs the platform factory while the library loads.
struct InstallFactory
{
    // Called for its side effect alone; the returned pointer is not needed.
    InstallFactory() { UPosixPALFactory::GetSingleTon(); }
} g_InstallFactory;
} // namespace
} // namespace UOperationSystem
