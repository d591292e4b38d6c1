#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// Told by the file-tree utility how far its running operation has come.
// Returning 1 from NoticeProgess asks the operation to stop; any other
// value lets it go on. The base answers 0.
class ZUF_BASE_EXPORT UFileUtilProgressNotify
{
public:
    UFileUtilProgressNotify();
    virtual ~UFileUtilProgressNotify();

    virtual int NoticeProgess(int64_t total, int64_t done);
    // Never called by the utility.
    virtual void AddProgess();
};
