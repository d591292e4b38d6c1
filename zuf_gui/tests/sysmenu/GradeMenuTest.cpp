// The grade menu: the main menu's height within its space and the page
// panel under it, rebuilds by the manager's request and on a change of
// user, expand items that move the entries below, inserts and removals
// that refit, encoder turns to the active menu, junior menus on and off,
// and the system menu shown as a grade menu from capture to release.

#include "SysMenuTestSupport.h"

#include "MenuItemResUserInfo.h"
#include "UExpandItemData.h"
#include "UExpandMenuItemCreator.h"
#include "UGradeMainMenu.h"
#include "UGradeMenu.h"
#include "UMenuCreatorManager.h"
#include "UMenuExpandItem.h"
#include "UMenuMessages.h"
#include "UMenuPageCell.h"
#include "UMenuPagePanel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// These constants feed both the configuration keys and the entry creators below, so the height the
// menu computes with and the height of the built entries stay equal. The table of the first test
// spells 36 and 40 out as plain numbers, and 292 elsewhere derives from them, so a change here has
// to reach those too.
constexpr short kGradeItemHeight = 36;
constexpr short kGradeTitleHeight = 40;
constexpr short kGradePanelHeight = 18;
constexpr int kJuniorFunc = 0x6A1;
constexpr int kJuniorOwner = 0x1A61;

// The function owner of a junior menu: it answers the request for the
// junior data with a new menu of one entry (or nothing) and notes the
// closing notice.
class JuniorOwner : public UObject
{
public:
    // The object has no parent and carries the id kJuniorOwner. The library entry that ties
    // kJuniorFunc to this id is what leads a grade menu's request here, so the two must match.
    explicit JuniorOwner(TableMenuFuncDel* del) : UObject(nullptr, kJuniorOwner), m_pDel(del) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        // Each message is noted before it is judged, so unanswered ones count as well. The tests
        // compare the whole list, which also shows that nothing else was sent.
        received.push_back(msg->Message);
        // With answer set to false, msg->Result is left untouched, which is how the owner says it
        // has no data.
        if (msg->Message == 0x1001057 && answer)
        {
            auto* data = new UCascadingMenuData;
            auto* body = new UElemPackagetData;
            m_pDel->Add(501, "E501");
            body->Append(new UCmdItemData(501, false, nullptr, m_pDel));
            data->SetBodySpec(body);
            // The new data leaves as an integer in Result, and no pointer to it is kept here, so
            // it is the requester's from now on.
            msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(data));
        }
    }
    bool answer = true;
    std::vector<int> received;

private:
    TableMenuFuncDel* m_pDel;
};

