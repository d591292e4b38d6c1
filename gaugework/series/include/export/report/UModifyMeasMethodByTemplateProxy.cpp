/*
 * Saves one value method for the items a report template shows. Execute walks the template's
 * studies, resolves each item or operation found to item ids, and passes these to ApplyToItem,
 * which is virtual so that a subclass can choose the values differently.
 */
#include "UModifyMeasMethodByTemplateProxy.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UParseReportTemplate.h"
#include "UReportStudyWalker.h"

#include <vector>

bool UModifyMeasMethodByTemplateProxy::IsCalculatedItem(int32_t n_item)
{
    const UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item);
    // An unknown item counts as calculated, so ApplyToItem returns before it would use a null
    // definition.
    return p_item == nullptr || (p_item->GetType() & UBaseMeasItemDefEx::ITEM_CALC) != 0;
}

void UModifyMeasMethodByTemplateProxy::Execute()
{
    if (m_pDBInterface == nullptr)
        return;
    UReportStudyWalker walker;
    walker.onItem = [this](int32_t n_item, UBaseMeasRptStudyDef*) { ApplyToItem(n_item); };
    walker.onOp = [this](UBaseMeasOpDef* p_op) {
        int32_t n_ref_item = -1;
        int32_t n_old_method = -1;
        if (UMeasDefFacade::IsVasInstanceMeasOp(p_op->GetNodeId()))
        {
            // Such an operation stands for a single referenced item. The method returned with it
            // is not used; m_nMethod is what gets saved.
            if (UMeasDefFacade::GetVasInstanceOp2RefMethod(p_op->GetNodeId(), n_ref_item, n_old_method))
                ApplyToItem(n_ref_item);
            return;
        }
        for (int32_t n_item : UReportStudyWalker::GetOpResultItems(p_op))
            ApplyToItem(n_item);
    };
    for (UBaseMeasRptStudyDef* p_study : UReportStudyWalker::GetTemplateStudies(m_pTemplate))
        walker.Walk(p_study);
}

void UModifyMeasMethodByTemplateProxy::ApplyToItem(int32_t n_item)
{
    if (IsCalculatedItem(n_item) || m_pDBInterface->GetDataSource() == nullptr)
        return;
    std::vector<UMeasQualifier> vec_qualifiers;
    UParseReportTemplate::ComposeItemQualifier(UMeasDefManagerEx::GetInstance()->GetItemById(n_item), m_nFetus,
                                               vec_qualifiers);
    for (UMeasQualifier& qualifier : vec_qualifiers)
    {
        // The composed qualifiers are candidates from the definition and the fetus number; those
        // without a value are skipped so that no method is saved for them.
        if (m_pDBInterface->HasValue(n_item, &qualifier))
            m_pDBInterface->GetDataSource()->SaveMeasMethod(n_item, &qualifier,
                                                           static_cast<UMeasMeanMethod>(m_nMethod));
    }
}
