#pragma once

#include "DataElement.h"
#include "DicomExport.h"

#include <cstdint>

namespace DcmFrmDataStruct
{
// An element of value type kValueBinary. Large values stay in the file until
// read, so a caller can copy them out in chunks.
class DICOM_EXPORT BinaryElement : public DataElement
{
public:
    ~BinaryElement() override;

    // Bytes of the value.
    virtual uint32_t GetLength() const = 0;
    // The value's bytes as the file holds them (16-bit words of a big-endian
    // file stay big-endian). Copies up to `size` bytes from `offset` into `buffer`; `count` receives
    // how many. True while bytes were read: false at or past the end, for a
    // null buffer or size 0, or when the file cannot be read.
    virtual bool ReadChunk(unsigned char* buffer, uint32_t size, uint32_t& count, uint32_t offset) = 0;

    BinaryElement* ToBinary() override { return this; }
};
} // namespace DcmFrmDataStruct
