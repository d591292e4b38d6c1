// The menu page panel: its four cells laid out over the panel's width,
// enabled by how the menu can scroll, their icon names per state, and the
// page command that a press and release on a cell passes up.

#include "MenuWidgetTestSupport.h"

#include "GuiLoggerTestAccess.h"
#include "UMenuMessages.h"
#include "UMenuPageCell.h"
#include "UMenuPagePanel.h"

#include <string>
#include <vector>

namespace
{
// SetUp stores this height under the layout key, and the tests expect it back from the panel and
// from each of its four cells.
constexpr short kPageItemHeight = 18;

// A cell whose widget state the test chooses.
class StatedPageCell : public UMenuPageCell
{
public:
    // The id -2 is the one the panel's own cells carry, so a cell made here differs from them only
    // in its chosen state.
    StatedPageCell(UMenuPagePanel* panel, UPageType type) : UMenuPageCell(panel, -2, type) {}
    using UMenuPageCell::GetWidgetState;
    // GetIconName picks its name by the widget state, so overriding this getter is enough to walk
    // through the states without mouse events or a disabled panel.
    UWidgetState GetWidgetState() override { return state; }
    UWidgetState state = STATE_NORMAL;
};

class MenuPagePanelTest : public MenuWidgetTest
{
protected:
    void SetUp() override
    {
        MenuWidgetTest::SetUp();
        // The key has to be in place before a panel is built, so it is set here, ahead of the
        // MakePanel calls in the test bodies.
        m_Keys.Set("Menu_PageItem_Height", std::to_string(kPageItemHeight).c_str());
    }
    // The panel becomes a child of m_pParent with the id 0x8002, which comes back as childId in
    // the page mail. The width is set first, so the cells are laid out before the panel is shown.
    UMenuPagePanel* MakePanel(short width)
    {
        auto* panel = new UMenuPagePanel(m_pParent, 0x8002);
        panel->SetWidth(width);
        panel->Show();
        return panel;
    }
    // The order is top, previous, next, bottom, the same as the values 0 to 3 of UPageType. The
    // expected lists and the cast from the index to the type rely on it.
    static std::vector<UMenuPageCell*> Cells(const UMenuPagePanel* panel)
    {
        return {panel->GetTopCell(), panel->GetPrevCell(), panel->GetNextCell(), panel->GetBottomCell()};
    }
    static std::vector<bool> Enabled(const UMenuPagePanel* panel)
    {
        std::vector<bool> out;
        for (UMenuPageCell* cell : Cells(panel))
            out.push_back(!cell->IsDisabled());
        return out;
    }
    // Mail climbs one level at a time: the panel takes its turn with a zeroed message first, then
    // the parent delivers what has reached it. In the other order the page command could still be
    // on its way when the test looks.
    void Deliver(UMenuPagePanel* panel)
    {
        UMessage idle{};
        panel->HandleMessage(&idle);
        m_pParent->DeliverMail();
    }
};
} // namespace

TEST_F(MenuPagePanelTest, TheCellsShareTheWidthHalfTheRemainderToThePreviousPageCell)
{
    struct WidthCase
    {
        short width;
        std::vector<int> xs;
        std::vector<int> widths;
    };
    // Each cell gets a quarter of the width, the previous page cell adds half the remainder and
    // the bottom cell takes the rest. For 103 the quarter is 25 and the remainder 3: 1 goes to the
    // second cell (26) and 2 to the last (27). For 3 the quarter is 0, which leaves widths 0, 1, 0
    // and 2.
    const WidthCase cases[] = {
        {103, {0, 25, 51, 76}, {25, 26, 25, 27}},
        {100, {0, 25, 50, 75}, {25, 25, 25, 25}},
        {101, {0, 25, 50, 75}, {25, 25, 25, 26}},
        {102, {0, 25, 51, 76}, {25, 26, 25, 26}},
        {3, {0, 0, 1, 1}, {0, 1, 0, 2}},
    };
    for (const WidthCase& c : cases)
    {
        UMenuPagePanel* panel = MakePanel(c.width);
        std::vector<int> xs;
        std::vector<int> widths;
        for (UMenuPageCell* cell : Cells(panel))
        {
            // The offset is taken from the panel's left edge, so the expected values hold wherever
            // the panel stands.
            xs.push_back(cell->GetPosi()->GetX() - panel->GetPosi()->GetX());
            widths.push_back(cell->GetWidth());
            EXPECT_EQ(cell->GetPosi()->GetY(), panel->GetPosi()->GetY());
        }
        EXPECT_EQ(xs, c.xs) << "width " << c.width;
        EXPECT_EQ(widths, c.widths) << "width " << c.width;
        // The next pass makes another panel with the same id under the same parent, so this one
        // goes first.
        delete panel;
    }
}

