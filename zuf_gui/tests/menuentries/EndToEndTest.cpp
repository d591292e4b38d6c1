// A system menu with every kind of entry, built from data through the
// creators the start-up registers, driven by the mouse, keys and the
// encoder: the UI events, delegate logs and operation mails it produces.
#include "MenuEntryTestSupport.h"

#include "FakeParamOwner.h"
#include "UExpandItemData.h"
#include "UMenuCmdItem.h"
#include "UMenuParamItem.h"
#include "UMenuPopupItem.h"
#include "UMenuPopupItemData.h"
#include "UParamItemData.h"
#include "USeparatorData.h"
#include "UShareFuncItemData.h"
#include "USingleSelectedData.h"
#include "USingleSelectedMenu.h"
#include "USingleSelectedMenuCell.h"
#include "UStaticItemData.h"
#include "USystemMenu.h"
#include "UOnOffItemData.h"
#include "ZufGuiInit.h"

#include <functional>
#include <memory>

// Builds one system menu from a data tree and drives it through a table of steps with the mouse, a
// key and the encoder switch. SetUp() registers the creators, AllKinds() makes the data, and the
// menu turns each data item into entries. Every step acts on the same menu and is then compared
// with the UI events and the mails it caused. Both records are emptied between steps, while the
// delegate's log runs on and is checked once at the end. The steps depend on their order, because
// the current entry carries over from one to the next.
class EndToEndTest : public MenuEntryTest
{
protected:
    void SetUp() override
    {
        MenuEntryTest::SetUp();
        SetPopupKeys("460");
        m_Keys.Set("SubMenuIndent", "10");
        m_Keys.Set("MenuSeparatorHeight", "2");
        // The creators must be registered before a menu is built, since they turn the data into
        // elements. The init object is gone when SetUp() returns, but its registrations stay in
        // force for the test body.
        ZufGuiInit init(nullptr);
        init.InitMenuManager();
        MakeOwner(0x1000720, 0x1000721, 0x1000722, 1);
    }
    // Title "Head" with navigation entry 11; body: command 1, parameter 2,
    // on/off 3, single-selected 5 over {0, 1}, share-function 7 (value 4),
    // a separator, a static caption, pop-up 8 over {81}, expand 9 over {91}.
    UCascadingMenuData* AllKinds()
    {
        // Static storage keeps the array valid after this function returns, whether or not the
        // data holds on to the pointer.
        static const int32_t values[] = {0, 1};
        auto* body = new UElemPackagetData();
        m_Del.Add(1, "Run");
        body->Append(new UCmdItemData(1, false, nullptr, &m_Del));
        OwnedRow(2, "Gain");
        body->Append(new UParamItemData(2, &m_Text, &m_Del));
        OwnedRow(3, "Freeze");
        body->Append(new UOnOffItemData(3, &m_Text, &m_Del));
        OwnedRow(5, "Side");
        body->Append(new USingleSelectedData(5, &m_Text, values, nullptr, 2, &m_Del));
        m_Del.Add(7, "Half");
        body->Append(new UShareFuncItemData(7, "Half", 4, &m_Del));
        body->Append(new USeparatorData());
        auto* label = new UStaticItemData();
        label->SetName("Note");
        body->Append(label);
        auto* popup = new UMenuPopupItemData("More");
        popup->SetChildPackage(Entries({81}));
        // The pop-up data gets a caption but no item id, so the test reaches this entry by its
        // place in the body list, index 8, and not by id.
        body->Append(popup);
        body->Append(Nested(9, {91}));
        auto* title = new UTitleData("Head");
        title->ResetNaviItems(Entries({11}));
        UCascadingMenuData* data = Data(body);
        data->SetHeaderSpec(title);
        return data;
    }
    // The operation mails that reached the parent as "type:item id".
    std::vector<std::string> Mails()
    {
        // Mails wait in the parent until they are delivered, so without this call the list would
        // miss those of the last action.
        m_pParent->DeliverMail();
        std::vector<std::string> out;
        for (const auto& e : m_pParent->EventsOf(UMenuMessages::MAIL_OPERATED))
        {
            // lParam carries the entry's address as an integer, so the entry must still exist when
            // the mail is read.
            const auto* entry = reinterpret_cast<const UMenuElement*>(static_cast<intptr_t>(e.lParam));
            out.push_back(std::to_string(e.wParam) + ":" + std::to_string(entry->GetItemId()));
        }
        // Forgetting the recorded events makes each call return only the mails since the one
        // before.
        m_pParent->Clear();
        return out;
    }

    // The data items receive this object's address, so it belongs to the fixture and not to
    // AllKinds(), which returns before the menu is used.
    MenuTestParamToStr m_Text{"v"};
};

