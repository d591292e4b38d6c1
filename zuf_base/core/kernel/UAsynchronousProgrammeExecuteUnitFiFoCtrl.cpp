#include "UAsynchronousProgrammeExecuteUnitFiFoCtrl.h"

void UAsynchronousProgrammeExecuteUnitFiFoCtrl::AddItem(UAbstractAsynchronousProgrammeExecuteUnit* unit)
{
    m_Queue.push_back(unit);
}
