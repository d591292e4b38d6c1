/*
 * Ties a parent to a child and decides when the child is deleted. Each linked edge puts one entry
 * in the child's parent list, so that list works as a reference count. Destroying an edge takes
 * one entry out, and a child left with none is deleted unless it is a root of its graph or is
 * being destroyed already. The edge does not enter itself in the parent's child list; the node or
 * the graph does that.
 */
#include "UPersistDAGEdge.h"

#include "UException.h"
#include "UPersistDAG.h"
#include "UPersistDAGData.h"

#include <algorithm>

namespace
{
void CheckEnds(UPersistDAGData* p_parent, UPersistDAGData* p_child)
{
    ZUF_ASSERT_MSG(p_parent, "edge without a parent");
    ZUF_ASSERT_MSG(p_child, "edge without a child");
    if (p_parent != nullptr)
        ZUF_ASSERT_MSG(p_parent != p_child, "an edge from a node to itself");
}
} // namespace

UPersistDAGEdge::UPersistDAGEdge(UPersistDAGData* p_child, UPersistDAGData* p_parent)
    : UPersistObject(), m_pParentData(p_parent), m_pChildData(p_child), m_szParentIdFieldName(nullptr),
      m_szChildIdFieldName(nullptr), m_bDataChanged(true)
{
    CheckEnds(p_parent, p_child);
    Link();
}

// The parent comes first here, the reverse of the public constructor. Both ends have the same
// pointer type, so swapping them still compiles.
UPersistDAGEdge::UPersistDAGEdge(UPersistDAGData* p_parent, UPersistDAGData* p_child, const UPersistFieldDef* p_def,
                                 int32_t n_field_num, const char* sz_parent_id_field, const char* sz_child_id_field)
    : UPersistObject(p_def, n_field_num), m_pParentData(p_parent), m_pChildData(p_child),
      m_szParentIdFieldName(sz_parent_id_field), m_szChildIdFieldName(sz_child_id_field), m_bDataChanged(true)
{
    CheckEnds(p_parent, p_child);
    Link();
}

UPersistDAGEdge::UPersistDAGEdge(const UPersistDAGEdge& other)
    : UPersistObject(other), m_pParentData(other.m_pParentData), m_pChildData(other.m_pChildData),
      m_szParentIdFieldName(other.m_szParentIdFieldName), m_szChildIdFieldName(other.m_szChildIdFieldName),
      m_bDataChanged(other.m_bDataChanged)
{
    Link();
}

UPersistDAGEdge& UPersistDAGEdge::operator=(const UPersistDAGEdge& other)
{
    if (this == &other)
        return *this;
    UPersistObject::operator=(other);
    if (m_pParentData != other.m_pParentData || m_pChildData != other.m_pChildData)
    {
        // Take the new link before giving up the old one, so that a child
        // both links reach is never left without a parent in between.
        UPersistDAGData* p_old_parent = m_pParentData;
        UPersistDAGData* p_old_child = m_pChildData;
        m_pParentData = other.m_pParentData;
        m_pChildData = other.m_pChildData;
        Link();
        UPersistDAGData* p_new_parent = m_pParentData;
        UPersistDAGData* p_new_child = m_pChildData;
        // Link and Unlink work on the members, so the old ends are put back for Unlink. It clears
        // the child pointer, which is why the new ends are set once more afterwards.
        m_pParentData = p_old_parent;
        m_pChildData = p_old_child;
        Unlink();
        m_pParentData = p_new_parent;
        m_pChildData = p_new_child;
    }
    m_szParentIdFieldName = other.m_szParentIdFieldName;
    m_szChildIdFieldName = other.m_szChildIdFieldName;
    m_bDataChanged = other.m_bDataChanged;
    return *this;
}

UPersistDAGEdge::~UPersistDAGEdge() { Unlink(); }

bool UPersistDAGEdge::NeedSave() const
{
    return m_szParentIdFieldName != nullptr && m_szChildIdFieldName != nullptr && m_bDataChanged;
}

void UPersistDAGEdge::Link()
{
    if (m_pParentData != nullptr && m_pChildData != nullptr)
        m_pChildData->m_parentList.push_back(m_pParentData);
}

void UPersistDAGEdge::Unlink()
{
    UPersistDAGData* p_child = m_pChildData;
    if (p_child == nullptr || m_pParentData == nullptr)
        return;
    // Cleared first, so a second call finds no child and returns.
    m_pChildData = nullptr;
    auto& parents = p_child->m_parentList;
    auto it = std::find(parents.begin(), parents.end(), m_pParentData);
    const bool b_find = it != parents.end();
    if (!b_find)
    {
        ZUF_ASSERT_MSG(b_find, "the child does not list this edge's parent");
        return;
    }
    // Takes out one entry even if the parent is listed several times: with an edge and its copy
    // the list holds the parent twice, and the child outlives the first of them.
    parents.erase(it);
    if (!parents.empty() || p_child->m_bDestroying)
        return;
    if (UPersistDAG* p_dag = p_child->GetDAG())
    {
        // The root list is read from the database on first need. Asking before it is loaded could
        // miss a stored root, which would then be deleted below.
        p_dag->LoadChildren(nullptr);
        if (p_dag->IsInRootList(p_child))
            return;
    }
    delete p_child;
}
