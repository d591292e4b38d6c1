/*
 * Drives single menu entries by direct calls and hand-built messages and checks how they answer.
 * Most entries stand under a parent that records each request it gets and answers queries from a
 * table, so a test sets an answer, acts on the entry and then reads the recorded requests. Entries
 * take caption, off, checked and enabled data from a delegate by their item id, and a query that
 * misses the delegate shows up as a text in Checks(). Some state is static, such as the colour
 * group and the cursor strategy, and the tests that replace it save the old value and put it back
 * at their end.
 */
#include "MenuWidgetTestSupport.h"

#include "GuiLoggerTestAccess.h"
#include "MenuResManagerStub.h"
#include "ScreenCursorStub.h"
#include "UCheckMenuElemStrategy.h"
#include "UColorGroup.h"
#include "UCursor.h"
#include "UCursorMoveStrategy4.h"
#include "UFuncLibrary.h"
#include "UMenuElementVistor.h"
#include "UMenuMessages.h"
#include "UMouseMessages.h"
#include "USinglePtn.h"


namespace
{
// An entry that notes the hooks the base leaves empty.
class MeHookEntry : public MenuTestEntry
{
public:
    using MenuTestEntry::MenuTestEntry;
    void OnSysMenuOnOff(bool on) override { hooks.push_back(on ? "on" : "off"); }
    // Only LParam is noted, so EncoderRotation(2, 3) appears as "rotation 3".
    void OnParamRotation(UMessage* msg) override { hooks.push_back("rotation " + std::to_string(msg->LParam)); }
    void OnFuncResetParam() override { hooks.push_back("reset"); }
    // Reads BeCurrent() while the hook runs, so the note also proves that the flag was changed
    // before the hook was called.
    void OnCurrentStateChanged() override { hooks.push_back(BeCurrent() ? "current" : "not current"); }
    std::vector<std::string> hooks;
};

// Messages name an entry by its address as a number. The step through intptr_t keeps the whole
// pointer before it is widened to long long.
long long MeAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

// The widget state of an entry, with and without the multi-encoder flag.
TEST_F(MenuWidgetTest, EntryWidgetStates)
{
    struct Case
    {
        bool flag;
        bool current;
        bool mouse;
        bool pressed;
        bool disabled;
        // What the parent answers to REQ_MULTIENC_HELD; anything but 0 counts as held.
        long long held;
        UWidget::UWidgetState state;
        bool highlight;
    };
    // With the flag off, the mouse gives FLOAT and being current gives the highlight. With the
    // flag on and 2 held, the mouse alone leaves NORMAL, while being current gives both FLOAT and
    // the highlight; with 0 held, being current gives neither. Pressed gives SINK in both modes,
    // and disabled wins over pressed, as the fifth row shows.
    const Case cases[] = {
        {false, false, false, false, false, 0, UWidget::STATE_NORMAL, false},
        {false, false, true, false, false, 0, UWidget::STATE_FLOAT, false},
        {false, true, false, false, false, 0, UWidget::STATE_NORMAL, true},
        {false, true, true, true, false, 0, UWidget::STATE_SINK, true},
        {false, true, true, true, true, 0, UWidget::STATE_DISABLE, true},
        {true, false, true, false, false, 2, UWidget::STATE_NORMAL, false},
        {true, true, false, false, false, 0, UWidget::STATE_NORMAL, false},
        {true, true, false, false, false, 2, UWidget::STATE_FLOAT, true},
        {true, true, true, true, false, 2, UWidget::STATE_SINK, true},
        {true, false, false, false, true, 2, UWidget::STATE_DISABLE, false},
    };
    m_Del.Add(5, "Five");
    for (const Case& c : cases)
    {
        // The flag is set and the kept values are reset before the entry is made, so that a row
        // does not run with the flag of the row before.
        m_Keys.Set("MenuEnableMultiEncoderRes", c.flag ? "1" : "0");
        UDelegateOnceValues::Instance()->ResetForTesting();
        m_pParent->m_Answers[UMenuMessages::REQ_MULTIENC_HELD] = c.held;
        auto* entry = new MenuTestEntry(m_pParent, 5, &m_Del);
        entry->Show();
        EXPECT_EQ(c.flag, entry->IsMultiEncoderResEnabled());
        entry->SetCurrent(c.current);
        entry->SetHasMouse(c.mouse);
        entry->SetMouseDown(c.pressed, false);
        entry->SetEnable(!c.disabled);
        // The streamed flags name the failing row by its digits: 01110 is flag off, current, mouse
        // in, pressed, not disabled.
        EXPECT_EQ(c.state, entry->GetWidgetState()) << c.flag << c.current << c.mouse << c.pressed << c.disabled;
        EXPECT_EQ(c.highlight, entry->BeHeightLight()) << c.flag << c.current << c.held;
        // Capturing needs both the flag and a held answer: the row with the flag on and 0 held
        // does not capture.
        EXPECT_EQ(c.flag && c.held != 0, entry->CapturingMultiEncRes());
        delete entry;
    }
}

TEST_F(MenuWidgetTest, EntryIdentityAndStatesFromTheDelegate)
{
    m_Del.Add(5, "Five");
    // The states are set in the delegate and not in the entry, so the checks below show that the
    // entry looks them up by its id.
    m_Del.At(5).off = true;
    m_Del.At(5).checked = true;
    MenuTestEntry entry(m_pParent, 5, &m_Del);
    EXPECT_EQ(33, entry.GetType());
    EXPECT_STREQ("Five", entry.GetCaption());
    // A match is answered with the element itself, anything else with nullptr.
    EXPECT_EQ(&entry, entry.IsMe(5));
    EXPECT_EQ(&entry, entry.FindAppointedMenuItem(5));
    EXPECT_EQ(nullptr, entry.IsMe(6));
    EXPECT_TRUE(entry.HasValidId());
    EXPECT_TRUE(entry.IsStateOff());
    EXPECT_FALSE(entry.IsStateDisabled());
    EXPECT_TRUE(entry.IsStateChecked());
    EXPECT_EQ(0, entry.GetSubMenuArrawWidth());
    entry.EnableSubMenu(true);
    // The arrow takes up width only once sub-menus are enabled: 0 before, 16 after.
    EXPECT_EQ(16, entry.GetSubMenuArrawWidth());

    // A title answers 0x100206D with 1: its entries are never the default.
    EXPECT_TRUE(entry.CanBeDefaultCurrentItem());
    m_pParent->m_Answers[UMenuMessages::REQ_IS_TITLE] = 1;
    EXPECT_FALSE(entry.CanBeDefaultCurrentItem());
    // The title answer is taken back so that the next entry is refused for its unknown id alone.
    m_pParent->m_Answers.erase(UMenuMessages::REQ_IS_TITLE);
    MenuTestEntry unknown(m_pParent, 6, &m_Del);
    EXPECT_FALSE(unknown.HasValidId());
    EXPECT_FALSE(unknown.CanBeDefaultCurrentItem());

    // Without delegate: found by nothing, valid by its id, states reported.
    entry.SetFuncDel(nullptr);
    // The id is still 5 here; the match fails because there is no delegate to ask.
    EXPECT_EQ(nullptr, entry.IsMe(5));
    EXPECT_TRUE(entry.HasValidId());
    entry.SetItemId(-1);
    EXPECT_FALSE(entry.HasValidId());
    // IsMe() and HasValidId() accept a missing delegate silently. The three state queries below
    // answer false and report the missing delegate, once each, which makes the three equal texts.
    EXPECT_TRUE(Checks().empty());
    EXPECT_FALSE(entry.IsStateOff());
    EXPECT_FALSE(entry.IsStateDisabled());
    EXPECT_FALSE(entry.IsStateChecked());
    EXPECT_EQ(std::vector<std::string>(3, "m_pFuncDel"), Checks());
    // The plain element starts with id -1, the value that HasValidId() refused above; the 1 passed
    // here comes back as its level.
    UMenuItemElem plain(nullptr, 1);
    EXPECT_EQ(kItemWidth, plain.GetWidth());
    EXPECT_EQ(kItemHeight, plain.GetHeight());
    EXPECT_EQ(-1, plain.GetItemId());
    EXPECT_EQ(1, plain.GetLevel());
    EXPECT_EQ(1, plain.GetState());
}

TEST_F(MenuWidgetTest, EntryTextPositionAndUserArea)
{
    MenuTestEntry entry(m_pParent, 5, &m_Del);
    entry.SetPosi(30, 40);
    // With a first margin of 0 the text still starts 4 pixels in from the left edge. The second
    // margin, 6, is taken off the right of the user area and does not move the text.
    entry.SetTextHMargin(0, 6);
    const UPoint plain = entry.GetTextPosi(UString("x"));
    EXPECT_EQ(30 + 4, plain.GetX());
    EXPECT_EQ(40 + kItemHeight / 2, plain.GetY()) << "no font: centred on a glyph 0 high";
    EXPECT_EQ(kItemWidth - 4 - 6, entry.UserAreaWidth());
    entry.SetNeedtoRemainSpace(true);
    // The remaining space moves the text 10 pixels to the right, to x = 44, and the user area
    // loses the same 10, so its right end stays where it was.
    EXPECT_EQ(30 + 4 + 10, entry.GetTextPosi(UString("x")).GetX());
    EXPECT_EQ(kItemWidth - 4 - 10 - 6, entry.UserAreaWidth());
}

// The requests an entry sends to its menu.
TEST_F(MenuWidgetTest, EntryRequestsToTheMenu)
{
    m_Del.Add(5, "Five");
    auto* entry = new MenuTestEntry(m_pParent, 5, &m_Del);
    entry->Show();
    const long long self = MeAddress(entry);
    // Lists the requests of one id as "wParam:lParam" and then clears everything the parent has
    // recorded, other ids included. Each step must therefore be read before the next one, and a
    // second kind of request from the same step is lost.
    const auto take = [this](int id) {
        std::vector<std::string> out;
        for (const auto& e : m_pParent->EventsOf(id))
            out.push_back(std::to_string(e.wParam) + ":" + std::to_string(e.lParam));
        m_pParent->Clear();
        return out;
    };
    const std::string me = std::to_string(self);

    // Disabling an enabled entry tells the menu once.
    entry->SetEnable(false);
    // The second call changes nothing, so it must not send a second request.
    entry->SetEnable(false);
    EXPECT_EQ(std::vector<std::string>{"0:" + me}, take(UMenuMessages::REQ_ITEM_DISABLED));
    entry->RequestToBeCurrent(true);
    EXPECT_TRUE(take(UMenuMessages::REQ_BECOME_CURRENT).empty()) << "a disabled entry asks nothing";
    entry->SetEnable(true);
    EXPECT_TRUE(take(UMenuMessages::REQ_ITEM_DISABLED).empty());
    entry->RequestToBeCurrent(true);
    entry->RequestToBeCurrent(false);
    // wParam carries the wish: 1 to become current, 0 to give it up. Both requests stay recorded
    // until this read, in the order they were sent.
    EXPECT_EQ((std::vector<std::string>{"1:" + me, "0:" + me}), take(UMenuMessages::REQ_BECOME_CURRENT));

    // Only the current entry asks to scroll, and only by a positive count.
    entry->ScrollMenu(2, 3);
    entry->SetCurrent(true);
    entry->ScrollMenu(2, 0);
    entry->ScrollMenu(4, 1);
    EXPECT_TRUE(take(UMenuMessages::REQ_SCROLL_FORTH).empty());
    entry->ScrollMenu(2, 3);
    EXPECT_EQ(std::vector<std::string>{"1:3"}, take(UMenuMessages::REQ_SCROLL_FORTH));
    entry->ScrollMenu(3, 2);
    EXPECT_EQ(std::vector<std::string>{"1:2"}, take(UMenuMessages::REQ_SCROLL_BACK));

    // A command mails the menu with its type.
    entry->OnCommand(MenuCommand_Mouse, 0);
    // The command is posted as mail and not sent as a request, so nothing is recorded until the
    // mail is delivered.
    m_pParent->DeliverMail();
    EXPECT_EQ(std::vector<std::string>{"2:" + me}, take(UMenuMessages::MAIL_OPERATED));
}

TEST_F(MenuWidgetTest, EntryMouseHandling)
{
    // Declared before the logger, which is given its address: locals are destroyed in reverse
    // order, so the list outlives the logger.
    std::vector<std::string> logged;
    UGuiLoggerTestAccess logger(&logged);
    m_Del.Add(5, "Five");
    auto* entry = new MenuTestEntry(m_pParent, 5, &m_Del);
    entry->SetPosi(10, 10);
    entry->Show();
    // Counts the requests to become current since the last call and clears the parent's record, so
    // each check below sees only its own step.
    const auto become = [this] {
        const size_t n = m_pParent->EventsOf(UMenuMessages::REQ_BECOME_CURRENT).size();
        m_pParent->Clear();
        return n;
    };
    UMessage at = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, 20, 15);
    // A press does three things at once: it asks to become current, sets the left-button flag and
    // sinks the entry.
    entry->MouseLBDown(&at);
    EXPECT_EQ(1u, become());
    EXPECT_TRUE(entry->BeMouseLBDown());
    EXPECT_EQ(UWidget::STATE_SINK, entry->GetWidgetState());
    entry->MouseLBUp(&at);
    EXPECT_FALSE(entry->BeMouseLBDown());
    // A release without a press before it. The first release has cleared the flag, so this one
    // must not write a second log line.
    entry->MouseLBUp(&at);
    ASSERT_EQ(1u, logged.size()) << "one log line for one press";
    EXPECT_NE(std::string::npos, logged[0].find("Menu Select"));
    EXPECT_NE(std::string::npos, logged[0].find("Five"));
    // The parent only records the request and does not carry it out, so the test makes the entry
    // current itself.
    entry->SetCurrent(true);
    entry->MouseLBDown(&at);
    EXPECT_EQ(0u, become()) << "the current entry does not ask again";
    // The right button differs from the left: it asks on the press and again on the release, even
    // though the entry is already current.
    entry->MouseRBDown(&at);
    EXPECT_EQ(1u, become());
    EXPECT_TRUE(entry->BeMouseRBDown());
    entry->MouseRBUp(&at);
    EXPECT_EQ(1u, become());
    // One line from the left click and one from the right click.
    EXPECT_EQ(2u, logged.size());
    // Leaving clears both buttons: a release then logs nothing.
    entry->MouseRBDown(&at);
    entry->MouseLBDown(&at);
    // Cleared here so that the request checked below can only come from the mouse leaving.
    m_pParent->Clear();
    entry->OnMouseOut();
    EXPECT_FALSE(entry->IsSink());
    ASSERT_EQ(1u, m_pParent->EventsOf(UMenuMessages::REQ_MOUSE_LEFT).size());
    EXPECT_EQ(MeAddress(entry), m_pParent->EventsOf(UMenuMessages::REQ_MOUSE_LEFT)[0].lParam);
    entry->MouseRBUp(&at);
    entry->MouseLBUp(&at);
    EXPECT_EQ(2u, logged.size());
    m_pParent->Clear();

