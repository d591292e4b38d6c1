#pragma once

#include "DBDataType.h"
#include "ZufBaseExport.h"

#include <cstddef>
#include <cstdint>

struct UTableDef;

// One stored member of a persist object: the column it is written to and
// where the member lies, either as an offset into the object's data block or
// as an absolute address. Callers define arrays of these as static data and
// hand them to this library, so the member order and widths never change.
// The record never owns its texts or its table; copies share them.
class ZUF_BASE_EXPORT UPersistFieldDef
{
public:
    // Size of m_szDBName: a database name, its dot and the terminator.
    static constexpr int s_nDBNameLen = 16;

    // No table, no name, no database name, flags clear, no addresses,
    // DB_NO_VALUE.
    UPersistFieldDef();
    // Insert and update flags clear. A DB_CHAR_ARRAY member also needs
    // `n_char_capacity`, its size in bytes (sizeof the array).
    UPersistFieldDef(const UTableDef* p_table_def, const char* sz_field_name, std::int64_t n_address,
                     DB_DATA_TYPE t_type, std::int64_t n_blob_len_address, bool b_absolute_addr,
                     const char* sz_db_name, std::int32_t n_char_capacity = 0);
    UPersistFieldDef(const UTableDef* p_table_def, const char* sz_field_name, std::int64_t n_address,
                     DB_DATA_TYPE t_type, bool b_insert, bool b_update, std::int64_t n_blob_len_address,
                     bool b_absolute_addr, const char* sz_db_name, std::int32_t n_char_capacity = 0);

    UPersistFieldDef(const UPersistFieldDef&) = default;
    UPersistFieldDef(UPersistFieldDef&&) = default;
    UPersistFieldDef& operator=(const UPersistFieldDef&) = default;
    UPersistFieldDef& operator=(UPersistFieldDef&&) = default;

    // The member's address for an object whose data block is `p_data`: the
    // stored value itself for absolute addresses, else p_data plus the
    // offset; null when the field has no member (-1).
    // Inline: every column of every row read asks it.
    void* GetDataAddr(void* p_data) const { return const_cast<void*>(Resolve(m_nAddress, m_bAbsoluteAddr, p_data)); }
    const void* GetDataAddr(const void* p_data) const { return Resolve(m_nAddress, m_bAbsoluteAddr, p_data); }
    // The same for the 32-bit length of a DB_BLOB member.
    void* GetBlobLenAddr(void* p_data) const
    {
        return const_cast<void*>(Resolve(m_nBlobLenAddress, m_bAbsoluteAddr, p_data));
    }
    const void* GetBlobLenAddr(const void* p_data) const
    {
        return Resolve(m_nBlobLenAddress, m_bAbsoluteAddr, p_data);
    }

    const UTableDef* m_pTableDef;
    const char* m_szFieldName;
    char m_szDBName[s_nDBNameLen]; // "main." for the database "main"
    bool m_bInsert;
    bool m_bUpdate;
    bool m_bAbsoluteAddr;
    std::int64_t m_nAddress;
    DB_DATA_TYPE m_tFieldType;
    // Size in bytes of a DB_CHAR_ARRAY member, terminator included: a longer
    // stored text is cut to it. 0 for other types; a DB_CHAR_ARRAY field
    // without it is not read. It lies in what was padding before the blob
    // length address, so the layout callers rely on stays the same.
    std::int32_t m_nCharCapacity;
    std::int64_t m_nBlobLenAddress;

protected:
    // Stores the name followed by its dot; a name too long for the area is
    // reported and cut. Null or empty leaves the name empty.
    void SetDBName(const char* sz_db_name);

private:
    static const void* Resolve(std::int64_t n_stored, bool b_absolute, const void* p_data)
    {
        if (n_stored == -1)
            return nullptr;
        if (b_absolute)
            return reinterpret_cast<const void*>(static_cast<std::intptr_t>(n_stored));
        return static_cast<const unsigned char*>(p_data) + n_stored;
    }
};

static_assert(offsetof(UPersistFieldDef, m_pTableDef) == 0);
static_assert(offsetof(UPersistFieldDef, m_szFieldName) == 8);
static_assert(offsetof(UPersistFieldDef, m_szDBName) == 16);
static_assert(offsetof(UPersistFieldDef, m_bInsert) == 32);
static_assert(offsetof(UPersistFieldDef, m_bUpdate) == 33);
static_assert(offsetof(UPersistFieldDef, m_bAbsoluteAddr) == 34);
static_assert(offsetof(UPersistFieldDef, m_nAddress) == 40);
static_assert(offsetof(UPersistFieldDef, m_tFieldType) == 48);
static_assert(offsetof(UPersistFieldDef, m_nCharCapacity) == 52);
static_assert(offsetof(UPersistFieldDef, m_nBlobLenAddress) == 56);
static_assert(sizeof(UPersistFieldDef) == 64);
