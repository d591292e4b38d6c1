// Titles with navigation entries, static entries and separators, page
// items, the page switcher and its creator.
#include "MenuEntryTestSupport.h"

#include "UMenuPageItem.h"
#include "UMenuPagePanelCreator.h"
#include "UMenuPageSwitcher.h"
#include "UMenuSelectableTitle.h"
#include "UMenuSelectableTitleData.h"
#include "UMenuSeparator.h"
#include "UMenuTitle.h"
#include "UMenuTitleUIDel.h"
#include "UTitleData.h"

#include <memory>

class TitlePageTest : public MenuEntryTest
{
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        m_Keys.Set("Menu_PageItem_Height", "30");
        m_Keys.Set("MenuSeparatorHeight", "2");
        m_Creators.Register(UElemData::Type_SelectableTitle, [](UObject* parent, UCtrlData* data) -> UMenuElement* {
            auto* choices = static_cast<UMenuSelectableTitleData*>(data);
            auto* title = new UMenuSelectableTitle(parent, -1, choices->GetChildPackage());
            title->SetCaption(choices->GetName());
            return title;
        });
    }
    // Title data with the caption, navigation entries and choices.
    std::unique_ptr<UTitleData> Title(std::initializer_list<int64_t> navi, std::initializer_list<int64_t> choices)
    {
        auto data = std::make_unique<UTitleData>("Head");
        if (navi.size() > 0)
            data->ResetNaviItems(Entries(navi));
        if (choices.size() > 0)
            data->ResetChild(Entries(choices));
        return data;
    }
};

// Without choices the title element is a static caption of the title
// height; with them a selectable title that opens the choices.
TEST_F(TitlePageTest, TitleElementByChoices)
{
    auto plain = Title({}, {});
    UMenuTitle staticTitle(plain.get());
    ASSERT_NE(nullptr, staticTitle.GetTitleElement());
    EXPECT_EQ(40, staticTitle.GetTitleElement()->GetType());
    EXPECT_EQ(kTitleHeight, staticTitle.GetHeight());
    EXPECT_STREQ("Head", dynamic_cast<UWidget*>(staticTitle.GetTitleElement())->GetCaption());

    auto choosing = Title({}, {1, 2});
    UMenuTitle selectable(choosing.get());
    auto* title = dynamic_cast<UMenuSelectableTitle*>(selectable.GetTitleElement());
    ASSERT_NE(nullptr, title);
    EXPECT_STREQ("Head", title->GetCaption());
    EXPECT_FALSE(title->IsSubMenuEmpty());
    title->OnCommand(MenuCommand_Mouse, 0);
    EXPECT_NE(nullptr, title->GetPopupMenu());

    UMenuTitle none(nullptr);
    EXPECT_EQ(std::vector<std::string>{"p_data"}, Checks());
}

// Navigation entries stack below the title element; a disabled one
// collapses to height 0 at the next layout and the title asks for a
// relayout when an entry's state no longer matches its flag.
TEST_F(TitlePageTest, NavigationEntriesCollapse)
{
    auto data = Title({7, 8}, {});
    auto* title = new UMenuTitle(data.get());
    title->ResetParent(m_pParent);
    ASSERT_EQ(2u, title->GetNaviItems().size());
    EXPECT_EQ(kTitleHeight + 2 * kItemHeight, title->GetHeight());
    title->LayoutMenuItem(0, 0, kItemWidth, -1);
    EXPECT_EQ((std::vector<bool>{false, false}), title->GetCollapsedFlags());
    UMenuElement* seven = title->GetNaviItems()[0];
    UMenuElement* eight = title->GetNaviItems()[1];
    const int border = title->GetBorderThickness();
    EXPECT_EQ(Top(title) + border + kTitleHeight, Top(seven));
    EXPECT_EQ(Top(seven) + kItemHeight, Top(eight));

    UFuncEnState states[] = {{8, false}};
    seven->SetEnable(false);
    m_pParent->Clear();
    UMessage enable = WidgetMessages::Make(UMenuMessages::PUB_ENABLE_STATES, 1, Address(states));
    title->OnMenuMessage(&enable);
    EXPECT_TRUE(m_pParent->EventsOf(UMenuMessages::REQ_RELAYOUT).empty()) << "entry 8 matches its flag";
    states[0].funcId = 7;
    title->OnMenuMessage(&enable);
    EXPECT_EQ(1u, m_pParent->EventsOf(UMenuMessages::REQ_RELAYOUT).size());

    title->LayoutMenuItem(0, 0, kItemWidth, -1);
    EXPECT_EQ(0, seven->GetHeight());
    EXPECT_EQ((std::vector<bool>{true, false}), title->GetCollapsedFlags());
    UMenuElement::ElementList single;
    title->GetSingleMenuItem(single);
    EXPECT_EQ((std::vector<int64_t>{-1, 8}), Ids(single)) << "the title element, then the enabled entries";
    seven->SetEnable(true);
    title->LayoutMenuItem(0, 0, kItemWidth, -1);
    EXPECT_EQ(kItemHeight, seven->GetHeight());
    EXPECT_EQ(kTitleHeight + 2 * kItemHeight + title->GetBorderThickness() * 2, title->GetHeight());

    // Entries of a title never become a menu's default current entry.
    EXPECT_EQ(1, seven->RequestToParent(UMenuMessages::REQ_IS_TITLE, 0, 0));
}

