#pragma once

#include "GaugeworkExport.h"
#include <cstdint>

class UDBInterface;
class UReportTemplate;

// Gives the items that a report template shows one value method (last,
// average, maximum or minimum) under every qualifier where they hold a
// value. Calculated items keep theirs.
class GAUGEWORK_EXPORT UModifyMeasMethodByTemplateProxy
{
public:
    UModifyMeasMethodByTemplateProxy(UDBInterface* p_db, UReportTemplate* p_template, int32_t n_fetus,
                                     int32_t n_method, int32_t n_module)
        : m_pDBInterface(p_db), m_pTemplate(p_template), m_nFetus(n_fetus), m_nMethod(n_method), m_nModule(n_module)
    {
    }
    virtual ~UModifyMeasMethodByTemplateProxy() = default;
    UModifyMeasMethodByTemplateProxy(const UModifyMeasMethodByTemplateProxy&) = delete;
    UModifyMeasMethodByTemplateProxy& operator=(const UModifyMeasMethodByTemplateProxy&) = delete;

    virtual void Execute();
    virtual void ApplyToItem(int32_t n_item);

protected:
    // Whether the definition marks the item as calculated.
    static bool IsCalculatedItem(int32_t n_item);

    UDBInterface* m_pDBInterface = nullptr;
    UReportTemplate* m_pTemplate = nullptr;
    int32_t m_nFetus = 0;
    int32_t m_nMethod = 0;
    int32_t m_nModule = 1;
};
