/*
 * Checks the RTF that URTFVisitor writes for everything but tables: the file frame, paragraphs,
 * text runs, fonts, colours, page number fields, headers and footers, and the result codes of
 * saving. A test builds a UGlyphDocument, saves it through a visitor and compares the bytes,
 * mostly on the body that is cut out between the fixed header end and the empty header and footer
 * groups. Tests that change the margins, the headers or the document itself lose one of these
 * marks and search the whole file instead. Wrong input is checked through a ScopedAssertRecorder,
 * which has to exist before the visitor is used.
 */
#include "RtfVisitorFixture.h"
#include "ScopedAssertRecorder.h"
#include "UGlyphPrivateAccess.h"

#include "UBmpFile.h"
#include "UBmpPictureGlyph.h"
#include "UCellGlyph.h"
#include "UCombinedTextGlyph.h"
#include "UGlyphDocument.h"
#include "ULineGlyph.h"
#include "UPageBreakGlyph.h"
#include "UPictureGlyph.h"
#include "URTFVisitor.h"
#include "URowSpanTableGlyph.h"
#include "URtfPicStrategy.h"
#include "USpaceCellGlyph.h"
#include "UTableGlyph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr auto kVisitorWestern = ULocale::LANGUAGE(1);
constexpr auto kChineseLanguage = ULocale::LANGUAGE(13);

// The six header and footer groups as written when the document sets none of them. The brace that
// closes the whole file is not included.
const char kTrailer[] = "\\facingp \\titlepg{\\headerf }\\facingp \\titlepg {\\footerf }"
                        "{\\headerl }{\\headerr }{\\footerl }{\\footerr }";
// Ends the file header only while the default margins are in use, since the bottom margin is part
// of it.
const char kHeaderEnd[] = "\\margb1134\r\n";
// The runs below expect this font as \f13; it serves mostly as the extended font, which is used
// for two-byte characters.
const char kSongTi[] = "\xCB\xCE\xCC\xE5";

class RtfVisitorTest : public RtfVisitorFixture
{
protected:
    // The body of the document: between the header and the header and
    // footer groups.
    std::string Body(URTFVisitor& visitor)
    {
        const std::string file = Save(visitor);
        const size_t start = file.find(kHeaderEnd);
        // The search runs from the end of the file because the groups are the last thing written
        // before the closing brace.
        const size_t end = file.rfind(kTrailer);
        if (start == std::string::npos || end == std::string::npos || end < start)
        {
            // The failure is not fatal, so the caller goes on with an empty body, and the whole
            // file is printed to show which mark was absent.
            ADD_FAILURE() << file;
            return {};
        }
        const size_t from = start + std::strlen(kHeaderEnd);
        return file.substr(from, end - from);
    }
};

TEST_F(RtfVisitorTest, FileIsHeaderBodyAndHeaderFooterGroupsInOneGroup)
{
    UGlyphDocument document;
    AddTextParagraph(&document, "Hello");
    URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);
    const std::string file = Save(visitor);
    const std::string expectedStart = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\r\n{\\fonttbl\r\n";
    EXPECT_EQ(file.substr(0, expectedStart.size()), expectedStart);
    // Covers the end of the header, the single paragraph, the empty groups and the brace that
    // closes the group opened by {\rtf1.
    const std::string expectedEnd = std::string("\\f173\\viewkind1\\paperw11907\\paperh16839\\margl1134\\margr1134"
                                                "\\margt1134\\margb1134\r\n"
                                                "\\pard\\ql\\li0\\ri0\\sl0\\slmult0 {\\cf1 \\f173\\fs20 Hello}\\par\r\n") +
                                    kTrailer + "}";
    // Has to be fatal: with a shorter file the unsigned subtraction below would wrap around, and
    // substr would throw.
    ASSERT_GE(file.size(), expectedEnd.size());
    EXPECT_EQ(file.substr(file.size() - expectedEnd.size()), expectedEnd);
    EXPECT_NE(file.find("{\\f173\\fswiss\\fcharset0\\fprq2 Myriad Pro;}\r\n"), std::string::npos);
    EXPECT_NE(UnrtfHtml(m_Dir / "out.rtf").find("Hello"), std::string::npos);
}

