#pragma once

#include "UPersistObject.h"

#include <cstdint>
#include <map>
#include <set>

class UPersistTreeNode;
class UPersistTreePrivate;
class UString;
struct UTableDef;

// A tree of keyed nodes stored in one table, one row per node: the tree id,
// the node's UID, its parent's UID, its tag, then one column per value slot.
// A node is found by its tag among the children of its parent (null parent:
// the top level). The tree owns every node.
class ZUF_BASE_EXPORT UPersistTree : public UPersistObject
{
public:
    // The field definitions must name, in order: tree id, UID, parent UID,
    // tag, then multiData value columns. They are not copied.
    UPersistTree(const UPersistFieldDef* p_field_def, std::int32_t n_field_num, std::int32_t n_multi_data);
    UPersistTree(const UPersistTree& other);
    // Copies the shape and the values; the nodes get fresh UIDs from the
    // copied counter and row ids of 0, so saving the copy inserts every node.
    UPersistTree& operator=(const UPersistTree& other);
    ~UPersistTree() override;

    // Replaces the node list with the rows from the record set's current row
    // to its end; the nodes are linked only by MakeTree.
    void Load(UDBRecordSet* p_record, bool b_convert) override;
    // The table definition's name; null without one.
    const char* GetTableName() const override;
    bool OnSave(const UString& str_sql, UDBSession* p_session) override;
    // Inserts every node; stops at the first failure.
    bool OnSave(const char* sz_sql, UDBSession* p_session) override;
    // Deletes every node's row; stops at the first failure.
    bool OnDelete(UDBSession* p_session) override;
    // Updates stored nodes and inserts new ones; stops at the first failure.
    bool OnUpdate(UDBSession* p_session) override;

    virtual void AppendValue(std::int64_t n_tag, const void* p_data, std::int32_t n_length,
                             UPersistTreeNode* p_parent, std::int32_t n_index);
    virtual void AppendValue(std::int64_t n_tag, const UString& str_text, UPersistTreeNode* p_parent,
                             std::int32_t n_index);
    virtual void AppendValue(std::int64_t n_tag, const char* sz_text, UPersistTreeNode* p_parent,
                             std::int32_t n_index);
    virtual void AppendValue(std::int64_t n_tag, std::int64_t n_value, UPersistTreeNode* p_parent,
                             std::int32_t n_index);
    virtual void AppendValue(std::int64_t n_tag, float f_value, UPersistTreeNode* p_parent, std::int32_t n_index);
    virtual void AppendValue(std::int64_t n_tag, std::int32_t n_value, UPersistTreeNode* p_parent,
                             std::int32_t n_index);
    virtual const char* GetStringValue(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index);

    void SetTableDef(const UTableDef* p_table_def);
    void SetTreeUID(std::int32_t n_tree_uid);
    std::int32_t GetTreeUID() const;
    std::int32_t GetMultiData() const;

    // The parent's (or top-level) child with the tag, made when missing.
    UPersistTreeNode* CreateTreeNode(std::int64_t n_tag, UPersistTreeNode* p_parent);
    UPersistTreeNode* SearchNode(std::int64_t n_tag, UPersistTreeNode* p_parent) const;
    std::int32_t GetChildNodeCount() const;
    // The top-level node at that position in ascending tag order.
    UPersistTreeNode* GetChildNode(std::int32_t n_index) const;
    // Adds a node to the node list only; the tree takes it over.
    void AppendData(UPersistTreeNode* p_node);
    void ClearTree();
    // Links the node list into the children maps by the parent UIDs.
    void MakeTree();
    // Copies the subtree below the source node under the destination node.
    static void CopyTreeNode(UPersistTreeNode* p_sor_node, UPersistTreeNode* p_dst_node, UPersistTree* p_dst_tree);

    // Every node in creation (or load) order.
    std::int32_t GetNodeCount() const;
    UPersistTreeNode* GetNodeAt(std::int32_t n_index) const;

protected:
    virtual DB_DATA_TYPE GetValueType(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index);
    // Installs the field definitions; reported when some were already set.
    virtual void SetPersistFieldDef(const UPersistFieldDef* p_field_def, std::int32_t n_field_num);

private:
    friend struct UPersistTreeTestAccess;

    virtual std::int32_t GetIntValue(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index);
    virtual std::int64_t GetInt64Value(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index);
    virtual float GetFloatValue(std::int64_t n_tag, UPersistTreeNode* p_parent, std::int32_t n_index);
    virtual const unsigned char* GetBlobValue(std::int64_t n_tag, std::int32_t& n_length, UPersistTreeNode* p_parent,
                                              std::int32_t n_index);

    const char* GetTableFullName() const;
    bool HasData() const;
    bool SaveTreeNode(UDBSession* p_session, UPersistTreeNode* p_node);
    bool UpdateTreeNode(UDBSession* p_session, UPersistTreeNode* p_node);
    // Links the nodes whose parent UID is n_uid into the map, and their
    // children below them; a UID already linked on the way is not followed
    // again, so stored rows whose links form a cycle end the walk.
    void LinkLevel(std::int32_t n_uid, std::map<std::int64_t, UPersistTreeNode*>& map_level,
                   std::set<std::int32_t>& set_linked);

    UPersistTreePrivate* m_pPrivate;
};
