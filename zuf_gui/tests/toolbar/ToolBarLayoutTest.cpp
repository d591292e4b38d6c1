// The horizontal tool bar's layouts against the model of
// tests/data/toolbar/layout_model.py (its worked examples first), the
// invariants of every case, the board of hidden buttons and paging.

#include "ToolBarTestSupport.h"

#include "UButtonWithPtn.h"
#include "UChildMessage.h"
#include "UExpandSysToolBar.h"
#include "USysPopupToolBar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One line of the case file: the input of a layout, then the result the model gives for it. The
// defaults describe a layout that shows nothing.
struct LayoutCase
{
    std::string name;
    int kind = 0;
    // W and H go to SetMaxSize; ax, ay, bw, bh, hm and vm go to the constructor; cw and ch become
    // the two control button keys.
    int W = 0, H = 0, bw = 0, bh = 0, hm = 0, vm = 0, ax = 0, ay = 0, cw = 0, ch = 0;
    std::vector<int> widths;
    // When set, the layout is expected to end in a failed check, and the line has no results after
    // this flag.
    bool stopped = false;
    // Index of the last shown button. With -1 none is shown, and places must then be empty, since
    // it holds last + 1 entries.
    int last = -1;
    // In the order x, y, width, height, as is ctl below.
    int bar[4] = {};
    bool control = false;
    int ctl[4] = {};
    std::vector<UPoint> places;
};

// A file that cannot be opened gives an empty vector and no error here; the caller's minimum count
// catches that.
std::vector<LayoutCase> ReadLayoutCases()
{
    std::vector<LayoutCase> cases;
    std::ifstream in(std::string(TEST_DATA_DIR) + "/toolbar/layout_cases.txt");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream s(line);
        std::string word;
        // Made anew for each line, so a stopped case keeps the defaults and does not inherit
        // results from the line before.
        LayoutCase c;
        int n = 0;
        // The leading word is only a marker and is skipped. n says how many widths follow and must
        // be read before them.
        s >> word >> c.name >> c.kind >> c.W >> c.H >> c.bw >> c.bh >> c.hm >> c.vm >> c.ax >> c.ay >> c.cw >> c.ch >> n;
        c.widths.resize(static_cast<size_t>(n));
        for (int& w : c.widths)
            s >> w;
        int stopped = 0;
        s >> word >> stopped;
        c.stopped = stopped != 0;
        if (!c.stopped)
        {
            int control = 0;
            s >> c.last >> c.bar[0] >> c.bar[1] >> c.bar[2] >> c.bar[3] >> control >> c.ctl[0] >> c.ctl[1] >> c.ctl[2] >>
                c.ctl[3];
            c.control = control != 0;
            int x = 0;
            int y = 0;
            // The positions have no count of their own. They run to the end of the line, so
            // nothing else can follow them.
            while (s >> x >> y)
                c.places.emplace_back(static_cast<int16_t>(x), static_cast<int16_t>(y));
        }
        cases.push_back(c);
    }
    return cases;
}

UPoint PlaceOf(UGraphObject* object)
{
    UPoint at;
    object->GetRelativePosi(at);
    return at;
}

// A bar that lays out with its own anchor on the tests' parent.
class LayoutBar : public UToolBar
{
public:
    using UToolBar::UToolBar;
    using UToolBar::OnPageDown;
};
} // namespace

