#pragma once

// Reads the flags of graph nodes, edges and graphs that the session writes
// back; shared by the graph tests (one definition for the whole program).

#include "UPersistDAG.h"
#include "UPersistDAGData.h"
#include "UPersistDAGEdge.h"

#include <cstddef>

struct UPersistDAGTestAccess
{
    static bool Loaded(UPersistDAGData* p) { return p->m_bLoaded; }
    static bool Changed(UPersistDAGData* p) { return p->m_bChanged; }
    static bool DataChanged(UPersistDAGData* p) { return p->m_bDataChanged; }
    static bool EdgeChanged(UPersistDAGEdge* p) { return p->m_bDataChanged; }
    static bool RootChanged(UPersistDAG* p) { return p->IsRootChanged(); }
    static size_t Parents(UPersistDAGData* p) { return p->m_parentList.size(); }
};
