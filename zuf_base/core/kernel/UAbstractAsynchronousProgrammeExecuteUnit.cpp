#include "UAbstractAsynchronousProgrammeExecuteUnit.h"

#include "UAsynchronousProgrammeExecuteUnitCtrlBase.h"
#include "UAsynchronousProgrammeLifeCycleManager.h"
#include "UException.h"

#include <cstddef>

UAbstractAsynchronousProgrammeExecuteUnit::UAbstractAsynchronousProgrammeExecuteUnit() = default;

UAbstractAsynchronousProgrammeExecuteUnit::~UAbstractAsynchronousProgrammeExecuteUnit() = default;

void UAbstractAsynchronousProgrammeExecuteUnit::SetSystemHelpManageLifeCycle()
{
    UAsynchronousProgrammeLifeCycleManager::Instance()->RegisterUnit(this);
}

void UAbstractAsynchronousProgrammeExecuteUnit::OnAddedExecuteUnitCtrl(UAsynchronousProgrammeExecuteUnitCtrlBase* ctrl)
{
    m_bAddedExecuteUnitCtrl = true;
    m_pExecuteUnitCtrl = ctrl;
}

void UAbstractAsynchronousProgrammeExecuteUnit::NoticeRunEnd()
{
    if (m_pParent)
    {
        m_pParent->NoticeRunNext();
        return;
    }
    if (m_bAddedExecuteUnitCtrl)
    {
        ZUF_ASSERT(NULL != m_pExecuteUnitCtrl);
        m_bAddedExecuteUnitCtrl = false;
        if (m_pExecuteUnitCtrl)
            m_pExecuteUnitCtrl->NoticeRunNext(this);
        return;
    }
    NoticeLifeCycleManager();
}

void UAbstractAsynchronousProgrammeExecuteUnit::NoticeLifeCycleManager()
{
    if (!m_bRegistedLifeCycleManager)
        return;
    m_bRegistedLifeCycleManager = false;
    // Deletes this unit.
    UAsynchronousProgrammeLifeCycleManager::Instance()->ReleaseUnit(this);
}

void UAbstractAsynchronousProgrammeExecuteUnit::SetExcuteUnitInvalid()
{
    m_bAddedExecuteUnitCtrl = false;
    NoticeLifeCycleManager();
}
