// Expand items: in-place sub-menus that grow and shrink the enclosing
// menus, one expanded item per menu, finding inner entries, the rebuild
// requests and the flat-list edits.
#include "MenuEntryTestSupport.h"

#include "UExpandMenuItemCreator.h"
#include "UMenuCmdItem.h"
#include "UMenuItemFactory.h"

#include <memory>

namespace
{
constexpr int kSystemMenuId = 0x1001029;
} // namespace

class ExpandItemTest : public MenuEntryTest
{
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        m_Keys.Set("SubMenuIndent", "10");
        UMenuCreatorManager::Instance()->RegisterCreator(UElemData::Type_ExpandItem, new UExpandMenuItemCreator);
        // A stand-in for the system menu: the walk of the growing heights
        // ends below it.
        m_pHolder = new RecordingParentWidget(m_pParent, kSystemMenuId, 0, 0, 300, 460);
        m_pHolder->Show();
    }
    // Menu: 1, expand 10 {11, 12, 13}, expand 20 {21, expand 30 {31, 32}}.
    UCascadingMenu* BuildMenu()
    {
        UElemPackagetData* body = Entries({1});
        body->Append(Nested(10, {11, 12, 13}));
        UElemPackagetData* inner = Entries({21});
        inner->Append(Nested(30, {31, 32}));
        m_Del.Add(20, "E20");
        body->Append(new UExpandItemData(20, inner, &m_Del));
        auto* menu = new UCascadingMenu(m_pHolder, -1, Data(body));
        menu->Show();
        return menu;
    }
    // The expand items are the library's own: the tests reach them through
    // the entry and command-entry interfaces. The menu lists an item's
    // title; the item is the title's parent.
    static UMenuItemElem* Item(UCascadingMenu* menu, int64_t id)
    {
        UMenuElement* title = Entry(menu, id);
        return title != nullptr ? dynamic_cast<UMenuItemElem*>(title->Parent()) : nullptr;
    }
    static UMenuCmdItem* TitleOf(UMenuItemElem* item)
    {
        return dynamic_cast<UMenuCmdItem*>(item->FindAppointedMenuItem(item->GetItemId()));
    }
    static UMenuElement::ElementList Flat(UMenuItemElem* item)
    {
        UMenuElement::ElementList flat;
        item->GetSingleMenuItem(flat);
        return flat;
    }
    static bool Expanded(UMenuItemElem* item) { return Flat(item).size() > 1; }
    // The sub-menu holding the item's first sub-entry (expanded items only).
    static UCascadingMenu* SubMenuOf(UMenuItemElem* item)
    {
        const UMenuElement::ElementList flat = Flat(item);
        return flat.size() > 1 ? dynamic_cast<UCascadingMenu*>(flat[1]->Parent()) : nullptr;
    }
    static void Expand(UMenuItemElem* item)
    {
        UChildMessage request{0, 0x1002095, 0, 0, 0};
        item->HandleChildRequest(&request);
    }
    // A command on the title: it toggles the item.
    void Toggle(UMenuItemElem* item)
    {
        TitleOf(item)->OnCommand(MenuCommand_Mouse, 0);
        m_pParent->DeliverMail();
    }
    // The wParams of the rebuild requests that reached the holder; forgets them.
    std::vector<int> Rebuilds()
    {
        std::vector<int> out;
        for (const auto& e : m_pHolder->EventsOf(UMenuMessages::REQ_REBUILD))
            out.push_back(e.wParam);
        m_pHolder->Clear();
        return out;
    }

    RecordingParentWidget* m_pHolder = nullptr;
};

// A command on the title expands the item (its function runs only while
// collapsed); the item grows by the sub-menu's height and shrinks back on
// collapsing; the rebuild requests carry -1, then the sub-menu's item count.
TEST_F(ExpandItemTest, TitleCommandTogglesAndResizes)
{
    UCascadingMenu* menu = BuildMenu();
    UMenuItemElem* item = Item(menu, 10);
    ASSERT_NE(nullptr, item);
    UMenuCmdItem* title = TitleOf(item);
    ASSERT_NE(nullptr, title);
    const short titleHeight = title->GetHeight();
    const short menuHeight = menu->GetHeight();
    EXPECT_EQ(titleHeight, item->GetHeight());
    EXPECT_FALSE(Expanded(item));
    Rebuilds();
    UiEvents();

    Toggle(item);
    EXPECT_EQ(std::vector<std::string>{"10,2,0"}, UiEvents());
    ASSERT_TRUE(Expanded(item));
    EXPECT_EQ((std::vector<int64_t>{10, 11, 12, 13}), Ids(Flat(item)));
    UCascadingMenu* sub = SubMenuOf(item);
    ASSERT_NE(nullptr, sub);
    const short subHeight = sub->GetHeight();
    EXPECT_GT(subHeight, 0);
    EXPECT_EQ(titleHeight + subHeight, item->GetHeight());
    EXPECT_EQ(menuHeight, menu->GetHeight()) << "the menu right below the system menu keeps its height";
    EXPECT_EQ(std::vector<int>{-1}, Rebuilds());
    EXPECT_FALSE(title->CanBeToAction());
    EXPECT_EQ(10, sub->GetPosi()->GetX() - item->GetPosi()->GetX());
    EXPECT_EQ(2, sub->GetLevel());
    EXPECT_EQ(sub->GetHeightByKey(12), item->GetHeightByKey(12));

    Toggle(item);
    EXPECT_TRUE(UiEvents().empty()) << "an expanded title runs no function";
    EXPECT_FALSE(Expanded(item));
    EXPECT_EQ(titleHeight, item->GetHeight());
    EXPECT_EQ(std::vector<int>{3}, Rebuilds());
    EXPECT_FALSE(sub->IsVisible());
    EXPECT_EQ(0, item->GetHeightByKey(11)) << "a collapsed item answers 0 for its sub-items";
    EXPECT_EQ(nullptr, item->IsMe(11));
}

