#pragma once

#include "ZufBaseExport.h"

#include <exception>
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

    // Runs `body` on the calling thread (a thread's own body, or the work a
    // thread's loop does in one turn) so that no exception leaves it: one
    // that does (memory not had, whatever its type) is handed to `escaped`
    // with its words, and whatever `escaped` throws in turn (the words of
    // its log line may not be had either) is dropped. An exception that left
    // a thread would end the whole process (std::terminate).
    template <class Body, class Escaped>
    static void RunCatching(Body&& body, Escaped&& escaped) noexcept
    {
        try
        {
            body();
        }
        catch (const std::exception& error)
        {
            Tell(escaped, error.what());
        }
        catch (...)
        {
            Tell(escaped, "an exception of an unknown type");
        }
    }

    // Run first on a thread that must live on when the system has no memory
    // to give: has the C library make this thread's blocks of thread-local
    // data of every loaded library that keeps its data in the dynamic model
    // (a host's libraries loaded late: Qt, the log's, the JPEG codec's),
    // which the C library otherwise makes at the thread's first touch of
    // each, ending the whole process when it finds no memory for it then
    // ("cannot allocate memory for thread-local data"). The memory of each
    // block is had first, and handed to the C library as it makes the block
    // (freed just before, on this thread: a block small enough for the
    // allocator's cache of the thread, as these are, goes back to the very
    // next request of its size; a larger one to the shared heap, where
    // another thread may take it first). False when that memory cannot be
    // had: what the thread would do is as for a thread not had. Blocks made
    // already stay; the libraries of the project keep theirs in the
    // thread's static block and need none (UPerThread.h). No library may be
    // unloaded while a thread runs this (the programs unload the service
    // library only once its threads have ended).
    static bool TakeThreadLocalBlocks();
    // The place (UResourceFaults) where a test makes that memory not had.
    static constexpr const char* kThreadLocalMemoryPlace = "thread-local blocks";

    // For tests: the next `count` starts at `place` fail. (Test hosts that
    // load a library by path look this up by its name.)
    static void FailNextForTests(const char* place, int count = 1);
    // For tests: the starts at `place` still to fail.
    static int FailingForTests(const char* place);
    // For tests: no start fails any more (nor any other try that
    // UResourceFaults counts).
    static void ClearForTests();

private:
    template <class Escaped>
    static void Tell(Escaped& escaped, const char* what) noexcept
    {
        try
        {
            escaped(what);
        }
        catch (...)
        {
        }
    }
};
