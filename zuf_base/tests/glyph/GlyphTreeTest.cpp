/*
 * Checks how glyphs form a tree and who destroys what. A glyph built with a parent enters that
 * parent's child list, and a container destroys its listed children. Headers and footers belong to
 * the document but stay outside the list. Destruction is observed through logging glyphs, double
 * dispatch through a recording visitor, and refused calls through an assert recorder, which sees
 * only what happens after it is constructed. The remaining tests cover cloning under a new parent
 * and the defaults and setters of text glyphs.
 */
#include "GlyphTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UGlyphPrivateAccess.h"

#include "UCombinedTextGlyph.h"
#include "UConditionTagGlyph.h"
#include "ULineGlyph.h"
#include "ULoopTagGlyph.h"
#include "UPictureGlyph.h"
#include "URowSpanTableGlyph.h"
#include "UTextGlyph.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>

namespace
{
using Access = UGlyphPrivateAccess;

// Takes a snapshot of the child list as a vector, so that order and identity can be compared in
// one expectation. Later changes to the tree do not show in it.
std::vector<UGlyph*> Children(UGlyphContainer& c)
{
    return std::vector<UGlyph*>(c.ChildrenList().begin(), c.ChildrenList().end());
}

UFontAttribute Font(const char* name, int size)
{
    return UFontAttribute(name, size, false, false, false, false, false);
}

TEST(GlyphTreeTest, ConstructionAppendsInOrderAndNullParentsStayAlone)
{
    UGlyphDocument document;
    auto* paragraph = new UParagraphGlyph(&document, 0, 1, 2, 3, 4, 5);
    auto* text = new UTextGlyph(paragraph, Font("Sans", 10));
    auto* line = new ULineGlyph(&document, 2, 50, 1.5, 2, 3, 7);
    auto* pageBreak = new UPageBreakGlyph(&document);
    // The text glyph is missing here because a list holds direct children only; it appears under
    // the paragraph.
    EXPECT_EQ(Children(document), (std::vector<UGlyph*>{paragraph, line, pageBreak}));
    EXPECT_EQ(Children(*paragraph), std::vector<UGlyph*>{text});
    EXPECT_EQ(text->Parent(), paragraph);
    EXPECT_EQ(paragraph->Parent(), &document);
    EXPECT_EQ(document.Parent(), nullptr);

    // A glyph without parent is in no list, and destroying it touches none.
    ScopedAssertRecorder asserts;
    auto* alone = new UTextGlyph(nullptr, Font("Sans", 10));
    EXPECT_EQ(alone->Parent(), nullptr);
    delete alone;
    EXPECT_EQ(Children(document).size(), 3u);
    EXPECT_EQ(asserts.Count(), 0u);

    // SetParent appends; a null parent is refused.
    auto* later = new UPageBreakGlyph(nullptr);
    Access::SetParent(*later, paragraph);
    EXPECT_EQ(Children(*paragraph), (std::vector<UGlyph*>{text, later}));
    // The refused call leaves the glyph where it was: it still names the paragraph as its parent,
    // and exactly one assertion is reported.
    Access::SetParent(*later, nullptr);
    EXPECT_EQ(later->Parent(), paragraph);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"parent != nullptr"});
}

TEST(GlyphTreeTest, DeletingAChildDirectlyRemovesExactlyItsEntry)
{
    // The log must outlive the document, since the glyphs hold a reference to it and write to it
    // while the inner scope ends.
    DestructionLog log;
    {
        UGlyphDocument document;
        new LoggedGlyph(&document, "A", log);
        auto* b = new LoggedGlyph(&document, "B", log);
        new LoggedGlyph(&document, "C", log);
        // The destructor of B takes its entry out of the document's list. If the entry stayed, the
        // document would later destroy B a second time.
        delete b;
        EXPECT_EQ(log, DestructionLog{"B"});
        ASSERT_EQ(document.ChildrenList().size(), 2u);
    }
    // The document destroyed A and C, and B not again.
    EXPECT_EQ(log, (DestructionLog{"B", "A", "C"}));
}

