/*
 * Looks up the study behind a result-window group during a tree walk. Visit tries the controllers
 * of each study until one has the wanted group id, then records the study id and gathers the
 * controllers. The fields are not cleared between visits, so a walk starts with a fresh finder.
 */
#include "UVolFlowStudyResultWindInfoFinder.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasVolFlowStudy.h"
#include "UTreeNodeTest.h"

UVolFlowStudyResultWindInfoFinder::UVolFlowStudyResultWindInfoFinder(int32_t n_group_id) : m_nGroupId(n_group_id) {}

UVolFlowStudyResultWindInfoFinder::~UVolFlowStudyResultWindInfoFinder() = default;

void UVolFlowStudyResultWindInfoFinder::Visit(UObjectData* p_node)
{
    auto* p_study = tree_node_test::AsStudy<UMeasVolFlowStudy>(p_node);
    if (p_study == nullptr || !p_study->IsVolFlowStudy())
        return;
    for (int32_t n_op : UMeasVolFlowStudy::s_aVolFlowOps)
    {
        UStepController* p_sub = UMeasVolFlowStudy::FindValidStepControllerOfOp(p_study, n_op);
        if (p_sub == nullptr || p_sub->GetGroupId() != m_nGroupId)
            continue;
        m_nStudyId = p_study->GetMeasId();
        // A study the user made stands for the study it was made from.
        const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(m_nStudyId);
        if (p_op != nullptr && p_op->IsStudyOp() && p_op->IsCustomOp())
            m_nStudyId = p_op->GetContextId();
        // This second pass covers all the ops again and does not compare the group id. The
        // pointers are only borrowed; the finder never deletes them.
        for (int32_t n_each : UMeasVolFlowStudy::s_aVolFlowOps)
        {
            if (UStepController* p_found = UMeasVolFlowStudy::FindValidStepControllerOfOp(p_study, n_each))
                m_vecSubControllers.push_back(p_found);
        }
        m_bSeveralSubControllers = m_vecSubControllers.size() >= 2;
        return;
    }
}
