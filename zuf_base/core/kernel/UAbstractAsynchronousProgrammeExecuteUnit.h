#pragma once

#include "ZufBaseExport.h"

class UAsynchronousProgrammeExecuteUnitCtrlBase;

// An execute unit runs its entries (programme items, or member units for a
// set) one after the other. When the last entry ended, the unit tells its
// parent set, else its controller, else the life-cycle manager, which then
// deletes it. All of it happens on the main task and takes no lock.
class ZUF_BASE_EXPORT UAbstractAsynchronousProgrammeExecuteUnit
{
public:
    static constexpr int TypeExecuteUnit = 0;
    static constexpr int TypeExecuteUnitSet = 1;

    UAbstractAsynchronousProgrammeExecuteUnit();
    virtual ~UAbstractAsynchronousProgrammeExecuteUnit();

    UAbstractAsynchronousProgrammeExecuteUnit(const UAbstractAsynchronousProgrammeExecuteUnit&) = delete;
    UAbstractAsynchronousProgrammeExecuteUnit& operator=(const UAbstractAsynchronousProgrammeExecuteUnit&) = delete;

    // False while running or when there is nothing to run.
    virtual bool StartRun() = 0;
    // Deletes every entry and leaves the parent set.
    virtual void ClearAllItem() = 0;
    // The current entry has ended: starts the next one or ends the unit.
    virtual void NoticeRunNext() = 0;
    virtual int GetExecuteUnitType() = 0;
    virtual void DelExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit* unit) = 0;
    virtual void AddExecuteUnitItem(UAbstractAsynchronousProgrammeExecuteUnit* unit) = 0;

    bool IsBusy() const { return m_bIsRuning; }
    UAbstractAsynchronousProgrammeExecuteUnit* Parent() const { return m_pParent; }
    void SetParent(UAbstractAsynchronousProgrammeExecuteUnit* parent) { m_pParent = parent; }
    // Hands the unit to the life-cycle manager, which deletes it once it has
    // ended or was dropped.
    void SetSystemHelpManageLifeCycle();
    void OnRegistedLifeCycleManager() { m_bRegistedLifeCycleManager = true; }
    bool IsRegistedLifeCycleManager() const { return m_bRegistedLifeCycleManager; }
    void OnAddedExecuteUnitCtrl(UAsynchronousProgrammeExecuteUnitCtrlBase* ctrl);
    // The unit has ended. It may be deleted by this call.
    void NoticeRunEnd();
    // Lets the manager delete a registered unit (this call may delete it).
    void NoticeLifeCycleManager();
    // The unit was dropped by its controller (this call may delete it).
    void SetExcuteUnitInvalid();

protected:
    int m_CurrentRuningCount = -1;
    bool m_bIsRuning = false;
    bool m_bRegistedLifeCycleManager = false;
    bool m_bAddedExecuteUnitCtrl = false;
    UAsynchronousProgrammeExecuteUnitCtrlBase* m_pExecuteUnitCtrl = nullptr;
    UAbstractAsynchronousProgrammeExecuteUnit* m_pParent = nullptr;
};
