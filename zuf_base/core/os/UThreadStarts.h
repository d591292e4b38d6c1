#pragma once

#include "ZufBaseExport.h"

#include <thread>
#include <utility>

// Thread starts of the places that must live on when the system has no room
// for another thread (an address-space bound, a thread limit): each such
// place starts its threads through here, under a name of its own, and turns
// a start that fails into an answer of its own (a refused association, work
// done on the calling thread) instead of letting std::system_error end the
// process.
//
// A test can make the next starts at one place fail as the system fails
// them (EAGAIN, "Resource temporarily unavailable"), whatever else starts
// threads in the process meanwhile. Nothing fails unless a test asks. The
// places are those of UResourceFaults, which counts the failures asked for.
class ZUF_BASE_EXPORT UThreadStarts
{
public:
    // Throws std::system_error (EAGAIN) when a test asked the next start at
    // `place` to fail; returns otherwise.
    static void Check(const char* place);
    // The same for starters that report a failed start instead of throwing
    // (QThread::start): false when this start is to fail.
    static bool Allowed(const char* place);

    // A thread running `body`, started at `place`; throws std::system_error
    // when it cannot be started, as std::thread does.
    template <class Body>
    static std::thread Start(const char* place, Body&& body)
    {
        Check(place);
        return std::thread(std::forward<Body>(body));
    }

    // For tests: the next `count` starts at `place` fail. (Test hosts that
    // load a library by path look this up by its name.)
    static void FailNextForTests(const char* place, int count = 1);
    // For tests: the starts at `place` still to fail.
    static int FailingForTests(const char* place);
    // For tests: no start fails any more (nor any other try that
    // UResourceFaults counts).
    static void ClearForTests();
};
