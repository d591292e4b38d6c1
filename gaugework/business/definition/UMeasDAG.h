#pragma once

#include "GaugeworkExport.h"
#include "UPersistDAG.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

// The measurement definition graph: the framework's persisted graph with
// the lookups by id that the definition callers use.
class GAUGEWORK_EXPORT UMeasDAG : public UPersistDAG
{
public:
    explicit UMeasDAG(UDAGDataAccessor* p_accessor = nullptr);

    // Loads one child list (or the roots) inside one read transaction of
    // the definition accessor.
    void LoadChildren(UPersistDAGData* p_node) override;
    // A stored node that this version cannot load (its type has no table or
    // class) keeps its rows when a parent's child list is rewritten.
    bool CanBeDelete(int32_t n_node_id) override;

    // The unique name of a definition, empty for an id without a node.
    const char* GetUniqueNameById(int32_t n_id);
    bool IsMeasItemId(int32_t n_id);
    // The node type of an id (loading its path), -1 without a node.
    int32_t GetNodeTypeById(int32_t n_id);

private:
    std::string m_strName;
    std::mutex m_loadedLock;
    std::set<int32_t> m_setLoaded; // child lists read (INT32_MIN: the roots)
};