TEST(GlyphTreeTest, DestructionOrderOwnedPartsThenChildrenInListOrder)
{
    DestructionLog log;
    // Allocated on the heap so that the whole tree goes at one visible point, before the log is
    // compared.
    auto* document = new UGlyphDocument;
    new LoggedGlyph(document, "A", log);
    auto* paragraph = new LoggedParagraph(document, "B", log);
    new LoggedGlyph(paragraph, "B.1", log);
    new LoggedGlyph(document, "C", log);
    // The four header and footer paragraphs have no parent. The document destroys them through its
    // own pointers, in the fixed order header, footer, first header, first footer, and before any
    // child, although the children were added earlier.
    document->SetHeader(new LoggedParagraph(nullptr, "header", log));
    Access::SetFooter(*document, new LoggedParagraph(nullptr, "footer", log));
    Access::SetFirstPageHeader(*document, new LoggedParagraph(nullptr, "first header", log));
    Access::SetFirstPageFooter(*document, new LoggedParagraph(nullptr, "first footer", log));
    delete document;
    // A paragraph's own destructor runs before its base destroys its
    // children: B is logged before B.1.
    EXPECT_EQ(log, (DestructionLog{"header", "footer", "first header", "first footer", "A", "B", "B.1", "C"}));
}

TEST(GlyphTreeTest, RemovingAGlyphThatIsNotListedIsReported)
{
    UGlyphDocument document;
    auto* listed = new UPageBreakGlyph(&document);
    // A stack object is possible here because it has no parent: no container will try to delete
    // it.
    UPageBreakGlyph stranger(nullptr);
    ScopedAssertRecorder asserts;
    document.RemoveChild(&stranger);
    // The recorder stores the text of the failed condition, so a branch that asserts a literal
    // false shows up as this word.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    EXPECT_EQ(Children(document), std::vector<UGlyph*>{listed});

    // RemoveChild does not destroy: the caller owns the glyph again, and its
    // destructor then reports the parent that no longer lists it.
    document.RemoveChild(listed);
    EXPECT_TRUE(document.ChildrenList().empty());
    delete listed;
    // One report came from the stranger and one from the destructor of the listed glyph, which
    // still points to the document as its parent.
    EXPECT_EQ(asserts.Count(), 2u);
}

TEST(GlyphTreeTest, DocumentHeadersAreNotChildrenAndReplacingOneKeepsTheOld)
{
    UGlyphDocument document;
    auto* header = new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0);
    document.SetHeader(header);
    EXPECT_TRUE(document.ChildrenList().empty());
    EXPECT_EQ(document.GetHeader(), header);
    EXPECT_EQ(document.GetFooter(), nullptr);
    EXPECT_EQ(document.GetFirstPageHeader(), nullptr);
    EXPECT_EQ(document.GetFirstPageFooter(), nullptr);
    // SetHeader does not destroy the header it replaces, so the test takes ownership before
    // replacing it. The new header is left to the document.
    std::unique_ptr<UParagraphGlyph> old(header);
    document.SetHeader(new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0));
    EXPECT_NE(document.GetHeader(), header);

    // Built from another document: empty, whatever that one holds.
    new UPageBreakGlyph(&document);
    UGlyphDocument copy(&document);
    EXPECT_TRUE(copy.ChildrenList().empty());
    // The source does have a header at this point. Two documents holding the same pointer would
    // both destroy it.
    EXPECT_EQ(copy.GetHeader(), nullptr);
}

