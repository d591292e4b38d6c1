#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// XXTEA over byte blocks and texts with a key made from a pass phrase (the
// first 16 characters of its upper-case MD5 digest). There is no default
// pass phrase here: an empty one is a pass phrase like any other.
class ZUF_BASE_EXPORT UTeaCrypt
{
public:
    // The count bytes, zero padded to a multiple of 4, as one block; *out is
    // a new buffer (delete[]) of *outLength bytes. False for null bytes or
    // pass phrase, or a count below 1.
    static bool Encrypt(const unsigned char* data, int32_t count, const char* passPhrase, unsigned char** out,
                        int32_t* outLength);
    static bool Decrypt(const unsigned char* data, int32_t count, const char* passPhrase, unsigned char** out,
                        int32_t* outLength);
    // The Base64 text of the enciphered text; true when it is not empty.
    static bool Encrypt(const std::string& text, const char* passPhrase, std::string& out);
    // The deciphered bytes of the Base64 text up to the first NUL; true when
    // they are not empty.
    static bool Decrypt(const std::string& base64, const char* passPhrase, std::string& out);

    UTeaCrypt() = delete;
};
