#include "UEncryptor.h"

#include <crypt.h>

#include <cstring>
#include <memory>
#include <string.h>

namespace
{
constexpr char kPrefix[] = "$6$";
constexpr char kRoundsTag[] = "rounds=";
constexpr size_t kMaxSalt = 16;
constexpr size_t kHashLength = 86;
// The least rounds libxcrypt accepts; it refuses a setting below.
constexpr unsigned long kMinRounds = 1000;

// Reads the rounds of a form's optional "rounds=N$" part after "$6$" and
// moves `p` past it. False when the part is there but is no positive number
// without leading zeros ending in '$'; a number past the limit reads as
// limit + 1.
bool ReadRounds(const char*& p, unsigned long& rounds)
{
    rounds = 5000; // the algorithm's own when the form names none
    if (std::strncmp(p, kRoundsTag, sizeof(kRoundsTag) - 1) != 0)
        return true;
    p += sizeof(kRoundsTag) - 1;
    if (*p < '1' || *p > '9')
        return false;
    rounds = 0;
    while (*p >= '0' && *p <= '9')
    {
        if (rounds <= UEncryptor::kMaxRounds)
            rounds = rounds * 10 + static_cast<unsigned long>(*p - '0');
        ++p;
    }
    if (rounds > UEncryptor::kMaxRounds)
        rounds = UEncryptor::kMaxRounds + 1;
    if (*p != '$')
        return false;
    ++p;
    return true;
}

bool IsCryptChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/';
}

// Runs crypt_r and copies its result out before the work area, which then
// holds traces of the password, is wiped.
std::string Hash(const char* clear, const char* setting)
{
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* out = crypt_r(clear, setting, data.get());
    // Failures come back as null or as a short text starting with '*'.
    std::string result = (out != nullptr && out[0] == '$') ? out : "";
    explicit_bzero(data.get(), sizeof(crypt_data));
    return result;
}
} // namespace

UEncryptor::~UEncryptor() = default;

std::string UEncryptor::Encrypt(const char* clear)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // Null random bytes: libxcrypt draws the salt from the system's source.
    if (crypt_gensalt_rn(kPrefix, kRounds, nullptr, 0, setting, sizeof(setting)) == nullptr)
        return std::string();
    std::string stored = Hash(clear != nullptr ? clear : "", setting);
    return IsStoredForm(stored.c_str()) ? stored : std::string();
}

bool UEncryptor::Verify(const char* clear, const char* stored) const
{
    if (stored == nullptr || !IsStoredForm(stored))
        return false;
    const std::string hashed = Hash(clear != nullptr ? clear : "", stored);
    const size_t length = std::strlen(stored);
    // The length of a well-formed form is no secret; the bytes are.
    if (hashed.size() != length)
        return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < length; ++i)
        diff |= static_cast<unsigned char>(hashed[i] ^ stored[i]);
    return diff == 0;
}

bool UEncryptor::IsStoredForm(const char* stored)
{
    if (stored == nullptr || std::strncmp(stored, kPrefix, sizeof(kPrefix) - 1) != 0)
        return false;
    const char* p = stored + sizeof(kPrefix) - 1;
    unsigned long rounds = 0;
    if (!ReadRounds(p, rounds) || rounds < kMinRounds || rounds > kMaxRounds)
        return false;
    size_t salt = 0;
    while (p[salt] != '\0' && p[salt] != '$')
    {
        if (!IsCryptChar(p[salt]) || ++salt > kMaxSalt)
            return false;
    }
    if (salt == 0 || p[salt] != '$')
        return false;
    p += salt + 1;
    size_t hash = 0;
    while (p[hash] != '\0')
    {
        if (!IsCryptChar(p[hash]))
            return false;
        ++hash;
    }
    return hash == kHashLength;
}

bool UEncryptor::AsksTooManyRounds(const char* stored)
{
    if (stored == nullptr || std::strncmp(stored, kPrefix, sizeof(kPrefix) - 1) != 0)
        return false;
    const char* p = stored + sizeof(kPrefix) - 1;
    unsigned long rounds = 0;
    return ReadRounds(p, rounds) && rounds > kMaxRounds;
}
