/*
 * Checks the parts of an RTF header and how they join. RtfTextEncoder escapes control characters
 * and turns high bytes into hexadecimal escapes of a Windows code page. RtfHeaderBuilder keeps the
 * fonts and colours in use: asking for a number adds a missing entry, and ComposeHeader turns the
 * lists into the text that HeaderText returns. A header therefore has to be composed after the
 * last font or colour was asked for. Reset takes the lists back to their initial entries but keeps
 * the default font.
 */
#include "RtfFontInfo.h"
#include "RtfHeaderBuilder.h"
#include "RtfTextEncoder.h"
#include "ScopedAssertRecorder.h"
#include "UGlobalCharsetCodec.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
TEST(RtfFontTableTest, BuiltInRowsAreFoundByExactName)
{
    // Font numbers are not row positions: the 75 rows carry numbers up to at least 173, with gaps
    // such as 15.
    EXPECT_EQ(RtfFontInfo::BuiltInCount(), 75u);
    struct Case
    {
        const char* name;
        uint16_t number;
        uint16_t charset;
        const char* family;
        int32_t pitch;
    };
    // The names with escapes are the raw double-byte form in which the table is searched. The
    // underscore before GB2312 ends the escape in front of it; a hexadecimal digit there would be
    // read as part of the escape.
    const Case cases[] = {
        {"Times New Roman", 0, 0, "\\froman", 2},
        {"Courier New", 2, 0, "\\fmodern", 1},
        {"Modern", 12, 255, "\\fmodern", 2},
        {"\xCB\xCE\xCC\xE5", 13, 134, "\\fnil", 2},
        {"PMingLiU", 14, 136, "\\froman", 2},
        {"Symbol", 23, 2, "\\froman", 2},
        {"\xBF\xAC\xCC\xE5_GB2312", 51, 134, "\\fmodern", 1},
        {"\xB7\xC2\xCB\xCE_GB2312", 53, 134, "\\fmodern", 1},
        {"\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA", 96, 134, "\\fswiss", 2},
        {"Microsoft YaHei", 97, 134, "\\fswiss", 2},
        {"Zedadid Times", 103, 0, "\\fnil", 2},
        {"Times New Roman Cyr", 157, 204, "\\froman", 2},
        {"Myriad Pro (Vietnamese)", 172, 163, "\\fswiss", 2},
        {"Myriad Pro", 173, 0, "\\fswiss", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        const RtfFontInfo* font = RtfFontInfo::Find(c.name);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->number, c.number);
        EXPECT_EQ(font->charset, c.charset);
        EXPECT_STREQ(font->FamilyWord(), c.family);
        EXPECT_EQ(font->pitch, c.pitch);
        // Both searches must end at the same row, so a number leads back to the font it came from.
        EXPECT_EQ(RtfFontInfo::FindNumber(c.number), font);
    }
    // Names are compared byte for byte: no case folding, no trimming.
    for (const char* name : {"arial", "Arial ", "", "Myriad", "Myriad Pro Baltic2"})
        EXPECT_EQ(RtfFontInfo::Find(name), nullptr) << name;
    EXPECT_EQ(RtfFontInfo::FindNumber(15), nullptr);
    EXPECT_EQ(RtfFontInfo::FindNumber(174), nullptr);
}

TEST(RtfTextEncoderTest, EscapesSymbolsAndControlBytes)
{
    struct Case
    {
        std::string text;
        const char* rtf;
    };
    const Case cases[] = {
        {"a{b}\\c", "a\\{b\\}\\\\c"},
        {"\x02", "\\uc1\\u9679-"},
        {"\x03\x04\x05\x06\x07\x08", "\\uc1\\u9675-\\uc1\\u952-\\uc1\\u963-\\uc1\\u177-\\uc1\\u8804-\\uc1\\u8805-"},
        {"\x0b\x0c\x0e\x0f", "\\uc1\\u65374-\\uc1\\u176-\\uc1\\u9794-\\uc1\\u9792-"},
        {"\x10\x11\x12\x13\x14\x15\x16\x17",
         "\\uc1\\u8593-\\uc1\\u8595-\\uc1\\u8592-\\uc1\\u8594-\\uc1\\u8601-\\uc1\\u8600-\\uc1\\u8598-\\uc1\\u8599-"},
        {"\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f",
         "\\uc1\\u215-\\uc1\\u8730-\\uc1\\u178-\\uc1\\u179-\\uc1\\u945-\\uc1\\u946-\\uc1\\u947-\\uc1\\u961-"},
        {"a\tb\nc", "a\\tab b\\line c"},
        {"\x01\r~", "\x01\r~"},
        {std::string("ab\0cd", 5), "ab"},
        {"", ""},
    };
    RtfTextEncoder encoder;
    for (const Case& c : cases)
        EXPECT_EQ(encoder.Encode(c.text), c.rtf) << c.rtf;
}

