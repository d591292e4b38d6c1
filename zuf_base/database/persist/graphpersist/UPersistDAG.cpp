#include "UPersistDAG.h"

#include "UDAGDataAccessor.h"
#include "UDAGRootNodeIterator.h"
#include "UException.h"
#include "UPersistDAGData.h"
#include "UPersistDAGEdge.h"
#include "UPersistDAGPrivate.h"
#include "UReadWriteLock.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

namespace
{
// Holds a read-write lock for a scope.
class ReadHold
{
public:
    explicit ReadHold(UReadWriteLock& lock) : m_lock(lock) { m_lock.LockForRead(); }
    ~ReadHold() { m_lock.UnLock(); }
    ReadHold(const ReadHold&) = delete;
    ReadHold& operator=(const ReadHold&) = delete;

private:
    UReadWriteLock& m_lock;
};

class WriteHold
{
public:
    explicit WriteHold(UReadWriteLock& lock) : m_lock(lock) { m_lock.LockForWrite(); }
    ~WriteHold() { m_lock.UnLock(); }
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;

private:
    UReadWriteLock& m_lock;
};
} // namespace

UPersistDAG::UPersistDAG(UDAGDataAccessor* p_accessor) : m_pPrivate(new UPersistDAGPrivate)
{
    m_pPrivate->m_pAccessor = p_accessor;
}

UPersistDAG::~UPersistDAG()
{
    Reset();
    delete m_pPrivate;
}

bool UPersistDAG::CanBeDelete(int32_t) { return true; }

void UPersistDAG::SetLoader(UDAGDataAccessor* p_accessor)
{
    if (p_accessor == m_pPrivate->m_pAccessor)
        return;
    delete m_pPrivate->m_pAccessor;
    m_pPrivate->m_pAccessor = p_accessor;
}

UDAGDataAccessor* UPersistDAG::GetAcessor() const { return m_pPrivate->m_pAccessor; }
UReadWriteLock* UPersistDAG::GetChildListLock() const { return &m_pPrivate->m_childListLock; }
UReadWriteLock* UPersistDAG::GetNodeListLock() const { return &m_pPrivate->m_nodeListLock; }
UReadWriteLock* UPersistDAG::GetUsingLock() const { return &m_pPrivate->m_usingLock; }
int32_t* UPersistDAG::GetInsertStmtID() const { return m_pPrivate->m_pInsertStmtID; }
void UPersistDAG::SetInsertStmtID(int32_t* p_stmt_id) { m_pPrivate->m_pInsertStmtID = p_stmt_id; }
bool UPersistDAG::IsRootChanged() const { return m_pPrivate->m_bRootChanged; }
void UPersistDAG::SetRootChanged(bool b_changed) { m_pPrivate->m_bRootChanged = b_changed; }

// ---- root list and cache ---------------------------------------------------

bool UPersistDAG::IsInRootList(UPersistDAGData* p_node)
{
    ReadHold hold(m_pPrivate->m_childListLock);
    const auto& roots = m_pPrivate->m_rootList;
    return std::find(roots.begin(), roots.end(), p_node) != roots.end();
}

bool UPersistDAG::RemoveFromRootList(UPersistDAGData* p_node)
{
    WriteHold hold(m_pPrivate->m_childListLock);
    auto& roots = m_pPrivate->m_rootList;
    auto it = std::find(roots.begin(), roots.end(), p_node);
    if (it == roots.end())
        return false;
    roots.erase(it);
    m_pPrivate->m_bRootChanged = true;
    return true;
}

void UPersistDAG::AppendRoot(UPersistDAGData* p_node)
{
    WriteHold hold(m_pPrivate->m_childListLock);
    m_pPrivate->m_rootList.push_back(p_node);
    m_pPrivate->m_bRootChanged = true;
}

void UPersistDAG::CacheNode(UPersistDAGData* p_node)
{
    WriteHold hold(m_pPrivate->m_nodeListLock);
    m_pPrivate->m_nodeCache.Insert(p_node->GetNodeId(), p_node);
}

void UPersistDAG::UncacheNode(UPersistDAGData* p_node)
{
    WriteHold hold(m_pPrivate->m_nodeListLock);
    m_pPrivate->m_nodeCache.Erase(p_node->GetNodeId(), p_node);
}

UPersistDAGData* UPersistDAG::SearchNodeInMemory(int32_t n_node_id)
{
    ReadHold hold(m_pPrivate->m_nodeListLock);
    return m_pPrivate->m_nodeCache.Find(n_node_id);
}

bool UPersistDAG::HasNodeInCache(int32_t n_node_id) { return SearchNodeInMemory(n_node_id) != nullptr; }

