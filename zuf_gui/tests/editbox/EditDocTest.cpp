/*
 * Checks the text model beneath the edit box directly: how paragraphs wrap into rows, how edits
 * move the caret, and which rows the view shows and marks for repaint. The fixture builds a font,
 * a view and a document that was given pointers to both, and row widths are mostly taken from the
 * measured width of a sample text so that the expected rows don't depend on pixel numbers. Two
 * tests use random input: one checks rules that wrapped rows must keep, the other compares long
 * editing scripts with a plain string.
 */
#include "UEditDoc.h"
#include "UEditView.h"
#include "UFontDescriptor.h"

#include "ScopedGuiFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Bytes of one character of GBK text: a lead byte from 0x81 takes two.
int GbkSize(const std::string& text, size_t at)
{
    // A lead byte at the very end counts as one, so walks by character stop exactly at the text's
    // end. A line break after a lead byte is not looked for, so the texts given here must consist
    // of whole characters.
    return static_cast<unsigned char>(text[at]) >= 0x81 && at + 1 < text.size() ? 2 : 1;
}

std::vector<std::string> Rows(const UEditDoc& doc, int paragraph)
{
    std::vector<std::string> rows;
    const std::string text = doc.GetParagraph(paragraph);
    for (const UEditRow& row : doc.GetRows(paragraph))
        rows.push_back(text.substr(static_cast<size_t>(row.start), static_cast<size_t>(row.end - row.start)));
    return rows;
}

class EditDocTest : public ::testing::Test
{
protected:
    void Make(const UFontAttribute& attribute, int width, int lines = 4)
    {
        ASSERT_TRUE(ScopedGuiFonts::Install(attribute, &m_Font));
        // The view comes first because the document takes a pointer to it.
        m_View = std::make_unique<UEditView>(lines, width, &m_Font);
        m_Doc = std::make_unique<UEditDoc>(m_View.get(), &m_Font);
    }
    // Measures in pixels with the installed font, so Make has to run first.
    int Width(const char* text) { return m_Font.GetStringDim(text).width; }
    void SetText(const char* text)
    {
        // InsertString adds to what is there, so the old text has to be emptied first.
        m_Doc->Empty();
        m_Doc->InsertString(text);
    }

    // Members are destroyed in reverse order: the document goes before the view and the font it
    // was given.
    ScopedGuiFonts m_Fonts;
    UFontDescriptor m_Font;
    std::unique_ptr<UEditView> m_View;
    std::unique_ptr<UEditDoc> m_Doc;
};

