// The font folder's "fontconfig.txt".

#include "UFontConfig.h"

#include "CaptureLogOutput.h"
#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
constexpr size_t kBuffer = UFontConfig::kNameBufferSize;

std::string Family(const UFontConfig& config, const std::string& prefix)
{
    char out[kBuffer];
    config.GetFamilyName(prefix.c_str(), out);
    return out;
}

std::string Alias(const UFontConfig& config, const std::string& family)
{
    char out[kBuffer];
    config.GetAlias(family.c_str(), out);
    return out;
}

// A configuration read from a folder whose "fontconfig.txt" holds the text.
UFontConfig ConfigOf(const std::string& text)
{
    ScopedTempDir dir;
    WriteFileIn(dir / "fontconfig.txt", text);
    UFontConfig config;
    config.ReadFontConfig(dir.Path().c_str());
    return config;
}

struct Lookup
{
    const char* prefix;
    const char* family; // expected GetFamilyName
    const char* alias;  // expected GetAlias of `family`
};

void ExpectLookups(const UFontConfig& config, const std::vector<Lookup>& lookups)
{
    for (const Lookup& l : lookups)
    {
        SCOPED_TRACE(l.prefix);
        EXPECT_EQ(Family(config, l.prefix), l.family);
        EXPECT_EQ(Alias(config, l.family), l.alias);
    }
}
} // namespace

TEST(FontConfig, FixtureWithByteOrderMarkAndCrLf)
{
    UFontConfig config;
    config.ReadFontConfig((std::string(TEST_DATA_DIR) + "/font").c_str());
    ExpectLookups(config, {
                              {"DEJAVU", "DejaVu Sans", "Sans"},
                              {"dejavu", "DejaVu Sans", "Sans"},
                              // Text around the braces is ignored; the first entry of a prefix wins.
                              {"song", "SimSun", "\xcb\xce\xcc\xe5"},
                              {"Spaced", " Spaced Family", " Spaced Alias"},
                              // Before the marker and on the marker line: no entries.
                              {"Ignored", "Ignored", "Ignored"},
                              {"OnMarker", "OnMarker", "OnMarker"},
                          });
    // Names begin with the space that follows the comma.
    EXPECT_EQ(Alias(config, "Spaced Family"), "Spaced Family");
}

TEST(FontConfig, EntryLayoutsAndDamagedEntries)
{
    struct Case
    {
        const char* what;
        std::string body; // the lines after the marker line
        std::vector<Lookup> lookups;
        int warnings;
    };
    const std::string marker = "# FontConfig\n";
    const Case cases[] = {
        {"one-character fields", "{a,b,c}\n", {{"a", "b", "c"}}, 0},
        {"closing search starts at the field's second character", "{,,,,,,}\n", {{",", ",", ",,"}}, 0},
        {"both braces in one line", "{a,b,c\n}\n{p,q,r}\n", {{"a", "a", "a"}, {"p", "q", "r"}}, 0},
        {"missing second comma", "{a,b}\n{p,q,r}\n", {{"a", "a", "a"}, {"p", "q", "r"}}, 1},
        {"closing brace before the opening one", "}x{a,b,c\n{p,q,r}\n", {{"a", "a", "a"}, {"p", "q", "r"}}, 1},
        {"empty prefix", "{,b,c}\n{p,q,r}\n", {{"", "", ""}, {"p", "q", "r"}}, 1},
        {"last line without line end", "{p,q,r}", {{"p", "q", "r"}}, 0},
        {"a lone CR does not end a line", "{a,b,c}\r{p,q,r}\n", {{"a", "b", "c"}, {"p", "p", "p"}}, 0},
        {"prefix matches ignore case, family too", "{Mixed,Fam,Al}\n", {{"mIXED", "Fam", "Al"}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedCaptureLog log;
        const UFontConfig config = ConfigOf(marker + c.body);
        ExpectLookups(config, c.lookups);
        EXPECT_EQ(static_cast<int>(log.LinesOf("zuvavir.zuf.base").size()), c.warnings);
    }
}

TEST(FontConfig, MarkerIsNeeded)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"no marker", "{a,b,c}\n", false},
        {"marker in the middle of a line", "xxFontConfigxx\n{a,b,c}\n", true},
        {"marker case matters", "fontconfig file\n{a,b,c}\n", false},
        {"marker alone with a line end", "FontConfig\n{a,b,c}\n", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Family(ConfigOf(c.text), "a"), c.read ? "b" : "a");
    }
}

