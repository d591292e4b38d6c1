#pragma once

#include "UNode.h"

#include <vector>

// A group of a parameter tree. It owns the nodes added to it and keeps them
// in order; names are not checked for duplicates. Copies clone every child:
// a copy never shares a node with its source.
class ZUF_BASE_EXPORT UGroupParaNode : public UNode
{
public:
    UGroupParaNode();
    explicit UGroupParaNode(const char* item);
    // A name and a non-empty list of attribute pairs.
    UGroupParaNode(const char* item, const AttrPairs& v_data);
    UGroupParaNode(const UGroupParaNode& other);
    UGroupParaNode& operator=(const UGroupParaNode& other);
    ~UGroupParaNode() override;

    bool IsSingleNode() const override { return false; }
    // Appends the node and takes it over; false for null or the group itself.
    bool AddNode(UNode* node) override;

    void SetItem(const char* item);
    // The first node of the name among the direct children, else inside each
    // child group in order, depth first; null when none.
    UNode* FindNode(const char* name) const;
    // Appends every node of the name in the subtree, depth first (a match's
    // own children are not searched); the list's size afterwards.
    int32_t FindNode(const char* name, std::vector<UNode*>& found) const;
    // Destroys the first direct child of the name, else tries each child
    // group in order; true when one was removed.
    bool RemoveANode(const char* name);
    // The children (still the group's).
    std::vector<UNode*> GetNodeList() const { return m_vChildren; }

private:
    void CloneChildrenFrom(const UGroupParaNode& other);
    void DestroyChildren();

    std::vector<UNode*> m_vChildren; // owned
};
