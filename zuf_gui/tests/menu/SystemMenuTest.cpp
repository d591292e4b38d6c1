/*
 * Drives USystemMenu with hand-made messages and checks which entry becomes current and what the
 * menu tells its parent. The tests build a menu from data records, send it keys, encoder turns,
 * sync messages or child requests, and read the outcome from Current(menu), from a message's
 * Result or from the events recorded in m_pParent. The fixture's m_Del holds the functions behind
 * the entry ids, so changing it changes which entries are usable. Events pile up in m_pParent, so
 * a test clears it before counting the effect of a later step.
 */
#include "MenuWidgetTestSupport.h"

#include "MenuResManagerStub.h"
#include "MenuResUserInfo.h"
#include "ScreenCursorStub.h"
#include "UMenuMessages.h"
#include "UMultiEncoderResApplicant.h"
#include "UResManager.h"
#include "UStaticItemData.h"
#include "USystemMenu.h"

namespace
{
// Turns an object's address into the integer form that message parameters and results carry. The
// number keeps nothing alive, so the object has to exist for as long as a receiver may turn it
// back into a pointer.
long long SmAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

// Keys and Tab move the current entry over the selectable leaves, nested
// menus included; static and disabled entries are passed over, and the ends
// do not wrap.
TEST_F(MenuWidgetTest, KeysMoveTheCurrentEntryOverNestedMenus)
{
    UElemPackagetData* body = Entries({1});
    body->Append(Nested(10, {11, 12}));
    auto* fixed = new UStaticItemData(-10, &m_Del);
    fixed->SetName("S");
    body->Append(fixed);
    body->Append(new UCmdItemData(2, false, nullptr, &m_Del));
    body->Append(new UCmdItemData(3, false, nullptr, &m_Del));
    m_Del.Add(2, "E2");
    m_Del.Add(3, "E3");
    auto* menu = Build<USystemMenu>(Data(body));
    // The nested menu is flattened into the body list: 11 and 12 stand between 1 and the static
    // entry, and the container's own id 10 does not appear. The static entry reports -1 although
    // its record was built with -10.
    EXPECT_EQ((std::vector<int64_t>{1, 11, 12, -1, 2, 3}), Ids(menu->GetBodyItemList()));
    EXPECT_EQ(40, menu->GetBodyItemList()[3]->GetType());
    Entry(menu, 3)->SetEnable(false);
    menu->SetCurMenuItem(Entry(menu, 1));

    struct Step
    {
        const char* key;
        int64_t current;
    };
    // Traced over the list 1, 11, 12, static, 2, disabled 3: the third "down" jumps from 12 over
    // the static entry to 2, and the fourth stays there because only the disabled 3 follows.
    // "left" and "right" change nothing in this one-column menu.
    const Step steps[] = {{"down", 11}, {"down", 12}, {"down", 2}, {"down", 2}, {"up", 12},  {"tab", 2},
                          {"tab", 2},   {"back", 12}, {"up", 11},  {"up", 1},   {"up", 1},   {"left", 1},
                          {"right", 1}, {"back", 1}};
    for (const Step& s : steps)
    {
        const std::string key = s.key;
        if (key == "tab" || key == "back")
        {
            // The modifier picks the direction, 0 forward and 1 backward. The call answers true
            // even when the current entry is already at an end and cannot move.
            EXPECT_TRUE(menu->OnTabPressed(key == "tab" ? 0 : 1));
        }
        else
        {
            const unsigned code = key == "down" ? KEY_DOWN : key == "up" ? KEY_UP : key == "left" ? KEY_LEFT : KEY_RIGHT;
            UMessage msg = WidgetMessages::Key(code);
            menu->ProcessCharMsg(&msg);
        }
        EXPECT_EQ(s.current, Current(menu)) << "after " << s.key;
    }
    EXPECT_TRUE(menu->OnTabPressed(2));
    EXPECT_EQ(1, Current(menu)) << "another modifier moves nothing";
}

// Five entries in two columns form the rows 1 2, 3 4 and 5. Up and down step by the column count,
// left and right by one place in list order, and a step past either end lands on the end entry.
TEST_F(MenuWidgetTest, ColumnsMoveByARowDownAndByOneAcross)
{
    auto* menu = Build<USystemMenu>(Data(Entries({1, 2, 3, 4, 5}), 2));
    menu->SetCurMenuItem(Entry(menu, 1));
    struct Step
    {
        unsigned key;
        int64_t current;
    };
    // Down from 4 would need a sixth entry, so it stops at 5. Left from 3 crosses the row border
    // to 2. Up from 2 has no row above it and lands on 1, not on 2 again.
    const Step steps[] = {{KEY_DOWN, 3}, {KEY_RIGHT, 4}, {KEY_DOWN, 5}, {KEY_DOWN, 5}, {KEY_RIGHT, 5},
                          {KEY_UP, 3},   {KEY_LEFT, 2},  {KEY_UP, 1},   {KEY_LEFT, 1}, {KEY_RIGHT, 2},
                          {KEY_LEFT, 1}};
    for (const Step& s : steps)
    {
        UMessage msg = WidgetMessages::Key(s.key);
        menu->ProcessCharMsg(&msg);
        EXPECT_EQ(s.current, Current(menu)) << s.key;
    }
    // An engrossing current entry moves by one.
    Entry(menu, 1)->SetEnGross(true);
    // The same key took 1 to 3 in the table above; with the entry engrossing it goes to 2.
    UMessage down = WidgetMessages::Key(KEY_DOWN);
    menu->ProcessCharMsg(&down);
    EXPECT_EQ(2, Current(menu));
}

// In these calls direction 2 moves forward and 3 backward, while 0 and 1 leave an existing current
// entry alone. The count says how many entries to move and is cut short at the end of the list.
TEST_F(MenuWidgetTest, EncoderTurnsMoveTheCurrentEntryAndStopAtTheEnd)
{
    auto* menu = Build<USystemMenu>(Data(Entries({1, 2, 3, 4, 5})));
    menu->SetCurMenuItem(Entry(menu, 3));
    UMessage turn = WidgetMessages::EncoderRotation(2, 3);
    menu->HandleSyncMessage(&turn);
    EXPECT_EQ(5, Current(menu)) << "three steps two before the end move two";
    // Direction 3 alone decides that the move goes backward: a count of -2 takes 5 to 3, as 2
    // would.
    UMessage back = WidgetMessages::EncoderRotation(3, -2);
    menu->HandleSyncMessage(&back);
    EXPECT_EQ(3, Current(menu)) << "the count is taken as its size";
    UMessage posted = WidgetMessages::EncoderRotation(2, 1);
    menu->HandleMessage(&posted);
    EXPECT_EQ(4, Current(menu)) << "a posted turn moves it too";
    menu->SetCurMenuItem(Entry(menu, 3));
    menu->OnScrollCurrent(0, 2);
    EXPECT_EQ(3, Current(menu));
    menu->OnScrollCurrent(1, 4);
    EXPECT_EQ(3, Current(menu));
    // The two refused directions together leave exactly one check report, and the turns before
    // them leave none.
    EXPECT_EQ((std::vector<std::string>{"false"}), Checks());

    // Without a current entry a turn picks the first usable entry only when
    // no entry is a valid function that is on.
    menu->SetCurMenuItem(nullptr);
    menu->OnScrollCurrent(1, 2);
    EXPECT_EQ(-1, Current(menu));
    // Switching every function off lifts the bar on picking an entry. Entry 1 is disabled as well,
    // so the pick has to pass over it and take 2.
    for (int64_t id : {1, 2, 3, 4, 5})
        m_Del.At(id).off = true;
    Entry(menu, 1)->SetEnable(false);
    menu->OnScrollCurrent(1, 2);
    EXPECT_EQ(2, Current(menu));
}

// The entries' requests: become current, give it up, scroll, mouse press.
TEST_F(MenuWidgetTest, TheSystemMenuAnswersItsEntries)
{
    auto* menu = Build<USystemMenu>(Data(Entries({1, 2, 3, 4})));
    auto* second = static_cast<MenuTestEntry*>(Entry(menu, 2));
    auto* third = static_cast<MenuTestEntry*>(Entry(menu, 3));
    second->RequestToBeCurrent(true);
    EXPECT_EQ(2, Current(menu));
    // Read straight after the first request, since the Clear below would drop the recorded event.
    const auto passed = m_pParent->EventsOf(UMenuMessages::REQ_BECOME_CURRENT);
    ASSERT_EQ(1u, passed.size()) << "passed on while the entry is not pressed";
    EXPECT_EQ(0, passed[0].lParam);
    m_pParent->Clear();
    third->SetMouseDown(true, false);
    third->RequestToBeCurrent(true);
    EXPECT_EQ(3, Current(menu));
    EXPECT_TRUE(m_pParent->EventsOf(UMenuMessages::REQ_BECOME_CURRENT).empty()) << "a pressed entry keeps it";
    third->SetMouseDown(false, false);
    second->RequestToBeCurrent(false);
    EXPECT_EQ(3, Current(menu)) << "only the current entry gives it up";
    third->RequestToBeCurrent(false);
    EXPECT_EQ(-1, Current(menu));

    // An entry outside the body list, the lock and null are refused.
    MenuTestEntry stranger(nullptr, 9, &m_Del);
    UChildMessage fromStranger = MenuChildRequest(UMenuMessages::REQ_BECOME_CURRENT, 1, SmAddress(&stranger));
    menu->HandleChildRequest(&fromStranger);
    EXPECT_EQ(-1, Current(menu));
    menu->SetCurrentItemLock(true);
    second->RequestToBeCurrent(true);
    EXPECT_EQ(-1, Current(menu));
    UObject publisher;
    // Published by an unrelated object, the lock message still reaches the menu. The value 2
    // leaves the lock on and 1 takes it off.
    publisher.PublishMessage(UMenuMessages::PUB_CURRENT_ITEM_LOCK, 0, 2);
    EXPECT_TRUE(menu->IsCurrentItemLocked());
    publisher.PublishMessage(UMenuMessages::PUB_CURRENT_ITEM_LOCK, 0, 1);
    EXPECT_FALSE(menu->IsCurrentItemLocked());
    // Sent after the lock is off again, so a null entry is refused for its own sake and not
    // because of the lock.
    UChildMessage none = MenuChildRequest(UMenuMessages::REQ_BECOME_CURRENT, 1, 0);
    menu->HandleChildRequest(&none);
    EXPECT_EQ((std::vector<std::string>{"elem"}), Checks());

    // Scrolling from the current entry.
    second->RequestToBeCurrent(true);
    // Five steps forward from 2 stop at the last entry, 4; two steps backward from there give 2.
    // The direction codes are the same as for encoder turns.
    second->ScrollMenu(2, 5);
    EXPECT_EQ(4, Current(menu));
    static_cast<MenuTestEntry*>(Entry(menu, 4))->ScrollMenu(3, 2);
    EXPECT_EQ(2, Current(menu));

    // A press report goes up with the entry's item id.
    m_pParent->Clear();
    UChildMessage press = MenuChildRequest(UMenuMessages::REQ_LB_DOWN, 0, SmAddress(third));
    menu->HandleChildRequest(&press);
    const auto presses = m_pParent->EventsOf(UMenuMessages::REQ_LB_DOWN);
    ASSERT_EQ(1u, presses.size());
    EXPECT_EQ(3, presses[0].lParam);

    UChildMessage held = MenuChildRequest(UMenuMessages::REQ_MULTIENC_HELD, 0, 0);
    // The parent is primed to answer 2, so a Result of 0 shows that its answer was not used.
    m_pParent->m_Answers[UMenuMessages::REQ_MULTIENC_HELD] = 2;
    menu->HandleChildRequest(&held);
    EXPECT_EQ(0, held.Result) << "the system menu answers itself: no applicant";
}

// The entry that mailed a command is the last operated one until it goes.
TEST_F(MenuWidgetTest, TheLastOperatedEntryIsForgottenWithIt)
{
    auto* menu = Build<USystemMenu>(Data(Entries({1, 2, 3})));
    auto* second = static_cast<MenuTestEntry*>(Entry(menu, 2));
    second->OnCommand(MenuCommand_Encoder, 0);
    // The command travels as mail, so the menu has to handle a message before it knows the entry
    // as the last operated one.
    UMessage idle{};
    menu->HandleMessage(&idle);
    UMessage last = WidgetMessages::Make(UMenuMessages::MSG_LAST_OPERATED, 0, 0);
    menu->HandleSyncMessage(&last);
    EXPECT_EQ(SmAddress(second), last.Result);
    // The menu's own mail to its parent is queued too and is recorded only once delivered.
    m_pParent->DeliverMail();
    const auto mails = m_pParent->EventsOf(UMenuMessages::MAIL_OPERATED);
    ASSERT_EQ(1u, mails.size()) << "the mail goes on to the menu's parent";
    EXPECT_EQ(MenuCommand_Encoder, mails[0].wParam);
    EXPECT_EQ(SmAddress(second), mails[0].lParam);

    EXPECT_TRUE(menu->RemoveMenuItem(2));
    // Preset to -1 so that the expected 0 can only come from the menu's answer.
    last.Result = -1;
    menu->HandleSyncMessage(&last);
    EXPECT_EQ(0, last.Result) << "a removed entry is no longer the last operated one";

    // Makes entry 3 the last operated one, so that clearing the whole menu has something to
    // forget, as removing a single entry did.
    static_cast<MenuTestEntry*>(Entry(menu, 3))->OnCommand(MenuCommand_Mouse, 0);
    menu->HandleMessage(&idle);
    menu->Clear();
    menu->HandleSyncMessage(&last);
    EXPECT_EQ(0, last.Result);
}

// The current entry at a reset: the appointed one, else the current one,
// else the one the resource manager remembers for the menu's key, else the
// default.
TEST_F(MenuWidgetTest, ResettingTheCurrentEntry)
{
    MenuResManagerStub manager;
    UElemPackagetData* body = Entries({1, 2});
    body->Append(Nested(10, {11, 12}));
    UCascadingMenuData* data = Data(body);
    data->SetKey(7);
    auto* menu = Build<USystemMenu>(data);
    EXPECT_EQ(7, menu->GetMenuKey());
    MenuResUserInfo info;
    UMessage reset = WidgetMessages::Make(UMenuMessages::MSG_RESET_CURRENT, 1, SmAddress(&info));

    info.mAppointedItemId = 12;
    // The appointment counts once: the reset takes entry 12 and drops the flag, so the next reset
    // falls through to the rule that keeps the current entry.
    info.mAppointedPending = true;
    menu->HandleSyncMessage(&reset);
    EXPECT_EQ(12, Current(menu));
    EXPECT_FALSE(info.mAppointedPending);
    menu->HandleSyncMessage(&reset);
    EXPECT_EQ(12, Current(menu)) << "the current entry stays";

    menu->SetCurMenuItem(nullptr);
    manager.m_LastItems[7] = 2;
    // The second key is a decoy: a lookup with anything but the menu's own key 7 would not give 2.
    manager.m_LastItems[8] = 11;
    menu->HandleSyncMessage(&reset);
    EXPECT_EQ(2, Current(menu)) << "the item remembered for key 7";

    menu->SetCurMenuItem(nullptr);
    manager.m_LastItems.erase(7);
    Entry(menu, 1)->SetEnable(false);
    menu->HandleSyncMessage(&reset);
    EXPECT_EQ(2, Current(menu)) << "the default: the first usable entry";
    menu->SetCurMenuItem(nullptr);
    manager.m_AnswerTable = false;
    // Entry 1 is still disabled and 2 has now lost its function, so the default search goes on
    // into the nested menu and finds 11.
    m_Del.Remove(2);
    menu->HandleSyncMessage(&reset);
    EXPECT_EQ(11, Current(menu)) << "entry 2's function is gone: not valid";

    // The cursor moves beside the menu onto the item.
    ScreenCursorStub screen;
    manager.m_Position = UPoint(40, 60);
    info.mMoveCursor = true;
    info.mAppointedItemId = 12;
    info.mAppointedPending = true;
    menu->HandleSyncMessage(&reset);
    EXPECT_EQ(12, Current(menu));
    EXPECT_FALSE(info.mMoveCursor);
    // Across, the target is the manager's position 40 plus the item width and 10 more; down, it is
    // the middle of entry 12. The request flag is cleared once served, like the appointment.
    EXPECT_EQ((std::vector<int>{40 + kItemWidth + 10, Top(Entry(menu, 12)) + kItemHeight / 2}), screen.LastMove());

    // A menu with nothing to choose keeps none.
    auto* empty = Build<USystemMenu>(Data(new UElemPackagetData()));
    empty->HandleSyncMessage(&reset);
    EXPECT_EQ(-1, Current(empty));
    EXPECT_TRUE(Checks().empty());
}

// LParam names the entry and WParam says what happens to the cursor: 0 leaves it alone, 1 puts it
// at the menu's right edge and -1 at half the width, both at the entry's middle height.
TEST_F(MenuWidgetTest, ScrollingToAnAppointedEntryMovesTheCursorOnRequest)
{
    ScreenCursorStub screen;
    auto* menu = Build<USystemMenu>(Data(Entries({1, 2, 3})));
    menu->SetPosi(100, 50);
    UMessage scroll = WidgetMessages::Make(UMenuMessages::MSG_SCROLL_TO_APPOINTED, 0, 2);
    menu->HandleSyncMessage(&scroll);
    EXPECT_EQ(2, Current(menu));
    EXPECT_TRUE(screen.m_Received.empty());
    const int centre = Top(Entry(menu, 3)) + kItemHeight / 2;
    scroll.LParam = 3;
    scroll.WParam = 1;
    menu->HandleSyncMessage(&scroll);
    EXPECT_EQ(3, Current(menu));
    EXPECT_EQ((std::vector<int>{100 + kItemWidth, centre}), screen.LastMove());
    scroll.WParam = -1;
    menu->HandleSyncMessage(&scroll);
    EXPECT_EQ((std::vector<int>{100 + kItemWidth / 2, centre}), screen.LastMove());
    // No entry has the id 99, so the current entry stays at 3.
    scroll.LParam = 99;
    menu->HandleSyncMessage(&scroll);
    EXPECT_EQ(3, Current(menu));
}

// Handed new data, the system menu builds itself again from it: the old
// data may be gone (ASan checks nothing of it is read).
TEST_F(MenuWidgetTest, NewDataRebuildsTheSystemMenu)
{
    // Allocated by hand because the test deletes it itself, before the menu learns of its
    // successor.
    auto* old = new UCascadingMenuData();
    old->SetBodySpec(Entries({1, 2, 3}, "Old"));
    auto* menu = Build<USystemMenu>(old);
    menu->SetCurMenuItem(Entry(menu, 2));
    // Gives the menu a last operated entry as well as a current one; the rebuild must drop both,
    // since the entries they point to belong to the old list.
    static_cast<MenuTestEntry*>(Entry(menu, 2))->OnCommand(MenuCommand_Mouse, 0);
    UMessage idle{};
    menu->HandleMessage(&idle);
    delete old;

    UCascadingMenuData* fresh = Data(Entries({4, 5}, "New"), 1);
    fresh->SetKey(3);
    UMessage rebuild = WidgetMessages::Make(UMenuMessages::MSG_NEW_MENU_DATA, 1, SmAddress(fresh));
    menu->HandleSyncMessage(&rebuild);
    EXPECT_EQ((std::vector<int64_t>{4, 5}), Ids(menu->GetBodyItemList()));
    ASSERT_NE(nullptr, menu->GetHeaderItem());
    EXPECT_STREQ("New", menu->GetHeaderItem()->GetCaption());
    EXPECT_EQ(kTitleHeight + 2 * kItemHeight, menu->GetHeight());
    EXPECT_EQ(3, menu->GetMenuKey());
    EXPECT_EQ(-1, Current(menu));
    UMessage last = WidgetMessages::Make(UMenuMessages::MSG_LAST_OPERATED, 0, 0);
    menu->HandleSyncMessage(&last);
    EXPECT_EQ(0, last.Result);
    menu->SetCurMenuItem(Entry(menu, 4));
    EXPECT_TRUE(menu->OnDownPressed(0));
    EXPECT_EQ(5, Current(menu));
    // Inserting through the menu writes into the record too: the new body goes from two children
    // to three.
    EXPECT_TRUE(menu->InsertMenuItem(5, fresh->GetBodySpec()->GetChildAt(0), InsertPosi_After) != nullptr);
    EXPECT_EQ(3, fresh->GetBodySpec()->GetChildCount()) << "the new data is the one edited";

    // Null data is reported, yet the menu still empties itself and shrinks to height 0 instead of
    // keeping its former entries.
    UMessage nothing = WidgetMessages::Make(UMenuMessages::MSG_NEW_MENU_DATA, 1, 0);
    menu->HandleSyncMessage(&nothing);
    EXPECT_TRUE(menu->GetBodyItemList().empty());
    EXPECT_EQ(0, menu->GetHeight());
    EXPECT_EQ((std::vector<std::string>{"p_data"}), Checks());
}

// Changing an entry's height does not by itself settle the menu's; the relayout request adds the
// heights up again and places the entries. With two body entries of 25, the second starts 25 below
// the title and the footer 50 below it.
TEST_F(MenuWidgetTest, RelayoutAndRebuildRequests)
{
    UCascadingMenuData* data = Data(Entries({1, 2}, "Body"));
    data->SetFooterSpec(Entries({9}));
    auto* menu = Build<USystemMenu>(data);
    for (UMenuElement* e : menu->GetBodyItemList())
        e->SetHeight(25);
    UChildMessage relayout = MenuChildRequest(UMenuMessages::REQ_RELAYOUT, 0, 0);
    menu->HandleChildRequest(&relayout);
    EXPECT_EQ(kTitleHeight + 25 + 25 + kItemHeight, menu->GetHeight());
    EXPECT_EQ(kTitleHeight + 25, Top(Entry(menu, 2)) - Top(menu));
    EXPECT_EQ(kTitleHeight + 50, Top(menu->GetFooterItemList()[0]) - Top(menu));

    m_pParent->Clear();
    UChildMessage rebuild = MenuChildRequest(UMenuMessages::REQ_REBUILD, 4, 77);
    menu->HandleChildRequest(&rebuild);
    std::vector<std::string> seen;
    for (const auto& e : m_pParent->EventsOf(UMenuMessages::REQ_REBUILD))
        seen.push_back(std::to_string(e.wParam) + ":" + std::to_string(e.lParam));
    // The parent sees two requests for the one sent: first the original with 77, then one with the
    // same wParam and 0.
    EXPECT_EQ((std::vector<std::string>{"4:77", "4:0"}), seen);
}

// With the multi-encoder flag the system menu holds the encoders for its
// entries: the current entry shows as highlighted only while it does.
TEST_F(MenuWidgetTest, TheSystemMenuHoldsTheEncodersForItsEntries)
{
    m_Keys.Set("MenuEnableMultiEncoderRes", "1");
    // The flag is read through a store of once-only values, so that store is reset after each
    // change of the key and before the next menu is built.
    UDelegateOnceValues::Instance()->ResetForTesting();
    UResManager encoders(nullptr, UMenuMessages::ID_MULTIENC_RES_MANAGER);
    auto* menu = Build<USystemMenu>(Data(Entries({1, 2})));
    ASSERT_NE(nullptr, menu->GetMultiEncoderApplicant());
    EXPECT_EQ(RES_USING, menu->GetMultiEncoderApplicant()->CapturingResStatus());
    menu->SetCurMenuItem(Entry(menu, 1));
    EXPECT_EQ(UWidget::STATE_FLOAT, Entry(menu, 1)->GetWidgetState());
    EXPECT_EQ(UWidget::STATE_NORMAL, Entry(menu, 2)->GetWidgetState());
    // Entry 1 is still the current one after the release; only its highlighted state goes.
    menu->GetMultiEncoderApplicant()->ReleaseRes();
    EXPECT_EQ(UWidget::STATE_NORMAL, Entry(menu, 1)->GetWidgetState());
    UMessage suspended = WidgetMessages::Make(MSG_RES_SUSPENDED, 0, UMenuMessages::ID_MULTIENC_RES_MANAGER);
    menu->HandleSyncMessage(&suspended);

    m_Keys.Set("MenuEnableMultiEncoderRes", "0");
    UDelegateOnceValues::Instance()->ResetForTesting();
    auto* plain = Build<USystemMenu>(Data(Entries({3})));
    EXPECT_EQ(nullptr, plain->GetMultiEncoderApplicant());
}
