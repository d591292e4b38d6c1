// The scroll-area, scroll-bar and abstract item-view delegates.

#include "UAbstractViewUIDel.h"
#include "UChildMessage.h"
#include "UColumnDividerPainter.h"
#include "UHScrollBar.h"
#include "UScrollAreaUIDel.h"
#include "UScrollBarUIDel.h"
#include "FixedRowTestView.h"
#include "UTableView.h"
#include "UUIManager.h"
#include "UVScrollBar.h"
#include "UViewHeader.h"
#include "UViewItemStyleOption.h"

#include "ScopedAssertRecorder.h"
#include "ViewDelegateSupport.h"
#include "ViewTableModel.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
// Answers the background request of its children with a fixed colour.
class ScrollDelegateParent : public UWidget
{
public:
    explicit ScrollDelegateParent(unsigned colour) : UWidget(nullptr, 1, 0, 0, 10, 10), m_nColour(colour) {}
    void HandleChildRequest(UChildMessage* request) override
    {
        // Any other request passes through with its result untouched. A colour of 0 makes this
        // parent behave as one that gives no answer, which the background test uses.
        if (request->Message == REQ_BACKGROUND_COLOR)
            request->Result = m_nColour;
    }

private:
    unsigned m_nColour;
};

// Opens the protected divider painting for the tests.
class ScrollDelegateView : public UAbstractViewUIDel
{
public:
    using UAbstractViewUIDel::PaintColumnDivision;
};

struct ScrollDelegateHighlightCase
{
    std::string text, highlight;
    bool whole = false; // no pieces: the text is written whole
    // The pieces alternate, starting with plain text: even positions are plain and odd ones
    // highlighted, as the painting test below colours them. A text that begins with its highlight
    // therefore needs an empty first piece.
    std::vector<std::string> pieces;
};

// The cases the Python model wrote.
std::vector<ScrollDelegateHighlightCase> ScrollDelegateHighlightCases()
{
    std::vector<ScrollDelegateHighlightCase> cases;
    // Each line holds the text, the highlight and then the pieces, separated by tabs. If the file
    // cannot be opened the list comes back empty, and the tests catch that by asking for at least
    // eight cases.
    std::ifstream in(std::string(TEST_DATA_DIR) + "/viewdelegates/highlight_pieces.txt");
    std::string line;
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::stringstream s(line);
        std::string field;
        while (std::getline(s, field, '\t'))
            fields.push_back(field);
        // Splitting with getline yields no field after a final tab, so a line such as "a", tab,
        // "b", tab would give two fields. The missing empty one is added here, before the fields
        // are counted.
        if (line.size() > 0 && line.back() == '\t')
            fields.emplace_back();
        if (fields.size() < 3)
            continue;
        ScrollDelegateHighlightCase c;
        c.text = fields[0];
        c.highlight = fields[1];
        // A lone dash in the third field means that there are no pieces and the text is written in
        // one go. The loop below is then skipped and the list of pieces stays empty.
        c.whole = fields[2] == "-";
        // Every piece is stored behind one leading character, which is dropped here, so an empty
        // piece is a field of exactly one character. A field with no characters at all would make
        // substr throw.
        for (size_t i = 2; !c.whole && i < fields.size(); ++i)
            c.pieces.push_back(fields[i].substr(1));
        cases.push_back(c);
    }
    return cases;
}
} // namespace

using ScrollDelegateTest = ViewDelegateTest;

