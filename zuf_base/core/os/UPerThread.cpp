#include "UPerThread.h"

namespace
{
// The calling thread's objects, newest first.
ZUF_STATIC_TLS thread_local UPerThread::detail::Owned* t_pOwned = nullptr;

// Runs as a thread ends, on that thread: frees its objects, newest first.
// One that makes another in its destructor hands it over again, and the
// C library calls this once more for it.
void FreeOwned(void*)
{
    while (UPerThread::detail::Owned* owned = t_pOwned)
    {
        t_pOwned = owned->next;
        owned->destroy(owned->object);
        delete owned;
    }
}

// The key whose destructor frees a thread's objects; made once for the
// process, and never deleted: threads may end while the process exits.
// Zero when the system had no key to give.
struct EndKey
{
    EndKey() : made(::pthread_key_create(&key, &FreeOwned) == 0) {}
    pthread_key_t key{};
    bool made;
};

const EndKey& TheEndKey()
{
    static const EndKey* const s_pKey = new EndKey;
    return *s_pKey;
}
} // namespace

void UPerThread::detail::FreeAtThreadEnd(Owned* owned)
{
    const EndKey& end = TheEndKey();
    // The key's value only has the C library call FreeOwned; setting it may
    // need memory of its own.
    if (!end.made || (t_pOwned == nullptr && ::pthread_setspecific(end.key, &t_pOwned) != 0))
        throw std::bad_alloc();
    owned->next = t_pOwned;
    t_pOwned = owned;
}
