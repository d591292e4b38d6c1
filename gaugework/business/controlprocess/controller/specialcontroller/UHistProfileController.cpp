/*
 * Shows a histogram or profile as a graph and moves it into and out of frame records. Results
 * become a graph group whose head (group id, channel, window type) is the same for showing and
 * clearing; clearing just sends it without a value. Saving fetches the graph from the measurement
 * layer, not from the results, and loading publishes the saved graph again. The groups are locals
 * passed by address, so receivers may use them only during the call.
 */
#include "UHistProfileController.h"

#include "UBaseMeasOpDef.h"
#include "UFrmController.h"
#include "UFrmControllerData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasResultConvertor.h"
#include "UMeasUtility.h"
#include "UMeasValue.h"
#include "URulerController.h"

namespace
{
constexpr int32_t kHistProfileLayerId = 2469;
constexpr int32_t kHistRootType = 0;
constexpr int32_t kProfileRootType = 1;

long long HistProfileParam(const void* p_pointer)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_pointer));
}
} // namespace

UHistProfileController::UHistProfileController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id,
                                               const char* sz_name, int16_t n_channel, UDataStrategyBase* p_candidate,
                                               UDataStrategyBase* p_save, bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
}

UHistProfileController::~UHistProfileController()
{
    URulerController* p_ruler = GetRulerController();
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    // The graph stays on the screen after the controller is gone when the ruler is valid and the
    // preset does not tie content to ruler; a missing preset accessor counts as not tied.
    if (p_ruler == nullptr || !p_ruler->IsValidMeas() ||
        (p_preset != nullptr && p_preset->IsContentAndRulerCoherent()))
        ClearResultWindow();
}

int32_t UHistProfileController::GetGraphWindowType(int32_t n_meas_id)
{
    // Export ops are tested first because their window type 12 takes precedence over the one
    // derived from the ruler.
    if (UMeasDefFacade::IsElasSupportExportOp(n_meas_id))
        return s_nElasExportWindowType;
    return UMeasUtility::GetResultWindowTypeByRuler(UMeasUtility::GetRulerTypeFromOp(n_meas_id));
}

void UHistProfileController::FillGraphHead(UMeasGraphResultGroup& group) const
{
    group.m_nGroupId = GetGroupId();
    group.m_nChannel = GetChannel();
    group.m_nResultWndType = GetGraphWindowType(GetMeasId());
}

void UHistProfileController::NotifyResult()
{
    UMeasGraphResultGroup group;
    FillGraphHead(group);
    OrgnizeResult(group);
    PublishMessage(s_nMsgGraphResult, 0, HistProfileParam(&group));
}

void UHistProfileController::ClearResultWindow()
{
    UMeasGraphResultGroup group;
    FillGraphHead(group);
    group.m_bFirstValueValid = false;
    PublishMessage(s_nMsgGraphResult, 0, HistProfileParam(&group));
}

void UHistProfileController::OrgnizeResult(UMeasGraphResultGroup& group)
{
    for (const UUnivMeasData& data : GetResult())
    {
        if (!NeedDispResult(data.m_nItemId))
            continue;
        group.m_bFirstValueValid = data.m_bValid;
        UMeasValue* p_value = UMeasResultConvertor::ConvertUnivDataToStructData(data);
        // The conversion hands over a value that this loop must store or delete. The first
        // displayed integer array wins and ends the search; the value it replaces is freed first.
        if (p_value != nullptr && p_value->GetType() == MEAS_VALUE_INT_ARRAY)
        {
            delete group.m_pFirstValue;
            group.m_pFirstValue = p_value;
            return;
        }
        delete p_value;
    }
}

void UHistProfileController::Save(UFrmControllerData& data)
{
    const int32_t n_meas_id = GetMeasId();
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    int32_t n_saved_id = n_meas_id;
    // A pseudo op is saved under its context id: op 900 with context 300 is stored as 300, with
    // the GUID of 300. The root type further down is still chosen by the op's own id.
    if (const UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_meas_id); p_op != nullptr && p_op->IsPseudoOp())
        n_saved_id = p_op->GetContextId();
    data.m_nMeasId = n_saved_id;
    if (const char* sz_guid = p_defs->FindGuidFromId(n_saved_id))
        data.m_strGuid = sz_guid;
    data.m_nChannel = GetChannel();
    if (URulerController* p_ruler = GetRulerController())
        p_ruler->Save(data);

    UMeasGraphResultGroup graph;
    graph.m_nGroupId = GetGroupId();
    SendSyncMessage(kHistProfileLayerId, s_nMsgFillGraphGroup, 1, HistProfileParam(&graph));
    UFrmController::GraphToOneItemGroup(graph, data.m_resultGroup);
    // Ops of neither kind leave the root type in the record as it was.
    if (UMeasDefFacade::IsHistOp(n_meas_id))
        data.m_nRootControllerType = kHistRootType;
    else if (UMeasDefFacade::IsProfileOp(n_meas_id))
        data.m_nRootControllerType = kProfileRootType;
}

void UHistProfileController::Load(UFrmControllerData& data)
{
    if (URulerController* p_ruler = GetRulerController())
        p_ruler->Load(data);
    UMeasGraphResultGroup graph;
    UFrmController::OneItemGroupToGraph(data.m_resultGroup, graph);
    PublishMessage(s_nMsgGraphResult, 0, HistProfileParam(&graph));
}
