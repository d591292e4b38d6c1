/*
 * Adds to the shared map record only a table of its own; the five values, their reset and their
 * assignment come from the base class.
 */
#pragma once

#include "UOBFormulaMapPersist.h"

// OB_GAMap: the items of the gestational-age list with their default formula.
class GAUGEWORK_EXPORT UOBGAFormulaMapPersist : public UOBFormulaMapPersist
{
public:
    static const UPersistFieldDef s_OB_GAMapTableFieldDef[s_nFieldCount];
    static const UTableDef* TableDef();

    UOBGAFormulaMapPersist();
    UOBGAFormulaMapPersist(const UOBGAFormulaMapPersist& other);
    UOBGAFormulaMapPersist& operator=(const UOBGAFormulaMapPersist& other) = default;
    ~UOBGAFormulaMapPersist() override;
    UPersistObject* Clone() const override { return new UOBGAFormulaMapPersist(); }
};
