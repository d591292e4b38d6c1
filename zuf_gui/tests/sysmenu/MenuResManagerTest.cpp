// The menu resource manager: who shows the system menu as applicants
// capture, release, abdicate and regain it (against a model of the
// arbitration), the suspend and resume notices, appointed and remembered
// items, tail navigation entries, the keeper, pinning, context questions,
// inserts and removals, open and close notices, and the mended requests.

#include "SysMenuTestSupport.h"

#include "MenuItemResUserInfo.h"
#include "UCmdSelectableItemData.h"
#include "UCursorMoveStrategy4.h"
#include "UMenuItemElem.h"
#include "USysMenuOnOffStrategy.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Describe uses these values as indexes into its table of words, so a new operation or another
// order has to be matched there.
enum class Op
{
    Capture,
    Release,
    Abdicate,
    Regain,
};

// One scripted action. The field who is an index into the fixture's three applicants, and priority
// has an effect for a capture only; the other operations carry 0 there.
struct Step
{
    Op op;
    int who;
    int priority;
};

// The arbitration as the rules say it, kept apart from the manager: the
// candidates by priority, a newcomer before the first one of equal or
// lower priority; the user is the first that did not abdicate; a regain
// goes first when it is at least as strong as the user.
class ArbitrationModel
{
public:
    // Plays one step on the candidate list. Steps that make no sense, such as a release by someone
    // who is not a candidate, leave the list as it was.
    void Apply(const Step& s)
    {
        auto it = Find(s.who);
        switch (s.op)
        {
        case Op::Capture:
        {
            // A second capture by the same applicant replaces its first, so each applicant is in
            // the list once at most. The place for the new entry is searched after the erase,
            // because the erase makes earlier iterators invalid.
            if (it != m_List.end())
                m_List.erase(it);
            // With candidates at 4, 3 and 1, a newcomer at 3 goes between the 4 and the old 3. If
            // nobody is equal or weaker, the search ends at the end of the list and the newcomer
            // goes last.
            auto at = std::find_if(m_List.begin(), m_List.end(), [&](const Entry& e) { return e.priority <= s.priority; });
            // The new entry starts with refused set to false, so capturing again also undoes an
            // earlier abdication.
            m_List.insert(at, {s.who, s.priority, false});
            break;
        }
        case Op::Release:
            if (it != m_List.end())
                m_List.erase(it);
            break;
        case Op::Abdicate:
            // A candidate that is only waiting can abdicate too; it keeps its place in the list
            // but is passed over when the user is chosen.
            if (it != m_List.end() && User() != -1)
                it->refused = true;
            break;
        case Op::Regain:
        {
            // When all candidates have abdicated there is no user to compare with, and the regain
            // has no effect: the mark stays set.
            if (it == m_List.end() || User() == -1)
                break;
            // The user's priority is read before the mark is cleared. Cleared first, the regaining
            // entry could itself be the first that did not abdicate, and it would be compared with
            // its own priority.
            const int userPriority = Find(User())->priority;
            // The mark goes even if the entry is too weak to move, so it can become the user later
            // from the place it has.
            it->refused = false;
            if (it->priority >= userPriority)
            {
                // The entry is copied because the erase invalidates the iterator. Moving to the
                // front can leave the list out of priority order: a regained 3 may stand ahead of
                // a 4 that is still refused.
                const Entry moved = *it;
                m_List.erase(it);
                m_List.insert(m_List.begin(), moved);
            }
            break;
        }
        }
    }
    // The answer -1 stands both for an empty list and for a list in which everybody has abdicated.
    int User() const
    {
        for (const Entry& e : m_List)
            if (!e.refused)
                return e.who;
        return -1;
    }

private:
    struct Entry
    {
        int who;
        int priority;
        bool refused;
    };
    std::vector<Entry>::iterator Find(int who)
    {
        return std::find_if(m_List.begin(), m_List.end(), [&](const Entry& e) { return e.who == who; });
    }
    std::vector<Entry> m_List;
};

// Holds three applicants with one menu each, so that the ids on display tell whose menu is shown.
class MenuResManagerTest : public SysMenuTest
{
protected:
    void SetUp() override
    {
        SysMenuTest::SetUp();
        for (int i = 0; i < 3; ++i)
        {
            m_Users[i] = MakeApplicant();
            // The ids are set apart by hundreds: applicant 0 has 101 and 102, applicant 1 has 201
            // and 202, applicant 2 has 301 and 302. MenuOfUser computes the same numbers.
            const int64_t base = 100 * (i + 1);
            m_Menus[i] = MenuOf({base + 1, base + 2});
        }
    }
    // Sends the same step to the real applicant that ArbitrationModel::Apply plays on its list, so
    // both sides see one script.
    void Run(const Step& s)
    {
        UMenuResApplicant* a = m_Users[s.who];
        switch (s.op)
        {
        case Op::Capture:
            a->CaptureMenuResEx(m_Menus[s.who], static_cast<ResApplicantPRI>(s.priority));
            break;
        case Op::Release:
            a->ReleaseRes();
            break;
        case Op::Abdicate:
            a->AbdicateRes();
            break;
        case Op::Regain:
            a->RegainRes(false);
            break;
        }
    }
    // Turns the model's answer into the captions to expect; -1 gives an empty list, which is what
    // Shown must return without a user.
    std::vector<std::string> MenuOfUser(int who) const
    {
        if (who < 0)
            return {};
        const int64_t base = 100 * (who + 1);
        return Captions({base + 1, base + 2});
    }
    static std::string Describe(const Step& s)
    {
        const char* ops[] = {"capture", "release", "abdicate", "regain"};
        return std::string(ops[static_cast<int>(s.op)]) + " by " + std::to_string(s.who) + " at " +
               std::to_string(s.priority);
    }

