#pragma once

#include "ZufBaseExport.h"

#include <string>
#include <vector>

// The names in a folder that is open as a descriptor, read through an open
// of its own, so that the caller's descriptor keeps its place and the
// folder is read whole wherever it has been moved meanwhile.
class ZUF_BASE_EXPORT UFolderNames
{
public:
    // Every entry but "." and "..", in the order the folder gives them, into
    // `names`; false when `folderFd` is no open folder or it cannot be read
    // whole (a descriptor or memory not had: errno tells), for a caller to
    // whom a folder read short is no answer.
    static bool Read(int folderFd, std::vector<std::string>& names);
    // The same, none when it cannot be read: for a caller that does what it
    // can (a clean-up that a later one finishes).
    static std::vector<std::string> Of(int folderFd);
};
