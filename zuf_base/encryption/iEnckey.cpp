#include "iEnckey.h"

#include "EncFileFormat.h"

void iEnckey::SetEncryption(EncryType type)
{
    m_Bytes[0] = enc_format::kMarker0;
    m_Bytes[1] = enc_format::kMarker1;
    m_Bytes[2] = type;
}

bool iEnckey::IsEncryption() const
{
    return m_Bytes[0] == enc_format::kMarker0 && m_Bytes[1] == enc_format::kMarker1;
}