class GradeMenuTest : public SysMenuTest
{
protected:
    void SetUp() override
    {
        SysMenuTest::SetUp();
        // With a title of 40 and entries of 36, a space of 300 holds 7 whole entries: 260 / 36 is
        // 7, remainder 8, which gives a height of 292.
        m_Keys.Set("MainMenuHeight", "300");
        m_Keys.Set("MenuItemHeight", std::to_string(kGradeItemHeight).c_str());
        m_Keys.Set("Menu_PageItem_Height", std::to_string(kGradePanelHeight).c_str());
        m_Keys.Set("CombinationToOneLayerModeHeight", "400");
        m_Keys.Set("JuniorMenuPosiX", "300");
        m_Keys.Set("JuniorMenuPosiY", "20");
        m_Keys.Set("JuniorMenuHeight", "120");
        m_Keys.Set("SubMenuIndent", "0");
        m_Keys.Set("MenuTitleHeight", std::to_string(kGradeTitleHeight).c_str());
        // Entries 36 high, titles 40.
        m_Creators.Register(UElemData::Type_CmdItem, [](UObject* parent, UCtrlData* data) -> UMenuElement* {
            auto* cmd = static_cast<UCmdItemData*>(data);
            auto* entry = new MenuTestEntry(parent, cmd->GetItemId(), cmd->GetFuncDel());
            entry->SetHeight(kGradeItemHeight);
            return entry;
        });
        m_Creators.Register(UElemData::Type_Title, [](UObject* parent, UCtrlData* data) -> UMenuElement* {
            auto* title = new UMenuStaticItem(parent, -1, 0, 0, kItemWidth, kGradeTitleHeight);
            title->SetCaption(static_cast<UTitleData*>(data)->GetCaption());
            return title;
        });
        // This creator goes straight to the manager's singleton, not through m_Creators like the
        // two above. Bodies with an expand item are built with it.
        UMenuCreatorManager::Instance()->RegisterCreator(UElemData::Type_ExpandItem, new UExpandMenuItemCreator);
    }
    // A titled menu of command entries.
    UCascadingMenuData* Titled(std::initializer_list<int64_t> ids)
    {
        UCascadingMenuData* data = MenuOf(ids);
        // The title counts towards the height but not among the body items: Titled({7, 8, 9})
        // lists three captions, yet its height is 40 + 3 * 36 = 148.
        data->SetHeaderSpec(new UTitleData("Title"));
        return data;
    }
    static std::vector<int64_t> Range(int64_t from, int count)
    {
        std::vector<int64_t> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(from + i);
        return ids;
    }
    // Serves run-time counts, which the initializer list of Titled cannot take. Each id gets its
    // caption in m_Del, for example 13 gives "E13", and its item is appended in ascending order.
    UCascadingMenuData* TitledRange(int64_t from, int count)
    {
        UCascadingMenuData* data = Data(new UElemPackagetData);
        for (int64_t id : Range(from, count))
        {
            m_Del.Add(id, ("E" + std::to_string(id)).c_str());
            data->GetBodySpec()->Append(new UCmdItemData(id, false, nullptr, &m_Del));
        }
        data->SetHeaderSpec(new UTitleData("Title"));
        return data;
    }
    // The widget starts 200 wide and 600 high. Without fit it keeps the 600, which the first test
    // relies on. The user info is a local that ends with this call, so only the constructor can
    // read it through the pointer.
    UGradeMenu* Make(UCascadingMenuData* data, bool fit, UMenuLayer layer = 1, bool junior = false)
    {
        MenuResUserInfo user;
        user.mMenuLayer = layer;
        auto* grade = new UGradeMenu(m_pParent, 0x1A60, 0, 0, 200, 600, data, &user, fit, junior);
        grade->Show();
        return grade;
    }
    // A null menu gives an empty list and a null caption gives "<null>", so a missing menu or
    // caption shows up as a failed comparison and no std::string is built from a null pointer.
    static std::vector<std::string> CaptionsOf(UCascadingMenu* menu)
    {
        std::vector<std::string> out;
        if (menu != nullptr)
            for (UMenuElement* e : menu->GetBodyItemList())
                out.push_back(e->GetCaption() != nullptr ? e->GetCaption() : "<null>");
        return out;
    }
    // Subtracting the two positions makes the expectation independent of where the grade menu
    // itself stands. Both positions must be in the same coordinates.
    static int RelativeY(UGraphObject* object, UGraphObject* to)
    {
        return object->GetPosi()->GetY() - to->GetPosi()->GetY();
    }
};
} // namespace