TEST(RtfTextEncoderTest, HighBytesAreHexEscapesInTheLanguagesCodePage)
{
    struct Case
    {
        int32_t language;
        unsigned char byte;
        const char* rtf;
    };
    // The input byte belongs to the code page of the language and the escape to the Windows one:
    // for language 1, BD becomes 9C, and for language 7, B0 becomes C0 while 85 stays. Language 13
    // keeps its bytes, because half of a double-byte character must not be changed on its own.
    const Case cases[] = {
        {1, 0xBD, "\\'9c"},  {0, 0xA4, "\\'80"},  {8, 0xBD, "\\'bd"},  {9, 0xA1, "\\'a5"},
        {17, 0xBE, "\\'9e"}, {13, 0xBD, "\\'bd"}, {10, 0xA4, "\\'a4"}, {7, 0xB0, "\\'c0"},
        {7, 0xF0, "\\'b9"},  {7, 0x85, "\\'85"},  {1, 0xE9, "\\'e9"},  {13, 0xCB, "\\'cb"},
    };
    for (const Case& c : cases)
    {
        RtfTextEncoder encoder(c.language);
        const char text[2] = {char(c.byte), 0};
        EXPECT_EQ(encoder.Encode(text), c.rtf) << c.language << " " << int(c.byte);
    }
    // A double-byte character is two escapes.
    RtfTextEncoder chinese(13);
    EXPECT_EQ(chinese.Encode("x\xCB\xCE"), "x\\'cb\\'ce");
}

// The conversions agree with the C library's tables for every character of
// the upper half that the source code page defines.
TEST(RtfTextEncoderTest, CodePageConversionsAgreeWithIconv)
{
    struct Case
    {
        int32_t language;
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {1, "ISO-8859-15", "CP1252"},
        {8, "ISO-8859-2", "CP1250"},
        {9, "ISO-8859-2", "CP1250"},
        {17, "ISO-8859-2", "CP1250"},
        {7, "ISO-8859-5", "CP1251"},
    };
    for (const Case& c : cases)
    {
        // Below A0 the ISO code pages hold control codes and no printable characters, so the
        // comparison starts there.
        for (int b = 0xA0; b <= 0xFF; ++b)
        {
            const char in[1] = {char(b)};
            char out[4] = {};
            // Stops the test at a byte that cannot be converted, before the zero in the output
            // buffer is taken for a result.
            ASSERT_TRUE(UGlobalCharsetCodec::Convert(c.from, c.to, out, sizeof(out), in, 1)) << c.from << " " << b;
            EXPECT_EQ(RtfTextEncoder::ToWindowsCodePage(static_cast<unsigned char>(b), c.language),
                      static_cast<unsigned char>(out[0]))
                << c.from << " byte " << b;
        }
    }
}

TEST(RtfTextEncoderTest, DecimalText)
{
    EXPECT_EQ(RtfTextEncoder::DecimalText(0), "0");
    EXPECT_EQ(RtfTextEncoder::DecimalText(-566), "-566");
    EXPECT_EQ(RtfTextEncoder::DecimalText(INT_MAX), "2147483647");
    // The magnitude 2147483648 does not fit in an int, so negating the value before writing its
    // digits would overflow.
    EXPECT_EQ(RtfTextEncoder::DecimalText(INT_MIN), "-2147483648");
}

