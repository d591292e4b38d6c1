#pragma once

#include "UAbstractAsynchronousProgrammeExecuteUnit.h"

#include <vector>

// A set of execute units (or sets), run one after the other. The set owns
// its members.
class ZUF_BASE_EXPORT UAsynchronousProgrammeExecuteUnitSet : public UAbstractAsynchronousProgrammeExecuteUnit
{
public:
    UAsynchronousProgrammeExecuteUnitSet();
    ~UAsynchronousProgrammeExecuteUnitSet() override;

    // Moves a unit that belongs to another set into this one.
    void AddItem(UAbstractAsynchronousProgrammeExecuteUnit* unit);

    bool StartRun() override;
    void ClearAllItem() override;
    void NoticeRunNext() override;
    int GetExecuteUnitType() override { return TypeExecuteUnitSet; }
    void DelExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit* unit) override;
    void AddExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit* unit) override;

private:
    std::vector<UAbstractAsynchronousProgrammeExecuteUnit*> mExecuteUnitList;
};