TEST_F(ToolBarTest, LayoutsFollowTheirModel)
{
    const std::vector<LayoutCase> cases = ReadLayoutCases();
    // This has to stop the test: the next lines index the first two cases, and an empty list would
    // let the loop pass without a single comparison.
    ASSERT_GE(cases.size(), 200u) << "layout_cases.txt is missing or short";
    ASSERT_EQ(cases[0].name, "antidiag_example");
    ASSERT_EQ(cases[1].name, "single_row_example");
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The control button's size comes from these keys, so they have to be set before this
        // case's bar is laid out.
        m_Keys.Set("TOOL_CONTROL_BUTTON_WIDTH", std::to_string(c.cw).c_str());
        m_Keys.Set("TOOL_CONTROL_BUTTON_HEIGHT", std::to_string(c.ch).c_str());
        // Reports of the previous case are dropped, since the checks below expect an exact list
        // for this one.
        m_Asserts.Clear();
        // Kind 4 is the expanding system bar's own touch-pad row.
        std::unique_ptr<UToolBar> made;
        if (c.kind == 4)
            made = std::make_unique<UExpandSysToolBar>(m_pParent, kBarId, static_cast<short>(c.ax),
                                                       static_cast<short>(c.ay), 1, 1, static_cast<short>(c.bw),
                                                       static_cast<short>(c.bh), static_cast<short>(c.hm),
                                                       static_cast<short>(c.vm));
        else
            made = std::make_unique<UToolBar>(m_pParent, kBarId, static_cast<short>(c.ax), static_cast<short>(c.ay),
                                              1, 1, static_cast<short>(c.bw), static_cast<short>(c.bh),
                                              static_cast<short>(c.hm), static_cast<short>(c.vm), 0, 0);
        // The bar is destroyed at the end of each turn, so every case can use kBarId again.
        UToolBar& bar = *made;
        bar.SetMaxSize(static_cast<short>(c.W), static_cast<short>(c.H));
        // Kind 4 has no enum value of its own and uses the touch-pad type on the other class; the
        // other kinds are the enum's numbers.
        bar.SetDiagonalLayout(c.kind == 4 ? EXPAND_FOR_TOUCHPAD : static_cast<UToolBarExpandType>(c.kind));
        for (size_t i = 0; i < c.widths.size(); ++i)
            bar.InsertButton(Button(0x7200 + static_cast<int>(i), static_cast<short>(c.widths[i]),
                                    static_cast<short>(c.bh)),
                             -1);
        bar.Show();
        // Everything compared below is the result of this layout pass.
        bar.Refresh();
        if (c.stopped)
        {
            EXPECT_EQ(Checks(), (std::vector<std::string>{"false"}));
            // A stopped layout must report exactly once. There are no model values to compare its
            // geometry with.
            continue;
        }
        EXPECT_TRUE(Checks().empty()) << testing::PrintToString(Checks());
        EXPECT_EQ(bar.GetLastVisibleIndex(), c.last);
        const UPoint barAt = PlaceOf(&bar);
        EXPECT_EQ(barAt.GetX(), c.bar[0]);
        EXPECT_EQ(barAt.GetY(), c.bar[1]);
        EXPECT_EQ(bar.GetWidth(), c.bar[2]);
        EXPECT_EQ(bar.GetHeight(), c.bar[3]);
        // An assertion, because the control button is used through its pointer right after.
        ASSERT_EQ(bar.GetPopButton() != nullptr, c.control);
        if (c.control)
        {
            const UPoint at = PlaceOf(bar.GetPopButton());
            EXPECT_EQ(at.GetX(), c.ctl[0]);
            EXPECT_EQ(at.GetY(), c.ctl[1]);
            EXPECT_EQ(bar.GetPopButton()->GetWidth(), c.ctl[2]);
            EXPECT_EQ(bar.GetPopButton()->GetHeight(), c.ctl[3]);
            EXPECT_EQ(bar.GetPopButton()->GetId(), UToolBar::Id_PopButton);
        }
        const std::vector<UToolButton*>& buttons = bar.GetButtons();
        // Guards the indexing of places below: with last = 2 there must be three positions, one
        // for each button up to that index.
        ASSERT_EQ(c.places.size(), static_cast<size_t>(c.last + 1));
        for (size_t i = 0; i < buttons.size(); ++i)
        {
            const bool shown = static_cast<int>(i) <= c.last;
            // The hidden buttons are the tail.
            EXPECT_EQ(buttons[i]->IsVisible(), shown) << i;
            if (!shown)
                continue;
            const UPoint at = PlaceOf(buttons[i]);
            EXPECT_EQ(at, c.places[i]) << i;
            // Shown buttons stay inside the largest size (the touch-pad
            // row of the expanding bar sits 5 lower) and do not overlap.
            const int top = at.GetY() - (c.kind == 4 ? 5 : 0);
            EXPECT_TRUE(at.GetX() >= 0 && top >= 0 && at.GetX() + buttons[i]->GetWidth() <= c.W &&
                        top + buttons[i]->GetHeight() <= c.H)
                << i;
            // Comparing with earlier buttons only covers each pair once. All of them are shown
            // too, as the hidden ones come last.
            for (size_t j = 0; j < i; ++j)
            {
                const UPoint other = PlaceOf(buttons[j]);
                // Being clear on one side is enough, and edges may touch: a button at x = 32 is
                // apart from one at 0 that is 32 wide.
                const bool apart = at.GetX() >= other.GetX() + buttons[j]->GetWidth() ||
                                   other.GetX() >= at.GetX() + buttons[i]->GetWidth() ||
                                   at.GetY() >= other.GetY() + buttons[j]->GetHeight() ||
                                   other.GetY() >= at.GetY() + buttons[i]->GetHeight();
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
        }
    }
}

