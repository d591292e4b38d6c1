/*
 * Declares the record as a plain Data block inside a persist object, so that the base can reach
 * the values by offset while callers use m_Data directly.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UTableDef;

// OB_SingleValue: the single settings of the OB formula presets; one row.
class GAUGEWORK_EXPORT UOBSingleValuePersist : public UPersistObject
{
public:
    // A new record holds -1 in each field, nFWGADisplay included, although that column's own
    // default is 1.
    struct Data
    {
        int32_t nGAUnit = -1;
        int32_t nGACycle = -1;
        int32_t nFWUnit = -1;
        int32_t nFWGPFormula = -1;
        int32_t nFWGADisplay = -1;
    };
    static const UPersistFieldDef s_OB_SingleValueTableFieldDef[5];
    static const UTableDef* TableDef();

    UOBSingleValuePersist();
    UOBSingleValuePersist(int32_t n_ga_unit, int32_t n_ga_cycle, int32_t n_fw_unit, int32_t n_fw_gp_formula, int32_t n_fw_ga_display);
    UOBSingleValuePersist(const UOBSingleValuePersist& other);
    UOBSingleValuePersist& operator=(const UOBSingleValuePersist& other);
    ~UOBSingleValuePersist() override;
    // Gives a blank record of the same type, not a copy of the values; the caller owns it.
    UPersistObject* Clone() const override { return new UOBSingleValuePersist(); }
    void Reset() { m_Data = Data(); }

    Data m_Data;
};
