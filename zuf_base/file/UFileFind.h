#pragma once

#include "UMediumFile.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UString;

namespace fsposix
{
class Search;
}

// Walks the entries of a folder. A search pattern is a path that may end in
// wildcards, such as a folder, a separator and "*.*"; the entries "." and
// ".." come back like any other. The last error code (60 = success) tells
// why a call answered false: 19 at the end of the folder.
class ZUF_BASE_EXPORT UFileFind
{
public:
    UFileFind();
    // A copy takes over the error code only: a running search has one owner.
    UFileFind(const UFileFind& other);
    UFileFind& operator=(const UFileFind& other);
    ~UFileFind();

    bool GetFirst(const UString& pattern, FS_NODE_DATA& node);
    bool GetFirst(const char* pattern, FS_NODE_DATA& node);
    bool GetNext(FS_NODE_DATA& node);
    void GetDone();
    int32_t GetErrorCode() const { return m_nError; }
    // Searches started after this leave the extra marks (hidden, system,
    // archive) of the local disk's plain files unread: such records carry
    // FS_NODE_EXTRAS_UNREAD and their owner reads the marks from the file
    // (a copy that opens each file anyway, say). Other media ignore it.
    void SkipFileExtras(bool skip) { m_bSkipExtras = skip; }

private:
    int32_t m_nError;
    fsposix::Search* m_pSearch;
    bool m_bSkipExtras = false;
};
