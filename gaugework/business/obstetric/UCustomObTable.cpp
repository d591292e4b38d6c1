/*
 * Holds the tables of a custom OB formula in a grid with one slot per table type and SD type. The
 * grid owns its tables: whatever is added or copied from another bundle is cloned first, and a
 * slot's table is deleted when it is replaced, removed or the bundle ends. Lookups hand out the
 * stored pointer, which stays valid only until one of these happens.
 */
#include "UCustomObTable.h"

#include "UException.h"
#include "UFGTable.h"
#include "UGATable.h"

#include <memory>

UCustomObTable::UCustomObTable(int32_t n_meas_id, const std::string& str_author_id,
                               const std::string& str_author_name)
    : UFormulaTable(n_meas_id, str_author_id)
{
    SetAuthorName(str_author_name);
}

UCustomObTable::UCustomObTable(const UCustomObTable& other)
    : UFormulaTable(other), m_strAuthorName(other.m_strAuthorName), m_bNewAdded(other.m_bNewAdded)
{
    CopyTablesFrom(other);
}

UCustomObTable& UCustomObTable::operator=(const UCustomObTable& other)
{
    // Without this check DeleteTables would free the very tables that are to be copied.
    if (this == &other)
        return *this;
    UFormulaTable::operator=(other);
    m_strAuthorName = other.m_strAuthorName;
    m_bNewAdded = other.m_bNewAdded;
    // CopyTablesFrom overwrites the slots without freeing them, so the old tables must go first.
    DeleteTables();
    CopyTablesFrom(other);
    return *this;
}

UCustomObTable::~UCustomObTable()
{
    DeleteTables();
}

void UCustomObTable::SetAuthorName(const std::string& str_author_name)
{
    // A longer name is cut at the limit; a shorter one is kept whole.
    m_strAuthorName = str_author_name.substr(0, s_nMaxAuthorName);
}

// The caller owns the clone. The casts rely on GetTableType naming the real class of the table;
// any type other than GA or FG gives null.
UObTable* UCustomObTable::CloneTable(const UObTable& table)
{
    switch (table.GetTableType())
    {
    case UObTableItem::GA_TABLE:
        return new UGATable(static_cast<const UGATable&>(table));
    case UObTableItem::FG_TABLE:
        return new UFGTable(static_cast<const UFGTable&>(table));
    default:
        ZUF_ASSERT(false);
        return nullptr;
    }
}

// Builds the new table from a changed copy of the info and the items of the source, so the source
// keeps its own author id.
UObTable* UCustomObTable::CloneTable(const UObTable& table, const std::string& str_author_id)
{
    UOBTableInfo info = table.GetOBTableInfo();
    info.strAuthorId = str_author_id;
    switch (table.GetTableType())
    {
    case UObTableItem::GA_TABLE:
        return new UGATable(info, static_cast<const UGATable&>(table).GetTableItem());
    case UObTableItem::FG_TABLE:
        return new UFGTable(info, static_cast<const UFGTable&>(table).GetTableItem());
    default:
        ZUF_ASSERT(false);
        return nullptr;
    }
}

void UCustomObTable::CopyTablesFrom(const UCustomObTable& other)
{
    for (int32_t t = 0; t < UObTableItem::TABLE_TYPE_COUNT; ++t)
        for (int32_t s = 0; s < SD_TYPE_COUNT; ++s)
            m_pTable[t][s] = other.m_pTable[t][s] != nullptr ? CloneTable(*other.m_pTable[t][s]) : nullptr;
}

void UCustomObTable::DeleteTables()
{
    // Iterates by reference so that each slot itself becomes null and can be refilled or deleted
    // again.
    for (auto& row : m_pTable)
        for (UObTable*& p_table : row)
        {
            delete p_table;
            p_table = nullptr;
        }
}