// Twelve fonts in rising number order, which is how the builder writes them whatever the order of
// the requests. High bytes in a name appear as escapes, two for a double-byte character.
const char kInitialFontTable[] = "{\\fonttbl\r\n"
                                 "{\\f0\\froman\\fcharset0\\fprq2 Times New Roman;}\r\n"
                                 "{\\f13\\fnil\\fcharset134\\fprq2 \\'cb\\'ce\\'cc\\'e5;}\r\n"
                                 "{\\f96\\fswiss\\fcharset134\\fprq2 \\'ce\\'a2\\'c8\\'ed\\'d1\\'c5\\'ba\\'da;}\r\n"
                                 "{\\f97\\fswiss\\fcharset134\\fprq2 Microsoft YaHei;}\r\n"
                                 "{\\f156\\froman\\fcharset238\\fprq2 Times New Roman CE;}\r\n"
                                 "{\\f157\\froman\\fcharset204\\fprq2 Times New Roman Cyr;}\r\n"
                                 "{\\f159\\froman\\fcharset161\\fprq2 Times New Roman Greek;}\r\n"
                                 "{\\f160\\froman\\fcharset162\\fprq2 Times New Roman Tur;}\r\n"
                                 "{\\f161\\froman\\fcharset177\\fprq2 Times New Roman (Hebrew);}\r\n"
                                 "{\\f162\\froman\\fcharset178\\fprq2 Times New Roman (Arabic);}\r\n"
                                 "{\\f163\\froman\\fcharset186\\fprq2 Times New Roman Baltic;}\r\n"
                                 "{\\f164\\froman\\fcharset163\\fprq2 Times New Roman (Vietnamese);}\r\n"
                                 "}\r\n";

// The semicolon right after \colortbl closes an empty entry 0, which stands for the reader's
// automatic colour. Black is therefore entry 1 and blue entry 5.
const char kInitialColorTable[] = "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue255;"
                                  "\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red0\\green0\\blue255;}\r\n";

// Stops before the default font, whose number follows together with the view and page settings,
// because those differ between the tests. The size in \fs24 counts half points, so it means 12
// points.
const char kDefaults[] = "\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\ql\\li0\\ri0\\rin0\\lin0\\sl120"
                         "\\slmult0\\sb120\\sa120\\loch\\af0\\hich\\af0\\dbch\\af13\\fs24";

TEST(RtfHeaderBuilderTest, NewBuilderComposesTheInitialHeader)
{
    RtfHeaderBuilder builder;
    builder.ComposeHeader();
    // The header text starts at \rtf1 with no brace in front. The page is A4 in twips, 1440 to the
    // inch, and a margin of 1134 is 2 cm: 1134 / 1440 * 2.54 = 2.0.
    const std::string expected = std::string("\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\r\n") +
                                 kInitialFontTable + kInitialColorTable + kDefaults +
                                 "\\f0\\viewkind1\\paperw11907\\paperh16839\\margl1134\\margr1134\\margt1134"
                                 "\\margb1134\r\n";
    EXPECT_EQ(builder.HeaderText(), expected);
}

TEST(RtfHeaderBuilderTest, PageSetupAndViewKindAreWrittenAsGiven)
{
    RtfHeaderBuilder builder;
    builder.SetPageSize(12000, -5);
    builder.SetPageMargin(1, 22, 333, 4444);
    builder.SetViewKind(4);
    builder.SetDefaultFont("Arial");
    builder.ComposeHeader();
    const std::string& h = builder.HeaderText();
    const std::string tail = "\\f1\\viewkind4\\paperw12000\\paperh-5\\margl1\\margr22\\margt333\\margb4444\r\n";
    // Without this check a header shorter than the tail would make the unsigned subtraction below
    // wrap round.
    ASSERT_GE(h.size(), tail.size());
    EXPECT_EQ(h.substr(h.size() - tail.size()), tail);
}

TEST(RtfHeaderBuilderTest, ColoursAreNumberedFromOneAndAppendedOnce)
{
    RtfHeaderBuilder builder;
    EXPECT_EQ(builder.ColorIndex(0, 0, 0), 1);
    EXPECT_EQ(builder.ColorIndex(0, 0, 255), 5);
    // Five colours are there from the start, so the first new one gets 6; asking again finds that
    // entry and adds nothing.
    EXPECT_EQ(builder.ColorIndex(1, 2, 3), 6);
    EXPECT_EQ(builder.ColorIndex(1, 2, 3), 6);
    EXPECT_EQ(builder.ColorIndex(3, 2, 1), 7);
    builder.ComposeHeader();
    EXPECT_NE(builder.HeaderText().find("\\red0\\green0\\blue255;\\red1\\green2\\blue3;\\red3\\green2\\blue1;}\r\n"),
              std::string::npos);
    builder.Reset();
    EXPECT_EQ(builder.ColorsInUse().size(), 5u);
    // The colour that was 7 is 6 after the reset, so a number obtained before a reset must not be
    // used in text written after it.
    EXPECT_EQ(builder.ColorIndex(3, 2, 1), 6);
}

