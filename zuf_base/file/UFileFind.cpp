/*
 * Walks a folder through one heap-allocated search, which GetFirst creates, GetNext advances and
 * GetDone or the destructor deletes. GetNext needs a GetFirst that succeeded before it. Both set
 * the error code, while GetDone leaves it alone, so the reason for a failure can still be read
 * after it.
 */
#include "UFileFind.h"

#include "FsErrorCode.h"
#include "FsPosix.h"
#include "UString.h"

UFileFind::UFileFind() : m_nError(FS_ERR_NONE), m_pSearch(nullptr)
{
}

UFileFind::UFileFind(const UFileFind& other) : m_nError(other.m_nError), m_pSearch(nullptr)
{
}

UFileFind& UFileFind::operator=(const UFileFind& other)
{
    if (this != &other)
        m_nError = other.m_nError;
    return *this;
}

UFileFind::~UFileFind()
{
    GetDone();
}

bool UFileFind::GetFirst(const UString& pattern, FS_NODE_DATA& node)
{
    return GetFirst(pattern.CStr(), node);
}

bool UFileFind::GetFirst(const char* pattern, FS_NODE_DATA& node)
{
    // Drops any earlier search first, so one object can serve folder after folder, and a failed
    // start leaves none running.
    GetDone();
    if (!fsposix::HasMedium(pattern))
    {
        m_nError = FS_ERR_NO_MEDIUM;
        return false;
    }
    auto* search = new fsposix::Search;
    search->SkipFileExtras(m_bSkipExtras);
    int32_t error = FS_ERR_NONE;
    if (!search->First(pattern, node, error))
    {
        delete search;
        m_nError = error;
        return false;
    }
    m_pSearch = search;
    m_nError = FS_ERR_NONE;
    return true;
}

bool UFileFind::GetNext(FS_NODE_DATA& node)
{
    if (m_pSearch == nullptr)
    {
        m_nError = FS_ERR_OPEN_FAILED;
        return false;
    }
    int32_t error = FS_ERR_NONE;
    if (!m_pSearch->Next(node, error))
    {
        m_nError = error;
        return false;
    }
    m_nError = FS_ERR_NONE;
    return true;
}

void UFileFind::GetDone()
{
    delete m_pSearch;
    m_pSearch = nullptr;
}
