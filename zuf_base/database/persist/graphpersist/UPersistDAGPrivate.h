#pragma once

#include "UDAGNodeIndex.h"
#include "UReadWriteLock.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class UDAGDataAccessor;
class UPersistDAGData;

// The state of a persisted graph. It owns the accessor. It is never copied:
// a copy would share (and later delete twice) the accessor and the nodes.
class ZUF_BASE_EXPORT UPersistDAGPrivate
{
public:
    UPersistDAGPrivate();
    virtual ~UPersistDAGPrivate();

    UPersistDAGPrivate(const UPersistDAGPrivate&) = delete;
    UPersistDAGPrivate& operator=(const UPersistDAGPrivate&) = delete;

    // Nodes by id: looked up for every child row a load reads, so a hash.
    UDAGNodeIndex m_nodeCache;
    UReadWriteLock m_nodeListLock;
    std::vector<UPersistDAGData*> m_rootList;
    UReadWriteLock m_childListLock;
    bool m_bRootLoaded;
    UReadWriteLock m_loadLock;
    UReadWriteLock m_usingLock;
    bool m_bRootChanged;
    int32_t* m_pInsertStmtID;
    UDAGDataAccessor* m_pAccessor;
};