    // Mouse-in asks to become current unless the element state is 0.
    UMessage in = WidgetMessages::Mouse(MSG_MOUSE_MOVE, 20, 15);
    entry->OnMouseIn(&in);
    EXPECT_EQ(1u, become());
    // The state stays 0 for the rest of the test. It holds back the request on mouse-in, but not
    // the one on a move, as the last check shows.
    entry->SetState(0);
    entry->OnMouseIn(&in);
    EXPECT_EQ(0u, become());
    // A move asks when it is not where the cursor is.
    UCursor* cursor = m_pScreen->GetCursor();
    cursor->SetPosi(20, 15);
    entry->MouseMove(&in);
    EXPECT_EQ(0u, become());
    // One pixel to the right of the cursor's (20, 15) is enough to count as a real move.
    UMessage elsewhere = WidgetMessages::Mouse(MSG_MOUSE_MOVE, 21, 15);
    entry->MouseMove(&elsewhere);
    EXPECT_EQ(1u, become());
}

TEST_F(MenuWidgetTest, EntryEncoderSwitchAndRotation)
{
    m_Del.Add(5, "Five");
    auto* entry = new MeHookEntry(m_pParent, 5, &m_Del);
    entry->Show();
    // Stands in for the manager that knows whether the system menu is shown; m_Shown is switched
    // on only for the last press.
    MenuResManagerStub manager;
    UMessage rotation = WidgetMessages::EncoderRotation(2, 3);
    UMessage press = WidgetMessages::EncoderSwitch();
    entry->HandleMessage(&rotation);
    entry->HandleMessage(&press);
    // Rotation reaches the entry although it is not current. The notes are read before
    // SetCurrent(), which would add one of its own.
    EXPECT_EQ(std::vector<std::string>{"rotation 3"}, entry->hooks);
    EXPECT_TRUE(entry->m_Commands.empty()) << "the switch reaches the current entry only";
    entry->SetCurrent(true);
    entry->HandleMessage(&press);
    EXPECT_TRUE(entry->m_Commands.empty()) << "the system menu is not shown";
    manager.m_Shown = true;
    // The switch needs both conditions, current and system menu shown, and turns into one command
    // of the encoder type.
    entry->HandleMessage(&press);
    EXPECT_EQ(std::vector<int>{MenuCommand_Encoder}, entry->m_Commands);
}

