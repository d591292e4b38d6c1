#pragma once

#include "UPersistObjectInterface.h"
#include "UPlainFieldDef.h"
#include "USplitPersistFieldDef.h"

#include <cstdint>
#include <string>

class UDBStatement;

// One logical record kept as several rows of one table: each split value is
// a row of its own, identified by its tag, and the plain values (usually the
// record's key) are repeated in every row. The table's column 0 is the tag,
// column 1 the data, and further columns hold the plain values. Tags are
// integers when column 0 is an integer column, else the split definitions'
// column names.
//
// Saving replaces the record's rows inside one immediate transaction;
// loading matches each row's tag to a split value; updating writes each
// value into the row of its tag.
class ZUF_BASE_EXPORT USplitPersistObject : public UPersistObjectInterface
{
public:
    USplitPersistObject(const UTableDef* p_table_def, void* p_split_data, void* p_plain_data,
                        const USplitPersistFieldDef* p_split_def, std::int32_t n_split_num,
                        const UPlainFieldDef* p_plain_def, std::int32_t n_plain_num);
    USplitPersistObject();
    // Copies share the caller's definitions and buffers but never the column
    // definitions, which each object builds for itself.
    USplitPersistObject(const USplitPersistObject& other);
    USplitPersistObject& operator=(const USplitPersistObject& other);

    // Reads the plain values from the current row, then every remaining row
    // into the split value of its tag.
    void Load(UDBRecordSet* p_record, bool b_convert) override;
    // The table's column count.
    std::int32_t GetFieldDefNum() const override;
    const UTableDef* GetTableDef() const override;
    // One definition per table column (name, type, insert unless primary).
    const UPersistFieldDef* GetFieldDef() const override;
    const char* GetTableName() const override;
    ~USplitPersistObject() override;
    bool OnSave(const UString& str_sql, UDBSession* p_session) override;
    bool OnSave(const char* sz_sql, UDBSession* p_session) override;
    bool OnDelete(UDBSession* p_session) override;
    bool OnUpdate(UDBSession* p_session) override;
    // INSERT INTO <db><table> (Tag, Data, A, ...) VALUES(?1, ?2 , ?3, ...)
    const char* CreateInsertSQL() override;
    // The names of table columns 0 and 1.
    virtual const char* TagField() const;
    virtual const char* DataField() const;

    // Sets the table, whether tags are integers, and rebuilds the column
    // definitions.
    void SetTableDef(const UTableDef* p_table_def);
    // The table column name of plain value idx.
    const char* GetPlainDBField(std::int32_t idx) const;
    std::int32_t GetPlainNum() const { return m_nPlainNum; }
    std::int32_t GetSplitNum() const { return m_nSplitNum; }

protected:
    void SetSplitDef(const USplitPersistFieldDef* p_split_def, std::int32_t n_split_num);
    void SetPlainDef(const UPlainFieldDef* p_plain_def, std::int32_t n_plain_num);
    void SetPlainData(void* p_plain_data) { m_pPlainData = static_cast<unsigned char*>(p_plain_data); }
    void SetBufferData(void* p_split_data) { m_pData = static_cast<unsigned char*>(p_split_data); }

    unsigned char* m_pData;
    const UTableDef* m_pTableDef;
    const USplitPersistFieldDef* m_pSplitDef;
    bool m_bIntTag;
    std::int32_t m_nSplitNum;
    const UPlainFieldDef* m_pPlainDef;
    std::int32_t m_nPlainNum;
    unsigned char* m_pPlainData;
    UPersistFieldDef* m_pPersistFieldDef;

private:
    const char* FieldAt(std::int32_t Idx) const;
    void SetSplitTagType();
    void SetPersistFieldDef();

    void* GetPlainAddr(std::int32_t idx) const;
    DB_DATA_TYPE GetPlainType(std::int32_t idx) const;
    void* GetSplitAddr(std::int32_t idx) const;
    DB_DATA_TYPE GetSplitType(std::int32_t idx) const;
    std::int32_t GetSplitTag(std::int32_t idx) const;
    // True when idx names a plain (split) value of a defined table; otherwise
    // the broken condition is reported and the caller answers with nothing.
    bool CheckPlainIndex(std::int32_t idx) const;
    bool CheckSplitIndex(std::int32_t idx) const;

    // The split value whose tag is in column 0 of the current row, or -1.
    std::int32_t DeduceSplitIndex(UDBRecordSet* p_record) const;
    void BindSplitTag(UDBStatement* p_stmt, std::int32_t n_param, std::int32_t idx) const;
    // The condition that selects this record's rows: each plain column equal
    // to its value, however long. False (reported, condition empty) when
    // there is no plain value or one cannot be written as a condition.
    bool GetConditionExp(std::string& str_condition) const;

    void PickPlainData(UDBRecordSet* p_record, bool b_convert);
    void PickSplitData(UDBRecordSet* p_record, bool b_convert);
};
