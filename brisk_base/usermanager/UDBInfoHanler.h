#pragma once

#include "BriskBaseExport.h"

// The database notice handler of programs that show no database notices:
// handed to UDBSession::SetInfoStrategy, it drops every text (disk full,
// write-protected) that would otherwise reach the user.
class BRISK_BASE_EXPORT UDBInfoHanler
{
public:
    static void HandleDBError(const char* message);
};
