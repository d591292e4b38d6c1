#include "UPresetItem.h"

#include "UPersistFieldDef.h"
#include "UDBRecordSet.h"
#include "UPresetFrameworkTables.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
struct TypeName
{
    DB_DATA_TYPE tType;
    const char* szName;
    unsigned nSize;
};

const TypeName kTypeNames[] = {
    {DB_BOOL, "bool", 1},     {DB_SHORT, "short", 2},      {DB_INT, "int", 4},
    {DB_INT64, "int64", 0},   {DB_FLOAT, "float", 4},      {DB_DOUBLE, "double", 8},
    {DB_STRING, "charstr", 0}, {DB_CHAR_ARRAY, "string", 1}, {DB_BLOB, "binary", 0},
    {DB_GUID, "guid", 0},     {DB_NODE, "data", 0},        {DB_ARRAY, "array", 0},
    {DB_FILE_PATH, "link", 0}, {DB_NO_VALUE, "undefined", 0},
};

const TypeName* FindType(DB_DATA_TYPE t_type)
{
    for (const TypeName& t : kTypeNames)
        if (t.tType == t_type)
            return &t;
    return nullptr;
}

// The four bindings Tag, NValue, Memo, Type of a row block.
template <class Row>
const UPersistFieldDef* MakeFieldDefs(DB_DATA_TYPE t_value_type, std::int32_t n_char_capacity)
{
    static const Row r;
    auto offset = [](const void* member) {
        return static_cast<std::int64_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&r));
    };
    std::int64_t n_len = -1;
    if constexpr (requires { r.nLength; })
        n_len = offset(&r.nLength);
    static const UPersistFieldDef defs[] = {
        UPersistFieldDef(&g_CommonDataTable, "Tag", offset(&r.nTag), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(&g_CommonDataTable, "NValue", offset(&r.value), t_value_type, true, true, n_len, false,
                         "main", n_char_capacity),
        UPersistFieldDef(&g_CommonDataTable, "Memo", offset(&r.strMemo), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(&g_CommonDataTable, "Type", offset(&r.strType), DB_STRING, true, true, -1, false, "main"),
    };
    return defs;
}

// Gives a newly made item its type name and the statement ids of the
// persistence layer, one pair per item class.
template <class Item>
void InitItem(Item& item)
{
    static std::int32_t s_nInsert = -1;
    static std::int32_t s_nUpdate = -1;
    item.SetStmtID(&s_nInsert, &s_nUpdate);
    item.SetType(UPresetItem::GetTypeString(item.GetTypeId()));
}

std::size_t CallerSize(const unsigned* p_size)
{
    return p_size ? *p_size : 0;
}
} // namespace

// ---- UPresetItem -------------------------------------------------------------

UPresetItem::UPresetItem(const UPersistFieldDef* p_fields, int n_count, DB_DATA_TYPE t_type, UPresetItemData* p_data)
    : UPersistObject(p_fields, n_count, p_data), m_tType(t_type), m_pCommon(p_data)
{
    // The row block belongs to the derived class and is not built yet: the
    // derived constructor sets the type name.
}

UPresetItem::~UPresetItem() = default;

unsigned UPresetItem::GetTypeSize(DB_DATA_TYPE t_type)
{
    const TypeName* p = FindType(t_type);
    return p ? p->nSize : 0;
}

std::string UPresetItem::GetTypeString(DB_DATA_TYPE t_type)
{
    const TypeName* p = FindType(t_type);
    return p ? p->szName : "undefined";
}

// ---- Scalars -----------------------------------------------------------------

template <class T, DB_DATA_TYPE Code>
UPresetScalarItem<T, Code>::UPresetScalarItem() : UPresetItem(MakeFieldDefs<Row>(Code, 0), 4, Code, &m_Row)
{
    InitItem(*this);
}

template <class T, DB_DATA_TYPE Code>
UPresetScalarItem<T, Code>::UPresetScalarItem(const UPresetScalarItem& other) : UPresetScalarItem()
{
    *this = other;
}

template <class T, DB_DATA_TYPE Code>
UPresetScalarItem<T, Code>& UPresetScalarItem<T, Code>::operator=(const UPresetScalarItem& other)
{
    m_Row = other.m_Row;
    m_tType = other.m_tType;
    SetRowData(other.GetRowData());
    return *this;
}

