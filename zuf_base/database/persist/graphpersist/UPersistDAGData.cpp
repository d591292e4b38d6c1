/*
 * Holds the child list of a graph node and the walks over its children and parents. The child
 * operations make sure the list is loaded and then look children up by node id, not by address, so
 * an id already in the list is refused when added again. A node attached to a graph passes adding
 * and removing on to the graph's AttachNode and DetachNode, while a free node changes its own
 * list. Parent entries are not made here: an edge enters its parent in the child when it is built
 * and takes it out when destroyed. The node owns its edges, and deleting an edge may delete the
 * child too.
 */
#include "UPersistDAGData.h"

#include "UException.h"
#include "UPersistDAG.h"
#include "UPersistDAGEdge.h"

#include <algorithm>
#include <utility>

// ---- iterators -------------------------------------------------------------

namespace
{
// Both iterators walk an index over one of the node's lists: the first Next()
// stays on entry 0, each later one steps on; true while the index is inside.
bool StepCursor(int32_t& n_index, bool& b_started, size_t n_size)
{
    // For a list of two entries, three calls leave the index at 0, 1 and 2 and return true, true
    // and false. An empty list gives false on the first call.
    if (b_started)
        ++n_index;
    b_started = true;
    return n_index < static_cast<int32_t>(n_size);
}

// Whether the index names an entry of the list; an assertion report when
// there is no list or the index has run past its end.
template <typename List>
bool CursorInside(const List* p_list, int32_t n_index, const char* sz_comment)
{
    // The index starts at 0 and only grows, so the upper end is the one bound to test. Before the
    // first Next() the index is already 0, so Current() then gives the first entry if there is
    // one.
    if (p_list == nullptr || n_index >= static_cast<int32_t>(p_list->size()))
    {
        ZUF_ASSERT_MSG(p_list && n_index < static_cast<int32_t>(p_list->size()), sz_comment);
        return false;
    }
    return true;
}
}  // namespace

// The list is loaded once here; Next() and Current() then read it directly. The position is an
// index, so removing the current entry during a walk moves its successor into that place and the
// next step passes over it.
UPersistDAGData::ChildIterator::ChildIterator(UPersistDAGData* p_node) : m_pNode(p_node), m_nIndex(0), m_bStarted(false)
{
    if (m_pNode == nullptr)
        ZUF_ASSERT_MSG(m_pNode, "child iterator without a node");
    else
        m_pNode->EnsureLoaded();
}

bool UPersistDAGData::ChildIterator::Next()
{
    if (m_pNode == nullptr)
        return false;
    return StepCursor(m_nIndex, m_bStarted, m_pNode->m_childList.size());
}

UPersistDAGEdge* UPersistDAGData::ChildIterator::Current() const
{
    // A null node is handed on as a null list, so both failures are reported in one place.
    if (!CursorInside(m_pNode != nullptr ? &m_pNode->m_childList : nullptr, m_nIndex, "child iterator past its end"))
        return nullptr;
    return m_pNode->m_childList[static_cast<size_t>(m_nIndex)];
}

UPersistDAGData* UPersistDAGData::ChildIterator::CurrentData() const
{
    UPersistDAGEdge* p_edge = Current();
    if (p_edge == nullptr)
        return nullptr;
    ZUF_ASSERT_MSG(p_edge->GetData(), "edge without a child");
    return p_edge->GetData();
}

// Unlike the child walk this one loads nothing: it sees the parents whose edges are in memory, not
// those that are still only stored. A parent with two edges to this node shows up twice.
UPersistDAGData::ParentIterator::ParentIterator(UPersistDAGData* p_node)
    : m_pNode(p_node), m_nIndex(0), m_bStarted(false)
{
    ZUF_ASSERT_MSG(m_pNode, "parent iterator without a node");
}

bool UPersistDAGData::ParentIterator::Next()
{
    if (m_pNode == nullptr)
        return false;
    return StepCursor(m_nIndex, m_bStarted, m_pNode->m_parentList.size());
}

UPersistDAGData* UPersistDAGData::ParentIterator::Current() const
{
    if (!CursorInside(m_pNode != nullptr ? &m_pNode->m_parentList : nullptr, m_nIndex, "parent iterator past its end"))
        return nullptr;
    UPersistDAGData* p = m_pNode->m_parentList[static_cast<size_t>(m_nIndex)];
    ZUF_ASSERT_MSG(p, "null parent entry");
    return p;
}

UPersistDAGData* UPersistDAGData::ParentIterator::CurrentData() const { return Current(); }

// ---- construction ----------------------------------------------------------

