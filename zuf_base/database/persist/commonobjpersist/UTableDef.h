#pragma once

#include "DBDataType.h"
#include "UException.h"

#include <cstddef>
#include <cstdint>

// Static descriptions of tables. Programs and libraries define them once as
// constant data and pass them by pointer into this library, so the member
// order and widths below are shared by every deliverable and never change.
// The records never own what they point at.

struct UTableFieldDef;

// The tables one foreign key refers to.
struct UForeignKeyRef
{
    std::int32_t nRefTableNum;      // number of referenced tables
    const char* const* szRefTable;  // their names
    const void* pReserved;          // read by nothing here; keeps the record's width
};

struct UTableDef
{
    const char* szTableFullName;           // table name as written into statements
    const UTableFieldDef* pTableFieldDef;  // column definitions, in column order
    std::int32_t nFieldNum;                // number of columns
    const char* const* szForeignKey;       // foreign-key column names (join columns)
    std::int32_t nForeignKeyNum;           // number of foreign keys
    const UForeignKeyRef* pForeignKeyRef;  // one per foreign key
    const char* const* const* szIndexField; // per index, the names of its columns
    const std::int32_t* pIndexFieldNum;    // per index, its column count; null: no indexes
    std::int32_t nIndexNum;                // number of indexes
    const char* const* szTriggerName;      // trigger names
    const std::int32_t* pTriggerType;      // per trigger, its kind bit
    const char* const* szTriggerSQL;       // per trigger, its complete CREATE TRIGGER text
    std::int32_t nTriggerNum;              // number of triggers
};

// One column of a table.
struct UTableFieldDef
{
    const char* m_FieldName;   // column name
    DB_DATA_TYPE m_tFieldType; // decides the column type word and the form of the default
    bool m_bHasDefault;        // the column has a default value
    std::int32_t m_nDefault;   // default of DB_BOOL, DB_SHORT, DB_INT and DB_INT64 columns
    const char* m_szDefault;   // default of DB_STRING, DB_CHAR_ARRAY and DB_FILE_PATH columns
    float m_fDefault;          // default of DB_FLOAT (and DB_DOUBLE) columns
    bool m_bPrimaryKey;        // the table's primary key
    bool m_bAutoIncrement;     // the key is AUTOINCREMENT (read only with m_bPrimaryKey)
};

static_assert(sizeof(void*) == 8, "the shared record layouts assume 64-bit pointers");

static_assert(offsetof(UForeignKeyRef, nRefTableNum) == 0);
static_assert(offsetof(UForeignKeyRef, szRefTable) == 8);
static_assert(offsetof(UForeignKeyRef, pReserved) == 16);
static_assert(sizeof(UForeignKeyRef) == 24);

static_assert(offsetof(UTableDef, szTableFullName) == 0);
static_assert(offsetof(UTableDef, pTableFieldDef) == 8);
static_assert(offsetof(UTableDef, nFieldNum) == 16);
static_assert(offsetof(UTableDef, szForeignKey) == 24);
static_assert(offsetof(UTableDef, nForeignKeyNum) == 32);
static_assert(offsetof(UTableDef, pForeignKeyRef) == 40);
static_assert(offsetof(UTableDef, szIndexField) == 48);
static_assert(offsetof(UTableDef, pIndexFieldNum) == 56);
static_assert(offsetof(UTableDef, nIndexNum) == 64);
static_assert(offsetof(UTableDef, szTriggerName) == 72);
static_assert(offsetof(UTableDef, pTriggerType) == 80);
static_assert(offsetof(UTableDef, szTriggerSQL) == 88);
static_assert(offsetof(UTableDef, nTriggerNum) == 96);
static_assert(sizeof(UTableDef) == 104);

static_assert(offsetof(UTableFieldDef, m_FieldName) == 0);
static_assert(offsetof(UTableFieldDef, m_tFieldType) == 8);
static_assert(offsetof(UTableFieldDef, m_bHasDefault) == 12);
static_assert(offsetof(UTableFieldDef, m_nDefault) == 16);
static_assert(offsetof(UTableFieldDef, m_szDefault) == 24);
static_assert(offsetof(UTableFieldDef, m_fDefault) == 32);
static_assert(offsetof(UTableFieldDef, m_bPrimaryKey) == 36);
static_assert(offsetof(UTableFieldDef, m_bAutoIncrement) == 37);
static_assert(sizeof(UTableFieldDef) == 40);

// Name of column n_index of a table, or null with an assertion report when
// the table is missing or the index lies outside it. The records that read
// their columns by position share this check; the caller names its own
// condition text and place so that the report points at the caller.
inline const char* TableFieldNameAt(const UTableDef* p_table_def, std::int32_t n_index, const char* sz_range_cond,
                                    const char* sz_file, int n_line)
{
    if (p_table_def == nullptr)
    {
        UException::Assert("m_pTableDef", "", sz_file, n_line);
        return nullptr;
    }
    if (!(n_index >= 0 && n_index < p_table_def->nFieldNum) || p_table_def->pTableFieldDef == nullptr)
    {
        UException::Assert(sz_range_cond, "", sz_file, n_line);
        return nullptr;
    }
    return p_table_def->pTableFieldDef[n_index].m_FieldName;
}
