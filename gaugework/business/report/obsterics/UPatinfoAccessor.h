#pragma once

#include "GaugeworkExport.h"

class UDBInterface;
class UMeasQualifier;
class UPatientInfoAccessorImp;

// Patient and exam texts of one exam's measurement store by key text
// (UPatientInfoKeys.h): numbers with their unit, dates in the report's
// date format, captions translated. Every call reads the store afresh. The
// store is borrowed; the accessor is meant for one page or one query.
class GAUGEWORK_EXPORT UPatinfoAccessor
{
public:
    explicit UPatinfoAccessor(UDBInterface* p_db);
    ~UPatinfoAccessor();
    UPatinfoAccessor(const UPatinfoAccessor&) = delete;
    UPatinfoAccessor& operator=(const UPatinfoAccessor&) = delete;

    // The text of the key in out (at most outSize - 1 characters); null
    // without a store or for a key without a callback, so that callers can
    // tell "no such key" from an empty value. The qualifier is not used.
    const char* GetPatientInfo(const char* sz_key, char* p_out, int n_out_size, const UMeasQualifier* p_qualifier);
    // The translated caption of the clinical reference kind ("LMP", "IVF",
    // "PRV", "BBT", "EDD", "DOC"; "LMP" for none), or "LMP" whatever the
    // kind with b_force_lmp. Nothing is written without a store.
    void FillLMPDisplayCap(char* p_out, int n_out_size, bool b_force_lmp);

private:
    UDBInterface* m_pDBInterface = nullptr;
    UPatientInfoAccessorImp* m_pImp = nullptr;
};