UPersistDAGData::UPersistDAGData(int32_t n_node_id)
    : UPersistObject(), m_nNodeId(n_node_id), m_nNodeType(0), m_szIdFieldName(nullptr), m_pDAG(nullptr),
      m_bLoaded(true), m_bDataChanged(true), m_bChanged(true), m_bDestroying(false)
{
}

UPersistDAGData::UPersistDAGData()
    : UPersistObject(), m_nNodeId(0), m_nNodeType(0), m_szIdFieldName(nullptr), m_pDAG(nullptr), m_bLoaded(true),
      m_bDataChanged(true), m_bChanged(true), m_bDestroying(false)
{
}

// The column name is kept as a pointer, not copied, so its text must outlive this node and the
// copies made from it. Without that name NeedSave() is false whatever the flags say.
UPersistDAGData::UPersistDAGData(const UPersistFieldDef* p_def, int32_t n_field_num, const char* sz_id_field_name)
    : UPersistObject(p_def, n_field_num), m_nNodeId(0), m_nNodeType(0), m_szIdFieldName(sz_id_field_name),
      m_pDAG(nullptr), m_bLoaded(true), m_bDataChanged(true), m_bChanged(true), m_bDestroying(false)
{
    ZUF_ASSERT_MSG(m_szIdFieldName, "a stored node needs its id column");
}

// The copy keeps the node id. Children are matched by id, so the original and its copy cannot both
// be added under one parent.
UPersistDAGData::UPersistDAGData(const UPersistDAGData& other)
    : UPersistObject(other), m_nNodeId(other.m_nNodeId), m_nNodeType(other.m_nNodeType),
      m_szIdFieldName(other.m_szIdFieldName), m_pDAG(nullptr), m_bLoaded(false), m_bDataChanged(true), m_bChanged(true), m_bDestroying(false)
{
    // The copy is a free record: it shares no edge, parent or graph with the
    // original, so neither can free what the other holds.
}

// The target keeps its own edges, parents and graph. Edges name the parent they were built for, so
// they could not simply be taken over from the other node.
UPersistDAGData& UPersistDAGData::operator=(const UPersistDAGData& other)
{
    if (this != &other)
    {
        UPersistObject::operator=(other);
        m_nNodeId = other.m_nNodeId;
        m_szIdFieldName = other.m_szIdFieldName;
    }
    return *this;
}

UPersistDAGData::~UPersistDAGData()
{
    m_bDestroying = true;
    if (m_pDAG != nullptr)
    {
        if (m_pDAG->IsInRootList(this))
        {
            // Only the graph may delete its roots (after taking them off the
            // list); leave the list entry pointing at nothing alive no longer.
            ZUF_ASSERT_MSG(false, "a root node is deleted while it is a root");
            m_pDAG->RemoveFromRootList(this);
        }
        // Done before the edges go, so that a look-up by id made while children are being deleted
        // does not return this half-destroyed node.
        m_pDAG->UncacheNode(this);
    }
    // Deleting an edge may delete its child, whose own edges may point back
    // here through a stored cycle; m_bDestroying keeps that from reaching us.
    std::vector<UPersistDAGEdge*> edges;
    // The list is emptied first, so code reached from a child's destructor finds a node without
    // edges and not a list with deleted entries in it.
    edges.swap(m_childList);
    for (UPersistDAGEdge* p_edge : edges)
        delete p_edge;
    // Edges of other nodes that still point here would dangle; they exist
    // only when a graph is torn down, which unhooks them first.
    m_parentList.clear();
}

// ---- flags -------------------------------------------------------------------

bool UPersistDAGData::NeedSave() const { return m_szIdFieldName != nullptr && m_bDataChanged; }

// Building the edge already enters this node in the child's parent list. An edge that is built but
// not placed therefore has to be deleted to take that entry out again. Overriding this lets a node
// kind supply its own edge kind, and the callers allow for a null result.
UPersistDAGEdge* UPersistDAGData::CreateEdge(UPersistDAGData* p_child) { return new UPersistDAGEdge(p_child, this); }

// ---- children --------------------------------------------------------------

void UPersistDAGData::EnsureLoaded()
{
    // The acquire read pairs with the release store that ends the graph's load: a thread that sees
    // true also sees the finished list. A free node has nothing to load, so the flag does not
    // matter for it.
    if (m_pDAG != nullptr && !m_bListReady.load(std::memory_order_acquire))
        m_pDAG->LoadChildren(this);
}