TEST_F(GradeMenuTest, TheMainMenuIsRoundedToWholeEntriesWithinItsSpace)
{
    struct HeightCase
    {
        const char* what;
        int entries;
        bool fit;
        UMenuLayer layer;
        int height;
        // This also says whether a panel is expected at all: a negative value makes the loop
        // demand a null panel and a widget exactly as high as its main menu.
        int panelY; // -1: no panel
    };
    // Space 300 (layer 2: 400 - 18 = 382); a title of 40, entries of 36.
    const HeightCase cases[] = {
        {"too long, fit", 13, true, 1, 300 - (300 - 40) % 36, 300 - (300 - 40) % 36},
        {"fits, fit", 5, true, 1, 40 + 5 * 36, -1},
        {"one layer", 13, true, 2, 382 - (382 - 40) % 36, 382 - (382 - 40) % 36},
        {"without fit", 5, false, 1, 300, 300},
    };
    // Traced: 13 entries need 40 + 13 * 36 = 508, so layer 1 cuts to 292. In layer 2 the space is
    // 382, 342 % 36 is 18, and 364 remains, which is 9 whole entries. Five entries need 220 and
    // fit. Without fit the 300 is taken unrounded, and the panel is there although the entries
    // would fit.
    for (const HeightCase& c : cases)
    {
        UGradeMenu* grade = Make(TitledRange(1, c.entries), c.fit, c.layer);
        ASSERT_NE(grade->GetMainMenu(), nullptr) << c.what;
        EXPECT_EQ(grade->GetMainMenu()->GetHeight(), c.height) << c.what;
        EXPECT_EQ(grade->GetActiveMenu(), grade->GetMainMenu()) << c.what;
        EXPECT_EQ(grade->GetMenuLayer(), c.layer);
        UMenuPagePanel* panel = grade->GetMainPagePanel();
        if (c.panelY < 0)
        {
            EXPECT_EQ(panel, nullptr) << c.what;
            EXPECT_EQ(grade->GetHeight(), c.height) << c.what;
        }
        else
        {
            ASSERT_NE(panel, nullptr) << c.what;
            EXPECT_EQ(RelativeY(panel, grade), c.panelY) << c.what;
            EXPECT_EQ(panel->GetId(), UGradeMenu::Id_MainMenu_Switcher);
            // With fit the widget shrinks to the menu plus its panel, 292 + 18 = 310 in the first
            // row; otherwise it keeps the height given to Make.
            EXPECT_EQ(grade->GetHeight(), c.fit ? c.height + kGradePanelHeight : 600) << c.what;
        }
        // Each row builds a widget with the same id under the same parent, so the old one goes
        // before the next is made.
        delete grade;
    }
    EXPECT_TRUE(Checks().empty());
}

TEST_F(GradeMenuTest, TheSpecifiedHeightsAndAMissingEntryHeight)
{
    // A main menu 500 high in a space of 300 becomes 292; one of 250 keeps
    // its height and has no panel.
    UGradeMenu* grade = Make(TitledRange(1, 2), true);
    // Two entries need only 40 + 72 = 112, so the height is forced to 500 to make
    // SetMainMenuHeight start from a value beyond the space.
    grade->GetMainMenu()->SetHeight(500);
    grade->SetMainMenuHeight();
    EXPECT_EQ(grade->GetMainMenu()->GetHeight(), 292);
    ASSERT_NE(grade->GetMainPagePanel(), nullptr);
    EXPECT_EQ(RelativeY(grade->GetMainPagePanel(), grade), 292);
    grade->GetMainMenu()->SetHeight(250);
    grade->SetMainMenuHeight();
    // 250 is not a whole number of entries (210 = 5 * 36 + 30), yet it stays: rounding applies
    // only when the menu exceeds its space. The panel from the step before has to go as well.
    EXPECT_EQ(grade->GetMainMenu()->GetHeight(), 250);
    EXPECT_EQ(grade->GetMainPagePanel(), nullptr);

    // Without the entry height nothing is rounded (no division by 0).
    m_Keys.Set("MenuItemHeight", "0");
    // The key was changed after the widget was built, so this step also depends on
    // SetMainMenuHeight reading the entry height at the time of the call.
    grade->GetMainMenu()->SetHeight(500);
    grade->SetMainMenuHeight();
    EXPECT_EQ(grade->GetMainMenu()->GetHeight(), 300);
    // The zero height is reported by exactly one check, while the two calls before it leave none.
    EXPECT_EQ(Checks(), std::vector<std::string>{"menu_item_height"});
}

