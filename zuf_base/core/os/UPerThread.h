#pragma once

#include "ZufBaseExport.h"

#include <memory>
#include <new>
#include <pthread.h>

// Per-thread data of the libraries a host may load late (the storage
// service library, loaded into a host after it has loaded others).
//
// Every thread-local variable of those libraries is declared
// ZUF_STATIC_TLS: read straight off the thread pointer (the initial-exec
// model), so that its room lies in the block the C library makes with each
// thread, beside its stack. A variable of the dynamic model has its room
// made on the thread's first touch instead, and a thread that finds no
// memory for it there ends the whole process ("cannot allocate memory for
// thread-local data: ABORT"), whatever the code around it would have done
// with the want. Such variables take room from the process's static block,
// which keeps only a little for libraries loaded late: they stay a few
// words each (the service library's tests count them), never a type with a
// destructor (whose registration at the first touch ends the process the
// same way when it finds no memory), and larger per-thread data lives on
// the heap, reached through one such pointer (Get), made on the thread's
// first use and freed when the thread ends.
#define ZUF_STATIC_TLS [[gnu::tls_model("initial-exec")]]

namespace UPerThread
{
namespace detail
{
// An object of the calling thread, freed when the thread ends.
struct Owned
{
    void* object;
    void (*destroy)(void*);
    Owned* next;
};
// Hands `owned` to the calling thread's end; throws std::bad_alloc when the
// thread's end cannot be told (then nothing was handed over).
ZUF_BASE_EXPORT void FreeAtThreadEnd(Owned* owned);
} // namespace detail

// The calling thread's slot for objects of type T.
template <typename T>
T*& Slot()
{
    ZUF_STATIC_TLS thread_local T* t_pObject = nullptr;
    return t_pObject;
}

// The calling thread's object, made on its first use; throws
// std::bad_alloc when it cannot be made.
template <typename T>
T& Get()
{
    T*& slot = Slot<T>();
    if (slot == nullptr)
    {
        auto object = std::make_unique<T>();
        auto owned = std::make_unique<detail::Owned>(detail::Owned{object.get(), [](void* made) {
                                                                       Slot<T>() = nullptr;
                                                                       delete static_cast<T*>(made);
                                                                   },
                                                                   nullptr});
        detail::FreeAtThreadEnd(owned.get());
        owned.release();
        slot = object.release();
    }
    return *slot;
}

// The calling thread's object, or null while the thread has made none.
template <typename T>
T* Find()
{
    return Slot<T>();
}

// A name of the calling thread, unique among the threads alive, for locks
// that ask on every take whether their holder takes them again: read
// without a call. It is the thread pointer, which the x86-64 ABI keeps at
// %fs:0 (the thread control block's pointer to itself); elsewhere the C
// library's pthread_self, which is the same pointer.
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
