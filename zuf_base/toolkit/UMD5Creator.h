#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// MD5 message digest (RFC 1321) of a memory block, a text or a whole file,
// written as 32 hexadecimal characters and a terminating zero (33 bytes).
class ZUF_BASE_EXPORT UMD5Creator
{
public:
    // Digest of `length` bytes; false (buffer untouched) when outSize < 33.
    bool Encrypt(const void* data, uint32_t length, char* out, uint32_t outSize, bool lowerCase = false);
    // Digest of the text without its terminator, upper case.
    bool Encrypt(const char* text, char* out, uint32_t outSize);
    // Digest of the file's contents, upper case.
    bool FileMD5Sig(const char* path, char* out, uint32_t outSize);

    // The 16 raw digest bytes of a memory block (used where a binary key is
    // derived from a pass phrase).
    static void Digest(const void* data, uint32_t length, unsigned char digest[16]);

private:
    struct MD5_CTX
    {
        uint32_t state[4];
        uint32_t count[2]; // bit count, low word first
        unsigned char buffer[64];
    };
    static_assert(sizeof(MD5_CTX) == 88, "MD5 state layout");

    static void MD5Init(MD5_CTX* ctx);
    static void MD5Update(MD5_CTX* ctx, const unsigned char* input, uint32_t length);
    static void MD5Final(unsigned char digest[16], MD5_CTX* ctx);
    static void Transform(uint32_t state[4], const unsigned char block[64]);
    static void ToHex(const unsigned char digest[16], char* out, bool lowerCase);
};