TEST_F(GradeMenuTest, TheRebuildRequestReplacesTheMainMenu)
{
    UGradeMenu* grade = Make(Titled({1, 2}), true);
    // The fourth argument is the new layer and the last one the menu data as an integer. The
    // widget was made with layer 1, so reading 2 afterwards shows that the layer comes from the
    // message.
    UMessage rebuild = MakeMessage(nullptr, 0, UMenuMessages::MSG_NEW_MENU_DATA, 2,
                                   static_cast<long long>(reinterpret_cast<intptr_t>(Titled({7, 8, 9}))));
    grade->HandleSyncMessage(&rebuild);
    EXPECT_EQ(CaptionsOf(grade->GetMainMenu()), Captions({7, 8, 9}));
    EXPECT_EQ(grade->GetMenuLayer(), 2);
    EXPECT_EQ(grade->GetActiveMenu(), grade->GetMainMenu());

    // A request with null data is valid and leaves the grade menu empty, so main menu, active menu
    // and panel can all be null while the widget lives on.
    UMessage none = MakeMessage(nullptr, 0, UMenuMessages::MSG_NEW_MENU_DATA, 1, 0);
    grade->HandleSyncMessage(&none);
    EXPECT_EQ(grade->GetMainMenu(), nullptr);
    EXPECT_EQ(grade->GetActiveMenu(), nullptr);
    EXPECT_EQ(grade->GetMainPagePanel(), nullptr);
    // Requests to the active menu find none.
    UMessage turn = MakeMessage(nullptr, 0, UMenuMessages::MSG_ENCODER_ROTATION, 2, 1);
    // Nothing is active now, so the turn must be dropped without touching a menu and without a
    // failed check.
    grade->HandleSyncMessage(&turn);
    EXPECT_TRUE(Checks().empty());
}

TEST_F(GradeMenuTest, AnExpandItemMovesTheLaterEntries)
{
    UElemPackagetData* body = Entries({1});
    body->Append(new UExpandItemData(2, Entries({21, 22, 23}), &m_Del));
    m_Del.Add(2, "E2");
    // The tail package stays owned by this pointer and is freed when the test ends, unlike body,
    // which is released into the menu data.
    const std::unique_ptr<UElemPackagetData> tail(Entries({3, 4}));
    body->Append(tail.get());
    UCascadingMenuData* data = Data(body);
    data->SetHeaderSpec(new UTitleData("Title"));
    UGradeMenu* grade = Make(data, true);
    UGradeMainMenu* main = grade->GetMainMenu();
    // The body lists the expand item's title; the item holds it.
    UMenuElement* expandTitle = Entry(main, 2);
    ASSERT_NE(expandTitle, nullptr);
    // Entry(main, 2) finds only the title, so the expand item has to be reached through its
    // parent. The cast gives null if the parent is of another type, and the assertion stops the
    // test there.
    auto* expand = dynamic_cast<UMenuExpandItem*>(expandTitle->Parent());
    ASSERT_NE(expand, nullptr);
    // The tops and the list size are taken before expanding, so the checks need no absolute
    // positions. Three entries of 36 must push both later entries down by 108.
    const int top3 = Top(Entry(main, 3));
    const int top4 = Top(Entry(main, 4));
    const size_t before = main->GetBodyItemList().size();

    expand->Expand();
    EXPECT_EQ(main->GetBodyItemList().size(), before + 3);
    EXPECT_EQ(Top(Entry(main, 3)) - top3, 3 * kGradeItemHeight);
    EXPECT_EQ(Top(Entry(main, 4)) - top4, 3 * kGradeItemHeight);
    const std::vector<int64_t> ids = Ids(main->GetBodyItemList());
    // Starting from entry 21, the three ids must stand side by side in the order of their package,
    // which a mere size check would not show.
    const auto at = std::find(ids.begin(), ids.end(), 21);
    ASSERT_NE(at, ids.end());
    EXPECT_EQ(std::vector<int64_t>(at, at + 3), (std::vector<int64_t>{21, 22, 23})) << "right after the title";

    expand->Collapse();
    EXPECT_EQ(main->GetBodyItemList().size(), before);
    // Collapsing has to restore the exact tops recorded at the start, so a shift left over from
    // expanding would show here.
    EXPECT_EQ(Top(Entry(main, 3)), top3);
    EXPECT_EQ(Top(Entry(main, 4)), top4);
    EXPECT_TRUE(Checks().empty());
}

