/*
 * Maps the outputs of one ruler sequence to result items and answers from that mapping which
 * results to display, save or report as finished. The constructor fills the output-type map, the
 * op list and the display list; the other methods just read them. With a MeasStudy parent whose
 * measurement id is at least 1, the ops come from the study's successive LV group, otherwise the
 * given op stands alone. A child's save request writes the valid results first and then refreshes
 * the marks and the stored display states.
 */
#include "ULVController.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UMeasStudy.h"
#include "URulerController.h"

#include <algorithm>
#include <cstring>

namespace
{
void LVAppendOnce(std::vector<int32_t>& vec_ids, int32_t n_id)
{
    if (std::find(vec_ids.begin(), vec_ids.end(), n_id) == vec_ids.end())
        vec_ids.push_back(n_id);
}

long long LVAddress(const void* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}
} // namespace

ULVController::ULVController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name,
                             int16_t n_channel, UDataStrategyBase* p_candidate, UDataStrategyBase* p_save,
                             bool b_root, CALCITEMMEASMETHOD e_method)
    : UMeasStepController(p_parent, n_group_id, n_meas_id, sz_name, n_channel, p_candidate, p_save, b_root, e_method)
{
    InitControllerResult(p_parent, n_meas_id);
}

ULVController::~ULVController() = default;

void ULVController::InitControllerResult(UObject* p_parent, int32_t n_op_id)
{
    UBaseMeasOpDef* p_op_def = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id);
    ZUF_ASSERT(p_op_def && p_op_def->IsMeasOp());
    if (p_op_def == nullptr)
        return;
    UMeasStudy* p_study = nullptr;
    // The parent arrives as a plain UObject, so its class name has to match before the
    // static_cast.
    if (p_parent != nullptr && std::strcmp(p_parent->GetClassName(), "MeasStudy") == 0)
        p_study = static_cast<UMeasStudy*>(p_parent);
    if (p_study == nullptr || p_study->GetMeasId() < 1)
    {
        // Each result of a single op keeps its own output type; a later result with the same type
        // replaces the earlier one in the map.
        m_op_list.push_back(n_op_id);
        UMeasOpDef::OpResult it(p_op_def, false);
        while (it.Next())
        {
            const UBaseMeasItemDefEx* p_result = it.CurrTarget();
            if (p_result == nullptr)
                continue;
            if (it.CurrentType() != s_nNoOutput)
                m_mapOutputType2Id[it.CurrentType()] = p_result->GetNodeId();
            if (it.CurrentIsDispaly())
                m_vecDisplay.push_back(p_result->GetNodeId());
        }
        return;
    }
    // Inside a study, an op outside the LV group leaves the map and both lists empty, so no ruler
    // output finds an item.
    if (!UMeasDefFacade::IsLVOp(n_op_id))
        return;
    std::vector<int32_t> vec_study_ops;
    p_study->GetSubOpList(vec_study_ops);
    std::vector<int32_t> lv_result;
    UMeasDefFacade::GetLVSuccessiveId(n_op_id, vec_study_ops, m_op_list, lv_result);
    ZUF_ASSERT(m_op_list.size() == lv_result.size());
    // Pairing stops at the shortest list: three ops with three results take types 0, 1 and 2,
    // while 3 and 87 stay unmapped.
    const size_t n_common = std::min({m_op_list.size(), lv_result.size(), std::size(s_aLVOutputTypes)});
    for (size_t i = 0; i < n_common; ++i)
    {
        m_mapOutputType2Id[s_aLVOutputTypes[i]] = lv_result[i];
        if (UMeasOpResultTools::IsInDispSet(m_op_list[i], lv_result[i]))
            m_vecDisplay.push_back(lv_result[i]);
    }
    // Adds the other results that the ops mark for display. The main results stay in front, and
    // LVAppendOnce keeps them from being listed twice.
    for (int32_t n_op : m_op_list)
    {
        UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op);
        if (p_op == nullptr || !p_op->IsMeasOp())
            continue;
        UMeasOpDef::OpResult it(p_op, false);
        while (it.Next())
        {
            if (it.CurrentIsDispaly() && it.CurrTarget() != nullptr)
                LVAppendOnce(m_vecDisplay, it.CurrTarget()->GetNodeId());
        }
    }
}

