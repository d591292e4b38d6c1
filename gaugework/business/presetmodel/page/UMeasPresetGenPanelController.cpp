/*
 * Works on the study that the exam mode's general custom package holds for the panel's view.
 * InitialStudy stores that study's id in m_nTopStudy, and the listing and membership queries
 * resolve the id again on each call, so it has to run before them. GetStudyDefId and RomoveOp find
 * the package through the exam mode instead and do not need the stored id.
 */
#include "UMeasPresetGenPanelController.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UGUID.h"
#include "UMeasDAG.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UPresetDefGraphTools.h"

#include <algorithm>

namespace
{
// The exam mode's custom packages of region 1.
constexpr int32_t kGeneralCustomPacks = UMeasPackIterator::FILTER_GENERAL | UMeasPackIterator::FILTER_CUSTOM;
constexpr int32_t kMeasCalcStudy = UBaseMeasOpDef::OP_MEAS | UBaseMeasOpDef::OP_CALC | UBaseMeasOpDef::OP_STUDY;

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }
} // namespace

void UMeasPresetGenPanelController::InitialStudy(int32_t n_pack_id)
{
    m_nPackage = n_pack_id;
    UMeasPackDefEx* p_pack = Defs()->GetPackDef(n_pack_id);
    if (p_pack == nullptr)
        return;
    UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(LookupView());
    ZUF_ASSERT(p_study);
    m_nTopStudy = p_study != nullptr ? p_study->GetNodeId() : -1;
}

void UMeasPresetGenPanelController::GetUnSelectedList(std::vector<int32_t>& vec_out,
                                                      const std::vector<int32_t>& vec_chosen)
{
    UMeasStudyDefEx* p_study = Defs()->GetStudyDef(m_nTopStudy);
    if (p_study == nullptr)
        return;
    // A sub-op counts as chosen when its own id is listed, or when a listed pseudo op or study has
    // it as context. With sub-op 10 and a chosen pseudo op 57 whose context is 10, sub-op 10 is
    // left out of the list.
    for (const UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(p_study, kMeasCalcStudy, false))
    {
        const int32_t n_id = p_sub->GetNodeId();
        bool b_chosen = false;
        for (int32_t n_chosen : vec_chosen)
        {
            const UBaseMeasOpDef* p_chosen = Defs()->GetOpItemById(n_chosen);
            if (p_chosen == nullptr)
                return; // an id that is no op ends the walk
            if ((p_chosen->IsPseudoOp() && p_chosen->GetContextId() == n_id) || n_chosen == n_id ||
                (p_chosen->IsStudyOp() && p_chosen->GetContextId() == n_id))
            {
                b_chosen = true;
                break;
            }
        }
        if (!b_chosen)
            vec_out.push_back(n_id);
    }
}

UMeasPackDefEx* UMeasPresetGenPanelController::GeneralPack(const UGUID& exam_mode) const
{
    // The first package the iterator yields is taken; further matches are not looked at.
    UMeasPackIterator it(exam_mode, kGeneralCustomPacks, false);
    return it.Next() ? it.Current() : nullptr;
}

int32_t UMeasPresetGenPanelController::GetStudyDefId(const UGUID& exam_mode)
{
    UMeasPackDefEx* gen_pack = GeneralPack(exam_mode);
    ZUF_ASSERT(gen_pack);
    if (gen_pack == nullptr)
        return -1;
    const UMeasStudyDefEx* p_study = gen_pack->GetStudy4Image(LookupView());
    return p_study != nullptr ? p_study->GetNodeId() : -1;
}

void UMeasPresetGenPanelController::RomoveOp(const UGUID& exam_mode, int32_t& n_op_id)
{
    UBaseMeasOpDef* p_op = Defs()->GetOpItemById(n_op_id);
    if (p_op == nullptr)
        return;
    UMeasPackDefEx* p_pack = GeneralPack(exam_mode);
    UMeasStudyDefEx* p_study = p_pack != nullptr ? p_pack->GetStudy4Image(LookupView()) : nullptr;
    // The id to hand back is worked out before the removal, because p_op may no longer exist
    // afterwards. A study gives its context id, and so does a custom pseudo measurement with a
    // context above 0; other ops keep their own id.
    int32_t n_handed_back = n_op_id;
    const int32_t n_type = p_op->GetOpType();
    const int32_t kCustomPseudoMeas = UBaseMeasOpDef::OP_CUSTOM | UBaseMeasOpDef::OP_MEAS | UBaseMeasOpDef::OP_PSEUDO;
    if (p_op->IsStudyOp())
        n_handed_back = p_op->GetContextId();
    else if ((n_type & kCustomPseudoMeas) == kCustomPseudoMeas && p_op->GetContextId() > 0)
        n_handed_back = p_op->GetContextId();
    // Membership in the general study is tested first, so the graph is touched just for a root op
    // outside that study.
    if (p_study != nullptr && p_study->HasSubOp(n_op_id))
        p_study->Remove(n_op_id, true);
    else if (UMeasDAG* p_dag = Defs()->GetDAG(); p_dag != nullptr && p_dag->IsRootNode(p_op))
        p_dag->DetachNode(p_op, nullptr, true);
    n_op_id = n_handed_back;
}

bool UMeasPresetGenPanelController::HasSubOpItem(int32_t n_op_id)
{
    UMeasStudyDefEx* p_study = Defs()->GetStudyDef(m_nTopStudy);
    if (p_study == nullptr)
        return false;
    UMeasCompositeOpDef::SubOpIterator it(p_study, 47, false);
    while (it.Next())
        if (it.Current()->GetNodeId() == n_op_id)
            return true;
    return false;
}
