#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <vector>

class UPersistTreeData;
class UPersistTreeNode;

// The state of a persistent tree node. The tree that owns the node fills the
// children map; the node owns only its value objects.
class ZUF_BASE_EXPORT UPersistTreeNodePrivate
{
public:
    UPersistTreeNodePrivate(int64_t tag, int32_t uid, int32_t parentUid, int32_t maxValue);
    ~UPersistTreeNodePrivate();

    UPersistTreeNodePrivate(const UPersistTreeNodePrivate&) = delete;
    UPersistTreeNodePrivate& operator=(const UPersistTreeNodePrivate&) = delete;

    // Deletes every value object and empties the list.
    void ClearData();

    int32_t m_nMaxValue;
    int32_t m_nRowID;
    int32_t m_nUID;
    int32_t m_nParentUID;
    int64_t m_nTag;
    std::vector<UPersistTreeData*> m_vDataList;
    std::map<int64_t, UPersistTreeNode*> m_mapChildren;
};
