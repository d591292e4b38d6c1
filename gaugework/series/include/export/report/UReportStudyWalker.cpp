/*
 * Resolves a template to its report studies and walks a study depth first, handing items and
 * operations to the caller's hooks. Walk sorts the shown sub-items by their type bits: items and
 * operations go straight to a hook, groups go to WalkOpGroup, and the rest are looked up as nested
 * studies and walked recursively. Two separate depth counts bound the recursion, one per thread
 * for studies and one passed as an argument for groups.
 */
#include "UReportStudyWalker.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UPerThread.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"

namespace
{
// Operations and groups share bit 0x10, so a type must match the full mask: 0x12 & 0x11 gives
// 0x10, which is not 0x11.
constexpr int32_t kTypeItem = 0x20;
constexpr int32_t kTypeOp = 0x11;
constexpr int32_t kTypeOpGroup = 0x12;
// Definition graphs are acyclic, but a damaged one must not hang a report.
constexpr int32_t kMaxDepth = 64;
} // namespace

std::vector<UBaseMeasRptStudyDef*> UReportStudyWalker::GetTemplateStudies(const UReportTemplate* p_template)
{
    std::vector<UBaseMeasRptStudyDef*> vec_studies;
    if (p_template == nullptr)
        return vec_studies;
    std::vector<int32_t> vec_ids;
    if (p_template->IsRptStudyListUsed())
        p_template->GetRptStudyId(vec_ids);
    else
        vec_ids.push_back(p_template->GetRptStudyId());
    for (int32_t n_id : vec_ids)
    {
        UBaseMeasRptStudyDef* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_id);
        if (p_study != nullptr)
            vec_studies.push_back(p_study);
    }
    return vec_studies;
}

std::vector<int32_t> UReportStudyWalker::GetOpResultItems(UBaseMeasOpDef* p_op)
{
    std::vector<int32_t> vec_items;
    if (p_op == nullptr)
        return vec_items;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (int32_t i = 0; i < p_op->GetChildsNum(); ++i)
    {
        // Children that are not graph nodes or whose id is no known item are skipped; repeated ids
        // are kept.
        auto* p_child = dynamic_cast<UMeasDAGNode*>(p_op->GetChildData(i));
        if (p_child != nullptr && p_defs->GetItemById(p_child->GetNodeId()) != nullptr)
            vec_items.push_back(p_child->GetNodeId());
    }
    return vec_items;
}

void UReportStudyWalker::Walk(UBaseMeasRptStudyDef* p_study)
{
    // Shared by the walkers of a thread, so a hook that starts another walk adds to the same
    // count. The top study enters at 0 and one at 64 still passes, which allows 65 nested calls.
    ZUF_STATIC_TLS static thread_local int32_t s_nDepth = 0;
    if (p_study == nullptr || s_nDepth > kMaxDepth)
        return;
    ++s_nDepth;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
    {
        const int32_t n_id = sub.pNode->GetNodeId();
        if ((sub.nType & kTypeItem) == kTypeItem)
        {
            if (onItem)
                onItem(n_id, p_study);
        }
        else if ((sub.nType & kTypeOp) == kTypeOp)
        {
            UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id);
            if (p_op != nullptr && onOp)
                onOp(p_op);
        }
        else if ((sub.nType & kTypeOpGroup) == kTypeOpGroup)
        {
            WalkOpGroup(p_defs->GetOpItemById(n_id), 0);
        }
        else
        {
            UBaseMeasRptStudyDef* p_sub = p_defs->GetReportStudyDef(n_id);
            // A study refused here gets no afterSubStudy either, so the two hooks stay paired.
            if (p_sub == nullptr || (enterStudy && !enterStudy(p_sub)))
                continue;
            Walk(p_sub);
            if (afterSubStudy)
                afterSubStudy(p_sub);
        }
    }
    --s_nDepth;
}

void UReportStudyWalker::WalkOpGroup(UBaseMeasOpDef* p_group, int32_t n_depth)
{
    // The cast also gives null for a null p_group, so an id that names no operation ends here.
    auto* p_composite = dynamic_cast<UMeasCompositeOpDef*>(p_group);
    if (p_composite == nullptr || n_depth > kMaxDepth)
        return;
    UMeasCompositeOpDef::SubOpIterator it(p_composite);
    while (it.Next())
    {
        UBaseMeasOpDef* p_sub = it.Current();
        if (p_sub == nullptr)
            continue;
        // The calc bit is tested first: a sub-operation with both bits is opened as a group and is
        // not itself passed to onOp.
        if ((p_sub->GetOpType() & UBaseMeasOpDef::OP_CALC) != 0)
            WalkOpGroup(p_sub, n_depth + 1);
        else if ((p_sub->GetOpType() & UBaseMeasOpDef::OP_MEAS) != 0 && onOp)
            onOp(p_sub);
    }
}
