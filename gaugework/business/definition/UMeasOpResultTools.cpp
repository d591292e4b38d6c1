/*
 * Gathers the result items of operations from the definition tree and appends their ids to the
 * caller's lists. Two walks do the work: one reads an op's result edges and keeps those a pick
 * lets through, the other takes everything and also descends into studies and calculation ops. The
 * public methods look the op up by id, choose a walk and turn items into ids. Nothing is cached
 * here, so each call reads the definitions anew.
 */
#include "UMeasOpResultTools.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOptionManager.h"

namespace
{
// DISPLAYED also asks the measurement options, while REPORTED goes by the edge's report flag
// alone, so a reported item may be one the options rule out.
enum class Pick
{
    DISPLAYED,
    REPORTED,
    ALL
};

// Appends the result items of a measure op that the pick keeps.
void AppendResults(UBaseMeasOpDef* p_op, Pick e_pick, std::vector<int32_t>& vec_items)
{
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        UBaseMeasItemDefEx* p_item = it.CurrTarget();
        // An edge can come without an item, and the id is read through this pointer below.
        if (p_item == nullptr)
            continue;
        if (e_pick == Pick::DISPLAYED &&
            (!it.CurrentIsDispaly() || !UMeasOptionManager::GetInstance()->IsItemUsable(p_item)))
            continue;
        if (e_pick == Pick::REPORTED && !it.CurrentRptIsDispaly())
            continue;
        vec_items.push_back(p_item->GetNodeId());
    }
}

// Every result of an op: its result edges, a calculation op's items, and
// for a study the results of each op below it.
void AppendAll(UBaseMeasOpDef* p_op, std::vector<UBaseMeasItemDefEx*>& vec_items)
{
    // Studies are handled first and never reach the edge walk. A study over a measure op with
    // results 5 and 6 and a calculation op with item 7 yields 5, 6, 7.
    if (p_op->IsStudyOp())
    {
        for (int32_t i = 0; i < p_op->GetChildsNum(); ++i)
        {
            if (auto* p_sub = dynamic_cast<UBaseMeasOpDef*>(p_op->GetChildData(i)))
                AppendAll(p_sub, vec_items);
        }
        return;
    }
    // A calculation op's results are its child items, not the targets of result edges.
    if (p_op->IsCalcOp())
    {
        for (int32_t i = 0; i < p_op->GetChildsNum(); ++i)
        {
            if (auto* p_item = dynamic_cast<UBaseMeasItemDefEx*>(p_op->GetChildData(i)))
                vec_items.push_back(p_item);
        }
        return;
    }
    // No display or report flag is tested here, so hidden results are included.
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        if (UBaseMeasItemDefEx* p_item = it.CurrTarget())
            vec_items.push_back(p_item);
    }
}

UBaseMeasOpDef* OpOf(int32_t n_op_id) { return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id); }

// Every result of an op; an id that names no op is reported.
std::vector<UBaseMeasItemDefEx*> AllResultsOf(int32_t n_op_id)
{
    std::vector<UBaseMeasItemDefEx*> vec_all;
    UBaseMeasOpDef* p_op_def = OpOf(n_op_id);
    ZUF_ASSERT(p_op_def);
    // The check stands beside the assertion so that an unknown id ends in an empty list.
    if (p_op_def != nullptr)
        AppendAll(p_op_def, vec_all);
    return vec_all;
}
} // namespace

// Unlike GetAllResultList, an unknown id is not reported; the list just stays as it was.
void UMeasOpResultTools::GetResultList(int32_t n_op_id, std::vector<int32_t>& vec_items)
{
    if (UBaseMeasOpDef* p_op = OpOf(n_op_id))
        AppendResults(p_op, Pick::DISPLAYED, vec_items);
}

void UMeasOpResultTools::GetAllResultList(int32_t n_op_id, std::vector<int32_t>& vec_items)
{
    for (UBaseMeasItemDefEx* p_item : AllResultsOf(n_op_id))
        vec_items.push_back(p_item->GetNodeId());
}

void UMeasOpResultTools::GetAllResultList(int32_t n_op_id, std::vector<int32_t>& vec_meas,
                                          std::vector<int32_t>& vec_calc)
{
    // The conditional picks the list itself, not a copy, so each id lands in exactly one of the
    // caller's vectors.
    for (UBaseMeasItemDefEx* p_item : AllResultsOf(n_op_id))
        (p_item->IsCalcItem() ? vec_calc : vec_meas).push_back(p_item->GetNodeId());
}

void UMeasOpResultTools::GetMeasOpRptResult(int32_t n_op_id, std::vector<int32_t>& vec_items)
{
    if (UBaseMeasOpDef* p_op = OpOf(n_op_id))
        AppendResults(p_op, Pick::REPORTED, vec_items);
}

bool UMeasOpResultTools::IsInDispSet(int32_t n_op_id, int32_t n_item_id)
{
    UBaseMeasOpDef* p_op = OpOf(n_op_id);
    if (p_op == nullptr)
        return false;
    UMeasOpDef::OpResult it(p_op, true);
    while (it.NextOf(n_item_id))
    {
        // The first edge with an item settles the answer, since usability is asked of the item and
        // not of the edge.
        if (UBaseMeasItemDefEx* p_item = it.CurrTarget())
            return UMeasOptionManager::GetInstance()->IsItemUsable(p_item);
    }
    return false;
}

int32_t UMeasOpResultTools::GetResultByOutputType(const UBaseMeasOpDef* p_op, int32_t n_output_type)
{
    if (p_op == nullptr)
        return -1;
    UMeasOpDef::OpResult it(const_cast<UBaseMeasOpDef*>(p_op));
    while (it.Next())
    {
        // An edge of the right type without an item does not end the search; a later edge of that
        // type can still answer.
        if (it.CurrentType() == n_output_type && it.CurrTarget() != nullptr)
            return it.CurrTarget()->GetNodeId();
    }
    return -1;
}