namespace
{
// A scroll area whose top and left headers are the widgets given.
class ScrollAreaWithHeaders : public UScrollArea
{
public:
    ScrollAreaWithHeaders(short x, short y, short w, short h) : UScrollArea(nullptr, 1, x, y, w, h, nullptr) {}
    // The content size is reported as 0 by 0, so in this area it is the headers and bars handed in
    // by the test that shape the viewport.
    int GetContentSizeX() override { return 0; }
    int GetContentSizeY() override { return 0; }
    bool HasTopHeader() override { return m_pTop != nullptr; }
    bool HasLeftHeader() override { return m_pLeft != nullptr; }
    // The size is 0 without a header, in step with the Has functions above. The other size
    // functions build on this one and its counterpart, so the answers cannot contradict each
    // other.
    int GetTopHeaderHeight() override { return m_pTop != nullptr ? m_pTop->GetHeight() : 0; }
    int GetLeftHeaderWidth() override { return m_pLeft != nullptr ? m_pLeft->GetWidth() : 0; }
    int GetHeaderSizeY() override { return GetTopHeaderHeight(); }
    int GetHeaderSizeX() override { return GetLeftHeaderWidth(); }
    // The header is only remembered and this class never deletes it. Passing null takes it away
    // again.
    void SetHorizontalHeader(UWidget* header) { m_pTop = header; }
    void SetVerticalHeader(UWidget* header) { m_pLeft = header; }

private:
    UWidget* m_pTop = nullptr;
    UWidget* m_pLeft = nullptr;
};
} // namespace

