/*
 * Chooses the package in which a finished measurement is matched and offers each study of it to
 * the derived helper's ExecuteImp, which gets the same result list every time. Execute picks the
 * package and ExcuteMatch loops over its view types. The remaining functions are tools for derived
 * helpers: they list sub ops, resolve ids and tell application ops from general ones.
 */
#include "UMatchHelper.h"

#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UMeasResultAssignTool.h"

namespace
{
constexpr int32_t kViewTypes = 11;
constexpr int32_t kRegionGeneral = 1;
constexpr int32_t kRegionUndefined = 18;
} // namespace

void UMatchHelper::Execute(UBaseMeasOpDef* p_src, std::vector<UBaseMeasOpDef*>& vec_matched,
                           const std::vector<UMeasResultItemProperty>& properties,
                           const std::vector<int32_t>& vec_selected)
{
    // Needs a name so that it lives until the matching is over; an unnamed temporary would be
    // destroyed at the end of this statement.
    const UMeasResultAssignTool::ScopedSourceResults source_results(p_src);
    UMeasPackDefEx* p_default = UMeasResultAssignTool::GetDefaultMeasPackDef();
    UMeasPackDefEx* p_current = UMeasResultAssignTool::GetCurrentMeasPackDef();
    // Regions 1 and 18, like a missing current package, lead to the default package.
    if (p_current != nullptr && p_current->GetAppRegion() != kRegionGeneral &&
        p_current->GetAppRegion() != kRegionUndefined)
        ExcuteMatch(p_current, p_src, vec_matched, properties, {});
    else
        ExcuteMatch(p_default, p_src, vec_matched, properties, vec_selected);
}

void UMatchHelper::ExcuteMatch(UMeasPackDefEx* p_pack, UBaseMeasOpDef* p_src,
                               std::vector<UBaseMeasOpDef*>& vec_matched,
                               const std::vector<UMeasResultItemProperty>& properties,
                               const std::vector<int32_t>& vec_selected)
{
    if (p_pack == nullptr || p_src == nullptr)
        return;
    // View types run from 0 to 10; one without a study is skipped.
    for (int32_t n_view = 0; n_view < kViewTypes; ++n_view)
    {
        UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(n_view);
        if (p_study != nullptr)
            ExecuteImp(p_src, p_study, vec_matched, properties, vec_selected);
    }
}

bool UMatchHelper::UnSupportMatchItem(UBaseMeasOpDef*) { return false; }

void UMatchHelper::GetSubOpList(UBaseMeasOpDef* p_op, std::vector<int32_t>& vec_ids)
{
    if (p_op == nullptr || !p_op->IsStudyOp())
        return;
    auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(p_op);
    if (p_study == nullptr)
        return;
    UMeasOptionManager* p_options = UMeasOptionManager::GetInstance();
    UMeasCompositeOpDef::SubOpIterator it(p_study);
    while (it.Next())
    {
        UBaseMeasOpDef* p_sub = it.Current();
        if (p_sub != nullptr && p_options->IsOpItemUsable(p_sub, p_study))
            vec_ids.push_back(p_sub->GetNodeId());
    }
}

UBaseMeasOpDef* UMatchHelper::ResolveOp(int32_t n_id) { return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id); }

// A first parameter of 1 gives false, 0 or 2 gives true; a null op gives false before the
// parameter is read.
bool UMatchHelper::IsAppOp(const UBaseMeasOpDef* p_op) { return p_op != nullptr && p_op->getParameter(1) != 1; }