// ---- loading -----------------------------------------------------------------

void UPersistDAG::LoadChildren(UPersistDAGData* p_node)
{
    UDAGDataAccessor* p_accessor = m_pPrivate->m_pAccessor;
    if (p_node == nullptr)
    {
        WriteHold load_hold(m_pPrivate->m_loadLock);
        if (m_pPrivate->m_bRootLoaded)
            return;
        std::vector<int32_t> ids;
        if (p_accessor != nullptr)
            p_accessor->GetRootNodes(ids);
        WriteHold list_hold(m_pPrivate->m_childListLock);
        auto& roots = m_pPrivate->m_rootList;
        for (int32_t id : ids)
        {
            // A node of that id already in memory is the one used: two node
            // objects with one id would break every lookup by id.
            UPersistDAGData* p_root = SearchNodeInMemory(id);
            if (p_root != nullptr)
            {
                if (std::find(roots.begin(), roots.end(), p_root) == roots.end())
                    roots.push_back(p_root);
                continue;
            }
            p_root = p_accessor->CreateNode(id);
            if (p_root == nullptr)
                continue;
            p_root->m_bLoaded = false;
            p_root->m_bDataChanged = false;
            p_root->m_bChanged = false;
            p_root->SetGraph(this);
            roots.push_back(p_root);
            CacheNode(p_root);
        }
        m_pPrivate->m_bRootChanged = false;
        m_pPrivate->m_bRootLoaded = true;
        return;
    }

    if (p_node->m_pDAG != this)
    {
        ZUF_ASSERT_MSG(false, "loading the children of a node of another graph");
        return;
    }
    std::lock_guard<std::recursive_mutex> node_hold(p_node->m_lock);
    if (p_node->m_bLoaded)
    {
        p_node->m_bListReady.store(true, std::memory_order_release);
        return;
    }
    std::vector<int32_t> ids;
    if (p_accessor != nullptr)
        p_accessor->GetDAGChildren(ids, p_node->GetNodeId());
    p_node->m_childList.reserve(p_node->m_childList.size() + ids.size());
    for (int32_t id : ids)
    {
        // Stored rows may be damaged: a node listed as its own child, or
        // listed twice under one parent, would make an edge that breaks the
        // graph's invariants. Such rows are left out.
        if (id == p_node->GetNodeId() || p_node->FindChildIndex(id) >= 0)
            continue;
        UPersistDAGData* p_child = SearchNodeInMemory(id);
        const bool b_new = p_child == nullptr;
        if (b_new)
        {
            p_child = p_accessor->CreateNode(id);
            if (p_child == nullptr)
                continue;
            p_child->m_bLoaded = false;
            p_child->m_bDataChanged = false;
            p_child->m_bChanged = false;
            p_child->SetGraph(this);
        }
        UPersistDAGEdge* p_edge = p_node->CreateEdge(p_child);
        if (p_edge == nullptr)
        {
            ZUF_ASSERT_MSG(p_edge, "the node made no edge");
            if (b_new)
            {
                p_child->SetGraph(nullptr);
                delete p_child;
            }
            continue;
        }
        p_accessor->GetDAGEdge(p_node->GetNodeId(), id, p_edge);
        p_node->m_childList.push_back(p_edge);
        if (b_new)
            CacheNode(p_child);
    }
    p_node->m_bChanged = false;
    p_node->m_bLoaded = true;
    p_node->m_bListReady.store(true, std::memory_order_release);
}

// ---- finding ---------------------------------------------------------------

UPersistDAGData* UPersistDAG::SearchNode(int32_t n_node_id)
{
    if (UPersistDAGData* p_node = SearchNodeInMemory(n_node_id))
        return p_node;
    UDAGDataAccessor* p_accessor = m_pPrivate->m_pAccessor;
    if (p_accessor == nullptr)
        return nullptr;

    // Walk up the stored parent rows until a node in memory or the top. The
    // walk is a loop with a record of the ids seen, so a cycle in stored
    // data ends it instead of recursing forever.
    std::vector<int32_t> chain{n_node_id};
    std::set<int32_t> seen{n_node_id};
    UPersistDAGData* p_anchor = nullptr;
    for (;;)
    {
        int32_t n_parent = -1;
        if (!p_accessor->HasDAGEdge(chain.back(), n_parent))
        {
            if (chain.size() == 1)
                return nullptr; // no stored row names this id
            chain.pop_back();   // the top has no node: look among the roots
            break;
        }
        if (!seen.insert(n_parent).second)
        {
            ZUF_ASSERT_MSG(false, "the stored parent rows form a cycle");
            break;
        }
        if ((p_anchor = SearchNodeInMemory(n_parent)) != nullptr)
            break;
        chain.push_back(n_parent);
    }

    // Come back down: each id is a child of the node found above it, or a
    // root when nothing was found above it.
    UPersistDAGData* p_above = p_anchor;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        UPersistDAGData* p_found = nullptr;
        if (p_above == nullptr)
        {
            LoadChildren(nullptr);
            UDAGRootNodeIterator roots(this);
            while (roots.Next())
            {
                UPersistDAGData* p_root = roots.Current();
                if (p_root != nullptr && p_root->GetNodeId() == *it)
                {
                    p_found = p_root;
                    break;
                }
            }
        }
        else
        {
            LoadChildren(p_above);
            const int32_t i = p_above->FindChildIndex(*it);
            if (i >= 0)
                p_found = p_above->m_childList[static_cast<size_t>(i)]->GetData();
        }
        p_above = p_found;
    }
    return p_above;
}