TEST_F(EditDocTest, RowsBreakAtSpacesScriptSwitchesAndOverflowingCharacters)
{
    struct Case
    {
        const char* name;
        int font; // 0 monospaced, 1 GBK, 2 proportional
        const char* room; // the row width is this text's width
        const char* text;
        std::vector<std::string> rows;
    };
    // A row keeps the space it breaks at: with room for four, "ab cd" gives "ab " and "cd", while
    // a word with no space in it is cut every four letters. A change from double-byte to
    // single-byte text is a break point too, so "abcdef" moves down whole.
    const Case cases[] = {
        {"long word", 0, "abcd", "abcdefghij", {"abcd", "efgh", "ij"}},
        {"word after a space", 0, "abcd", "ab cd", {"ab ", "cd"}},
        {"two words fit", 0, "abcde", "ab cd", {"ab cd"}},
        {"empty paragraph", 0, "abcd", "", {""}},
        {"double-byte run", 1, "\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4\xD6\xD0",
         {"\xD6\xD0\xCE\xC4", "\xB2\xE2\xCA\xD4", "\xD6\xD0"}},
        {"switch to single-byte", 1, "\xD6\xD0\xCE\xC4" "abc", "\xD6\xD0\xCE\xC4" "abcdef",
         {"\xD6\xD0\xCE\xC4", "abcdef"}},
        {"switch to double-byte", 1, "ab\xD6\xD0", "ab\xD6\xD0\xCE\xC4", {"ab\xD6\xD0", "\xCE\xC4"}},
        // The word carried over a narrow space is wider than the row: its
        // letters take rows of their own.
        {"wide word after a narrow space", 2, "i W", "i WWW", {"i ", "W", "W", "W"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Make replaces the view before the document, so the old document is dropped while the
        // view it points to still exists.
        m_Doc.reset();
        const UFontAttribute fonts[] = {ScopedGuiFonts::Mono(12), ScopedGuiFonts::ZenHei(12), ScopedGuiFonts::Sans(12)};
        // The width starts at 0 because the sample text can't be measured until Make has installed
        // the font.
        Make(fonts[c.font], 0);
        m_View->SetTextWidth(Width(c.room));
        SetText(c.text);
        EXPECT_EQ(Rows(*m_Doc, 0), c.rows);
        for (const UEditRow& row : m_Doc->GetRows(0))
            EXPECT_EQ(row.height, m_Font.LineHeight());
    }
}

TEST_F(EditDocTest, RowOfAnOffsetTakesTheRowEndToTheLastRowOnly)
{
    Make(ScopedGuiFonts::Mono(12), 0);
    m_View->SetTextWidth(Width("abcd"));
    SetText("abcdefghij");
    // The rows cover 0 to 4, 4 to 8 and 8 to 10. A shared offset such as 4 belongs to the row it
    // starts, and 10, the paragraph's end, to the last row. Offset 11 is past the end and gives
    // row 0, as does an empty row list below.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {10, 2}, {11, 0}};
    for (const auto& [offset, row] : cases)
        EXPECT_EQ(m_Doc->GetRowOfOffset(0, offset), row) << offset;
    EXPECT_EQ(UEditDoc::RowOfOffset({}, 5), 0);
}

TEST_F(EditDocTest, DeletingForwardJoinsParagraphsAndStopsAtTheTextEnd)
{
    Make(ScopedGuiFonts::Mono(12), 200);
    SetText("ab\ncd");
    m_Doc->SetCaret(0, 2);
    // The result counts removed bytes, and the line break that joins two paragraphs is one of
    // them.
    EXPECT_EQ(m_Doc->DeleteForward(1), 1);
    EXPECT_EQ(m_Doc->GetText(), "abcd");
    EXPECT_EQ(m_Doc->GetParagraphCount(), 1);
    EXPECT_EQ(m_Doc->GetCaret(), (UEditPlace{0, 2}));
    m_Doc->SetCaret(0, 4);
    EXPECT_EQ(m_Doc->DeleteForward(1), 0);
    EXPECT_EQ(m_Doc->GetText(), "abcd");
    m_Doc->SetCaret(0, 1);
    // Just three bytes follow the caret, so a request for ten removes and reports three.
    EXPECT_EQ(m_Doc->DeleteForward(10), 3);
    EXPECT_EQ(m_Doc->GetText(), "a");
}

TEST_F(EditDocTest, MovingLeftCrossesParagraphsAndWholeDoubleByteCharacters)
{
    Make(ScopedGuiFonts::ZenHei(12), 200);
    SetText("a\xD6\xD0\n\xCE\xC4");
    m_Doc->SetCaret(1, 0);
    EXPECT_TRUE(m_Doc->MoveCaretLeft());
    // The first step crosses the line break to offset 3, the end of the paragraph above. The next
    // passes both bytes of the double-byte character and lands on 1, not on 2.
    EXPECT_EQ(m_Doc->GetCaret(), (UEditPlace{0, 3}));
    EXPECT_TRUE(m_Doc->MoveCaretLeft());
    EXPECT_EQ(m_Doc->GetCaret(), (UEditPlace{0, 1}));
    EXPECT_TRUE(m_Doc->MoveCaretLeft());
    EXPECT_EQ(m_Doc->GetCaret(), (UEditPlace{0, 0}));
    EXPECT_FALSE(m_Doc->MoveCaretLeft());
    EXPECT_EQ(m_Doc->GetCaret(), (UEditPlace{0, 0}));
}

TEST_F(EditDocTest, InsertingSeveralLinesLeavesTheCaretBeforeTheLastPiece)
{
    Make(ScopedGuiFonts::Mono(12), 200);
    SetText("head tail");
    // The first insertion after Empty leaves the caret at the text's start, unlike the insertions
    // that follow.
    EXPECT_EQ(m_Doc->GetCaret(), (UEditPlace{0, 0}));
    m_Doc->SetCaret(0, 5);
    m_Doc->InsertString("one\ntwo\nthree ");
    EXPECT_EQ(m_Doc->GetText(), "head one\ntwo\nthree tail");
    // With line breaks in the text the caret stops at the start of the last piece, before "three
    // ". The single-line insertion below moves it past what was inserted.
    EXPECT_EQ(m_Doc->GetCaret(), (UEditPlace{2, 0}));
    m_Doc->SetCaret(2, 6);
    m_Doc->InsertString("x");
    EXPECT_EQ(m_Doc->GetCaret(), (UEditPlace{2, 7}));
    EXPECT_EQ(m_Doc->GetByteCount(), static_cast<int64_t>(m_Doc->GetText().size()));
}

TEST_F(EditDocTest, RandomParagraphsWrapIntoOrderedWholeCharacterRowsWithinTheWidth)
{
    Make(ScopedGuiFonts::ZenHei(12), 0);
    std::mt19937 random(4711);
    const char* gbk[] = {"\xD6\xD0", "\xCE\xC4", "\xB2\xE2", "\xCA\xD4", "\xA1\xA3"};
    const int widest = m_Font.MaxGlyphWidth();
    for (int round = 0; round < 60; ++round)
    {
        std::string text;
        // A count of 0 is possible, so the empty paragraph and its one empty row are covered too.
        const int count = static_cast<int>(random() % 80);
        for (int i = 0; i < count; ++i)
        {
            const unsigned pick = random() % 10;
            if (pick < 3)
                text += gbk[random() % 5];
            else if (pick < 5)
                text += ' ';
            else
                text += static_cast<char>('a' + random() % 26);
        }
        // The row is at least as wide as the widest glyph.
        const int width = widest + static_cast<int>(random() % 200);
        m_View->SetTextWidth(width);
        SetText(text.c_str());
        SCOPED_TRACE(text + " at " + std::to_string(width));
        const std::vector<UEditRow>& rows = m_Doc->GetRows(0);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().start, 0);
        EXPECT_EQ(rows.back().end, static_cast<int>(text.size()));
        // Marks each offset where a character begins, and the text's end. A row boundary on an
        // unmarked offset would split a double-byte character.
        std::vector<bool> starts(text.size() + 1, false);
        for (size_t at = 0; at < text.size(); at += static_cast<size_t>(GbkSize(text, at)))
            starts[at] = true;
        starts[text.size()] = true;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            if (i > 0)
            {
                // Rows must join without gaps or overlaps, and a row after the first can't be
                // empty. The first may be, when the paragraph is empty.
                EXPECT_EQ(rows[i].start, rows[i - 1].end);
                EXPECT_LT(rows[i].start, rows[i].end);
            }
            EXPECT_TRUE(starts[static_cast<size_t>(rows[i].start)]);
            EXPECT_TRUE(starts[static_cast<size_t>(rows[i].end)]);
            const int bytes = rows[i].end - rows[i].start;
            const bool oneChar = bytes == GbkSize(text, static_cast<size_t>(rows[i].start));
            // A row holding a single character is left out of the width check, since it can't be
            // broken any further.
            if (!oneChar)
            {
                EXPECT_LE(m_Doc->TextWidth(0, rows[i].start, rows[i].end), width);
            }
        }
    }
}