    UMenuResApplicant* m_Users[3] = {};
    UCascadingMenuData* m_Menus[3] = {};
};
} // namespace

TEST_F(MenuResManagerTest, TheMenuOnDisplayIsTheDataOfTheUserTheArbitrationChooses)
{
    // In the third script applicants 0 and 1 capture at 2 and applicant 2 at 1, so 1 shows first.
    // After both abdications the weak 2 shows. Then 1 regains (2 against 1), 0 regains (2 against
    // 2, equal is enough), and the two releases bring back 1 and then 2.
    const std::vector<std::vector<Step>> scripts = {
        // Priorities rising, then released from the top.
        {{Op::Capture, 0, 0}, {Op::Capture, 1, 2}, {Op::Capture, 2, 4}, {Op::Release, 2, 0}, {Op::Release, 1, 0},
         {Op::Release, 0, 0}},
        // A weaker newcomer waits; equal priority goes first.
        {{Op::Capture, 0, 3}, {Op::Capture, 1, 1}, {Op::Capture, 2, 3}, {Op::Release, 0, 0}, {Op::Release, 2, 0},
         {Op::Capture, 0, 0}, {Op::Release, 1, 0}},
        // Abdication lets the next one show; regain takes it back.
        {{Op::Capture, 0, 2}, {Op::Capture, 1, 2}, {Op::Capture, 2, 1}, {Op::Abdicate, 1, 0}, {Op::Abdicate, 0, 0},
         {Op::Regain, 1, 0}, {Op::Regain, 0, 0}, {Op::Release, 0, 0}, {Op::Release, 1, 0}},
        // A weaker regain stays behind; a capture again moves by priority.
        {{Op::Capture, 0, 4}, {Op::Capture, 1, 0}, {Op::Abdicate, 0, 0}, {Op::Capture, 2, 3}, {Op::Regain, 0, 0},
         {Op::Capture, 1, 4}, {Op::Release, 1, 0}, {Op::Release, 0, 0}, {Op::Release, 2, 0}},
    };
    for (size_t n = 0; n < scripts.size(); ++n)
    {
        ArbitrationModel model;
        for (const Step& s : scripts[n])
        {
            Run(s);
            model.Apply(s);
            // The comparison runs after every step and not just at the end, so a wrong choice is
            // reported at the step that caused it.
            EXPECT_EQ(Shown(), MenuOfUser(model.User())) << "script " << n << " after " << Describe(s);
            if (model.User() == -1)
            {
                EXPECT_EQ(Manager()->GetMenuWidget(), nullptr) << "no user, no widget";
                EXPECT_EQ(Manager()->GetCurMenuData(), nullptr);
            }
        }
        // Some scripts end with a candidate left, for example applicant 2 in the third one. The
        // next script starts with a fresh model, so the manager has to be emptied as well.
        // Releasing an applicant that holds nothing is allowed and leaves no failed check.
        for (UMenuResApplicant* a : m_Users)
            a->ReleaseRes();
    }
    EXPECT_TRUE(Checks().empty());
}

TEST_F(MenuResManagerTest, TheDisplacedUserIsSuspendedAndResumedWithItsOwnMenu)
{
    // The return value tells the caller whether its menu shows now: SHORTLY for the one that
    // becomes the user, NOT_SHORTLY for one that has to wait.
    EXPECT_EQ(m_Users[0]->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL), SHORTLY);
    // The pointer is kept to compare it after the next change of user.
    UCascadingMenu* widget = Widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetId(), UMenuResManager::ID_SYSTEM_MENU);
    EXPECT_EQ(widget->Parent(), static_cast<UObjectData*>(RudevUrudev::GetSysLayer()));
    EXPECT_EQ(m_Users[1]->CaptureMenuResEx(m_Menus[1], PRIORITY_LOW), NOT_SHORTLY);
    EXPECT_EQ(Shown(), Captions({101, 102})) << "a weaker capture leaves the menu";
    EXPECT_TRUE(ContextOf(m_Users[1])->notices.empty());
    // The list is emptied so that the notices expected below are only those caused by the stronger
    // capture and its release.
    ContextOf(m_Users[0])->notices.clear();

    EXPECT_EQ(m_Users[2]->CaptureMenuResEx(m_Menus[2], PRIORITY_HIGH), SHORTLY);
    EXPECT_EQ(Shown(), Captions({301, 302}));
    EXPECT_EQ(Widget(), widget) << "the widget is rebuilt, not made again";
    EXPECT_EQ(ContextOf(m_Users[0])->notices, std::vector<int>{MSG_RES_SUSPENDED});
    // The displaced applicant stays a candidate and waits; it needs no second capture to come
    // back.
    EXPECT_EQ(m_Users[0]->CapturingResStatus(), RES_WAITING);

    // The caller's data may go: the manager showed its own copy.
    m_Menus[0]->GetBodySpec()->Clear();
    // Applicant 0 at normal priority stands before applicant 1 at low, so the release gives the
    // menu back to 0.
    m_Users[2]->ReleaseRes();
    EXPECT_EQ(Shown(), Captions({101, 102}));
    EXPECT_EQ(ContextOf(m_Users[0])->notices, (std::vector<int>{MSG_RES_SUSPENDED, MSG_RES_RESUMED}));
    EXPECT_TRUE(ContextOf(m_Users[1])->notices.empty()) << "the waiting user was never displaced";

    // A change from the user rebuilds; one from a waiting user is kept
    // for later.
    m_Users[0]->ChangeMenuEx(MenuOf({111}));
    EXPECT_EQ(Shown(), Captions({111}));
    // The new data replaces what the manager keeps for the waiting applicant, so 222 shows as soon
    // as that one becomes the user, not the 201 and 202 of its capture.
    m_Users[1]->ChangeMenuEx(MenuOf({222}));
    EXPECT_EQ(Shown(), Captions({111}));
    m_Users[0]->ReleaseRes();
    EXPECT_EQ(Shown(), Captions({222}));
    EXPECT_TRUE(Checks().empty());
}

