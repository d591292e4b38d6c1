// The table view and list-control delegates, and the highlighted pieces of
// cell texts checked against the Python model's table
// (tests/data/viewdelegates2/highlight_pieces.txt, which a CTest keeps in
// step with highlight_model.py).

#include "UAbstractViewUIDel.h"
#include "UImageInfoFileParser.h"
#include "UListControl.h"
#include "UListControlUIDel.h"
#include "UTableView.h"
#include "UTableViewUIDel.h"
#include "UZufGuiConfigManager.h"

#include "ViewSceneOracle.h"
#include "ViewTableModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kTableMargin = 3;

struct TableHighlightCase
{
    std::string text;
    std::string highlight;
    std::vector<std::string> pieces;
};

std::vector<TableHighlightCase> TableReadHighlightCases()
{
    std::ifstream in(std::string(TEST_DATA_DIR) + "/viewdelegates2/highlight_pieces.txt");
    std::vector<TableHighlightCase> cases;
    std::string line;
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream split(line);
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        // A line ending in an empty piece loses its last field to getline.
        if (!line.empty() && line.back() == '\t')
            fields.emplace_back();
        if (fields.size() < 3)
            continue;
        TableHighlightCase c{fields[0], fields[1], {}};
        c.pieces.assign(fields.begin() + 3, fields.end());
        EXPECT_EQ(c.pieces.size(), static_cast<size_t>(std::stoi(fields[2]))) << line;
        cases.push_back(c);
    }
    return cases;
}

class TableDelegateTest : public ::testing::Test
{
protected:
    std::unique_ptr<UTableView> MakeTable(ViewTableModel* model, int w, int h, std::vector<int> widths)
    {
        auto view = std::make_unique<UTableView>(nullptr, 1, kViewX, kViewY, w, h, nullptr);
        view->SetTextFont(m_Skin.Font());
        view->SetHasBorder(false);
        view->SetModel(model);
        view->SetRowHeight(20);
        view->SetColumnWidths(widths);
        view->SetColumnContentMargin(kTableMargin);
        return view;
    }

    ViewSkinScope m_Skin;
};

// A table cell's text (text-cut on) and its border, as the delegate draws
// a cell without icon.
void TableDrawCell(UPainter& p, const URect& cell, const char* text, unsigned colour)
{
    const int x = cell.Left() + kTableMargin;
    const int y = cell.Top() + (cell.Height() - p.GetFont()->MaxGlyphHeight()) / 2;
    p.SetPenColor(colour);
    p.WriteString(x, y, cell.Right() - x, text);
    p.SetPenColor(ViewInfoColour("TableViewItemBordColor"));
    p.WriteRectangle(cell.Left(), cell.Top(), cell.Right() - 1, cell.Bottom() - 1);
}

std::string TableCellText(int r, int c)
{
    return "r" + std::to_string(r) + "c" + std::to_string(c);
}
} // namespace

// The model's table of pieces is what the split gives: plain pieces at even
// positions, matches at odd ones; a missing or empty highlight leaves the
// text whole (no pieces).
TEST_F(TableDelegateTest, HighlightPiecesFollowThePythonModel)
{
    const std::vector<TableHighlightCase> cases = TableReadHighlightCases();
    ASSERT_GE(cases.size(), 10u);
    for (const TableHighlightCase& c : cases)
    {
        const std::vector<std::string> pieces = UAbstractViewUIDel::HighlightPieces(c.text, c.highlight);
        if (c.pieces.size() == 1)
            EXPECT_TRUE(pieces.empty()) << c.text << " / " << c.highlight;
        else
            EXPECT_EQ(pieces, c.pieces) << c.text << " / " << c.highlight;
    }
}

