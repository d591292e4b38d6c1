#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// Where a pixel coder collects its result before the caller copies it out.
class ZUF_BASE_EXPORT UCoderMemMng
{
public:
    UCoderMemMng() = default;
    virtual ~UCoderMemMng();

    UCoderMemMng(const UCoderMemMng&) = delete;
    UCoderMemMng& operator=(const UCoderMemMng&) = delete;

    // Appends len bytes; false when they cannot be stored (nothing is added).
    virtual bool Input(const void* data, int32_t len) = 0;
    // Copies everything appended since the last Reset or Clear to dest, which
    // must hold Total() bytes.
    virtual void Output(void* dest) = 0;
    // Forgets the content but keeps the memory for the next result.
    virtual void Reset() = 0;
    // Forgets the content and frees the memory.
    virtual void Clear() = 0;
    // Bytes appended since the last Reset or Clear.
    virtual int32_t Total() const = 0;
};