TEST_F(GradeMenuTest, InsertsAndRemovalsRefitTheMainMenu)
{
    UGradeMenu* grade = Make(Titled({1, 2}), true);
    m_Del.Add(5, "E5");
    MenuItemResUserInfo info;
    // mItemId names the entry to insert beside, not the new one. Anchor 1 with InsertPosi_After
    // turns 1, 2 into 1, 5, 2.
    info.mItemId = 1;
    info.m_pData = new UCmdItemData(5, false, nullptr, &m_Del);
    info.mInsertPosi = InsertPosi_After;
    UMessage insert = MakeMessage(nullptr, 0, 0x100113B, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&info)));
    grade->HandleSyncMessage(&insert);
    EXPECT_EQ(insert.Result, 1);
    EXPECT_EQ(CaptionsOf(grade->GetMainMenu()), Captions({1, 5, 2}));
    EXPECT_EQ(grade->GetMainMenu()->GetHeight(), kGradeTitleHeight + 3 * kGradeItemHeight);
    // 40 + 3 * 36 = 148 lies below the space of 300, so no panel is added and widget and main menu
    // have the same height.
    EXPECT_EQ(grade->GetHeight(), kGradeTitleHeight + 3 * kGradeItemHeight);
    EXPECT_TRUE(grade->IsVisible());

    // Removal carries the plain item id as its last argument, where the insert carried a pointer
    // to a structure.
    UMessage remove = MakeMessage(nullptr, 0, 0x100113C, 0, 2);
    grade->HandleSyncMessage(&remove);
    EXPECT_EQ(remove.Result, 1);
    EXPECT_EQ(grade->GetMainMenu()->GetHeight(), kGradeTitleHeight + 2 * kGradeItemHeight);
    // An id that is not in the menu is answered with Result 0, so a sender can tell a refused
    // removal from a done one.
    UMessage missing = MakeMessage(nullptr, 0, 0x100113C, 0, 99);
    grade->HandleSyncMessage(&missing);
    EXPECT_EQ(missing.Result, 0);
}

TEST_F(GradeMenuTest, EncoderTurnsAndPagesGoToTheActiveMenu)
{
    UGradeMenu* grade = Make(TitledRange(1, 13), true);
    UGradeMainMenu* main = grade->GetMainMenu();
    // A known start makes the turns countable: the last message argument is the number of steps,
    // so 2 leads from entry 1 to 3 and the posted turn from 3 to 5.
    main->SetCurMenuItem(Entry(main, 1));
    UMessage turn = MakeMessage(nullptr, 0, UMenuMessages::MSG_ENCODER_ROTATION, 2, 2);
    grade->HandleSyncMessage(&turn);
    EXPECT_EQ(Current(main), 3);
    grade->HandleMessage(&turn);
    EXPECT_EQ(Current(main), 5) << "posted turns too";

    // The page panel's command pages the main menu; cells follow.
    ASSERT_NE(grade->GetMainPagePanel(), nullptr);
    // On the first page there is nothing before, so the cell for going back starts disabled.
    EXPECT_TRUE(grade->GetMainPagePanel()->GetPrevCell()->IsDisabled());
    UChildMessage page{UGradeMenu::Id_MainMenu_Switcher, UMenuMessages::MAIL_PAGE, 0, UCascadingMenu::PageType_Down, 0};
    grade->HandleChildMessage(&page);
    EXPECT_TRUE(main->CanScrolling(UCascadingMenu::PageType_Up));
    // The same page command from an unknown child id is reported by one check. It is the only one
    // in this test, so the known id before it passed without any.
    UChildMessage stranger{0x1234, UMenuMessages::MAIL_PAGE, 0, UCascadingMenu::PageType_Down, 0};
    grade->HandleChildMessage(&stranger);
    EXPECT_EQ(Checks(), std::vector<std::string>{"false"});
}

