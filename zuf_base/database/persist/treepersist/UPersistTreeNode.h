#pragma once

#include "DBDataType.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <map>

class UPersistTreeData;
class UPersistTreeNodePrivate;
class UString;

// One node of a persistent tree: its ids, its tag among its siblings and a
// fixed number of typed value slots, filled in index order. The tree owns
// every node and fills the children map; a node owns only its values.
class ZUF_BASE_EXPORT UPersistTreeNode
{
public:
    UPersistTreeNode(int64_t tag, int32_t uid, int32_t parentUid, int32_t maxValue);
    virtual ~UPersistTreeNode();

    // Nodes are copied only by assignment, which copies the values and keeps
    // this node's tag, ids, value count and children.
    UPersistTreeNode(const UPersistTreeNode&) = delete;
    UPersistTreeNode& operator=(const UPersistTreeNode& other);

    // Stores a value at `index`: an existing slot takes it only when it holds
    // the same kind; the next free slot gets a new value of that kind.
    void AppendValue(int32_t value, int32_t index);
    void AppendValue(int64_t value, int32_t index);
    void AppendValue(float value, int32_t index);
    void AppendValue(const char* text, int32_t index);
    void AppendValue(const UString& text, int32_t index);
    void AppendValue(const void* bytes, int32_t length, int32_t index);

    int32_t GetIntValue(int32_t index) const;
    int64_t GetInt64Value(int32_t index) const;
    float GetFloatValue(int32_t index) const;
    const char* GetStringValue(int32_t index) const;
    // Sets `length` to the byte count of a byte-block value; untouched for
    // any other kind or an index outside the values.
    const unsigned char* GetBlobValue(int32_t& length, int32_t index) const;
    // DB_NO_VALUE for an index outside the values.
    DB_DATA_TYPE GetValueType(int32_t index) const;

    int64_t GetTag() const;
    int32_t GetUID() const;
    int32_t GetParentUID() const;
    int32_t GetRowID() const;
    int32_t GetMaxValue() const;
    void SetRowID(int32_t rowId);

    // The child with that tag, or null.
    UPersistTreeNode* Serach(int64_t tag) const;

private:
    friend class UPersistTree;
    friend struct UPersistTreeNodeTestAccess;

    void GetSubTreeNodeMap(std::map<int64_t, UPersistTreeNode*>& out) const;
    // The value object at n_index ready to take a value of kind T: the
    // existing slot, or a new object of kind T appended at the next free
    // index. Null (after a report) for any other index.
    template <typename T> UPersistTreeData* SlotFor(int32_t n_index);
    // The value object at n_index, or null after a report.
    const UPersistTreeData* SlotAt(int32_t n_index) const;

    UPersistTreeNodePrivate* m_pPrivate;
};
