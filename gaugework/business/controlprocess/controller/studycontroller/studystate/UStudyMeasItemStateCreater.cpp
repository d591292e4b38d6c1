/*
 * Builds the menu record of one study op and appends it to the caller's list. For an extended
 * study it walks the sub ops, asks the factory for a maker for each and gathers their records
 * under the study's own. A missing op, or one that is not a study, adds nothing and gives 0.
 */
#include "UStudyMeasItemStateCreater.h"

#include "UBaseMeasOpDef.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemStateCreaterFactory.h"

#include <memory>

namespace
{
constexpr int32_t kStudyCreaterKind = 1;
constexpr int32_t kStudyCreaterParamExtended = 6;
// The level handed to the makers of sub entries.
constexpr int32_t kStudyCreaterSubLevel = 3;
} // namespace

int32_t UStudyMeasItemStateCreater::CreateItemsInfo(std::vector<UMeasItemInfo>& vec_items, int32_t)
{
    UBaseMeasOpDef* p_op_def = UMeasDefManagerEx::GetInstance()->GetOpItemById(m_nOpId);
    ZUF_ASSERT(p_op_def);
    if (p_op_def == nullptr)
    {
        return 0;
    }
    const bool is_study = p_op_def->IsStudyOp();
    ZUF_ASSERT(is_study);
    if (!is_study)
    {
        return 0;
    }
    const bool b_extended =
        p_op_def->HasParameter(kStudyCreaterParamExtended) && p_op_def->getParameter(kStudyCreaterParamExtended) == 1;
    UMeasItemInfo item = NewRecord(m_nOpId, kStudyCreaterKind, p_op_def->GetCaption());
    item.m_bExtended = b_extended;
    item.m_bSkip = b_extended;
    auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(p_op_def);
    if (b_extended && p_study != nullptr)
    {
        UMeasCompositeOpDef::SubOpIterator it(p_study);
        while (it.Next())
        {
            if (it.Current() == nullptr)
            {
                continue;
            }
            std::unique_ptr<UMeasItemStateCreater> p_creater(
                UMeasItemStateCreaterFactory::CreateMeasItemStateCreater(it.Current()->GetNodeId()));
            // A sub op for which the factory gives no maker is left out, and the others are still
            // added.
            if (p_creater == nullptr)
            {
                continue;
            }
            std::vector<UMeasItemInfo> vec_sub;
            p_creater->CreateItemsInfo(vec_sub, kStudyCreaterSubLevel);
            item.m_vecSubItems.insert(item.m_vecSubItems.end(), vec_sub.begin(), vec_sub.end());
        }
    }
    // Pushed last because the list takes a copy: sub entries added to the local record afterwards
    // would be lost. The result counts this one record, not its sub entries.
    vec_items.push_back(item);
    return 1;
}