TEST_F(ScrollDelegateTest, AreaFrameGivesWayToHeadersAndBars)
{
    struct Case
    {
        const char* name;
        bool border, topHeader, leftHeader, hBar, vBar;
    } cases[] = {
        {"four sides", true, false, false, false, false},
        {"top header and vertical bar", true, true, false, false, true},
        {"left header and horizontal bar", true, false, true, true, false},
        {"no border", false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        ScrollAreaWithHeaders area(kOracleX, kOracleY, 100, 60);
        area.SetHasBorder(c.border);
        UViewHeader top(nullptr, 2, 0, 0, 100, 12), left(nullptr, 3, 0, 0, 20, 60);
        UHScrollBar hbar(nullptr, 4, 0, 0, 100, 10, nullptr, UScrollBar::OnePairInchingBtn);
        UVScrollBar vbar(nullptr, 5, 0, 0, 10, 60, nullptr, UScrollBar::OnePairInchingBtn);
        area.SetHorizontalHeader(c.topHeader ? &top : nullptr);
        area.SetVerticalHeader(c.leftHeader ? &left : nullptr);
        area.SetHScrollBar(c.hBar ? &hbar : nullptr);
        area.SetVScrollBar(c.vBar ? &vbar : nullptr);
        // The viewport the frame should follow: a left header takes 20 and a top header 12, a
        // vertical bar ends it at 90 and a horizontal bar at 50. With a top header and a vertical
        // bar it is 0, 12 to 90, 60.
        const URect vp(c.leftHeader ? 20 : 0, c.topHeader ? 12 : 0, c.vBar ? 90 : 100, c.hBar ? 50 : 60);
        UScrollAreaUIDel del;
        DelegateExpectScene(
            c.name, del, area, Font(),
            [&](UPainter& p)
            {
                if (!c.border)
                    return;
                // A side is drawn only where no header or bar adjoins it. With a top header and a
                // vertical bar the left line at x = 0 from 13 to 59 and the bottom line at y = 59
                // from 0 to 89 remain. The vertical lines start one lower because the top line
                // owns its corner pixels.
                p.SetPenColor(Role("LIST_VIEW_BORDER"));
                if (!c.topHeader)
                    p.WriteHLine(vp.Left(), vp.Right() - 1, vp.Top());
                if (!c.leftHeader)
                    p.WriteVLine(vp.Left(), vp.Top() + 1, vp.Bottom() - 1);
                if (!c.hBar)
                    p.WriteHLine(vp.Left(), vp.Right() - 1, vp.Bottom() - 1);
                if (!c.vBar)
                    p.WriteVLine(vp.Right() - 1, vp.Top() + 1, vp.Bottom() - 1);
            },
            !c.border);
    }
}

TEST_F(ScrollDelegateTest, AreaBackgroundAsksTheParentFirst)
{
    UScrollAreaUIDel del;
    // A parent that answers 0 counts as one that did not answer, so the skin's colour is used just
    // as it is for an area with no parent.
    ScrollDelegateParent answering(0xFF123456u), silent(0);
    UTableView area(&answering, 1, kOracleX, kOracleY, 100, 60, nullptr);
    EXPECT_EQ(del.GetBkGroundColor(&area), 0xFF123456u);
    UTableView quiet(&silent, 1, kOracleX, kOracleY, 100, 60, nullptr);
    EXPECT_EQ(del.GetBkGroundColor(&quiet), Info("ScrollAreaBkGroundColor"));
    UTableView orphan(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
    EXPECT_EQ(del.GetBkGroundColor(&orphan), Info("ScrollAreaBkGroundColor"));
    // Makes sure the fallback is a real colour. If the skin key were missing and gave 0, the
    // comparisons above could agree without proving anything.
    EXPECT_NE(Info("ScrollAreaBkGroundColor"), 0u);

    // An opaque area fills with it; the caption is never painted.
    orphan.SetTransparentToParent(false);
    orphan.SetHasBorder(false);
    orphan.SetCaption("not shown");
    orphan.SetTextFont(Font());
    DelegateExpectScene("opaque area", del, orphan, Font(),
                        [&](UPainter& p)
                        {
                            p.SetBrushColor(Info("ScrollAreaBkGroundColor"));
                            p.FillRectangle(0, 0, 99, 59);
                        });
}

TEST_F(ScrollDelegateTest, BarTypeByLengthAtTheLimit)
{
    // The test skin's limit is 60.
    struct Case
    {
        int code;
        short width, height;
        int inching;
    } cases[] = {
        {53, 16, 60, UScrollBar::OnePairInchingBtn}, {53, 16, 61, UScrollBar::TwoPairInchingBtn},
        {53, 200, 20, UScrollBar::OnePairInchingBtn}, {54, 60, 16, UScrollBar::OnePairInchingBtn},
        {54, 61, 16, UScrollBar::TwoPairInchingBtn},  {54, 16, 200, UScrollBar::OnePairInchingBtn},
    };
    UUIManager::Instance()->RegisterUIDelegate(53, new UScrollBarUIDel(Vertical));
    UUIManager::Instance()->RegisterUIDelegate(54, new UScrollBarUIDel(Horizontal));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.width << "x" << c.height);
        std::unique_ptr<UGraphObject> made(
            UUIManager::Instance()->CreateWidget(c.code, UI_STYLE_DIALOG, nullptr, 1, 0, 0, c.width, c.height, nullptr));
        auto* bar = dynamic_cast<UScrollBar*>(made.get());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetType(), c.code);
        EXPECT_EQ(bar->GetOrientation(), c.code == 53 ? Vertical : Horizontal);
        EXPECT_EQ(bar->GetInchingBtnType(), c.inching);
    }
    // The limit was read once: a new value is not seen.
    Keys().Set("ScrollBarOnePairBtnSizeLimit", "1000");
    UScrollBarUIDel del(Vertical);
    // A length of 61 lies above the old limit of 60 and far below the new 1000. Getting two pairs
    // shows that the first value is still used, which works because the bars created in the loop
    // have already made the delegate read it.
    std::unique_ptr<UGraphObject> made(del.Create(nullptr, 1, 0, 0, 16, 61, nullptr));
    EXPECT_EQ(static_cast<UScrollBar*>(made.get())->GetInchingBtnType(), UScrollBar::TwoPairInchingBtn);
    UScrollBarUIDel copy(del);
    EXPECT_EQ(copy.GetOrientation(), Vertical);
}

TEST_F(ScrollDelegateTest, BarPaintsItsBackgroundOnly)
{
    UVScrollBar bar(nullptr, 1, kOracleX, kOracleY, 16, 60, nullptr, UScrollBar::OnePairInchingBtn);
    // The caption, font and border style are set so that painting any of them would show up as a
    // difference from the plain fill expected below.
    bar.SetCaption("no caption");
    bar.SetTextFont(Font());
    bar.SetBorderStyle(3, 1);
    UScrollBarUIDel del(Vertical);
    EXPECT_EQ(del.GetBkGroundColor(&bar), Info("ScrollBarBkGroundColor"));
    DelegateExpectScene("vertical bar", del, bar, Font(),
                        [&](UPainter& p)
                        {
                            p.SetBrushColor(Info("ScrollBarBkGroundColor"));
                            p.FillRectangle(0, 0, 15, 59);
                        });
}

