#include "UPALFactory.h"

namespace UOperationSystem
{
// Filled by the platform factory when the library loads.
UPALFactory* UPALFactory::m_spPALFactory = nullptr;

UTask::~UTask() = default;
UTaskBase::~UTaskBase() = default;
UPipeBase::~UPipeBase() = default;
UEventBase::~UEventBase() = default;
ULockBase::~ULockBase() = default;
USemaphoreBase::~USemaphoreBase() = default;
UTimerBase::~UTimerBase() = default;
UTickClockBase::~UTickClockBase() = default;
URealTimeClockBase::~URealTimeClockBase() = default;
UPALFactory::~UPALFactory() = default;
} // namespace UOperationSystem
