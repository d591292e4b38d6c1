/*
 * Reports each construction through ZUF_ASSERT, stores the three names when none is null, and has
 * an Execute that ignores its session and returns false.
 */
#include "UDBInsertConstCode.h"

#include "UException.h"

UDBInsertConstCode::UDBInsertConstCode(const char* sz_table, const char* sz_first, const char* sz_second)
{
    ZUF_ASSERT(false);
    // Tested before the copies because assigning a null pointer to a std::string is undefined.
    if (sz_table == nullptr || sz_first == nullptr || sz_second == nullptr)
    {
        ZUF_ASSERT(false);
        return;
    }
    m_strTable = sz_table;
    m_strFirst = sz_first;
    m_strSecond = sz_second;
}

UDBInsertConstCode::~UDBInsertConstCode() = default;

bool UDBInsertConstCode::Execute(UDBSession*) { return false; }
