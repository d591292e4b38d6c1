#pragma once

#include "UAbstractAsynchronousProgrammeExecuteUnit.h"

#include <vector>

class UAsynchronousProgrammeItemBase;

// A unit of programme items, run one after the other: the next item starts
// when the completion of the previous one was handled on the main task.
// The unit owns its items.
class ZUF_BASE_EXPORT UAsynchronousProgrammeExecuteUnit : public UAbstractAsynchronousProgrammeExecuteUnit
{
public:
    UAsynchronousProgrammeExecuteUnit();
    ~UAsynchronousProgrammeExecuteUnit() override;

    void AddItem(UAsynchronousProgrammeItemBase* item);

    bool StartRun() override;
    void ClearAllItem() override;
    void NoticeRunNext() override;
    int GetExecuteUnitType() override { return TypeExecuteUnit; }
    // A unit holds items, not units: both only report.
    void DelExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit* unit) override;
    void AddExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit* unit) override;

private:
    std::vector<UAsynchronousProgrammeItemBase*> mAsynchronousProgrammeList;
};
