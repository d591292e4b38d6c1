#pragma once

#include "ZufBaseExport.h"

class UDAGNodeIteratorPrivate;
class UPersistDAG;
class UPersistDAGData;

// Walks the nodes of a graph that are in memory, in ascending id order,
// visiting only those the filter accepts (all without a filter). It holds
// the graph's node-list lock for reading for its whole life: its thread must
// not attach, detach or load while it lives. The first Next reports whether
// there is a current node; every later Next advances first.
class ZUF_BASE_EXPORT UDAGNodeIterator
{
public:
    using Filter = bool (*)(UPersistDAGData*);

    UDAGNodeIterator(UPersistDAG* p_dag, Filter filter = nullptr);
    ~UDAGNodeIterator();

    UDAGNodeIterator(const UDAGNodeIterator&) = delete;
    UDAGNodeIterator& operator=(const UDAGNodeIterator&) = delete;

    bool Next();
    UPersistDAGData* Current() const;

private:
    UDAGNodeIteratorPrivate* m_pPrivate;
};
