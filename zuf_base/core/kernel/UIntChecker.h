#pragma once

#include "UTimeRep.h"
#include "ZufBaseExport.h"

class UInterrupt;

// The interrupt checker: the registrations of every UInterrupt and the list
// of interrupts that fell due and wait for their call. The message loop calls
// Execute at the start of each pass; when it returns true an interrupt ran and
// the pass takes no message.
//
// Time comes from UCommonTimer, so tests can drive it with a fake clock.
// Main task only; nothing here is locked.
class ZUF_BASE_EXPORT UIntChecker
{
public:
    UIntChecker() = delete;

    // Forgets every registration and every pending call (their interrupts
    // become unregistered) and restarts the check clock. Start-up calls it
    // once before anything registers.
    static void Reset();
    // For test programs, which run many cases in one process: Reset, then
    // back to the state of a new process, in which start-up has not reset
    // the checker yet (a registration is reported).
    static void ResetForTesting();

    // One check: counts the time since the previous check off every
    // registration, moves the interrupts that fell due to the due list (each
    // at most once, in the order they fell due), then calls the first due
    // interrupt. True when an interrupt ran.
    static bool Execute();

    // False when nothing is registered (out unchanged); else out becomes the
    // smallest time left until a registered interrupt is due.
    static bool GetMinIntTime(UTimeRep& out);

    // Responses that take longer than this many milliseconds are logged.
    static constexpr unsigned SlowResponseMs = 100;

private:
    friend class UInterrupt;

    static void Register(UInterrupt* interrupt, unsigned int intervalMicroseconds, bool oneShot);
    static void Unregister(UInterrupt* interrupt);
};
