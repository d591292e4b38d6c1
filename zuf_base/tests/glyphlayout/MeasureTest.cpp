// Measuring table cells without printing, and deciding whether a signature
// block fits on the page.

#include "LayoutFixture.h"
#include "ULineGlyph.h"
#include "UPictureGlyph.h"
#include "USignatureModuleVisitor.h"
#include "UVirtualPrintVisitor.h"

#include <gtest/gtest.h>

namespace
{
class MeasureTest : public LayoutTest
{
protected:
    // Formats the empty document once, so every test starts after a finished run that left one
    // page.
    void SetUp() override { visitor.Format(0); }

    int Measure(UCellGlyph* cell)
    {
        // The measuring visitor takes the page set-up of the fixture's visitor before it
        // calculates, because a cell's width is a per cent of the usable width.
        UVirtualPrintVisitor measure(&Formatter());
        measure.TakePageSetUp(visitor);
        return measure.CalculatePageHeight(cell);
    }
};

TEST_F(MeasureTest, TheMeasuredHeightCountsTextRulesAndPictures)
{
    UCellGlyph empty(nullptr, 100);
    // What an empty cell takes by itself. Subtracting it below leaves the height of the content
    // alone.
    const int base = Measure(&empty);
    EXPECT_GT(base, 0);

    UCellGlyph* three = Cell(100);
    for (int i = 0; i < 3; ++i)
        Text(Paragraph(three), "line");
    EXPECT_GE(Measure(three) - base, 3 * FakeGlyphFormatDC::kCharHeight);

    UCellGlyph* rule = Cell(100);
    // A thickness of 10 points is 10 x 1200 / 72 = 166.7 units, truncated to 166.
    new ULineGlyph(Paragraph(rule), 0, 50, 10.0, 0, 0, 0);
    EXPECT_GE(Measure(rule) - base, 166);

    UCellGlyph* picture = Cell(100);
    new UPictureGlyph(Paragraph(picture), "p.bmp", 100, 50, 24, 50, 0, 0);
    // Half the usable width is 4015.7; less 1 and truncated it is 4014. The picture is twice as
    // wide as high, so its height is 2007.
    const int pictureHeight = static_cast<int>(kUsableWidth * 50 / 100 - 1) / 2;
    EXPECT_GE(Measure(picture), pictureHeight);
    // These cells were built without a parent, so the test deletes them itself.
    delete three;
    delete rule;
    delete picture;
}

TEST_F(MeasureTest, MeasuringLeavesTheCellAsItWas)
{
    UCellGlyph* cell = Cell(40, "keep");
    UGlyphPrivateAccess::SetCellMinHeight(*cell, 12);
    auto* paragraph = static_cast<UParagraphGlyph*>(cell->ChildrenList().front());
    const auto* text = static_cast<UTextGlyph*>(paragraph->ChildrenList().front());
    const int first = Measure(cell);
    // An equal second result shows that the first measurement left nothing behind that changes the
    // height.
    EXPECT_EQ(Measure(cell), first);
    EXPECT_EQ(cell->ChildrenList().size(), 1u);
    EXPECT_EQ(paragraph->ChildrenList().size(), 1u);
    EXPECT_EQ(paragraph->Parent(), cell);
    EXPECT_EQ(text->Parent(), paragraph);
    EXPECT_EQ(const_cast<UTextGlyph*>(text)->Text(), "keep");
    EXPECT_EQ(cell->WidthPercent(), 40);
    EXPECT_EQ(cell->CellMinHeight(), 12);
    EXPECT_EQ(cell->Parent(), nullptr);
    // The formatter being measured for keeps its pages.
    EXPECT_EQ(Pages().size(), 1u);
    delete cell;
}

TEST_F(MeasureTest, AMissingCellMeasuresNothing)
{
    EXPECT_EQ(Measure(nullptr), 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"cell"});
    // Without this the expected report would fail the check in TearDown.
    asserts.Clear();
}

TEST_F(MeasureTest, AFormatterThatCannotOpenItsDeviceMeasuresNothing)
{
    // Set only after SetUp has formatted, so that the measurement alone meets the failing device.
    dc->openSucceeds = false;
    UCellGlyph* cell = Cell(100, "x");
    EXPECT_EQ(Measure(cell), 0);
    delete cell;
}

TEST_F(MeasureTest, TheFitCheckLeavesOutTheSecondLastRow)
{
    // Heights are in points. With the second-last row left out, 300, 5000 and 300 count as 600 and
    // fit in 728, while 400, 0 and 400 count as 800 and do not.
    struct Case
    {
        const char* name;
        std::vector<double> rows;
        bool fits;
    };
    // The page of the fixture is empty: about 728 points are left.
    const Case cases[] = {
        {"no rows", {}, true},
        {"one short row", {700}, true},
        {"one tall row", {760}, false},
        // The second-last of two rows is not measured.
        {"two rows", {5000, 700}, true},
        {"three rows", {300, 5000, 300}, true},
        {"three tall rows", {400, 0, 400}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UTableGlyph table(nullptr, 0, 0, 0);
        for (double points : c.rows)
        {
            std::vector<UCellGlyph*> row{TallCell(100, "r", points)};
            table.InsertRow(row, -1);
        }
        visitor.Format(0);
        // The check asks about the current page, so an empty one is begun by hand after the run.
        Formatter().BeginPage(false);
        USignatureModuleVisitor signature(&visitor, &Formatter(), &table);
        EXPECT_EQ(signature.CanInsertIntoCurrentPage(), c.fits);
        Formatter().Reset();
    }
}
} // namespace
