/*
 * Checks the table and cell glyphs: their defaults, the storage of rows and cells, their cloning
 * and how they accept a visitor. Ownership runs through most of it: a table destroys the cells it
 * has accepted, while a refused cell or row stays with the caller. Destruction is followed through
 * logging cells and refused arguments through an assertion recorder. Members that are not public
 * are reached through Access, an alias for the helper class UGlyphPrivateAccess. Many glyphs have
 * a null parent, so the test itself has to free them.
 */
#include "GlyphTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UGlyphPrivateAccess.h"

#include "UConditionTagGlyph.h"
#include "ULoopTagCellGlyph.h"
#include "ULoopTagGlyph.h"
#include "URowSpanTableGlyph.h"
#include "USpaceCellGlyph.h"
#include "UTdConditionTagCellGlyph.h"
#include "UTrConditionTagCellGlyph.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Access = UGlyphPrivateAccess;

TEST(GlyphTableTest, ConstructionGivesRowsOfNullCellsAndTheDefaults)
{
    UGlyphDocument document;
    auto* table = new UTableGlyph(&document, 3, 2, 1);
    EXPECT_EQ(table->Parent(), &document);
    ASSERT_EQ(table->Table().size(), 3u);
    for (const auto& row : table->Table())
        EXPECT_EQ(row, (std::vector<UCellGlyph*>{nullptr, nullptr}));
    // A valid position without a cell gives null, and so does an invalid one, as the check with
    // column -1 shows. Only IsValid tells them apart, because it looks at the range and not at the
    // content.
    EXPECT_EQ(Access::Cell(*table, 2, 1), nullptr);
    EXPECT_TRUE(Access::IsValid(*table, 2, 1));
    EXPECT_FALSE(Access::IsValid(*table, 3, 0));
    EXPECT_FALSE(Access::IsValid(*table, 0, 2));
    EXPECT_FALSE(Access::IsValid(*table, -1, 0));
    EXPECT_EQ(Access::Cell(*table, 0, -1), nullptr);

    EXPECT_TRUE(table->BorderVisible());
    EXPECT_EQ(table->BorderWidth(), 0.5);
    EXPECT_TRUE(Access::AutoAdaptWidth(*table));
    EXPECT_EQ(table->LeftIndent(), 0);
    // The alignment is the last constructor argument, after the row and column counts.
    EXPECT_EQ(table->Alignment(), 1);
    EXPECT_EQ(table->LeftPad(), 2.0);
    EXPECT_EQ(table->RightPad(), 2.0);
    EXPECT_EQ(table->TopPad(), 1.0);
    EXPECT_EQ(table->BottomPad(), 2.0);
    EXPECT_FALSE(table->NeedNewTitle());
    EXPECT_FALSE(table->IsIndivisibleTable());

    // The column count is set from the constructor, but the list of widths stays empty until
    // SetColumnWidths is called.
    URowSpanTableGlyph spanning(nullptr, 2, 4, 0);
    EXPECT_EQ(spanning.GetColumnCount(), 4);
    EXPECT_TRUE(spanning.GetColumnWidths().empty());
    EXPECT_EQ(spanning.GetNewPageStrategy(), 0);

    ScopedAssertRecorder asserts;
    // A negative row count is reported once and leaves a table without rows.
    UTableGlyph negative(nullptr, -1, 2, 0);
    EXPECT_TRUE(negative.Table().empty());
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST(GlyphTableTest, InsertRow)
{
    struct Case
    {
        int index;
        int expectedRow; // -1: not inserted
    } cases[] = {{-1, 3}, {0, 0}, {1, 1}, {3, 3}, {4, -1}};
    // A negative index appends, and an index equal to the row count, here 3, does the same. An
    // index of 4 would leave a gap and is refused.
    for (const Case& c : cases)
    {
        UTableGlyph table(nullptr, 3, 1, 0);
        // The widths 10, 20 and 30 mark the original rows so that their order can be read back
        // after the insertion.
        for (int r = 0; r < 3; ++r)
            table.SetCell(r, 0, new UCellGlyph(nullptr, 10.0 * (r + 1)));
        auto* cell = new UCellGlyph(nullptr, 99);
        // The row has two entries although the table was made with one column: InsertRow takes a
        // row of another length as it is, null entries included.
        std::vector<UCellGlyph*> row{cell, nullptr};
        ScopedAssertRecorder asserts;
        table.InsertRow(row, c.index);
        if (c.expectedRow < 0)
        {
            EXPECT_EQ(asserts.Reported(),
                      std::vector<std::string>{"index < 0 || (unsigned int)index <= mCells.size()"});
            EXPECT_EQ(table.Table().size(), 3u);
            delete cell; // the caller kept it
            continue;
        }
        EXPECT_EQ(asserts.Count(), 0u);
        // From here on the table owns the new cell, so the test must not delete it.
        ASSERT_EQ(table.Table().size(), 4u) << c.index;
        EXPECT_EQ(table.Table()[size_t(c.expectedRow)], row) << c.index;
        // The other rows keep their order around it.
        std::vector<double> widths;
        for (const auto& r : table.Table())
            if (r[0] != cell)
                widths.push_back(r[0]->WidthPercent());
        EXPECT_EQ(widths, (std::vector<double>{10, 20, 30})) << c.index;
    }
}

TEST(GlyphTableTest, SetCellReplacesAndDestroysTheOldCell)
{
    // Declared outside the block, because the cells still write to it when the table is destroyed
    // at the end of the block.
    DestructionLog log;
    {
        UTableGlyph table(nullptr, 2, 2, 0);
        auto* old = new LoggedCell("old", log);
        EXPECT_TRUE(table.SetCell(0, 1, old));
        EXPECT_EQ(Access::Cell(table, 0, 1), old);
        // Setting the cell that is already there must not destroy it, or the table would be left
        // with a dangling pointer.
        EXPECT_TRUE(table.SetCell(0, 1, old)); // the same cell again stays
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(table.SetCell(0, 1, new LoggedCell("new", log)));
        EXPECT_EQ(log, DestructionLog{"old"});

        // A refused cell is neither stored nor destroyed by SetCell, so the unique_ptr remains its
        // only owner.
        auto refused = std::make_unique<LoggedCell>("refused", log);
        EXPECT_FALSE(table.SetCell(-1, 0, refused.get()));
        EXPECT_FALSE(table.SetCell(2, 0, refused.get()));
        EXPECT_FALSE(table.SetCell(0, 2, refused.get()));
        EXPECT_EQ(log, DestructionLog{"old"});
    }
    // Locals are destroyed in reverse order: the unique_ptr was declared after the table, so
    // "refused" goes before "new".
    EXPECT_EQ(log, (DestructionLog{"old", "refused", "new"}));
}

TEST(GlyphTableTest, DestructionGoesRowByRowLeftToRight)
{
    DestructionLog log;
    auto* document = new UGlyphDocument;
    auto* table = new UTableGlyph(document, 2, 2, 0);
    table->SetCell(0, 0, new LoggedCell("r0c0", log));
    table->SetCell(0, 1, new LoggedCell("r0c1", log));
    table->SetCell(1, 1, new LoggedCell("r1c1", log));
    // This row has one cell in a table of two columns, so destruction has to follow the length of
    // each row and not the column count. The empty place at row 1, column 0 is simply passed over.
    std::vector<UCellGlyph*> shortRow{new LoggedCell("r2c0", log)};
    table->InsertRow(shortRow, -1);
    delete table;
    EXPECT_EQ(log, (DestructionLog{"r0c0", "r0c1", "r1c1", "r2c0"}));
    // A deleted table takes itself off its parent's list. If it stayed there, the document would
    // hold a pointer to freed memory.
    EXPECT_TRUE(document->ChildrenList().empty());
    delete document;
}

TEST(GlyphTableTest, BorderFlags)
{
    UTableGlyph table(nullptr, 1, 1, 0);
    // The arguments run left, right, top, bottom. With only left and top shown, BorderVisible() is
    // false, so it must not be used to ask whether some edge is drawn.
    Access::SetBorderVisible(table, true, false, true, false);
    EXPECT_FALSE(table.BorderVisible());
    EXPECT_TRUE(table.LeftBorderVisible());
    EXPECT_FALSE(table.RightBorderVisible());
    EXPECT_TRUE(table.TopBorderVisible());
    EXPECT_FALSE(table.BottomBorderVisible());
    table.SetBorderVisible(true);
    EXPECT_TRUE(table.BorderVisible());

    UCellGlyph cell(nullptr, 25);
    // A cell starts without a visible border, unlike a table.
    EXPECT_FALSE(Access::CellBorderVisible(cell));
    cell.SetCellBorderVisible(true, true, false, true);
    // Three visible sides out of four are still not enough.
    EXPECT_FALSE(Access::CellBorderVisible(cell));
    cell.SetCellBorderVisible(true);
    EXPECT_TRUE(Access::CellBorderVisible(cell));
    EXPECT_EQ(cell.LeftBorderWidth(), 1.0);
    // The widths follow the same order as the flags: left, right, top, bottom. The form with one
    // argument sets all the sides to the same width.
    Access::SetCellBorderWidth(cell, 1, 2, 3, 4);
    EXPECT_EQ(cell.RightBorderWidth(), 2);
    EXPECT_EQ(cell.TopBorderWidth(), 3);
    EXPECT_EQ(cell.BottomBorderWidth(), 4);
    cell.SetCellBorderWidth(0.25);
    EXPECT_EQ(cell.LeftBorderWidth(), 0.25);
    EXPECT_EQ(cell.BottomBorderWidth(), 0.25);
}

TEST(GlyphTableTest, CellKindsTheirWidthsAndVisits)
{
    struct Case
    {
        // The cells have no parent, so the case owns them.
        std::unique_ptr<UCellGlyph> cell;
        const char* type;
        double width;
        bool visited;
    };
    // Only the normal cell is given its width; the other kinds start at 100. The checks after the
    // loop pick cells by their position in this array, so new kinds belong at the end.
    Case cases[] = {
        {std::make_unique<UCellGlyph>(nullptr, 33), "NormalCell", 33, true},
        {std::make_unique<USpaceCellGlyph>(nullptr, "to_bottom"), "SpaceCellGlyph", 100, true},
        {std::make_unique<ULoopTagCellGlyph>(nullptr, 1), "LoopTagCell", 100, false},
        {std::make_unique<UTdConditionTagCellGlyph>(nullptr, 2), "TdConditionTagCell", 100, false},
        {std::make_unique<UTrConditionTagCellGlyph>(nullptr, 3), "TrConditionTagCell", 100, false},
    };
    for (Case& c : cases)
    {
        // The paragraph becomes a child of the cell and is not deleted here. It gives every cell
        // some content, so a tag cell that makes no visit does so because of its kind and not
        // because it is empty.
        new UParagraphGlyph(c.cell.get(), 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(c.cell->CellType(), c.type);
        EXPECT_EQ(c.cell->WidthPercent(), c.width) << c.type;
        EXPECT_EQ(c.cell->RowSpan(), 1);
        EXPECT_EQ(c.cell->ColSpan(), 1);
        EXPECT_EQ(c.cell->BeginRowIndex(), 0);
        EXPECT_EQ(c.cell->BeginColIndex(), 0);
        EXPECT_EQ(c.cell->CellMinHeight(), 0);
        EXPECT_EQ(c.cell->VerticalAlignment(), 0);
        RecordingVisitor visitor;
        c.cell->Accept(visitor);
        // The single "Container" entry also shows that Accept on a cell does not go on to its
        // children by itself.
        EXPECT_EQ(visitor.calls, c.visited ? std::vector<std::string>{"Container"} : std::vector<std::string>{})
            << c.type;
    }
    EXPECT_EQ(static_cast<USpaceCellGlyph&>(*cases[1].cell).SpaceValue(), "to_bottom");

    // Tag numbers and conditions stay in the tag glyphs.
    ULoopTagCellGlyph& loopCell = static_cast<ULoopTagCellGlyph&>(*cases[2].cell);
    EXPECT_EQ(Access::Tag(loopCell), 1);
    EXPECT_EQ(Access::Condition(loopCell), "");
    Access::SetCondition(loopCell, "a > 1");
    EXPECT_EQ(Access::Condition(loopCell), "a > 1");
    UConditionTagGlyph condition(nullptr, 8);
    EXPECT_EQ(Access::Tag(condition), 8);
    EXPECT_EQ(Access::Condition(condition), "");
}

TEST(GlyphTableTest, CloneConstructorsCopyAttributesButNoContent)
{
    URowSpanTableGlyph source(nullptr, 2, 3, 2);
    // The values set from here on differ from the defaults wherever it matters, so a member that
    // the clone constructor forgot would show up. The flags alternate to catch swapped sides.
    Access::SetBorderVisible(source, false, true, false, true);
    source.SetBorderWidth(1.5);
    Access::SetAutoAdaptWidth(source, false);
    source.SetLeftIndent(7);
    source.SetLeftPad(1);
    source.SetRightPad(2);
    source.SetTopPad(3);
    source.SetBottomPad(4);
    source.SetNeedNewTitle(true);
    source.SetIndivisibleTable(true);
    source.SetColumnWidths({10, 20, 70});
    source.SetNewPageStrategy(1);
    // Gives the source a cell, so that the empty table of the copy is a real result.
    source.SetCell(0, 0, new UCellGlyph(nullptr, 10));

    UGlyphDocument document;
    auto* copy = new URowSpanTableGlyph(&document, source);
    EXPECT_EQ(copy->Parent(), &document);
    // The copy has no rows at all, not rows of null cells as a newly built table has. Rows must be
    // inserted before a cell can be set.
    EXPECT_TRUE(copy->Table().empty());
    EXPECT_FALSE(copy->LeftBorderVisible());
    EXPECT_TRUE(copy->RightBorderVisible());
    EXPECT_FALSE(copy->TopBorderVisible());
    EXPECT_TRUE(copy->BottomBorderVisible());
    EXPECT_EQ(copy->BorderWidth(), 1.5);
    EXPECT_FALSE(Access::AutoAdaptWidth(*copy));
    EXPECT_EQ(copy->LeftIndent(), 7);
    EXPECT_EQ(copy->Alignment(), 2);
    EXPECT_EQ(copy->LeftPad(), 1);
    EXPECT_EQ(copy->RightPad(), 2);
    EXPECT_EQ(copy->TopPad(), 3);
    EXPECT_EQ(copy->BottomPad(), 4);
    EXPECT_TRUE(copy->NeedNewTitle());
    EXPECT_TRUE(copy->IsIndivisibleTable());
    EXPECT_EQ(copy->GetColumnCount(), 3);
    EXPECT_EQ(copy->GetNewPageStrategy(), 1);
    // The widths are not copied, although the column count is; the user of a copy has to set them
    // again.
    EXPECT_TRUE(copy->GetColumnWidths().empty());

    UCellGlyph cell(nullptr, 40);
    cell.SetRowSpan(2);
    cell.SetBeginRowIndex(3);
    cell.SetColSpan(4);
    cell.SetBeginColIndex(5);
    Access::SetCellBorderWidth(cell, 1, 2, 3, 4);
    cell.SetCellBorderVisible(true, false, true, false);
    Access::SetCellMinHeight(cell, 12);
    Access::SetVerticalAlignment(cell, 2);
    // A child for the source cell, to show that the copy leaves content behind while keeping
    // spans, borders and alignment.
    new UParagraphGlyph(&cell, 0, 0, 0, 0, 0, 0);
    UCellGlyph cellCopy(nullptr, cell);
    EXPECT_EQ(cellCopy.WidthPercent(), 40);
    EXPECT_EQ(cellCopy.RowSpan(), 2);
    EXPECT_EQ(cellCopy.BeginRowIndex(), 3);
    EXPECT_EQ(cellCopy.ColSpan(), 4);
    EXPECT_EQ(cellCopy.BeginColIndex(), 5);
    EXPECT_EQ(cellCopy.LeftBorderWidth(), 1);
    EXPECT_EQ(cellCopy.BottomBorderWidth(), 4);
    EXPECT_TRUE(cellCopy.LeftBorderVisible());
    EXPECT_FALSE(cellCopy.RightBorderVisible());
    EXPECT_EQ(cellCopy.CellMinHeight(), 12);
    EXPECT_EQ(cellCopy.VerticalAlignment(), 2);
    EXPECT_TRUE(cellCopy.ChildrenList().empty());

    USpaceCellGlyph space(nullptr, "to_bottom");
    // Moves the width away from the 100 this kind starts with, so the 30 in the copy can only come
    // from the source.
    Access::SetWidthPercent(space, 30);
    USpaceCellGlyph spaceCopy(nullptr, space);
    EXPECT_EQ(spaceCopy.SpaceValue(), "to_bottom");
    EXPECT_EQ(spaceCopy.WidthPercent(), 30);
}

TEST(GlyphTableTest, TagGlyphsReachTheirVisitOperations)
{
    UGlyphDocument document;
    auto* loop = new ULoopTagGlyph(&document, 1);
    auto* condition = new UConditionTagGlyph(&document, 2);
    RecordingVisitor visitor;
    // Each glyph joins the document's list on construction, so the visits come in the order in
    // which the tags were made.
    for (UGlyph* glyph : document.ChildrenList())
        glyph->Accept(visitor);
    EXPECT_EQ(visitor.calls, (std::vector<std::string>{"LoopTag", "ConditionTag"}));
    // Comparing addresses shows that each tag handed itself to the visitor.
    EXPECT_EQ(visitor.glyphs, (std::vector<const void*>{loop, condition}));
}
} // namespace
