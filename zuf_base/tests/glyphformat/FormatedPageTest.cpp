// Formatted elements and pages: placing runs on a line, placing child pages
// with their checks, and copying headers and footers.

#include "FormatterFixture.h"
#include "UFormatedPage.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Checks which runs and child pages a formatted line or page accepts, what it then records as
// used, and how elements and pages are copied. The first tests build FormatedLinePage and
// FormatedLogicalPage objects without a formatter and set their sizes and margins straight into
// public fields. PushText and PushPage then either take the content and update the used width and
// height, or refuse it and change nothing. The copy tests give a header-like page to the copying
// constructors and read back which page-number markers the formatter noted. Most tables pair a
// value on the limit with one a unit beyond it.
struct PushTextCase
{
    const char* name;
    int width, left, right, used, run;
    bool accepted;
};

// The room left is width minus both margins minus the width already used. With 1000, 100, 100 and
// 0 that is 800, so a run of 800 is taken and one of 801 is refused; with 600 used, 400 is the
// limit.
TEST(FormatedLinePage, PlacesARunOnlyWhenTheRoomLeftHoldsIt)
{
    const PushTextCase cases[] = {
        {"exactly the room left", 1000, 0, 0, 0, 1000, true},
        {"one unit wider", 1000, 0, 0, 0, 1001, false},
        {"margins narrow the line", 1000, 100, 100, 0, 800, true},
        {"margins, one unit wider", 1000, 100, 100, 0, 801, false},
        {"after earlier runs", 1000, 0, 0, 600, 400, true},
        {"after earlier runs, one unit wider", 1000, 0, 0, 600, 401, false},
    };
    for (const PushTextCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        FormatedLinePage line(nullptr);
        line.m_nWidth = c.width;
        line.m_nLeftMargin = c.left;
        line.m_nRightMargin = c.right;
        line.m_nUsedWidth = c.used;
        const std::vector<int32_t> widths = {c.run};
        EXPECT_EQ(line.PushText("w", 1, c.run, 70, &widths), c.accepted);
        // A refused run must leave the used width, the used height and the element list untouched,
        // so that the caller can offer the same run to another line.
        EXPECT_EQ(line.m_nUsedWidth, c.used + (c.accepted ? c.run : 0));
        EXPECT_EQ(line.m_nUsedHeight, c.accepted ? 70 : 0);
        ASSERT_EQ(line.m_vElements.size(), c.accepted ? 1u : 0u);
        if (c.accepted)
        {
            // No text element was opened beforehand, so PushText has to create one itself and make
            // it the current one.
            EXPECT_EQ(line.m_pCurrTextElement, line.m_vElements[0]);
            EXPECT_EQ(line.m_pCurrTextElement->m_strText, "w");
            EXPECT_EQ(line.m_pCurrTextElement->m_vCharWidths, widths);
        }
    }
}

// Zero length, a negative width and an empty string each count as nothing to place and are
// answered with true. The last run claims 500 units on a line of 10, so the test for emptiness has
// to come before the test for room.
TEST(FormatedLinePage, AcceptsEmptyRunsWithoutChange)
{
    FormatedLinePage line(nullptr);
    line.m_nWidth = 10;
    EXPECT_TRUE(line.PushText("abc", 0, 5, 5, nullptr));
    EXPECT_TRUE(line.PushText("abc", 3, -1, 5, nullptr));
    EXPECT_TRUE(line.PushText("", 1, 500, 5, nullptr));
    EXPECT_TRUE(line.m_vElements.empty());
    EXPECT_EQ(line.m_nUsedWidth, 0);
}

