#pragma once

#include "GaugeworkExport.h"
#include "UModifyMeasMethodByTemplateProxy.h"

#include <set>

// The method selector's variant: changes only the values whose stored
// method belongs to one group (1: last, maximum, minimum; 2: average;
// 3: the stored results themselves) and collects the items it changed.
class GAUGEWORK_EXPORT UModifyMeasMethodByTemplateProxy_Report : public UModifyMeasMethodByTemplateProxy
{
public:
    UModifyMeasMethodByTemplateProxy_Report(UDBInterface* p_db, UReportTemplate* p_template, int32_t n_fetus,
                                            int32_t n_method, int32_t n_module, int32_t n_group,
                                            std::set<int32_t>* p_changed)
        : UModifyMeasMethodByTemplateProxy(p_db, p_template, n_fetus, n_method, n_module), m_nGroup(n_group),
          m_pChangedItems(p_changed)
    {
    }

    void ApplyToItem(int32_t n_item) override;

    // The group of a stored method, 0 for none.
    static int32_t GroupOfMethod(int32_t n_method);

private:
    int32_t m_nGroup = 0;
    std::set<int32_t>* m_pChangedItems = nullptr;
};
