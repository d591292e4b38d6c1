/*
 * Keeps a private copy of a text, or null for no text. Both store overloads and assignment end in
 * the const char* AppendValue, which replaces the buffer.
 */
#include "UPersistTreeStringData.h"

#include "CStringFunctions.h"
#include "UString.h"

#include <cstring>

UPersistTreeStringData::UPersistTreeStringData() : UPersistTreeData(DB_CHAR_ARRAY), m_szValue(nullptr) {}

UPersistTreeStringData::UPersistTreeStringData(const UPersistTreeStringData& other)
    : UPersistTreeData(other), m_szValue(Strdup(other.m_szValue))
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

// Strdup has to allocate with new[], since the buffer is released with delete[] here and in the
// destructor.
void UPersistTreeStringData::AppendValue(const char* text)
{
    // Copy first: the text may be our own buffer.
    char* copy = Strdup(text);
    delete[] m_szValue;
    m_szValue = copy;
}

// The returned pointer is good only until the next store or the object's destruction.
const char* UPersistTreeStringData::GetStringValue() const { return m_szValue; }
