#pragma once

#include "ZufBaseExport.h"

// The process-wide translator that file-opening code asks before it opens a
// path, so that storage split into partitions could map a mount point to the
// partition serving it. This platform has no partitions: paths come back
// unchanged, as copies.
class ZUF_BASE_EXPORT UPartContainer
{
public:
    static UPartContainer* instance();

    // False for a null path (or a null out pointer), `*out` untouched.
    // Otherwise `*out` receives a new copy of the path, which the caller
    // frees with delete[], and the answer is true.
    bool TransferPath(const char* path, char** out);

    UPartContainer& operator=(const UPartContainer&) = default;

private:
    UPartContainer() = default;
    UPartContainer(const UPartContainer&) = default;
};
