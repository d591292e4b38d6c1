/*
 * Passwords are turned into salted SHA-512 crypt strings and checked against them. Make draws a
 * random salt and hashes with it; Matches hashes the candidate with the salt and rounds inside the
 * stored string and compares the results. Both go through the same format check, so a malformed
 * string is neither returned nor accepted. An empty result from Make means failure, and that never
 * matches.
 */
#include "UPWDCredential.h"

#include <crypt.h>
#include <string.h>
#include <sys/random.h>

#include <cstring>
#include <memory>

namespace
{
constexpr char kPrefix[] = "$6$";
constexpr char kRoundsTag[] = "rounds=";
constexpr size_t kSaltBytes = 12; // 16 salt characters
constexpr size_t kMaxSalt = 16;
constexpr size_t kHashLength = 86;
constexpr unsigned long kMinRounds = 1000;

bool IsCryptChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '/';
}

// crypt_r's work area holds traces of the password: it is wiped once the
// result has been copied out.
std::string Hash(const char* clear, const char* setting)
{
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* out = crypt_r(clear, setting, data.get());
    // crypt_r may report failure with a string starting with '*' instead of null, so the first
    // character is checked too.
    std::string result = (out != nullptr && out[0] == '$') ? out : "";
    // explicit_bzero is used because a plain memset just before the release could be optimised
    // away.
    explicit_bzero(data.get(), sizeof(crypt_data));
    return result;
}
} // namespace

std::string UPWDCredential::Make(const char* clear)
{
    unsigned char random[kSaltBytes];
    size_t got = 0;
    while (got < sizeof(random))
    {
        // getrandom may deliver fewer bytes than asked for, so the loop continues behind those
        // already received.
        const ssize_t n = getrandom(random + got, sizeof(random) - got, 0);
        if (n <= 0)
            return std::string();
        got += static_cast<size_t>(n);
    }
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    const char* made = crypt_gensalt_rn(kPrefix, kRounds, reinterpret_cast<const char*>(random), sizeof(random),
                                        setting, sizeof(setting));
    explicit_bzero(random, sizeof(random));
    if (made == nullptr)
        return std::string();
    std::string stored = Hash(clear != nullptr ? clear : "", setting);
    return IsStoredForm(stored.c_str()) ? stored : std::string();
}

bool UPWDCredential::Matches(const char* clear, const char* stored)
{
    if (!IsStoredForm(stored))
        return false;
    // The whole stored string serves as the setting: crypt_r reads the rounds and salt from it and
    // ignores the hash behind them.
    std::string hashed = Hash(clear != nullptr ? clear : "", stored);
    const size_t length = std::strlen(stored);
    // The length of a well-formed form is no secret; its bytes are.
    bool same = hashed.size() == length;
    // Differences are gathered over the full length, so the time taken does not tell where the
    // first one lies.
    unsigned char diff = 0;
    for (size_t i = 0; same && i < length; ++i)
        diff |= static_cast<unsigned char>(hashed[i] ^ stored[i]);
    explicit_bzero(hashed.data(), hashed.size());
    return same && diff == 0;
}

bool UPWDCredential::IsStoredForm(const char* stored)
{
    if (stored == nullptr || std::strncmp(stored, kPrefix, sizeof(kPrefix) - 1) != 0)
        return false;
    const char* p = stored + sizeof(kPrefix) - 1;
    // The scheme's default when the string has no rounds field.
    unsigned long rounds = 5000;
    if (std::strncmp(p, kRoundsTag, sizeof(kRoundsTag) - 1) == 0)
    {
        p += sizeof(kRoundsTag) - 1;
        // Refuses an empty number and leading zeros.
        if (*p < '1' || *p > '9')
            return false;
        rounds = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
        {
            rounds = rounds * 10 + static_cast<unsigned long>(*p - '0');
            // Tested after each digit, so a long run of digits is refused before the value can
            // overflow.
            if (rounds > kMaxRounds)
                return false;
        }
        if (*p++ != '$')
            return false;
    }
    if (rounds < kMinRounds)
        return false;
    size_t salt = 0;
    // Sixteen characters pass; a seventeenth is met with salt at 16 and fails.
    for (; p[salt] != '\0' && p[salt] != '$'; ++salt)
        if (!IsCryptChar(p[salt]) || salt >= kMaxSalt)
            return false;
    if (salt == 0 || p[salt] != '$')
        return false;
    p += salt + 1;
    size_t hash = 0;
    for (; p[hash] != '\0'; ++hash)
        if (!IsCryptChar(p[hash]))
            return false;
    // A 512-bit hash at six bits a character takes 86; a further '$' field has already failed the
    // character test.
    return hash == kHashLength;
}
