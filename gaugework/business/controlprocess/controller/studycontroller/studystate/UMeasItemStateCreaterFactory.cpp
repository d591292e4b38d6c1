/*
 * Fills a study's menu from the sub ops in its definition. UpdateDesc gathers the sub op ids,
 * updates the menu's qualifiers from them, and has CreateMeasItemStateCreater supply a maker for
 * each id, whose records go to AddMenuItems. The default entry and the PW property are settled
 * last.
 */
#include "UMeasItemStateCreaterFactory.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStudyDesc.h"
#include "UMeasStudyDescTool.h"
#include "UStudyMeasItemStateCreater.h"

#include <memory>
#include <vector>

UMeasItemStateCreater* UMeasItemStateCreaterFactory::CreateMeasItemStateCreater(int32_t n_op_id)
{
    const UBaseMeasOpDef* p_op_def = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op_id);
    ZUF_ASSERT(p_op_def);
    if (p_op_def != nullptr && p_op_def->IsStudyOp())
    {
        return new UStudyMeasItemStateCreater(n_op_id);
    }
    // An unknown id also ends up here; the plain maker then appends no records for it.
    return new UMeasItemStateCreater(n_op_id);
}

void UMeasItemStateCreaterFactory::UpdateDesc(UMeasStudyDesc* p_desc, int32_t n_study_id, int32_t n_level,
                                              MEAS_VIEW_TYPE e_view_type)
{
    if (p_desc == nullptr)
    {
        return;
    }
    // The view type is set before the study is checked, so it changes even when the id turns out
    // not to be a study.
    p_desc->SetViewType(e_view_type);
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasOpDef* p_op_def = p_defs->GetOpItemById(n_study_id);
    ZUF_ASSERT(p_op_def && p_op_def->IsStudyOp());
    auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(p_op_def);
    if (p_study == nullptr || !p_op_def->IsStudyOp())
    {
        return;
    }
    std::vector<int32_t> vec_ids;
    {
        // The ids are copied out first, so the iterator is gone before makers and tools run on the
        // definitions.
        UMeasCompositeOpDef::SubOpIterator it(p_study);
        while (it.Next())
        {
            if (it.Current() != nullptr)
            {
                vec_ids.push_back(it.Current()->GetNodeId());
            }
        }
    }
    UMeasStudyDescTool::UpdateMenuDescQualifier(p_desc, vec_ids);
    for (int32_t n_id : vec_ids)
    {
        // An id that no longer resolves is passed over here, before the maker would assert on it.
        if (p_defs->GetOpItemById(n_id) == nullptr)
        {
            continue;
        }
        std::unique_ptr<UMeasItemStateCreater> p_creater(CreateMeasItemStateCreater(n_id));
        std::vector<UMeasItemInfo> vec_items;
        p_creater->CreateItemsInfo(vec_items, n_level);
        p_desc->AddMenuItems(vec_items);
    }
    // This must follow the loop, because a default is kept as an index and
    // UMeasStudyDesc::SetDefaultItem can find only entries already in the menu.
    UMeasStudyDescTool::SetDefaultItem(p_study, *p_desc);
    UMeasStudyDescTool::SetMenuDescPwMeasProp(p_desc, e_view_type);
}
