// Tables laid out by the print visitor: cell widths and borders, title
// rows, spacer rows, row-span tables over pages, signature blocks and rows
// split over pages.

#include "LayoutFixture.h"
#include "UPageBreakGlyph.h"
#include "UPictureGlyph.h"
#include "URowSpanTableGlyph.h"
#include "USpaceCellGlyph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class TableLayoutTest : public LayoutTest
{
protected:
    // The bottom margin line of the default page.
    static constexpr int kBottomLine = kPageHeight - kMargin;
    // 1 point in layout units, and the default table pads.
    static constexpr int kPoint = 1200 / 72;
    static constexpr int kSidePad = 94;
    static constexpr int kTopPad = 47;
    static constexpr int kBottomPad = 94;

    // The table rows (logical children of the page that hold cells), in
    // order, header and footer pages left out.
    static std::vector<FormatedLogicalPage*> Rows(const FormatedLogicalPage* page)
    {
        std::vector<FormatedLogicalPage*> rows;
        for (FormatedLogicalPage* child : Logical(page))
        {
            const auto cells = Logical(child);
            if (!cells.empty() && child->m_vChildren.size() == cells.size())
                rows.push_back(child);
        }
        return rows;
    }
    // The row of the page whose text is the given one, or null.
    static FormatedLogicalPage* RowWith(const FormatedLogicalPage* page, const std::string& text)
    {
        for (FormatedLogicalPage* row : Rows(page))
            if (AllText(row) == text)
                return row;
        return nullptr;
    }
    // How many times a row with that text stands on all pages.
    int RowCount(const std::string& text)
    {
        int n = 0;
        for (const FormatedLogicalPage* page : Pages())
            for (FormatedLogicalPage* row : Rows(page))
                n += AllText(row) == text ? 1 : 0;
        return n;
    }
    // A whole-width spacer row.
    static std::vector<UCellGlyph*> Spacer() { return {new USpaceCellGlyph(nullptr, "to_bottom")}; }
    // A one-cell row of the given text and minimal height.
    static std::vector<UCellGlyph*> TallRow(const char* text, double points) { return {TallCell(100, text, points)}; }
};

TEST_F(TableLayoutTest, CellWidthsArePerCentsOfTheUsableWidthAndTheLastCellTakesTheRest)
{
    struct Case
    {
        const char* name;
        std::vector<double> percents;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"40 and 60", {40, 60}, {3212, 4819}},
        // 33.3 three times adds up to just below 99.9: no cell takes the
        // rest and the row stays short.
        {"three thirds", {33.3, 33.3, 33.3}, {2674, 2674, 2674}},
        {"four quarters", {25, 25, 25, 25}, {2007, 2007, 2007, 2010}},
        {"half", {50}, {4015}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<UCellGlyph*> row;
        for (double percent : c.percents)
            row.push_back(Cell(percent, "x"));
        UTableGlyph* table = Table({row});
        visitor.Format(0);
        ASSERT_EQ(Pages().size(), 1u);
        const auto rows = Rows(Pages()[0]);
        ASSERT_EQ(rows.size(), 1u);
        std::vector<int> widths;
        for (const FormatedLogicalPage* cell : Logical(rows[0]))
            widths.push_back(cell->m_nWidth);
        EXPECT_EQ(widths, c.widths);
        delete table;
    }
}