TEST_F(ToolBarTest, AnEmptyBarTakesNoWidthAndNoControlButton)
{
    for (UToolBarExpandType type : {EXPAND_DIAGONAL, EXPAND_ANTIDIAG, EXPAND_NON, EXPAND_FOR_TOUCHPAD})
    {
        UToolBar bar(m_pParent, kBarId, 600, 400, 50, 40, 32, 32, 4, 4, 0, 0);
        // Three buttons need 3 * 36 = 108 and only 60 are allowed, so every type starts with a
        // control button that the emptied bar then has to lose.
        bar.SetMaxSize(60, 40);
        bar.SetDiagonalLayout(type);
        for (int id : {1, 2, 3})
            bar.InsertButton(Button(id), -1);
        bar.Refresh();
        ASSERT_NE(bar.GetPopButton(), nullptr) << type;
        bar.Clear();
        // Clear is followed by a layout pass before the width and the control button are looked
        // at.
        bar.Refresh();
        EXPECT_EQ(bar.GetWidth(), 0) << type;
        EXPECT_EQ(bar.GetPopButton(), nullptr) << type;
    }
}

TEST_F(ToolBarTest, TheBoardListsTheHiddenButtonsAboveTheBar)
{
    // Anti-diagonal: three of six buttons fit beside the control button.
    UToolBar bar(m_pParent, kBarId, 700, 600, 10, 10, 32, 32, 4, 4, 0, 0);
    bar.SetMaxSize(160, 40);
    for (int id = 1; id <= 6; ++id)
        bar.InsertButton(Button(id), -1);
    bar.Show();
    bar.Refresh();
    ASSERT_EQ(bar.GetLastVisibleIndex(), 2);
    ASSERT_NE(bar.GetPopButton(), nullptr);
    EXPECT_STREQ(bar.GetPopButton()->TipText(), "expandable arrow");
    // With a null expected value EXPECT_STREQ passes only if the other side is null too, so the
    // button has no paste image of its own in the normal state.
    EXPECT_STREQ(bar.GetPopButton()->GetOwnPasteImgName(UWidget::STATE_NORMAL), nullptr);

    // The control button's press opens the board.
    bar.GetPopButton()->RequestToParent(REQ_LB_DOWN, 0);
    USysPopupToolBar* board = bar.GetExtendBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Parent(), RudevUrudev::GetTopmostLayer());
    const int pitch = 32 + 4;
    // One slot for each of the three hidden buttons: 3 * 36 = 108.
    EXPECT_EQ(board->GetHeight(), 3 * pitch);
    EXPECT_EQ(board->GetWidth(), 32);
    // The board's lower edge ends one pixel above the bar, hence the extra 1.
    EXPECT_EQ(board->GetPosi()->GetY(), bar.GetPosi()->GetY() - 3 * pitch - 1);
    EXPECT_EQ(board->GetPosi()->GetX(), bar.GetPosi()->GetX());
    const std::vector<UToolButton*>& buttons = bar.GetButtons();
    // The last button at the board's top.
    EXPECT_EQ(buttons[5]->Parent(), board);
    EXPECT_EQ(PlaceOf(buttons[5]).GetY(), 0);
    EXPECT_EQ(PlaceOf(buttons[4]).GetY(), kMenuItemHeight + 4);
    // The order is turned round: the first hidden button, index 3, is the lowest and so the
    // nearest to the bar.
    EXPECT_EQ(PlaceOf(buttons[3]).GetY(), 2 * (kMenuItemHeight + 4));
    EXPECT_TRUE(buttons[3]->IsVisible());

    // A click on a button in the board asks the bar to close it.
    UChildMessage click{buttons[4]->GetId(), UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
    board->HandleChildMessage(&click);
    // The board is still open after its own handler has returned. The closing is only posted and
    // takes place in DeliverPosted.
    ASSERT_EQ(bar.GetExtendBoard(), board);
    DeliverPosted();
    EXPECT_EQ(bar.GetExtendBoard(), nullptr);
    for (int i = 3; i < 6; ++i)
    {
        // Closing must hand the buttons back to the bar, hidden as before; otherwise they would
        // stay children of a board that is gone.
        EXPECT_EQ(buttons[static_cast<size_t>(i)]->Parent(), &bar);
        EXPECT_FALSE(buttons[static_cast<size_t>(i)]->GetCanBeVisible());
    }

    // A press on the board itself does the same; so does the message.
    Send(&bar, UToolBar::MSG_TOGGLE_BOARD, 0, 0);
    ASSERT_NE(bar.GetExtendBoard(), nullptr);
    bar.GetExtendBoard()->MouseRBDown(nullptr);
    DeliverPosted();
    EXPECT_EQ(bar.GetExtendBoard(), nullptr);

    // An open board follows the layout: reopened with the new hidden set.
    Send(&bar, UToolBar::MSG_TOGGLE_BOARD, 0, 0);
    // The button with id 6 sits on the open board when it is removed. Five remain, three fit, and
    // the reopened board has two slots.
    bar.RemoveButton(6);
    bar.Refresh();
    ASSERT_NE(bar.GetExtendBoard(), nullptr);
    EXPECT_EQ(bar.GetExtendBoard()->GetHeight(), 2 * pitch);
    bar.RemoveButton(5);
    bar.RemoveButton(4);
    // The three buttons left take 108 of the 160, so nothing is hidden and both the board and the
    // control button must go.
    bar.Refresh();
    EXPECT_EQ(bar.GetExtendBoard(), nullptr);
    EXPECT_EQ(bar.GetPopButton(), nullptr);
    EXPECT_TRUE(Checks().empty()) << testing::PrintToString(Checks());
}

