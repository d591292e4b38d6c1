/*
 * Starts a node with row id 0 and no values, and deletes its value objects at the end.
 */
#include "UPersistTreeNodePrivate.h"

#include "UPersistTreeData.h"

UPersistTreeNodePrivate::UPersistTreeNodePrivate(int64_t tag, int32_t uid, int32_t parentUid, int32_t maxValue)
    : m_nMaxValue(maxValue), m_nRowID(0), m_nUID(uid), m_nParentUID(parentUid), m_nTag(tag)
{
}

UPersistTreeNodePrivate::~UPersistTreeNodePrivate() { ClearData(); }

void UPersistTreeNodePrivate::ClearData()
{
    for (UPersistTreeData* p : m_vDataList)
        delete p;
    // Leaves no dangling pointers for a later ClearData to delete again.
    m_vDataList.clear();
}
