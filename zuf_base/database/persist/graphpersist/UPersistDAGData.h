#pragma once

#include "UDAGParentList.h"
#include "UPersistObject.h"
#include "UReadWriteLock.h"
#include "ZufBaseExport.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class UDAGDataAccessor;
class UDBSession;
class UPersistDAG;
class UPersistDAGEdge;

// A node of a persisted graph: a record of its own table with ordered child
// edges and any number of parents. Attached to a graph, its children are
// read from the database the first time anybody asks for them; a free node
// (no graph) keeps only what the client gave it.
class ZUF_BASE_EXPORT UPersistDAGData : public UPersistObject
{
public:
    // Walks the child edges of a node (loading them first when the node is
    // attached). The first Next reports whether there is a current edge;
    // every later Next advances first.
    class ZUF_BASE_EXPORT ChildIterator
    {
    public:
        explicit ChildIterator(UPersistDAGData* p_node);
        bool Next();
        UPersistDAGEdge* Current() const;
        UPersistDAGData* CurrentData() const;

    private:
        UPersistDAGData* m_pNode;
        int32_t m_nIndex;
        bool m_bStarted;
    };

    // Walks the parents of a node, one entry per edge that points to it.
    class ZUF_BASE_EXPORT ParentIterator
    {
    public:
        explicit ParentIterator(UPersistDAGData* p_node);
        bool Next();
        UPersistDAGData* Current() const;
        UPersistDAGData* CurrentData() const;

    private:
        UPersistDAGData* m_pNode;
        int32_t m_nIndex;
        bool m_bStarted;
    };

    explicit UPersistDAGData(int32_t n_node_id);
    ~UPersistDAGData() override;

    // True when the node has an id column and its row must be written.
    virtual bool NeedSave() const;
    // A new edge from this node to the child.
    virtual UPersistDAGEdge* CreateEdge(UPersistDAGData* p_child);

    bool AddChild(UPersistDAGData* p_child);
    bool AddChild(UPersistDAGEdge* p_edge);
    bool InsertChild(UPersistDAGData* p_child, int32_t n_index);
    bool InsertChild(UPersistDAGEdge* p_edge, int32_t n_index);
    bool RemoveChild(UPersistDAGData* p_child, bool b_delete);
    bool RemoveAllChilds(bool b_delete);
    void SwapChild(int32_t source_index, int32_t target_index);

    bool HasChild(int32_t n_node_id);
    bool HasChild(UPersistDAGData* p_child);
    bool HasChild();
    int32_t GetChildsNum();
    UPersistDAGData* GetChildData(int32_t n_index);
    UPersistDAGEdge* GetChildEdge(int32_t n_index);
    UPersistDAGEdge* GetChildEdge(UPersistDAGData* p_child);

    bool HasParent() const { return !m_parentList.empty(); }
    UPersistDAG* GetDAG() const { return m_pDAG; }
    const char* GetIdFieldName() const { return m_szIdFieldName; }
    int32_t GetNodeId() const { return m_nNodeId; }
    int32_t GetNodeType() const { return m_nNodeType; }
    void SetNodeType(int32_t n_type) { m_nNodeType = n_type; }
    // The node's child list must be written (or not).
    void SetChanged(bool b_changed = true) { m_bChanged = b_changed; }
    // The node's row must be written (or not).
    void SetDataChanged(bool b_changed = true) { m_bDataChanged = b_changed; }

protected:
    UPersistDAGData(const UPersistFieldDef* p_def, int32_t n_field_num, const char* sz_id_field_name);
    UPersistDAGData();
    UPersistDAGData(const UPersistDAGData& other);
    UPersistDAGData& operator=(const UPersistDAGData& other);

    void SetNodeId(int32_t n_node_id) { m_nNodeId = n_node_id; }

private:
    friend class UPersistDAG;
    friend class UPersistDAGEdge;
    friend class UDAGDataAccessor;
    friend class UDBSession;
    friend struct UPersistDAGTestAccess;

    // Loads the child list when the node is attached: asks the graph until
    // one of its loads has left the list complete (`m_bListReady`), then
    // reads the list without a call, a lock or a look-up.
    void EnsureLoaded();
    // Attaches the node to a graph (or, for null, frees it); the graph has
    // not loaded its list yet.
    void SetGraph(UPersistDAG* p_dag)
    {
        m_pDAG = p_dag;
        m_bListReady.store(false, std::memory_order_relaxed);
    }
    // Index of the edge to the child with that id, or -1.
    int32_t FindChildIndex(int32_t n_node_id) const;
    // Adds an edge made elsewhere at `n_index` (the end for -1) and, for an
    // attached node, attaches its child.
    bool PlaceEdge(UPersistDAGEdge* p_edge, int32_t n_index);

    // The id and the type side by side: a look-up by id that checks the
    // type reads one cache line of the node.
    int32_t m_nNodeId;
    int32_t m_nNodeType;
    const char* m_szIdFieldName;
    std::vector<UPersistDAGEdge*> m_childList;
    UDAGParentList m_parentList;
    UPersistDAG* m_pDAG;
    bool m_bLoaded;
    // Set (release) by the graph's load once the list is complete, after
    // the graph has done what its first load of the node does; a later
    // load would only take the lock and return.
    std::atomic<bool> m_bListReady{false};
    // Held while the graph loads the node's children. Only ever taken for
    // writing, and again by the loading thread when an accessor reads
    // through the graph meanwhile: a recursive mutex, which needs no
    // allocation for each of the many nodes of a loaded graph.
    std::recursive_mutex m_lock;
    bool m_bDataChanged;
    bool m_bChanged;
    // Set while the destructor runs, so that edges it deletes never delete
    // this node again through a cycle of stored links.
    bool m_bDestroying;
};
