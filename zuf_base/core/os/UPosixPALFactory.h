#pragma once

#include "UPALFactory.h"

namespace UOperationSystem
{
// The POSIX platform factory. One instance per process; it is installed as
// UPALFactory::m_spPALFactory when the library loads, before any facade can
// be built by another library.
class ZUF_BASE_EXPORT UPosixPALFactory : public UPALFactory
{
public:
    // The process's instance (made on first call, thread-safe); each call
    // also installs it.
    static UPosixPALFactory* GetSingleTon();

    // The platform allocates from the ordinary heap: nothing to do.
    void SetMemPool(void* pool, size_t size) override;
    UTaskBase* CreateTaskBase(UTask* task, size_t stackSize) override;
    UPipeBase* CreatePipeBase(int bufferBytes, int recordSize) override;
    UEventBase* CreateEventBase(bool initiallySet, bool autoReset) override;
    ULockBase* CreateLockBase() override;
    USemaphoreBase* CreateSemaphoreBase(int initialCount, int maximumCount) override;
    UTimerBase* CreateTimerBase(UTimer* owner, uint32_t periodMs, bool start) override;
    UTickClockBase* CreateTickClockBase() override;
    URealTimeClockBase* CreateRealTimeClockBase() override;

    UPosixPALFactory(const UPosixPALFactory&) = delete;
    UPosixPALFactory& operator=(const UPosixPALFactory&) = delete;

private:
    // Installs the new instance.
    UPosixPALFactory();
    ~UPosixPALFactory() override;
};
} // namespace UOperationSystem