// Searches without loading, so attached nodes must be loaded first or the answer covers just what
// is in memory. With children 7, 3 and 9, id 9 gives 2 and id 4 gives -1.
int32_t UPersistDAGData::FindChildIndex(int32_t n_node_id) const
{
    for (size_t i = 0; i < m_childList.size(); ++i)
    {
        const UPersistDAGEdge* p_edge = m_childList[i];
        if (p_edge != nullptr && p_edge->GetData() != nullptr && p_edge->GetData()->GetNodeId() == n_node_id)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool UPersistDAGData::HasChild(int32_t n_node_id)
{
    EnsureLoaded();
    return FindChildIndex(n_node_id) >= 0;
}

// Compares ids, so a different object with the same id counts as the child.
bool UPersistDAGData::HasChild(UPersistDAGData* p_child)
{
    if (p_child == nullptr)
        return false;
    return HasChild(p_child->GetNodeId());
}

bool UPersistDAGData::HasChild()
{
    EnsureLoaded();
    return !m_childList.empty();
}

int32_t UPersistDAGData::GetChildsNum()
{
    EnsureLoaded();
    return static_cast<int32_t>(m_childList.size());
}

UPersistDAGEdge* UPersistDAGData::GetChildEdge(int32_t n_index)
{
    EnsureLoaded();
    if (n_index < 0 || n_index >= static_cast<int32_t>(m_childList.size()))
    {
        ZUF_ASSERT_MSG(n_index >= 0 && n_index < (int)m_childList.size(), "child index outside the list");
        return nullptr;
    }
    UPersistDAGEdge* p_edge = m_childList[static_cast<size_t>(n_index)];
    ZUF_ASSERT_MSG(m_childList[n_index], "null child entry");
    return p_edge;
}

UPersistDAGData* UPersistDAGData::GetChildData(int32_t n_index)
{
    UPersistDAGEdge* p_edge = GetChildEdge(n_index);
    return p_edge ? p_edge->GetData() : nullptr;
}

UPersistDAGEdge* UPersistDAGData::GetChildEdge(UPersistDAGData* p_child)
{
    if (p_child == nullptr)
        return nullptr;
    EnsureLoaded();
    const int32_t i = FindChildIndex(p_child->GetNodeId());
    if (i < 0)
        return nullptr;
    UPersistDAGEdge* p_edge = m_childList[static_cast<size_t>(i)];
    // The search matched the id alone; this catches a second object that carries the id of the
    // linked child.
    ZUF_ASSERT_MSG(p_edge->GetData() == p_child, "two node objects share one id");
    return p_edge;
}

bool UPersistDAGData::AddChild(UPersistDAGData* p_child)
{
    if (p_child == nullptr)
    {
        ZUF_ASSERT_MSG(p_child, "no child to add");
        return false;
    }
    EnsureLoaded();
    // Refuses the node itself, another object with its id, and a child it has already. These cases
    // return false without a report.
    if (p_child == this || p_child->GetNodeId() == m_nNodeId || FindChildIndex(p_child->GetNodeId()) >= 0)
        return false;
    // The graph builds the edge itself, so none may be made here beforehand.
    if (m_pDAG != nullptr)
        return m_pDAG->AttachNode(p_child, this);
    UPersistDAGEdge* p_edge = CreateEdge(p_child);
    if (p_edge == nullptr)
    {
        ZUF_ASSERT_MSG(p_edge, "the node made no edge");
        return false;
    }
    m_childList.push_back(p_edge);
    return true;
}

// Puts the edge at its place and, in a graph, attaches the child. With three children, index 1
// goes before the second one, while -1 and 3 both append.
bool UPersistDAGData::PlaceEdge(UPersistDAGEdge* p_edge, int32_t n_index)
{
    if (n_index < 0 || n_index >= static_cast<int32_t>(m_childList.size()))
        m_childList.push_back(p_edge);
    else
        m_childList.insert(m_childList.begin() + n_index, p_edge);
    // The edge must be in the list by now: AttachNode makes an edge of its own when the parent has
    // none to this child, which would link the two twice.
    if (m_pDAG != nullptr)
        return m_pDAG->AttachNode(p_edge->GetData(), this);
    return true;
}

bool UPersistDAGData::AddChild(UPersistDAGEdge* p_edge)
{
    if (p_edge == nullptr)
    {
        ZUF_ASSERT_MSG(p_edge, "no edge to add");
        return false;
    }
    EnsureLoaded();
    UPersistDAGData* p_child = p_edge->GetData();
    // The edge must have been built with this node as its parent, because its destructor removes
    // that parent from the child's list. An edge refused by these checks is not taken over and
    // stays with the caller.
    if (p_edge->GetParentData() != this || p_child == nullptr || p_child == this ||
        p_child->GetNodeId() == m_nNodeId)
        return false;
    if (FindChildIndex(p_child->GetNodeId()) >= 0)
    {
        ZUF_ASSERT_MSG(false, "the node has this child already");
        return false;
    }
    m_bChanged = true;
    m_bDataChanged = true;
    return PlaceEdge(p_edge, -1);
}

bool UPersistDAGData::InsertChild(UPersistDAGData* p_child, int32_t n_index)
{
    if (p_child == nullptr)
    {
        ZUF_ASSERT_MSG(p_child, "no child to insert");
        return false;
    }
    EnsureLoaded();
    if (p_child == this || p_child->GetNodeId() == m_nNodeId || FindChildIndex(p_child->GetNodeId()) >= 0)
        return false;
    // A negative index means the front here but the end in PlaceEdge, so it has to be raised to 0
    // first. With three children, -5 inserts at 0, and 3 or more appends.
    if (n_index < 0)
        n_index = 0;
    bool b_result = false;
    if (n_index >= static_cast<int32_t>(m_childList.size()))
    {
        b_result = AddChild(p_child);
    }
    else
    {
        UPersistDAGEdge* p_edge = CreateEdge(p_child);
        if (p_edge == nullptr)
        {
            ZUF_ASSERT_MSG(p_edge, "the node made no edge");
            return false;
        }
        b_result = PlaceEdge(p_edge, n_index);
    }
    if (b_result)
        m_bChanged = true;
    return b_result;
}

bool UPersistDAGData::InsertChild(UPersistDAGEdge* p_edge, int32_t n_index)
{
    if (p_edge == nullptr)
    {
        ZUF_ASSERT_MSG(p_edge, "no edge to insert");
        return false;
    }
    EnsureLoaded();
    UPersistDAGData* p_child = p_edge->GetData();
    if (p_edge->GetParentData() != this || p_child == nullptr || p_child == this ||
        p_child->GetNodeId() == m_nNodeId)
        return false;
    if (FindChildIndex(p_child->GetNodeId()) >= 0)
    {
        ZUF_ASSERT_MSG(!HasChild(p_edge->GetData()), "the node has this child already");
        return false;
    }
    if (n_index < 0)
        n_index = 0;
    // No separate branch for a large index is needed, since PlaceEdge appends when the index is
    // past the end.
    const bool b_result = PlaceEdge(p_edge, n_index);
    if (b_result)
        m_bChanged = true;
    return b_result;
}

bool UPersistDAGData::RemoveChild(UPersistDAGData* p_child, bool b_delete)
{
    if (p_child == nullptr)
    {
        ZUF_ASSERT_MSG(p_child, "no child to remove");
        return false;
    }
    if (m_pDAG != nullptr)
    {
        EnsureLoaded();
        // Without b_delete the graph keeps a child that loses its last parent as a root.
        return m_pDAG->DetachNode(p_child, this, b_delete);
    }
    if (!b_delete)
    {
        // A free node has no root list to keep the child on.
        ZUF_ASSERT_MSG(b_delete, "a free node can only delete its children");
        return false;
    }
    const int32_t i = FindChildIndex(p_child->GetNodeId());
    if (i < 0)
        return false;
    UPersistDAGEdge* p_edge = m_childList[static_cast<size_t>(i)];
    // The edge leaves the list before it is deleted. Its destructor drops this node from the
    // child's parents and may delete the child, so the caller must not rely on p_child after a
    // true result.
    m_childList.erase(m_childList.begin() + i);
    delete p_edge;
    return true;
}

bool UPersistDAGData::RemoveAllChilds(bool b_delete)
{
    EnsureLoaded();
    // The children are collected first because RemoveChild changes the list that the loop would be
    // walking. A failure stops the work at that child, and the ones before it stay removed.
    std::vector<UPersistDAGData*> children;
    for (UPersistDAGEdge* p_edge : m_childList)
        children.push_back(p_edge->GetData());
    for (UPersistDAGData* p_child : children)
        if (!RemoveChild(p_child, b_delete))
            return false;
    return true;
}

void UPersistDAGData::SwapChild(int32_t source_index, int32_t target_index)
{
    EnsureLoaded();
    const int32_t n = static_cast<int32_t>(m_childList.size());
    const bool b_source = source_index >= 0 && source_index < n;
    const bool b_target = target_index >= 0 && target_index < n;
    ZUF_ASSERT_MSG(source_index >= 0 && source_index < (int)m_childList.size(), "swap index outside the list");
    ZUF_ASSERT_MSG(target_index >= 0 && target_index < (int)m_childList.size(), "swap index outside the list");
    if (!b_source || !b_target)
        return;
    std::swap(m_childList[static_cast<size_t>(source_index)], m_childList[static_cast<size_t>(target_index)]);
    // The order belongs to the child list and not to the node's row, so just the list is marked
    // for writing.
    m_bChanged = true;
}