TEST_F(MenuResManagerTest, AChangeWithoutDataIsReportedAndChangesNothing)
{
    m_Users[0]->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL);
    // Null data must not reach the stored menu: the check named below is reported, and the display
    // as well as the kept data stay as they were.
    m_Users[0]->ChangeMenuEx(nullptr);
    EXPECT_EQ(Shown(), Captions({101, 102}));
    ASSERT_NE(Manager()->CurrentUserInfo(), nullptr);
    EXPECT_NE(Manager()->CurrentUserInfo()->m_pMenuData, nullptr);
    EXPECT_EQ(Checks(), std::vector<std::string>{"requester->m_pMenuData"});
}

TEST_F(MenuResManagerTest, AppointedAndRememberedItemsBecomeCurrent)
{
    UMenuResApplicant* a = m_Users[0];
    // The last argument is the key under which the manager remembers the entry operated last in
    // this menu.
    UCascadingMenuData* keyed = MenuOf({41, 42, 43}, 7);
    a->CaptureMenuResEx(keyed, PRIORITY_NORMAL, 42);
    ASSERT_NE(Widget(), nullptr);
    // The menu is still closed after the capture, so the appointed entry is only noted; the
    // opening applies it and clears the mark.
    EXPECT_TRUE(Manager()->CurrentUserInfo()->mAppointedPending);
    Open(true);
    EXPECT_EQ(Current(Widget()), 42) << "the appointed item on opening";
    EXPECT_FALSE(Manager()->CurrentUserInfo()->mAppointedPending) << "applied once";

    // The entry operated last is remembered under the menu's key at the
    // next rebuild and chosen again.
    UMenuElement* entry = Entry(Widget(), 43);
    ASSERT_NE(entry, nullptr);
    // The message carries the address of the entry, so it must be handled while the entry still
    // exists, before the rebuild that follows.
    UChildMessage operated{-1, UMenuMessages::MAIL_OPERATED, 2, static_cast<long long>(reinterpret_cast<intptr_t>(entry)), 0};
    Widget()->HandleChildMessage(&operated);
    a->ChangeMenuEx(keyed);
    // The map goes from menu key to entry id: 7 leads to 43. It is filled by the rebuild and not
    // by the operation itself.
    EXPECT_EQ(Manager()->GetLastItems().at(7), 43);
    // Without a current entry, the next opening has to take 43 from the remembered ids and cannot
    // pass by finding it still chosen.
    Widget()->SetCurMenuItem(nullptr);
    Open(false);
    Open(true);
    EXPECT_EQ(Current(Widget()), 43);
    Send(UMenuResManager::MSG_FORGET_LAST_ITEMS, 0, 0);
    EXPECT_TRUE(Manager()->GetLastItems().empty());

    // While closed a scroll request waits for the next opening; the mirror
    // is asked all the same (nobody answers it yet).
    Open(false);
    // The request changes the appointed entry in the stored user info and sets the pending mark
    // again; the next opening applies it as it did with 42.
    a->ScrollToAppointedMenuItem(41, false);
    EXPECT_EQ(Manager()->CurrentUserInfo()->mAppointedItemId, 41);
    EXPECT_TRUE(Manager()->CurrentUserInfo()->mAppointedPending);
    Open(true);
    EXPECT_EQ(Current(Widget()), 41);
    // Applicant 1 never captured the menu, so its request is dropped although entry 43 exists in
    // the menu on display.
    m_Users[1]->ScrollToAppointedMenuItem(43, false);
    EXPECT_EQ(Current(Widget()), 41) << "only the user scrolls";
    EXPECT_TRUE(Checks().empty());
}

