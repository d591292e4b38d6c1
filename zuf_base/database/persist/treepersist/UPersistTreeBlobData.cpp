/*
 * Keeps a private heap copy of a byte block together with its length. Copy construction and
 * assignment both go through AppendValue, so it alone replaces the buffer and the length that
 * GetBlobValue hands out.
 */
#include "UPersistTreeBlobData.h"

#include "UException.h"

#include <cstring>

UPersistTreeBlobData::UPersistTreeBlobData() : UPersistTreeData(DB_BLOB), m_pValue(nullptr), m_nLength(0) {}

UPersistTreeBlobData::UPersistTreeBlobData(const UPersistTreeBlobData& other)
    : UPersistTreeData(other), m_pValue(nullptr), m_nLength(0)
{
    // AppendValue frees the current buffer, so m_pValue has to be null before this call.
    AppendValue(other.m_pValue, other.m_nLength);
}

UPersistTreeBlobData& UPersistTreeBlobData::operator=(const UPersistTreeBlobData& other)
{
    if (this != &other)
    {
        UPersistTreeData::operator=(other);
        AppendValue(other.m_pValue, other.m_nLength);
    }
    return *this;
}

UPersistTreeBlobData::~UPersistTreeBlobData() { delete[] m_pValue; }

void UPersistTreeBlobData::AppendValue(const void* bytes, int32_t n_len)
{
    if (n_len < 0)
    {
        ZUF_ASSERT_MSG(n_len >= 0, "a byte block cannot have a negative length");
        n_len = 0;
    }
    unsigned char* copy = nullptr;
    if (bytes != nullptr && n_len > 0)
    {
        // Copy first: the bytes may be our own buffer.
        copy = new unsigned char[static_cast<size_t>(n_len)];
        std::memcpy(copy, bytes, static_cast<size_t>(n_len));
    }
    else
    {
        // Null bytes with a length of 5 are stored as length 0, so a null buffer goes with a zero
        // length.
        n_len = 0;
    }
    delete[] m_pValue;
    m_pValue = copy;
    m_nLength = n_len;
}

const unsigned char* UPersistTreeBlobData::GetBlobValue(int32_t& length) const
{
    length = m_nLength;
    return m_pValue;
}