TEST_F(RtfVisitorTest, ParagraphWritesAlignmentIndentsAndLineSpaceInTwips)
{
    struct Case
    {
        int alignment;
        int left;
        int right;
        double lineSpace;
        const char* start;
    };
    // Indents and line space are given in millimetres and written in twips, with the fraction cut
    // off: 10 mm are 566.9 and become 566, 1.5 mm are 85.04 and become 85. Alignments 0, 1 and 2
    // give \ql, \qr and \qc; an unknown one such as 7 writes no alignment word and leaves the rest
    // as it is.
    const Case cases[] = {
        {2, 10, 0, 5, "\\pard\\qc\\li566\\ri0\\sl283\\slmult0 "},
        {0, 0, 3, 0, "\\pard\\ql\\li0\\ri170\\sl0\\slmult0 "},
        {1, 1, 1, 1.5, "\\pard\\qr\\li56\\ri56\\sl85\\slmult0 "},
        {7, 0, 0, 0, "\\pard\\li0\\ri0\\sl0\\slmult0 "},
    };
    for (const Case& c : cases)
    {
        UGlyphDocument document;
        // The two 4s have no counterpart in the expected text.
        auto* paragraph = new UParagraphGlyph(&document, c.alignment, c.left, c.right, 0, 4, 4);
        paragraph->SetLineSpace(c.lineSpace);
        (new UTextGlyph(paragraph, RtfFont()))->SetText("x");
        URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);
        EXPECT_EQ(Body(visitor), std::string(c.start) + "{\\cf1 \\f173\\fs20 x}\\par\r\n");
    }
}

TEST_F(RtfVisitorTest, TextRunsCarryFontsStylesAndColours)
{
    struct Case
    {
        const char* name;
        int32_t language;
        UFontAttribute asc;
        UFontAttribute ext;
        uint32_t color;
        std::string text;
        const char* rtf;
    };
    UFontAttribute styled("Arial", 12, true, true, true, true, false);
    styled.auxname = "Black";
    const Case cases[] = {
        {"runs by character size", 1, RtfFont("Arial"), RtfFont(kSongTi), 0, "a\xCB\xCE" "b\xBA\xDA",
         "{\\cf1 \\f1\\fs20 a\\f13\\fs20 \\'cb\\'ce\\f1\\fs20 b\\f13\\fs20 \\'ba\\'da}"},
        {"styles and the second name", 1, styled, styled, 0, "x", "{\\cf1 \\f40\\fs24 \\b \\i \\ul \\strike x}"},
        {"a new colour", 1, RtfFont(), RtfFont(), 0x102030, "x", "{\\cf6 \\f173\\fs20 x}"},
        {"red", 1, RtfFont(), RtfFont(), 0xFF0000, "x", "{\\cf3 \\f173\\fs20 x}"},
        {"escapes", 1, RtfFont(), RtfFont(), 0, "a{b}\\c\td\x02", "{\\cf1 \\f173\\fs20 a\\{b\\}\\\\c\\tab d\\uc1\\u9679-}"},
        {"Western code page", 1, RtfFont(), RtfFont(), 0, "\xA4", "{\\cf1 \\f173\\fs20 \\'80}"},
        {"Cyrillic code page", 7, RtfFont("Myriad Pro Cyr"), RtfFont(), 0, "\xB0",
         "{\\cf1 \\f166\\fs20 \\'c0}"},
        {"unknown font in Chinese", 13, RtfFont("Helvetica"), RtfFont(), 0, "x", "{\\cf1 \\f97\\fs20 x}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UGlyphDocument document;
        auto* paragraph = new UParagraphGlyph(&document, 0, 0, 0, 0, 0, 0);
        // The run carries two fonts: the first for one-byte characters, the second for the longer
        // ones.
        auto* run = new UTextGlyph(paragraph, c.asc, c.ext);
        run->SetText(c.text);
        run->SetColor(c.color);
        URTFVisitor visitor(&document, ULocale::LANGUAGE(c.language), nullptr, nullptr);
        EXPECT_EQ(Body(visitor), std::string("\\pard\\ql\\li0\\ri0\\sl0\\slmult0 ") + c.rtf + "\\par\r\n");
    }
}

// Characters longer than two bytes (UTF-8 code pages) are reported once
// and written with the extended font; a lead byte without its second byte
// counts as a single byte.
TEST_F(RtfVisitorTest, OtherCharacterSizesAreReportedAndWrittenAsExtended)
{
    struct Case
    {
        bool utf8;
        std::string text;
        const char* rtf;
        size_t asserts;
    };
    // The three-byte character is written byte by byte as three escapes after a switch to \f13.
    // The lone lead byte stays in \f1 and causes no report.
    const Case cases[] = {
        {true, "a\xE4\xB8\xAD", "{\\cf1 \\f1\\fs20 a\\f13\\fs20 \\'e4\\'b8\\'ad}", 1},
        {false, "a\xCB", "{\\cf1 \\f1\\fs20 a\\'cb}", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ScopedAssertRecorder asserts;
        // The codec is shared by the whole program, so the switch has to come before the text is
        // measured and has to be undone at the end of the round.
        if (c.utf8)
            UGlobalCharsetCodec::Instance()->SetLanguage(1);
        UGlyphDocument document;
        auto* paragraph = new UParagraphGlyph(&document, 0, 0, 0, 0, 0, 0);
        (new UTextGlyph(paragraph, RtfFont("Arial"), RtfFont(kSongTi)))->SetText(c.text);
        URTFVisitor visitor(&document, kChineseLanguage, nullptr, nullptr);
        EXPECT_EQ(Body(visitor), std::string("\\pard\\ql\\li0\\ri0\\sl0\\slmult0 ") + c.rtf + "\\par\r\n");
        EXPECT_EQ(asserts.Count(), c.asserts) << ::testing::PrintToString(asserts.Reported());
        // Without this the second case, which expects two-byte characters, would still run under
        // UTF-8. The checks above are not fatal, so this line is reached even when they fail.
        UGlobalCharsetCodec::Instance()->ResetForTesting();
    }
}

TEST_F(RtfVisitorTest, NewColoursEnterTheColourTable)
{
    UGlyphDocument document;
    AddTextParagraph(&document, "x")->SetColor(0x102030);
    URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);
    // The colour value holds red, green and blue from the high byte down, so 0x102030 gives 16, 32
    // and 48. The new entry must follow the last built-in one, blue, because runs refer to colours
    // by position.
    EXPECT_NE(Save(visitor).find("\\red0\\green0\\blue255;\\red16\\green32\\blue48;}\r\n"), std::string::npos);
}

// A font the table lacks is written as the language's default font, which
// the font table then declares: readers would otherwise meet an undefined
// font.
TEST_F(RtfVisitorTest, DefaultFontStandingForAnUnknownFontIsDeclared)
{
    UGlyphDocument document;
    AddTextParagraph(&document, "Hello", RtfFont("Helvetica Neue"));
    URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);
    const std::string file = Save(visitor);
    EXPECT_NE(file.find("{\\cf1 \\f173\\fs20 Hello}"), std::string::npos);
    EXPECT_NE(file.find("{\\f173\\fswiss\\fcharset0\\fprq2 Myriad Pro;}\r\n"), std::string::npos);
}