UObTable* UCustomObTable::GetTable(UObTableItem::UObTableType e_table_type, int32_t n_sd_type) const
{
    if (!(e_table_type < UObTableItem::UNDEF_TABLE) || e_table_type < 0)
    {
        UException::Assert("e_table_type < UObTableItem::UNDEF_TABLE", "", __FILE__, __LINE__);
        return nullptr;
    }
    // The SD type asked for may be replaced here, so the slot read below can differ from the one
    // the caller named; a negative result means there is none to use.
    n_sd_type = ResolveSDType(e_table_type, n_sd_type);
    if (n_sd_type < 0)
        return nullptr;
    UObTable* p_table = m_pTable[e_table_type][n_sd_type];
    // A table without items is treated as absent.
    if (p_table == nullptr || p_table->GetNumofTableItem() <= 0)
        return nullptr;
    ZUF_ASSERT(e_table_type == m_pTable[e_table_type][n_sd_type]->GetTableType());
    return p_table;
}

void UCustomObTable::AddTable(const UObTable* p_table)
{
    if (p_table == nullptr)
        return;
    const UObTableItem::UObTableType table_type = p_table->GetTableType();
    ZUF_ASSERT(table_type < UObTableItem::UNDEF_TABLE);
    const int32_t n_sd_type = p_table->GetSdType();
    // Both values serve as array indexes below, so a table with either out of range is not stored.
    if (table_type < 0 || table_type >= UObTableItem::UNDEF_TABLE || !IsValidSDType(n_sd_type))
        return;
    // The clone is made before the delete because p_table may be the table already in this slot.
    UObTable* p_copy = CloneTable(*p_table);
    delete m_pTable[table_type][n_sd_type];
    m_pTable[table_type][n_sd_type] = p_copy;
}

void UCustomObTable::AddTable(const UObTable* p_table, const std::string& str_author_id)
{
    if (p_table == nullptr)
        return;
    // The table may be one of this bundle's own, which AddTable replaces.
    std::unique_ptr<UObTable> p_copy(CloneTable(*p_table, str_author_id));
    if (!p_copy)
        return;
    // This call stores a clone of its own, so p_copy is still owned here and is freed on return.
    AddTable(p_copy.get());
    const UObTableItem::UObTableType e_type = p_copy->GetTableType();
    // Only a missing default is filled in: with none set, adding a table of SD type 2 makes 2 the
    // default, and a later one of type 3 leaves it.
    if (!IsValidSDType(GetDefaultSDType(e_type)))
        SetDefaultSDType(e_type, p_copy->GetSdType());
}

void UCustomObTable::RemoveTable(UObTableItem::UObTableType e_table_type, int32_t n_sd_type)
{
    if (e_table_type < 0 || e_table_type >= UObTableItem::UNDEF_TABLE || !IsValidSDType(n_sd_type))
        return;
    if (GetTable(e_table_type, n_sd_type) == nullptr)
        return;
    delete m_pTable[e_table_type][n_sd_type];
    m_pTable[e_table_type][n_sd_type] = nullptr;
}

void UCustomObTable::RemoveTables(UObTableItem::UObTableType e_table_type)
{
    if (e_table_type < 0 || e_table_type >= UObTableItem::UNDEF_TABLE)
        return;
    for (UObTable*& p_table : m_pTable[e_table_type])
    {
        delete p_table;
        p_table = nullptr;
    }
}

// Counts any filled slot, even one whose table has no items and for which GetTable returns null.
bool UCustomObTable::HasAnyTable(UObTableItem::UObTableType e_table_type) const
{
    if (e_table_type < 0 || e_table_type >= UObTableItem::UNDEF_TABLE)
        return false;
    for (const UObTable* p_table : m_pTable[e_table_type])
    {
        if (p_table != nullptr)
            return true;
    }
    return false;
}

// GA is tested first and wins if both tests hold; with neither the answer is -1.
int32_t UCustomObTable::GetCustomTableType() const
{
    if (IsGATable())
        return UObTableItem::GA_TABLE;
    if (IsFGTable())
        return UObTableItem::FG_TABLE;
    ZUF_ASSERT(false);
    return -1;
}