// Expanding one item collapses the other; finding an inner entry opens
// both levels and grows the outer item with the inner one.
TEST_F(ExpandItemTest, OneExpandedItemAndFindingInnerEntries)
{
    UCascadingMenu* menu = BuildMenu();
    UMenuItemElem* ten = Item(menu, 10);
    UMenuItemElem* twenty = Item(menu, 20);
    Expand(ten);
    Expand(twenty);
    EXPECT_FALSE(Expanded(ten));
    EXPECT_TRUE(Expanded(twenty));
    Toggle(twenty);
    EXPECT_FALSE(Expanded(twenty));

    UMenuElement* found = menu->FindAppointedMenuItem(31);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(31, found->GetItemId());
    ASSERT_TRUE(Expanded(twenty));
    UCascadingMenu* outerSub = SubMenuOf(twenty);
    UMenuItemElem* thirty = Item(outerSub, 30);
    ASSERT_NE(nullptr, thirty);
    ASSERT_TRUE(Expanded(thirty));
    UCascadingMenu* innerSub = SubMenuOf(thirty);
    EXPECT_EQ(TitleOf(thirty)->GetHeight() + innerSub->GetHeight(), thirty->GetHeight());
    EXPECT_EQ(TitleOf(twenty)->GetHeight() + outerSub->GetHeight(), twenty->GetHeight());
    EXPECT_EQ(3, innerSub->GetLevel());
    EXPECT_EQ(twenty, twenty->IsMe(31));

    // Collapsing the inner item shrinks the outer one by the same amount.
    const short before = twenty->GetHeight();
    const short innerHeight = innerSub->GetHeight();
    Toggle(thirty);
    EXPECT_FALSE(Expanded(thirty));
    EXPECT_EQ(before - innerHeight, twenty->GetHeight());
    EXPECT_EQ(nullptr, menu->FindAppointedMenuItem(99));
}

// The flat list: the title, then the sub-menu's body entries while
// expanded; an insert after an anchor missing from the list goes to its
// end, one before a missing anchor is reported.
TEST_F(ExpandItemTest, FlatListEdits)
{
    UCascadingMenu* menu = BuildMenu();
    UMenuItemElem* ten = Item(menu, 10);
    Expand(ten);
    UMenuElement::ElementList flat = Flat(ten);
    m_Del.Add(50, "E50");
    MenuTestEntry extra(nullptr, 50, &m_Del);
    UMenuElement::ElementList other{Entry(menu, 1)};
    ten->InsertSingleMenuItem(10, &extra, other, InsertPosi_After);
    EXPECT_EQ((std::vector<int64_t>{1, 50}), Ids(other));
    ten->InsertSingleMenuItem(10, &extra, other, InsertPosi_Before);
    EXPECT_EQ(std::vector<std::string>{"it != menu_list.end()"}, Checks());
    EXPECT_EQ(2u, other.size());

    ten->InsertSingleMenuItem(10, &extra, flat, InsertPosi_After);
    EXPECT_EQ((std::vector<int64_t>{10, 11, 12, 13, 50}), Ids(flat));
    ten->InsertSingleMenuItem(10, &extra, flat, InsertPosi_Before);
    EXPECT_EQ((std::vector<int64_t>{50, 10, 11, 12, 13, 50}), Ids(flat));
    UMenuElement* next = ten->RemoveSingleMenuItem(10, flat);
    EXPECT_EQ((std::vector<int64_t>{50, 50}), Ids(flat));
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(50, next->GetItemId());
    EXPECT_EQ(nullptr, ten->InsertMenuItem(10, nullptr, InsertPosi_After)) << "not for the title's own key";
}

// Expanded data opens the item at once and the title takes the data's
// keep-space flag; data without a sub-menu is reported and never expands.
TEST_F(ExpandItemTest, CreatorFollowsTheData)
{
    UExpandItemData* data = Nested(40, {41, 42});
    data->SetExpand(true);
    data->SetNeedtoRemainSpace(true);
    std::unique_ptr<UExpandItemData> owned(data);
    auto* item = dynamic_cast<UMenuItemElem*>(UMenuItemFactory::Instance()->CreateItem(m_pHolder, data));
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(m_pHolder, item->Parent());
    EXPECT_TRUE(Expanded(item));
    EXPECT_TRUE(TitleOf(item)->GetNeedtoRemainSpace());
    EXPECT_TRUE(data->GetChildPackage()->GetBodySpec()->NeedtoRemainSpace()) << "the body gets the data's flag";

    m_Del.Add(60, "E60");
    UExpandItemData bareData(60, static_cast<UElemPackagetData*>(nullptr), &m_Del);
    auto* bare = dynamic_cast<UMenuItemElem*>(UMenuItemFactory::Instance()->CreateItem(m_pHolder, &bareData));
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ((std::vector<std::string>{"child", "mSubMenuData"}), Checks());
    Expand(bare);
    EXPECT_FALSE(Expanded(bare));
}
