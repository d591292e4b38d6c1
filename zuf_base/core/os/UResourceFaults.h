#pragma once

#include "ZufBaseExport.h"

// The places that must live on when the system has no room for what they
// ask of it (a thread, a process, memory): each such place asks here first,
// under a name of its own, and takes a "yes" for the system's refusal, which
// it then answers as it answers that one (a refused association, a later
// try, the work done on the calling thread) instead of ending the process or
// giving a verdict on its input.
//
// A test can make the next tries at one place fail, whatever else the
// process does meanwhile. Nothing fails unless a test asks. The thread
// starts of UThreadStarts are places of this kind too.
class ZUF_BASE_EXPORT UResourceFaults
{
public:
    // True when a test asked this try at `place` to fail (the try is
    // counted); false otherwise, at the cost of one atomic read.
    static bool Fails(const char* place);

    // For tests: the next `count` tries at `place` fail. (Test hosts that
    // load a library by path look this up by its name.)
    static void FailNextForTests(const char* place, int count = 1);
    // For tests: the tries at `place` still to fail.
    static int FailingForTests(const char* place);
    // For tests: no try fails any more, at any place.
    static void ClearForTests();

    // For tests: every try at every place also asks `decider`, which fails
    // it by answering true (a test that fails the tries one after another,
    // counting them); null asks nothing again. (Test hosts that load a
    // library by path look this up by its name.)
    using Decider = bool (*)(const char* place);
    static void DecideForTests(Decider decider);
};
