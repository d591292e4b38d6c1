#pragma once

#include "UException.h"
#include "ZufBaseExport.h"

#include <vector>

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
    // Starts the first of the entries; false while running or when there is
    // nothing to run.
    template <class Entry>
    bool StartFirstEntry(const std::vector<Entry*>& entries)
    {
        if (m_bIsRuning || entries.empty())
            return false;
        m_bIsRuning = true;
        m_CurrentRuningCount = 0;
        StartEntry(entries.front());
        return true;
    }

    // The current entry has ended: starts the next one, or ends the unit
    // (which may delete it).
    template <class Entry>
    void StartNextEntry(const std::vector<Entry*>& entries)
    {
        ZUF_ASSERT(m_bIsRuning);
        ++m_CurrentRuningCount;
        if (m_CurrentRuningCount < static_cast<int>(entries.size()))
        {
            StartEntry(entries[static_cast<size_t>(m_CurrentRuningCount)]);
            return;
        }
        m_bIsRuning = false;
        NoticeRunEnd();
    }

    int m_CurrentRuningCount = -1;
    bool m_bIsRuning = false;
    bool m_bRegistedLifeCycleManager = false;
    bool m_bAddedExecuteUnitCtrl = false;
    UAsynchronousProgrammeExecuteUnitCtrlBase* m_pExecuteUnitCtrl = nullptr;
    UAbstractAsynchronousProgrammeExecuteUnit* m_pParent = nullptr;

private:
    template <class Entry>
    static void StartEntry(Entry* entry)
    {
        // An entry still busy from an earlier run is a caller's mistake; it
        // is started all the same.
        if (entry->IsBusy())
            ZUF_ASSERT(false);
        entry->StartRun();
    }
};