TEST_F(MenuWidgetTest, EntryPublishedMessages)
{
    m_Del.Add(5, "Five");
    auto* entry = new MeHookEntry(m_pParent, 5, &m_Del);
    entry->Show();
    entry->hooks.clear();
    // Function 5 has two records that disagree. The false one comes first and must win; the record
    // for function 4 belongs to another entry.
    UFuncEnState states[] = {{4, true}, {5, false}, {5, true}};
    // wParam holds the number of records and lParam the address of the array. The message points
    // at the local array itself, so the change to states[1] below is seen when the same message is
    // handled again.
    UMessage enable = WidgetMessages::Make(UMenuMessages::PUB_ENABLE_STATES, 3, MeAddress(states));
    entry->OnMenuMessage(&enable);
    EXPECT_FALSE(entry->IsUsable()) << "the first record of the entry's function counts";
    states[1].enabled = true;
    entry->OnMenuMessage(&enable);
    EXPECT_TRUE(entry->IsUsable());

    UMessage on = WidgetMessages::Make(UMenuMessages::PUB_SYSMENU_ONOFF, 0, 1);
    UMessage off = WidgetMessages::Make(UMenuMessages::PUB_SYSMENU_ONOFF, 0, 0);
    entry->OnMenuMessage(&on);
    entry->OnMenuMessage(&off);
    UMessage snapping = WidgetMessages::Make(UMenuMessages::PUB_CURSOR_SNAPPING, 0, 1);
    entry->OnMenuMessage(&snapping);
    EXPECT_TRUE(entry->IsCursorSnapping());
    // The function id is passed by address as a 64-bit number. The entry compares it with its own
    // id and ignores the reset meant for 6.
    int64_t other = 6;
    int64_t mine = 5;
    UMessage resetOther = WidgetMessages::Make(UMenuMessages::PUB_RESET_FROM_DATA, 0, MeAddress(&other));
    UMessage resetMine = WidgetMessages::Make(UMenuMessages::PUB_RESET_FROM_DATA, 0, MeAddress(&mine));
    entry->OnMenuMessage(&resetOther);
    entry->OnMenuMessage(&resetMine);
    // The order matches the messages. Neither the cursor snapping nor the reset for function 6
    // leaves a note.
    EXPECT_EQ((std::vector<std::string>{"on", "off", "reset"}), entry->hooks);

    entry->SetFuncDel(nullptr);
    // Set to false so that a record applied by mistake would show: the entry must stay usable and
    // only report the missing delegate.
    states[1].enabled = false;
    entry->OnMenuMessage(&enable);
    EXPECT_TRUE(entry->IsUsable());
    EXPECT_EQ(std::vector<std::string>{"m_pFuncDel"}, Checks());
}

