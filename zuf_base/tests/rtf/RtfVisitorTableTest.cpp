/*
 * Checks the RTF that URTFVisitor writes for tables. A test builds a table in a UGlyphDocument,
 * hands the document to a visitor, saves it, and then searches the whole file or cuts out single
 * rows by index. Expected text is put together from shared pieces for borders, padding and cell
 * content, so a change to the written cell format has to be made in those pieces too. A row holds
 * its cell definitions first and its contents after them, and the tests check that both parts
 * leave out or add the same cells.
 */
#include "RtfVisitorFixture.h"
#include "ScopedAssertRecorder.h"
#include "UGlyphPrivateAccess.h"

#include "UCellGlyph.h"
#include "UGlyphDocument.h"
#include "URTFVisitor.h"
#include "URowSpanTableGlyph.h"
#include "USpaceCellGlyph.h"
#include "UTableGlyph.h"
#include "ULoopTagCellGlyph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr auto kTableWestern = ULocale::LANGUAGE(1);

// Stands in each cell definition between the borders and the width, with 108 twips on all four
// sides.
const char kPadding[] = "\\trpaddfl3\\trpaddl108\\trpaddfr3\\trpaddr108\\trpaddft3\\trpaddt108\\trpaddfb3\\trpaddb108";
const char kBorderLeft[] = "\\clbrdrl\\brdrs\\brdrw10 ";
const char kBorderRight[] = "\\clbrdrr\\brdrs\\brdrw10 ";
const char kBorderTop[] = "\\clbrdrt\\brdrs\\brdrw10 ";
const char kBorderBottom[] = "\\clbrdrb\\brdrs\\brdrw10 ";

// The cell definition after the borders: padding, width and right edge.
std::string CellTail(int width, int edge)
{
    // The width belongs to the cell alone, while the edge adds up along the row from its left
    // start: at indent 283, a first cell of 2891 ends at 3174 and a second of 4819 at 7993.
    return std::string(kPadding) + "\\clvertalt\\cltxlrtb\\clftsWidth3\\clwWidth" + std::to_string(width) +
           "\\cellx" + std::to_string(edge);
}

// The content of a cell holding one paragraph with one text run.
std::string CellText(const std::string& text)
{
    // The blank after \cell ends the control word. It also lets a search for "\\cell " find
    // contents without matching the \cellx of the definitions.
    return "\\pard\\ql\\li0\\ri0\\sl0\\slmult0 {\\cf1 \\f173\\fs20 " + text + "}\\cell ";
}

// The width is a percentage of the usable page width, so the default of 30 gives 2891 twips. The
// cell has no parent at first; the tests place it with SetCell.
UCellGlyph* TextCell(const std::string& text, double width = 30)
{
    auto* cell = new UCellGlyph(nullptr, width);
    AddTextParagraph(cell, text);
    return cell;
}

class RtfVisitorTableTest : public RtfVisitorFixture
{
protected:
    // The text of row `index` from "\trowd" to "\row}\r\n".
    static std::string Row(const std::string& file, int index)
    {
        // The closing backslash makes the index match as a whole, so that index 1 does not find
        // row 10.
        const std::string start = "\r\n\\trowd\\irow" + std::to_string(index) + "\\";
        const size_t from = file.find(start);
        // An absent row and a row without its end both give an empty string, which the tests
        // compare with "" for rows that are left out.
        if (from == std::string::npos)
            return {};
        const size_t to = file.find("\\row}\r\n", from);
        // The 7 is the length of "\\row}\r\n", so the returned text includes the row's end.
        return to == std::string::npos ? std::string() : file.substr(from, to + 7 - from);
    }

