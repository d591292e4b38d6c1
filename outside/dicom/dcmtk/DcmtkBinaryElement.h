#pragma once

#include "BinaryElement.h"
#include "DcmtkElementCore.h"

// An element of bytes; values stay in the file until read.
class DcmtkBinaryElement : public DcmtkElementCore<DcmFrmDataStruct::BinaryElement>
{
public:
    DcmtkBinaryElement(DcmtkArena& arena, DcmElement* element);

    uint32_t GetLength() const override;
    bool ReadChunk(unsigned char* buffer, uint32_t size, uint32_t& count, uint32_t offset) override;

    // A chunk of the `length` bytes of `element`'s value, as the file holds
    // them; shared with the pixel data.
    static bool ReadValueChunk(DcmElement* element, DcmtkArena& arena, uint32_t length, unsigned char* buffer,
                               uint32_t size, uint32_t& count, uint32_t offset);
};
