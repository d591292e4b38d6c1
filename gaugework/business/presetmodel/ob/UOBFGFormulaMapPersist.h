/*
 * Declares the record type for OB_FGMap rows, which adds no data of its own to the shared base.
 */
#pragma once

#include "UOBFormulaMapPersist.h"

// OB_FGMap: the items of the fetal-growth list with their default formula.
class GAUGEWORK_EXPORT UOBFGFormulaMapPersist : public UOBFormulaMapPersist
{
public:
    static const UPersistFieldDef s_OB_FGMapTableFieldDef[s_nFieldCount];
    static const UTableDef* TableDef();

    UOBFGFormulaMapPersist();
    UOBFGFormulaMapPersist(const UOBFGFormulaMapPersist& other);
    UOBFGFormulaMapPersist& operator=(const UOBFGFormulaMapPersist& other) = default;
    ~UOBFGFormulaMapPersist() override;
    // Returns a new record with default values, not a copy of this one; the caller owns it.
    UPersistObject* Clone() const override { return new UOBFGFormulaMapPersist(); }
};
