#pragma once

#include "ZufBaseExport.h"

// The opens that must live on when the process has no descriptor left (the
// soft RLIMIT_NOFILE reached): each such open asks here first, under the
// name of its place, and answers the system's refusal as it answers any
// other failure of the machine (a reply of out of resources, a later try)
// instead of a verdict on what it opens.
//
// A test can make the next open at one place lower the process's soft limit
// of descriptors so that only a few spare ones can be opened from then on:
// that open, and every open after it past the spare ones, in any thread,
// meets the system's own refusal (EMFILE, "Too many open files") until the
// work at that place is over (its Window goes), descriptors are closed again
// or the test lifts the limit. Nothing is lowered unless a test asks.
class ZUF_BASE_EXPORT UDescriptorFaults
{
public:
    // Asked before an open at `place`; one atomic read unless a test asked.
    // True when it lowered the limit.
    static bool BeforeOpen(const char* place);

    // The work at a place, from its first open (BeforeOpen) to its end:
    // a limit it lowered is lifted again as it goes, as a person who
    // lowered it would once the work has met it. The window of time a
    // process runs at its limit stays that short.
    class Window
    {
    public:
        explicit Window(const char* place) : m_bLowered(BeforeOpen(place)) {}
        ~Window()
        {
            if (m_bLowered)
                LiftForTests();
        }
        Window(const Window&) = delete;
        Window& operator=(const Window&) = delete;

    private:
        bool m_bLowered;
    };

    // For tests: the next BeforeOpen at `place` lowers the soft limit so
    // that `spare` descriptors more can be opened. (Test hosts that load a library by
    // path look this up by its name.)
    static void LowerAtNextOpenForTests(const char* place, int spare);
    // For tests: the soft limit as it was before the first lowering, and no
    // lowering pending.
    static void LiftForTests();
    // For tests: how many times the limit was lowered since the process
    // started.
    static int LoweredForTests();
};