TEST(RtfHeaderBuilderTest, FontsEnterTheTableInNumberOrder)
{
    RtfHeaderBuilder builder;
    EXPECT_EQ(builder.FontNumber("Tahoma"), 57);
    EXPECT_EQ(builder.FontNumber("Arial"), 1);
    EXPECT_EQ(builder.FontNumber("Arial"), 1);
    EXPECT_EQ(builder.FontsInUse().size(), 14u);
    builder.ComposeHeader();
    const std::string& h = builder.HeaderText();
    const size_t arial = h.find("{\\f1\\fswiss\\fcharset0\\fprq2 Arial;}\r\n");
    const size_t song = h.find("{\\f13\\fnil");
    const size_t tahoma = h.find("{\\f57\\fswiss\\fcharset0\\fprq2 Tahoma;}\r\n");
    const size_t yahei = h.find("{\\f96\\fswiss");
    // A failed find gives the largest size_t, which would pass as the right side of a less-than
    // check, so presence is checked first.
    ASSERT_NE(arial, std::string::npos);
    ASSERT_NE(tahoma, std::string::npos);
    EXPECT_LT(arial, song);
    EXPECT_LT(song, tahoma);
    EXPECT_LT(tahoma, yahei);

    // Reset brings the initial twelve back and keeps the default font.
    builder.SetDefaultFont("Verdana");
    builder.Reset();
    EXPECT_EQ(builder.FontsInUse().size(), 12u);
    EXPECT_EQ(builder.DefaultFont(), 39);
}

TEST(RtfHeaderBuilderTest, UnknownNameGivesTheDefaultFont)
{
    RtfHeaderBuilder builder;
    // The default font 0 is among the initial fonts: nothing is added.
    EXPECT_EQ(builder.FontNumber("No Such Font"), 0);
    EXPECT_EQ(builder.FontsInUse().size(), 12u);

    // A name the table lacks is no error: the default font is still a number that the table knows.
    builder.SetDefaultFont("Unknown");
    EXPECT_EQ(builder.DefaultFont(), 0);
    builder.SetDefaultFont("Myriad Pro");
    EXPECT_EQ(builder.DefaultFont(), 173);
    // Setting the default declares nothing yet.
    EXPECT_EQ(builder.FontsInUse().count(173), 0u);
}

// The document defaults of the header name the default font ("\f173"), so
// the font table declares it even when the body never uses it.
TEST(RtfHeaderBuilderTest, HeaderDeclaresTheDefaultFontItNames)
{
    RtfHeaderBuilder builder;
    builder.SetDefaultFont("Myriad Pro");
    builder.ComposeHeader();
    const std::string& h = builder.HeaderText();
    // Font 173 is the last row, since the highest initial number is 164, and the brace that closes
    // the table follows it.
    EXPECT_NE(h.find("{\\f164\\froman\\fcharset163\\fprq2 Times New Roman (Vietnamese);}\r\n"
                     "{\\f173\\fswiss\\fcharset0\\fprq2 Myriad Pro;}\r\n}\r\n"),
              std::string::npos);
    EXPECT_NE(h.find("\\fs24\\f173\\viewkind1"), std::string::npos);
    // A reset goes back to the initial fonts; the next header declares it again.
    builder.Reset();
    EXPECT_EQ(builder.FontsInUse().count(173), 0u);
    builder.ComposeHeader();
    EXPECT_NE(builder.HeaderText().find("{\\f173\\fswiss"), std::string::npos);
}

// A body that asks for a font the table lacks writes "\f" with the default
// font's number; that font must be declared, or readers meet an undefined
// font.
TEST(RtfHeaderBuilderTest, DefaultFontUsedByTheBodyIsDeclared)
{
    RtfHeaderBuilder builder;
    builder.SetDefaultFont("Myriad Pro");
    // Asking for an unknown name declares the font whose number is returned, while SetDefaultFont
    // alone declares nothing: here the caller is about to write that number into the body.
    EXPECT_EQ(builder.FontNumber("Helvetica Neue"), 173);
    EXPECT_EQ(builder.FontsInUse().count(173), 1u);
    builder.ComposeHeader();
    EXPECT_NE(builder.HeaderText().find("{\\f173\\fswiss\\fcharset0\\fprq2 Myriad Pro;}\r\n}\r\n"), std::string::npos);
}
} // namespace
