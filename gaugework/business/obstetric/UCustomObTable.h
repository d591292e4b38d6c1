#pragma once

#include "GaugeworkExport.h"
#include "UFormulaTable.h"
#include "USDType.h"

#include <string>

class UObTable;

// The user's tables of one author; it owns them.
class GAUGEWORK_EXPORT UCustomObTable : public UFormulaTable
{
public:
    static constexpr size_t s_nMaxAuthorName = 32;

    UCustomObTable(int32_t n_meas_id, const std::string& str_author_id, const std::string& str_author_name);
    UCustomObTable(const UCustomObTable& other);
    UCustomObTable& operator=(const UCustomObTable& other);
    ~UCustomObTable() override;

    FormulaTableType GetType() const override { return CUSTOM_TABLE; }
    // The bundle's own table when it has at least one row; null otherwise.
    UObTable* GetTable(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const override;
    const char* GetAuthorName() const override { return m_strAuthorName.c_str(); }
    // Cut to s_nMaxAuthorName characters.
    void SetAuthorName(const std::string& str_author_name);

    // Stores a deep copy in the slot of the table's kind and SD type,
    // replacing what was there; null is ignored. Defaults stay.
    void AddTable(const UObTable* p_table);
    // The same with the copy's header carrying another author id (tables
    // found under one author and kept under another); the table's SD type
    // becomes its kind's default when the bundle has none yet, so that the
    // bundle answers for its kind without an SD type named.
    void AddTable(const UObTable* p_table, const std::string& str_author_id);
    void RemoveTable(UObTableItem::UObTableType e_table_type, int32_t n_sd_type);
    void RemoveTables(UObTableItem::UObTableType e_table_type);
    // 1 when any GA slot holds a table, else 0 when any growth slot does,
    // else -1 (reported).
    int32_t GetCustomTableType() const;
    bool IsGATable() const { return HasAnyTable(UObTableItem::GA_TABLE); }
    bool IsFGTable() const { return HasAnyTable(UObTableItem::FG_TABLE); }
    bool HasAnyTable(UObTableItem::UObTableType e_table_type) const;

    void SetNewAddFlag(bool b_new) { m_bNewAdded = b_new; }
    bool IsNewAdded() const { return m_bNewAdded; }

    // A deep copy of a GA or growth table; null (reported) for another kind.
    static UObTable* CloneTable(const UObTable& table);
    static UObTable* CloneTable(const UObTable& table, const std::string& str_author_id);

private:
    void CopyTablesFrom(const UCustomObTable& other);
    void DeleteTables();

    std::string m_strAuthorName;
    UObTable* m_pTable[UObTableItem::TABLE_TYPE_COUNT][SD_TYPE_COUNT] = {};
    bool m_bNewAdded = true;
};
