#pragma once

#include "DBJoinType.h"
#include "UPersistObjectInterface.h"

#include <cstdint>

// A read-only record: loads query results into a buffer through a table of
// field definitions, which may be the caller's or one the reader owns and
// fills with AddFieldDef. Its fields may come from several tables; its
// select joins them. A plain reader never writes: its OnSave, OnDelete and
// OnUpdate answer false.
class ZUF_BASE_EXPORT UObjectReader : public UPersistObjectInterface
{
public:
    // The caller's field table; relative addresses refer to p_buffer.
    UObjectReader(const UPersistFieldDef* p_field_def, std::int32_t n_field_num, void* p_buffer)
        : m_pBufferData(static_cast<unsigned char*>(p_buffer)), m_pTempFieldDef(nullptr), m_pFieldDef(p_field_def),
          m_nFieldNum(n_field_num), m_nFieldCapacity(0), m_tJoinType(DB_JOIN_NATURAL), m_bDistinct(false),
          m_bOwnTable(false), m_nRowData(0)
    {
    }
    // An owned table of n_capacity empty entries, no fields, no buffer.
    explicit UObjectReader(std::int32_t n_capacity);
    UObjectReader(const UObjectReader& other);
    UObjectReader& operator=(const UObjectReader& other);

    void Load(UDBRecordSet* p_record, bool b_convert) override;
    std::int32_t GetFieldDefNum() const override;
    // The first field's table; null without fields.
    const UTableDef* GetTableDef() const override;
    const UPersistFieldDef* GetFieldDef() const override;
    // The first field's table name; null without a table.
    const char* GetTableName() const override;
    ~UObjectReader() override { delete[] m_pTempFieldDef; }
    // SELECT [DISTINCT ]<named fields> FROM <tables joined>; no row id.
    const char* CreateSelectSQL() override;
    bool OnPreSave() override;
    bool OnPreDelete() override;
    bool OnPreUpdate() override;
    bool OnSave(const UString& str_sql, UDBSession* p_session) override;
    bool OnSave(const char* sz_sql, UDBSession* p_session) override;
    bool OnDelete(UDBSession* p_session) override;
    bool OnUpdate(UDBSession* p_session) override;
    // INSERT INTO <db><table> (<inserted fields> ) VALUES(?<position>,...);
    // Built once and kept until the field table or the database name
    // changes through this class (field tables are static data).
    const char* CreateInsertSQL() override;

    // Appends a definition to the owned table (insert flag set, update flag
    // clear), growing the table before it is full. Without an owned table it
    // is reported and nothing is added. `n_char_capacity`: the size of a
    // DB_CHAR_ARRAY member (UPersistFieldDef).
    void AddFieldDef(const UTableDef* p_table_def, const char* sz_field_name, std::int64_t n_address,
                     DB_DATA_TYPE t_type, std::int64_t n_blob_len_address, bool b_absolute_addr,
                     const char* sz_db_name, std::int32_t n_char_capacity = 0);
    void AddFieldDef(const UTableDef* p_table_def, const UString& str_field_name, std::int64_t n_address,
                     DB_DATA_TYPE t_type, std::int64_t n_blob_len_address, bool b_absolute_addr,
                     const UString& str_db_name, std::int32_t n_char_capacity = 0);
    // Uses the caller's table from now on; an owned table stays until the
    // reader ends.
    void SetPersistFieldDef(const UPersistFieldDef* p_field_def, std::int32_t n_field_num);

    // Column name / member address of field i; null without a table or for
    // an index out of range.
    const char* GetFieldName(std::int32_t n_index) const;
    void* GetFieldValue(std::int32_t n_index) const;
    void* GetFieldValue(const UPersistFieldDef& def) const;

    unsigned char* GetBufferData() const { return m_pBufferData; }
    void SetBufferData(void* p_buffer) { m_pBufferData = static_cast<unsigned char*>(p_buffer); }

    DB_JOIN_TYPE GetJoinType() const { return m_tJoinType; }
    void SetJoinType(DB_JOIN_TYPE t_join_type) { m_tJoinType = t_join_type; }
    bool GetDistinctAttri() const { return m_bDistinct; }
    void SetDistinctAttri(bool b_distinct) { m_bDistinct = b_distinct; }

    std::int32_t GetFieldCapacity() const { return m_nFieldCapacity; }

protected:
    // The caller's field table; the reader itself is the buffer (the
    // members of a derived record are its fields).
    UObjectReader(const UPersistFieldDef* p_field_def, std::int32_t n_field_num);

    void Copy(const UObjectReader& other);

    unsigned char* m_pBufferData;
    UPersistFieldDef* m_pTempFieldDef;
    const UPersistFieldDef* m_pFieldDef;
    std::int32_t m_nFieldNum;
    std::int32_t m_nFieldCapacity;
    DB_JOIN_TYPE m_tJoinType;
    bool m_bDistinct;
    // The reader keeps its own field table (made with a capacity). The table
    // is allocated with the first added field: most records (every node of
    // a loaded graph) never add one.
    bool m_bOwnTable;
    std::int64_t m_nRowData;
};
