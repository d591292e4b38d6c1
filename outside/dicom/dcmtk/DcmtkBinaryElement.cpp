/*
 * Serves a byte value in chunks cut to its length, read through the arena's file cache in the
 * file's byte order.
 */
#include "DcmtkBinaryElement.h"

#include <algorithm>

DcmtkBinaryElement::DcmtkBinaryElement(DcmtkArena& arena, DcmElement* element)
    : DcmtkElementCore(arena, element, DcmFrmDataStruct::kValueBinary, false)
{
}

uint32_t DcmtkBinaryElement::GetLength() const
{
    return m_pElement->getLength();
}

bool DcmtkBinaryElement::ReadChunk(unsigned char* buffer, uint32_t size, uint32_t& count, uint32_t offset)
{
    return ReadValueChunk(m_pElement, m_Arena, GetLength(), buffer, size, count, offset);
}

bool DcmtkBinaryElement::ReadValueChunk(DcmElement* element, DcmtkArena& arena, uint32_t length,
                                        unsigned char* buffer, uint32_t size, uint32_t& count, uint32_t offset)
{
    // The count stays 0 on failure; a read at or past the end fails too.
    count = 0;
    if (buffer == nullptr || size == 0 || offset >= length)
        return false;
    // The offset is below the length here, so the subtraction cannot wrap: length 10, offset 8,
    // size 4 takes 2.
    const uint32_t take = std::min(size, length - offset);
    if (element->getPartialValue(buffer, offset, take, arena.FileCache(), arena.FileByteOrder()).bad())
        return false;
    count = take;
    return true;
}