TEST_F(MenuWidgetTest, EntrySingleListsAndCurrentState)
{
    // The entries live on the stack and the list holds plain pointers, so inserting and removing
    // must only change the list and never delete an entry.
    MeHookEntry a(nullptr, 1, &m_Del);
    MenuTestEntry b(nullptr, 2, &m_Del);
    MenuTestEntry c(nullptr, 3, &m_Del);
    MenuTestEntry outside(nullptr, 4, &m_Del);
    UMenuElement::ElementList list{&a, &c};
    // The first id and the entry it is called on give the anchor; the new entry goes after or
    // before it. Here 2 goes behind 1, and below 5 goes in front of 3.
    a.InsertSingleMenuItem(1, &b, list, InsertPosi_After);
    EXPECT_EQ((std::vector<int64_t>{1, 2, 3}), Ids(list));
    MenuTestEntry d(nullptr, 5, &m_Del);
    c.InsertSingleMenuItem(3, &d, list, InsertPosi_Before);
    EXPECT_EQ((std::vector<int64_t>{1, 2, 5, 3}), Ids(list));
    MenuTestEntry e(nullptr, 6, &m_Del);
    outside.InsertSingleMenuItem(4, &e, list, InsertPosi_Before);
    EXPECT_EQ((std::vector<int64_t>{1, 2, 5, 3, 6}), Ids(list)) << "an entry not in the list adds at the end";
    // Removal returns the entry that followed the removed one: 5 stood behind 2. Removing the last
    // entry gives nullptr, and so does an entry that is not in the list, so the result alone does
    // not tell these two apart.
    EXPECT_EQ(&d, b.RemoveSingleMenuItem(2, list));
    EXPECT_EQ(nullptr, e.RemoveSingleMenuItem(6, list));
    EXPECT_EQ(nullptr, outside.RemoveSingleMenuItem(4, list));
    EXPECT_EQ((std::vector<int64_t>{1, 5, 3}), Ids(list));

    EXPECT_TRUE(a.SetCurrent(true));
    // The result says whether the state changed. A repeated call returns false and skips the hook,
    // hence two notes for three calls.
    EXPECT_FALSE(a.SetCurrent(true));
    EXPECT_TRUE(a.SetCurrent(false));
    EXPECT_EQ((std::vector<std::string>{"current", "not current"}), a.hooks);
}

