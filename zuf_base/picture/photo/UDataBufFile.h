#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// A read-only file view over bytes in memory (not owned).
class ZUF_BASE_EXPORT UDataBufFile
{
public:
    UDataBufFile(const unsigned char* data, uint64_t size);
    virtual ~UDataBufFile() = default;

    // Starts over at the beginning.
    virtual bool Open();
    // Copies at most the bytes left and advances; returns the count.
    virtual int32_t Read(unsigned char* destination, uint32_t count);
    // origin 0: from the start, 1: from the current position, 2: from the
    // end; the result is clamped to 0 ... size and returned.
    virtual int64_t Seek(int64_t offset, int16_t origin);
    virtual int64_t SeekToBegin();
    virtual int64_t SeekToEnd();

    int64_t GetLength() const { return int64_t(m_nSize); }

private:
    const unsigned char* m_pData;
    uint64_t m_nSize;
    uint64_t m_nPosition;
};
