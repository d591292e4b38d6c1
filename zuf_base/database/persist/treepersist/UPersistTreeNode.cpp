/*
 * Keeps a node's values as a list of typed objects and turns each store or read by index into a
 * virtual call on one of them. Stores go through SlotFor, which may create the object; value reads
 * go through SlotAt, which does not. Slots therefore fill from index 0 upward without gaps.
 * Assignment clones the value list and leaves the tag, ids and children alone; the children map is
 * only searched or copied out here.
 */
#include "UPersistTreeNode.h"

#include "UException.h"
#include "UPersistTreeBlobData.h"
#include "UPersistTreeData.h"
#include "UPersistTreeFloatData.h"
#include "UPersistTreeInt64Data.h"
#include "UPersistTreeNodePrivate.h"
#include "UPersistTreeStringData.h"
#include "UString.h"

#include <utility>
#include <vector>

namespace
{
// The type tag picks the case and dynamic_cast confirms that the object really is of that class,
// so a null pointer, an unlisted type or a mismatched tag gives null. A new value kind needs its
// own case here, or operator= leaves its values out.
UPersistTreeData* CopyOf(const UPersistTreeData* p)
{
    if (p == nullptr)
        return nullptr;
    switch (p->GetDataType())
    {
    case DB_INT64:
        if (auto q = dynamic_cast<const UPersistTreeInt64Data*>(p))
            return new UPersistTreeInt64Data(*q);
        break;
    case DB_FLOAT:
        if (auto q = dynamic_cast<const UPersistTreeFloatData*>(p))
            return new UPersistTreeFloatData(*q);
        break;
    case DB_CHAR_ARRAY:
        if (auto q = dynamic_cast<const UPersistTreeStringData*>(p))
            return new UPersistTreeStringData(*q);
        break;
    case DB_BLOB:
        if (auto q = dynamic_cast<const UPersistTreeBlobData*>(p))
            return new UPersistTreeBlobData(*q);
        break;
    default:
        break;
    }
    return nullptr;
}
} // namespace

// T matters only when a slot is created; an existing object is returned whatever its kind. With
// two values stored, index 0 or 1 returns the existing object, index 2 appends a new T, and index
// 3 or -1 ends in null, so callers test the result before storing.
template <typename T> UPersistTreeData* UPersistTreeNode::SlotFor(int32_t n_index)
{
    ZUF_ASSERT_MSG(n_index < m_pPrivate->m_nMaxValue, "value index beyond the tree's value columns");
    UPersistTreeData* p_data = nullptr;
    const int32_t count = static_cast<int32_t>(m_pPrivate->m_vDataList.size());
    if (n_index >= 0 && n_index < count)
    {
        p_data = m_pPrivate->m_vDataList[static_cast<size_t>(n_index)];
    }
    else if (n_index == count)
    {
        p_data = new T;
        m_pPrivate->m_vDataList.push_back(p_data);
    }
    ZUF_ASSERT_MSG(NULL != p_data, "value index leaves a gap; the value is dropped");
    return p_data;
}

const UPersistTreeData* UPersistTreeNode::SlotAt(int32_t n_index) const
{
    if (n_index >= 0 && n_index < static_cast<int32_t>(m_pPrivate->m_vDataList.size()))
        return m_pPrivate->m_vDataList[static_cast<size_t>(n_index)];
    ZUF_ASSERT_MSG(n_index >= 0 && n_index < (int)m_pPrivate->m_vDataList.size(), "no value at this index");
    return nullptr;
}

UPersistTreeNode::UPersistTreeNode(int64_t tag, int32_t uid, int32_t parentUid, int32_t maxValue)
    : m_pPrivate(new UPersistTreeNodePrivate(tag, uid, parentUid, maxValue))
{
}

UPersistTreeNode::~UPersistTreeNode() { delete m_pPrivate; }

UPersistTreeNode& UPersistTreeNode::operator=(const UPersistTreeNode& other)
{
    // Assigning a node to itself must keep its values: clearing first would
    // destroy the very objects about to be copied.
    if (this == &other)
        return *this;
    // Build the copies before letting go of our own values, so that a node
    // never holds freed objects, whatever happens in between.
    std::vector<UPersistTreeData*> copies;
    copies.reserve(other.m_pPrivate->m_vDataList.size());
    for (const UPersistTreeData* p : other.m_pPrivate->m_vDataList)
    {
        UPersistTreeData* q = CopyOf(p);
        if (q == nullptr)
        {
            ZUF_ASSERT_MSG(false, "a tree value of unknown kind is not copied");
            // Nothing null goes into the list, because GetValueType calls through the stored
            // pointer without a test; values after a skipped one take lower indexes.
            continue;
        }
        copies.push_back(q);
    }
    // The list holds raw pointers, so the old objects must be deleted here; the move below would
    // only overwrite the pointers.
    m_pPrivate->ClearData();
    m_pPrivate->m_vDataList = std::move(copies);
    return *this;
}

