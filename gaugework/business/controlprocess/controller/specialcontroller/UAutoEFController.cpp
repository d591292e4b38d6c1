/*
 * Runs a measurement step whose results come from the image side's automatic ejection fraction and
 * arrive as child requests of the ruler. A received result sets a flag that the ruler can query,
 * and a reset request drops that flag before the results are cleared and the parent is told. When
 * stored data of one of its own items changes, the dependent results are recomputed and announced.
 * Whether the controller is completed decides how such changes are announced and how a deleted
 * ruler is treated.
 */
#include "UAutoEFController.h"

#include "UBaseMeasItemDefEx.h"
#include "UChildMessage.h"
#include "UDataStrategyBase.h"
#include "UMeasControllerResult.h"
#include "UMeasDefFacade.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerController.h"
#include "URulerPointLocate.h"

#include <algorithm>

namespace
{
UMeasImgInterface* AutoEFImgInterface()
{
    return UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
}
} // namespace

UAutoEFController::UAutoEFController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                                     int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                                     bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
    // The image side is asked once, here; without an image interface the flag stays false, and it
    // answers later s_nReqIsFromFile requests.
    if (UMeasImgInterface* p_img = AutoEFImgInterface())
        m_bFromFile = p_img->IsAutoEFFrmFile();
}

UAutoEFController::~UAutoEFController() = default;

const char* UAutoEFController::GetControllerName() const { return "AutoEFController"; }

void UAutoEFController::ParkSaveStrategy()
{
    // A second take would replace the strategy parked first, and the reset would destroy it. If
    // the first take gave null, a later call tries again.
    if (m_pParkedStrategy != nullptr)
        return;
    m_pParkedStrategy.reset(TakeSaveStrategy());
}

void UAutoEFController::HandleChildRequest(UChildMessage* p_request)
{
    switch (p_request->Message)
    {
    case 26515:
    case s_nReqRulerResultCleared:
        // The auto-EF ruler clears through 26615; these change nothing here.
        return;
    case s_nReqRulerResult:
        // The base handles the result before the flag is set, so a query arriving during that
        // handling is still answered with 0.
        UMeasStepController::HandleChildRequest(p_request);
        m_bResultReceived = true;
        return;
    case s_nReqResetOrAskResult:
        // The sign of LParam selects the meaning: -1 resets the results, while 0 or more only asks
        // whether a result has arrived.
        if (p_request->LParam < 0)
        {
            m_bResultReceived = false;
            ResetResult();
            ClearRelativeControllers();
            RequestToParent(s_nReqResultsChanged, 0, 0);
            NotifyResult();
            ClearResult();
        }
        else
        {
            p_request->Result = m_bResultReceived ? 1 : 0;
        }
        return;
    case s_nReqIsAutoEF:
        p_request->Result = 1;
        return;
    case s_nReqIsCine:
        p_request->Result = m_bCine ? 1 : 0;
        return;
    case s_nReqIsFromFile:
        p_request->Result = m_bFromFile ? 1 : 0;
        return;
    default:
        break;
    }
    UMeasStepController::HandleChildRequest(p_request);
}

URulerCmd* UAutoEFController::CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID&)
{
    if (static_cast<int32_t>(e_ruler_type) != s_nPointRuler)
        return nullptr;
    return new URulerPointLocate(UPoint(0, 0));
}

bool UAutoEFController::IsNeedSetResultFromRuler(const UMeasControllerResult& result)
{
    return result.m_bHasValue;
}

bool UAutoEFController::CalcUseSelfDataOnly(UCalcItemDefEx* p_calc_item)
{
    if (p_calc_item == nullptr)
        return false;
    const int32_t n_item_id = p_calc_item->GetNodeId();
    UGUID views[2] = {UGUID(0), UGUID(0)};
    // The address of the local array travels in lParam, which works because the send is
    // synchronous: the array is still alive while the layer fills it. A posted message would find
    // it gone.
    SendSyncMessage(s_nMeasLayerId, s_nMsgBViews, 0, static_cast<long long>(reinterpret_cast<intptr_t>(views)));
    UMeasImgInterface* p_img = AutoEFImgInterface();
    // Without an image interface the four-chamber view is assumed. Otherwise the slice type of the
    // first view decides: 0 accepts A4C items, 1 accepts A2C items, and any other type accepts
    // none.
    if (p_img == nullptr)
        return UMeasDefFacade::IsLVAutoEFCalcItemA4C(n_item_id);
    switch (p_img->GetAutoEFSliceType(views[0]))
    {
    case 0:
        return UMeasDefFacade::IsLVAutoEFCalcItemA4C(n_item_id);
    case 1:
        return UMeasDefFacade::IsLVAutoEFCalcItemA2C(n_item_id);
    default:
        return false;
    }
}

void UAutoEFController::DeleteStartedRuler()
{
    UMeasStepController::DeleteStartedRuler();
    // A completed controller only leaves the image side's auto EF mode, if that is still entered.
    // An unfinished one has the measurement manager stop the whole run instead.
    if (IsCompleted())
    {
        UMeasImgInterface* p_img = AutoEFImgInterface();
        if (p_img != nullptr && p_img->IsEnterAutoEF())
            p_img->ClearAutoEF();
        return;
    }
    PostMessage(s_nMeasManagerId, s_nMsgStopAutoEF, 0, 0);
}

bool UAutoEFController::DataChange(const UUnivMeasData& data, bool b_sequence_only)
{
    if (UMeasStepController::DataChange(data, b_sequence_only))
        return true;
    // Only items in this controller's own result list trigger a recomputation; a change of any
    // other item ends here.
    const std::vector<int32_t>& vec_own = GetResultListIds();
    if (std::find(vec_own.begin(), vec_own.end(), data.m_nItemId) == vec_own.end())
        return false;
    CalcRelativeResult();
    if (IsCompleted())
        PublishMessage(s_nMsgResultsRecomputed, 0, 0);
    else
        NotifyResult();
    // The result is false even after a recomputation; true comes only from the base.
    return false;
}

bool UAutoEFController::UpdateCalcResult()
{
    // This calls UStepController directly, bypassing any UMeasStepController version; the display
    // state is then refreshed whether or not something was updated.
    const bool b_updated = UStepController::UpdateCalcResult();
    UpdateDBDisplayState();
    if (!IsCompleted())
        NotifyResult();
    return b_updated;
}