// Table cells with a highlight: the pieces of the model's table drawn left
// to right, plain ones in the text colour and matches in the list's
// highlight colour, each cut to the room left.
TEST_F(TableDelegateTest, HighlightedCellsDrawThePiecesInTwoColours)
{
    const std::vector<TableHighlightCase> cases = TableReadHighlightCases();
    UTableViewUIDel del;
    for (size_t first = 0; first < cases.size(); first += 6)
    {
        const size_t count = std::min<size_t>(6, cases.size() - first);
        ViewTableModel model(static_cast<int>(count), 1);
        for (size_t i = 0; i < count; ++i)
        {
            model.SetText(static_cast<int>(i), 0, cases[first + i].text.c_str());
            if (!cases[first + i].highlight.empty())
                model.SetText(static_cast<int>(i), 0, cases[first + i].highlight.c_str(), HighlightTextRole);
        }
        std::unique_ptr<UTableView> view = MakeTable(&model, 230, 6 * 20, {220});
        ViewExpectScene("highlight rows from " + std::to_string(first), del, *view, [&](UPainter& p) {
            for (size_t i = 0; i < count; ++i)
            {
                const URect cell(0, static_cast<int>(i) * 20, 220, static_cast<int>(i) * 20 + 20);
                const std::vector<std::string>& pieces = cases[first + i].pieces;
                int x = kTableMargin, remaining = 220 - kTableMargin;
                const int y = cell.Top() + (20 - p.GetFont()->MaxGlyphHeight()) / 2;
                for (size_t k = 0; k < pieces.size() && remaining > 0; ++k)
                {
                    p.SetPenColor(k % 2 == 0 ? kViewListFont : kViewHighlightFont);
                    p.WriteString(x, y, remaining, pieces[k].c_str());
                    const int w = pieces[k].empty()
                                      ? 0
                                      : const_cast<UFontDescriptor*>(p.GetFont())->GetStringDim(pieces[k].c_str()).width;
                    x += w;
                    remaining -= w;
                }
                p.SetPenColor(ViewInfoColour("TableViewItemBordColor"));
                p.WriteRectangle(0, cell.Top(), 219, cell.Bottom() - 1);
            }
        });
    }
}

// A first piece as wide as the cell: only that piece is written, cut with
// dots.
TEST_F(TableDelegateTest, FirstPieceAsWideAsTheCell)
{
    ViewTableModel model(1, 1);
    model.SetText(0, 0, "Wide first piece");
    model.SetText(0, 0, "piece", HighlightTextRole);
    const int firstWidth = m_Skin.Font()->GetStringDim("Wide first ").width;
    const int column = kTableMargin + firstWidth - 12;
    std::unique_ptr<UTableView> view = MakeTable(&model, 200, 40, {column});
    UTableViewUIDel del;
    ViewExpectScene("first piece as wide as the cell", del, *view, [&](UPainter& p) {
        const int y = (20 - p.GetFont()->MaxGlyphHeight()) / 2;
        p.SetPenColor(kViewListFont);
        EXPECT_FALSE(p.WriteString(kTableMargin, y, column - kTableMargin, "Wide first "));
        p.SetPenColor(ViewInfoColour("TableViewItemBordColor"));
        p.WriteRectangle(0, 0, column - 1, 19);
    });
}

