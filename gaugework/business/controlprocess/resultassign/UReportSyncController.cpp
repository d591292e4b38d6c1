#include "UReportSyncController.h"

#include "UEditMeasDataInfo.h"
#include "UMeasControllerFindFunctorById_V2.h"
#include "UMeasControllerFinderByUID.h"
#include "UMeasDBAssignData.h"
#include "UMeasStepController.h"
#include "UMeasStepControllerFinder.h"
#include "UObject.h"
#include "UTravelFunctor.h"
#include "UUnivMeasData.h"

#include <algorithm>
#include <cstdint>

namespace
{
long long SyncParam(const void* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// Has the measurement manager walk the whole control tree with the functor.
void SyncWalkTree(UTravelFunctor& functor)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(UReportSyncController::s_nMeasManagerId, UReportSyncController::s_nMsgTravelTree, 0,
                           SyncParam(&functor));
}

std::vector<UStepController*> SyncLiveMeasControllers()
{
    UMeasStepControllerFinder finder;
    SyncWalkTree(finder);
    return finder.m_vecFound;
}
} // namespace

void UReportSyncController::OnReportDataChange(const std::vector<UEditMeasDataInfo>& vec_edits)
{
    SyncResultWindow(vec_edits);
    SyncRuler(vec_edits);
}

void UReportSyncController::SyncResultWindow(const std::vector<UEditMeasDataInfo>& vec_edits)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(s_nMeasLayerId, s_nMsgUpdateResultView, s_nUpdateEditedRows, SyncParam(&vec_edits));
}

void UReportSyncController::SyncRuler(const std::vector<UEditMeasDataInfo>& vec_edits)
{
    for (const UEditMeasDataInfo& edit : vec_edits)
    {
        // A copy: a controller told of the edit may change what the caller
        // handed in.
        const UUnivMeasData data = edit.m_MeasData;
        if (data.m_nItemId == s_nMenuInputItemA || data.m_nItemId == s_nMenuInputItemB)
            SyncController4MenuInputResult(data);
        else
            SyncController4Result(data);
    }
}

void UReportSyncController::SyncController4Result(const UUnivMeasData& data)
{
    const std::vector<UStepController*> vec_collected = SyncLiveMeasControllers();
    // Each controller's identity as collected: a controller made while the
    // others are told may take the address of one deleted meanwhile, and must
    // not be told in its place.
    std::vector<UGUID> vec_uids;
    vec_uids.reserve(vec_collected.size());
    for (UStepController* p_collected : vec_collected)
        vec_uids.push_back(p_collected->GetUID());
    bool b_handled = false;
    for (size_t i = 0; i < vec_collected.size(); ++i)
    {
        UStepController* p_controller = vec_collected[i];
        // A controller told of the edit may delete others of the list; only
        // those still in the tree are told in turn.
        if (i > 0)
        {
            const std::vector<UStepController*> vec_live = SyncLiveMeasControllers();
            if (std::find(vec_live.begin(), vec_live.end(), p_controller) == vec_live.end() ||
                !(p_controller->GetUID() == vec_uids[i]))
                continue;
        }
        auto* p_meas = dynamic_cast<UMeasStepController*>(p_controller);
        if (p_meas == nullptr)
            continue;
        if (p_meas->DataChange(data, b_handled))
            b_handled = true;
    }
}

void UReportSyncController::SyncController4MenuInputResult(const UUnivMeasData& data)
{
    int32_t n_op_id = -1;
    if (data.m_nItemId == s_nMenuInputItemA)
        n_op_id = s_nMenuInputOpA;
    else if (data.m_nItemId == s_nMenuInputItemB)
        n_op_id = s_nMenuInputOpB;
    else
        return;
    UMeasControllerFindFunctorById_V2 finder(n_op_id, nullptr, false);
    SyncWalkTree(finder);
    if (finder.m_pFoundController == nullptr)
        return;
    // The next measurement of the item starts afresh.
    finder.m_pFoundController->ClearResultWindow();
    delete finder.m_pFoundController;
}

void UReportSyncController::OnAssignDataChange(const std::vector<UMeasDBAssignData>& vec_rows)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(s_nMeasLayerId, s_nMsgUpdateResultView, s_nUpdateAssignedRows, SyncParam(&vec_rows));
    for (const UMeasDBAssignData& row : vec_rows)
    {
        UMeasControllerFinderByUID finder(row.GetData().m_uControllerUID);
        SyncWalkTree(finder);
        UStepController* p_controller = finder.m_pFoundController;
        if (p_controller == nullptr || !p_controller->IsMeasController())
            continue;
        if (auto* p_meas = dynamic_cast<UMeasStepController*>(p_controller))
            p_meas->ReportDataChange(UUnivMeasData{});
    }
}
