/*
 * Overrides the per-item step of the template walk: it starts from the rows stored for the item
 * instead of composed qualifiers, so the fetus number plays no part. Each distinct qualifier is
 * changed only if its present method falls in the chosen group.
 */
#include "UModifyMeasMethodByTemplateProxy_Report.h"

#include "UDBInterface.h"
#include "UDataBase.h"
#include "UMeasDBData.h"
#include "UMeasQualifier.h"

#include <vector>

int32_t UModifyMeasMethodByTemplateProxy_Report::GroupOfMethod(int32_t n_method)
{
    switch (n_method)
    {
    case MEAN_USE_LATEST:
    case MEAN_USE_MAX:
    case MEAN_USE_MIN:
        return 1;
    case MEAN_USE_AVERAGE:
        return 2;
    case 4:
    case 5:
        return 3;
    default:
        return 0;
    }
}

void UModifyMeasMethodByTemplateProxy_Report::ApplyToItem(int32_t n_item)
{
    UDataBase* p_store = m_pDBInterface->GetDataSource();
    // The interface pointer is already used above; Execute checks it for null, a direct caller
    // must do so itself.
    if (IsCalculatedItem(n_item) || p_store == nullptr)
        return;
    std::vector<UMeasDBData> vec_rows;
    p_store->GetDataById(n_item, &vec_rows);
    std::set<std::string> set_done;
    for (const UMeasDBData& row : vec_rows)
    {
        // Several rows can share one qualifier; three rows under two qualifiers lead to two
        // passes.
        if (!set_done.insert(row.GetQualifier()).second)
            continue;
        UMeasQualifier qualifier(row.GetQualifier());
        qualifier.ParseQualifierString();
        if (GroupOfMethod(m_pDBInterface->GetRptDisplayMethod(n_item, &qualifier)) != m_nGroup)
            continue;
        if (!m_pDBInterface->HasValue(n_item, &qualifier))
            continue;
        // Noted only after both filters, so skipped items stay out of the caller's set.
        if (m_pChangedItems != nullptr)
            m_pChangedItems->insert(n_item);
        p_store->SaveMeasMethod(n_item, &qualifier, static_cast<UMeasMeanMethod>(m_nMethod));
    }
}
