#include "UAsynchronousProgrammeExecuteUnit.h"

#include "UAsynchronousProgrammeItemBase.h"
#include "UException.h"

UAsynchronousProgrammeExecuteUnit::UAsynchronousProgrammeExecuteUnit() = default;

UAsynchronousProgrammeExecuteUnit::~UAsynchronousProgrammeExecuteUnit()
{
    ClearAllItem();
}

void UAsynchronousProgrammeExecuteUnit::AddItem(UAsynchronousProgrammeItemBase* item)
{
    if (item == nullptr)
        return;
    mAsynchronousProgrammeList.push_back(item);
    item->OnPutInExecuteUnit(this);
}

bool UAsynchronousProgrammeExecuteUnit::StartRun()
{
    return StartFirstEntry(mAsynchronousProgrammeList);
}

void UAsynchronousProgrammeExecuteUnit::NoticeRunNext()
{
    // May delete this unit.
    StartNextEntry(mAsynchronousProgrammeList);
}

void UAsynchronousProgrammeExecuteUnit::ClearAllItem()
{
    std::vector<UAsynchronousProgrammeItemBase*> items;
    items.swap(mAsynchronousProgrammeList);
    for (UAsynchronousProgrammeItemBase* item : items)
        delete item;
    if (m_pParent)
    {
        m_pParent->DelExecuteUnitItem(this);
        m_pParent = nullptr;
    }
}

void UAsynchronousProgrammeExecuteUnit::DelExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit*)
{
    ZUF_ASSERT(false);
}

void UAsynchronousProgrammeExecuteUnit::AddExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit*)
{
    ZUF_ASSERT(false);
}