void UPersistTreeNode::AppendValue(int32_t value, int32_t index)
{
    // Both integer widths use the 64-bit kind, so a slot created here reports DB_INT64 and later
    // accepts either width.
    if (UPersistTreeData* p = SlotFor<UPersistTreeInt64Data>(index))
        p->AppendValue(value);
}

void UPersistTreeNode::AppendValue(int64_t value, int32_t index)
{
    if (UPersistTreeData* p = SlotFor<UPersistTreeInt64Data>(index))
        p->AppendValue(value);
}

void UPersistTreeNode::AppendValue(float value, int32_t index)
{
    if (UPersistTreeData* p = SlotFor<UPersistTreeFloatData>(index))
        p->AppendValue(value);
}

void UPersistTreeNode::AppendValue(const char* text, int32_t index)
{
    if (UPersistTreeData* p = SlotFor<UPersistTreeStringData>(index))
        p->AppendValue(text);
}

void UPersistTreeNode::AppendValue(const UString& text, int32_t index)
{
    if (UPersistTreeData* p = SlotFor<UPersistTreeStringData>(index))
        p->AppendValue(text);
}

void UPersistTreeNode::AppendValue(const void* bytes, int32_t length, int32_t index)
{
    if (UPersistTreeData* p = SlotFor<UPersistTreeBlobData>(index))
        p->AppendValue(bytes, length);
}

int32_t UPersistTreeNode::GetIntValue(int32_t index) const
{
    const UPersistTreeData* p = SlotAt(index);
    return p ? p->GetIntValue() : 0;
}

int64_t UPersistTreeNode::GetInt64Value(int32_t index) const
{
    const UPersistTreeData* p = SlotAt(index);
    return p ? p->GetInt64Value() : 0;
}

float UPersistTreeNode::GetFloatValue(int32_t index) const
{
    const UPersistTreeData* p = SlotAt(index);
    return p ? p->GetFloatValue() : 0.0f;
}

// The pointer leads into the value object's own buffer, so it holds only until that slot is stored
// to again, the node is assigned to, or the node is destroyed.
const char* UPersistTreeNode::GetStringValue(int32_t index) const
{
    const UPersistTreeData* p = SlotAt(index);
    return p ? p->GetStringValue() : nullptr;
}

const unsigned char* UPersistTreeNode::GetBlobValue(int32_t& length, int32_t index) const
{
    // The caller's length is handed through by reference, so the value
    // object writes the byte count straight into it.
    const UPersistTreeData* p = SlotAt(index);
    return p ? p->GetBlobValue(length) : nullptr;
}

DB_DATA_TYPE UPersistTreeNode::GetValueType(int32_t index) const
{
    // The range is tested here instead of through SlotAt, so asking for the type past the last
    // value raises no report.
    if (index < 0 || index >= static_cast<int32_t>(m_pPrivate->m_vDataList.size()))
        return DB_NO_VALUE;
    return m_pPrivate->m_vDataList[static_cast<size_t>(index)]->GetDataType();
}

int64_t UPersistTreeNode::GetTag() const { return m_pPrivate->m_nTag; }
int32_t UPersistTreeNode::GetUID() const { return m_pPrivate->m_nUID; }
int32_t UPersistTreeNode::GetParentUID() const { return m_pPrivate->m_nParentUID; }
int32_t UPersistTreeNode::GetRowID() const { return m_pPrivate->m_nRowID; }
int32_t UPersistTreeNode::GetMaxValue() const { return m_pPrivate->m_nMaxValue; }
void UPersistTreeNode::SetRowID(int32_t rowId) { m_pPrivate->m_nRowID = rowId; }

UPersistTreeNode* UPersistTreeNode::Serach(int64_t tag) const
{
    auto it = m_pPrivate->m_mapChildren.find(tag);
    return it == m_pPrivate->m_mapChildren.end() ? nullptr : it->second;
}

void UPersistTreeNode::GetSubTreeNodeMap(std::map<int64_t, UPersistTreeNode*>& out) const
{
    // Copies the map but not the nodes: the pointers are shared, and children linked later do not
    // appear in the copy.
    out = m_pPrivate->m_mapChildren;
}