TEST_F(MenuResManagerTest, OpeningAndClosingTellTheUiCentreTheScreenAndSubscribers)
{
    PublishRecorder onOff({UMenuResManager::PUB_MENU_ON_OFF});
    // With no capture there is no widget, so opening must change no state and send nothing,
    // neither to the UI centre nor to subscribers.
    Open(true);
    EXPECT_TRUE(m_pUiCentre->m_Received.empty()) << "nothing opens without a widget";
    EXPECT_FALSE(Manager()->IsMenuOpened());

    m_Users[0]->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL);
    EXPECT_FALSE(Widget()->IsVisible()) << "a new menu starts closed";
    Open(true);
    EXPECT_TRUE(Widget()->IsVisible());
    Open(true);
    Open(false);
    EXPECT_FALSE(Widget()->IsVisible());
    // Closing also takes away the permission to be visible, not just the present visibility.
    EXPECT_FALSE(Widget()->GetCanBeVisible());

    ASSERT_EQ(m_pUiCentre->m_Received.size(), 2u) << "a second opening changes nothing";
    EXPECT_EQ(m_pUiCentre->m_Received[0].message, UMenuResManager::MSG_SET_FUNCS_OFF);
    // The two words differ in the bit 0x0100: it is clear on opening and set on closing, while the
    // low byte holds the count of one.
    EXPECT_EQ(m_pUiCentre->m_Received[0].wParam, 0x0001) << "one function, on";
    EXPECT_EQ(m_pUiCentre->m_Received[1].wParam, 0x0101) << "one function, off";
    EXPECT_EQ(m_pScreenRecorder->Messages(),
              (std::vector<int>{UMenuResManager::MSG_MENU_OPENED, UMenuResManager::MSG_MENU_CLOSED}));
    // Subscribers get one publication per real change, with 1 for open and 0 for closed in lParam;
    // the repeated opening adds none.
    ASSERT_EQ(onOff.m_Received.size(), 2u);
    EXPECT_EQ(onOff.m_Received[0].lParam, 1);
    EXPECT_EQ(onOff.m_Received[1].lParam, 0);

    // A rebuild of an open menu keeps it open.
    Open(true);
    // The rebuild replaces the entries while the open state belongs to the manager, so widget and
    // manager must still agree afterwards.
    m_Users[0]->ChangeMenuEx(MenuOf({7}));
    EXPECT_TRUE(Widget()->IsVisible());
    EXPECT_TRUE(Manager()->IsMenuOpened());
    // Destroying the widget leaves the applicant's capture alone.
    Send(UMenuResManager::MSG_DESTROY_WIDGET, 0, 0);
    EXPECT_EQ(Manager()->GetMenuWidget(), nullptr);
    EXPECT_NE(Manager()->GetCurMenuData(), nullptr) << "the displayed data stays";
}

TEST_F(MenuResManagerTest, TheUiCentreGetsTheMenuFunction)
{
    // The function id travels by address: the recorder reads it at once.
    class FuncReader : public UObject
    {
    public:
        // The reader takes the id of the UI centre so that the manager's messages reach it.
        FuncReader() : UObject(nullptr, UMenuResManager::ID_UI_CENTRE) {}
        void HandleSyncMessage(UMessage* msg) override
        {
            // The number is copied at once because lParam holds only its address, and the storage
            // behind it belongs to the sender.
            ids.push_back(*reinterpret_cast<const int*>(static_cast<intptr_t>(msg->LParam)));
        }
        std::vector<int> ids;
    };
    // The fixture's recorder uses the same id, so it has to go before the reader is made.
    m_pUiCentre.reset();
    FuncReader reader;
    m_Users[0]->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL);
    Open(true);
    Open(false);
    // Opening and closing name the same function, so the receiver must tell them apart by wParam.
    EXPECT_EQ(reader.ids, (std::vector<int>{32782, 32782}));
}

