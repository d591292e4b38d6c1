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
    // Every entry but "." and "..", in the order the folder gives them;
    // none when `folderFd` is no open folder or it cannot be read.
    static std::vector<std::string> Of(int folderFd);
};