TEST(FormatedLinePage, RunsJoinTheCurrentTextElement)
{
    FormatedLinePage line(nullptr);
    line.m_nWidth = 1000;
    FormatedTextProperty property;
    property.m_nColor = 0x123456;
    line.OpenTextElement(&property);
    // With an element already open, PushText appends to it instead of adding a second one. Widths
    // add up, 20 + 10 = 30, while the height is the larger of 50 and 80. The per-character widths
    // may be null.
    ASSERT_TRUE(line.PushText("ab", 2, 20, 50, nullptr));
    ASSERT_TRUE(line.PushText("c", 1, 10, 80, nullptr));
    ASSERT_EQ(line.m_vElements.size(), 1u);
    const FormatedTextElement* text = line.m_pCurrTextElement;
    EXPECT_EQ(text->m_strText, "abc");
    EXPECT_EQ(text->Width(), 30);
    EXPECT_EQ(text->Height(), 80);
    ASSERT_NE(text->GetTextProperty(), nullptr);
    EXPECT_EQ(text->GetTextProperty()->m_nColor, 0x123456u);
    EXPECT_EQ(line.m_nUsedWidth, 30);
    EXPECT_EQ(line.m_nUsedHeight, 80);
}

// usedHeight is what the page should report after the push, whether or not the child was accepted.
// emptyPage decides if a first child is placed beforehand.
struct PushPageCase
{
    const char* name;
    bool emptyPage;
    int childY, childHeight;
    bool rowSpan;
    bool accepted;
    int usedHeight;
};

// The lowest allowed edge is 1000 - 100 = 900: a child at 800 with height 100 ends there, one at
// 801 ends at 901 and is refused. An empty page takes even a child of 5000, which otherwise would
// fit nowhere. A child without height passes at 5000 and still moves the used height there, but a
// row-span cell ending at 400 leaves it at 200.
TEST(FormatedLogicalPage, HeightCheckSparesEmptyPagesAndChildrenWithoutHeight)
{
    // Page 1000 high with a bottom margin of 100; a non-empty page already
    // holds a child down to 200.
    const PushPageCase cases[] = {
        {"ends on the bottom margin", false, 800, 100, false, true, 900},
        {"one unit lower", false, 801, 100, false, false, 200},
        {"taller than the page, on an empty page", true, 0, 5000, false, true, 5000},
        {"no height is never refused", false, 5000, 0, false, true, 5000},
        {"a row-span cell leaves the used height", false, 300, 100, true, true, 200},
    };
    for (const PushPageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        FormatedLogicalPage page(nullptr);
        page.m_nWidth = 1000;
        page.m_pageHeight = 1000;
        page.m_nBottomMargin = 100;
        if (!c.emptyPage)
        {
            auto* first = new FormatedLogicalPage(&page);
            first->m_nWidth = 500;
            first->m_pageHeight = 200;
            ASSERT_TRUE(page.PushPage(first, true, true));
        }
        auto* child = new FormatedLogicalPage(&page);
        child->m_nY = c.childY;
        child->m_nWidth = 700;
        child->m_pageHeight = c.childHeight;
        child->m_bRowSpan = c.rowSpan;
        const bool accepted = page.PushPage(child, true, false);
        EXPECT_EQ(accepted, c.accepted);
        // A refused child still belongs to the caller and has to be deleted here; an accepted one
        // stays in the page's child list.
        if (!accepted)
            delete child;
        EXPECT_EQ(page.m_nUsedHeight, c.usedHeight);
        // The used width is the widest child, 700 against 500, not the sum of the two.
        EXPECT_EQ(page.m_nUsedWidth, accepted ? 700 : 500);
        EXPECT_FALSE(page.m_bEmpty);
    }
}

// Between the margins lie 1000 - 50 - 100 = 850 units, so a child starting at the left margin is
// refused at 851 and taken at 850. The refusal leaves the page marked empty, and the same child
// can be offered again.
TEST(FormatedLogicalPage, WidthCheckAndRemoval)
{
    FormatedLogicalPage page(nullptr);
    page.m_nWidth = 1000;
    page.m_nRightMargin = 100;
    page.m_nLeftMargin = 50;
    auto* child = new FormatedLogicalPage(&page);
    child->m_nX = 50;
    child->m_nWidth = 851;
    EXPECT_FALSE(page.PushPage(child, false, true));
    EXPECT_TRUE(page.m_bEmpty);
    child->m_nWidth = 850;
    EXPECT_TRUE(page.PushPage(child, false, true));
    EXPECT_EQ(page.m_nUsedWidth, 850);

    EXPECT_FALSE(page.RemovePage(nullptr));
    FormatedLogicalPage stranger(nullptr);
    EXPECT_FALSE(page.RemovePage(&stranger));
    // RemovePage takes the child out of the list without destroying it, so the caller deletes it
    // afterwards. Null and a page that is not in the list are answered with false.
    EXPECT_TRUE(page.RemovePage(child));
    EXPECT_TRUE(page.m_vChildren.empty());
    delete child;
}