TEST_F(MenuResManagerTest, TheKeeperAndPinningKeepTheMenuOpen)
{
    // The keeper is asked before the menu hides: the answer 0 forbids it and 1 allows it. The test
    // switches m_Answer to go from one case to the other.
    IdRecorder keeper(0x1A51, 0);
    m_Users[0]->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL);
    Open(true);
    Send(UMenuResManager::MSG_SET_KEEPER, 0, 0x1A51);
    EXPECT_EQ(Send(UMenuResManager::MSG_GET_KEEPER, 0, 0), 0x1A51);
    Open(false);
    EXPECT_TRUE(Manager()->IsMenuOpened()) << "the keeper answers 0: no hiding";
    keeper.m_Received.clear();
    Open(false);
    // The direct message with 0 asks for closing like Open(false), and the keeper's veto holds for
    // it too.
    Send(UMenuResManager::MSG_OPEN_CLOSE, 0, 0);
    m_Users[0]->ChangeMenuEx(MenuOf({5}));
    EXPECT_TRUE(Manager()->IsMenuOpened());
    bool toldAutoHide = false;
    for (const IdRecorder::Received& r : keeper.m_Received)
        toldAutoHide = toldAutoHide || r.message == UMenuResManager::MSG_NEW_MENU_DATA;
    EXPECT_TRUE(toldAutoHide) << "the keeper hears the auto-hide permission of every rebuild";

    // A closed menu is forced open after a rebuild while the keeper vetoes.
    keeper.m_Answer = 1;
    Open(false);
    EXPECT_FALSE(Manager()->IsMenuOpened());
    keeper.m_Answer = 0;
    // The veto also works the other way round: the menu was closed while the keeper allowed it,
    // and the rebuild under the new veto brings it up again.
    m_Users[0]->ChangeMenuEx(MenuOf({6}));
    EXPECT_TRUE(Manager()->IsMenuOpened());
    EXPECT_TRUE(Widget()->IsVisible());

    // Pinning blocks closing and tells the keeper and the widget.
    keeper.m_Answer = 1;
    keeper.m_Received.clear();
    // In this message wParam 4 sets the pin to lParam and 9 reads it back as the result; the menu
    // position message uses the same two codes.
    Send(UMenuResManager::MSG_PINNED, 4, 1);
    EXPECT_EQ(Send(UMenuResManager::MSG_PINNED, 9, 0), 1);
    // A pinned menu refuses the permission to hide by itself, so the answer goes to 0 and returns
    // to 1 once the pin is gone.
    EXPECT_EQ(Send(UMenuResManager::MSG_AUTO_HIDE_ALLOWED, 0, 0), 0);
    Open(false);
    EXPECT_TRUE(Manager()->IsMenuOpened()) << "pinned";
    ASSERT_FALSE(keeper.m_Received.empty());
    // The pin notice is expected as the first message, which works only because the list was
    // emptied just before pinning.
    EXPECT_EQ(keeper.m_Received[0].message, UMenuResManager::MSG_PINNED);
    EXPECT_EQ(keeper.m_Received[0].lParam, 1);
    Send(UMenuResManager::MSG_PINNED, 4, 0);
    EXPECT_EQ(Send(UMenuResManager::MSG_PINNED, 9, 0), 0);
    Open(false);
    EXPECT_FALSE(Manager()->IsMenuOpened());
    EXPECT_EQ(Send(UMenuResManager::MSG_AUTO_HIDE_ALLOWED, 0, 0), 1);
}

TEST_F(MenuResManagerTest, TheContextQuestionComparesTheUsersContextType)
{
    UMenuResApplicant* page = MakeApplicant("Page");
    page->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL);
    const std::string pageType = "Page";
    const std::string other = "Dialog";
    // A nonzero compare asks for the context type as well, and lParam then holds the address of
    // its text. The strings are locals of the test, so they outlive each synchronous call.
    const auto ask = [&](short compare, const std::string* type) {
        return Send(UMenuResManager::MSG_IS_MENU_SHOWN, compare,
                    type != nullptr ? static_cast<long long>(reinterpret_cast<intptr_t>(type->c_str())) : 0);
    };
    EXPECT_EQ(ask(0, nullptr), 0) << "closed";
    Open(true);
    EXPECT_EQ(ask(0, nullptr), 1);
    EXPECT_EQ(ask(1, &pageType), 1);
    EXPECT_EQ(ask(1, &other), 0) << "another context type, though visible";
    // A comparison without a type to compare with counts as no match, even though the menu is
    // open.
    EXPECT_EQ(ask(1, nullptr), 0);

    // A strategy that says the menu is not shown.
    class HiddenStrategy : public USysMenuOnOffStrategy
    {
    public:
        // The strategy has its own say in the answer: with this one in place an open menu is
        // reported as not shown.
        bool IsMenuShown(UGraphObject*) override { return false; }
    };
    Send(UMenuResManager::MSG_SET_STRATEGY, 0, static_cast<long long>(reinterpret_cast<intptr_t>(new HiddenStrategy)));
    EXPECT_EQ(ask(0, nullptr), 0);
}

TEST_F(MenuResManagerTest, ANullOnOffStrategyIsReportedAndTheOldOneStays)
{
    USysMenuOnOffStrategy* before = Manager()->GetOnOffStrategy();
    ASSERT_NE(before, nullptr);
    // The manager has to keep a usable strategy, since showing and hiding go through it; a null
    // one is therefore refused with a failed check.
    Send(UMenuResManager::MSG_SET_STRATEGY, 0, 0);
    EXPECT_EQ(Manager()->GetOnOffStrategy(), before);
    EXPECT_EQ(Checks(), std::vector<std::string>{"m_pMenuOnOffStrategy"});
    m_Users[0]->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL);
    Open(true);
    Open(false);
    EXPECT_FALSE(Widget()->IsVisible()) << "shows and hides still go through a strategy";
}

