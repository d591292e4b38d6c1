#include "UPersistTreeStringData.h"

#include "UString.h"

#include <cstring>

namespace
{
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}
} // namespace

UPersistTreeStringData::UPersistTreeStringData() : UPersistTreeData(DB_CHAR_ARRAY), m_szValue(nullptr) {}

UPersistTreeStringData::UPersistTreeStringData(const UPersistTreeStringData& other)
    : UPersistTreeData(other), m_szValue(CopyText(other.m_szValue))
{
}

UPersistTreeStringData& UPersistTreeStringData::operator=(const UPersistTreeStringData& other)
{
    if (this != &other)
    {
        UPersistTreeData::operator=(other);
        AppendValue(other.m_szValue);
    }
    return *this;
}

UPersistTreeStringData::~UPersistTreeStringData() { delete[] m_szValue; }

void UPersistTreeStringData::AppendValue(const UString& text) { AppendValue(text.CStr()); }

void UPersistTreeStringData::AppendValue(const char* text)
{
    // Copy first: the text may be our own buffer.
    char* copy = CopyText(text);
    delete[] m_szValue;
    m_szValue = copy;
}

const char* UPersistTreeStringData::GetStringValue() const { return m_szValue; }
