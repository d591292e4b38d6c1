#include "UDBValuePairContainer.h"

#include "CStringFunctions.h"
#include "UException.h"

#include <cstdlib>
#include <cstring>
#include <new>

UDBValuePairContainer::UDBValuePairContainer() : m_pDBValuePair(nullptr), m_nCapacity(0), m_nCount(0)
{
}

UDBValuePairContainer::UDBValuePairContainer(const UDBValuePairContainer& other)
    : m_pDBValuePair(nullptr), m_nCapacity(0), m_nCount(0)
{
    CopyFrom(other);
}

UDBValuePairContainer& UDBValuePairContainer::operator=(const UDBValuePairContainer& other)
{
    // Resetting first would free the very pairs about to be copied.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

UDBValuePairContainer::~UDBValuePairContainer()
{
    Reset();
}

void UDBValuePairContainer::MakeValuePair(std::int32_t n)
{
    Reset();
    // A negative capacity gets no array, as a failed allocation gets none.
    if (n >= 0)
        m_pDBValuePair = new (std::nothrow) UDBValuePair[static_cast<std::size_t>(n)];
    if (m_pDBValuePair == nullptr)
    {
        ZUF_ASSERT_MSG(NULL!=m_pDBValuePair, n < 0 ? "negative capacity" : "");
        return;
    }
    m_nCapacity = n;
}

bool UDBValuePairContainer::InitOneValuePair(const std::string& field, const std::string& value, DB_DATA_TYPE type,
                                             bool raw)
{
    if (m_pDBValuePair == nullptr || m_nCount >= m_nCapacity)
        return false;

    char* name = Strdup(field.c_str());
    UDBValuePair pair;
    switch (type)
    {
    case DB_SQL_TEXT:
        pair = UDBValuePair(name, value.c_str(), true);
        break;
    case DB_BOOL:
        if (value == "true")
            pair = UDBValuePair(name, std::int32_t{1});
        else if (value == "false")
            pair = UDBValuePair(name, std::int32_t{0});
        else
        {
            delete[] name;
            return false;
        }
        break;
    case DB_INT:
        pair = UDBValuePair(name, std::int32_t{IntAtoi(value.c_str())});
        break;
    case DB_FLOAT:
        pair = UDBValuePair(name, static_cast<float>(std::strtod(value.c_str(), nullptr)));
        break;
    case DB_STRING:
        pair = UDBValuePair(name, value.c_str(), raw);
        break;
    default:
        delete[] name;
        return false;
    }
    m_pDBValuePair[m_nCount] = std::move(pair);
    ++m_nCount;
    return true;
}

UDBValuePair* UDBValuePairContainer::GetDBValuePair(std::int32_t& count)
{
    count = m_nCount;
    return m_pDBValuePair;
}

void UDBValuePairContainer::Reset()
{
    if (m_pDBValuePair != nullptr)
    {
        // Names are copies made here (or null in pairs never filled).
        for (std::int32_t i = 0; i < m_nCapacity; ++i)
            delete[] const_cast<char*>(m_pDBValuePair[i].szFieldName);
        delete[] m_pDBValuePair;
        m_pDBValuePair = nullptr;
    }
    m_nCapacity = 0;
    m_nCount = 0;
}

void UDBValuePairContainer::CopyFrom(const UDBValuePairContainer& other)
{
    MakeValuePair(other.m_nCapacity);
    if (m_pDBValuePair == nullptr)
        return;
    for (std::int32_t i = 0; i < other.m_nCount; ++i)
    {
        const UDBValuePair& src = other.m_pDBValuePair[i];
        UDBValuePair& dst = m_pDBValuePair[i];
        dst.szFieldName = Strdup(src.szFieldName);
        dst.tType = src.tType;
        dst.szValue = src.szValue;
        dst.nBlobLen = src.nBlobLen;
        switch (src.tType)
        {
        case DB_BOOL:
        case DB_SHORT:
        case DB_INT:
        case DB_FLOAT:
        case DB_DOUBLE:
            std::memcpy(&dst.uValue, &src.uValue, 4);
            break;
        case DB_INT64:
        case DB_BLOB:
            std::memcpy(&dst.uValue, &src.uValue, 8);
            break;
        default:
            // Text values travel in szValue, copied above.
            break;
        }
    }
    m_nCount = other.m_nCount;
}
