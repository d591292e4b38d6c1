#include "EncFileFormat.h"

#include "UEnvironmentConfigParser.h"
#include "UFile.h"
#include "UMD5Creator.h"
#include "USqliteCodec.h"
#include "UZufBaseConfigManager.h"

#include <cstring>
#include <vector>

namespace
{
// Used when the configuration names no pass phrase; files written with it
// can be read only with it.
constexpr const char* kBuiltInPassPhrase = "Zuv#Enc!10";
static_assert(std::char_traits<char>::length(kBuiltInPassPhrase) == 10, "the default pass phrase has 10 characters");

void ToWords(unsigned char* bytes, uint32_t n, std::vector<uint32_t>& words)
{
    words.resize(n / 4);
    for (uint32_t i = 0; i < n / 4; ++i)
        words[i] = uint32_t(bytes[4 * i]) | (uint32_t(bytes[4 * i + 1]) << 8) | (uint32_t(bytes[4 * i + 2]) << 16) |
                   (uint32_t(bytes[4 * i + 3]) << 24);
}

void FromWords(const std::vector<uint32_t>& words, unsigned char* bytes)
{
    for (size_t i = 0; i < words.size(); ++i)
    {
        bytes[4 * i] = static_cast<unsigned char>(words[i]);
        bytes[4 * i + 1] = static_cast<unsigned char>(words[i] >> 8);
        bytes[4 * i + 2] = static_cast<unsigned char>(words[i] >> 16);
        bytes[4 * i + 3] = static_cast<unsigned char>(words[i] >> 24);
    }
}

void Run(unsigned char* bytes, uint32_t n, const uint32_t key[4], bool encipher)
{
    if (n / 4 < 2)
        return;
    std::vector<uint32_t> words;
    ToWords(bytes, n, words);
    const int count = static_cast<int>(words.size());
    xxtea(words.data(), encipher ? count : -count, key);
    FromWords(words, bytes);
}
} // namespace

namespace enc_format
{
std::string DefaultPassPhrase()
{
    const char* configured = UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation("EncryptedFilePassPhrase", true);
    return configured != nullptr && configured[0] != '\0' ? std::string(configured) : std::string(kBuiltInPassPhrase);
}

void MakeKey(const char* passPhrase, bool useDefault, uint32_t key[4])
{
    std::string phrase = passPhrase == nullptr ? std::string() : std::string(passPhrase);
    if (phrase.empty() && useDefault)
        phrase = DefaultPassPhrase();
    char hex[33] = {};
    UMD5Creator md5;
    md5.Encrypt(phrase.data(), static_cast<uint32_t>(phrase.size()), hex, sizeof hex, false);
    // The characters themselves are the key bytes.
    std::vector<uint32_t> words;
    ToWords(reinterpret_cast<unsigned char*>(hex), 16, words);
    std::memcpy(key, words.data(), 16);
}

void Encipher(unsigned char* bytes, uint32_t n, const uint32_t key[4])
{
    Run(bytes, n, key, true);
}

void Decipher(unsigned char* bytes, uint32_t n, const uint32_t key[4])
{
    Run(bytes, n, key, false);
}

int32_t ReadUpTo(UFile& file, unsigned char* buffer, int32_t count)
{
    int32_t total = 0;
    while (total < count)
    {
        const int32_t n = file.Read(buffer + total, count - total);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += n;
    }
    return total;
}
} // namespace enc_format
