#pragma once

#include "GaugeworkExport.h"
#include "UObTableItem.h"

#include <cstdint>
#include <string>

class UObTable;

// The tables of one author, one per table kind and SD type.
class GAUGEWORK_EXPORT UFormulaTable
{
public:
    enum FormulaTableType : int32_t
    {
        FIXED_TABLE = 0,  // built in
        CUSTOM_TABLE = 1, // entered or imported by the user
    };

    UFormulaTable() = default;
    UFormulaTable(int32_t n_meas_id, const std::string& str_author_id) : m_nMeasId(n_meas_id), m_strAuthorId(str_author_id)
    {
    }
    virtual ~UFormulaTable();

    virtual FormulaTableType GetType() const = 0;
    // The table of the kind and SD type; an SD type outside 0..5 stands for
    // the author's default of that kind. Built-in bundles hand out a new
    // table the caller deletes, custom bundles their own.
    virtual UObTable* GetTable(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const = 0;
    virtual const char* GetAuthorName() const = 0;

    int32_t GetMeasId() const { return m_nMeasId; }
    void SetMeasId(int32_t n_meas_id) { m_nMeasId = n_meas_id; }
    const std::string& GetAuthorId() const { return m_strAuthorId; }
    void SetAuthorId(const std::string& str_author_id) { m_strAuthorId = str_author_id; }
    int32_t GetDefaultSDType(UObTableItem::UObTableType e_table_type) const;
    void SetDefaultSDType(UObTableItem::UObTableType e_table_type, int32_t n_sd_type);

protected:
    UFormulaTable(const UFormulaTable&) = default;
    UFormulaTable& operator=(const UFormulaTable&) = default;
    // The SD type asked for, else the default of the kind; -1 (reported)
    // when neither is valid.
    int32_t ResolveSDType(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const;

    int32_t m_nMeasId = -1;
    std::string m_strAuthorId;
    int32_t m_arrDefaultSDType[UObTableItem::TABLE_TYPE_COUNT] = {-1, -1};
};
