#include "UAsynchronousProgrammeExecuteUnitCtrlBase.h"

#include "UAbstractAsynchronousProgrammeExecuteUnit.h"
#include "UException.h"

#include <cstddef>

#include <algorithm>

UAsynchronousProgrammeExecuteUnitCtrlBase::UAsynchronousProgrammeExecuteUnitCtrlBase() = default;

UAsynchronousProgrammeExecuteUnitCtrlBase::~UAsynchronousProgrammeExecuteUnitCtrlBase()
{
    ClearAll();
}

void UAsynchronousProgrammeExecuteUnitCtrlBase::AddExecuteUnit(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    if (unit == nullptr)
        return;
    AddItem(unit);
    unit->OnAddedExecuteUnitCtrl(this);
    StartRun();
}

void UAsynchronousProgrammeExecuteUnitCtrlBase::StartRun()
{
    if (m_bRunning)
        return;
    if (m_Queue.empty())
    {
        m_bRunning = false;
        return;
    }
    UAbstractAsynchronousProgrammeExecuteUnit* tmp_unit = m_Queue.front();
    ZUF_ASSERT(NULL != tmp_unit);
    if (tmp_unit == nullptr)
        return;
    ZUF_ASSERT(!tmp_unit->IsBusy());
    tmp_unit->StartRun();
    m_bRunning = true;
}

void UAsynchronousProgrammeExecuteUnitCtrlBase::NoticeRunNext(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    ZUF_ASSERT(NULL != unit);
    if (unit == nullptr)
        return;
    ZUF_ASSERT(!unit->IsBusy());
    const bool ret = ClearItem(unit);
    ZUF_ASSERT(ret);
    m_bRunning = false;
    StartRun();
}

bool UAsynchronousProgrammeExecuteUnitCtrlBase::ClearItem(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    auto found = std::find(m_Queue.begin(), m_Queue.end(), unit);
    if (found == m_Queue.end())
        return false;
    m_Queue.erase(found);
    Drop(unit);
    return true;
}

void UAsynchronousProgrammeExecuteUnitCtrlBase::ClearAll()
{
    std::deque<UAbstractAsynchronousProgrammeExecuteUnit*> queue;
    queue.swap(m_Queue);
    for (UAbstractAsynchronousProgrammeExecuteUnit* unit : queue)
        Drop(unit);
    m_bRunning = false;
}

void UAsynchronousProgrammeExecuteUnitCtrlBase::Drop(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    // Deletes the unit when the life-cycle manager holds it.
    unit->SetExcuteUnitInvalid();
}