// The test's own model of the text: one string, the caret a byte offset in it.
struct TextModel
{
    std::string text;
    size_t caret = 0;

    void Insert(const std::string& piece)
    {
        text.insert(caret, piece);
        const size_t lastBreak = piece.rfind('\n');
        caret += lastBreak == std::string::npos ? piece.size() : lastBreak + 1;
    }
    bool Left()
    {
        if (caret == 0)
            return false;
        if (text[caret - 1] == '\n')
        {
            --caret;
            return true;
        }
        const size_t lineStart = text.rfind('\n', caret - 1) == std::string::npos ? 0 : text.rfind('\n', caret - 1) + 1;
        // Walks forward from the line start, because reading backwards can't tell the second byte
        // of a character from a lead byte.
        size_t at = lineStart, last = lineStart;
        while (at < caret)
        {
            last = at;
            at += static_cast<size_t>(GbkSize(text, at));
        }
        caret = last;
        return true;
    }
    bool Right()
    {
        if (caret >= text.size())
            return false;
        caret += text[caret] == '\n' ? 1 : static_cast<size_t>(GbkSize(text, caret));
        return true;
    }
};

size_t Flat(const UEditDoc& doc, UEditPlace place)
{
    size_t at = 0;
    // Each earlier paragraph adds its length and one for its line break, which matches the offsets
    // in the model's single string.
    for (int p = 0; p < place.paragraph; ++p)
        at += static_cast<size_t>(doc.GetParagraphLength(p)) + 1;
    return at + static_cast<size_t>(place.offset);
}