template <class T, DB_DATA_TYPE Code>
bool UPresetScalarItem<T, Code>::GetValue(void* p_dst, unsigned* p_size) const
{
    if (p_dst == nullptr)
        return false;
    const std::size_t n = CallerSize(p_size);
    if (n != 0)
        std::memset(p_dst, 0, n);
    std::memcpy(p_dst, &m_Row.value, (n == 0 || n == sizeof(T)) ? sizeof(T) : std::min(n, sizeof(T)));
    return true;
}

template <class T, DB_DATA_TYPE Code>
void UPresetScalarItem<T, Code>::SetValue(const void* p_src, unsigned n_size)
{
    if (p_src == nullptr)
        return;
    m_Row.value = T{};
    const std::size_t n = (n_size == 0 || n_size == sizeof(T)) ? sizeof(T) : std::min<std::size_t>(n_size, sizeof(T));
    std::memcpy(&m_Row.value, p_src, n);
}

template class UPresetScalarItem<bool, DB_BOOL>;
template class UPresetScalarItem<std::int16_t, DB_SHORT>;
template class UPresetScalarItem<std::int32_t, DB_INT>;
template class UPresetScalarItem<float, DB_FLOAT>;
template class UPresetScalarItem<double, DB_DOUBLE>;

// ---- Text --------------------------------------------------------------------

UPresetItemStr::UPresetItemStr() : UPresetItem(MakeFieldDefs<Row>(DB_STRING, 0), 4, DB_STRING, &m_Row)
{
    InitItem(*this);
}

UPresetItemStr::UPresetItemStr(const UPresetItemStr& other) : UPresetItemStr()
{
    *this = other;
}

UPresetItemStr::UPresetItemStr(UPresetItemStr&& other) noexcept : UPresetItemStr()
{
    *this = std::move(other);
}

UPresetItemStr& UPresetItemStr::operator=(const UPresetItemStr& other)
{
    m_Row = other.m_Row;
    m_tType = other.m_tType;
    SetRowData(other.GetRowData());
    return *this;
}

UPresetItemStr& UPresetItemStr::operator=(UPresetItemStr&& other) noexcept
{
    m_Row = std::move(other.m_Row);
    other.m_Row.value.clear();
    m_tType = other.m_tType;
    SetRowData(other.GetRowData());
    return *this;
}

UPresetItemStr::~UPresetItemStr() = default;

bool UPresetItemStr::GetValue(void* p_dst, unsigned* p_size) const
{
    if (p_dst == nullptr)
        return false;
    if (p_size != nullptr && *p_size == 1)
    {
        // A character buffer: callers size theirs for 256 bytes.
        const std::size_t n = std::min<std::size_t>(m_Row.value.size(), s_nCharBufMax);
        std::memcpy(p_dst, m_Row.value.data(), n);
        static_cast<char*>(p_dst)[n] = '\0';
        return true;
    }
    if (p_dst != &m_Row.value)
        *static_cast<std::string*>(p_dst) = m_Row.value;
    return true;
}

void UPresetItemStr::SetValue(const void* p_src, unsigned n_size)
{
    if (n_size == 1)
    {
        if (p_src != nullptr)
            m_Row.value = static_cast<const char*>(p_src);
        return;
    }
    if (p_src == &m_Row.value)
        return;
    m_Row.value.clear();
    if (p_src != nullptr)
        m_Row.value = *static_cast<const std::string*>(p_src);
}

// ---- Character array ---------------------------------------------------------

UPresetItemCharStr::UPresetItemCharStr()
    : UPresetItem(MakeFieldDefs<Row>(DB_CHAR_ARRAY, s_nCapacity), 4, DB_CHAR_ARRAY, &m_Row)
{
    InitItem(*this);
}

UPresetItemCharStr::UPresetItemCharStr(const UPresetItemCharStr& other) : UPresetItemCharStr()
{
    *this = other;
}

UPresetItemCharStr& UPresetItemCharStr::operator=(const UPresetItemCharStr& other)
{
    m_Row = other.m_Row;
    m_tType = other.m_tType;
    SetRowData(other.GetRowData());
    return *this;
}

UPresetItemCharStr::~UPresetItemCharStr() = default;

bool UPresetItemCharStr::GetValue(void* p_dst, unsigned* /*p_size*/) const
{
    if (p_dst == nullptr)
        return false;
    const std::size_t n = strnlen(m_Row.value, s_nCapacity - 1);
    std::memcpy(p_dst, m_Row.value, n);
    std::memset(static_cast<char*>(p_dst) + n, 0, s_nCapacity - n);
    return true;
}

