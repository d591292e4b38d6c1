#include "UAsynchronousProgrammeExecuteUnitSet.h"

#include "UException.h"

#include <algorithm>

UAsynchronousProgrammeExecuteUnitSet::UAsynchronousProgrammeExecuteUnitSet() = default;

UAsynchronousProgrammeExecuteUnitSet::~UAsynchronousProgrammeExecuteUnitSet()
{
    ClearAllItem();
}

void UAsynchronousProgrammeExecuteUnitSet::AddItem(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    if (unit == nullptr)
        return;
    if (unit->Parent())
        unit->Parent()->DelExecuteUnitItem(unit);
    mExecuteUnitList.push_back(unit);
    unit->SetParent(this);
}

void UAsynchronousProgrammeExecuteUnitSet::AddExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    mExecuteUnitList.push_back(unit);
}

bool UAsynchronousProgrammeExecuteUnitSet::StartRun()
{
    return StartFirstEntry(mExecuteUnitList);
}

void UAsynchronousProgrammeExecuteUnitSet::NoticeRunNext()
{
    // May delete this set.
    StartNextEntry(mExecuteUnitList);
}

void UAsynchronousProgrammeExecuteUnitSet::DelExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit* item)
{
    ZUF_ASSERT(item->Parent() == this);
    auto found = std::find(mExecuteUnitList.begin(), mExecuteUnitList.end(), item);
    if (found == mExecuteUnitList.end())
        return;
    const int position = static_cast<int>(found - mExecuteUnitList.begin());
    mExecuteUnitList.erase(found);
    if (m_bIsRuning && position < m_CurrentRuningCount)
        --m_CurrentRuningCount;
}

void UAsynchronousProgrammeExecuteUnitSet::ClearAllItem()
{
    std::vector<UAbstractAsynchronousProgrammeExecuteUnit*> members;
    members.swap(mExecuteUnitList);
    for (UAbstractAsynchronousProgrammeExecuteUnit* member : members)
    {
        // Already out of the list: its destructor must not look for it.
        member->SetParent(nullptr);
        delete member;
    }
    if (m_pParent)
    {
        m_pParent->DelExecuteUnitItem(this);
        m_pParent = nullptr;
    }
}