TEST_F(TableLayoutTest, TheTablesOuterBorderIsMergedIntoTheCellsThatTouchIt)
{
    struct Case
    {
        const char* name;
        double tableBorder;
        double cellBorder;
        bool visible;
        int width;
    };
    const Case cases[] = {
        // A thin cell border is raised to the table's and the content
        // moves in by the difference.
        {"thin cell", 1.0, 0.5, true, kPoint},
        {"thick cell", 1.0, 2.0, true, 2 * kPoint + 1},
        // A hairline table border is no border: the cell keeps its own
        // (hidden) one.
        {"hairline table", 0.001, 0.5, false, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UCellGlyph* cell = Cell(100, "x");
        cell->SetCellBorderWidth(c.cellBorder);
        UTableGlyph* table = Table({{cell}});
        table->SetBorderWidth(c.tableBorder);
        visitor.Format(0);
        ASSERT_EQ(Pages().size(), 1u);
        const auto rows = Rows(Pages()[0]);
        ASSERT_EQ(rows.size(), 1u);
        const FormatedLogicalPage* laid = Logical(rows[0]).at(0);
        EXPECT_EQ(laid->m_bLeftBorder, c.visible);
        EXPECT_EQ(laid->m_bRightBorder, c.visible);
        EXPECT_EQ(laid->m_bTopBorder, c.visible);
        EXPECT_EQ(laid->m_bBottomBorder, c.visible);
        EXPECT_EQ(laid->m_nLeftBorderWidth, c.width);
        EXPECT_EQ(laid->m_nBottomBorderWidth, c.width);
        EXPECT_EQ(laid->m_nLeftMargin, c.width + kSidePad);
        EXPECT_EQ(laid->m_nRightMargin, c.width + kSidePad);
        EXPECT_EQ(laid->m_nTopMargin, c.width + kTopPad);
        EXPECT_EQ(laid->m_nBottomMargin, c.width + kBottomPad);
        delete table;
    }
}

TEST_F(TableLayoutTest, OnlyTheOuterCellsGetTheTablesBorder)
{
    UCellGlyph* cells[2][2] = {{Cell(50, "a"), Cell(50, "b")}, {Cell(50, "c"), Cell(50, "d")}};
    Table({{cells[0][0], cells[0][1]}, {cells[1][0], cells[1][1]}})->SetBorderWidth(1.0);
    visitor.Format(0);
    const auto rows = Rows(Pages().at(0));
    ASSERT_EQ(rows.size(), 2u);
    const FormatedLogicalPage* a = Logical(rows[0])[0];
    const FormatedLogicalPage* d = Logical(rows[1])[1];
    EXPECT_TRUE(a->m_bLeftBorder);
    EXPECT_TRUE(a->m_bTopBorder);
    EXPECT_FALSE(a->m_bRightBorder);
    EXPECT_FALSE(a->m_bBottomBorder);
    EXPECT_TRUE(d->m_bRightBorder);
    EXPECT_TRUE(d->m_bBottomBorder);
    EXPECT_FALSE(d->m_bLeftBorder);
    EXPECT_FALSE(d->m_bTopBorder);
}

TEST_F(TableLayoutTest, ARowOfSpaceCellsOnlyHasNoInnerMargins)
{
    Table({{new USpaceCellGlyph(nullptr, ""), new USpaceCellGlyph(nullptr, "")},
           {new USpaceCellGlyph(nullptr, ""), Cell(50, "x")}});
    visitor.Format(0);
    const auto rows = Rows(Pages().at(0));
    ASSERT_EQ(rows.size(), 2u);
    for (const FormatedLogicalPage* cell : Logical(rows[0]))
    {
        EXPECT_EQ(cell->m_nLeftMargin, 0);
        EXPECT_EQ(cell->m_nRightMargin, 0);
        EXPECT_EQ(cell->m_nTopMargin, 0);
        EXPECT_EQ(cell->m_nBottomMargin, 0);
    }
    const FormatedLogicalPage* mixed = Logical(rows[1])[0];
    EXPECT_EQ(mixed->m_nLeftMargin, kPoint + kSidePad);
    EXPECT_EQ(mixed->m_nBottomMargin, kPoint + kBottomPad);
}

TEST_F(TableLayoutTest, AMissingCellIsReportedAndLeftOut)
{
    auto* table = new UTableGlyph(&doc, 1, 2, 0);
    table->SetCell(0, 1, Cell(50, "b"));
    visitor.Format(0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"row[i]"});
    asserts.Clear();
    const auto rows = Rows(Pages().at(0));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(AllText(rows[0]), "b");
    EXPECT_EQ(Logical(rows[0]).size(), 1u);
}

