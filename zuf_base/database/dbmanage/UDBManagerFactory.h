#pragma once

#include "ZufBaseExport.h"

class UDBManage;
class UDBEventNotify;

// Makes database managers by engine name.
class ZUF_BASE_EXPORT UDBManagerFactory
{
public:
    // A new manager for exactly "Sqlite" (which takes over the notifier);
    // null for any other name.
    static UDBManage* GetCurrentDataBase(const char* name, UDBEventNotify* notify);
    // Destroys the manager; null does nothing.
    static void ReleaseCurrentDataBase(UDBManage* manager);
};