TEST_F(MenuPagePanelTest, ThePanelIsBuiltWithFourDescribedCellsOfTheirTypes)
{
    UMenuPagePanel* panel = MakePanel(120);
    EXPECT_EQ(panel->GetHeight(), kPageItemHeight);
    EXPECT_FALSE(panel->IsValidateRowElement());
    EXPECT_FALSE(panel->CanBeDefaultCurrentItem());
    EXPECT_TRUE(panel->GetMouseTransparent());
    // The panel offers none of its cells as single menu items, so a caller that gathers entries
    // gets nothing from it.
    UMenuElement::ElementList singles;
    panel->GetSingleMenuItem(singles);
    EXPECT_TRUE(singles.empty());

    const char* descriptions[] = {"Menu Page: Page up to top", "Menu Page: Page up one page",
                                  "Menu Page: Page down one page", "Menu Page: Page down to bottom"};
    const char* tips[] = {"Go Top", "Prev. Pg", "Next Pg", "Go Bottom"};
    const std::vector<UMenuPageCell*> cells = Cells(panel);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(cells[i]->GetPageDir(), static_cast<UPageType>(i));
        EXPECT_EQ(cells[i]->GetId(), -2);
        EXPECT_EQ(cells[i]->GetHeight(), kPageItemHeight);
        EXPECT_STREQ(cells[i]->GetDescription().CStr(), descriptions[i]);
        ASSERT_NE(cells[i]->TipText(), nullptr);
        EXPECT_STREQ(cells[i]->TipText(), tips[i]);
        EXPECT_TRUE(cells[i]->IsTipOn());
    }

    // A new width lays the cells out again; the same width changes nothing.
    panel->SetWidth(200);
    // 200 divides by four without a remainder, so the last cell is a plain quarter of 50; the
    // width of 80 below gives 20 in the same way.
    EXPECT_EQ(panel->GetBottomCell()->GetWidth(), 50);
    EXPECT_TRUE(panel->IsVisible()) << "a shown panel is shown again";
    panel->Hide();
    panel->SetWidth(80);
    EXPECT_FALSE(panel->IsVisible()) << "a hidden panel stays hidden";
    EXPECT_EQ(panel->GetBottomCell()->GetWidth(), 20);
}

TEST_F(MenuPagePanelTest, CellsAreEnabledByHowTheMenuCanScroll)
{
    UMenuPagePanel* panel = MakePanel(120);
    auto* small = Build(Data(Entries({1, 2})));
    // With a height equal to all its entries together the menu has nothing to scroll in either
    // direction.
    small->SetHeight(small->GetAccumulatedHeight());
    panel->UpdateCellsState(small);
    EXPECT_EQ(Enabled(panel), (std::vector<bool>{false, false, false, false})) << "a menu on one page";
    for (UMenuPageCell* cell : Cells(panel))
        EXPECT_TRUE(cell->IsVisible()) << "disabled cells are still shown";

    auto* large = Build(Data(Entries({1, 2, 3, 4, 5, 6, 7, 8})));
    // Eight entries in a view of three item heights need more than two pages, so one page down
    // from the top stops where both directions are still open.
    large->SetHeight(3 * kItemHeight);
    ASSERT_TRUE(large->CanScrolling(UCascadingMenu::PageType_Down));
    panel->UpdateCellsState(large);
    EXPECT_EQ(Enabled(panel), (std::vector<bool>{false, false, true, true})) << "on the first page";
    large->OnPage(UCascadingMenu::PageType_Down);
    panel->UpdateCellsState(large);
    EXPECT_EQ(Enabled(panel), (std::vector<bool>{true, true, true, true})) << "in the middle";
    large->OnPage(UCascadingMenu::PageType_Last);
    panel->UpdateCellsState(large);
    EXPECT_EQ(Enabled(panel), (std::vector<bool>{true, true, false, false})) << "on the last page";
}