TEST_F(MenuResManagerTest, TheTailNavigationEntriesJoinACompatibleUsersTitle)
{
    // The navigation packages of two other menus, under keys 2 and 1.
    auto navi = [&](std::initializer_list<int64_t> ids) {
        auto* package = Entries(ids);
        return static_cast<long long>(reinterpret_cast<intptr_t>(package));
    };
    // The package under key 2 is sent before the one under key 1, so the ascending order expected
    // later cannot come from the order of arrival.
    Send(UMenuResManager::MSG_ADD_NAVI_ITEMS, 2, navi({21, 22}));
    Send(UMenuResManager::MSG_ADD_NAVI_ITEMS, 1, navi({11}));

    // Builds a menu with the given caption as its title. An index of -1 means that no navigation
    // entry is current; the header is attached before its mode is set.
    const auto titled = [&](const char* caption, int curIndex) {
        UCascadingMenuData* data = MenuOf({1, 2});
        auto* title = new UTitleData(caption);
        data->SetHeaderSpec(title);
        title->InitCurModeToPointNavigationItems(curIndex);
        return data;
    };
    // Reads the ids from the title of the data on display; a menu without a header or without a
    // navigation package gives an empty list.
    const auto naviIds = [&]() {
        std::vector<int64_t> ids;
        UTitleData* header = Manager()->GetCurMenuData()->GetHeaderSpec();
        UElemPackagetData* package = header != nullptr ? header->GetNaviPks() : nullptr;
        for (int i = 0; package != nullptr && i < package->GetChildCount(); ++i)
            ids.push_back(package->GetChildAt(i)->GetItemId());
        return ids;
    };

    UMenuResApplicant* plain = m_Users[0];
    // Applicant 0 keeps the default and is not compatible, so its title must stay free of the
    // shared entries.
    plain->CaptureMenuResEx(titled("Menu", -1), PRIORITY_NORMAL);
    EXPECT_TRUE(naviIds().empty()) << "not compatible: no tail entries";

    UMenuResApplicant* compatible = MakeApplicant();
    // The applicant is marked compatible before it captures, so its very first display already has
    // the tail entries. The high priority puts it ahead of the plain applicant.
    compatible->SetResCompatible(true);
    compatible->CaptureMenuResEx(titled("Menu", -1), PRIORITY_HIGH);
    EXPECT_EQ(naviIds(), (std::vector<int64_t>{11, 21, 22})) << "in ascending key order";

    // The entry named like the title itself goes; each entry is listed
    // once, though the previous title held them all.
    compatible->ChangeMenuEx(titled("E21", -1));
    EXPECT_EQ(naviIds(), (std::vector<int64_t>{11, 22}));
    compatible->ChangeMenuEx(titled("E22", -1));
    EXPECT_EQ(naviIds(), (std::vector<int64_t>{11, 21}));
    // The entry at the title's current index goes too: a title of its own
    // entry 31, current, is captioned after it.
    UCascadingMenuData* own = titled("Menu", -1);
    own->GetHeaderSpec()->ResetNaviItems(Entries({31}));
    // Index 0 makes entry 31 the current one, so it is dropped and only the three shared entries
    // are left.
    own->GetHeaderSpec()->InitCurModeToPointNavigationItems(0);
    compatible->ChangeMenuEx(own);
    EXPECT_EQ(naviIds(), (std::vector<int64_t>{11, 21, 22}));

    // A key added again replaces its package; removing refreshes.
    compatible->ChangeMenuEx(titled("Menu", -1));
    // The new package under key 1 takes the place of the old one: 12 stands where 11 was, and the
    // display follows without a new capture or change.
    Send(UMenuResManager::MSG_ADD_NAVI_ITEMS, 1, navi({12}));
    EXPECT_EQ(naviIds(), (std::vector<int64_t>{12, 21, 22}));
    Send(UMenuResManager::MSG_REMOVE_NAVI_ITEMS, 2, 0);
    EXPECT_EQ(naviIds(), (std::vector<int64_t>{12}));
    EXPECT_TRUE(Checks().empty());
    // Key 9 was never added. The removal reports a failed check and leaves the remaining package
    // and the display alone.
    Send(UMenuResManager::MSG_REMOVE_NAVI_ITEMS, 9, 0);
    EXPECT_EQ(Checks(), std::vector<std::string>{"it!=mTailNaviItems.end()"});
    EXPECT_EQ(naviIds(), (std::vector<int64_t>{12}));
}

TEST_F(MenuResManagerTest, SelectionChangesReachTheShownAndTheStoredData)
{
    const int32_t funcs[] = {1, 2, 3, 4};
    UCascadingMenuData* data = MenuOf({101});
    // The item with id 150 has four choices and starts at selection 0, so the 3 published below is
    // a visible change.
    data->GetBodySpec()->Append(new UCmdSelectableItemData(funcs, 4, "Pick", 150, nullptr, LayoutHAlign{}));
    m_Users[0]->CaptureMenuResEx(data, PRIORITY_NORMAL);
    m_Host.PublishMessage(UMenuResManager::PUB_SELECTION_CHANGED, 3, 150);
    // Entry 101 is no selectable item, so this publication must pass without effect; the values
    // checked below still come from the one before.
    m_Host.PublishMessage(UMenuResManager::PUB_SELECTION_CHANGED, 2, 101);
    // The answer -1 means that the menu has no selectable item 150, which keeps a missing item
    // apart from one at selection 0.
    const auto selectionIn = [](const UAbstractData* menu) {
        const auto* cascading = dynamic_cast<const UCascadingMenuData*>(menu);
        const auto* item = cascading != nullptr
                               ? dynamic_cast<UCmdSelectableItemData*>(cascading->GetBodySpec()->FindElemSpec(150))
                               : nullptr;
        return item != nullptr ? item->GetCurSel() : -1;
    };
    // Three separate copies are compared. The shown data changes so that the display is right, the
    // stored data so that a later rebuild keeps the choice, and the caller's own data stays at 0.
    EXPECT_EQ(selectionIn(Manager()->GetCurMenuData()), 3);
    EXPECT_EQ(selectionIn(Manager()->CurrentUserInfo()->m_pMenuData), 3);
    EXPECT_EQ(selectionIn(data), 0) << "the caller's data is not the manager's";
}

