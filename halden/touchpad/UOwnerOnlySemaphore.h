#pragma once

#include <semaphore.h>

// A named semaphore between the processes of one user, opened only when this
// user alone owns it: it lies where the system keeps named semaphores, and
// one that another account made first (or that others may write) would let
// that account hold the lock or steal the signals. The check is made on the
// very file that is then mapped, so nothing can be swapped in between; a
// semaphore that does not exist is made owner-only (0600) and appears under
// its name only once it is initialised. Other processes open the same
// semaphore by the same name with sem_open.
class UOwnerOnlySemaphore
{
public:
    enum Result
    {
        kOpened,
        // The name is taken by a semaphore that is not this user's alone
        // (another owner, a mode that lets others in, not a semaphore).
        kNotOwned,
        // The name is not usable or the system refused.
        kFailed,
    };

    // name: the POSIX name, with its leading "/" and no other; `value` is
    // the count of a semaphore made here. The semaphore, or SEM_FAILED.
    static sem_t* Open(const char* name, unsigned value, Result* result = nullptr);
    // Gives back a semaphore that Open answered.
    static void Close(sem_t* semaphore);
};
