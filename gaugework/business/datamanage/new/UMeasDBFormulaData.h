#pragma once

#include "GaugeworkExport.h"
#include "UPersistObject.h"

#include <cstdint>
#include <string>

class UMeasDBService;
class UPersistFieldDef;

// One row of "FormulaInfo": the formula chosen for an item, a qualifier
// (without its location part) and a formula type.
class GAUGEWORK_EXPORT UMeasDBFormulaData
{
public:
    struct Data
    {
        std::int32_t m_nItemId = -1;
        std::string m_strQualifier;
        std::int32_t m_nFormulaType = -1;
        std::string m_strFormulaId;
    };

    UMeasDBFormulaData();
    explicit UMeasDBFormulaData(const Data& data);
    UMeasDBFormulaData(const UMeasDBFormulaData& other);
    UMeasDBFormulaData& operator=(const UMeasDBFormulaData& other);
    ~UMeasDBFormulaData();

    // Back to no item, type or formula; the qualifier keeps its text.
    void Reset();
    const Data& GetData() const { return m_Data; }

    // One row per item, qualifier and formula type.
    bool Save(UMeasDBService* p_service);
    bool Load(UMeasDBService* p_service, std::int32_t n_item_id, const char* str_qualifier,
              std::int32_t n_formula_type);

private:
    static const UPersistFieldDef* InitPersistFieldDef();

    Data m_Data;
    UPersistObject m_Persist;
};