TEST_F(ToolBarTest, TheDiagonalBoardSitsRightOfTheBarsFirstSlot)
{
    UToolBar bar(m_pParent, kBarId, 100, 600, 10, 10, 32, 32, 4, 4, 0, 0);
    bar.SetDiagonalLayout(EXPAND_DIAGONAL);
    // Three slots of 36 take 108 of the 120, which leaves two of the five buttons for the board.
    bar.SetMaxSize(120, 40);
    for (int id = 1; id <= 5; ++id)
        bar.InsertButton(Button(id), -1);
    bar.Show();
    bar.Refresh();
    ASSERT_EQ(bar.GetLastVisibleIndex(), 2);
    ASSERT_NE(bar.GetPopButton(), nullptr);
    EXPECT_EQ(bar.GetPopButton()->GetWidth(), 32);
    Send(&bar, UToolBar::MSG_TOGGLE_BOARD, 0, 0);
    ASSERT_NE(bar.GetExtendBoard(), nullptr);
    // The bar's x plus one button width, where the anti-diagonal board lines up with the bar's own
    // x.
    EXPECT_EQ(bar.GetExtendBoard()->GetPosi()->GetX(), 100 + 32);
    EXPECT_EQ(bar.GetExtendBoard()->GetHeight(), 2 * 36);
    // Laid out again with the board open: the control button of the
    // layout's own size, and the board reopened.
    bar.Refresh();
    ASSERT_NE(bar.GetExtendBoard(), nullptr);
    // The first layout gave the control button a button's width, 32; the pass with the board open
    // gives it the configured width.
    EXPECT_EQ(bar.GetPopButton()->GetWidth(), kControlWidth);
}

TEST_F(ToolBarTest, PagingShowsTheNextButtonsAndWrapsToTheFirst)
{
    // LayoutBar makes OnPageDown callable, so paging can be driven directly as well as through the
    // button and the message.
    LayoutBar bar(m_pParent, kBarId, 900, 700, 10, 10, 32, 32, 4, 4, 0, 0);
    bar.SetDiagonalLayout(EXPAND_NON);
    bar.SetMaxSize(150, 40);
    for (int id = 1; id <= 7; ++id)
        bar.InsertButton(Button(id), -1);
    bar.Show();
    bar.Refresh();
    ASSERT_NE(bar.GetPopButton(), nullptr);
    EXPECT_STREQ(bar.GetPopButton()->TipText(), "Page System Tool Buttons");
    // 150 - 4 - 30 leaves 116: three buttons a page.
    ASSERT_EQ(bar.GetLastVisibleIndex(), 2);
    // Captures the bar by reference, so each call reads the visibility of that moment and returns
    // the ids of the current page.
    const auto shown = [&bar] {
        std::vector<int> ids;
        for (UToolButton* b : bar.GetButtons())
            if (b->IsVisible())
                ids.push_back(b->GetId());
        return ids;
    };
    // The width of a full page, kept to compare with after paging.
    const int width = bar.GetWidth();
    // The control button pages (no board with a single row).
    bar.GetPopButton()->RequestToParent(REQ_LB_DOWN, 0);
    EXPECT_EQ(bar.GetExtendBoard(), nullptr);
    EXPECT_EQ(shown(), (std::vector<int>{4, 5, 6}));
    // Button 4 opens the second page and takes the right-hand slot, 36 in from the width, where a
    // page's first button belongs.
    EXPECT_EQ(PlaceOf(bar.GetButtons()[3]), UPoint(static_cast<int16_t>(width - 36), 4));
    // With a single row the toggle message turns the page too. Of seven buttons only the last is
    // left for the third page, at index 6.
    Send(&bar, UToolBar::MSG_TOGGLE_BOARD, 0, 0);
    EXPECT_EQ(shown(), (std::vector<int>{7}));
    EXPECT_EQ(bar.GetLastVisibleIndex(), 6);
    // There is nothing after button 7, so the next page is the first one again.
    bar.OnPageDown();
    EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3}));
    // The page with a single button must not have left the bar narrower.
    EXPECT_EQ(bar.GetWidth(), width);
}