bool UPersistDAG::IsRootNode(UPersistDAGData* p_node)
{
    LoadChildren(nullptr);
    return IsInRootList(p_node);
}

// ---- attaching and detaching -------------------------------------------------

bool UPersistDAG::AttachNode(UPersistDAGData* p_node)
{
    if (p_node == nullptr)
    {
        ZUF_ASSERT_MSG(p_node, "no node to attach");
        return false;
    }
    LoadChildren(nullptr);
    if (UPersistDAGData* p_data = SearchNode(p_node->GetNodeId()))
    {
        ZUF_ASSERT_MSG(p_data == p_node, "another node has this id");
        return false;
    }
    p_node->SetGraph(this);
    CacheNode(p_node);
    bool b_result = false;
    if (p_node->HasParent())
    {
        ZUF_ASSERT_MSG(!p_node->HasParent(), "a root cannot have parents");
    }
    else
    {
        AppendRoot(p_node);
        b_result = true;
    }
    std::vector<UPersistDAGData*> children;
    for (UPersistDAGEdge* p_edge : p_node->m_childList)
        children.push_back(p_edge->GetData());
    for (UPersistDAGData* p_child : children)
        AttachNode(p_child, p_node);
    return b_result;
}

bool UPersistDAG::AttachNode(UPersistDAGData* p_node, UPersistDAGData* p_parent_node)
{
    if (p_node == nullptr || p_parent_node == nullptr)
    {
        ZUF_ASSERT_MSG(p_node && p_parent_node, "attaching needs a node and a parent");
        return false;
    }
    LoadChildren(p_parent_node);
    UPersistDAGData* p_data = SearchNode(p_node->GetNodeId());
    if (p_data != nullptr && p_data != p_node)
    {
        ZUF_ASSERT_MSG(p_data == p_node, "another node has this id");
        return false;
    }

    if (p_parent_node->FindChildIndex(p_node->GetNodeId()) >= 0)
    {
        // The caller made the edge already.
        if (p_data == nullptr)
        {
            p_node->SetGraph(this);
            CacheNode(p_node);
            std::vector<UPersistDAGData*> children;
            for (UPersistDAGEdge* p_edge : p_node->m_childList)
                children.push_back(p_edge->GetData());
            for (UPersistDAGData* p_child : children)
                if (!AttachNode(p_child, p_node))
                    return false;
            return true;
        }
        RemoveFromRootList(p_node);
        return true;
    }

    if (p_data != nullptr)
    {
        RemoveFromRootList(p_node);
    }
    else
    {
        p_node->SetGraph(this);
        CacheNode(p_node);
    }
    UPersistDAGEdge* p_edge = p_parent_node->CreateEdge(p_node);
    if (p_edge == nullptr)
    {
        ZUF_ASSERT_MSG(p_edge, "the node made no edge");
        return false;
    }
    p_edge->m_bDataChanged = true;
    p_parent_node->m_childList.push_back(p_edge);
    p_parent_node->m_bChanged = true;
    return true;
}

