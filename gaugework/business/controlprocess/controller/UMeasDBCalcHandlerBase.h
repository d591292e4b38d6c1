#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UDBMeasManage;
class UMeasPatientInfoDataDef;
class UMeasQualifier;
struct UUnivMeasData;

// What the working measurement database calls to keep calculation items in
// step with what it stores: after a result was saved, when the patient
// information changed, when an item is to be computed again and when the
// calculation methods in force changed. The database makes its handler
// through an installed creator, owns it and gives it a back-pointer; the
// handler never owns the database.
class GAUGEWORK_EXPORT UMeasDBCalcHandlerBase
{
public:
    UMeasDBCalcHandlerBase() = default;
    virtual ~UMeasDBCalcHandlerBase();
    UMeasDBCalcHandlerBase(const UMeasDBCalcHandlerBase&) = delete;
    UMeasDBCalcHandlerBase& operator=(const UMeasDBCalcHandlerBase&) = delete;

    // A result was stored at the saved index; the ids of the items computed
    // again are appended to the list when one is given.
    virtual void HandleDBRelativeCalc(const UUnivMeasData* p_data, int32_t n_saved_index,
                                      std::vector<int32_t>* p_recalculated) = 0;
    // New patient information was saved; false when the two records belong
    // to different exams.
    virtual bool HandlePatientInfoChanged(const UMeasPatientInfoDataDef* p_now,
                                          const UMeasPatientInfoDataDef* p_before) = 0;
    virtual void HandleDataChanged(const UUnivMeasData* p_data, int32_t n_change_flags) = 0;
    // A part of the fetal biophysical profile changed.
    virtual void HandleFBPItemChanged(UMeasQualifier* p_qualifier) = 0;
    // The item is computed again for every qualifier and index.
    virtual void ReCalcItemValue(int32_t n_item_id) = 0;
    // Brings the calculated items in line with the calculation methods in force.
    virtual void CheckCalcMethodChange(bool b_with_relatives) = 0;

    void SetMeasDB(UDBMeasManage* p_db) { m_pMeasDB = p_db; }
    UDBMeasManage* GetMeasDB() const { return m_pMeasDB; }

protected:
    UDBMeasManage* m_pMeasDB = nullptr;
};
