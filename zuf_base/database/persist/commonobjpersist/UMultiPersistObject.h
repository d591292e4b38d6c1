#pragma once

#include "DBDataType.h"
#include "UPersistFieldDef.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class UMultiFieldDef;

// The default names of the generic table's columns, in column order.
ZUF_BASE_EXPORT extern const char* const s_szMulti_Id;
ZUF_BASE_EXPORT extern const char* const s_szMulti_ParentId;
ZUF_BASE_EXPORT extern const char* const s_szMulti_Tag;
ZUF_BASE_EXPORT extern const char* const s_szMulti_Data;
ZUF_BASE_EXPORT extern const char* const s_szMulti_TreeId;
class UString;
struct UTableDef;

// The holder of a multi-field record: its fields are not columns of one row
// but rows of a generic table (id, parent id, tag, data, tree id), one row
// per field value and one child row per array element. The session stores
// and loads such records; this class describes them. Tree fields are extra
// columns written with the record's own row.
class ZUF_BASE_EXPORT UMultiPersistObject
{
public:
    // One extra column of the record's own row.
    struct UTreeField
    {
        const char* szFieldName;
        DB_DATA_TYPE db_Type;
        std::int64_t nAddress;
        bool bAbsoluteAddr;
    };

    UMultiPersistObject(const UMultiPersistObject& other);
    virtual ~UMultiPersistObject();
    // The names of the generic table's columns 0 to 4.
    virtual const char* GetIDField() const;
    virtual const char* GetParentIDField() const;
    virtual const char* GetTagField() const;
    virtual const char* GetDataField() const;
    virtual const char* GetTreeIdField() const;

    void AddFieldForTree(const char* sz_field_name, DB_DATA_TYPE t_type, std::int64_t n_address,
                         bool b_absolute_addr);
    void AddFieldForTree(const UString& str_field_name, DB_DATA_TYPE t_type, std::int64_t n_address,
                         bool b_absolute_addr);

    std::int64_t GetID() const { return m_nId; }
    void SetID(std::int64_t n_id) { m_nId = n_id; }
    const UMultiFieldDef* GetMultiFieldDef() const { return m_pMultiFieldDef; }
    std::int32_t GetFieldNum() const { return m_nFieldNum; }
    std::size_t GetTreeFieldNum() const { return m_vTreeFields.size(); }

protected:
    // A null table definition is reported.
    UMultiPersistObject(const UMultiFieldDef* p_field_def, std::int32_t n_field_num, const UTableDef* p_tableDef);

    // Copies the other record's tree-field values into this one's members,
    // pair by pair; both must have the same tree fields.
    void FillTreeFieldsFrom(const UMultiPersistObject* p_src_data);
    // The name of column n_index of the generic table.
    const char* GetFieldAt(std::int32_t n_index) const;

    char m_szDBName[UPersistFieldDef::s_nDBNameLen];
    std::int64_t m_nId;
    const UTableDef* m_pTableDef;
    const UMultiFieldDef* m_pMultiFieldDef;
    std::int32_t m_nFieldNum;
    unsigned char* m_pBufferData;
    std::vector<UTreeField*> m_vTreeFields;

private:
    friend class UDBSession;

    // Copies the database name, id, table and field table only.
    UMultiPersistObject& operator=(const UMultiPersistObject& other);

    unsigned char* GetBufferData() const { return m_pBufferData; }
    void SetBufferData(void* p_buffer) { m_pBufferData = static_cast<unsigned char*>(p_buffer); }
    const UTableDef* GetTableDef() const { return m_pTableDef; }
    const char* GetDBName() const { return m_szDBName; }

    // The member of a tree field, resolved against this record's buffer.
    void* TreeFieldAddr(const UTreeField& field) const;
};
