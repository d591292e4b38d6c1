#pragma once

#include "UCallFailure.h"

// The launcher's copy of a file that is to be filed into its temporary
// folder: the archive tool's one copy (UArchiveToolForDcm::CopyReplacing),
// which replaces an older copy, with the launcher's line of its outcome.
class UPatientArchiveToolForDcm
{
public:
    // Both paths are UTF-8 texts; one that is not fails the copy. `why`,
    // when given, names what failed: the copy with its target and the
    // system's words ("No space left on device"), or a path that is no
    // UTF-8 text.
    static bool CopyOneFileWin(const char* source, const char* target, UCallFailure* why = nullptr);
};
