/*
 * Creates the SQLite manager for the exact, case-sensitive name "Sqlite" and deletes managers
 * through their base class.
 */
#include "UDBManagerFactory.h"

#include "UDBManage.h"
#include "USqliteManage.h"

#include <cstring>

UDBManage* UDBManagerFactory::GetCurrentDataBase(const char* name, UDBEventNotify* notify)
{
    if (name == nullptr || std::strcmp(name, "Sqlite") != 0)
        return nullptr;
    return new USqliteManage(notify);
}

void UDBManagerFactory::ReleaseCurrentDataBase(UDBManage* manager) { delete manager; }