    static size_t Count(const std::string& text, const std::string& word)
    {
        size_t n = 0;
        // A word that is the start of longer ones counts them all: "\\clvm" finds both \clvmgf and
        // \clvmrg.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    }
};

TEST_F(RtfVisitorTableTest, RowsListCellDefinitionsThenContents)
{
    UGlyphDocument document;
    // The last argument selects the alignment, which shows twice in a row: 2 gives \trqc and \qc,
    // 1 gives \trqr and \qr, 0 gives \trql and \ql.
    auto* table = new UTableGlyph(&document, 2, 2, 2);
    table->SetLeftIndent(5);
    table->SetCell(0, 0, TextCell("a"));
    table->SetCell(0, 1, TextCell("b", 50));
    table->SetCell(1, 0, TextCell("c"));
    UCellGlyph* d = TextCell("d", 50);
    // The third flag asks for the top border, the only one d adds itself. Its right and bottom
    // borders come from the table's outer frame, because d is the last cell of the last row.
    d->SetCellBorderVisible(false, false, true, false);
    table->SetCell(1, 1, d);
    URTFVisitor visitor(&document, kTableWestern, nullptr, nullptr);
    const std::string file = Save(visitor);

    // Usable width 9639 twips: 30 % are 2891, 50 % 4819; the rows start at
    // the table's indent of 5 mm (283 twips).
    const std::string row0 = std::string("\r\n\\trowd\\irow0\\irowband0\\trgaph108\\trkeep\\trleft283\\trqc") +
                             kBorderLeft + kBorderTop + CellTail(2891, 3174) + kBorderRight + kBorderTop +
                             CellTail(4819, 7993) + "\r\n{\\intbl\\qc " + CellText("a") + CellText("b") +
                             "\\row}\r\n";
    const std::string row1 = std::string("\r\n\\trowd\\irow1\\irowband1\\trgaph108\\trkeep\\trleft283\\trqc") +
                             kBorderLeft + kBorderBottom + CellTail(2891, 3174) + kBorderRight + kBorderTop +
                             kBorderBottom + CellTail(4819, 7993) + "\r\n{\\intbl\\qc " + CellText("c") +
                             CellText("d") + "\\row}\r\n";
    // The table follows a paragraph start of its own, and ends the paragraph.
    const std::string body = "\\par" + row0 + row1 + "\\pard ";
    // Searching from the end of the file header to the first header group proves that nothing else
    // is written around the table.
    EXPECT_NE(file.find("\\margb1134\r\n" + body + "\\facingp"), std::string::npos) << file;
}

TEST_F(RtfVisitorTableTest, TableWithoutOuterBordersShowsOnlyCellBorders)
{
    UGlyphDocument document;
    AddTextParagraph(&document, "before");
    auto* table = new UTableGlyph(&document, 1, 2, 1);
    table->SetBorderVisible(false);
    UCellGlyph* a = TextCell("a");
    // The second and fourth flags give a its right and bottom borders. With the outer frame off, b
    // has no border at all.
    a->SetCellBorderVisible(false, true, false, true);
    table->SetCell(0, 0, a);
    table->SetCell(0, 1, TextCell("b"));
    URTFVisitor visitor(&document, kTableWestern, nullptr, nullptr);
    const std::string file = Save(visitor);
    const std::string row = std::string("\r\n\\trowd\\irow0\\irowband0\\trgaph108\\trkeep\\trleft0\\trqr") +
                            kBorderRight + kBorderBottom + CellTail(2891, 2891) + CellTail(2891, 5782) +
                            "\r\n{\\intbl\\qr " + CellText("a") + CellText("b") + "\\row}\r\n";
    // After a paragraph no extra paragraph start is written.
    EXPECT_NE(file.find("before}\\par\r\n" + row + "\\pard "), std::string::npos) << file;
}

// A cell spanning rows 0 and 1 in column 1: its definition starts the
// merge, and row 1 gets an empty merged cell before its cell at index 1.
TEST_F(RtfVisitorTableTest, VerticallyMergedCellsGetAPlaceholderInTheRowsBelow)
{
    UGlyphDocument document;
    auto* table = new URowSpanTableGlyph(&document, 3, 3, 0);
    table->SetCell(0, 0, TextCell("A"));
    UCellGlyph* b = TextCell("B");
    b->SetRowSpan(2);
    table->SetCell(0, 1, b);
    table->SetCell(0, 2, TextCell("C"));
    // Row 1 stores only its own two cells, since B covers the middle column from above. E
    // therefore sits at index 1 but is drawn in the third column, with its right edge at 3 * 2891
    // = 8673.
    table->Table()[1].resize(2);
    table->SetCell(1, 0, TextCell("D"));
    table->SetCell(1, 1, TextCell("E"));
    table->SetCell(2, 0, TextCell("F"));
    table->SetCell(2, 1, TextCell("G"));
    table->SetCell(2, 2, TextCell("H"));
    URTFVisitor visitor(&document, kTableWestern, nullptr, nullptr);
    const std::string file = Save(visitor);

    const std::string row0 = Row(file, 0);
    // B is in the middle column of the first row, so the outer frame gives it a top border and no
    // side borders.
    EXPECT_NE(row0.find(std::string("\\cellx2891\\clvmgf") + kBorderTop + CellTail(2891, 5782)), std::string::npos)
        << row0;
    EXPECT_EQ(Count(row0, "\\clvm"), 1u);

    // The placeholder adds a definition marked \clvmrg and a bare \cell between D and E. Row 1
    // thus has three definitions and three contents although it stores two cells.
    const std::string row1 = std::string("\r\n\\trowd\\irow1\\irowband1\\trgaph108\\trkeep\\trleft0\\trql") +
                             kBorderLeft + CellTail(2891, 2891) + "\\clvmrg" + kBorderRight + CellTail(2891, 5782) +
                             kBorderRight + CellTail(2891, 8673) + "\r\n{\\intbl\\ql " + CellText("D") + "\\cell " +
                             CellText("E") + "\\row}\r\n";
    EXPECT_EQ(Row(file, 1), row1);
    // The span ended with row 1.
    EXPECT_EQ(Count(Row(file, 2), "\\clvm"), 0u);
    EXPECT_EQ(Count(Row(file, 2), "\\cellx"), 3u);
}

TEST_F(RtfVisitorTableTest, BottomSpacerRowsAreLeftOut)
{
    struct Case
    {
        bool indivisible;
        bool forcedTop;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}})
    {
        SCOPED_TRACE(c.indivisible);
        UGlyphDocument document;
        auto* table = new UTableGlyph(&document, 3, 1, 0);
        // With the outer frame off, a top border found below can only be the one added after the
        // spacer row.
        table->SetBorderVisible(false);
        table->SetIndivisibleTable(c.indivisible);
        table->SetCell(0, 0, new USpaceCellGlyph(nullptr, "to_bottom"));
        table->SetCell(1, 0, TextCell("sign"));
        table->SetCell(2, 0, TextCell("date"));
        URTFVisitor visitor(&document, kTableWestern, nullptr, nullptr);
        const std::string file = Save(visitor);
        EXPECT_EQ(Row(file, 0), "");
        // The rows after the spacer keep their own numbers, so "sign" is still found as row 1.
        EXPECT_NE(Row(file, 1), "");
        // In a signature block the row after the spacer shows its top border.
        EXPECT_EQ(Row(file, 1).find(kBorderTop) != std::string::npos, c.forcedTop);
        // The added border goes to the first row after the spacer and not to later ones.
        EXPECT_EQ(Row(file, 2).find(kBorderTop), std::string::npos);
    }
}

