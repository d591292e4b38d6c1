/*
 * Checks UDcmTextCodec in both directions against tables that pair a character set's bytes with
 * their UTF-8 form. Each row builds a codec from its own character set string, so no state passes
 * between rows. Reads also depend on the kind of text, which decides the characters that end a
 * designation made by an escape sequence. Conversions report failure by their return value and
 * must then leave the caller's output string as it was. Accepted writes are read back through the
 * same codec, which ties the two directions together.
 */
#include "UDcmTextCodec.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Kind = UDcmTextCodec::Kind;

// One read: `bytes` under `charset` as `kind`. A hex escape in a literal takes in every hex digit
// after it, so a byte followed by a digit or a letter from A to F needs the literal split in two.
struct ReadCase
{
    const char* what;
    const char* charset;
    Kind kind;
    std::string bytes;
    bool ok;
    // Left empty in rows that must fail, where it is not compared.
    std::string utf8;
};

// Rows differ in what ends a designation. With ISO 2022 IR 100 first, ESC $)C puts KS X 1001 in G1
// and C8 AB reads as U+D64D (ED 99 8D). In a person name the caret then brings Latin-1 back, so E9
// alone reads as U+00E9 (C3 A9); among plain values the caret changes nothing and a second C8 AB
// gives the same syllable again.
TEST(DcmTextCodecTest, TextsReadThroughTheirCharacterSet)
{
    const ReadCase cases[] = {
        // Korean: every component designates KS X 1001 again, as pydicom
        // writes it.
        {"korean name", "\\ISO 2022 IR 149", Kind::kPersonName,
         "=\x1b$)C\xfb\xf3^\x1b$)C\xd1\xce\xd4\xd7=\x1b$)C\xc8\xab^\x1b$)C\xb1\xe6\xb5\xbf", true,
         "=\xe6\xb4\xaa^\xe5\x90\x89\xe6\xb4\x9e=\xed\x99\x8d^\xea\xb8\xb8\xeb\x8f\x99"},
        // Japanese: half-width katakana in G1, kanji and kana of JIS X 0208
        // in G0; "$^" is one kana, not a delimiter.
        {"japanese name", "ISO 2022 IR 13\\ISO 2022 IR 87", Kind::kPersonName,
         "\xd4\xcf\xc0\xde^\xc0\xdb\xb3=\x1b$B;3ED\x1b(J^\x1b$BB@O:\x1b(J=\x1b$B$d$^$@\x1b(J^\x1b$B$?$m$&\x1b(J", true,
         "\xef\xbe\x94\xef\xbe\x8f\xef\xbe\x80\xef\xbe\x9e^\xef\xbe\x80\xef\xbe\x9b\xef\xbd\xb3=\xe5\xb1\xb1\xe7\x94\xb0^"
         "\xe5\xa4\xaa\xe9\x83\x8e=\xe3\x82\x84\xe3\x81\xbe\xe3\x81\xa0^\xe3\x81\x9f\xe3\x82\x8d\xe3\x81\x86"},
        {"japanese supplementary", "\\ISO 2022 IR 159", Kind::kValues, "\x1b$(D0!\x1b(B", true, "\xe4\xb8\x82"},
        {"chinese in G1", "\\ISO 2022 IR 58", Kind::kValues, "\x1b$)A\xd6\xd0\xce\xc4", true,
         "\xe4\xb8\xad\xe6\x96\x87"},
        {"greek after latin", "ISO 2022 IR 100\\ISO 2022 IR 126", Kind::kValues, "\xe9 \x1b-F\xe1", true,
         "\xc3\xa9 \xce\xb1"},
        {"latin of the first value", "ISO 2022 IR 100", Kind::kValues, "M\xfcller", true, "M\xc3\xbcller"},
        // Delimiters designate the first value's sets again: after them a
        // Latin-1 byte is Latin-1, not half a Korean character.
        {"caret resets a name", "ISO 2022 IR 100\\ISO 2022 IR 149", Kind::kPersonName, "\x1b$)C\xc8\xab^\xe9", true,
         "\xed\x99\x8d^\xc3\xa9"},
        {"equals resets a name", "ISO 2022 IR 100\\ISO 2022 IR 149", Kind::kPersonName, "\x1b$)C\xc8\xab=\xe9", true,
         "\xed\x99\x8d=\xc3\xa9"},
        {"backslash resets values", "ISO 2022 IR 100\\ISO 2022 IR 149", Kind::kValues, "\x1b$)C\xc8\xab\\\xe9", true,
         "\xed\x99\x8d\\\xc3\xa9"},
        {"caret is a sign in values", "ISO 2022 IR 100\\ISO 2022 IR 149", Kind::kValues, "\x1b$)C\xc8\xab^\xc8\xab",
         true, "\xed\x99\x8d^\xed\x99\x8d"},
        {"backslash is a sign in text", "ISO 2022 IR 100\\ISO 2022 IR 149", Kind::kText,
         "\x1b$)C\xc8\xab\\\xc8\xab", true, "\xed\x99\x8d\\\xed\x99\x8d"},
        {"line end resets text", "ISO 2022 IR 13\\ISO 2022 IR 87", Kind::kText, "\x1b$B;3\r\nED", true,
         "\xe5\xb1\xb1\r\nED"},
        // Bytes the set in force cannot hold.
        {"no G1 designated", "\\ISO 2022 IR 149", Kind::kValues, "\xc8\xab", false, ""},
        {"half a G1 pair", "\\ISO 2022 IR 149", Kind::kValues, "\x1b$)C\xc8", false, ""},
        {"half a G0 pair", "\\ISO 2022 IR 87", Kind::kValues, "\x1b$B;", false, ""},
        {"unknown escape", "\\ISO 2022 IR 87", Kind::kValues, "\x1b(Zab", false, ""},
        // One encoding for the whole text.
        {"latin-1", "ISO_IR 100", Kind::kPersonName, "M\xfcller^J\xf6rg", true, "M\xc3\xbcller^J\xc3\xb6rg"},
        {"gb18030", "GB18030", Kind::kValues, "\xcd\xf5", true, "\xe7\x8e\x8b"},
        {"utf-8", "ISO_IR 192", Kind::kValues, "\xe7\x8e\x8b", true, "\xe7\x8e\x8b"},
        {"utf-8 takes no extensions", "ISO_IR 192\\ISO 2022 IR 87", Kind::kValues, "\xe7\x8e\x8b", true,
         "\xe7\x8e\x8b"},
        {"no character set", "", Kind::kValues, "Doe^Jane", true, "Doe^Jane"},
        {"empty text", "ISO_IR 100", Kind::kValues, "", true, ""},
    };
    for (const ReadCase& c : cases)
    {
        // Failures of all rows come from the same lines; the trace tells which row it was.
        SCOPED_TRACE(c.what);
        const UDcmTextCodec codec(c.charset);
        // A marker no row expects: it shows a failed read that cleared or partly filled the
        // output, and a successful read of empty text that never set it.
        std::string out = "untouched";
        EXPECT_EQ(codec.ToUTF8(c.bytes, c.kind, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.utf8 : std::string("untouched"));
    }
}

TEST(DcmTextCodecTest, CodeExtensionsAreTold)
{
    // The answer is true where a value names ISO 2022, whether alone, first or after an empty or
    // ISO_IR value, but false after GB18030, which stands for the whole text. A null character set
    // must be accepted like an empty one.
    const std::pair<const char*, bool> cases[] = {
        {"\\ISO 2022 IR 149", true},  {"ISO 2022 IR 13\\ISO 2022 IR 87", true}, {"ISO 2022 IR 100", true},
        {"ISO_IR 100\\ISO 2022 IR 126", true}, {"ISO_IR 100", false}, {"ISO_IR 13", false},
        {"ISO_IR 192", false},        {"GB18030\\ISO 2022 IR 87", false},       {"", false},
        {nullptr, false},
    };
    for (const auto& [charset, extensions] : cases)
        EXPECT_EQ(UDcmTextCodec(charset).UsesCodeExtensions(), extensions) << (charset ? charset : "null");
}

// One write, its fields in the opposite order to a read: UTF-8 goes in and `bytes` come out.
// `bytes` is not compared when `ok` is false.
struct WriteCase
{
    const char* charset;
    std::string utf8;
    bool ok;
    std::string bytes;
};

TEST(DcmTextCodecTest, TextsAreWrittenOnlyWhereTheyFit)
{
    // Reading and writing are not symmetric under code extensions: U+D64D is read under \ISO 2022
    // IR 149 above, yet writing it there must be refused, while ASCII passes. An empty or unknown
    // character set likewise refuses a character outside ASCII.
    const WriteCase cases[] = {
        {"ISO_IR 100", "M\xc3\xbcller-7", true, "M\xfcller-7"},
        {"ISO_IR 100", "\xe5\xbc\xa0-7", false, ""},
        {"GB18030", "\xe5\xbc\xa0-7", true, "\xd5\xc5-7"},
        {"ISO_IR 192", "\xe5\xbc\xa0-7", true, "\xe5\xbc\xa0-7"},
        {"\\ISO 2022 IR 149", "PID-7", true, "PID-7"},
        {"\\ISO 2022 IR 149", "\xed\x99\x8d", false, ""},
        {"", "PID-7", true, "PID-7"},
        {"", "M\xc3\xbcller", false, ""},
        {"SOMETHING ELSE", "M\xc3\xbcller", false, ""},
        {"ISO_IR 100", "", true, ""},
    };
    for (const WriteCase& c : cases)
    {
        // Character sets repeat among the rows, so the trace needs the text as well.
        SCOPED_TRACE(std::string(c.charset) + " / " + c.utf8);
        const UDcmTextCodec codec(c.charset);
        std::string out = "untouched";
        EXPECT_EQ(codec.FromUTF8(c.utf8, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.bytes : std::string("untouched"));
        // Only an accepted write has bytes to read back; after a refusal `out` still holds the
        // marker.
        if (c.ok)
        {
            std::string back;
            EXPECT_TRUE(codec.ToUTF8(out, Kind::kValues, back));
            EXPECT_EQ(back, c.utf8);
        }
    }
}
} // namespace