void ULVController::GetOutputType2Id(std::map<int32_t, int32_t>& map_output) const
{
    map_output = m_mapOutputType2Id;
}

const UBaseMeasItemDefEx* ULVController::MatchOpResultWithRulerOutput(int32_t n_output_item) const
{
    const auto it = m_mapOutputType2Id.find(n_output_item);
    if (it == m_mapOutputType2Id.end())
        return nullptr;
    // Only measurement items (node kinds 20 to 27) take a ruler value.
    return UMeasDefManagerEx::GetInstance()->GetItemById(it->second);
}

bool ULVController::NeedDispResult(int32_t n_item_id)
{
    return std::find(m_vecDisplay.begin(), m_vecDisplay.end(), n_item_id) != m_vecDisplay.end();
}

void ULVController::GetResultList(std::vector<int32_t>& vec_list)
{
    if (IsRoot())
    {
        vec_list = m_vecDisplay;
        return;
    }
    // The parent gets the address of the caller's vector, so m_vecDisplay plays no part for a
    // controller that is not the root.
    RequestToParent(s_nReqParentResultList, 0, LVAddress(&vec_list));
}

void ULVController::HandleChildRequest(UChildMessage* p_request)
{
    if (p_request->Message == s_nReqSaveValid)
    {
        SaveValidValue();
        PostMessage(s_nMeasManagerId, s_nMsgRefreshMarks, 0, 0);
        UpdateDBDisplayState();
        return;
    }
    UMeasStepController::HandleChildRequest(p_request);
}

void ULVController::SaveValidValue()
{
    // A save may add records; walk the ones there now, by index.
    std::vector<UUnivMeasData>& vec_results = GetResult();
    // The count is fixed before the loop so that records added by a save are not saved in turn;
    // the size() test covers a list that has shrunk.
    const size_t n_count = vec_results.size();
    for (size_t i = 0; i < n_count && i < vec_results.size(); ++i)
    {
        if (vec_results[i].m_bValid)
            SaveOneResult(vec_results[i], true);
    }
}

void ULVController::UpdateDBDisplayState()
{
    if (GetSaveStrategy() == nullptr)
        return;
    for (int32_t n_op : m_op_list)
        UpdateStoreDisplayState(GetSaveStrategy(), n_op);
}

void ULVController::GetFinishedOp(std::vector<int32_t>& vec_ops)
{
    std::vector<int32_t> vec_valid;
    for (const UUnivMeasData& data : GetResult())
    {
        if (data.m_bValid)
            vec_valid.push_back(data.m_nItemId);
    }
    for (int32_t n_op : m_op_list)
    {
        const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op);
        // An op counts as finished when its main result is valid: output type 15 for the last op
        // of the LV group, type 0 for the others. Finished ops are appended; vec_ops is not
        // cleared.
        const int32_t n_result =
            UMeasOpResultTools::GetResultByOutputType(p_op, UMeasDefFacade::IsLVLastOp(n_op) ? 15 : 0);
        if (std::find(vec_valid.begin(), vec_valid.end(), n_result) != vec_valid.end())
            vec_ops.push_back(n_op);
    }
}

void ULVController::OnHelpInfo(const char* sz_text)
{
    if (sz_text == nullptr)
    {
        RequestToParent(s_nReqHelpText, 0, 0);
        return;
    }
    // The step controller would put the item's help text in front; the LV
    // run shows the ruler's text alone.
    if (sz_text[0] == ':')
        ++sz_text;
    // A text ":Trace" goes up as "Trace". The pointer is borrowed from the caller's string.
    RequestToParent(s_nReqHelpText, 1, LVAddress(sz_text));
}

void ULVController::ResetControlerUID(UUnivMeasData* p_data)
{
    if (p_data != nullptr)
        p_data->m_uid = UGUID();
}

void ULVController::SaveTempMeasResult()
{
    // Stores nothing itself; it tells the ruler, if there is one, to go back.
    if (URulerController* p_ruler = GetRulerController())
        p_ruler->RulerBack();
}
