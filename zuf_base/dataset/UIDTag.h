#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

class UFile;

// The kind of tag every element of one data set carries.
enum IDTAG_TYPE : int32_t
{
    INT_IDTAG = 1,     // a 32-bit signed integer (UIntIDTag)
    STR_IDTAG = 2,     // a NUL-terminated text (UStringIDTag)
    COMBINE_IDTAG = 3, // group and element numbers, 16 bits each (UGroupIDTag)
};

// The key of an element of a tagged data set. Tags are compared only with
// tags of their own kind; the comparisons answer 1 or 0.
class ZUF_BASE_EXPORT UIDTag
{
public:
    virtual ~UIDTag() = default;
    virtual int32_t operator==(const UIDTag& tag) const = 0;
    virtual int32_t operator>(const UIDTag& tag) const = 0;
    virtual int32_t operator<(const UIDTag& tag) const = 0;
    virtual IDTAG_TYPE GetIDType() const = 0;
    // Big-endian, as the data set byte format holds it; 1 or 0.
    virtual int32_t Read(UFile* file) = 0;
    virtual int32_t Write(UFile* file) = 0;
    // The number of bytes Write puts out.
    virtual uint32_t GetLength() const = 0;

protected:
    UIDTag() = default;
    UIDTag(const UIDTag&) = default;
    UIDTag& operator=(const UIDTag&) = default;
};