// The sub-menu arrow: drawn in the state's colour, in the disabled colour
// whatever the state when the sub-menu has no entries.
TEST_F(MenuWidgetTest, ArrowColoursOfASubMenu)
{
    UColorGroup colours;
    // One distinct value per state, so a wrong lookup cannot pass by chance.
    colours.SetSysColor("MENUITEMELEM_NORMAL_FONT", 0x111111);
    colours.SetSysColor("MENUITEMELEM_FLOAT_FONT", 0x222222);
    colours.SetSysColor("WIDGET_DISABLE_FONT", 0x333333);
    colours.SetSysColor("MENUITEMELEM_SINK_FONT", 0x444444);
    // The colour group is global and points at a local object while the test runs; the old one
    // must be back before that object goes out of scope.
    UColorGroup* saved = RudevUrudev::GetImgColorGroup();
    RudevUrudev::SetImgColorGroup(&colours);

    UCascadingMenuData full;
    full.SetBodySpec(Entries({1, 2}));
    UCascadingMenuData empty;
    auto* withEntries = new MenuTestEntry(m_pParent, 5, &m_Del);
    auto* withoutEntries = new MenuTestEntry(m_pParent, 6, &m_Del);
    withEntries->Show();
    withoutEntries->Show();
    // Called before sub-menus are enabled, this builds no arrow, so the call is repeated once they
    // are.
    withEntries->InitSubMenu(&full);
    EXPECT_EQ(nullptr, withEntries->GetArrow()) << "sub-menus are not enabled";
    for (MenuTestEntry* entry : {withEntries, withoutEntries})
        entry->EnableSubMenu(true);
    withEntries->InitSubMenu(&full);
    withoutEntries->InitSubMenu(&empty);
    EXPECT_FALSE(withEntries->IsSubMenuEmpty());
    EXPECT_TRUE(withoutEntries->IsSubMenuEmpty());
    ASSERT_NE(nullptr, withEntries->GetSubMenuData());
    // The entry holds a data object of its own, not the one passed in, but with the same two
    // children.
    EXPECT_NE(&full, withEntries->GetSubMenuData());
    EXPECT_EQ(2, withEntries->GetSubMenuData()->GetBodySpec()->GetChildCount());
    ASSERT_NE(nullptr, withEntries->GetArrow());
    ASSERT_NE(nullptr, withoutEntries->GetArrow());
    // The arrow is 16 pixels square, 4 pixels from the right edge and centred in height. The
    // difference to the entry's own position keeps the check free of where the entry stands.
    EXPECT_EQ(kItemWidth - 16 - 4, withEntries->GetArrow()->GetPosi()->GetX() - withEntries->GetPosi()->GetX());
    EXPECT_EQ((kItemHeight - 16) / 2, withEntries->GetArrow()->GetPosi()->GetY() - withEntries->GetPosi()->GetY());

    struct Case
    {
        bool mouse;
        bool pressed;
        unsigned colour;
    };
    const Case cases[] = {{false, false, 0x111111}, {true, false, 0x222222}, {true, true, 0x444444}};
    for (const Case& c : cases)
    {
        for (MenuTestEntry* entry : {withEntries, withoutEntries})
        {
            entry->SetHasMouse(c.mouse);
            entry->SetMouseDown(c.pressed, false);
            entry->UpdateArrowColor();
        }
        // The mask keeps the three colour bytes, because the pen's value also has its top byte in
        // use.
        EXPECT_EQ(c.colour, withEntries->GetArrow()->PenColor() & 0xFFFFFFu);
        EXPECT_EQ(0x333333u, withoutEntries->GetArrow()->PenColor() & 0xFFFFFFu);
    }
    // The last row left the entry pressed with the mouse in it, so this also shows that the
    // disabled colour wins over the sink colour.
    withEntries->SetEnable(false);
    withEntries->UpdateArrowColor();
    EXPECT_EQ(0x333333u, withEntries->GetArrow()->PenColor() & 0xFFFFFFu) << "the pattern's pen is opaque";
    RudevUrudev::SetImgColorGroup(saved);
}