TEST_F(GradeMenuTest, JuniorMenusOpenOnlyWhenEnabled)
{
    // This entry gives the function its owner and its caption. "Junior" comes back below as the
    // caption of the opened menu, although the owner's data does not contain it.
    m_Lib.AddOwned(kJuniorFunc, ScopedMenuFuncLibrary::CmdFunc, "Junior", kJuniorOwner, 0, 0);
    JuniorOwner owner(&m_Del);
    UMessage open = MakeMessage(nullptr, 0, 0x10010D0, 0, kJuniorFunc);

    // Both ways to open are tried on the disabled menu: the message with the function id, and the
    // main menu's mail with 1 as its third value.
    UGradeMenu* off = Make(Titled({1}), true, 1, false);
    off->HandleSyncMessage(&open);
    UChildMessage mail{UGradeMenu::Id_MainMenu, 0x100203D, 1, kJuniorFunc, 0};
    off->HandleChildMessage(&mail);
    EXPECT_EQ(off->GetJuniorMenu(), nullptr);
    EXPECT_TRUE(owner.received.empty()) << "disabled: the owner is never asked";
    delete off;

    UGradeMenu* on = Make(Titled({1}), true, 1, true);
    on->HandleSyncMessage(&open);
    ASSERT_NE(on->GetJuniorMenu(), nullptr);
    EXPECT_EQ(owner.received, std::vector<int>{0x1001057});
    EXPECT_EQ(on->GetJuniorFuncId(), kJuniorFunc);
    EXPECT_TRUE(on->GetJuniorMenu()->IsJunior());
    EXPECT_STREQ(on->GetJuniorMenu()->GetCaptionText(), "Junior");
    // The owner supplied only 501. The grade menu puts an entry 0x8017 in front of it, so a junior
    // menu always has one more entry than its data.
    EXPECT_EQ(Ids(on->GetJuniorMenu()->GetBodyItemList()), (std::vector<int64_t>{0x8017, 501}));
    // The height is the configured 120 and not a sum of entries; the content here is a single
    // command plus the leading entry.
    EXPECT_EQ(on->GetJuniorMenu()->GetHeight(), 120);
    // The widget's own x stands on both sides and cancels out, so this demands that the junior
    // menu's x is 300 in the coordinates of GetPosi, wherever the grade menu is.
    EXPECT_EQ(on->GetJuniorMenu()->GetPosi()->GetX() - on->GetPosi()->GetX(), 300 - on->GetPosi()->GetX());

    // The entry stops being current: the owner hears it and an empty
    // junior menu stands in.
    owner.received.clear();
    UChildMessage close{UGradeMenu::Id_MainMenu, 0x100203D, 0, kJuniorFunc, 0};
    on->HandleChildMessage(&close);
    EXPECT_EQ(owner.received, std::vector<int>{0x10010CE});
    ASSERT_NE(on->GetJuniorMenu(), nullptr);
    // After closing, GetJuniorMenu still returns a menu, so a null test does not tell whether a
    // junior menu is open. IsJunior and the function id do: the id reads -10 when there is none.
    EXPECT_FALSE(on->GetJuniorMenu()->IsJunior());
    EXPECT_TRUE(on->GetJuniorMenu()->GetBodyItemList().empty());
    EXPECT_EQ(on->GetJuniorFuncId(), -10);

    // An owner without data leaves the junior menu as it was.
    owner.answer = false;
    // Comparing pointers shows that the empty menu is kept, not replaced by another empty one.
    UGradeMainMenu* placeholder = on->GetJuniorMenu();
    on->HandleSyncMessage(&open);
    EXPECT_EQ(on->GetJuniorMenu(), placeholder);
}

