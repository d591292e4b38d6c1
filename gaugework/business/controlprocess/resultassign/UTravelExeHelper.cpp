/*
 * Pairs sub controllers with source and target sub ops by position and hands each triple to
 * ExecuteImp, which a derived class supplies. Both ops must be composite, or Execute returns false
 * before any action runs.
 */
#include "UTravelExeHelper.h"

#include "UBaseMeasOpDef.h"
#include "UCalcStepController.h"

#include <vector>

UTravelExeHelper::UTravelExeHelper(UMeasResultAssignStrategy* p_strategy, UBaseMeasController* p_controller,
                                   UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst, int32_t n_seq_index)
    : m_pStrategy(p_strategy), m_nSeqIndex(n_seq_index), m_pSrcOpDef(p_src), m_pController(p_controller),
      m_pDstOpDef(p_dst)
{
}

UTravelExeHelper::~UTravelExeHelper() = default;

bool UTravelExeHelper::Execute()
{
    auto* p_calc = dynamic_cast<UCalcStepController*>(m_pController);
    auto* p_src = dynamic_cast<UMeasCompositeOpDef*>(m_pSrcOpDef);
    auto* p_dst = dynamic_cast<UMeasCompositeOpDef*>(m_pDstOpDef);
    if (p_calc == nullptr || !p_calc->IsCalcController() || p_src == nullptr || p_dst == nullptr)
        return false;
    // The list is taken first: an action may not change which controllers
    // are walked.
    const std::vector<UStepController*> vec_subs = p_calc->SubControllers();
    UMeasCompositeOpDef::SubOpIterator it_dst(p_dst);
    UMeasCompositeOpDef::SubOpIterator it_src(p_src);
    bool b_ok = false;
    for (UStepController* p_sub : vec_subs)
    {
        // Both iterators advance before the null test, so an empty slot still uses up its pair:
        // with subs A, null, C, the action for C gets the third sub ops. The walk ends at the
        // shortest list.
        if (!it_dst.Next() || !it_src.Next())
            break;
        if (p_sub != nullptr)
            b_ok = ExecuteImp(p_sub, it_src.Current(), it_dst.Current());
    }
    return b_ok;
}
