#pragma once

#include "VelmoraPlatformExport.h"

#include <string>

// The "BasicInfo.txt" beside an exam file keeps counters (the results saved,
// the number of the next one) that the analysis programs raise and the
// launcher lowers, each by reading the file and writing it back. Two of them
// doing so at once, in two programs or two threads, would lose a change.
// Whoever changes the counters holds this lock from before the read until
// after the write: an exclusive lock on the folder that holds the file (the
// exam file's companion folder), which every taker waits for in turn. It
// lets go when it goes, and with the process that held it.
class VELMORA_PLATFORM_EXPORT UBasicInfoLock
{
public:
    // Waits for the lock of `folder`; a missing folder is made first,
    // owner-only, as the file's writer would make it.
    explicit UBasicInfoLock(const std::string& folder);
    ~UBasicInfoLock();

    UBasicInfoLock(const UBasicInfoLock&) = delete;
    UBasicInfoLock& operator=(const UBasicInfoLock&) = delete;

    // False when the folder could not be made or opened: nothing is held.
    bool IsHeld() const { return m_nFd >= 0; }

    // Counts a result registered as number `resultNumber` in the counters
    // of the "BasicInfo.txt" in `folder`, under the lock: one more result
    // saved, and the next number after this one (which may lie past the
    // counter when numbers were passed over). False when the lock or the
    // file could not be had.
    static bool CountSavedResult(const std::string& folder, int resultNumber);

private:
    int m_nFd = -1;
};
