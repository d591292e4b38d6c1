#pragma once

#include "UAsynchronousProgrammeExecuteUnitCtrlBase.h"

// Runs its units first in, first out.
class ZUF_BASE_EXPORT UAsynchronousProgrammeExecuteUnitFiFoCtrl : public UAsynchronousProgrammeExecuteUnitCtrlBase
{
protected:
    void AddItem(UAbstractAsynchronousProgrammeExecuteUnit* unit) override;
};
