#pragma once

#include "OstrefelBackend.h"
#include "ScsiMMC.h"

// The driver program's back ends without the program: an entry table whose
// entries call one back end directly, for test programs that install it in
// their own process with RegistMMCDrvEntry. GetStatus answers the status of
// the last command, as the program does.
//
// One back end at a time: Install replaces the one before, Remove empties the
// table the command layer holds and forgets the back end.
namespace ostrefel
{
class InProcessDrive
{
public:
    explicit InProcessDrive(OstrefelBackend& backend);
    ~InProcessDrive();
    InProcessDrive(const InProcessDrive&) = delete;
    InProcessDrive& operator=(const InProcessDrive&) = delete;

    // The table over the installed back end (every entry fails when none is).
    static MMCDrvEntry Entries();
};
} // namespace ostrefel
