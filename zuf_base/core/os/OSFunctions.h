#pragma once

// The platform layer's C functions, for code written in C style: thread ids
// and handles, the sleep, the clocks, semaphores, the suspend monitor of the
// message loop and memory pools.
//
// Time units: OS_Sleep, the suspend monitor and the tick count use
// milliseconds; OS_Obtain_Semaphore takes ticks of 10 ms (0 does not wait,
// 0xFFFFFFFF waits without limit).
//
// Thread handles are opened by the platform task (UPosixTask::OpenHandle)
// and closed with OS_Close_Thread_Handle. A thread that runs cannot be
// suspended or ended from outside on this platform; those calls report
// failure. A thread still waiting at its start gate can be held there
// (OS_Suspend_Task), let go (OS_Resume_Task) or ended (OS_Terminate_Task).

#include "ZufBaseExport.h"

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The calling thread's kernel id.
ZUF_BASE_EXPORT uint32_t OS_Current_Task_Id(void);
// Sleeps the calling thread; 0 gives the processor to another thread.
ZUF_BASE_EXPORT void OS_Sleep(uint32_t milliseconds);
// Milliseconds of the monotonic clock (since system start), 64 bits.
ZUF_BASE_EXPORT uint64_t OS_Get_Tick_Count(void);
// Today's date in universal time; returns the day (0 when the clock cannot
// be read; the out-parameters then stay as they were).
ZUF_BASE_EXPORT int OS_Today(int* year, int* month, int* day);
// True when a debugger (any tracer) is attached to this process.
ZUF_BASE_EXPORT bool OS_Debugger_Attached(void);

// The previous start-gate count of a thread not yet started; 0 from
// OS_Resume_Task on a running thread; 0xFFFFFFFF on failure.
ZUF_BASE_EXPORT uint32_t OS_Suspend_Task(void* thread);
ZUF_BASE_EXPORT uint32_t OS_Resume_Task(void* thread);
// 0 when a thread at its start gate was ended (exit code 0); -1 otherwise.
ZUF_BASE_EXPORT int OS_Terminate_Task(void* thread);
// Waits without limit for the thread to end: 0, or 0xFFFFFFFF when the wait
// fails (null handle, a thread waiting for itself).
ZUF_BASE_EXPORT uint32_t OS_Wait_Thread_Exit(void* thread);
// Nonzero when the handle was closed.
ZUF_BASE_EXPORT int OS_Close_Thread_Handle(void* handle);
// Not supported: -1.
ZUF_BASE_EXPORT int OS_Reset_Task(void* task);

// A free binary semaphore (count 1, maximum 1); null when out of memory.
ZUF_BASE_EXPORT void* OS_Create_Semaphore(void);
// Ticks of 10 ms: 0 obtained, -1 otherwise.
ZUF_BASE_EXPORT int OS_Obtain_Semaphore(void* semaphore, uint32_t ticks);
// 0 released, -1 (nothing changes) when it is already free.
ZUF_BASE_EXPORT int OS_Release_Semaphore(void* semaphore);
ZUF_BASE_EXPORT int OS_Delete_Semaphore(void* semaphore);

// The suspend monitor of a loop thread: the thread sleeps on it for a while
// (OS_Suspend_Thread; 0 or less waits without limit) and any thread that
// hands it work wakes it (OS_Wakeup_Thread). A wake-up while nobody sleeps
// is dropped; one that comes between the end of a sleep and the reset of
// its waiting flag ends the next sleep at once.
ZUF_BASE_EXPORT void* OS_Create_Suspend_Monitor(void);
ZUF_BASE_EXPORT void OS_Suspend_Thread(void* monitor, int milliseconds);
ZUF_BASE_EXPORT void OS_Wakeup_Thread(void* monitor);
ZUF_BASE_EXPORT void OS_Destroy_Suspend_Monitor(void* monitor);

// A memory pool of at most size bytes (0: without limit); the first
// argument is ignored.
ZUF_BASE_EXPORT void* OS_Create_Memory_Pool(const char* name, size_t size);
// Stores the block (or null) in *block: 0 allocated, -1 otherwise.
ZUF_BASE_EXPORT int OS_Allocate_Memory(void* pool, void** block, size_t bytes);
// 1 when the block was freed; 0 for a null block and for a block this pool
// did not allocate (left alone).
ZUF_BASE_EXPORT int OS_Free_Memory(void* pool, void* block);
// Frees the pool's blocks and the pool: 1, or 0 for an unknown pool.
ZUF_BASE_EXPORT int OS_Delete_Memory_Pool(void* pool);

#ifdef __cplusplus
}
#endif