TEST_F(RtfVisitorTableTest, SpacerCellsElsewhereInARowAreLeftOut)
{
    UGlyphDocument document;
    auto* table = new UTableGlyph(&document, 1, 3, 0);
    table->SetCell(0, 0, TextCell("a"));
    table->SetCell(0, 1, new USpaceCellGlyph(nullptr, "to_bottom"));
    table->SetCell(0, 2, TextCell("c"));
    URTFVisitor visitor(&document, kTableWestern, nullptr, nullptr);
    const std::string row = Row(Save(visitor), 0);
    // The spacer must vanish from both parts of the row. If only its definition or only its
    // content were dropped, the remaining contents would fall into the wrong cells.
    EXPECT_EQ(Count(row, "\\cellx"), 2u);
    EXPECT_EQ(Count(row, "\\cell "), 2u);
}

// A null cell is reported and left out; the row keeps its other cells and
// the file stays readable. A row without any cell is left out whole.
TEST_F(RtfVisitorTableTest, NullCellsAreReportedAndSkipped)
{
    ScopedAssertRecorder asserts;
    UGlyphDocument document;
    auto* table = new UTableGlyph(&document, 4, 3, 0);
    table->SetCell(0, 0, TextCell("a"));
    table->SetCell(0, 2, TextCell("c"));
    table->SetCell(2, 1, TextCell("only"));
    // A cleared row has no slots, so it adds no report to the count below, unlike row 1, whose
    // three slots are null.
    table->Table()[3].clear();
    URTFVisitor visitor(&document, kTableWestern, nullptr, nullptr);
    const std::string file = Save(visitor);
    // One report per null cell: one in row 0, three in row 1, two in row 2.
    EXPECT_EQ(asserts.Count(), 6u);
    const std::string row0 = Row(file, 0);
    EXPECT_EQ(Count(row0, "\\cellx"), 2u);
    // Cell c follows a directly: a null cell gets no placeholder, unlike a cell covered by a row
    // span.
    EXPECT_NE(row0.find(CellText("a") + CellText("c") + "\\row}"), std::string::npos);
    EXPECT_EQ(Row(file, 1), "");
    EXPECT_EQ(Count(Row(file, 2), "\\cellx"), 1u);
    EXPECT_EQ(Row(file, 3), "");
    // "only" stands in a row after the damaged ones, so finding it shows that the reader got past
    // them.
    EXPECT_NE(UnrtfHtml(m_Dir / "out.rtf").find("only"), std::string::npos);
}

TEST_F(RtfVisitorTableTest, EmptyAndTemplateCellsEndWithACellWord)
{
    UGlyphDocument document;
    auto* table = new UTableGlyph(&document, 1, 2, 0);
    // This cell has no paragraph, while the loop tag cell beside it has one whose text must not be
    // written. Both still need their \cell to match their definitions.
    table->SetCell(0, 0, new UCellGlyph(nullptr, 20));
    auto* tag = new ULoopTagCellGlyph(nullptr, 1);
    AddTextParagraph(tag, "template text");
    table->SetCell(0, 1, tag);
    URTFVisitor visitor(&document, kTableWestern, nullptr, nullptr);
    const std::string file = Save(visitor);
    EXPECT_NE(Row(file, 0).find("\r\n{\\intbl\\ql \\cell \\cell \\row}"), std::string::npos);
    EXPECT_EQ(file.find("template text"), std::string::npos);
}
} // namespace
