#pragma once

#include "UAsynchronousProgrammeExecuteUnitCtrlBase.h"

// Keeps only the newest waiting unit: a new unit drops every queued unit
// but the first (the running one).
class ZUF_BASE_EXPORT UAsynchronousProgrammeExecuteUnitLiFoCtrl : public UAsynchronousProgrammeExecuteUnitCtrlBase
{
protected:
    void AddItem(UAbstractAsynchronousProgrammeExecuteUnit* unit) override;

private:
    void ClearUselessItem();
};
