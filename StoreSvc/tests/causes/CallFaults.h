#pragma once

// Fails calls of the system as the machine would: through libfiu's wrappers
// of the POSIX calls (its preload library, under which this test program
// starts itself again), one named point of failure at a time ("posix/io/
// rw/write"), from its n-th call on or at that call alone, with the errno
// of the test's choice; and the open of the archive's database through
// SQLite's own table of the system's calls, which names the path opened.
// Each fault counts the calls it saw, so that a test knows when the code
// made the call again (a later try on the back-off).

#include <atomic>
#include <string>

namespace call_faults
{
// Whether the process runs under libfiu's wrappers; a test skips without.
bool Ready();

// While it lives, the calls of `point` fail with `error`: the `nth` one
// counted from now and, unless `once`, every one after it. One at a time.
class Failing
{
public:
    Failing(const char* point, int error, int nth = 1, bool once = false);
    ~Failing();
    Failing(const Failing&) = delete;
    Failing& operator=(const Failing&) = delete;

    // The calls of the point since it was armed (failed or not).
    int Calls() const;
    // Whether a call failed.
    bool Met() const;
    // No call fails from now on; the calls are still counted.
    void Lift();
};

// While it lives, SQLite's opens of files whose path ends in `suffix` fail
// with `error` (until Lift), or with `forWritingOnly` only those for
// writing, the others go on as usual.
class FailingDatabaseOpen
{
public:
    FailingDatabaseOpen(std::string suffix, int error, bool forWritingOnly = false);
    ~FailingDatabaseOpen();
    FailingDatabaseOpen(const FailingDatabaseOpen&) = delete;
    FailingDatabaseOpen& operator=(const FailingDatabaseOpen&) = delete;

    // The opens of such files since it was armed, failed or not.
    int Opens() const;
    void Lift();
};
} // namespace call_faults