// Static entries and separators.
TEST_F(TitlePageTest, StaticEntryAndSeparator)
{
    UMenuStaticItem label(m_pParent, -1);
    EXPECT_EQ(kTitleHeight, label.GetHeight());
    EXPECT_FALSE(label.CanBeDefaultCurrentItem());
    EXPECT_NE(nullptr, dynamic_cast<UMenuTitleUIDel*>(label.GetUIDelegate()));
    UMenuSeparator line(m_pParent, -1);
    EXPECT_EQ(2, line.GetHeight());
    EXPECT_TRUE(line.GetEngross());
    EXPECT_TRUE(line.GetMouseTransparent());
    EXPECT_FALSE(line.IsValidateRowElement());
    EXPECT_EQ(40, line.GetType());

    UMenuTitleUIDel del;
    const char* expected[] = {"LCD_Menu_Title_Normal", "LCD_Menu_Title_Invalid", "LCD_Menu_Title_Float",
                              "LCD_Menu_Title_Normal_Press", "LCD_Menu_Title_Normal"};
    for (int state = 0; state < 5; ++state)
        EXPECT_STREQ(expected[state], del.GetFolderFileName(0, UWidget::UWidgetState(state), &label));
}

// The switcher of a first page has only a page-down entry over the full
// width; with both, two halves of width / 2 leave an odd width's last
// column to neither; its entries page the menu.
TEST_F(TitlePageTest, PageSwitcherLayout)
{
    struct Case
    {
        int pageStart;
        int count;
        bool up;
        bool down;
    };
    const Case cases[] = {{0, 40, false, true}, {16, 40, true, true}, {32, 40, true, false}, {0, 10, false, true}};
    auto* menu = new UCascadingMenu(m_pParent, -1, nullptr);
    for (const Case& c : cases)
    {
        auto* panel = dynamic_cast<UMenuPageSwitcher*>(
            UCascadingMenu::mPagePanelCreator->CreatePagePanel(menu, 1, c.pageStart, c.count, 16, 1));
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(menu, panel->Parent());
        EXPECT_EQ(c.up, panel->GetPageUpItem() != nullptr) << c.pageStart;
        EXPECT_EQ(c.down, panel->GetPageDownItem() != nullptr) << c.pageStart;
        EXPECT_EQ(kItemHeight * 2 / 3, panel->GetHeight());
        panel->SetWidth(201);
        if (c.up && c.down)
        {
            EXPECT_EQ(100, panel->GetPageUpItem()->GetWidth());
            EXPECT_EQ(100, panel->GetPageDownItem()->GetWidth());
            EXPECT_EQ(100, panel->GetPageDownItem()->GetPosi()->GetX() - panel->GetPosi()->GetX());
        }
        else
        {
            UMenuPageItem* only = c.up ? panel->GetPageUpItem() : panel->GetPageDownItem();
            EXPECT_EQ(201, only->GetWidth());
            EXPECT_EQ(panel->GetPosi()->GetX(), only->GetPosi()->GetX());
        }
        UMenuElement::ElementList single;
        panel->GetSingleMenuItem(single);
        EXPECT_EQ(static_cast<size_t>(c.up) + static_cast<size_t>(c.down), single.size());
        delete panel;
    }

    // A click on a page-down entry mails the page command to the menu's side.
    auto* panel = new UMenuPageSwitcher(m_pParent, -2, true, true);
    UMenuPageItem* down = panel->GetPageDownItem();
    EXPECT_EQ(15, down->GetHeight());
    const short x = static_cast<short>(down->GetPosi()->GetX() + 4);
    const short y = static_cast<short>(down->GetPosi()->GetY() + 2);
    Click(down, x, y);
    UMessage idle{};
    panel->HandleMessage(&idle);
    m_pParent->DeliverMail();
    const auto pages = m_pParent->EventsOf(UMenuMessages::MAIL_PAGE);
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ(Page_Next, pages[0].lParam);
    EXPECT_FALSE(down->CanBeDefaultCurrentItem());
}