TEST_F(RtfVisitorTest, PageNumberTextsBecomePageFields)
{
    struct Case
    {
        int32_t language;
        const char* text;
        const char* rtf;
        size_t asserts;
    };
    // For @PageNum…@ a hyphen and the page word come first, then the text that stood before the
    // placeholder, then \chpgn: "Seite @PageNum2@ x" gives "-Page Seite", the field and " x". The
    // first blank after \chpgn only ends the control word. A page number name without both @ signs
    // is reported: with the first one the field is still written and the name stays as text, with
    // none the text is unchanged. @Total Page@ is dropped without a report. Under language 13 the
    // number stands between two words in the extended font.
    const Case cases[] = {
        {1, "@PageNum1@", "{\\cf1 \\f173\\fs20 -\\f173\\fs20 Page \\chpgn}", 0},
        {1, "Seite @PageNum2@ x", "{\\cf1 \\f173\\fs20 -\\f173\\fs20 Page Seite \\chpgn  x}", 0},
        {1, "@PageNum1", "{\\cf1 \\f173\\fs20 -\\f173\\fs20 Page \\chpgn PageNum1}", 1},
        {1, "PageNum1 alone", "{\\cf1 \\f173\\fs20 PageNum1 alone}", 1},
        {1, "@Page No./Total Page@", "{\\cf1 \\f173\\fs20 \\f173\\fs20  Page\\chpgn}", 0},
        {1, "Page @Page No.@", "{\\cf1 \\f173\\fs20 Page \\chpgn}", 0},
        {1, "of @Total Page@", "{\\cf1 \\f173\\fs20 of }", 0},
        {1, "Page No. without placeholder", "{\\cf1 \\f173\\fs20 Page No. without placeholder}", 0},
        {1, "{@Page No.@}", "{\\cf1 \\f173\\fs20 \\{\\chpgn\\}}", 0},
        {13, "@PageNum1@", "{\\cf1 \\f97\\fs20 -\\f13\\fs20 \\'b5\\'da\\f97\\fs20 \\chpgn\\f13\\fs20 \\'d2\\'b3}", 0},
        {13, "@Page No./Total Page@",
         "{\\cf1 \\f97\\fs20 \\f13\\fs20  \\'b5\\'da\\f97\\fs20  \\chpgn \\f13\\fs20  \\'d2\\'b3}", 0},
        {13, "@Total Page@", "{\\cf1 \\f97\\fs20 }", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Created anew for each case, so that the count belongs to this text alone.
        ScopedAssertRecorder asserts;
        UGlyphDocument document;
        AddTextParagraph(&document, c.text, c.language == 13 ? UFontAttribute() : RtfFont())
            ->SetExtFontAttribute(RtfFont(kSongTi));
        // For language 13 the one-byte font is replaced after the paragraph exists, by reaching
        // its run through the document's first child. This font is the one expected as \f97.
        if (c.language == 13)
            static_cast<UTextGlyph*>(static_cast<UParagraphGlyph*>(document.ChildrenList().front())
                                         ->ChildrenList()
                                         .front())
                ->SetAscFontAttribute(RtfFont("Microsoft YaHei"));
        URTFVisitor visitor(&document, ULocale::LANGUAGE(c.language), nullptr, nullptr);
        EXPECT_EQ(Body(visitor), std::string("\\pard\\ql\\li0\\ri0\\sl0\\slmult0 ") + c.rtf + "\\par\r\n");
        EXPECT_EQ(asserts.Count(), c.asserts);
    }
}

TEST_F(RtfVisitorTest, PageWordIsTranslated)
{
    // The block holds pairs of a word and its translation, each ended by a null. The literal adds
    // one more null, which sizeof counts, so 12 bytes are passed and the block ends with two
    // nulls.
    static const char block[] = "Page\0Seite\0";
    NLSSetup(block, sizeof(block));
    UGlyphDocument document;
    AddTextParagraph(&document, "@PageNum1@");
    URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);
    EXPECT_NE(Body(visitor).find("{\\cf1 \\f173\\fs20 -\\f173\\fs20 Seite \\chpgn}"), std::string::npos);
}