// Cells row by row; a hidden column takes no width; the view's storage
// states write texts in opaque black; selected cells get the gradient of
// the view's focus under their text.
TEST_F(TableDelegateTest, CellsHiddenColumnsStorageStateAndSelection)
{
    struct
    {
        const char* name;
        UWidgetState state;
        bool hideMiddle;
        bool select;
    } const cases[] = {
        {"plain", STATE_NORMAL, false, false},
        {"hidden column", STATE_NORMAL, true, false},
        {"storage state black text", static_cast<UWidgetState>(16), false, false},
        {"selected cell", STATE_NORMAL, false, true},
    };
    UTableViewUIDel del;
    for (const auto& c : cases)
    {
        ViewTableModel model(3, 3);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                model.SetText(r, col, TableCellText(r, col).c_str());
        DelegateStateOf<UTableView> view(nullptr, 1, kViewX, kViewY, 200, 70, nullptr);
        view.SetTextFont(m_Skin.Font());
        view.SetHasBorder(true);
        view.SetModel(&model);
        view.SetRowHeight(20);
        view.SetColumnWidths({60, 50, 70});
        view.SetColumnContentMargin(kTableMargin);
        view.Force(c.state);
        if (c.hideMiddle)
            view.SetColumnHidden(1, true);
        if (c.select)
            view.SetModelIndexSelected(model.Index(1, 2, UModelIndex()), true);
        const unsigned text = c.state == 16 ? 0xFF000000u : kViewListFont;
        ViewExpectScene(std::string("table ") + c.name, del, view, [&](UPainter& p) {
            for (int r = 0; r < 3; ++r)
            {
                int x = 0;
                for (int col = 0; col < 3; ++col)
                {
                    if (c.hideMiddle && col == 1)
                        continue;
                    const int w = col == 0 ? 60 : col == 1 ? 50 : 70;
                    const URect cell(x, r * 20, x + w, r * 20 + 20);
                    if (c.select && r == 1 && col == 2)
                    {
                        const unsigned g = kViewRowColours[1];
                        const int mid = cell.Top() + 10;
                        p.FillLinearGradientRect(static_cast<short>(x), static_cast<short>(cell.Top()),
                                                 static_cast<short>(x + w - 1), static_cast<short>(mid - 1), g, g,
                                                 Vertical);
                        p.FillLinearGradientRect(static_cast<short>(x), static_cast<short>(mid),
                                                 static_cast<short>(x + w), static_cast<short>(cell.Bottom() - 1), g,
                                                 g, Vertical);
                    }
                    TableDrawCell(p, cell, TableCellText(r, col).c_str(), text);
                    x += w;
                }
            }
            // The scroll-area frame round the view port.
            p.SetPenColor(kViewListBorder);
            p.WriteHLine(0, 199, 0);
            p.WriteVLine(0, 1, 69);
            p.WriteHLine(0, 199, 69);
            p.WriteVLine(199, 1, 69);
        });
    }
}

// A table view whose first visible cell is invalid paints only its
// background: no cells and no frame.
TEST_F(TableDelegateTest, InvalidFirstCellPaintsOnlyTheBackground)
{
    UTableViewUIDel del;
    for (bool model : {false, true})
    {
        ViewTableModel rows(2, 2);
        DelegateStateOf<UTableView> view(nullptr, 1, kViewX, kViewY, 120, 60, nullptr);
        view.SetTextFont(m_Skin.Font());
        view.SetHasBorder(true);
        view.SetColumnWidths({50, 50});
        if (model)
        {
            view.SetModel(&rows);
            // Scrolled past every row.
            view.SetOffsetY(200);
        }
        ViewExpectScene(model ? "table scrolled past its rows" : "table without model", del, view,
                        [&](UPainter&) {}, true);
        // Made opaque, the background shows and still nothing else.
        view.SetTransparentToParent(false);
        ViewExpectScene(model ? "opaque table scrolled past its rows" : "opaque table without model", del, view,
                        [&](UPainter& p) {
                            p.SetBrushColor(ViewInfoColour("ScrollAreaBkGroundColor"));
                            p.FillRectangle(0, 0, 119, 59);
                        });
    }
}