// Four samples: the cursor takes the mouse's x and the truncated mean of
// the last four y positions (their sum as a 16-bit number) + 0.25.
TEST_F(MenuWidgetTest, CursorSnappingAveragesFourSamples)
{
    ScreenCursorStub screen;
    // Sends one mouse move through the strategy and returns the x and y that the screen stub
    // received last.
    const auto moveTo = [&screen](UCursorMoveStrategy& strategy, short x, short y) {
        UMessage msg = WidgetMessages::Mouse(MSG_MOUSE_MOVE, x, y);
        strategy.MoveCursor(&msg, 0, 0);
        return screen.LastMove();
    };
    UCursorMoveStrategy4 four;
    // Fills all four y samples with 101. The x of 7 leaves no trace: the next result takes the
    // mouse's 12.
    four.SetSamples(7, 101);
    EXPECT_EQ((std::vector<int>{12, 103}), moveTo(four, 12, 110)) << "trunc((3 x 101 + 110) x 0.25 + 0.25) = 103";
    EXPECT_EQ((std::vector<int>{13, 105}), moveTo(four, 13, 110)) << "(2 x 101 + 2 x 110) / 4 + 0.25 = 105.75";
    EXPECT_EQ((std::vector<int>{14, 108}), moveTo(four, 14, 110)) << "(101 + 3 x 110) / 4 + 0.25 = 108";
    EXPECT_EQ((std::vector<int>{15, 110}), moveTo(four, 15, 110));
    // The sum wraps: 40000 - 65536 = -25536, a quarter of it is -6384, plus 0.25 is -6383.75,
    // which is cut to -6383.
    four.SetSamples(0, 10000);
    EXPECT_EQ((std::vector<int>{1, -6383}), moveTo(four, 1, 10000)) << "40000 as 16 bits is -25536";
    four.SetSamples(0, -3);
    // The cut goes towards zero, so a mouse resting at -3 puts the cursor at -2.
    EXPECT_EQ((std::vector<int>{1, -2}), moveTo(four, 1, -3)) << "-12 x 0.25 + 0.25 = -2.75";
    // The samples keep the mouse's y and not the averaged result, so the result does not feed back
    // into the next mean.
    EXPECT_EQ((std::vector<int16_t>{-3, -3, -3, -3}),
              std::vector<int16_t>(four.GetYSamples(), four.GetYSamples() + 4));

    // The base strategy passes the position on without averaging; like the other it reaches the
    // screen as a message.
    UCursorMoveStrategy plain;
    EXPECT_EQ((std::vector<int>{40, 50}), moveTo(plain, 40, 50));
    EXPECT_EQ(UMenuMessages::MSG_MOVE_CURSOR, screen.m_Received.back().message);
}