TEST(GlyphTreeTest, EveryGlyphCallsExactlyOneVisitOperation)
{
    UGlyphDocument document;
    UDIB bitmap(2, 2, 24, nullptr);
    // Each case builds its glyph only when its turn comes, so one glyph exists at a time. A cell
    // is expected to arrive as Container, since the visitor has no operation for cells.
    struct Case
    {
        const char* expected;
        std::function<UGlyph*()> make;
    } cases[] = {
        {"Document", [&] { return new UGlyphDocument; }},
        {"Container", [&] { return new UGlyphContainer(nullptr); }},
        {"Paragraph", [&] { return new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0); }},
        {"Text", [&] { return new UTextGlyph(nullptr, Font("Sans", 10)); }},
        {"CombinedText",
         [&] {
             return new UCombinedTextGlyph(nullptr, new UTextGlyph(nullptr, Font("Sans", 10)),
                                           new UTextGlyph(nullptr, Font("Sans", 10)));
         }},
        {"Line", [&] { return new ULineGlyph(nullptr, 0, 100, 1, 0, 0, 0); }},
        {"PageBreaker", [&] { return new UPageBreakGlyph(nullptr); }},
        {"Picture", [&] { return new UPictureGlyph(nullptr, &bitmap, 0, 1, 1); }},
        {"Table", [&] { return new UTableGlyph(nullptr, 1, 1, 0); }},
        {"RowSpanTable", [&] { return new URowSpanTableGlyph(nullptr, 1, 1, 0); }},
        {"Container", [&] { return new UCellGlyph(nullptr, 50); }},
        {"LoopTag", [&] { return new ULoopTagGlyph(nullptr, 3); }},
        {"ConditionTag", [&] { return new UConditionTagGlyph(nullptr, 4); }},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<UGlyph> glyph(c.make());
        RecordingVisitor visitor;
        glyph->Accept(visitor);
        EXPECT_EQ(visitor.calls, std::vector<std::string>{c.expected}) << c.expected;
        // Both sides are plain addresses: the visitor recorded the derived pointer, the test holds
        // the UGlyph pointer. They are equal only while the UGlyph part sits at the very start of
        // each glyph, so a further base class placed in front of it would break this check.
        EXPECT_EQ(visitor.glyphs, std::vector<const void*>{glyph.get()}) << c.expected;
    }
    // The picture case built a glyph from a bitmap, and such glyphs are named from a counter that
    // outlives them. The reset keeps this test from influencing the names other tests see.
    UPictureGlyph::ResetForTesting();
}

