#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// The 3-byte head of an encrypted file: the marker 0x03 0x1A and the type.
class ZUF_BASE_EXPORT iEnckey
{
public:
    enum EncryType : unsigned char
    {
        ENC_NONE = 0, // not encrypted
        ENC_HEAD = 1, // marker only, the body is the plain bytes
        ENC_FULL = 2, // the whole body enciphered
    };

    iEnckey() = default;

    void SetEncryption(EncryType type);
    bool IsEncryption() const;
    EncryType EncryptionType() const { return static_cast<EncryType>(m_Bytes[2]); }

    unsigned char* Bytes() { return m_Bytes; }
    const unsigned char* Bytes() const { return m_Bytes; }

private:
    unsigned char m_Bytes[3] = {0, 0, 0};
};
static_assert(sizeof(iEnckey) == 3, "the head is three bytes");