namespace
{
// A system menu that takes entry requests, as the grade menu does: it
// answers 1 when the entry went in or out.
class EntryRequestMenu : public USystemMenu
{
public:
    using USystemMenu::USystemMenu;
    // The two entry requests are answered here and return early; everything else goes on to the
    // system menu. The result tells the sender whether the entry really went in or out.
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UMenuResManager::MSG_INSERT_ITEM)
        {
            const auto* info = reinterpret_cast<const MenuItemResUserInfo*>(static_cast<intptr_t>(msg->LParam));
            // The request carries its data through a base pointer, so the cast gives null if it is
            // not element data.
            auto* data = dynamic_cast<UElemData*>(info->m_pData);
            msg->Result = InsertMenuItem(info->mItemId, data, info->mInsertPosi) != nullptr ? 1 : 0;
            return;
        }
        if (msg->Message == UMenuResManager::MSG_REMOVE_ITEM)
        {
            msg->Result = RemoveMenuItem(msg->LParam) ? 1 : 0;
            return;
        }
        USystemMenu::HandleSyncMessage(msg);
    }
};

// Has the signature the factory expects. The last two arguments are not needed and stay unnamed;
// position and size come from the caller.
UGraphObject* MakeEntryRequestMenu(UCascadingMenuData* data, UObject* parent, short x, short y, short width,
                                   short height, MenuResUserInfo*, bool)
{
    // The widget needs the id of the system menu, by which the system layer can find it.
    auto* menu = new EntryRequestMenu(parent, UMenuResManager::ID_SYSTEM_MENU, data);
    menu->SetPosi(x, y);
    menu->SetWidth(width);
    menu->SetHeight(height);
    return menu;
}
} // namespace

TEST_F(MenuResManagerTest, InsertsAndRemovalsComeOnlyFromTheUser)
{
    // The creator is registered before the first capture because that capture makes the widget,
    // and later changes only rebuild it.
    USysMenuFactory::Instance()->SetMenuCreatorEx(&MakeEntryRequestMenu, 0);
    m_Users[0]->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL);
    m_Users[1]->CaptureMenuResEx(m_Menus[1], PRIORITY_LOW);
    // The new entries take their captions from this delegate, so Shown can find them as E150 and
    // E250.
    m_Del.Add(150, "E150");
    m_Del.Add(250, "E250");

    // The other applicant's data is not inserted, and it is freed all the
    // same (the sanitizer sees a leak otherwise).
    m_Users[1]->InsertMenuItem(101, new UCmdItemData(250, false, nullptr, &m_Del), InsertPosi_After);
    EXPECT_EQ(Shown(), Captions({101, 102}));
    m_Users[1]->RemoveMenuItem(101);
    EXPECT_EQ(Shown(), Captions({101, 102}));

    // The user's entries change on display and in the data it keeps: they
    // are still there when it shows its menu again.
    m_Users[0]->InsertMenuItem(101, new UCmdItemData(150, false, nullptr, &m_Del), InsertPosi_After);
    EXPECT_EQ(Shown(), Captions({101, 150, 102}));
    m_Users[0]->RemoveMenuItem(102);
    EXPECT_EQ(Shown(), Captions({101, 150}));
    // An unknown id is simply not removed; the entries on display stay as they are.
    m_Users[0]->RemoveMenuItem(999);
    EXPECT_EQ(Shown(), Captions({101, 150}));
    // Another menu is put on top and released again to force a rebuild from the stored data. Had
    // the insert and the removal reached only the widget, 101 and 102 would come back here.
    m_Users[2]->CaptureMenuResEx(m_Menus[2], PRIORITY_HIGH);
    EXPECT_EQ(Shown(), Captions({301, 302}));
    m_Users[2]->ReleaseRes();
    EXPECT_EQ(Shown(), Captions({101, 150}));
}

TEST_F(SysMenuTest, TheSystemLayerMakesTheManagerFirst)
{
    UMenuResManager* manager = RudevUrudev::GetSysLayer()->GetMenuResManager();
    ASSERT_NE(manager, nullptr);
    // The manager can be found by its id, which is how messages sent to that id reach it.
    EXPECT_EQ(UObject::GetDestObj(UMenuResManager::ID_MENU_RES_MANAGER), manager);
    EXPECT_EQ(manager->Parent(), static_cast<UObjectData*>(RudevUrudev::GetSysLayer()));
    // Menu entries share one strategy for moving the cursor, and it is already set when the system
    // layer stands.
    EXPECT_EQ(UMenuItemElem::sp_CursorMoveStrategy, UCursorMoveStrategy4::Instance());
    EXPECT_FALSE(manager->IsMenuOpened());
    EXPECT_EQ(manager->GetMenuWidget(), nullptr);
    EXPECT_EQ(manager->GetMenuPosi().GetX(), 0);
}