TEST_F(TableLayoutTest, TitleRowsGoAlongWithRowOneAndAreRepeatedOnLaterPages)
{
    // Row 1 does not fit below the title row: both start page 2.
    {
        SCOPED_TRACE("row 1");
        UParagraphGlyph* intro = Paragraph(&doc);
        Text(intro, "intro");
        UTableGlyph* table = Table({TallRow("title", 300), TallRow("one", 420), TallRow("two", 30)});
        table->SetNeedNewTitle(true);
        visitor.Format(0);
        ASSERT_EQ(Pages().size(), 3u);
        EXPECT_EQ(Rows(Pages()[0]).size(), 0u);
        const auto rows = Rows(Pages()[1]);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(AllText(rows[0]), "title");
        EXPECT_EQ(AllText(rows[1]), "one");
        EXPECT_EQ(rows[0]->m_nY, kMargin + GlyphFormatBase::m_sParagraphSpace);
        EXPECT_EQ(rows[1]->m_nY, rows[0]->m_nY + rows[0]->m_pageHeight);
        EXPECT_EQ(RowCount("title"), 2);
        delete table;
        delete intro;
    }
    // Row 5 does not fit: page 2 starts with a new title row 50 units below
    // its header.
    {
        SCOPED_TRACE("row 5");
        doc.SetHeader(new UParagraphGlyph(nullptr, 0, 0, 0, 0, 0, 0));
        Text(doc.GetHeader(), "H");
        UTableGlyph* table = Table({TallRow("title", 60), TallRow("r1", 150), TallRow("r2", 150),
                                    TallRow("r3", 150), TallRow("r4", 150), TallRow("r5", 150)});
        table->SetNeedNewTitle(true);
        visitor.Format(0);
        ASSERT_EQ(Pages().size(), 2u);
        const auto first = Rows(Pages()[0]);
        ASSERT_EQ(first.size(), 5u);
        EXPECT_EQ(AllText(first[4]), "r4");
        const auto second = Rows(Pages()[1]);
        ASSERT_EQ(second.size(), 2u);
        EXPECT_EQ(AllText(second[0]), "title");
        EXPECT_EQ(AllText(second[1]), "r5");
        const int headerBottom = UGlyphPrivateAccess::HeaderBottom(Formatter());
        EXPECT_GT(headerBottom, kMargin);
        EXPECT_EQ(second[0]->m_nY, headerBottom + GlyphFormatBase::m_sParagraphSpace);
        EXPECT_EQ(second[1]->m_nY, second[0]->m_nY + second[0]->m_pageHeight);
        EXPECT_EQ(second[0]->m_pageHeight, first[0]->m_pageHeight);
        EXPECT_EQ(RowCount("r5"), 1);
        delete table;
    }
}

TEST_F(TableLayoutTest, ARowSpanTableCarriesItsSpanningCellOverThePage)
{
    auto* table = new URowSpanTableGlyph(&doc, 0, 0, 0);
    table->SetColumnCount(2);
    table->SetColumnWidths({50, 50});
    UCellGlyph* span = Cell(50, "span");
    span->SetRowSpan(3);
    std::vector<UCellGlyph*> rows[3];
    rows[0] = {span};
    for (int r = 0; r < 3; ++r)
    {
        const std::string text = "c" + std::to_string(r);
        UCellGlyph* cell = TallCell(50, text.c_str(), 300);
        cell->SetBeginRowIndex(r);
        cell->SetBeginColIndex(1);
        rows[r].push_back(cell);
        table->InsertRow(rows[r], -1);
    }
    visitor.Format(0);
    ASSERT_EQ(Pages().size(), 2u);
    const auto first = Rows(Pages()[0]);
    const auto second = Rows(Pages()[1]);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(AllText(first[0]), "spanc0");
    EXPECT_EQ(AllText(first[1]), "c1");
    // Column 1 sits at half the usable width, in every row.
    EXPECT_EQ(Logical(first[1])[0]->m_nX, static_cast<int>(50 * kUsableWidth / 100));
    // The span goes on beside row 2 on the next page, as an empty copy.
    const auto cells = Logical(second[0]);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(AllText(second[0]), "c2span");
}