TEST(GlyphTreeTest, CloneConstructorsCopyAttributesAndNoContent)
{
    UGlyphDocument document;

    // The values 2 to 7 all differ, so two attributes swapped in the copy would be noticed.
    UParagraphGlyph paragraph(nullptr, 2, 3, 4, 5, 6, 7);
    Access::SetNeedBeginNewPage(paragraph, true);
    // Gives the source some content; without it the empty child list of the copy would prove
    // nothing.
    new UPageBreakGlyph(&paragraph);
    auto* paragraphCopy = new UParagraphGlyph(&document, paragraph);
    EXPECT_EQ(paragraphCopy->Alignment(), 2);
    EXPECT_EQ(paragraphCopy->LeftIndent(), 3);
    EXPECT_EQ(paragraphCopy->RightIndent(), 4);
    EXPECT_EQ(paragraphCopy->LineSpace(), 5.0);
    EXPECT_EQ(paragraphCopy->TopSpace(), 6.0);
    EXPECT_EQ(paragraphCopy->BottomSpace(), 7.0);
    EXPECT_TRUE(paragraphCopy->NeedBeginNewPage());
    EXPECT_TRUE(paragraphCopy->ChildrenList().empty());

    UTextGlyph text(nullptr, Font("Asc", 9), Font("Ext", 11));
    text.SetText("abc");
    text.SetColor(0x123456);
    text.SetMaxLines(3);
    text.SetAutoFontSize(true);
    auto* textCopy = new UTextGlyph(&document, text);
    EXPECT_EQ(textCopy->Text(), "abc");
    EXPECT_EQ(textCopy->AscFontAttribute().fontname, "Asc");
    EXPECT_EQ(textCopy->ExtFontAttribute().size, 11);
    EXPECT_EQ(textCopy->Color(), 0x123456u);
    EXPECT_EQ(textCopy->MaxLines(), 3);
    EXPECT_TRUE(textCopy->IsAutoFontSize());

    auto* first = new UTextGlyph(nullptr, Font("A", 8));
    first->SetText("one");
    UCombinedTextGlyph combined(nullptr, first, new UTextGlyph(nullptr, Font("B", 8)));
    auto* combinedCopy = new UCombinedTextGlyph(&document, combined);
    ASSERT_NE(combinedCopy->FirstText(), nullptr);
    // The copy has a text glyph of its own with the same string. That text has no parent, because
    // it is reached through the combined glyph and not through a child list.
    EXPECT_NE(combinedCopy->FirstText(), first);
    EXPECT_EQ(combinedCopy->FirstText()->Text(), "one");
    EXPECT_EQ(combinedCopy->FirstText()->Parent(), nullptr);
    EXPECT_EQ(combinedCopy->SecondText()->AscFontAttribute().fontname, "B");

    // The fractions 0.5, 2.5 and 3.5 are exact in binary, so the copies can be compared with plain
    // equality.
    ULineGlyph line(nullptr, 1, 80, 0.5, 2.5, 3.5, 9);
    auto* lineCopy = new ULineGlyph(&document, line);
    EXPECT_EQ(lineCopy->Alignment(), 1);
    EXPECT_EQ(lineCopy->Scale(), 80);
    EXPECT_EQ(lineCopy->Width(), 0.5);
    EXPECT_EQ(lineCopy->TopSpace(), 2.5);
    EXPECT_EQ(lineCopy->BottomSpace(), 3.5);
    EXPECT_EQ(Access::LineType(*lineCopy), 9);

    // The sources were built without a parent, so only the four copies are listed, in the order of
    // their construction.
    EXPECT_EQ(Children(document), (std::vector<UGlyph*>{paragraphCopy, textCopy, combinedCopy, lineCopy}));
}

TEST(GlyphTreeTest, TextGlyphDefaultsAndShorthandSetters)
{
    const UFontAttribute font = Font("Sans", 10);
    UTextGlyph text(nullptr, font);
    EXPECT_EQ(text.Text(), "");
    EXPECT_EQ(text.Color(), 0u);
    EXPECT_EQ(text.MaxLines(), 1024);
    EXPECT_EQ(Access::MaxTextLines(), 1024);
    EXPECT_FALSE(text.IsAutoFontSize());

    // Two independent copies of the one attribute.
    text.SetAscFontName("Other");
    text.SetExtFontSize(14);
    // Each check reads the font that the setter was not meant for: the name was changed in the Asc
    // attribute, the size in the Ext one.
    EXPECT_EQ(text.ExtFontAttribute().fontname, "Sans");
    EXPECT_EQ(text.AscFontAttribute().size, 10);
    text.SetBold(true);
    text.SetItalic(true);
    text.SetUnderline(true);
    text.SetStrikeout(true);
    // The style setters write to both attributes at once, unlike the name and size setters above.
    // Taking the addresses compiles only while both accessors return references.
    for (const UFontAttribute* a : {&text.AscFontAttribute(), &text.ExtFontAttribute()})
    {
        EXPECT_TRUE(a->bold);
        EXPECT_TRUE(a->italic);
        EXPECT_TRUE(a->underline);
        EXPECT_TRUE(a->strikeout);
    }
    text.SetText(static_cast<const char*>(nullptr));
    EXPECT_EQ(text.Text(), "");
    // The two bytes above 0x7F must come back unchanged: storing a text does not convert it.
    text.SetText(std::string("x\xD6\xD0"));
    EXPECT_EQ(text.Text(), "x\xD6\xD0");
}
} // namespace