TEST(FontConfig, NoFileNoFolderMeansNoEntries)
{
    UFontConfig config;
    config.ReadFontConfig(nullptr);
    config.ReadFontConfig("");
    ScopedTempDir empty;
    config.ReadFontConfig(empty.Path().c_str());
    config.ReadFontConfig(std::string(300, 'd').c_str());
    EXPECT_EQ(Family(config, "Any"), "Any");
    EXPECT_EQ(Alias(config, "Any"), "Any");

    char out[kBuffer] = "unchanged";
    config.GetFamilyName(nullptr, out);
    EXPECT_STREQ(out, "");
    config.GetAlias("x", nullptr); // nothing to write into
}

TEST(FontConfig, ReadingAppendsAndCopiesKeepTheEntries)
{
    ScopedTempDir a;
    ScopedTempDir b;
    WriteFileIn(a / "fontconfig.txt", "FontConfig\n{p,First,F}\n");
    WriteFileIn(b / "fontconfig.txt", "FontConfig\n{p,Second,S}\n{q,Q,R}\n");
    UFontConfig config;
    config.ReadFontConfig(a.Path().c_str());
    config.ReadFontConfig(b.Path().c_str());
    UFontConfig copy(config);
    UFontConfig assigned;
    assigned = config;
    for (const UFontConfig* c : {&config, &copy, &assigned})
        ExpectLookups(*c, {{"p", "First", "F"}, {"q", "Q", "R"}});
}

// A line holds at most 255 bytes, its line feed included; the rest of a
// longer line is dropped, never read as a line of its own.
TEST(FontConfig, LongLinesAreCut)
{
    const std::string marker = "FontConfig\n";
    auto entryLine = [](size_t length) {
        // "{p,<family>,a}\n" of exactly `length` bytes.
        return "{p," + std::string(length - 7, 'F') + ",a}\n";
    };
    struct Case
    {
        const char* what;
        std::string line;
        bool entry;
    };
    const Case cases[] = {
        {"255 bytes with its line feed", entryLine(255), true},
        {"256 bytes: only the line feed is cut", entryLine(256), true},
        {"257 bytes: the closing brace is cut", entryLine(257), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScopedCaptureLog log;
        const UFontConfig config = ConfigOf(marker + c.line + "{q,Q,R}\n");
        EXPECT_EQ(Family(config, "p"), c.entry ? std::string(c.line.size() - 7, 'F') : "p");
        EXPECT_EQ(Family(config, "q"), "Q");
    }

    // The tail of a long line may look like an entry; it is not one.
    ScopedCaptureLog log;
    const UFontConfig config = ConfigOf(marker + std::string(300, ' ') + "{tail,T,A}\n{q,Q,R}\n");
    EXPECT_EQ(Family(config, "tail"), "tail");
    EXPECT_EQ(Family(config, "q"), "Q");
    const auto lines = log.LinesOf("zuvavir.zuf.base");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("line 2 is longer than 255 bytes"), std::string::npos) << lines[0].text;

    // A long marker line is searched in its first 255 bytes only.
    EXPECT_EQ(Family(ConfigOf(std::string(255, '-') + "FontConfig\n{q,Q,R}\n"), "q"), "q");
    // A long last line without a line end, cut the same way.
    EXPECT_EQ(Family(ConfigOf(marker + "{q,Q,R}" + std::string(400, 'x')), "q"), "Q");
}

// Answers hold at most 255 bytes and a terminator: nothing is written past
// the caller's 256-byte buffer.
TEST(FontConfig, LongNamesAreCut)
{
    const UFontConfig config = ConfigOf("FontConfig\n{p,Family,Alias}\n");
    const std::string longName(400, 'n');
    for (const bool alias : {false, true})
    {
        SCOPED_TRACE(alias ? "GetAlias" : "GetFamilyName");
        std::vector<char> out(kBuffer + 64, '#');
        if (alias)
            config.GetAlias(longName.c_str(), out.data());
        else
            config.GetFamilyName(longName.c_str(), out.data());
        EXPECT_EQ(std::string(out.data()), std::string(255, 'n'));
        EXPECT_EQ(std::string(out.begin() + kBuffer, out.end()), std::string(64, '#'));
    }
}
