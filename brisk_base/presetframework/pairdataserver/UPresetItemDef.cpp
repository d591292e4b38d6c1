#include "UPresetItemDef.h"

#include "UException.h"

#include <utility>

UPresetItemDef::UPresetItemDef(int n_id, DB_DATA_TYPE t_type, std::string str_memo, int n_mode)
    : m_nId(n_id), m_tType(t_type), m_strMemo(std::move(str_memo)), m_nMode(n_mode)
{
    m_Default.raw = 0;
    if (t_type == DB_STRING)
        m_Default.pText = new std::string();
}

UPresetItemDef::UPresetItemDef(int n_id, DB_DATA_TYPE t_type, std::string str_memo, int n_mode, int n_value)
    : m_nId(n_id), m_tType(t_type), m_strMemo(std::move(str_memo)), m_nMode(n_mode)
{
    m_Default.raw = 0;
    m_Default.n = n_value;
    // An integer default only fits the integer types.
    ZUF_ASSERT(t_type == DB_BOOL || t_type == DB_SHORT || t_type == DB_INT);
    if (t_type == DB_STRING || t_type == DB_CHAR_ARRAY)
        m_Default.raw = 0; // never a pointer made of an integer
}

UPresetItemDef::UPresetItemDef(int n_id, DB_DATA_TYPE t_type, std::string str_memo, int n_mode, double d_value)
    : m_nId(n_id), m_tType(t_type), m_strMemo(std::move(str_memo)), m_nMode(n_mode)
{
    m_Default.raw = 0;
    if (t_type == DB_FLOAT)
        m_Default.f = static_cast<float>(d_value);
    else if (t_type == DB_DOUBLE)
        m_Default.d = d_value;
    else
        ZUF_ASSERT(t_type == DB_FLOAT || t_type == DB_DOUBLE);
}

UPresetItemDef::UPresetItemDef(int n_id, DB_DATA_TYPE t_type, std::string str_memo, int n_mode, const char* sz_value)
    : m_nId(n_id), m_tType(t_type), m_strMemo(std::move(str_memo)), m_nMode(n_mode)
{
    m_Default.raw = 0;
    if (t_type == DB_STRING)
        m_Default.pText = new std::string(sz_value ? sz_value : "");
    else if (t_type == DB_CHAR_ARRAY)
        m_Default.szChars = sz_value;
    else
        ZUF_ASSERT(t_type == DB_STRING || t_type == DB_CHAR_ARRAY);
}

UPresetItemDef::UPresetItemDef(const UPresetItemDef& other)
    : m_nId(other.m_nId), m_tType(other.m_tType), m_strMemo(other.m_strMemo), m_nMode(other.m_nMode)
{
    m_Default.raw = 0;
    CopyDefault(other);
}

UPresetItemDef& UPresetItemDef::operator=(const UPresetItemDef& other)
{
    if (this == &other)
        return *this;
    FreeDefault();
    m_nId = other.m_nId;
    m_tType = other.m_tType;
    m_strMemo = other.m_strMemo;
    m_nMode = other.m_nMode;
    CopyDefault(other);
    return *this;
}

UPresetItemDef::~UPresetItemDef()
{
    FreeDefault();
}

void UPresetItemDef::CopyDefault(const UPresetItemDef& other)
{
    if (m_tType == DB_STRING)
        m_Default.pText = other.m_Default.pText ? new std::string(*other.m_Default.pText) : nullptr;
    else
        m_Default.raw = other.m_Default.raw;
}

void UPresetItemDef::FreeDefault()
{
    if (m_tType == DB_STRING)
        delete m_Default.pText;
    m_Default.raw = 0;
}

const void* UPresetItemDef::GetDefaultValue() const
{
    switch (m_tType)
    {
    case DB_BOOL:
    case DB_SHORT:
    case DB_INT:
    case DB_FLOAT:
    case DB_DOUBLE:
        return &m_Default;
    case DB_STRING:
        return m_Default.pText;
    case DB_CHAR_ARRAY:
        return m_Default.szChars;
    default:
        return nullptr;
    }
}

// ---- UPresetObjectItemDef ------------------------------------------------------

UPresetObjectItemDef::UPresetObjectItemDef(const UPresetItemDef& def)
    : UPresetObjectItemDef(def.GetId(), def.GetType(), const_cast<void*>(def.GetDefaultValue()), true, nullptr)
{
}

UPresetObjectItemDef::UPresetObjectItemDef(int n_id, DB_DATA_TYPE t_type, void* p_address, bool b_abs,
                                           unsigned* p_size)
    : UPresetObjectItemDef(n_id, t_type, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(p_address)),
                           b_abs, p_size)
{
}

UPresetObjectItemDef::UPresetObjectItemDef(int n_id, DB_DATA_TYPE t_type, std::int64_t n_address, bool b_abs,
                                           unsigned* p_size)
    : m_nId(n_id), m_tType(t_type), m_bAbs(b_abs), m_nAddress(n_address), m_pSize(p_size)
{
}

unsigned char* UPresetObjectItemDef::GetAddress() const
{
    if (m_bAbs)
        return reinterpret_cast<unsigned char*>(static_cast<std::intptr_t>(m_nAddress));
    return reinterpret_cast<unsigned char*>(reinterpret_cast<std::intptr_t>(this) +
                                            static_cast<std::intptr_t>(m_nAddress));
}

// ---- UPresetObject ---------------------------------------------------------------

void UPresetObject::AddItem(const UPresetItemDef& def)
{
    m_vItems.emplace_back(def);
}

void UPresetObject::AddItem(const UPresetObjectItemDef& entry)
{
    m_vItems.push_back(entry);
}

void UPresetObject::AddItem(int n_id, DB_DATA_TYPE t_type, void* p_address, bool b_abs, unsigned* p_size)
{
    m_vItems.emplace_back(n_id, t_type, p_address, b_abs, p_size);
}

void UPresetObject::AddItem(int n_id, DB_DATA_TYPE t_type, std::int64_t n_address, bool b_abs, unsigned* p_size)
{
    m_vItems.emplace_back(n_id, t_type, n_address, b_abs, p_size);
}

UPresetObjectItemDef* UPresetObject::GetItem(int i)
{
    if (i < 0 || i >= GetSize())
        return nullptr;
    return &m_vItems[static_cast<std::size_t>(i)];
}
