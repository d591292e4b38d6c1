#pragma once

#include "GaugeworkExport.h"
#include "UUnivMeasData.h"

#include <cstdint>

class UBaseMeasRptStudyDef;
class UDBInterface;
class UReportTemplate;

// Clears the measurement data that a report template shows: the items of
// its report studies (the main report without the shear-wave and strain
// studies, the "STE Rpt" and "Strain Rpt" sub-reports only theirs), the
// emergency-medicine findings of an EM template and the template's
// assigned results. A value of the RAP item lives in the patient
// information; it is cleared there and handed back in the RAP record so
// that the caller can record the edit.
class GAUGEWORK_EXPORT UClearMeasDataByTemplateProxy
{
public:
    UClearMeasDataByTemplateProxy(UReportTemplate* p_template, UDBInterface* p_db, int32_t n_fetus, int32_t n_module)
        : m_pTemplate(p_template), m_pDBInterface(p_db), m_nFetus(n_fetus), m_nModule(n_module)
    {
    }
    virtual ~UClearMeasDataByTemplateProxy() = default;
    UClearMeasDataByTemplateProxy(const UClearMeasDataByTemplateProxy&) = delete;
    UClearMeasDataByTemplateProxy& operator=(const UClearMeasDataByTemplateProxy&) = delete;

    virtual void Execute();

    const UUnivMeasData& GetRAPRecord() const { return m_RAPRecord; }

private:
    // Whether the module's rule lets a study or op with these marks in.
    bool FitsModule(bool b_ste, bool b_strain) const;
    bool FitsModule(UBaseMeasRptStudyDef* p_study) const;
    void ClearItem(int32_t n_item);
    void ClearRAPItem(int32_t n_item);
    void ClearEMData();

    UReportTemplate* m_pTemplate = nullptr;
    UDBInterface* m_pDBInterface = nullptr;
    int32_t m_nFetus = 0;
    UUnivMeasData m_RAPRecord;
    int32_t m_nModule = 1;
};
