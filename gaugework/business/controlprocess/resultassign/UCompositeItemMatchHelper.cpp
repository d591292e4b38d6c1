/*
 * Finds the ops of a package that can take over the result of a finished general calculation. The
 * search walks a container and its nested studies, compares each calculation op with the source
 * sub op by sub op, and collects the matches in one list shared by the whole recursion. The
 * general volume-flow study has a second route, which compares the meanings of the selected
 * results with those of a candidate. Both routes check the list before adding, so an op is not
 * entered twice.
 */
#include "UCompositeItemMatchHelper.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasResultAssignTool.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{
constexpr const char* kGeneralVolumeFlow = "SOPID.GEN.Volume.Flow";

bool IsGeneralVolumeFlow(UBaseMeasOpDef* p_op)
{
    return p_op != nullptr &&
           UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_op) == kGeneralVolumeFlow;
}

std::vector<UBaseMeasOpDef*> UsableSubOps(UBaseMeasOpDef* p_op)
{
    // Anything that is not a composite, null included, yields an empty list.
    std::vector<UBaseMeasOpDef*> vec_ops;
    auto* p_composite = dynamic_cast<UMeasCompositeOpDef*>(p_op);
    if (p_composite == nullptr)
        return vec_ops;
    UMeasCompositeOpDef::SubOpIterator it(p_composite);
    while (it.Next())
        vec_ops.push_back(it.Current());
    return vec_ops;
}
} // namespace

void UCompositeItemMatchHelper::ExecuteImp(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_container,
                                           std::vector<UBaseMeasOpDef*>& vec_matched,
                                           const std::vector<UMeasResultItemProperty>& properties,
                                           const std::vector<int32_t>& vec_selected)
{
    std::vector<int32_t> vec_ids;
    GetSubOpList(p_container, vec_ids);
    const bool b_volume_flow = IsGeneralVolumeFlow(p_src);
    for (int32_t n_id : vec_ids)
    {
        UBaseMeasOpDef* p_candidate = ResolveOp(n_id);
        if (p_candidate == nullptr)
            continue;
        // A calculation op that fails any of these tests is not dropped: it goes on to the checks
        // below and may still match by volume flow.
        if (p_candidate->IsCalcOp() && IsAppOp(p_candidate) && IsCompositeMatched(p_src, p_candidate) &&
            !UMeasResultAssignTool::IsExist(vec_matched, p_candidate))
        {
            vec_matched.push_back(p_candidate);
            continue;
        }
        // A study is searched rather than matched, with the same list and selection, so matches at
        // any depth end up side by side.
        if (p_candidate->IsStudyOp())
        {
            ExecuteImp(p_src, p_candidate, vec_matched, properties, vec_selected);
            continue;
        }
        // Application measurements with parameter 12 or 6 are kept away from the volume-flow
        // comparison.
        if (p_candidate->IsMeasOp() && IsAppOp(p_candidate) &&
            (p_candidate->HasParameter(12) || p_candidate->HasParameter(6)))
            continue;
        if (b_volume_flow)
            GetVolumeFlowMatchedList(vec_matched, dynamic_cast<UMeasCompositeOpDef*>(p_src), p_candidate,
                                     vec_selected);
    }
}

bool UCompositeItemMatchHelper::CanBeAssignToAppMeas(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_app,
                                                     const std::vector<UMeasResultItemProperty>&)
{
    // Judges by structure alone: an op that was listed through the volume-flow route is accepted
    // here only if its sub ops match as well.
    return IsCompositeMatched(p_src, p_app);
}