TEST_F(MenuPagePanelTest, IconNamesFollowTheTypeAndTheState)
{
    UMenuPagePanel* panel = MakePanel(120);
    const char* typeParts[] = {"Top_", "PreviousItem_", "NextItem_", "Bottom_"};
    struct StateCase
    {
        UWidget::UWidgetState state;
        const char* part;
    };
    // Five states map to four name parts, as the active state shares the normal picture. For
    // example, type 1 in STATE_SINK gives LCD_Menu_Icon_PreviousItem_Normal_Press.
    const StateCase states[] = {
        {UWidget::STATE_NORMAL, "Normal"},     {UWidget::STATE_DISABLE, "Invalid"},
        {UWidget::STATE_FLOAT, "Float"},       {UWidget::STATE_SINK, "Normal_Press"},
        {UWidget::STATE_ACTIVE, "Normal"},
    };
    for (int type = 0; type < 4; ++type)
    {
        StatedPageCell cell(panel, static_cast<UPageType>(type));
        for (const StateCase& s : states)
        {
            cell.state = s.state;
            const std::string expected = std::string("LCD_Menu_Icon_") + typeParts[type] + s.part;
            const char* name = cell.GetIconName();
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(std::string(name), expected);
        }
    }
    StatedPageCell odd(panel, Page_Top);
    // The value 7 lies outside the four page types. Both getters then answer null instead of
    // falling back to some icon, and the two calls together leave two failed checks.
    odd.SetPageDir(static_cast<UPageType>(7));
    EXPECT_EQ(odd.GetIconName(), nullptr);
    EXPECT_EQ(odd.GetIcon(), nullptr);
    EXPECT_EQ(Checks(), (std::vector<std::string>{"false", "false"}));
}

TEST_F(MenuPagePanelTest, APressAndReleaseOnACellPassesThePageCommandUp)
{
    std::vector<std::string> log;
    // The logger keeps a pointer to the list, so it is declared after it and destroyed before it.
    UGuiLoggerTestAccess logger(&log);
    UMenuPagePanel* panel = MakePanel(120);
    UMenuPageCell* next = panel->GetNextCell();
    UMessage msg{};

    // A release counts only after a press on the same cell, so this one alone must send no mail
    // and write no log line.
    next->MouseLBUp(&msg);
    Deliver(panel);
    EXPECT_TRUE(m_pParent->EventsOf(UMenuMessages::MAIL_PAGE).empty()) << "no press, no page";
    EXPECT_TRUE(log.empty());

    next->MouseLBDown(&msg);
    next->MouseLBUp(&msg);
    Deliver(panel);
    const auto pages = m_pParent->EventsOf(UMenuMessages::MAIL_PAGE);
    ASSERT_EQ(pages.size(), 1u);
    // The parent learns which page was asked for from lParam, while childId names the panel and
    // not the cell, whose own id is -2.
    EXPECT_EQ(pages[0].lParam, Page_Next);
    EXPECT_EQ(pages[0].childId, 0x8002);
    // The release clears the press mark, so the next page command needs a new press.
    EXPECT_FALSE(next->BeMouseLBDown());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Menu Select"), std::string::npos);
    EXPECT_NE(log[0].find("Menu Page: Page down one page"), std::string::npos);

    // Other mail of the cells takes the widget's way, not the page's.
    m_pParent->Clear();
    // The earlier mail was cleared above, so the list of ids below holds just what this one click
    // sends.
    panel->GetTopCell()->MouseLBDown(&msg);
    panel->GetTopCell()->MouseLBUp(&msg);
    Deliver(panel);
    EXPECT_EQ(m_pParent->Ids(RecordingParentWidget::Mail), (std::vector<int>{UMenuMessages::MAIL_PAGE}));
    EXPECT_EQ(m_pParent->EventsOf(UMenuMessages::MAIL_PAGE)[0].lParam, Page_Top);
}
