/*
 * Answers name lookups in one group of a parameter tree through two hash maps, so that repeated
 * questions do not walk the tree again. The constructor indexes the direct children; the index of
 * the whole subtree is built at most once, when a question cannot be answered without it. The
 * nodes handed out are borrowed from the tree, which has to outlive the lookup.
 */
#include "UFrmNodeLookup.h"

UFrmNodeLookup::UFrmNodeLookup(const UGroupParaNode& group) : m_group(group)
{
    const std::vector<UNode*> vec_children = group.GetNodeList();
    m_mapDirect.reserve(vec_children.size());
    for (UNode* p_child : vec_children)
    {
        // The first child of a name wins, as in FindNode.
        m_mapDirect.emplace(p_child->GetElementItem(), p_child);
        if (!p_child->IsSingleNode())
            m_bHasChildGroups = true;
    }
    m_nNodeCount = static_cast<int32_t>(vec_children.size());
}

void UFrmNodeLookup::IndexDeep(const UGroupParaNode& group)
{
    // FindNode asks a group's direct children before its child groups, and
    // the child groups one after another, each the same way: the first
    // occurrence of a name in this walk is what FindNode finds.
    const std::vector<UNode*> vec_children = group.GetNodeList();
    // All direct names go in before a child group is entered, since emplace keeps the first entry;
    // a single loop would let a grandchild hide a later direct child.
    for (UNode* p_child : vec_children)
        m_mapDeep.emplace(p_child->GetElementItem(), p_child);
    for (UNode* p_child : vec_children)
    {
        if (!p_child->IsSingleNode())
        {
            const auto* p_group = static_cast<const UGroupParaNode*>(p_child);
            m_nNodeCount += static_cast<int32_t>(p_group->GetNodeList().size());
            IndexDeep(*p_group);
        }
    }
}

void UFrmNodeLookup::EnsureDeepIndex()
{
    // A second walk would add the child counts to m_nNodeCount again.
    if (m_bDeepIndexed)
        return;
    m_bDeepIndexed = true;
    IndexDeep(m_group);
}

UNode* UFrmNodeLookup::Find(std::string_view name)
{
    const auto it = m_mapDirect.find(name);
    if (it != m_mapDirect.end())
        return it->second;
    if (!m_bHasChildGroups)
        return nullptr;
    EnsureDeepIndex();
    const auto deep = m_mapDeep.find(name);
    return deep != m_mapDeep.end() ? deep->second : nullptr;
}

const USingleParaNode* UFrmNodeLookup::Leaf(std::string_view name)
{
    UNode* p_node = Find(name);
    return p_node != nullptr && p_node->IsSingleNode() ? static_cast<const USingleParaNode*>(p_node) : nullptr;
}

UGroupParaNode* UFrmNodeLookup::Group(std::string_view name)
{
    UNode* p_node = Find(name);
    return p_node != nullptr && !p_node->IsSingleNode() ? static_cast<UGroupParaNode*>(p_node) : nullptr;
}

const unsigned char* UFrmNodeLookup::Bytes(std::string_view name, int32_t& length)
{
    const USingleParaNode* p_leaf = Leaf(name);
    // Set before the checks, so that a caller who gets null also gets length 0.
    length = 0;
    if (p_leaf == nullptr || !p_leaf->IsByteData())
        return nullptr;
    std::string str_item;
    std::string str_type;
    const unsigned char* p_bytes = nullptr;
    p_leaf->GetElement(str_item, p_bytes, length, str_type);
    return p_bytes;
}

int32_t UFrmNodeLookup::NodeCount()
{
    // Three children, one of them a group of four leaves, give 3 from the constructor and 4 from
    // the walk, so 7.
    if (m_bHasChildGroups)
        EnsureDeepIndex();
    return m_nNodeCount;
}

const UFrmNodeLookup::NodeMap& UFrmNodeLookup::DeepNodes()
{
    EnsureDeepIndex();
    return m_mapDeep;
}