// On entering an entry with snapping on, the cursor goes to the entry's
// centre line and the four samples start there.
TEST_F(MenuWidgetTest, SnappingEntriesPutTheCursorOnTheirCentreLine)
{
    UCursor* cursor = m_pScreen->GetCursor();
    ScreenCursorStub screen(cursor);
    UCursorMoveStrategy* saved = UMenuItemElem::sp_CursorMoveStrategy;
    // This instance is shared, so its samples may come from earlier use; entering the entry has to
    // overwrite all four.
    UCursorMoveStrategy4* four = UCursorMoveStrategy4::Instance();
    UMenuItemElem::sp_CursorMoveStrategy = four;

    auto* entry = new MenuTestEntry(m_pParent, 5, &m_Del);
    entry->SetPosi(10, 40);
    entry->Show();
    UMessage snapping = WidgetMessages::Make(UMenuMessages::PUB_CURSOR_SNAPPING, 0, 1);
    entry->OnMenuMessage(&snapping);
    cursor->SetPosi(30, 43);
    UMessage in = WidgetMessages::Mouse(MSG_MOUSE_MOVE, 30, 43);
    entry->OnMouseIn(&in);
    ASSERT_FALSE(screen.m_Received.empty());
    // The mouse's x of 30 is kept and only y changes, from 43 to the centre line.
    EXPECT_EQ(UCursorMoveStrategy::CursorLParam(30, 40 + kItemHeight / 2), screen.m_Received.back().lParam);
    EXPECT_EQ((std::vector<int16_t>(4, 40 + kItemHeight / 2)),
              std::vector<int16_t>(four->GetYSamples(), four->GetYSamples() + 4));

    // Moves go through the strategy.
    screen.m_Received.clear();
    UMessage move = WidgetMessages::Mouse(MSG_MOUSE_MOVE, 32, 54);
    entry->MouseMove(&move);
    ASSERT_EQ(1u, screen.m_Received.size());
    EXPECT_EQ(UCursorMoveStrategy::CursorLParam(32, static_cast<short>((3 * 50 + 54) * 0.25 + 0.25)),
              screen.m_Received.back().lParam);

    // Outside the entry's exposed region nothing moves.
    screen.m_Received.clear();
    // The message still says (30, 43), inside the entry. The position of the cursor itself
    // decides, and x = 500 lies outside.
    cursor->SetPosi(500, 43);
    entry->OnMouseIn(&in);
    EXPECT_TRUE(screen.m_Received.empty());
    UMenuItemElem::sp_CursorMoveStrategy = saved;
}

