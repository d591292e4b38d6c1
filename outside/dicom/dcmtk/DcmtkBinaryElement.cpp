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
    count = 0;
    const uint32_t length = GetLength();
    if (buffer == nullptr || size == 0 || offset >= length)
        return false;
    const uint32_t take = std::min(size, length - offset);
    if (m_pElement->getPartialValue(buffer, offset, take, m_Arena.FileCache(), m_Arena.FileByteOrder()).bad())
        return false;
    count = take;
    return true;
}
