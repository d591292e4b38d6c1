#pragma once

#include "ZufBaseExport.h"

// Burn mode: while one thread records a disc it owns the optical drives, and
// the disc utility and the disc reader refuse every other thread (they fail
// with error 61 without sending a command), so nothing reads the disc's
// tracks while they change under it.
class ZUF_BASE_EXPORT UDiscUserMng
{
public:
    // The calling thread becomes the owner.
    static void EnterBurnMode();
    static void ExitBurnMode();
    // True when no thread holds burn mode or the caller is its owner.
    static bool CheckDiscUser();

    // For test programs: no burn mode, as in a new process.
    static void ResetForTesting();
};
