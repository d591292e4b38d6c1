#pragma once

#include "UCallFailure.h"
#include "ZufBaseExport.h"

#include <string>
#include <vector>

// The one way the programs list a folder. A listing that fails says so with
// the call that failed, the folder and the system's words (UCallFailure),
// and is never an empty folder: readdir ends a folder and fails alike, and
// only its errno tells the two apart.
//
// A folder open as a descriptor is read through an open of its own, so that
// the caller's descriptor keeps its place and the folder is read whole
// wherever it has been moved meanwhile.
class ZUF_BASE_EXPORT UFolderNames
{
public:
    // What a folder that is not there is to the caller.
    enum class Missing
    {
        // A failure, as any other (ENOENT).
        kFails,
        // A folder without entries: for a folder made only when it holds
        // something (a filing folder).
        kIsEmpty,
    };

    // Every entry but "." and "..", in the order the folder gives them, into
    // `names`; false when `folderFd` is no open folder or it cannot be read
    // whole (a descriptor or memory not had, a read of the device refused),
    // with `why`, when given, naming the call, `path` (the folder's name for
    // the words; it is not opened) and the errno.
    static bool Read(int folderFd, std::vector<std::string>& names, UCallFailure* why = nullptr,
                     const std::string& path = std::string());
    // The same for the folder at `path`, opened for the listing (a link to a
    // folder is followed).
    static bool Read(const std::string& path, std::vector<std::string>& names, UCallFailure* why = nullptr,
                     Missing missing = Missing::kFails);
    // The same, none when it cannot be read: for a caller that does what it
    // can (a clean-up that a later one finishes).
    static std::vector<std::string> Of(int folderFd);
};