TEST_F(GradeMenuTest, TheSystemMenuIsAGradeMenuFromCaptureToRelease)
{
    // The factory has to know the creator before the first capture, because that capture already
    // makes the widget.
    USysMenuFactory::Instance()->SetMenuCreatorEx(&UGradeMenu::CreateSysMenu, 0);
    UMenuResApplicant* first = MakeApplicant();
    UMenuResApplicant* second = MakeApplicant();

    UElemPackagetData* body = Entries({1});
    body->Append(new UExpandItemData(2, Entries({21, 22, 23}), &m_Del));
    m_Del.Add(2, "E2");
    const std::unique_ptr<UElemPackagetData> tail(Entries({3}));
    body->Append(tail.get());
    UCascadingMenuData* data = Data(body);
    data->SetHeaderSpec(new UTitleData("Title"));

    first->CaptureMenuResEx(data, PRIORITY_NORMAL, 3);
    auto* grade = dynamic_cast<UGradeMenu*>(Manager()->GetMenuWidget());
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->GetId(), UMenuResManager::ID_SYSTEM_MENU);
    Open(true);
    UGradeMainMenu* main = grade->GetMainMenu();
    ASSERT_NE(main, nullptr);
    // Entry 3 was given as the third argument of the capture, and the menu starts there instead of
    // on its first entry.
    EXPECT_EQ(Current(main), 3) << "the appointed entry";

    // Navigate and operate: the encoder, then the expand item's title.
    UMessage back = MakeMessage(nullptr, 0, UMenuMessages::MSG_ENCODER_ROTATION, 3, 2);
    grade->HandleSyncMessage(&back);
    // The body lists the expand item's title; the item holds it.
    UMenuElement* expandTitle = Entry(main, 2);
    ASSERT_NE(expandTitle, nullptr);
    auto* expand = dynamic_cast<UMenuExpandItem*>(expandTitle->Parent());
    ASSERT_NE(expand, nullptr);
    expand->Expand();
    // Six are 1, the title of 2, the unfolded 21, 22 and 23, and 3. The header title is not
    // counted.
    EXPECT_EQ(main->GetBodyItemList().size(), 6u);

    // A stronger capture rebuilds the same widget; its release brings the
    // first menu back, built again from the manager's copy.
    second->CaptureMenuResEx(Titled({9}), PRIORITY_HIGH);
    // The widget stays but its main menu is replaced, so main must not be used from here on; the
    // checks below fetch it again from grade.
    EXPECT_EQ(Manager()->GetMenuWidget(), grade);
    EXPECT_EQ(CaptionsOf(grade->GetMainMenu()), Captions({9}));
    second->ReleaseRes();
    ASSERT_NE(grade->GetMainMenu(), nullptr);
    EXPECT_EQ(Ids(grade->GetMainMenu()->GetBodyItemList()).front(), 1);
    EXPECT_TRUE(Manager()->IsMenuOpened());
    // With the last capture released the manager gives up the widget, so grade is no longer to be
    // used after this line.
    first->ReleaseRes();
    EXPECT_EQ(Manager()->GetMenuWidget(), nullptr);
}