TEST_F(TableLayoutTest, ASpacerRowStretchesSoThatTheNextRowEndsAtTheBottom)
{
    Table({TallRow("top", 30), Spacer(), TallRow("sign", 60)});
    visitor.Format(0);
    ASSERT_EQ(Pages().size(), 1u);
    const FormatedLogicalPage* sign = RowWith(Pages()[0], "sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->m_nY + sign->m_pageHeight, kBottomLine);
}

TEST_F(TableLayoutTest, RowsAfterASpacerWithoutRoomGoOnToTheNextPage)
{
    // The first row leaves less than the last row needs.
    Table({TallRow("fill", 690), Spacer(), TallRow("sign", 60), TallRow("date", 30)});
    visitor.Format(0);
    ASSERT_EQ(Pages().size(), 2u);
    const auto first = Rows(Pages()[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(AllText(first[0]), "fill");
    // The spacer has shrunk to nothing.
    EXPECT_EQ(Logical(first[1])[0]->m_pageHeight, 0);
    ASSERT_NE(RowWith(Pages()[1], "sign"), nullptr);
    ASSERT_NE(RowWith(Pages()[1], "date"), nullptr);
}

TEST_F(TableLayoutTest, ASpacerMeasuresTheTextOfTheNextRow)
{
    // Without minimal height the next row's height is all text: eight lines.
    UCellGlyph* sign = Cell(100);
    for (int i = 0; i < 8; ++i)
        Text(Paragraph(sign), "line");
    Table({TallRow("top", 30), Spacer(), {sign}});
    visitor.Format(0);
    ASSERT_EQ(Pages().size(), 1u);
    const auto rows = Rows(Pages()[0]);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_GE(rows[2]->m_pageHeight, 800);
    EXPECT_EQ(rows[2]->m_nY + rows[2]->m_pageHeight, kBottomLine);
}

TEST_F(TableLayoutTest, ASignatureBlockStaysOnThisPageWhenItFitsAndStartsTheNextOtherwise)
{
    struct Case
    {
        const char* name;
        double fill;
        bool nextPage;
    };
    const Case cases[] = {{"fits", 300, false}, {"too low", 650, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UTableGlyph* filler = Table({TallRow("fill", c.fill)});
        UTableGlyph* block = Table({TallRow("name", 60), Spacer(), TallRow("sign", 60)});
        block->SetIndivisibleTable(true);
        visitor.Format(0);
        ASSERT_EQ(Pages().size(), c.nextPage ? 2u : 1u);
        const FormatedLogicalPage* page = Pages().back();
        const FormatedLogicalPage* name = RowWith(page, "name");
        const FormatedLogicalPage* sign = RowWith(page, "sign");
        ASSERT_NE(name, nullptr);
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->m_nY + sign->m_pageHeight, kBottomLine);
        if (c.nextPage)
        {
            EXPECT_EQ(Rows(Pages()[0]).size(), 1u);
            EXPECT_EQ(name->m_nY, kMargin + GlyphFormatBase::m_sParagraphSpace);
        }
        delete block;
        delete filler;
    }
}

TEST_F(TableLayoutTest, ASignatureBlockWithFewerThanTwoRowsMeasuresWhatItHas)
{
    struct Case
    {
        const char* name;
        double row;
        size_t pages;
    };
    // 650 + 100 points do not fit on one page; 650 + 30 do.
    const Case cases[] = {{"fits", 30, 1}, {"too tall", 100, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UTableGlyph* filler = Table({TallRow("fill", 650)});
        UTableGlyph* block = Table({TallRow("only", c.row)});
        block->SetIndivisibleTable(true);
        visitor.Format(0);
        EXPECT_EQ(Pages().size(), c.pages);
        EXPECT_NE(RowWith(Pages().back(), "only"), nullptr);
        EXPECT_EQ(RowCount("only"), 1);
        delete block;
        delete filler;
    }
}

TEST_F(TableLayoutTest, ASignatureBlockWhoseSpacerFindsNoRoomOnAFreshPageEnds)
{
    // The row after the spacer is taller than a page: the spacer row is
    // tried once more on a fresh page and then given up.
    Table({TallRow("fill", 300)});
    UTableGlyph* block = Table({TallRow("name", 60), Spacer(), TallRow("sign", 800)});
    block->SetIndivisibleTable(true);
    visitor.Format(0);
    EXPECT_LE(Pages().size(), 5u);
    EXPECT_EQ(RowCount("sign"), 1);
    EXPECT_EQ(RowCount("name"), 1);
    EXPECT_EQ(RowWith(Pages()[0], "name"), nullptr);
}

TEST_F(TableLayoutTest, ARowOfASignatureBlockIsSplitOverThreePages)
{
    UCellGlyph* cell = Cell(100);
    const int lines = 250;
    for (int i = 0; i < lines; ++i)
        Text(Paragraph(cell), "L" + std::to_string(i));
    UTableGlyph* block = Table({{cell}});
    block->SetIndivisibleTable(true);
    visitor.Format(0);
    // Page 1 is left empty: the block does not fit there.
    ASSERT_GE(Pages().size(), 4u);
    EXPECT_EQ(Rows(Pages()[0]).size(), 0u);
    std::string all;
    std::vector<const FormatedLogicalPage*> parts;
    for (size_t p = 1; p < Pages().size(); ++p)
    {
        const auto rows = Rows(Pages()[p]);
        ASSERT_EQ(rows.size(), 1u) << p;
        parts.push_back(Logical(rows[0])[0]);
        all += AllText(rows[0]);
        // Whole lines stay while they fit; only the cell's own margins may
        // reach below the page's bottom margin.
        const FormatedLogicalPage* part = Logical(rows[0])[0];
        EXPECT_LE(rows[0]->m_nY + rows[0]->m_pageHeight, kBottomLine + part->m_nTopMargin + part->m_nBottomMargin)
            << p;
    }
    std::string expected;
    for (int i = 0; i < lines; ++i)
        expected += "L" + std::to_string(i);
    EXPECT_EQ(all, expected);
    // Every part but the last is closed at the bottom; every continuation
    // is open at the bottom and closed on the other three sides.
    EXPECT_TRUE(parts.front()->m_bBottomBorder);
    for (size_t k = 1; k < parts.size(); ++k)
    {
        EXPECT_TRUE(parts[k]->m_bTopBorder);
        EXPECT_TRUE(parts[k]->m_bLeftBorder);
        EXPECT_TRUE(parts[k]->m_bRightBorder);
        EXPECT_EQ(parts[k]->m_bBottomBorder, k + 1 < parts.size());
    }
}

TEST_F(TableLayoutTest, AContinuationTallerThanAPageIsPlacedWholeOnAFreshPage)
{
    // A picture scaled to the whole usable height makes a line that no
    // page can hold below the table's gap; the lines after it make the row
    // too tall for the first page.
    UCellGlyph* cell = Cell(100);
    new UPictureGlyph(Paragraph(cell), "tall.bmp", 100, 2000, 24, 50, 0, 0);
    const int lines = 150;
    std::string expected;
    for (int i = 0; i < lines; ++i)
    {
        Text(Paragraph(cell), "L" + std::to_string(i));
        expected += "L" + std::to_string(i);
    }
    UTableGlyph* block = Table({{cell}});
    block->SetIndivisibleTable(true);
    visitor.Format(0);
    ASSERT_EQ(Pages().size(), 3u);
    std::string all;
    int pictures = 0;
    for (const FormatedLogicalPage* page : Pages())
    {
        all += AllText(page);
        for (const FormatedLogicalPage* row : Rows(page))
            for (const FormatedLogicalPage* part : Logical(row))
                for (const FormatedPageBase* line : part->m_vChildren)
                    if (line->m_nPageKind == FormatedPageBase::KIND_LINE)
                        for (const FormatedElementBase* e : static_cast<const FormatedLinePage*>(line)->m_vElements)
                            pictures += e->IsPict() ? 1 : 0;
    }
    EXPECT_EQ(all, expected);
    EXPECT_EQ(pictures, 1);
    // The picture opens the continuation on the last page.
    const auto rows = Rows(Pages()[2]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(AllText(rows[0]), expected);
}
} // namespace
