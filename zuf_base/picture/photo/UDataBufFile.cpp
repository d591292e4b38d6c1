/*
 * Lets code that reads files work on a block of memory. Read and Seek keep the position within 0
 * and the size, so the bytes left never wrap below zero; null data counts as size 0.
 */
#include "UDataBufFile.h"

#include <cstring>

UDataBufFile::UDataBufFile(const unsigned char* data, uint64_t size)
    : m_pData(data), m_nSize(data == nullptr ? 0 : size), m_nPosition(0)
{
}

bool UDataBufFile::Open()
{
    m_nPosition = 0;
    return true;
}

int32_t UDataBufFile::Read(unsigned char* destination, uint32_t count)
{
    uint64_t left = m_nSize - m_nPosition;
    uint64_t n = count < left ? count : left;
    // The count is returned as a signed 32-bit number, so one call copies no more than that can
    // express.
    if (n > uint64_t(INT32_MAX))
        n = INT32_MAX;
    if (n > 0)
        std::memcpy(destination, m_pData + m_nPosition, size_t(n));
    m_nPosition += n;
    return int32_t(n);
}

int64_t UDataBufFile::Seek(int64_t offset, int16_t origin)
{
    int64_t base = origin == 1 ? int64_t(m_nPosition) : origin == 2 ? int64_t(m_nSize) : 0;
    int64_t position = 0;
    // A sum that overflows goes to the end the offset points to. Otherwise, with size 100 and
    // position 90, moving on by 20 gives 100.
    if (__builtin_add_overflow(base, offset, &position))
        position = offset < 0 ? 0 : int64_t(m_nSize);
    if (position < 0)
        position = 0;
    if (uint64_t(position) > m_nSize)
        position = int64_t(m_nSize);
    m_nPosition = uint64_t(position);
    return position;
}

int64_t UDataBufFile::SeekToBegin()
{
    return Seek(0, 0);
}

int64_t UDataBufFile::SeekToEnd()
{
    return Seek(0, 2);
}
