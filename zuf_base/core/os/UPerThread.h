#pragma once

#include <memory>
#include <pthread.h>

// Per-thread data of more than a few bytes, for the libraries a host may
// load late (the storage service library, loaded into a host after it has
// loaded others): each thread reaches its object through one thread-local
// pointer and the object itself lives on the heap, made on the thread's
// first use and freed when the thread ends. The libraries' thread-local
// block stays a few words, which every thread of every host carries.
//
// The libraries use the dynamic thread-local model only: a variable read
// straight off the thread pointer (initial-exec) needs room in the
// process's static block for the library's whole thread-local block, and a
// host that has used that room up (Python with modules of its own loaded)
// then cannot load the library at all.
namespace UPerThread
{
// The calling thread's slot for objects of type T.
template <typename T>
std::unique_ptr<T>& Slot()
{
    thread_local std::unique_ptr<T> t_pObject;
    return t_pObject;
}

// The calling thread's object, made on its first use.
template <typename T>
T& Get()
{
    std::unique_ptr<T>& slot = Slot<T>();
    if (slot == nullptr)
        slot = std::make_unique<T>();
    return *slot;
}

// The calling thread's object, or null while the thread has made none.
template <typename T>
T* Find()
{
    return Slot<T>().get();
}

// A name of the calling thread, unique among the threads alive, for locks
// that ask on every take whether their holder takes them again: read
// without a call, where a thread-local variable of the dynamic model costs
// one. It is the thread pointer, which the x86-64 ABI keeps at %fs:0 (the
// thread control block's pointer to itself); elsewhere the C library's
// pthread_self, which is the same pointer.
inline const void* Self()
{
#if defined(__x86_64__)
    const void* self = nullptr;
    asm("mov %%fs:0, %0" : "=r"(self));
    return self;
#else
    return reinterpret_cast<const void*>(::pthread_self());
#endif
}
} // namespace UPerThread
