// The helpers for SQL function bodies and the GBK-aware LIKE matcher, checked
// against SQLite's own LIKE where both apply (ASCII text).

#include "UDBSession.h"
#include "UDBUserDefineFunc.h"

#include "ScopedGbkCodePage.h"
#include "SqliteTestDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

namespace
{
// The bytes of `s` and a terminator in a heap block of exactly that size, so
// that a read past the terminator is caught by the address sanitizer.
std::vector<unsigned char> Exact(const std::string& s)
{
    std::vector<unsigned char> bytes(s.begin(), s.end());
    bytes.push_back(0);
    bytes.shrink_to_fit();
    return bytes;
}

bool IsLike(const std::string& pattern, const std::string& text, bool b_case_folded = true)
{
    const std::vector<unsigned char> p = Exact(pattern);
    const std::vector<unsigned char> t = Exact(text);
    return UDBUserDefineFunc::DBIsLike(p.data(), t.data(), b_case_folded);
}

// SQLite's answer to "text LIKE pattern ESCAPE '!'".
class SqliteLike
{
public:
    SqliteLike()
    {
        if (sqlite3_prepare_v2(m_Db.Handle(), "SELECT ?1 LIKE ?2 ESCAPE '!';", -1, &m_pStmt, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sqlite3_errmsg(m_Db.Handle());
    }
    ~SqliteLike() { sqlite3_finalize(m_pStmt); }
    SqliteLike(const SqliteLike&) = delete;
    SqliteLike& operator=(const SqliteLike&) = delete;

    bool operator()(const std::string& pattern, const std::string& text)
    {
        sqlite3_reset(m_pStmt);
        sqlite3_bind_text(m_pStmt, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(m_pStmt, 2, pattern.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(m_pStmt), SQLITE_ROW);
        return sqlite3_column_int(m_pStmt, 0) != 0;
    }

private:
    SqliteTestDb m_Db;
    sqlite3_stmt* m_pStmt = nullptr;
};

// A pattern of literal characters, wildcards and escapes; an escape is always
// followed by a character (a trailing escape is malformed for SQLite).
std::string RandomPattern(std::mt19937& rng)
{
    static const std::string kLiterals = "abAB!%_";
    std::uniform_int_distribution<int> length(0, 7);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<size_t> literal(0, kLiterals.size() - 1);
    std::uniform_int_distribution<int> letter(0, 3);
    std::string pattern;
    for (int i = length(rng); i > 0; --i)
    {
        const int k = kind(rng);
        if (k < 2)
            pattern += '%';
        else if (k < 4)
            pattern += '_';
        else if (k < 5)
            pattern += std::string("!") + kLiterals[literal(rng)];
        else
            pattern += "abAB"[letter(rng)];
    }
    return pattern;
}

std::string RandomText(std::mt19937& rng)
{
    static const std::string kChars = "abABab!%_";
    std::uniform_int_distribution<int> length(0, 8);
    std::uniform_int_distribution<size_t> pick(0, kChars.size() - 1);
    std::string text;
    for (int i = length(rng); i > 0; --i)
        text += kChars[pick(rng)];
    return text;
}

// Runs `body` as a one-argument SQL function "f" on an in-memory database
// and gives the text result of "SELECT f(<argument>)".
using TextBody = std::string (*)(sqlite3_value* value);

std::string CallWithArgument(TextBody body, const std::string& argument)
{
    SqliteTestDb db;
    auto trampoline = [](sqlite3_context* context, int, sqlite3_value** values)
    {
        const std::string result = reinterpret_cast<TextBody>(sqlite3_user_data(context))(values[0]);
        sqlite3_result_text(context, result.c_str(), -1, SQLITE_TRANSIENT);
    };
    EXPECT_EQ(sqlite3_create_function(db.Handle(), "f", 1, SQLITE_UTF8, reinterpret_cast<void*>(body), trampoline,
                                      nullptr, nullptr),
              SQLITE_OK);
    const std::vector<std::string> rows = db.Column("SELECT f(" + argument + ");");
    return rows.empty() ? std::string("(no row)") : rows.front();
}

// Sessions store UTF-8 text when this process-wide switch is set.
class ScopedToUtf8
{
public:
    explicit ScopedToUtf8(bool on) : m_bSaved(UDBSession::m_bToUTF8) { UDBSession::m_bToUTF8 = on; }
    ~ScopedToUtf8() { UDBSession::m_bToUTF8 = m_bSaved; }
    ScopedToUtf8(const ScopedToUtf8&) = delete;
    ScopedToUtf8& operator=(const ScopedToUtf8&) = delete;

private:
    bool m_bSaved;
};
} // namespace

TEST(DBIsLikeTest, AgreesWithSqliteLikeOnRandomAsciiPatterns)
{
    SqliteLike sqlite_like;
    std::mt19937 rng(20240518);
    int matches = 0;
    const int kCases = 4000;
    for (int i = 0; i < kCases; ++i)
    {
        const std::string pattern = RandomPattern(rng);
        const std::string text = RandomText(rng);
        const bool expected = sqlite_like(pattern, text);
        matches += expected ? 1 : 0;
        ASSERT_EQ(IsLike(pattern, text, true), expected) << "pattern '" << pattern << "' text '" << text << "'";
        ASSERT_EQ(IsLike(pattern, text, false), expected) << "pattern '" << pattern << "' text '" << text << "'";
    }
    // Both answers must be well represented, or the comparison proves little.
    EXPECT_GT(matches, kCases / 20);
    EXPECT_LT(matches, kCases - kCases / 20);
}

TEST(DBIsLikeTest, PatternCases)
{
    const struct
    {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"abc%", "ABCdef", true},
        {"abc%", "abc", true},
        {"abc%", "ab", false},
        {"a_c", "abc", true},
        {"a_c", "ac", false},
        {"100!%", "100%", true},
        {"100!%", "1000", false},
        {"", "", true},
        {"", "a", false},
        {"%", "", true},
        {"%_", "", false},
        {"%!_", "a_", true},
        {"%!_", "ab", false},
        {"a!!b", "a!b", true},
        {"%!", "a", false}, // an escape with nothing after it, behind '%'
        {"%B%", "xxbyy", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsLike(c.pattern, c.text), c.match) << "pattern '" << c.pattern << "' text '" << c.text << "'";
        EXPECT_EQ(IsLike(c.pattern, c.text, false), c.match) << "pattern '" << c.pattern << "' text '" << c.text << "'";
    }
}

TEST(DBIsLikeTest, TwoByteGbkCharactersCountAsOne)
{
    // GBK: \xD6\xD0 and \xCE\xC4 are two Chinese characters; \x81\x41 is a
    // character whose trail byte is the code of 'A', \x81\x61 one whose
    // trail byte is 'a'.
    const struct
    {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"_", "\xD6\xD0", true},
        {"__", "\xD6\xD0", false},
        {"_\xCE\xC4", "\xD6\xD0\xCE\xC4", true},
        {"\xD6\xD0_", "\xD6\xD0\xCE\xC4", true},
        {"\xD6\xD0", "\xD6\xD0\xCE\xC4", false},
        {"%\xCE\xC4", "ab\xD6\xD0\xCE\xC4", true},
        {"%\xD6\xD0%", "x\xD6\xD0y", true},
        {"a_b", "a\xD6\xD0" "b", true},
        {"a__b", "a\xD6\xD0" "b", false},
        // Two-byte characters compare exactly: their trail bytes are not
        // letters to fold, and no letter of the pattern matches inside one.
        {"\x81\x41", "\x81\x61", false},
        {"%a", "\x81\x61", false},
        {"%A%", "\x81\x41", false},
        {"_a", "\x81\x61" "A", true},
        {"!\xD6\xD0", "\xD6\xD0", true},
        {"%!\xD6\xD0", "a\xD6\xD0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLike(c.pattern, c.text), c.match) << "pattern '" << c.pattern << "' text '" << c.text << "'";
}

TEST(DBIsLikeTest, LeadByteBeforeTheEndIsOneCharacterAndNothingIsReadPastIt)
{
    // A byte above 0x80 that ends the text has no trail byte: it is read as a
    // character of its own, never together with the terminator.
    const struct
    {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"\x81", "\x81", true},
        {"_", "\x81", true},
        {"__", "\x81", false},
        {"a_", "A\xC4", true},
        {"a\xC4", "A\xC4", true},
        {"%\xC4", "ab\xC4", true},
        {"%", "\xC4", true},
        {"\xD6\xD0", "\xD6", false},
        {"\xD6", "\xD6\xD0", false},
        {"%\xD6", "\xD6\xD0", false},
        {"!\xC4", "\xC4", true},
        {"\xD6\xD0%\xC4", "\xD6\xD0xy\xC4", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLike(c.pattern, c.text), c.match) << "pattern '" << c.pattern << "' text '" << c.text << "'";
}

TEST(DBIsLikeTest, MissingPatternOrTextCountsAsEmpty)
{
    const unsigned char empty[] = "";
    const unsigned char a[] = "a";
    const unsigned char any[] = "%";
    EXPECT_TRUE(UDBUserDefineFunc::DBIsLike(nullptr, nullptr, true));
    EXPECT_TRUE(UDBUserDefineFunc::DBIsLike(nullptr, empty, true));
    EXPECT_FALSE(UDBUserDefineFunc::DBIsLike(nullptr, a, true));
    EXPECT_TRUE(UDBUserDefineFunc::DBIsLike(any, nullptr, false));
    EXPECT_FALSE(UDBUserDefineFunc::DBIsLike(a, nullptr, false));
}

TEST(DBIsLikeTest, UpperToLowerTableFoldsOnlyAsciiCapitals)
{
    for (int b = 0; b < 256; ++b)
    {
        const int expected = (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b;
        EXPECT_EQ(UDBUserDefineFunc::DBUpperToLower[b], expected) << b;
    }
}

TEST(DBUserDefineFuncTest, ArgumentValues)
{
    ScopedToUtf8 plain(false);
    const TextBody text = [](sqlite3_value* v) { return "[" + UDBUserDefineFunc::GetDBTextValue(v) + "]"; };
    const TextBody int32 = [](sqlite3_value* v) { return std::to_string(UDBUserDefineFunc::GetDBIntValue(v)); };
    const TextBody int64 = [](sqlite3_value* v) { return std::to_string(UDBUserDefineFunc::GetDBInt64Value(v)); };
    const TextBody blob = [](sqlite3_value* v)
    { return std::string(static_cast<const char*>(UDBUserDefineFunc::GetDBBlobValue(v)), 3); };
    const struct
    {
        const char* name;
        TextBody body;
        const char* argument;
        const char* result;
    } cases[] = {
        {"text", text, "'abc'", "[abc]"},
        {"text of NULL", text, "NULL", "[]"},
        {"text of a number", text, "12", "[12]"},
        {"int", int32, "42", "42"},
        {"int keeps the low 32 bits", int32, "4294967301", "5"},
        {"int of a text", int32, "'17'", "17"},
        {"int64", int64, "4294967301", "4294967301"},
        {"blob", blob, "x'414243'", "ABC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallWithArgument(c.body, c.argument), c.result) << c.name;
}

TEST(DBUserDefineFuncTest, TextValueComesBackInTheCodePageWhenSessionsStoreUtf8)
{
    ScopedGbkCodePage gbk;
    const TextBody text = [](sqlite3_value* v) { return UDBUserDefineFunc::GetDBTextValue(v); };
    {
        ScopedToUtf8 utf8(true);
        // U+4E2D stored as UTF-8 comes back as its GBK bytes.
        EXPECT_EQ(CallWithArgument(text, "'\xE4\xB8\xAD'"), "\xD6\xD0");
    }
    ScopedToUtf8 plain(false);
    EXPECT_EQ(CallWithArgument(text, "'\xE4\xB8\xAD'"), "\xE4\xB8\xAD");
}

TEST(DBUserDefineFuncTest, ResultsReachTheStatement)
{
    SqliteTestDb db;
    auto ints = [](sqlite3_context* context, int, sqlite3_value** values)
    {
        if (UDBUserDefineFunc::GetDBIntValue(values[0]) == 0)
            UDBUserDefineFunc::ReturnDBIntValue(context, -7);
        else
            UDBUserDefineFunc::ReturnDBInt64Value(context, 1LL << 40);
    };
    ASSERT_EQ(sqlite3_create_function(db.Handle(), "g", 1, SQLITE_UTF8, nullptr, ints, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(db.Column("SELECT g(0) || ',' || g(1) || ',' || typeof(g(1));"),
              std::vector<std::string>{"-7,1099511627776,integer"});
}