TEST_F(EndToEndTest, EveryKindDrivenByMouseKeysAndEncoder)
{
    auto* menu = new USystemMenu(m_pParent, 0x1001029, AllKinds());
    menu->Show();
    // The clicks take their coordinates from the entries' positions, so the layout has to come
    // first.
    menu->LayoutMenuItem(0, 0, kItemWidth, -1);
    ASSERT_NE(nullptr, menu->GetHeaderItem());
    EXPECT_STREQ("UMenuTitle", menu->GetHeaderItem()->GetClassName());
    std::vector<std::string> classes;
    for (UMenuElement* e : menu->GetBodyItemList())
        classes.emplace_back(e->GetClassName());
    // Nine data items give ten entries: the single-selected row is listed as its two cells and not
    // as itself, and the expand item is listed as its title.
    const std::vector<std::string> expectedClasses{
        "UMenuCmdItem",  "UMenuParamItem",  "UOnOffMenuItem", "USingleSelectedMenuCell", "USingleSelectedMenuCell",
        "UMenuShareFuncItem", "UMenuSeparator", "UMenuStaticItem", "UMenuPopupItem", "UMenuExpandItemtitle"};
    EXPECT_EQ(expectedClasses, classes);
    // The text is the prefix in m_Text followed by the owner's value: "v" and 1 give "v1", and
    // publishing 6 at the end gives "v6".
    EXPECT_STREQ("v1", dynamic_cast<UMenuParamItem*>(Entry(menu, 2))->GetParamString().CStr());
    // Reading both records here drops whatever building and showing the menu left, so the first
    // step starts from empty ones.
    UiEvents();
    Mails();

    // One row of the table. An event string starts with the entry's item id; a mail is "type:item
    // id", where the type is 2 for the mouse clicks, 1 for the encoder switch and 0 for the
    // request sent by the cell.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;
        std::vector<std::string> mails;
    };
    auto* row = dynamic_cast<USingleSelectedMenu*>(menu->FindAppointedMenuItem(5));
    ASSERT_NE(nullptr, row);
    const auto clickAt = [](UMenuElement* e) { ClickCaption(static_cast<UMenuItemElem*>(e)); };
    const auto rightClick = [](UMenuElement* e) {
        // The point lies 8 to the right of and 5 below the entry's top left corner, so the entry
        // must be larger than that for the click to hit it.
        const short x = static_cast<short>(e->GetPosi()->GetX() + 8);
        const short y = static_cast<short>(e->GetPosi()->GetY() + 5);
        UMessage down = WidgetMessages::Mouse(MSG_MOUSE_RB_DOWN, x, y);
        UMessage up = WidgetMessages::Mouse(MSG_MOUSE_RB_UP, x, y);
        e->MouseRBDown(&down);
        e->MouseRBUp(&up);
    };
    const Step steps[] = {
        {"click the command", [&] { clickAt(Entry(menu, 1)); }, {"1,2,0"}, {"2:1"}},
        {"encoder switch on the current command",
         [&] {
             // The message goes to the menu, which passes it to its current entry. That is command
             // 1, left current by the click in the step before.
             UMessage press = WidgetMessages::EncoderSwitch();
             menu->HandleMessage(&press);
         },
         {"1,2,0"}, {"1:1"}},
        {"key down, then the switch on the parameter (no encoders held: nothing)",
         [&] {
             menu->OnDownPressed(0);
             UMessage press = WidgetMessages::EncoderSwitch();
             menu->HandleMessage(&press);
         },
         {}, {}},
        {"click the parameter", [&] { clickAt(Entry(menu, 2)); }, {"2,4,1"}, {"2:2"}},
        {"right click the on/off entry", [&] { rightClick(Entry(menu, 3)); }, {"3,4,-1"}, {"2:3"}},
        {"click the second cell", [&] { row->GetCells()[1]->RequestToParent(0x1002053, 0, 0); }, {"5,5,1"}, {"0:5"}},
        {"click the share-function entry", [&] { clickAt(Entry(menu, 7)); }, {"7,5,4"}, {"2:7"}},
        {"click the expand title", [&] { clickAt(Entry(menu, 9)); }, {"9,2,0"}, {}},
        {"click the pop-up entry", [&] { clickAt(menu->GetBodyItemList()[8]); }, {}, {}},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(s.events, UiEvents());
        EXPECT_EQ(s.mails, Mails());
    }
    // Command 1 is logged twice, for the click and for the encoder switch. The switch on the
    // parameter and the click on the pop-up entry add nothing.
    EXPECT_EQ((std::vector<int64_t>{1, 1, 2, 3, 5, 7, 9}), m_Del.m_Logged);
    // The expand item opened in place, the pop-up beside the menu.
    UMenuElement* expandTitle = Entry(menu, 9);
    // The body list holds only the title; the expand item that grows is the title's parent.
    auto* expand = dynamic_cast<UMenuElement*>(expandTitle->Parent());
    EXPECT_GT(expand->GetHeight(), expandTitle->GetHeight()) << "the expand item opened in place";
    UMenuElement::ElementList flat;
    expand->GetSingleMenuItem(flat);
    EXPECT_EQ((std::vector<int64_t>{9, 91}), Ids(flat));
    auto* popup = dynamic_cast<UMenuPopupItem*>(menu->GetBodyItemList()[8]);
    ASSERT_NE(nullptr, popup);
    EXPECT_NE(nullptr, popup->GetPopupMenu());
    // The owner's change reaches the parameter entry.
    m_pOwner->PublishValue(6);
    EXPECT_STREQ("v6", dynamic_cast<UMenuParamItem*>(Entry(menu, 2))->GetParamString().CStr());
}
