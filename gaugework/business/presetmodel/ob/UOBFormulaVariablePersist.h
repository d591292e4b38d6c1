/*
 * Holds one row as typed members in Data, which the static field list reaches by offset, so a
 * member added or retyped here needs its entry there too.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UTableDef;

// OB_FormulaVariable: one variable of a custom formula (FormulaType 1 mean,
// 2 upper, 3 lower formula).
class GAUGEWORK_EXPORT UOBFormulaVariablePersist : public UPersistObject
{
public:
    struct Data
    {
        std::string strAuthorId;
        int32_t nId = 0;
        int32_t nUnitType = -1;
        int32_t nFormulaType = -1;
    };
    static const UPersistFieldDef s_OB_FormulaVariableTableFieldDef[4];
    static const UTableDef* TableDef();

    UOBFormulaVariablePersist();
    UOBFormulaVariablePersist(const UOBFormulaVariablePersist& other);
    UOBFormulaVariablePersist& operator=(const UOBFormulaVariablePersist& other);
    ~UOBFormulaVariablePersist() override;
    // Gives a blank record of the same class, not a copy of the values; the copy constructor does
    // that.
    UPersistObject* Clone() const override { return new UOBFormulaVariablePersist(); }
    void Reset() { m_Data = Data(); }

    Data m_Data;
};
