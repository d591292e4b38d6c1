#include "ISOIdentifierMatch.h"

#include "UException.h"

namespace
{
// Reads the identifier and the pattern unit by unit in either width, so the
// matching walk below is written once for plain and Joliet names.
class Units
{
public:
    Units(const uint8_t* bytes, int length, int width) : m_bytes(bytes), m_count(length / width), m_width(width) {}

    int Count() const { return m_count; }

    uint16_t At(int i) const
    {
        if (m_width == 1)
            return m_bytes[i];
        return static_cast<uint16_t>(m_bytes[2 * i] << 8 | m_bytes[2 * i + 1]);
    }

private:
    const uint8_t* m_bytes;
    int m_count;
    int m_width;
};

uint16_t Fold(uint16_t unit, bool caseSensitive)
{
    if (!caseSensitive && unit >= 'a' && unit <= 'z')
        return static_cast<uint16_t>(unit - 'a' + 'A');
    return unit;
}
} // namespace

bool IsJolietEscape(uint8_t escapeByte)
{
    return escapeByte == 0x40 || escapeByte == 0x43 || escapeByte == 0x45;
}

bool MatchFileIdentifier(const uint8_t* identifier, const void* pattern, int patternLength, uint8_t escapeByte,
                         bool caseSensitive)
{
    ZUF_ASSERT(identifier != nullptr);
    if (identifier == nullptr || (pattern == nullptr && patternLength > 0) || patternLength < 0)
        return false;

    const int width = IsJolietEscape(escapeByte) ? 2 : 1;
    const Units pat(static_cast<const uint8_t*>(pattern), patternLength, width);
    if (pat.Count() == 3 && pat.At(0) == '*' && pat.At(1) == '.' && pat.At(2) == '*')
        return true;

    // The identifier ends at its recorded length or at ';': the version
    // number is never compared.
    const Units all(identifier + 1, identifier[0], width);
    int idLength = 0;
    while (idLength < all.Count() && all.At(idLength) != ';')
        ++idLength;

    int p = 0;
    int i = 0;
    // After '?' or '*' the next pattern character is compared as it stands,
    // even when it is itself a wildcard.
    bool literal = false;
    for (;;)
    {
        if (p == pat.Count())
            return !literal && i == idLength;
        const uint16_t pc = pat.At(p);
        if (literal)
        {
            if (i == idLength || Fold(pc, caseSensitive) != Fold(all.At(i), caseSensitive))
                return false;
            ++p;
            ++i;
            literal = false;
            continue;
        }
        if (pc == '\\')
            return true;
        if (i == idLength)
        {
            for (; p < pat.Count(); ++p)
            {
                const uint16_t rest = pat.At(p);
                if (rest != '*' && rest != '?' && rest != '\\')
                    return false;
            }
            return true;
        }
        if (pc == '?')
        {
            ++i;
            ++p;
            literal = true;
        }
        else if (pc == '*')
        {
            while (i < idLength && all.At(i) != '.')
                ++i;
            if (i == idLength)
                return true;
            ++p;
            literal = true;
        }
        else
        {
            if (Fold(pc, caseSensitive) != Fold(all.At(i), caseSensitive))
                return false;
            ++p;
            ++i;
        }
    }
}