TEST_F(EditDocTest, SeededEditingScriptsMatchAPlainStringModel)
{
    Make(ScopedGuiFonts::ZenHei(12), 0, 3);
    // Each piece holds whole characters. The one ending in two line breaks leaves the caret after
    // the entire piece, while "x\ny" leaves it before the "y".
    const char* pieces[] = {"a", "bc ", "\xD6\xD0", "\n", "x\ny", "\xCE\xC4z\n\n", " ", "long words here"};
    for (unsigned seed = 1; seed <= 8; ++seed)
    {
        std::mt19937 random(seed);
        m_View->SetTextWidth(m_Font.MaxGlyphWidth() + static_cast<int>(random() % 120));
        // Inserting the empty text uses up the first insertion after Empty, which would not move
        // the caret as the model expects.
        SetText("");
        TextModel model;
        for (int step = 0; step < 300; ++step)
        {
            const unsigned op = random() % 7;
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + " op " +
                         std::to_string(op));
            if (op == 0 || op == 1)
            {
                const std::string piece = pieces[random() % 8];
                m_Doc->InsertString(piece.c_str());
                model.Insert(piece);
            }
            else if (op == 2)
            {
                const int size = m_Doc->CharSizeAt(m_Doc->GetCaret().paragraph, m_Doc->GetCaret().offset);
                const int removed = m_Doc->DeleteForward(size);
                // A line break counts as one byte whatever size the document reports there, and at
                // the text's end nothing is left to remove.
                const size_t expected = std::min(model.text.size() - model.caret,
                                                 model.caret < model.text.size() && model.text[model.caret] == '\n'
                                                     ? size_t{1}
                                                     : static_cast<size_t>(size));
                EXPECT_EQ(removed, static_cast<int>(expected));
                model.text.erase(model.caret, expected);
            }
            else if (op == 3)
            {
                // Backspace made of a step left and a forward delete. At the text's start both
                // sides fail to move, and the character after the caret is deleted instead.
                ASSERT_EQ(m_Doc->MoveCaretLeft(), model.Left());
                const int size = m_Doc->CharSizeAt(m_Doc->GetCaret().paragraph, m_Doc->GetCaret().offset);
                const int removed = m_Doc->DeleteForward(m_Doc->GetCaret().offset ==
                                                                 m_Doc->GetParagraphLength(m_Doc->GetCaret().paragraph)
                                                             ? 1
                                                             : size);
                // The model removes as many bytes as the document reports, so a wrong count shows
                // up in the text comparison at the end of the step.
                model.text.erase(model.caret, static_cast<size_t>(removed));
            }
            else if (op == 4)
            {
                ASSERT_EQ(m_Doc->MoveCaretLeft(), model.Left());
            }
            else if (op == 5)
            {
                ASSERT_EQ(m_Doc->MoveCaretRight(), model.Right());
            }
            else
            {
                // A selection from the caret some characters to the right,
                // read and then deleted.
                m_Doc->SetAnchor(m_Doc->GetCaret().paragraph, m_Doc->GetCaret().offset);
                m_Doc->SetAnchorActive(true);
                const size_t from = model.caret;
                // Zero moves are possible and must give an empty selected text and no deleted
                // bytes.
                for (unsigned moves = random() % 6; moves > 0; --moves)
                {
                    ASSERT_EQ(m_Doc->MoveCaretRight(), model.Right());
                }
                EXPECT_EQ(m_Doc->GetSelectedText(), model.text.substr(from, model.caret - from));
                EXPECT_EQ(m_Doc->DeleteSelection(), static_cast<int64_t>(model.caret - from));
                m_Doc->SetAnchorActive(false);
                model.text.erase(from, model.caret - from);
                model.caret = from;
            }
            m_Doc->RebuildVisible();
            // Text, caret and byte count are compared after each step, so a failure names the very
            // operation that broke them.
            ASSERT_EQ(m_Doc->GetText(), model.text);
            ASSERT_EQ(Flat(*m_Doc, m_Doc->GetCaret()), model.caret);
            ASSERT_EQ(m_Doc->GetByteCount(), static_cast<int64_t>(model.text.size()));
        }
    }
}

