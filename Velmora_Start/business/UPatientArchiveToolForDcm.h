#pragma once

// The launcher's copy of a file that is to be filed into its temporary
// folder: a plain copy that replaces an older copy and logs its outcome.
class UPatientArchiveToolForDcm
{
public:
    // Both paths are UTF-8 texts; one that is not fails the copy.
    static bool CopyOneFileWin(const char* source, const char* target);
};