TEST_F(SysMenuTest, TheMenuPositionIsReadFromTheLayoutAndSetByMessage)
{
    m_Keys.Set("MenuPosiX", "12");
    m_Keys.Set("MenuPosiY", "34");
    // A manager of its own, without the screen's.
    m_pScreen.reset();
    // The position is read while the manager is constructed, which is why both layout keys are set
    // beforehand.
    UMenuResManager manager(nullptr);
    EXPECT_EQ(manager.GetMenuPosi().GetX(), 12);
    EXPECT_EQ(manager.GetMenuPosi().GetY(), 34);
    UPoint moved(50, 60);
    // The code 4 takes the position from the point behind lParam, and 9 below writes it into such
    // a point.
    UMessage set = MakeMessage(nullptr, 0, UMenuResManager::MSG_MENU_POSITION, 4,
                               static_cast<long long>(reinterpret_cast<intptr_t>(&moved)));
    manager.HandleSyncMessage(&set);
    // The start value of -1 for both coordinates shows that the manager really wrote the answer
    // into this point.
    UPoint read(-1, -1);
    UMessage get = MakeMessage(nullptr, 0, UMenuResManager::MSG_MENU_POSITION, 9,
                               static_cast<long long>(reinterpret_cast<intptr_t>(&read)));
    manager.HandleSyncMessage(&get);
    EXPECT_EQ(read.GetX(), 50);
    EXPECT_EQ(read.GetY(), 60);
    // A null address and the unknown code 3 are each refused with a check of their own: posi for
    // the first, false for the second.
    UMessage none = MakeMessage(nullptr, 0, UMenuResManager::MSG_MENU_POSITION, 9, 0);
    manager.HandleSyncMessage(&none);
    UMessage odd = MakeMessage(nullptr, 0, UMenuResManager::MSG_MENU_POSITION, 3,
                               static_cast<long long>(reinterpret_cast<intptr_t>(&read)));
    manager.HandleSyncMessage(&odd);
    EXPECT_EQ(Checks(), (std::vector<std::string>{"posi", "false"}));
}

TEST_F(MenuResManagerTest, AJuniorGetsTheMenuBackInItsEarlierOpenState)
{
    // A page (the senior) holds the menu for two of its parts.
    UMenuResApplicant* page = MakeApplicant("Page");
    UMenuResApplicant* partA = MakeApplicant("Page");
    UMenuResApplicant* partB = MakeApplicant("Page");
    // The parts are tied to the page before anyone captures, so the manager knows them as its
    // juniors from the start.
    partA->ResetSuperApplicant(page);
    partB->ResetSuperApplicant(page);
    page->CaptureMenuResEx(MenuOf({1}), PRIORITY_NORMAL);
    // All three use the same priority, and an equal newcomer goes first, so each capture takes the
    // menu from the one before.
    partA->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL);
    EXPECT_EQ(Shown(), Captions({101, 102}));
    Open(true);

    partB->CaptureMenuResEx(m_Menus[1], PRIORITY_NORMAL);
    EXPECT_EQ(Shown(), Captions({201, 202}));
    EXPECT_TRUE(partA->GetMenuVisibleBeforeCapture()) << "the menu was open when B took it";

    // B closes the menu and goes: A's menu comes back open.
    Open(false);
    // The state restored is the one noted when A lost the menu, not the state B left behind: B
    // closed it, yet it comes back open.
    partB->ReleaseRes();
    EXPECT_EQ(Shown(), Captions({101, 102}));
    EXPECT_TRUE(Manager()->IsMenuOpened());

    // Taken while closed, it comes back closed.
    Open(false);
    partB->CaptureMenuResEx(m_Menus[1], PRIORITY_NORMAL);
    EXPECT_FALSE(partA->GetMenuVisibleBeforeCapture());
    // The opposite case: B opens the menu, but A lost it while it was closed, so the release
    // closes it again.
    Open(true);
    partB->ReleaseRes();
    EXPECT_EQ(Shown(), Captions({101, 102}));
    EXPECT_FALSE(Manager()->IsMenuOpened());
    // The parts release before their senior, so the page still holds the menu while they go.
    partA->ReleaseRes();
    page->ReleaseRes();
}

TEST_F(MenuResManagerTest, AWidgetDestroyedElsewhereIsForgottenAndMadeAgain)
{
    m_Users[0]->CaptureMenuResEx(m_Menus[0], PRIORITY_NORMAL);
    Open(true);
    ASSERT_NE(Manager()->GetMenuWidget(), nullptr);
    // The system layer's delete request frees the menu behind the
    // manager's back.
    m_Host.SendSyncMessage(USysLayer::Id_SysLayer, USysLayer::MSG_DELETE_CHILD, 0, UMenuResManager::ID_SYSTEM_MENU);
    EXPECT_EQ(Manager()->GetMenuWidget(), nullptr);
    // Closing and pinning with no widget must only change the manager's own state; neither may
    // reach for the menu that was just freed.
    Open(false);
    Send(UMenuResManager::MSG_PINNED, 4, 1);
    // The capture itself survived the loss of the widget, so a change from the same user is enough
    // to get a new one.
    m_Users[0]->ChangeMenuEx(MenuOf({7}));
    EXPECT_EQ(Shown(), Captions({7})) << "a new widget for the next rebuild";
    EXPECT_EQ(Widget()->GetId(), UMenuResManager::ID_SYSTEM_MENU);
}
