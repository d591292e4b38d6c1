#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <vector>

class UPersistTreeNode;
struct UTableDef;

// The state of a persistent tree. Its own copies are member-wise and share
// the node objects; the tree copies itself node by node instead.
class ZUF_BASE_EXPORT UPersistTreePrivate
{
public:
    UPersistTreePrivate() = default;
    UPersistTreePrivate(const UPersistTreePrivate&) = default;
    UPersistTreePrivate& operator=(const UPersistTreePrivate&) = default;

    const UTableDef* m_pTableDef = nullptr;
    std::int32_t m_nTreeUID = 0;
    std::int32_t m_nMultiData = 0;
    std::int32_t m_nUIDCounter = 0;
    std::map<std::int64_t, UPersistTreeNode*> m_vChildNodeList;
    std::vector<UPersistTreeNode*> m_vNodeList;
};