TEST(FormatedTextElement, ClearKeepsTheHeightAndCopiesOwnTheirProperty)
{
    ScopedAssertRecorder asserts;
    FormatedTextElement text;
    EXPECT_TRUE(text.IsText());
    EXPECT_GE(text.m_strText.capacity(), 48u);
    const std::vector<int32_t> widths = {10, 20};
    text.AddText("ab", 2, 30, 90, &widths);
    FormatedTextProperty property;
    property.m_nColor = 7;
    text.SetTextProperty(&property);

    // The copy gets a property object of its own with equal contents, so the two elements do not
    // share one that either could change.
    FormatedTextElement copy(&text);
    EXPECT_EQ(copy.m_strText, "ab");
    EXPECT_EQ(copy.m_vCharWidths, widths);
    EXPECT_EQ(copy.Width(), 30);
    ASSERT_NE(copy.GetTextProperty(), nullptr);
    EXPECT_NE(copy.GetTextProperty(), text.GetTextProperty());
    EXPECT_EQ(copy.GetTextProperty()->m_nColor, 7u);

    // Clear drops the text, the character widths and the width, but the height of 90 stays.
    text.Clear();
    EXPECT_EQ(text.m_strText, "");
    EXPECT_TRUE(text.m_vCharWidths.empty());
    EXPECT_EQ(text.Width(), 0);
    EXPECT_EQ(text.Height(), 90);

    // A run of 1024 characters breaks the reported range by one. The check only reports: the text
    // is still added in full.
    const std::string longRun(1024, 'x');
    text.AddText(longRun.c_str(), 1024, 1, 1, nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0 <= num && num < 1024"});
    EXPECT_EQ(text.m_strText.size(), 1024u);
}

TEST(FormatedTextProperty, DefaultsToTimesAndSimSun)
{
    const FormatedTextProperty property;
    EXPECT_EQ(property.m_AscFont.fontname, "Times New Roman");
    EXPECT_EQ(property.m_AscFont.size, 10);
    EXPECT_EQ(property.m_ExtFont.fontname, "\xCB\xCE\xCC\xE5");
    EXPECT_EQ(property.m_ExtFont.size, 11);
    EXPECT_FALSE(property.m_AscFont.bold || property.m_ExtFont.italic);
    EXPECT_EQ(property.m_nColor, 0u);
}

TEST(FormatedPictElement, LoadAndReleaseNeedAPicture)
{
    // Locals are destroyed in reverse order, so the pools declared first outlast the pictures and
    // elements below.
    ScopedLargeBufPools pools;
    ScopedAssertRecorder asserts;
    FormatedPictElement none(10, 10, 0, 0, 0, 0, nullptr);
    EXPECT_FALSE(none.LoadDib());
    EXPECT_FALSE(none.ReleaseDib());
    // Load and release each report the missing picture once, hence two equal entries.
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"mPicture", "mPicture"}));

    UPictureGlyph empty(nullptr, "empty", 0, 0, 24, 0, 1, 1);
    FormatedPictElement noPixels(10, 10, 0, 0, 0, 0, &empty);
    EXPECT_FALSE(noPixels.LoadDib());
    EXPECT_FALSE(noPixels.ReleaseDib());

    UPictureGlyph picture(nullptr, "p", 4, 3, 24, 0, 1, 1);
    FormatedPictElement element(10, 20, 1, 2, 3, 4, &picture);
    EXPECT_TRUE(element.IsPict());
    EXPECT_TRUE(element.LoadDib());
    EXPECT_TRUE(element.ReleaseDib());
    // Unlike a text property, the picture is not duplicated: both elements point to the same
    // UPictureGlyph, which must outlive them.
    FormatedPictElement copy(&element);
    EXPECT_EQ(copy.mPicture, &picture);
    EXPECT_EQ(std::vector<int>({copy.Width(), copy.Height(), copy.PadLeft(), copy.PadRight(), copy.PadTop(),
                                copy.PadBottom()}),
              std::vector<int>({10, 20, 1, 2, 3, 4}));
}

