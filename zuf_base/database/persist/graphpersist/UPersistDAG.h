#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UDAGDataAccessor;
class UDBSession;
class UPersistDAGData;
class UPersistDAGPrivate;
class UReadWriteLock;

// The loaded part of a persisted graph: a cache of nodes by id and the list
// of root nodes. Nothing is read at construction; the roots are read on first
// need and the children of a node the first time anybody asks for them, all
// through the accessor. The graph owns its roots and its accessor; the
// session writes it back (UDBSession::SaveDAG).
//
// Locks, always taken in this order when nested: using lock, loading lock, a
// node's own lock, child-list lock (the root list), node-list lock (the
// cache). Several threads may read; one thread at a time changes the graph.
class ZUF_BASE_EXPORT UPersistDAG
{
public:
    explicit UPersistDAG(UDAGDataAccessor* p_accessor = nullptr);
    virtual ~UPersistDAG();

    UPersistDAG(const UPersistDAG&) = delete;
    UPersistDAG& operator=(const UPersistDAG&) = delete;

    // Loads a node's children (or, for null, the roots) once.
    virtual void LoadChildren(UPersistDAGData* p_node);
    // Whether a stored node that nothing refers to any more may be deleted.
    virtual bool CanBeDelete(int32_t n_node_id);

    // Attaches a node as a root, then its children under it.
    bool AttachNode(UPersistDAGData* p_node);
    // Attaches a node under a parent (making the edge unless the parent has it).
    bool AttachNode(UPersistDAGData* p_node, UPersistDAGData* p_parent_node);
    // Takes a node from a parent (or, for null, from the root list). Without
    // `b_delete` a node left without parents becomes a root.
    bool DetachNode(UPersistDAGData* p_node, UPersistDAGData* p_parent_node, bool b_delete);
    bool IsRootNode(UPersistDAGData* p_node);
    // The node with that id, reading the path to it from the database.
    UPersistDAGData* SearchNode(int32_t n_node_id);
    UPersistDAGData* SearchNodeInMemory(int32_t n_node_id);
    bool HasNodeInCache(int32_t n_node_id);
    // Deletes every node in memory; the next use reads the roots again.
    void Reset();

    // Takes ownership of the accessor, deleting the previous one.
    void SetLoader(UDAGDataAccessor* p_accessor);
    UDAGDataAccessor* GetAcessor() const;
    UReadWriteLock* GetChildListLock() const;
    UReadWriteLock* GetNodeListLock() const;
    // The statement id the session keeps the map-row insert under (an int the
    // caller owns, initialised to -1); null unless set.
    int32_t* GetInsertStmtID() const;
    void SetInsertStmtID(int32_t* p_stmt_id);

protected:
    // Deletes a root node.
    bool RemoveNode(UPersistDAGData* p_node);

private:
    friend class UPersistDAGData;
    friend class UPersistDAGEdge;
    friend class UDAGRootNodeIteratorPrivate;
    friend class UDAGNodeIteratorPrivate;
    friend class UDBSession;
    friend struct UPersistDAGTestAccess;

    UReadWriteLock* GetUsingLock() const;

    // The root list, read after the roots are loaded.
    bool IsInRootList(UPersistDAGData* p_node);
    bool RemoveFromRootList(UPersistDAGData* p_node);
    void AppendRoot(UPersistDAGData* p_node);
    // Enters a node into the cache unless its id is there already.
    void CacheNode(UPersistDAGData* p_node);
    // Removes the node's entry when the entry is this very node.
    void UncacheNode(UPersistDAGData* p_node);
    bool IsRootChanged() const;
    void SetRootChanged(bool b_changed);

    UPersistDAGPrivate* m_pPrivate;
};
