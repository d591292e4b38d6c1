/*
 * Declares a record whose values sit in a plain Data struct, so the field table can address them
 * by offset and a reset is one assignment.
 */
#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UPersistFieldDef;
struct UTableDef;

// OB_FormulaSDPreset: the SD type chosen for one formula or table of an item.
class GAUGEWORK_EXPORT UOBFormulaSDPresetPersist : public UPersistObject
{
public:
    struct Data
    {
        int32_t nItemId = 0;
        std::string strAuthorId;
        // Starts at -1, outside the table types 0 and 1, so a blank record matches neither.
        int32_t nTableType = -1;
        int32_t nSDType = -1;
    };
    static const UPersistFieldDef s_OB_FormulaSDPresetTableFieldDef[4];
    static const UTableDef* TableDef();

    UOBFormulaSDPresetPersist();
    UOBFormulaSDPresetPersist(const UOBFormulaSDPresetPersist& other);
    UOBFormulaSDPresetPersist& operator=(const UOBFormulaSDPresetPersist& other);
    ~UOBFormulaSDPresetPersist() override;
    UPersistObject* Clone() const override { return new UOBFormulaSDPresetPersist(); }
    void Reset() { m_Data = Data(); }

    Data m_Data;
};