void UPresetItemCharStr::SetValue(const void* p_src, unsigned /*n_size*/)
{
    if (p_src == nullptr)
        return;
    const std::size_t n = strnlen(static_cast<const char*>(p_src), s_nCapacity - 1);
    std::memcpy(m_Row.value, p_src, n);
    std::memset(m_Row.value + n, 0, s_nCapacity - n);
}

// ---- Blob --------------------------------------------------------------------

UPresetItemBlob::UPresetItemBlob() : UPresetItem(MakeFieldDefs<Row>(DB_BLOB, 0), 4, DB_BLOB, &m_Row)
{
    InitItem(*this);
}

UPresetItemBlob::UPresetItemBlob(const UPresetItemBlob& other) : UPresetItemBlob()
{
    *this = other;
}

UPresetItemBlob& UPresetItemBlob::operator=(const UPresetItemBlob& other)
{
    if (this == &other)
        return *this;
    static_cast<UPresetItemData&>(m_Row) = other.m_Row;
    Assign(other.m_Row.value, other.m_Row.nLength);
    m_tType = other.m_tType;
    SetRowData(other.GetRowData());
    return *this;
}

UPresetItemBlob::~UPresetItemBlob()
{
    delete[] m_Row.value;
}

void UPresetItemBlob::Assign(const unsigned char* p_bytes, std::int32_t n_len)
{
    delete[] m_Row.value;
    m_Row.value = nullptr;
    m_Row.nLength = 0;
    if (p_bytes == nullptr || n_len <= 0)
        return;
    m_Row.value = new (std::nothrow) unsigned char[static_cast<std::size_t>(n_len)];
    if (m_Row.value == nullptr)
        return;
    std::memcpy(m_Row.value, p_bytes, static_cast<std::size_t>(n_len));
    m_Row.nLength = n_len;
}

bool UPresetItemBlob::GetValue(void* p_dst, unsigned* p_size) const
{
    const unsigned n_len = GetSize();
    const unsigned n_capacity = p_size ? *p_size : 0;
    if (p_size != nullptr)
        *p_size = n_len;
    if (p_dst == nullptr)
        return p_size != nullptr; // a length query
    if (n_len > n_capacity)
        return false;
    if (n_len > 0)
        std::memcpy(p_dst, m_Row.value, n_len);
    return true;
}

void UPresetItemBlob::SetValue(const void* p_src, unsigned n_size)
{
    if (n_size > static_cast<unsigned>(INT32_MAX))
        n_size = 0;
    Assign(static_cast<const unsigned char*>(p_src), static_cast<std::int32_t>(n_size));
}

void UPresetItemBlob::Load(UDBRecordSet* p_record, bool b_convert)
{
    // An empty column leaves the member alone, so the item starts empty and
    // drops the bytes it held once a row is there to read.
    if (p_record == nullptr || p_record->AtEnd())
    {
        UPresetItem::Load(p_record, b_convert);
        return;
    }
    unsigned char* p_old = m_Row.value;
    m_Row.value = nullptr;
    m_Row.nLength = 0;
    delete[] p_old;
    UPresetItem::Load(p_record, b_convert);
    if (m_Row.nLength <= 0)
    {
        delete[] m_Row.value;
        m_Row.value = nullptr;
        m_Row.nLength = 0;
    }
}

// ---- Factory -----------------------------------------------------------------

UPresetItem* UPresetItemFactory::Create(DB_DATA_TYPE t_type)
{
    UPresetItem* p_item = nullptr;
    switch (t_type)
    {
    case DB_BOOL: p_item = new (std::nothrow) UPresetItemBool(); break;
    case DB_SHORT: p_item = new (std::nothrow) UPresetItemShort(); break;
    case DB_INT: p_item = new (std::nothrow) UPresetItemInt(); break;
    case DB_FLOAT: p_item = new (std::nothrow) UPresetItemFloat(); break;
    case DB_DOUBLE: p_item = new (std::nothrow) UPresetItemDouble(); break;
    case DB_STRING: p_item = new (std::nothrow) UPresetItemStr(); break;
    case DB_CHAR_ARRAY: p_item = new (std::nothrow) UPresetItemCharStr(); break;
    case DB_BLOB: p_item = new (std::nothrow) UPresetItemBlob(); break;
    default: return nullptr;
    }
    if (p_item != nullptr)
        p_item->SetTypeId(t_type);
    return p_item;
}
