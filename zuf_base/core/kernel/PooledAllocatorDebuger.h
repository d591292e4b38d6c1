#pragma once

#include "ZufBaseExport.h"

// The allocated node count of the node pool that changed last, for
// diagnostics: every pool writes it on each allocation and release.
class ZUF_BASE_EXPORT PooledAllocatorDebuger
{
public:
    static int GetAllocedCount();
    static void SetAllocedCount(int count);

private:
    static int mAlloced;
};
