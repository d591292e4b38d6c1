#pragma once

// Name lookup in one group of a parameter tree with the answers of
// UGroupParaNode::FindNode (the first direct child of the name, else the
// first hit depth-first through the child groups in order), built for
// readers that ask one group for many names. The direct children are
// indexed once; the depth-first answers are indexed for the whole subtree
// on the first name that no direct child has, so that a reader of a damaged
// group (or of an indexed name that is missing) stays linear in the size
// of the tree. The tree must not change while the lookup is in use.

#include "UGroupParaNode.h"
#include "USingleParaNode.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class UFrmNodeLookup
{
public:
    // Names are looked up without making a string of each.
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    using NodeMap = std::unordered_map<std::string, UNode*, NameHash, std::equal_to<>>;

    explicit UFrmNodeLookup(const UGroupParaNode& group);
    UFrmNodeLookup(const UFrmNodeLookup&) = delete;
    UFrmNodeLookup& operator=(const UFrmNodeLookup&) = delete;

    // The node FindNode answers for the name; null when none.
    UNode* Find(std::string_view name);
    // The node as a leaf or a group; null when it is the other kind.
    const USingleParaNode* Leaf(std::string_view name);
    UGroupParaNode* Group(std::string_view name);

    // The leaf's value when the leaf exists and has the requested type;
    // otherwise false and the value unchanged (as
    // UCineAppDataUtil::ReadElement reads).
    template <typename T>
    bool Read(T& value, std::string_view name)
    {
        const USingleParaNode* p_leaf = Leaf(name);
        return p_leaf != nullptr && p_leaf->GetData(value);
    }
    // A "byte" leaf copied into the buffer when it holds the stored bytes.
    bool ReadBytes(unsigned char* p_buf, int32_t n_capacity, std::string_view name)
    {
        const USingleParaNode* p_leaf = Leaf(name);
        return p_leaf != nullptr && p_leaf->GetData(p_buf, n_capacity);
    }
    // The stored bytes of a "byte" leaf and their count; null when the name
    // is no byte leaf.
    const unsigned char* Bytes(std::string_view name, int32_t& length);

    // The direct children by name, and every name of the subtree with the
    // node FindNode finds for it.
    const NodeMap& DirectNodes() const { return m_mapDirect; }
    const NodeMap& DeepNodes();

    // How many nodes the group holds, at every depth: a bound for any count
    // the group's own leaves claim.
    int32_t NodeCount();

private:
    void EnsureDeepIndex();
    void IndexDeep(const UGroupParaNode& group);

    const UGroupParaNode& m_group;
    NodeMap m_mapDirect;
    NodeMap m_mapDeep;
    bool m_bHasChildGroups = false;
    bool m_bDeepIndexed = false;
    int32_t m_nNodeCount = 0;
};
