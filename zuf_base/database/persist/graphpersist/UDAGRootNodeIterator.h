#pragma once

#include "ZufBaseExport.h"

class UDAGRootNodeIteratorPrivate;
class UPersistDAG;
class UPersistDAGData;

// Walks the root nodes of a graph in root order, reading them first when
// they are not loaded. It holds the graph's child-list lock for reading for
// its whole life: its thread must not attach, detach or load while it lives.
// The first Next reports whether there is a current root; every later Next
// advances first.
class ZUF_BASE_EXPORT UDAGRootNodeIterator
{
public:
    explicit UDAGRootNodeIterator(UPersistDAG* p_dag);
    ~UDAGRootNodeIterator();

    UDAGRootNodeIterator(const UDAGRootNodeIterator&) = delete;
    UDAGRootNodeIterator& operator=(const UDAGRootNodeIterator&) = delete;

    bool Next();
    UPersistDAGData* Current() const;

private:
    UDAGRootNodeIteratorPrivate* m_pPrivate;
};
