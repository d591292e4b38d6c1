#include "UAsynchronousProgrammeExecuteUnitLiFoCtrl.h"

void UAsynchronousProgrammeExecuteUnitLiFoCtrl::AddItem(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    ClearUselessItem();
    m_Queue.push_back(unit);
}

void UAsynchronousProgrammeExecuteUnitLiFoCtrl::ClearUselessItem()
{
    while (m_Queue.size() > 1)
    {
        UAbstractAsynchronousProgrammeExecuteUnit* waiting = m_Queue.back();
        m_Queue.pop_back();
        Drop(waiting);
    }
}