bool UPersistDAG::DetachNode(UPersistDAGData* p_node, UPersistDAGData* p_parent_node, bool b_delete)
{
    if (p_node == nullptr)
    {
        ZUF_ASSERT_MSG(p_node, "no node to detach");
        return false;
    }
    if (p_parent_node != nullptr && !p_parent_node->m_bLoaded)
    {
        ZUF_ASSERT_MSG(!p_parent_node || p_parent_node->m_bLoaded, "the parent's children are not loaded");
        return false;
    }
    UPersistDAGData* p_data = SearchNodeInMemory(p_node->GetNodeId());
    if (p_data != p_node)
    {
        ZUF_ASSERT_MSG(p_data == p_node, "the node is not this graph's node of its id");
        return false;
    }

    if (p_parent_node != nullptr)
    {
        const int32_t i = p_parent_node->FindChildIndex(p_node->GetNodeId());
        if (i < 0)
            return false;
        UPersistDAGEdge* p_edge = p_parent_node->m_childList[static_cast<size_t>(i)];
        ZUF_ASSERT_MSG(p_edge->GetData() == p_node, "two node objects share one id");
        // Off the list first, so that nothing the deletion sets off can reach
        // an edge that is being destroyed.
        p_parent_node->m_childList.erase(p_parent_node->m_childList.begin() + i);
        if (b_delete)
        {
            delete p_edge;
        }
        else
        {
            // A placeholder parent keeps the edge from deleting the node.
            p_node->m_parentList.push_back(nullptr);
            delete p_edge;
            auto& parents = p_node->m_parentList;
            parents.erase(std::find(parents.begin(), parents.end(), nullptr));
            if (!p_node->HasParent())
            {
                // Re-rooted: the root list gains the node, and the change is
                // marked so that the next save writes the node's root row.
                AppendRoot(p_node);
            }
        }
        p_parent_node->m_bChanged = true;
        return true;
    }

    if (!IsInRootList(p_node))
    {
        ZUF_ASSERT_MSG(false, "detaching a node that is not a root without a parent");
        return false;
    }
    RemoveFromRootList(p_node);
    UncacheNode(p_node);
    delete p_node;
    return true;
}

bool UPersistDAG::RemoveNode(UPersistDAGData* p_node)
{
    if (p_node == nullptr)
    {
        ZUF_ASSERT_MSG(p_node, "no node to remove");
        return false;
    }
    if (p_node->HasParent())
    {
        ZUF_ASSERT_MSG(!p_node->HasParent(), "only a root can be removed");
        return false;
    }
    const bool b_result = RemoveFromRootList(p_node);
    if (!b_result)
    {
        ZUF_ASSERT_MSG(b_result, "the node is not a root");
        return false;
    }
    UncacheNode(p_node);
    delete p_node;
    return true;
}

void UPersistDAG::Reset()
{
    WriteHold using_hold(m_pPrivate->m_usingLock);

    // Stored rows may be damaged or hostile: a root may also be another
    // node's child, links may run in cycles (a node may even reach itself)
    // and a node may be reached along many paths. Deleting node by node
    // would then leave an edge of a node not yet deleted pointing to one
    // already gone. So every node the graph holds is gathered exactly once
    // (the roots, the cache and whatever their edges reach), all edges are
    // unhooked and deleted, and only then the nodes. A node gathered is
    // marked as being destroyed, which it is from then on; a node already
    // so marked is in its own destructor and is not gathered.
    std::vector<UPersistDAGData*> nodes;
    const auto gather = [&nodes](UPersistDAGData* p_node) {
        if (p_node != nullptr && !p_node->m_bDestroying)
        {
            p_node->m_bDestroying = true;
            nodes.push_back(p_node);
        }
    };
    {
        WriteHold hold(m_pPrivate->m_childListLock);
        for (UPersistDAGData* p_root : m_pPrivate->m_rootList)
            gather(p_root);
        m_pPrivate->m_rootList.clear();
    }
    {
        WriteHold hold(m_pPrivate->m_nodeListLock);
        nodes.reserve(nodes.size() + m_pPrivate->m_nodeCache.Size());
        m_pPrivate->m_nodeCache.ForEach([&gather](int32_t, UPersistDAGData* p_node) { gather(p_node); });
        m_pPrivate->m_nodeCache.Clear();
    }
    // The list grows while it is walked: children only in memory (not in
    // the cache) are owned through their edges and go with the graph too.
    // A node's edges go once its children are gathered: an edge whose child
    // is taken off touches no other node, so the order does not matter.
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        UPersistDAGData* p_node = nodes[i];
        for (UPersistDAGEdge* p_edge : p_node->m_childList)
        {
            if (p_edge == nullptr)
                continue;
            gather(p_edge->GetData());
            p_edge->m_pChildData = nullptr; // the edge no longer unlinks anything
            delete p_edge;
        }
        p_node->m_childList.clear();
        p_node->m_parentList.clear();
        p_node->SetGraph(nullptr);
    }
    for (UPersistDAGData* p_node : nodes)
        delete p_node;

    m_pPrivate->m_bRootLoaded = false;
    m_pPrivate->m_bRootChanged = false;
}