TEST_F(RtfVisitorTest, CombinedTextPageBreaksLinesAndHeaders)
{
    UGlyphDocument document;
    auto* paragraph = new UParagraphGlyph(&document, 0, 0, 0, 0, 0, 0);
    // Both parts are created without a parent and join the paragraph through the combined glyph.
    // Each is written as a group of its own inside one paragraph.
    auto* first = new UTextGlyph(nullptr, RtfFont());
    first->SetText("one");
    auto* second = new UTextGlyph(nullptr, RtfFont("Arial"));
    second->SetText("two");
    new UCombinedTextGlyph(paragraph, first, second);
    new UPageBreakGlyph(&document);
    // The line glyph leaves nothing in the expected text: \pagebb is followed directly by the
    // header groups.
    new ULineGlyph(&document, 1, 50, 0.5, 1, 1, 0);
    auto* header = new UParagraphGlyph(nullptr, 2, 0, 0, 0, 0, 0);
    (new UTextGlyph(header, RtfFont()))->SetText("head");
    // One header fills both \headerl and \headerr, while the first page group \headerf stays
    // empty.
    document.SetHeader(header);
    auto* firstFooter = new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0);
    (new UTextGlyph(firstFooter, RtfFont()))->SetText("foot1");
    // The first page footer goes to \footerf alone and does not spread to the left and right
    // footers.
    UGlyphPrivateAccess::SetFirstPageFooter(document, firstFooter);

    URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);
    const std::string file = Save(visitor);
    const std::string head = "\\pard\\qc\\li0\\ri0\\sl0\\slmult0 {\\cf1 \\f173\\fs20 head}\\par\r\n";
    const std::string expected =
        std::string("\\pard\\ql\\li0\\ri0\\sl0\\slmult0 {\\cf1 \\f173\\fs20 one}{\\cf1 \\f1\\fs20 two}\\par\r\n") +
        "\\pagebb" + "\\facingp \\titlepg{\\headerf }\\facingp \\titlepg {\\footerf " +
        "\\pard\\ql\\li0\\ri0\\sl0\\slmult0 {\\cf1 \\f173\\fs20 foot1}\\par\r\n}" + "{\\headerl " + head + "}" +
        "{\\headerr " + head + "}{\\footerl }{\\footerr }}";
    // Body cannot be used here, because it looks for empty header and footer groups.
    const size_t start = file.find(kHeaderEnd);
    // Fatal, since the sum below would wrap around if the header end were not found.
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(file.substr(start + std::strlen(kHeaderEnd)), expected);
}