TEST_F(GradeMenuTest, TheActiveMenuMovesBetweenTheMainAndTheJuniorMenu)
{
    m_Lib.AddOwned(kJuniorFunc, ScopedMenuFuncLibrary::CmdFunc, "Junior", kJuniorOwner, 0, 0);
    JuniorOwner owner(&m_Del);
    UGradeMenu* grade = Make(Titled({1, 2, 3}), true, 1, true);
    UGradeMainMenu* main = grade->GetMainMenu();
    // Entry 2 is chosen so that a turn reaching the wrong menu would show: the main menu must
    // still be on 2 after the junior menu has moved.
    main->SetCurMenuItem(Entry(main, 2));
    UMessage open = MakeMessage(nullptr, 0, 0x10010D0, 0, kJuniorFunc);
    grade->HandleSyncMessage(&open);
    UGradeMainMenu* junior = grade->GetJuniorMenu();
    ASSERT_NE(junior, nullptr);
    EXPECT_EQ(grade->GetActiveMenu(), main) << "opening keeps the main menu active";
    EXPECT_EQ(Current(junior), 0x8017) << "the junior menu starts on its first entry";

    // The main menu is still active and on entry 2 here, so the answer 0x8017 shows that this
    // query prefers the junior menu regardless of which one is active.
    UMessage current = MakeMessage(nullptr, 0, 0x100007C, 0, 0);
    grade->HandleSyncMessage(&current);
    EXPECT_EQ(current.Result, 0x8017) << "the junior menu's current item answers first";

    // Switching by mail makes the junior menu active: turns go there.
    UChildMessage change{UGradeMenu::Id_MainMenu, 0x1002087, 0, 0, 0};
    grade->HandleChildMessage(&change);
    EXPECT_EQ(grade->GetActiveMenu(), junior);
    // One step leads from 0x8017 to 501, the only other entry of the junior menu.
    UMessage turn = MakeMessage(nullptr, 0, UMenuMessages::MSG_ENCODER_ROTATION, 2, 1);
    grade->HandleSyncMessage(&turn);
    EXPECT_EQ(Current(junior), 501);
    EXPECT_EQ(Current(main), 2);
    UChildMessage asks{UGradeMenu::Id_JuniorMenu, 0x100207D, 0, 0, 0};
    grade->HandleChildRequest(&asks);
    EXPECT_EQ(asks.Result, 1);

    // The junior menu's way back, a main-menu request and the main-menu
    // message each give the main menu back.
    UChildMessage back{UGradeMenu::Id_JuniorMenu, 0x1002060, 0, 0, 0};
    grade->HandleChildRequest(&back);
    EXPECT_EQ(grade->GetActiveMenu(), main);
    // The junior menu can also make itself active by request. That is needed here to have
    // something to switch back from before the next message.
    UChildMessage becomeJunior{UGradeMenu::Id_JuniorMenu, UMenuMessages::REQ_BECOME_CURRENT, 1, 0, 0};
    grade->HandleChildRequest(&becomeJunior);
    EXPECT_EQ(grade->GetActiveMenu(), junior);
    UMessage mainActive = MakeMessage(nullptr, 0, 0x10010CF, 0, 0);
    grade->HandleSyncMessage(&mainActive);
    EXPECT_EQ(grade->GetActiveMenu(), main);

    // Closing while the junior menu is active hands the main menu back.
    grade->HandleChildMessage(&change);
    ASSERT_EQ(grade->GetActiveMenu(), junior);
    // Closing swaps the open junior menu for the empty one. The active menu must move to main in
    // the same step, or it would point to the menu that was replaced.
    UChildMessage close{UGradeMenu::Id_MainMenu, 0x100203D, 0, kJuniorFunc, 0};
    grade->HandleChildMessage(&close);
    EXPECT_EQ(grade->GetActiveMenu(), main);
    EXPECT_NE(grade->GetJuniorMenu(), nullptr);
    UMessage rebuild = MakeMessage(nullptr, 0, UMenuMessages::MSG_NEW_MENU_DATA, 1,
                                   static_cast<long long>(reinterpret_cast<intptr_t>(Titled({4}))));
    grade->HandleSyncMessage(&rebuild);
    // Unlike closing, a rebuild leaves no empty menu behind, so the pointer is null until a junior
    // menu is opened again.
    EXPECT_EQ(grade->GetJuniorMenu(), nullptr) << "a rebuild frees both menus";
    EXPECT_TRUE(Checks().empty());
}

TEST_F(GradeMenuTest, ADisabledCurrentEntryPassesTheCursorOnWithTheEncoders)
{
    struct DisableCase
    {
        const char* encoders;
        int64_t disabled;
        int64_t currentAfter;
    };
    const DisableCase cases[] = {
        {"1", 2, 3},  // the current entry: on to the next
        {"1", 1, 2},  // another entry: the current one stays
        {"0", 2, 2},  // without the encoders the entry stays current
    };
    for (const DisableCase& c : cases)
    {
        m_Keys.Set("MenuEnableMultiEncoderRes", c.encoders);
        // The values are reset after the key changes and before the menu is built, so each row
        // works with its own setting and not with one kept from the row before.
        UDelegateOnceValues::Instance()->ResetForTesting();
        UGradeMenu* grade = Make(Titled({1, 2, 3}), true);
        UGradeMainMenu* main = grade->GetMainMenu();
        // The applicant exists only with the encoders on, so this confirms that the key took
        // effect before the cursor is judged.
        EXPECT_EQ(main->GetMultiEncoderApplicant() != nullptr, c.encoders[0] == '1');
        main->SetCurMenuItem(Entry(main, 2));
        // The cursor stands on 2 in each row. Disabling 2 moves it to 3 with the encoders and
        // leaves it on 2 without them; disabling 1 never touches it.
        Entry(main, c.disabled)->SetEnable(false);
        EXPECT_EQ(Current(main), c.currentAfter) << "encoders " << c.encoders << ", disabled " << c.disabled;
        delete grade;
    }
    EXPECT_TRUE(Checks().empty());
}