// List-control rows: zebra gradients each ending in a one-pixel side line
// on its last pixel row, the selected row in the focus colours, cells
// under their own clips, and the header band four pixels high.
TEST_F(TableDelegateTest, ListControlRowsSideLinesAndHeaderBand)
{
    ASSERT_NE(UZufGuiConfigManager::GetImageInfoFile(), nullptr);
    const ViewNoDividers noDividers;
    ViewTableModel model(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            model.SetText(r, c, TableCellText(r, c).c_str());
    UListControl control(nullptr, 1, kViewX, kViewY, 180, 80, nullptr);
    control.SetTextFont(m_Skin.Font());
    control.SetHasBorder(false);
    control.SetUnitRowHeight(22);
    control.SetModel(&model);
    control.SetRootIndex(UModelIndex());
    control.SetColumnWidth(0, 70);
    control.SetColumnWidth(1, 60);
    control.SetColumnContentMargin(kTableMargin);
    control.SetModelIndexSelected(model.Index(1, 0, UModelIndex()), true);
    UListControlUIDel del;
    ViewExpectScene("list control rows", del, control, [&](UPainter& p) {
        for (int r = 0; r < 3; ++r)
        {
            const int y = r * 22;
            const int record = r == 1 ? 1 : (r % 2 == 0 ? 4 : 3);
            const unsigned g = kViewRowColours[record];
            p.FillLinearGradientRect(0, static_cast<short>(y), 179, static_cast<short>(y + 11), g, g, Vertical);
            p.FillLinearGradientRect(0, static_cast<short>(y + 12), 179, static_cast<short>(y + 21), g, g, Vertical);
            p.SetPenColor(kViewSideLine);
            p.WriteHLine(0, 179, y + 21);
            const unsigned text = r == 1 ? kViewSelNonFocusFont : kViewListFont;
            const int ty = y + (22 - p.GetFont()->MaxGlyphHeight()) / 2;
            p.SetPenColor(text);
            p.WriteString(1 + kTableMargin, ty, 70 - 1 - kTableMargin, TableCellText(r, 0).c_str());
            p.WriteString(70 + kTableMargin, ty, 60 - kTableMargin, TableCellText(r, 1).c_str());
        }
        p.SetBrushColor(kViewHeaderLine);
        p.FillRectangle(0, 0, 180, 3);
    });
}

// An empty list control still paints its header band.
TEST_F(TableDelegateTest, EmptyListControlPaintsTheHeaderBand)
{
    UListControl control(nullptr, 1, kViewX, kViewY, 100, 50, nullptr);
    control.SetTextFont(m_Skin.Font());
    UListControlUIDel del;
    ViewExpectScene("empty list control", del, control, [&](UPainter& p) {
        p.SetBrushColor(kViewHeaderLine);
        p.FillRectangle(0, 0, 100, 3);
    });
}

// The first visible cell of a table: the cell under the scroll offsets,
// hidden rows and columns taking no room, and the offsets into it.
TEST_F(TableDelegateTest, TableFirstVisibleCellAndListControlFirstRow)
{
    ViewTableModel model(5, 3);
    std::unique_ptr<UTableView> view = MakeTable(&model, 100, 60, {30, 40, 50});
    int ox = -1, oy = -1;
    UModelIndex first = view->GetFirstVisibleIndex(ox, oy);
    EXPECT_EQ(first.Row(), 0);
    EXPECT_EQ(first.Column(), 0);
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 0);
    view->SetOffsetX(35);
    view->SetOffsetY(45);
    first = view->GetFirstVisibleIndex(ox, oy);
    EXPECT_EQ(first.Row(), 2);
    EXPECT_EQ(first.Column(), 1);
    EXPECT_EQ(ox, 5);
    EXPECT_EQ(oy, 5);
    view->SetRowHidden(0, true);
    view->SetColumnHidden(0, true);
    first = view->GetFirstVisibleIndex(ox, oy);
    EXPECT_EQ(first.Row(), 3);
    EXPECT_EQ(first.Column(), 1);
    EXPECT_EQ(ox, 35);
    EXPECT_EQ(oy, 5);
    EXPECT_TRUE(view->IsRowHidden(0, UModelIndex()));
    EXPECT_FALSE(view->IsRowHidden(0, model.Index(1, 0, UModelIndex())));
    view->SetOffsetY(1000);
    EXPECT_FALSE(view->GetFirstVisibleIndex(ox, oy).IsValid());
    EXPECT_EQ(oy, 0);
    EXPECT_EQ(view->GetColumnTextHAlign(7), Align_Left);
    view->SetColumnTextHAlign(2, Align_Right);
    EXPECT_EQ(view->GetColumnTextHAlign(2), Align_Right);
    EXPECT_EQ(view->GetColumnTextHAlign(1), Align_Left);

    UListControl control(nullptr, 1, 0, 0, 100, 60, nullptr);
    int offset = -1;
    EXPECT_EQ(control.FirstVisibleItem(control.GetOffsetY(), offset), -1);
    control.SetUnitRowHeight(22);
    control.SetModel(&model);
    control.SetRootIndex(UModelIndex());
    EXPECT_EQ(control.FirstVisibleItem(0, offset), 0);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(control.FirstVisibleItem(50, offset), 2);
    EXPECT_EQ(offset, 6);
    EXPECT_EQ(control.FirstVisibleItem(5 * 22 + 1, offset), -1);
}
