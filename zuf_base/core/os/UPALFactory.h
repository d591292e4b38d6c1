#pragma once

#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

// The platform abstraction of the framework: the portable parts create tasks,
// pipes, events, locks, semaphores, timers and clocks only through the one
// installed factory and talk to them through the abstract bases below. A
// platform supplies a factory and its implementation classes and installs
// the factory (this build installs the POSIX one when the library loads).
//
// Time units: tasks, pipes and semaphores count in ticks of 10 ms; events and
// timers take milliseconds. In both, 0 means "do not wait" and 0xFFFFFFFF
// "wait without limit". Results: 0 success (or signalled), 1 failure,
// 2 time-out; pipes add 3 (full) and 4 (empty).
namespace UOperationSystem
{
constexpr uint32_t InfiniteWait = 0xFFFFFFFFu;

enum UResult : int
{
    OS_SUCCESS = 0,
    OS_FAILURE = 1,
    OS_TIMEOUT = 2,
    OS_PIPE_FULL = 3,
    OS_PIPE_EMPTY = 4
};

// Framework thread priorities understood by UTaskBase::SetPriority.
enum UTaskPriority : int
{
    TASK_PRIORITY_HIGHEST = -100,
    TASK_PRIORITY_ABOVE_NORMAL = -99,
    TASK_PRIORITY_NORMAL = -98,
    TASK_PRIORITY_BELOW_NORMAL = -97,
    TASK_PRIORITY_IDLE = -96
};

class UTimer;

// The body a task base runs; its result becomes the thread's exit code.
class ZUF_BASE_EXPORT UTask
{
public:
    virtual ~UTask();
    virtual uint32_t Run() = 0;
};

class ZUF_BASE_EXPORT UTaskBase
{
public:
    virtual ~UTaskBase();
    virtual int Suspend() = 0;
    virtual int Resume() = 0;
    virtual int Terminate() = 0;
    virtual int GetPriority() = 0;
    virtual int SetPriority(int priority) = 0;
    virtual bool IsTerminated() = 0;
    virtual int WaitForTerminated(uint32_t ticks) = 0;
    virtual void Sleep(uint32_t ticks) = 0;
};

class ZUF_BASE_EXPORT UPipeBase
{
public:
    virtual ~UPipeBase();
    virtual void* GetHandle() = 0;
    virtual int Send(void* record, int length, uint32_t ticks) = 0;
    virtual int Receive(void* record, uint32_t ticks) = 0;
    virtual void Reset() = 0;
};

class ZUF_BASE_EXPORT UEventBase
{
public:
    virtual ~UEventBase();
    virtual int Set() = 0;
    virtual int Clear() = 0;
    virtual int Pluse() = 0;
    virtual int WaitFor(uint32_t milliseconds) = 0;
};

class ZUF_BASE_EXPORT ULockBase
{
public:
    virtual ~ULockBase();
    virtual void Lock() = 0;
    virtual void UnLock() = 0;
};

class ZUF_BASE_EXPORT USemaphoreBase
{
public:
    virtual ~USemaphoreBase();
    virtual int GetCapacity() = 0;
    virtual int Obtain(uint32_t ticks) = 0;
    virtual int Release() = 0;
    virtual int ReleaseAll() = 0;
};

class ZUF_BASE_EXPORT UTimerBase
{
public:
    virtual ~UTimerBase();
    virtual int Resume() = 0;
    virtual int Suspend() = 0;
};

class ZUF_BASE_EXPORT UTickClockBase
{
public:
    virtual ~UTickClockBase();
    // A 32-bit count of 10 ms ticks; it wraps when the 32-bit millisecond
    // clock wraps.
    virtual uint32_t TickCount() = 0;
};

class ZUF_BASE_EXPORT URealTimeClockBase
{
public:
    virtual ~URealTimeClockBase();
    virtual int Date(int* year, int* month, int* day) = 0;
    virtual int SetDate(int year, int month, int day) = 0;
    virtual int Time(int* hour, int* minute, int* second, int* millisecond) = 0;
    virtual int SetTime(int hour, int minute, int second, int millisecond) = 0;
};

// Creates platform objects; the caller owns each result, which is null when
// memory runs out.
class ZUF_BASE_EXPORT UPALFactory
{
public:
    virtual ~UPALFactory();
    virtual void SetMemPool(void* pool, size_t size) = 0;
    virtual UTaskBase* CreateTaskBase(UTask* task, size_t stackSize) = 0;
    virtual UPipeBase* CreatePipeBase(int bufferBytes, int recordSize) = 0;
    virtual UEventBase* CreateEventBase(bool initiallySet, bool autoReset) = 0;
    virtual ULockBase* CreateLockBase() = 0;
    virtual USemaphoreBase* CreateSemaphoreBase(int initialCount, int maximumCount) = 0;
    virtual UTimerBase* CreateTimerBase(UTimer* owner, uint32_t periodMs, bool start) = 0;
    virtual UTickClockBase* CreateTickClockBase() = 0;
    virtual URealTimeClockBase* CreateRealTimeClockBase() = 0;

    // The installed factory; every facade creates its base through it.
    static UPALFactory* m_spPALFactory;
};
} // namespace UOperationSystem