TEST_F(EditDocTest, VisibleRowsCarryTheirSelectionAndRepaintMarks)
{
    Make(ScopedGuiFonts::Mono(12), 0, 3);
    m_View->SetTextWidth(Width("abcd"));
    SetText("abcdefgh\nij");
    m_Doc->RebuildVisible();
    ASSERT_EQ(m_View->GetLineCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(m_View->GetLine(i).repaint);
        // Clearing the marks by hand lets the next checks see just the marks set after this point.
        m_View->GetLine(i).repaint = false;
    }
    m_Doc->SetAnchor(0, 2);
    m_Doc->SetAnchorActive(true);
    m_Doc->SetCaret(1, 1);
    m_Doc->RebuildVisible();
    // Selection offsets count from each row's start. From {0, 2} to {1, 1} the selection covers
    // the second half of "abcd", the whole of "efgh" and the "i" of "ij".
    const int sel[3][2] = {{2, 4}, {0, 4}, {0, 1}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m_View->GetLine(i).selStart, sel[i][0]) << i;
        EXPECT_EQ(m_View->GetLine(i).selEnd, sel[i][1]) << i;
        EXPECT_TRUE(m_View->GetLine(i).repaint);
        m_View->GetLine(i).repaint = false;
    }
    // An unchanged rebuild marks nothing; an edit marks the rows from its
    // offset on, with the change point inside its row.
    m_Doc->RebuildVisible();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(m_View->GetLine(i).repaint);
    // Offset 5 lies in the second row, which starts at 4. The row before it and the next paragraph
    // stay unmarked, and the change point is kept as the paragraph offset 5, not as 1 within the
    // row.
    m_Doc->MarkRepaint(0, 5);
    EXPECT_FALSE(m_View->GetLine(0).repaint);
    EXPECT_TRUE(m_View->GetLine(1).repaint);
    EXPECT_EQ(m_View->GetLine(1).changeFrom, 5);
    EXPECT_FALSE(m_View->GetLine(2).repaint);
}

TEST_F(EditDocTest, TheLastVisibleRowAndTheCaretPositionFollowTheRows)
{
    Make(ScopedGuiFonts::Mono(12), 0, 2);
    const int w = Width("a");
    m_View->SetTextWidth(Width("abcd"));
    SetText("abcdefgh\nij\nkl");
    // The rows are "abcd", "efgh", "ij" and "kl". With room for two and "ij" at the bottom, the
    // top becomes row 1 of paragraph 0.
    m_Doc->MakeLastVisible(1, 0);
    EXPECT_EQ(m_Doc->GetTopParagraph(), 0);
    EXPECT_EQ(m_Doc->GetTopRow(), 1);
    EXPECT_EQ(m_View->GetLineCount(), 2);
    EXPECT_EQ(m_View->GetLine(1).paragraph, 1);
    m_Doc->SetCaret(1, 1);
    // The result is the index of the visible row that holds the caret, and -1 when the caret's row
    // is not shown, as for "kl" below.
    EXPECT_EQ(m_Doc->UpdateCaretPos(), 1);
    EXPECT_EQ(m_View->GetCaretX(), w);
    EXPECT_EQ(m_View->GetCaretY(), m_Font.LineHeight());
    // At a paragraph's end the caret stands at the end of its last row.
    m_Doc->SetCaret(0, 8);
    EXPECT_EQ(m_Doc->UpdateCaretPos(), 0);
    EXPECT_EQ(m_View->GetCaretX(), 4 * w);
    m_Doc->SetCaret(2, 0);
    EXPECT_EQ(m_Doc->UpdateCaretPos(), -1);
    m_Doc->MakeLastVisible(0, 0);
    // No row lies above the first one, so the view starts at the top even though the requested row
    // can't be its last.
    EXPECT_EQ(m_Doc->GetTopRow(), 0);
}

TEST(EditWordChar, SpacesAndControlCodesAreNoWordCharacters)
{
    EXPECT_TRUE(is_word_char('a'));
    EXPECT_TRUE(is_word_char('.'));
    EXPECT_FALSE(is_word_char(' '));
    EXPECT_FALSE(is_word_char('\t'));
    EXPECT_FALSE(is_word_char(1));
    EXPECT_TRUE(is_word_char(5)); // one of the symbol characters
    EXPECT_FALSE(is_word_char(12)); // a symbol code that is also white space (form feed)
    // The low 16 bits are 0x20, a space, so the value is judged as one.
    EXPECT_FALSE(is_word_char(0x10020)); // only the low 16 bits count
}
} // namespace
