/*
 * Declares the record type for OB_FWMap rows; the row's data lives in the shared base.
 */
#pragma once

#include "UOBFormulaMapPersist.h"

// OB_FWMap: the items of the fetal-weight list with their default formula.
class GAUGEWORK_EXPORT UOBFWFormulaMapPersist : public UOBFormulaMapPersist
{
public:
    static const UPersistFieldDef s_OB_FWMapTableFieldDef[s_nFieldCount];
    static const UTableDef* TableDef();

    UOBFWFormulaMapPersist();
    UOBFWFormulaMapPersist(const UOBFWFormulaMapPersist& other);
    UOBFWFormulaMapPersist& operator=(const UOBFWFormulaMapPersist& other) = default;
    ~UOBFWFormulaMapPersist() override;
    // The new record starts with default values and takes nothing from this one; the caller must
    // delete it.
    UPersistObject* Clone() const override { return new UOBFWFormulaMapPersist(); }
};
