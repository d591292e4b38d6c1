#include "UTeaCrypt.h"

#include "EncFileFormat.h"
#include "UBase64.h"

#include <cstring>

namespace
{
bool Run(const unsigned char* data, int32_t count, const char* passPhrase, unsigned char** out,
         int32_t* outLength, bool encipher)
{
    if (data == nullptr || passPhrase == nullptr || count < 1 || out == nullptr || outLength == nullptr ||
        count > INT32_MAX - 3)
        return false;
    uint32_t key[4];
    enc_format::MakeKey(passPhrase, false, key);
    const uint32_t n = enc_format::RoundUp4(static_cast<uint32_t>(count));
    auto* buffer = new unsigned char[n]();
    std::memcpy(buffer, data, static_cast<size_t>(count));
    if (encipher)
        enc_format::Encipher(buffer, n, key);
    else
        enc_format::Decipher(buffer, n, key);
    *out = buffer;
    *outLength = static_cast<int32_t>(n);
    return true;
}
} // namespace

bool UTeaCrypt::Encrypt(const unsigned char* data, int32_t count, const char* passPhrase, unsigned char** out,
                        int32_t* outLength)
{
    return Run(data, count, passPhrase, out, outLength, true);
}

bool UTeaCrypt::Decrypt(const unsigned char* data, int32_t count, const char* passPhrase, unsigned char** out,
                        int32_t* outLength)
{
    return Run(data, count, passPhrase, out, outLength, false);
}

bool UTeaCrypt::Encrypt(const std::string& text, const char* passPhrase, std::string& out)
{
    out.clear();
    unsigned char* enciphered = nullptr;
    int32_t length = 0;
    if (!Encrypt(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int32_t>(text.size()), passPhrase,
                 &enciphered, &length))
        return false;
    out = UBase64::Encode(enciphered, static_cast<uint32_t>(length));
    delete[] enciphered;
    return !out.empty();
}

bool UTeaCrypt::Decrypt(const std::string& base64, const char* passPhrase, std::string& out)
{
    out.clear();
    const std::string bytes = UBase64::Decode(base64);
    unsigned char* plain = nullptr;
    int32_t length = 0;
    if (!Decrypt(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int32_t>(bytes.size()), passPhrase,
                 &plain, &length))
        return false;
    // The padding is zero bytes: the text ends at the first NUL.
    out.assign(reinterpret_cast<const char*>(plain), ::strnlen(reinterpret_cast<const char*>(plain), length));
    delete[] plain;
    return !out.empty();
}
