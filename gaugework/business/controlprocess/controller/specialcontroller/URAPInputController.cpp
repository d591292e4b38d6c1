/*
 * Prefills the dialog from the patient record and writes a confirmed pressure back there and to
 * the preset accessor, then removes the channel's other controllers and notifies. A later
 * recalculation message reloads the value from the store. m_nInputValue links these steps: it
 * holds the pressure, -1 for none or -2 after a cancel.
 */
#include "URAPInputController.h"

#include "UDBMeasManage.h"
#include "UDelControllerByChannel.h"
#include "UException.h"
#include "UMail.h"
#include "UMeasDataManager.h"
#include "UMeasInputValue.h"
#include "UMeasPatItemValue.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMessage.h"

namespace
{
constexpr RULER_TYPE kRAPRuler = static_cast<RULER_TYPE>(28);

UDBMeasManage* RAPStore()
{
    // The result can still be null after the assertion, so each caller tests it.
    UDBMeasManage* p_database = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_database == nullptr)
        UException::Assert("p_database", "UMeasMenuInputControllerImp", __FILE__, __LINE__);
    return p_database;
}
} // namespace

URAPInputController::~URAPInputController() = default;

RULER_TYPE URAPInputController::GetRuler() { return kRAPRuler; }

// Accepts 0 as a pressure but rejects the markers -1 and -2.
bool URAPInputController::IsValidValue(int n_value) { return n_value >= 0; }

int URAPInputController::ReadStoredRAP()
{
    UDBMeasManage* p_database = RAPStore();
    if (p_database == nullptr)
        return -1;
    UMeasPatientInfoDataDef info;
    p_database->GetPatientInfo(info);
    return info.m_nRAP;
}

void URAPInputController::GetInitValue(UMeasInputValue& value) const
{
    // Without a store, value stays as the caller passed it.
    if (UDBMeasManage* p_database = RAPStore())
    {
        UMeasPatientInfoDataDef info;
        p_database->GetPatientInfo(info);
        value.SetInt(info.m_nRAP);
    }
}

void URAPInputController::OnInputFinished(bool b_confirmed, const UMeasInputValue& value)
{
    if (b_confirmed)
    {
        m_bVisibleMeas = true;
        m_nInputValue = value.GetInt();
        if (UDBMeasManage* p_database = RAPStore())
        {
            UMeasPatientInfoDataDef info;
            // The record is read first so that saving it back changes the pressure and keeps the
            // other patient fields.
            p_database->GetPatientInfo(info);
            info.m_nRAP = m_nInputValue;
            p_database->SavePatientInfo(info);
        }
        if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
            p_preset->SavePatInfoItem(UMeasPatItemValue("RAP", m_nInputValue, 0));
        // One RAP for the patient: the other controllers of this channel go.
        UDelControllerByChannel by_channel(GetChannel(), this);
        // The functor lives on the stack and its address travels as an integer, so the walk must
        // finish within this call.
        RequestToParent(s_nReqTravelTree, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&by_channel)));
        ClearResultWindow();
        // An input of -1 means no pressure: it is stored and the item still ends, but no result is
        // announced.
        if (m_nInputValue != -1)
            NotifyResult();
        SetState(DONE_STATE);
    }
    else
    {
        m_nInputValue = s_nCancelled;
    }
    // Also runs after a cancel, so that a dismissed dialog is reported as finished too.
    NotifySubMeasFinished();
}

void URAPInputController::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg->Message != s_nMsgRecalculate)
    {
        UMeasMenuInputController::HandleSyncMessage(p_msg);
        return;
    }
    // Keeps a cancelled item from picking up the stored pressure on a recalculation.
    if (m_nInputValue == s_nCancelled)
        return;
    m_nInputValue = ReadStoredRAP();
    NotifyResult();
    PublishMessage(s_nMsgResultsRefreshed, 0, 0);
}
