// Page numbers filled in when a run ends: the old-style body and header
// markers, footer texts and the new-style tokens.

#include "FormatterFixture.h"
#include "NLSTranslate.h"

#include <gtest/gtest.h>

namespace
{
class PageNumberTest : public FormatterTest
{
protected:
    // Formats one body text per page over the given number of pages and
    // ends the run with numbering.
    void FormatPages(int pages, const char* body)
    {
        BeginBody();
        for (int i = 1; i <= pages; ++i)
        {
            Text(body);
            f.EndLine();
            // EndFormat finishes the last page itself, so just the earlier ones are ended here.
            // Every round leaves a line open, for the next body text or for EndFormat.
            if (i < pages)
            {
                f.EndPage(true);
                f.BeginPage(true);
            }
            f.BeginLine(0);
        }
        f.EndFormat(true);
    }

    // The line pages of every formatted page holding text.
    std::vector<const FormatedLinePage*> TextLines(const FormatedLogicalPage* page)
    {
        std::vector<const FormatedLinePage*> out;
        Collect(page, out);
        return out;
    }
    // Headers and footers are logical pages inside the page, so the search goes down into them and
    // lists the lines in the order of the children. Lines without text, such as the one opened
    // after the last body text, are skipped.
    void Collect(const FormatedLogicalPage* page, std::vector<const FormatedLinePage*>& out)
    {
        for (const FormatedPageBase* child : page->m_vChildren)
        {
            if (child->m_nPageKind == FormatedPageBase::KIND_LOGICAL)
                Collect(static_cast<const FormatedLogicalPage*>(child), out);
            else if (!TextOf(static_cast<const FormatedLinePage*>(child)).empty())
                out.push_back(static_cast<const FormatedLinePage*>(child));
        }
    }
};

TEST_F(PageNumberTest, OldStyleBodyNumbersAreReplacedAndRecentred)
{
    Start(2000, 1000);
    FormatPages(3, "@PageNum1@");
    ASSERT_EQ(f.GetFormatedPages().size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const auto lines = TextLines(f.GetFormatedPages()[static_cast<size_t>(i)]);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(TextOf(lines[0]), " - " + std::to_string(i + 1) + " / 3 Page");
        // Ten characters became thirteen: half the growth moves left.
        EXPECT_EQ(lines[0]->m_nContentOffset, -150);
        const auto* text = static_cast<const FormatedTextElement*>(lines[0]->m_vElements.back());
        EXPECT_EQ(text->Width(), 1300);
        EXPECT_EQ(text->m_vCharWidths.size(), 13u);
    }
    // The markers have been filled in, so no second pass is asked for and no noted line remains to
    // be filled in again.
    EXPECT_FALSE(UGlyphPrivateAccess::SecondPassWanted(f));
    EXPECT_EQ(UGlyphPrivateAccess::OldPageIndexLines(f), 0u);
}

TEST_F(PageNumberTest, ASingleOldStyleNumberIsLeftOutInASecondPass)
{
    for (int pass = 1; pass <= 2; ++pass)
    {
        SCOPED_TRACE(pass);
        if (pass == 1)
            Start(2000, 1000);
        else
        {
            // Start is not used for the second pass, because this is the same run done over: the
            // formatter still has the wish for a second pass from the first one, and now drops the
            // marker instead of showing it.
            f.Reset();
            f.BeginFormat(0, true);
            Font(10, 10);
        }
        FormatPages(1, "@PageNum1@");
        EXPECT_TRUE(UGlyphPrivateAccess::SecondPassWanted(f));
        ASSERT_EQ(f.GetFormatedPages().size(), 1u);
        const auto lines = TextLines(f.GetFormatedPages()[0]);
        if (pass == 1)
        {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(TextOf(lines[0]), "@PageNum1@");
        }
        else
            EXPECT_TRUE(lines.empty());
    }
}

TEST_F(PageNumberTest, OldStyleHeaderNumbersCountTheCopies)
{
    Start(2000, 1000);
    FillSlot(HEADER, "@PageNum2@");
    FormatPages(4, "body");
    ASSERT_EQ(f.GetFormatedPages().size(), 4u);
    // The first page has no header, so four pages carry three copies, and the second page shows 1
    // / 3.
    EXPECT_EQ(TextOf(TextLines(f.GetFormatedPages()[0])[0]), "body");
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(TextOf(TextLines(f.GetFormatedPages()[i])[0]), " - " + std::to_string(i) + " / 3 Page");
}

TEST_F(PageNumberTest, NewStyleTokensInARightAlignedHeader)
{
    // "Page" in the user's language.
    static const char block[] = "Page\0Seite\0";
    // The block holds a key and its translation, each ended by a zero byte. The length leaves out
    // the extra terminator that the string literal adds.
    NLSSetup(block, sizeof block - 1);
    Start(3000, 1000);
    // The text has 24 characters and is 2400 units wide. The whole of it, Pg included, gives way
    // to 11 characters such as 2 / 4 Seite, so the offset becomes 3000 - 1100 = 1900. Unlike the
    // old style, this numbering counts the first page too.
    FillSlot(HEADER, "Pg @Page No./Total Page@", GlyphFormatBase::ALIGN_RIGHT);
    FormatPages(4, "body");
    ASSERT_EQ(f.GetFormatedPages().size(), 4u);
    EXPECT_EQ(TextLines(f.GetFormatedPages()[0]).size(), 1u);
    for (size_t i = 1; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const auto lines = TextLines(f.GetFormatedPages()[i]);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(TextOf(lines[0]), std::to_string(i + 1) + " / 4 Seite");
        // Still right-aligned: the content ends on the line's right edge.
        EXPECT_EQ(lines[0]->m_nContentOffset + lines[0]->m_nUsedWidth - 2400 + 1100, 3000);
        EXPECT_EQ(lines[0]->m_nContentOffset, 3000 - 1100);
    }
    EXPECT_EQ(UGlyphPrivateAccess::NewPageIndexRecords(f), 0u);
}

struct TokenCase
{
    const char* text;
    GlyphFormatBase::Alignment alignment;
    std::string shown;
    // Expected offset of the line after the number is filled in. Centred, the 1200 units of the
    // token begin at 900; one digit is 1100 narrower, so half of that, 550, is added.
    int offset;
};

TEST_F(PageNumberTest, EachNewStyleTokenAndItsAlignment)
{
    // Two pages; the body text is on page 1. Ten characters wide before.
    const TokenCase cases[] = {
        {"ab@Page No.@", GlyphFormatBase::ALIGN_LEFT, "1", 0},
        {"@Total Page@", GlyphFormatBase::ALIGN_CENTER, "2", 900 + 550},
        {"@Page No./Total Page@", GlyphFormatBase::ALIGN_RIGHT, "1 / 2 Page", 3000 - 1000},
        {"@PageNum2@", GlyphFormatBase::ALIGN_LEFT, "@PageNum2@", 0},
    };
    for (const TokenCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        Start(3000, 1000);
        f.EndLine();
        f.BeginLine(0);
        f.SetAlignment(c.alignment);
        Text(c.text);
        f.EndLine();
        // Changed back after EndLine, so that the tested line is still closed under its own
        // alignment.
        f.SetAlignment(GlyphFormatBase::ALIGN_LEFT);
        f.EndPage(true);
        f.BeginPage(true);
        f.BeginLine(0);
        f.EndFormat(true);
        const auto lines = TextLines(f.GetFormatedPages()[0]);
        ASSERT_EQ(lines.size(), 1u);
        // The number takes the place of the whole text, so ab is gone as well. The old-style
        // header marker stays as it is in a body.
        EXPECT_EQ(TextOf(lines[0]), c.shown);
        EXPECT_EQ(lines[0]->m_nContentOffset, c.offset);
    }
}

struct FooterCase
{
    int pages;
    std::vector<std::string> footers;
};

TEST_F(PageNumberTest, FooterTextsAreNumberedWithoutASpaceBeforePage)
{
    // The numbers count the footers from the second page on, so three pages give a total of 2.
    // With two pages there is a single footer, and it is left without text.
    const FooterCase cases[] = {
        {3, {"1 / 2Page", "2 / 2Page"}},
        {2, {""}},
    };
    for (const FooterCase& c : cases)
    {
        SCOPED_TRACE(c.pages);
        Start(2000, 1000, 0, 0, 0, 100);
        FillSlot(FOOTER, "the footer");
        FormatPages(c.pages, "body");
        std::vector<std::string> footers;
        for (size_t i = 1; i < f.GetFormatedPages().size(); ++i)
        {
            // The footer is the last child of its page.
            const FormatedPageBase* footer = f.GetFormatedPages()[i]->m_vChildren.back();
            ASSERT_EQ(footer->m_nPageKind, FormatedPageBase::KIND_LOGICAL);
            footers.push_back(LinesOf(static_cast<const FormatedLogicalPage*>(footer)).at(0));
        }
        EXPECT_EQ(footers, c.footers);
    }
}

// The measuring pass of automatic font sizing destroys the lines it tried;
// the numbers noted on them must go with them.
TEST_F(PageNumberTest, NumbersNotedWhileSizingAutomaticallyAreFilledInOnce)
{
    Start(3000, 1000);
    f.EndLine();
    f.BeginLine(0);
    GlyphFormatBase::FORMAT_STATUS status = GlyphFormatBase::NO_ERROR_STATUS;
    f.FormatTextAutoFontSize("Page @Page No.@", status, 0);
    // The token is met while measuring and again in the final layout, yet one record may remain;
    // the other would refer to a line that no longer exists.
    EXPECT_EQ(UGlyphPrivateAccess::NewPageIndexRecords(f), 1u);
    f.EndFormat(true);
    const auto lines = TextLines(f.GetFormatedPages()[0]);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(TextOf(lines[0]), "1");
}
} // namespace