TEST_F(MenuWidgetTest, VisitorsAndTheCheckStrategyAskTheElement)
{
    class MeVisits : public UMenuElementVistor
    {
    public:
        using UMenuElementVistor::UMenuElementVistor;
        void VisitUWidget(UWidget*) override { seen.push_back("widget"); }
        void VisitUObject(UObject*) override { seen.push_back("object"); }
        std::vector<std::string> seen;
    };
    MenuTestEntry entry(nullptr, 5, &m_Del);
    UMessage msg = WidgetMessages::Make(UMenuMessages::PUB_SELECT_STATES, 0, 0);
    MeVisits visitor(&msg);
    // Accept() hands the visitor's message to the entry, which notes it in m_Handed, and also
    // visits the entry as its base types, widget before object.
    entry.Accept(visitor);
    EXPECT_EQ(std::vector<int>{UMenuMessages::PUB_SELECT_STATES}, entry.m_Handed);
    EXPECT_EQ((std::vector<std::string>{"widget", "object"}), visitor.seen);
    UCheckMenuElemStrategy check;
    EXPECT_EQ(&entry, check.CheckMenuElem(&entry, 5));
    EXPECT_EQ(nullptr, check.CheckMenuElem(&entry, 6));
    // A null element is allowed and simply does not match.
    EXPECT_EQ(nullptr, check.CheckMenuElem(nullptr, 5));
}