bool UCompositeItemMatchHelper::IsCompositeMatched(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    auto* p_src_comp = dynamic_cast<UMeasCompositeOpDef*>(p_src);
    auto* p_dst_comp = dynamic_cast<UMeasCompositeOpDef*>(p_dst);
    // The null tests must stay in front, because CannotMatch dereferences both ops.
    if (p_src_comp == nullptr || p_dst_comp == nullptr || CannotMatch(p_src, p_dst))
        return false;
    if (p_src_comp->GetSubOpCount(true) != p_dst_comp->GetSubOpCount(true))
        return false;
    if (!UMeasResultAssignTool::IsWithSameUnitType(p_src_comp, p_dst_comp))
        return false;
    const std::vector<UBaseMeasOpDef*> vec_src = UsableSubOps(p_src);
    const std::vector<UBaseMeasOpDef*> vec_dst = UsableSubOps(p_dst);
    // Sub ops are compared by position, so order matters: a measurement followed by a calculation
    // does not match a calculation followed by a measurement. The bound covers both lists because
    // the counts compared above come from a different call than these lists.
    for (size_t i = 0; i < vec_src.size() && i < vec_dst.size(); ++i)
    {
        UBaseMeasOpDef* p_s = vec_src[i];
        UBaseMeasOpDef* p_d = vec_dst[i];
        if (p_s->IsMeasOp() && p_d->IsMeasOp())
        {
            if (!IsBaseInfoMatch(p_d, p_s) || !UMeasResultAssignTool::IsOutPutTypeMatch(p_s, p_d))
                return false;
        }
        else if (p_s->IsCalcOp() && p_d->IsCalcOp())
        {
            // A nested calculation goes through the full test again, with its excluded pairs, sub
            // op count and unit type.
            if (!IsCompositeMatched(p_s, p_d))
                return false;
        }
        else
        {
            return false;
        }
    }
    return true;
}

bool UCompositeItemMatchHelper::CannotMatch(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst)
{
    const int32_t n_src = p_src->GetNodeId();
    const int32_t n_dst = p_dst->GetNodeId();
    // These pairs are refused whatever their structure, and in this direction only: source 100006
    // with destination 111662 is excluded, the reverse is not.
    return (n_src >= 100005 && n_src <= 100008 && n_dst == 111662) || (n_src == 100051 && n_dst == 111661);
}

bool UCompositeItemMatchHelper::IsBaseInfoMatch(UBaseMeasOpDef* p_a, UBaseMeasOpDef* p_b)
{
    return UMeasResultAssignTool::IsMeasToolTypeMatch(dynamic_cast<UMeasOpDef*>(p_a), dynamic_cast<UMeasOpDef*>(p_b));
}

void UCompositeItemMatchHelper::GetVolumeFlowMatchedList(std::vector<UBaseMeasOpDef*>& vec_matched,
                                                         UMeasCompositeOpDef* p_src, UBaseMeasOpDef* p_candidate,
                                                         const std::vector<int32_t>& vec_selected)
{
    // The caller passes the result of a cast, so a source that is no composite arrives as null and
    // adds nothing.
    if (p_src == nullptr || p_candidate == nullptr)
        return;
    std::set<int32_t> set_meanings;
    bool b_82 = false;
    bool b_83 = false;
    for (UBaseMeasOpDef* p_sub : UsableSubOps(p_src))
    {
        UMeasOpDef::OpResult it(p_sub, true);
        while (it.Next())
        {
            UBaseMeasItemDefEx* p_item = it.CurrTarget();
            if (p_item == nullptr)
                continue;
            const int32_t n_item = p_item->GetNodeId();
            // Only results the user selected count. With an empty selection no meaning is gathered
            // and both flags stay false, so the candidate cannot match.
            if (std::find(vec_selected.begin(), vec_selected.end(), n_item) == vec_selected.end())
                continue;
            set_meanings.insert(it.CurrentType());
            b_82 = b_82 || it.CurrentType() == 82;
            b_83 = b_83 || it.CurrentType() == 83;
        }
    }
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UMeasOpDef::OpResult it(p_candidate, true);
    while (it.Next())
    {
        // Tested on each round: it skips a candidate listed earlier and ends the walk once the
        // loop over the meanings has added it.
        if (UMeasResultAssignTool::IsExist(vec_matched, p_candidate))
            return;
        const std::string str_name =
            it.CurrTarget() == nullptr ? std::string() : p_manager->GetMeasItemUniquename(it.CurrTarget());
        // Meanings 83 and 82 can also match by a part of the item's unique name, even if the
        // candidate's result has another meaning. A result without an item has an empty name and
        // is left to the comparison of meanings.
        if (b_83 && str_name.find("VolFlow.TAMEAN") != std::string::npos)
        {
            vec_matched.push_back(p_candidate);
            return;
        }
        if (b_82 && str_name.find(".VolFlow") != std::string::npos)
        {
            vec_matched.push_back(p_candidate);
            return;
        }
        for (int32_t n_meaning : set_meanings)
        {
            if (it.CurrentType() == n_meaning && !UMeasResultAssignTool::IsExist(vec_matched, p_candidate))
                vec_matched.push_back(p_candidate);
        }
    }
}