TEST_F(RtfVisitorTest, PageSizeAndMarginsAreStoredInTwips)
{
    UGlyphDocument document;
    URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);
    visitor.SetPageSize(210, 297);
    // The order is left, right, top, bottom. Millimetres are cut to whole twips, so 20 mm give
    // 1133, not the 1134 of the default margins, and 210 mm give 11905 where the default paper
    // width is 11907.
    visitor.SetPageMargin(10, 15, 20, 25);
    EXPECT_NE(Save(visitor).find("\\paperw11905\\paperh16838\\margl566\\margr850\\margt1133\\margb1417\r\n"),
              std::string::npos);
}

TEST_F(RtfVisitorTest, SavingTwiceAndDumpingGiveTheSameFile)
{
    UGlyphDocument document;
    // The new colour and the extra font both make the visitor add table entries while saving,
    // which a second save must not add again.
    AddTextParagraph(&document, "x")->SetColor(0x123456);
    AddTextParagraph(&document, "y", RtfFont("Tahoma"));
    new UPictureGlyph(&document, "pic", 4, 3, 24, 0, 0, 0);
    URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);

    // Dumping before any save is a save.
    EXPECT_EQ(visitor.DumpRtfFile((m_Dir / "dump0.rtf").c_str()), 60);
    const std::string first = Save(visitor, "first.rtf");
    const std::string second = Save(visitor, "second.rtf");
    EXPECT_EQ(first, second);
    EXPECT_EQ(ReadWholeFile(m_Dir / "dump0.rtf"), first);
    EXPECT_EQ(visitor.DumpRtfFile((m_Dir / "dump.rtf").c_str()), 60);
    EXPECT_EQ(ReadWholeFile(m_Dir / "dump.rtf"), first);
    // One colour and one extra font, not two of each.
    EXPECT_EQ(first.find("\\red18\\green52\\blue86;"), first.rfind("\\red18\\green52\\blue86;"));
}

TEST_F(RtfVisitorTest, FilesThatCannotBeWrittenGiveErrorCodes)
{
    UGlyphDocument document;
    AddTextParagraph(&document, "x");
    URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);
    // 3 means that the file could not be opened, be it for a missing directory or a null path.
    EXPECT_EQ(visitor.SaveRtfFile((m_Dir / "missing/out.rtf").c_str()), 3);
    EXPECT_EQ(visitor.SaveRtfFile(nullptr), 3);
    EXPECT_EQ(visitor.DumpRtfFile((m_Dir / "missing/out.rtf").c_str()), 3);
    // A device that is always full takes no byte.
    const int saved = visitor.SaveRtfFile("/dev/full");
    EXPECT_NE(saved, 60);
    EXPECT_NE(saved, 3);
    EXPECT_EQ(visitor.DumpRtfFile("/dev/full"), saved);
}

TEST_F(RtfVisitorTest, NullDocumentIsReportedAndGivesAnEmptyDocument)
{
    ScopedAssertRecorder asserts;
    URTFVisitor visitor(nullptr, kVisitorWestern, nullptr, nullptr);
    const std::string file = Save(visitor);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"doc"});
    // Without a document even the empty header and footer groups are absent: the closing brace
    // follows the file header at once.
    EXPECT_EQ(file.substr(file.size() - std::strlen(kHeaderEnd) - 1), std::string(kHeaderEnd) + "}");
}

TEST_F(RtfVisitorTest, NullGlyphsAreReported)
{
    ScopedAssertRecorder asserts;
    UGlyphDocument document;
    URTFVisitor visitor(&document, kVisitorWestern, nullptr, nullptr);
    // The visit methods are called directly, without a save around them. Each null gives one
    // report, and the list below must match the order of the calls; a null text and a null
    // combined text are both reported as "text".
    visitor.VisitText(nullptr);
    visitor.VisitPicture(nullptr);
    visitor.VisitContainer(nullptr);
    visitor.VisitTable(nullptr);
    visitor.VisitParagraph(nullptr);
    visitor.VisitCombinedText(nullptr);
    visitor.VisitPageBreaker(nullptr);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"text", "picture", "container", "tab", "paragraph",
                                                            "text", "pagebreaker"}));
}
} // namespace