using FormatedPageCopyTest = FormatterTest;

// Copies of header lines note their page-number markers with the formatter.
TEST_F(FormatedPageCopyTest, CopiedLinesNoteTheirPageNumberMarkers)
{
    // The three counts are the records the formatter should hold after the copy, one for each kind
    // of marker.
    struct Case
    {
        const char* text;
        size_t oldStyle, footer, newStyle;
    };
    const Case cases[] = {
        {"Page @Page No.@", 0, 0, 1},
        {"@PageNum2@", 1, 0, 0},
        {"the footer", 0, 1, 0},
        {"plain", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        FormatedLogicalPage source(nullptr);
        source.m_nWidth = 400;
        source.m_nTopMargin = 7;
        auto* line = new FormatedLinePage(&source);
        line->m_nWidth = 400;
        line->m_nContentOffset = 12;
        line->m_nBaseline = 34;
        line->PushText(c.text, static_cast<int>(strlen(c.text)), 50, 60, nullptr);
        // A rule element beside the text shows that the copy takes over elements of other kinds
        // too.
        line->m_vElements.push_back(new FormatedLineElement(2, 100, 3, 4));
        source.PushPage(line, false, false);

        // A new formatter for each row starts with no records, so counts cannot carry over.
        GlyphFormatBase formatter(new FakeGlyphFormatDC, true);
        FormatedLogicalPage parent(nullptr);
        FormatedLogicalPage copy(&parent, &source, &formatter);
        EXPECT_EQ(copy.m_pParent, &parent);
        EXPECT_EQ(copy.m_nWidth, 400);
        EXPECT_EQ(copy.m_nTopMargin, 7);
        ASSERT_EQ(copy.m_vChildren.size(), 1u);
        const auto* copiedLine = static_cast<const FormatedLinePage*>(copy.m_vChildren[0]);
        // The copy is deep: the line is a new object, and its parent is the copied page, not the
        // source.
        EXPECT_NE(copiedLine, line);
        EXPECT_EQ(copiedLine->m_pParent, &copy);
        EXPECT_EQ(copiedLine->m_nContentOffset, 12);
        EXPECT_EQ(copiedLine->m_nBaseline, 34);
        EXPECT_EQ(TextOf(copiedLine), c.text);
        ASSERT_EQ(copiedLine->m_vElements.size(), 2u);
        EXPECT_TRUE(copiedLine->m_vElements[1]->IsLine());
        EXPECT_EQ(UGlyphPrivateAccess::OldPageIndexLines(formatter), c.oldStyle);
        EXPECT_EQ(UGlyphPrivateAccess::FooterPageIndexTexts(formatter), c.footer);
        EXPECT_EQ(UGlyphPrivateAccess::NewPageIndexRecords(formatter), c.newStyle);
        // Record 0 exists only in the row with a new-style marker, so its alignment is read only
        // there.
        if (c.newStyle == 1)
        {
            EXPECT_EQ(UGlyphPrivateAccess::NewPageIndexAlignment(formatter, 0), -1);
        }
    }
}

// Given a null source, each constructor reports its own parameter and leaves an empty page or line
// behind.
TEST_F(FormatedPageCopyTest, ANullSourceIsReported)
{
    FormatedLogicalPage page(nullptr, nullptr, nullptr);
    FormatedLinePage line(nullptr, nullptr, nullptr);
    EXPECT_TRUE(page.m_vChildren.empty());
    EXPECT_TRUE(line.m_vElements.empty());
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"logical_page", "line_page"}));
    asserts.Clear();
}
} // namespace
