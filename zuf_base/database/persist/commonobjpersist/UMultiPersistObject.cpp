/*
 * Describes a record stored as rows of a generic table, and manages its extra tree-field columns.
 * Column names come from the table definition by fixed index. Tree fields are added one by one,
 * owned through raw pointers, and resolved to memory by TreeFieldAddr, either absolutely or
 * against the buffer set for the record. FillTreeFieldsFrom uses that to copy values between two
 * records whose tree fields were added in the same order.
 */
#include "UMultiPersistObject.h"

#include "PersistNameStore.h"
#include "UException.h"
#include "UGUID.h"
#include "UString.h"
#include "UTableDef.h"

#include <cstring>
#include <string>

// A const at namespace scope is local to its file by default; the extern declarations in the
// header make these names visible elsewhere.
const char* const s_szMulti_Id = "id";
const char* const s_szMulti_ParentId = "parentid";
const char* const s_szMulti_Tag = "tag";
const char* const s_szMulti_Data = "data";
const char* const s_szMulti_TreeId = "treeid";

UMultiPersistObject::UMultiPersistObject(const UMultiFieldDef* p_field_def, std::int32_t n_field_num,
                                         const UTableDef* p_tableDef)
    : m_szDBName{}, m_nId(0), m_pTableDef(p_tableDef), m_pMultiFieldDef(p_field_def), m_nFieldNum(n_field_num),
      m_pBufferData(nullptr)
{
    ZUF_ASSERT(p_tableDef);
}

// The buffer pointer is copied as it is, so both records resolve relative tree fields to the same
// memory until one gets another buffer.
UMultiPersistObject::UMultiPersistObject(const UMultiPersistObject& other)
    : m_szDBName{}, m_nId(other.m_nId), m_pTableDef(other.m_pTableDef), m_pMultiFieldDef(other.m_pMultiFieldDef),
      m_nFieldNum(other.m_nFieldNum), m_pBufferData(other.m_pBufferData)
{
    std::memcpy(m_szDBName, other.m_szDBName, sizeof(m_szDBName));
    m_szDBName[sizeof(m_szDBName) - 1] = '\0';
    // Each record owns its tree-field records: the copy gets its own.
    m_vTreeFields.reserve(other.m_vTreeFields.size());
    for (const UTreeField* p_field : other.m_vTreeFields)
        m_vTreeFields.push_back(new UTreeField(*p_field));
}

// The target keeps its own buffer and tree fields. Copying the vector's pointers would make both
// destructors delete the same records.
UMultiPersistObject& UMultiPersistObject::operator=(const UMultiPersistObject& other)
{
    if (this == &other)
        return *this;
    std::memcpy(m_szDBName, other.m_szDBName, sizeof(m_szDBName));
    m_szDBName[sizeof(m_szDBName) - 1] = '\0';
    m_nId = other.m_nId;
    m_pTableDef = other.m_pTableDef;
    m_pMultiFieldDef = other.m_pMultiFieldDef;
    m_nFieldNum = other.m_nFieldNum;
    return *this;
}

// Frees the tree-field records only; the buffer is not owned here.
UMultiPersistObject::~UMultiPersistObject()
{
    for (UTreeField* p_field : m_vTreeFields)
        delete p_field;
    m_vTreeFields.clear();
}

const char* UMultiPersistObject::GetFieldAt(std::int32_t n_index) const
{
    return TableFieldNameAt(m_pTableDef, n_index, "n_index >= 0 && n_index < m_pTableDef->nFieldNum", __FILE__,
                            __LINE__);
}

// The indexes 0 to 4 in these getters follow the order of the default names above, so a table
// definition may rename the columns but not reorder them.
const char* UMultiPersistObject::GetIDField() const
{
    return GetFieldAt(0);
}

const char* UMultiPersistObject::GetParentIDField() const
{
    return GetFieldAt(1);
}

const char* UMultiPersistObject::GetTagField() const
{
    return GetFieldAt(2);
}

const char* UMultiPersistObject::GetDataField() const
{
    return GetFieldAt(3);
}

const char* UMultiPersistObject::GetTreeIdField() const
{
    return GetFieldAt(4);
}

// Only the pointer to the name is kept, and copies of the record share it, so the text must
// outlive them all.
void UMultiPersistObject::AddFieldForTree(const char* sz_field_name, DB_DATA_TYPE t_type, std::int64_t n_address,
                                          bool b_absolute_addr)
{
    m_vTreeFields.push_back(new UTreeField{sz_field_name, t_type, n_address, b_absolute_addr});
}

void UMultiPersistObject::AddFieldForTree(const UString& str_field_name, DB_DATA_TYPE t_type,
                                          std::int64_t n_address, bool b_absolute_addr)
{
    // The record keeps the name as a pointer: it must outlive the UString.
    AddFieldForTree(zuf_persist::StableName(str_field_name.CStr()), t_type, n_address, b_absolute_addr);
}

void* UMultiPersistObject::TreeFieldAddr(const UTreeField& field) const
{
    // The mark -1 is tested before the absolute flag, so it means no member in both modes. Offset
    // 0 is valid: it is the start of the buffer.
    if (field.nAddress == -1)
        return nullptr;
    if (field.bAbsoluteAddr)
        return reinterpret_cast<void*>(static_cast<std::intptr_t>(field.nAddress));
    if (m_pBufferData == nullptr)
        return nullptr;
    return m_pBufferData + field.nAddress;
}

void UMultiPersistObject::FillTreeFieldsFrom(const UMultiPersistObject* p_src_data)
{
    if (p_src_data == nullptr)
        return;
    if (!(p_src_data->m_vTreeFields.size() == this->m_vTreeFields.size()))
    {
        ZUF_ASSERT(p_src_data->m_vTreeFields.size() == this->m_vTreeFields.size());
        return;
    }
    // Pairs are matched by position and the names are not compared. A pair with differing types or
    // without memory is skipped, and the later pairs are still copied.
    for (std::size_t i = 0; i < m_vTreeFields.size(); ++i)
    {
        const UTreeField* p_src_tree_field = p_src_data->m_vTreeFields[i];
        const UTreeField* p_dst_tree_field = m_vTreeFields[i];
        if (!(p_src_tree_field->db_Type == p_dst_tree_field->db_Type))
        {
            ZUF_ASSERT(p_src_tree_field->db_Type == p_dst_tree_field->db_Type);
            continue;
        }
        const void* p_src = p_src_data->TreeFieldAddr(*p_src_tree_field);
        void* p_dst = TreeFieldAddr(*p_dst_tree_field);
        if (p_src == nullptr || p_dst == nullptr)
            continue;
        switch (p_dst_tree_field->db_Type)
        {
        case DB_INT:
        case DB_FLOAT:
            // Both sides can be the same memory, through a shared buffer or an absolute address,
            // which memmove allows and memcpy does not. The members must be 4 bytes wide.
            std::memmove(p_dst, p_src, 4);
            break;
        case DB_STRING:
            // Both addresses must hold constructed std::string objects, as this is an assignment
            // and not a copy of bytes.
            if (p_src != p_dst)
                *static_cast<std::string*>(p_dst) = *static_cast<const std::string*>(p_src);
            break;
        case DB_GUID:
            *static_cast<UGUID*>(p_dst) = *static_cast<const UGUID*>(p_src);
            break;
        default:
            ZUF_ASSERT(false);
            break;
        }
    }
}
