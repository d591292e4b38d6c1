#pragma once

#include "UBufferHandler.h"
#include "UElement.h"

// A data element whose bytes are held in memory, in a block of the large
// buffer pools. The block is pinned only while its bytes are used.
//
// Streaming write: a body too large for memory is written as a header with
// the announced length (WriteIDTag) and then in pieces (WriteDataBody) that
// add up to it. One such body may be open in the whole process at a time.
class ZUF_BASE_EXPORT USingleElement : public UElement
{
public:
    USingleElement(IDTAG_TYPE kind, const UIDTag* tag, uint32_t length);
    USingleElement(const USingleElement& other);
    USingleElement& operator=(const USingleElement& other);
    ~USingleElement() override;

    // Header and data bytes.
    int32_t Write(UFile* file) override;
    // Reads `length` data bytes (the header is already read); the length
    // must be above 0 and the file must still hold that many bytes.
    int32_t Read(UFile* file) override;
    // Header and data bytes.
    uint32_t GetLength() override { return UElement::GetLength() + m_nLength; }

    // Replaces the tag by a copy, the length by n and the data by a copy of
    // the n bytes; 0 when no buffer was obtained.
    int32_t SetElement(const UIDTag* tag, uint32_t n, const void* data);
    // Copies the length data bytes into `buffer`, which must hold them.
    void GetElementData(void* buffer);
    UBufferHandler* GetBufHandler() { return &m_hBuffer; }

    // Header (tag, n) then the n bytes, in one call.
    static int32_t Write(UFile* file, UIDTag* tag, uint32_t n, const void* data);
    static int32_t WriteIDTag(UFile* file, UIDTag* tag, uint32_t totalLength);
    static int32_t WriteDataBody(UFile* file, const void* data, uint32_t n);

    // For test programs: closes a streaming write that a test left open.
    static void ResetStreamingForTesting();

protected:
    // Gives the element a block of n bytes holding a copy of `data` (zeros
    // when null); false when none was obtained (the old block is kept).
    bool CopyData(const void* data, uint32_t n);

private:
    UBufferHandler m_hBuffer;

    static int32_t mbWriteIDTag;
    static uint32_t mnLeftLength;
};
