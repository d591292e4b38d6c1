// Identifier matching of the disc reader: wildcards, the version part, case
// and the Joliet form, from records shaped as they are on a disc.

#include "ISOIdentifierMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint8_t kPlain = 0;
constexpr uint8_t kJoliet = 0x45;

// A record's identifier: its length byte, then the bytes; in Joliet form
// every character becomes a big-endian 16-bit unit.
std::vector<uint8_t> Record(const std::string& id, bool joliet)
{
    std::vector<uint8_t> out{0};
    for (unsigned char c : id)
    {
        if (joliet)
            out.push_back(0);
        out.push_back(c);
    }
    out[0] = static_cast<uint8_t>(out.size() - 1);
    return out;
}

std::vector<uint8_t> MatchPattern(const std::string& text, bool joliet)
{
    std::vector<uint8_t> rec = Record(text, joliet);
    return {rec.begin() + 1, rec.end()};
}

struct MatchCase
{
    const char* identifier;
    const char* pattern;
    bool matches;
};

const MatchCase kCases[] = {
    {"A.TXT;1", "*.TXT", true},
    {"LONGNAME.TXT;1", "*.TXT", true},
    {"A.TX;1", "*.TXT", false},
    {"AB;1", "A?", false},       // the end of the pattern is compared with the character after 'B'
    {"ABC;1", "A?C", true},
    {"ABD;1", "A?C", false},
    {"README.;1", "*.*", true},
    {"DIR", "*.*", true},
    {"README.;1", "readme.", true}, // letters compare without regard to case
    {"README.;1", "README", false}, // the dot form is the caller's second try
    {"README.;2", "README.", true},  // the version is never compared
    {"ABC", "*", true},             // '*' runs to the end of the identifier
    {"A.B;1", "*", false},
    {"A.B;1", "A.B\\ignored", true}, // '\' ends the pattern with a match
    {"A;1", "A**", true},             // past the identifier only wildcards may remain
    {"A;1", "AB", false},
    {"ABC;1", "AB", false},           // the pattern ends first
    {"A.B;1", "*.B?", true},       // a trailing wildcard needs no character
    {";1", "", true},
};

TEST(ISOIdentifierMatch, PatternCasesInBothNameForms)
{
    for (bool joliet : {false, true})
    {
        for (const MatchCase& c : kCases)
        {
            const std::vector<uint8_t> rec = Record(c.identifier, joliet);
            const std::vector<uint8_t> pat = MatchPattern(c.pattern, joliet);
            EXPECT_EQ(c.matches, MatchFileIdentifier(rec.data(), pat.data(), static_cast<int>(pat.size()),
                                                     joliet ? kJoliet : kPlain, false))
                << c.identifier << " / " << c.pattern << (joliet ? " (Joliet)" : " (plain)");
        }
    }
}

TEST(ISOIdentifierMatch, CaseSensitiveComparisonKeepsLettersApart)
{
    const std::vector<uint8_t> rec = Record("README.;1", false);
    const std::string lower = "readme.";
    EXPECT_FALSE(MatchFileIdentifier(rec.data(), lower.data(), static_cast<int>(lower.size()), kPlain, true));
    EXPECT_TRUE(MatchFileIdentifier(rec.data(), "README.", 7, kPlain, true));
}

TEST(ISOIdentifierMatch, IdentifierIsReadOnlyWithinItsLength)
{
    // The bytes after the recorded length belong to the next record: a name
    // that would match them must not.
    const uint8_t rec[] = {1, 'A', 'B', 'C'};
    EXPECT_FALSE(MatchFileIdentifier(rec, "ABC", 3, kPlain, false));
    EXPECT_TRUE(MatchFileIdentifier(rec, "A", 1, kPlain, false));

    // An odd Joliet length counts whole units only.
    const uint8_t odd[] = {3, 0, 'A', 0, 'B'};
    EXPECT_TRUE(MatchFileIdentifier(odd, MatchPattern("A", true).data(), 2, kJoliet, false));
}

TEST(ISOIdentifierMatch, JolietUnitsAboveAsciiCompareWhole)
{
    // U+4E2D against U+4E2E: the low bytes differ only in one unit.
    const uint8_t rec[] = {4, 0x4E, 0x2D, 0x00, 'A'};
    const uint8_t same[] = {0x4E, 0x2D, 0x00, 'a'};
    const uint8_t other[] = {0x4E, 0x2E, 0x00, 'A'};
    EXPECT_TRUE(MatchFileIdentifier(rec, same, 4, kJoliet, false));
    EXPECT_FALSE(MatchFileIdentifier(rec, other, 4, kJoliet, false));
}

TEST(ISOIdentifierMatch, JolietEscapeBytes)
{
    for (uint8_t b : {0x40, 0x43, 0x45})
        EXPECT_TRUE(IsJolietEscape(b)) << int(b);
    for (uint8_t b : {0x00, 0x2F, 0x41, 0x44, 0x46})
        EXPECT_FALSE(IsJolietEscape(b)) << int(b);
}
} // namespace
