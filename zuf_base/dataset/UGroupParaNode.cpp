#include "UGroupParaNode.h"

#include "UException.h"
#include "USingleParaNode.h"

UGroupParaNode::UGroupParaNode() : UNode("")
{
}

UGroupParaNode::UGroupParaNode(const char* item) : UNode(item)
{
}

UGroupParaNode::UGroupParaNode(const char* item, const AttrPairs& v_data) : UNode(item)
{
    ZUF_ASSERT(item);
    ZUF_ASSERT(!v_data.empty());
    m_vDataPairs = v_data;
}

UGroupParaNode::UGroupParaNode(const UGroupParaNode& other) : UNode(other)
{
    CloneChildrenFrom(other);
}

UGroupParaNode& UGroupParaNode::operator=(const UGroupParaNode& other)
{
    if (this == &other)
        return *this;
    // Cloned before the old children go, in case other lies inside them.
    UGroupParaNode copy(other);
    DestroyChildren();
    UNode::operator=(copy);
    m_vChildren.swap(copy.m_vChildren);
    return *this;
}

UGroupParaNode::~UGroupParaNode()
{
    DestroyChildren();
}

void UGroupParaNode::CloneChildrenFrom(const UGroupParaNode& other)
{
    m_vChildren.reserve(other.m_vChildren.size());
    for (const UNode* child : other.m_vChildren)
    {
        if (auto* group = dynamic_cast<const UGroupParaNode*>(child))
            m_vChildren.push_back(new UGroupParaNode(*group));
        else if (auto* leaf = dynamic_cast<const USingleParaNode*>(child))
            m_vChildren.push_back(new USingleParaNode(*leaf));
    }
}

void UGroupParaNode::DestroyChildren()
{
    for (UNode* child : m_vChildren)
        delete child;
    m_vChildren.clear();
}

bool UGroupParaNode::AddNode(UNode* node)
{
    ZUF_ASSERT(NULL!=node);
    if (node == nullptr)
        return false;
    ZUF_ASSERT(this != node);
    if (node == this)
        return false;
    m_vChildren.push_back(node);
    return true;
}

void UGroupParaNode::SetItem(const char* item)
{
    ZUF_ASSERT(NULL!=item);
    if (item != nullptr)
        m_strItem = item;
}

UNode* UGroupParaNode::FindNode(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (UNode* child : m_vChildren)
        if (child->GetElementItem() == name)
            return child;
    for (UNode* child : m_vChildren)
        if (auto* group = dynamic_cast<UGroupParaNode*>(child))
            if (UNode* found = group->FindNode(name))
                return found;
    return nullptr;
}

int32_t UGroupParaNode::FindNode(const char* name, std::vector<UNode*>& found) const
{
    if (name != nullptr)
    {
        for (UNode* child : m_vChildren)
        {
            if (child->GetElementItem() == name)
                found.push_back(child);
            else if (auto* group = dynamic_cast<UGroupParaNode*>(child))
                group->FindNode(name, found);
        }
    }
    return static_cast<int32_t>(found.size());
}

bool UGroupParaNode::RemoveANode(const char* name)
{
    if (name == nullptr)
        return false;
    for (auto it = m_vChildren.begin(); it != m_vChildren.end(); ++it)
    {
        if ((*it)->GetElementItem() == name)
        {
            delete *it;
            m_vChildren.erase(it);
            return true;
        }
    }
    for (UNode* child : m_vChildren)
        if (auto* group = dynamic_cast<UGroupParaNode*>(child))
            if (group->RemoveANode(name))
                return true;
    return false;
}
