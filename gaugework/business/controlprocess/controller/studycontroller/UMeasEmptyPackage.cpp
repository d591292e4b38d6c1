#include "UMeasEmptyPackage.h"

#include "CStringFunctions.h"
#include "UChildMessage.h"
#include "UMeasEmptyStudy.h"
#include "UMeasMenuCreateInfo.h"
#include "UMessage.h"

namespace
{
enum : int
{
    EMPTY_PACK_MSG_BC_VIEW_CHANGED = 26183,
    EMPTY_PACK_MSG_FINISH_STATE_1 = 26349,
    EMPTY_PACK_MSG_FINISH_STATE_2 = 26350,
    EMPTY_PACK_REQ_TOP_STUDY = 26581,
};
} // namespace

UMeasEmptyPackage::UMeasEmptyPackage(UObject* p_parent, int32_t n_pack_id) : UMeasPackage(p_parent, n_pack_id, false)
{
    SetCurrentChild(new UMeasEmptyStudy(this));
}

UMeasEmptyPackage::~UMeasEmptyPackage() = default;

void UMeasEmptyPackage::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message == EMPTY_PACK_REQ_TOP_STUDY)
    {
        p_request->Result = 0;
        return;
    }
    UMeasPackage::HandleChildRequest(p_request);
}

void UMeasEmptyPackage::OnMessage(UMessage* p_msg)
{
    if (p_msg == nullptr)
        return;
    switch (p_msg->Message)
    {
    case EMPTY_PACK_MSG_BC_VIEW_CHANGED:
    case EMPTY_PACK_MSG_FINISH_STATE_1:
    case EMPTY_PACK_MSG_FINISH_STATE_2:
        break;
    default:
        UMeasControlBaseElement::OnMessage(p_msg);
        break;
    }
}

void UMeasEmptyPackage::PrepareMeas()
{
    const MEAS_VIEW_TYPE e_main = QueryMainViewType();
    UMeasControlBaseElement* p_current = GetCurrrentChild();
    if (p_current != nullptr && Strcmpi(p_current->GetClassName(), "MeasStudy") == 0)
    {
        if (auto* p_study = dynamic_cast<UMeasStudy*>(p_current))
            p_study->SetViewType(e_main);
    }
    if (p_current != nullptr)
        p_current->PrepareMeas();
    NotifyTopStudyStarted(e_main);
}

void UMeasEmptyPackage::CollectNotifyInfo(UMeasMenuCreateInfo& info, MEAS_VIEW_TYPE e_view_type)
{
    info.m_nStudyId = -1;
    info.m_eViewType = e_view_type;
    info.m_bAppMeas = IsAppMeas();
}