TEST_F(ScrollDelegateTest, ViewBorderColourIsTheItemGenerators)
{
    UAbstractViewUIDel del;
    UTableView view(nullptr, 1, 0, 0, 10, 10, nullptr);
    EXPECT_EQ(del.GetBorderColor(&view), Role("LISTVIEW_LUBORDERCOLOR"));
}

TEST_F(ScrollDelegateTest, HighlightPiecesFollowTheModel)
{
    const auto cases = ScrollDelegateHighlightCases();
    // Without this check a missing or shortened data file would leave the loop with little or
    // nothing to compare, and the test would still pass.
    ASSERT_GE(cases.size(), 8u);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text + " / " + c.highlight);
        const std::vector<std::string> pieces = UAbstractViewUIDel::HighlightPieces(c.text, c.highlight);
        // An empty result is how the function says that there is nothing to highlight. The caller
        // then writes the whole text itself, so empty must not be read as having no text.
        if (c.whole)
            EXPECT_TRUE(pieces.empty());
        else
            EXPECT_EQ(pieces, c.pieces);
    }
}

TEST_F(ScrollDelegateTest, CellPaintsIconAndHighlightedPieces)
{
    const unsigned textColour = 0xFF20E020u, highlightColour = 0xFFE02020u;
    UTableView view(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
    view.SetTextFont(Font());
    const auto cases = ScrollDelegateHighlightCases();
    ASSERT_GE(cases.size(), 8u);
    const UImage* icon = Icon("Skin_View_Icon");
    ASSERT_NE(icon, nullptr);
    struct Layout
    {
        const char* name;
        bool cut;
        bool withIcon;
        int right; // the cell's right edge
    } layouts[] = {{"cut", true, false, 95}, {"uncut", false, true, 95}, {"narrow cut", true, true, 40}};
    // Every case is painted in three layouts: cut to the cell, uncut with an icon, and cut in a
    // cell so narrow that the icon takes much of the room.
    for (const Layout& layout : layouts)
        for (const auto& c : cases)
        {
            ViewTableModel model(1, 1);
            model.SetText(0, 0, c.text.c_str());
            // The highlight role is left unset when there is no highlight, so the delegate also
            // meets an index that has no value for it.
            if (!c.highlight.empty())
                model.SetText(0, 0, c.highlight.c_str(), HighlightTextRole);
            if (layout.withIcon)
                model.SetText(0, 0, "Skin_View_Icon", IconFileRole);
            UViewItemStyleOption option;
            option.m_Rect = URect(2, 10, layout.right, 30);
            option.m_nTextColor = textColour;
            option.m_nHighlightColor = highlightColour;
            option.m_bTextCut = layout.cut;
            const int margin = 3;
            const UModelIndex index = model.Index(0, 0, UModelIndex());
            UAbstractViewUIDel del;
            const auto actual = DelegatePaintActual(view,
                                                    [&](UPainter* p)
                                                    {
                                                        del.InitPainter(p, &view);
                                                        del.PaintViewCell(index, option, margin);
                                                    });
            const auto expected = DelegatePaintExpected(
                view, Font(),
                [&](UPainter& p)
                {
                    // The left edge of 2 plus the margin of 3 puts the first item at x = 5. An
                    // icon goes there, centred in the 20 high cell, and the text moves right by
                    // the icon's width with no further gap.
                    int x = 2 + margin;
                    if (layout.withIcon)
                    {
                        p.CopyPicture(x, 10 + (20 - icon->Height()) / 2, icon->Width(), icon->Height(), icon->Data(),
                                      0);
                        x += icon->Width();
                    }
                    const int y = 10 + (20 - Font()->MaxGlyphHeight()) / 2;
                    if (c.whole)
                    {
                        p.SetPenColor(textColour);
                        // The two calls limit different things: the cut form takes the pixels left
                        // in the cell, the other the number of bytes to write. The uncut text may
                        // therefore run past the cell's right edge.
                        if (layout.cut)
                            p.WriteString(x, y, layout.right - x, c.text.c_str());
                        else
                            p.WriteString(x, y, c.text.c_str(), static_cast<int>(c.text.size()));
                        return;
                    }
                    // Pixels left for text, 95 - 5 = 90 in the wide cell without an icon. Each
                    // piece takes off its full width, even if it was itself cut, and the value can
                    // drop below 0.
                    int remaining = layout.right - x;
                    for (size_t i = 0; i < c.pieces.size(); ++i)
                    {
                        // Stopping applies to the cut layouts alone. In the uncut one all pieces
                        // are written, however far they reach.
                        if (layout.cut && remaining <= 0)
                            break;
                        p.SetPenColor(i % 2 == 0 ? textColour : highlightColour);
                        const std::string& piece = c.pieces[i];
                        // An empty piece counts as 0 wide without asking the font, but it still
                        // takes its turn, so the colours of the pieces after it stay right.
                        const int w = piece.empty() ? 0 : Font()->GetStringDim(piece.c_str()).width;
                        if (layout.cut)
                            p.WriteString(x, y, remaining, piece.c_str());
                        else
                            p.WriteString(x, y, piece.c_str(), static_cast<int>(piece.size()));
                        x += w;
                        remaining -= w;
                    }
                });
            const std::string name = std::string(layout.name) + " " + c.text + " " + c.highlight;
            EXPECT_EQ(DelegateCompare(name, actual, expected), 0) << name;
            // A blank expected picture would match a delegate that paints nothing, so each case
            // has to show at least some pixels.
            EXPECT_NE(expected, DelegatePaintExpected(view, Font(), [](UPainter&) {})) << name;
        }
}

TEST_F(ScrollDelegateTest, FirstPieceAsWideAsTheCellIsWrittenAloneAndCut)
{
    UTableView view(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
    view.SetTextFont(Font());
    ViewTableModel model(1, 1);
    model.SetText(0, 0, "Wide first piece");
    model.SetText(0, 0, "piece", HighlightTextRole);
    // The cell is made exactly as wide as the first piece, with its trailing space. With a margin
    // of 0 nothing remains after that piece, so the highlighted "piece" has no room and must be
    // left out. This is the boundary where the remaining width is 0 and not yet negative.
    const int firstWidth = Font()->GetStringDim("Wide first ").width;
    UViewItemStyleOption option;
    option.m_Rect = URect(0, 0, firstWidth, 20);
    option.m_nTextColor = 0xFF20E020u;
    option.m_nHighlightColor = 0xFFE02020u;
    UAbstractViewUIDel del;
    const UModelIndex index = model.Index(0, 0, UModelIndex());
    const auto actual = DelegatePaintActual(view,
                                            [&](UPainter* p)
                                            {
                                                del.InitPainter(p, &view);
                                                del.PaintViewCell(index, option, 0);
                                            });
    const auto expected = DelegatePaintExpected(view, Font(),
                                                [&](UPainter& p)
                                                {
                                                    p.SetPenColor(0xFF20E020u);
                                                    p.WriteString(0, (20 - Font()->MaxGlyphHeight()) / 2, firstWidth,
                                                                  "Wide first ");
                                                });
    EXPECT_EQ(DelegateCompare("first piece as wide as the cell", actual, expected), 0);
    // Only the first piece: the highlight colour appears nowhere.
    EXPECT_EQ(std::count(actual.begin(), actual.end(), 0xFFE02020u), 0);
    // The count of 0 for the highlight colour would also hold for an empty picture, so the plain
    // colour has to be present.
    EXPECT_GT(std::count(actual.begin(), actual.end(), 0xFF20E020u), 0);
}

TEST_F(ScrollDelegateTest, InvalidIndexOrMarginBeyondTheCellPaintNothing)
{
    UTableView view(nullptr, 1, kOracleX, kOracleY, 100, 60, nullptr);
    view.SetTextFont(Font());
    ViewTableModel model(1, 1);
    model.SetText(0, 0, "text");
    UViewItemStyleOption option;
    option.m_Rect = URect(0, 0, 50, 20);
    option.m_nTextColor = 0xFF20E020u;
    UAbstractViewUIDel del;
    const auto blank = DelegatePaintExpected(view, Font(), [](UPainter&) {});
    // Two ways to have nothing to paint: an index that belongs to no model, and a valid index
    // whose margin of 51 exceeds the 50 wide cell and leaves 50 - 51 = -1 pixels.
    for (const auto& [index, margin] : {std::make_pair(UModelIndex(), 0),
                                        std::make_pair(model.Index(0, 0, UModelIndex()), 51)})
    {
        // The names index and margin come from a structured binding, which a lambda cannot capture
        // directly in C++17. Copying them in the capture list avoids that.
        const auto actual = DelegatePaintActual(view,
                                                [&, index = index, margin = margin](UPainter* p)
                                                {
                                                    del.InitPainter(p, &view);
                                                    del.PaintViewCell(index, option, margin);
                                                });
        EXPECT_EQ(DelegateCompare("nothing", actual, blank), 0) << margin;
    }
}

TEST_F(ScrollDelegateTest, DividersSkipHiddenColumnsAndFollowTheOffset)
{
    const UImage* image = Icon("Skin_ListView_Divider");
    ASSERT_NE(image, nullptr);
    // The delegate's dividers come from this shared helper. Checking that it returns the very same
    // image object lets the scene measure and draw with the one looked up here.
    ASSERT_EQ(UColumnDividerPainter::Image(), image);
    const std::vector<int16_t> widths = {30, 25, 40};
    struct Case
    {
        const char* name;
        int hidden; // -1: none
        int offset;
        int count;
    } cases[] = {
        {"all columns", -1, 0, 3},
        {"hidden middle column", 1, 0, 3},
        {"scrolled by 12", -1, 12, 3},
        {"count 0 draws nothing", -1, 0, 0},
    };
    for (const Case& c : cases)
    {
        // A view without header views keeps its hidden columns itself.
        FixedRowTestView view(nullptr, 1, kOracleX, kOracleY, 100, 60);
        view.SetOffsetX(c.offset);
        if (c.hidden >= 0)
            view.SetColumnHidden(c.hidden, true);
        ScrollDelegateView del;
        const auto actual = DelegatePaintActual(view,
                                                [&](UPainter* p)
                                                {
                                                    del.InitPainter(p, &view);
                                                    del.PaintColumnDivision(&view, c.count, widths, 60);
                                                });
        const auto expected = DelegatePaintExpected(view, Font(),
                                                    [&](UPainter& p)
                                                    {
                                                        if (c.count <= 0)
                                                            return;
                                                        // Each divider ends at the running sum of the
                                                        // visible widths, started at minus the scroll
                                                        // offset. Widths of 30, 25 and 40 give 30, 55 and
                                                        // 95, or 18, 43 and 83 when scrolled by 12.
                                                        int right = -c.offset;
                                                        for (int i = 0; i < 3; ++i)
                                                        {
                                                            // A hidden column adds neither a divider nor its
                                                            // width, so with the middle one hidden the edges are
                                                            // 30 and 70. The value -1 matches no column and
                                                            // hides nothing.
                                                            if (i == c.hidden)
                                                                continue;
                                                            right += widths[static_cast<size_t>(i)];
                                                            p.Fanning(URect(right - image->Width(), 0, right, 60),
                                                                      image);
                                                        }
                                                    });
        EXPECT_EQ(DelegateCompare(c.name, actual, expected), 0) << c.name;
        // The case with a count of 0 is left out because a blank picture is the right result
        // there. In the others it would mean that the divider image never reached the painter.
        if (c.count > 0) {
            EXPECT_NE(actual, DelegatePaintExpected(view, Font(), [](UPainter&) {})) << c.name;
        }
    }
}
