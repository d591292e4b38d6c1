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
    if (m_bIsRuning || mAsynchronousProgrammeList.empty())
        return false;
    m_bIsRuning = true;
    m_CurrentRuningCount = 0;
    ZUF_ASSERT(m_CurrentRuningCount < (int)mAsynchronousProgrammeList.size());
    UAsynchronousProgrammeItemBase* first = mAsynchronousProgrammeList.front();
    if (first->IsBusy())
        ZUF_ASSERT(false);
    first->StartRun();
    return true;
}

void UAsynchronousProgrammeExecuteUnit::NoticeRunNext()
{
    ZUF_ASSERT(m_bIsRuning);
    ++m_CurrentRuningCount;
    if (m_CurrentRuningCount < (int)mAsynchronousProgrammeList.size())
    {
        UAsynchronousProgrammeItemBase* next = mAsynchronousProgrammeList[m_CurrentRuningCount];
        if (next->IsBusy())
            ZUF_ASSERT(false);
        next->StartRun();
        return;
    }
    m_bIsRuning = false;
    // May delete this unit.
    NoticeRunEnd();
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
