// The UI centre, driven through the real UI queues, function library and
// message loop.

#include "CaptureLogOutput.h"
#include "NLSTranslate.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"
#include "ScopedNlsTable.h"
#include "UFuncLibrary.h"
#include "UMaskFuncReqParam.h"
#include "UOperationLog.h"
#include "UUICenter.h"
#include "UiCentreHostManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The receiver named by each library row, and the id under which the fixture's Recorder takes the
// resulting messages.
constexpr int kTargetId = 0x1000123;
constexpr int kSwitch = 0x9001; // type 0, has help
constexpr int kKnob = 0x9002;   // type 8, no help
constexpr int kButton = 0x9003; // type 1, has help but no help text
constexpr int kStore = 0x9004;  // type 9, no help
// Has no row in the library, so it stands for an event or request whose function cannot be found.
constexpr int kUnknown = 0x7777;

struct Seen
{
    int message;
    int wParam;
    long long lParam;

    bool operator==(const Seen& o) const { return message == o.message && wParam == o.wParam && lParam == o.lParam; }
};

// Lets googletest print readable values when a comparison fails. The stream is switched back to
// decimal after the message number, so the parameters do not come out in hexadecimal.
std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << std::hex << "{0x" << s.message << ", " << std::dec << s.wParam << ", " << s.lParam << "}";
}

// Notes the synchronous messages that reach it.
class Recorder : public UObject
{
public:
    explicit Recorder(int id) : UObject(nullptr, id) {}
    void HandleSyncMessage(UMessage* msg) override { seen.push_back({msg->Message, msg->WParam, msg->LParam}); }
    std::vector<Seen> seen;
};

// The help bar: notes captions and durations, and answers a caption with
// `answer`.
class HelpBar : public UObject
{
public:
    HelpBar() : UObject(nullptr, UUICenter::Id_HelpBar) {}
    // The caption arrives as an address in lParam and is copied into a string at once, so the test
    // can read it after the message has ended.
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UUICenter::MSG_HELP_CAPTION)
        {
            captions.emplace_back(reinterpret_cast<const char*>(static_cast<intptr_t>(msg->LParam)));
            // The reply travels back to the sender in the message itself. The centre sends a
            // duration after a nonzero reply and none after 0.
            msg->Result = answer;
        }
        else
        {
            other.push_back({msg->Message, msg->WParam, msg->LParam});
        }
    }
    long long answer = 1;
    std::vector<std::string> captions;
    std::vector<Seen> other;
};

// What subscribers of the centre's publications see: records are copied
// while the publication lasts.
class Listener : public UObject
{
public:
    Listener() : UObject(nullptr, 0)
    {
        SubscribeMessage(UUICenter::MSG_FUNC_EN_STATES);
        SubscribeMessage(UUICenter::MSG_FUNCS_OFF);
        SubscribeMessage(UUICenter::MSG_FUNC_CHECKED);
    }
    // For enable states wParam is the number of records and lParam the address of the first one.
    // The other two publications are noted with their raw parameters.
    void HandleSubscribedMessage(UMessage* msg) override
    {
        if (msg->Message == UUICenter::MSG_FUNC_EN_STATES)
        {
            const auto* records = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
            std::vector<std::pair<int, bool>> copy;
            for (int i = 0; i < msg->WParam; ++i)
                copy.emplace_back(static_cast<int>(records[i].funcId), records[i].enabled);
            // A publication without records is kept as an empty entry, so tests can tell it from
            // no publication at all.
            enStates.push_back(copy);
        }
        else
        {
            other.push_back({msg->Message, msg->WParam, msg->LParam});
        }
    }
    std::vector<std::vector<std::pair<int, bool>>> enStates;
    std::vector<Seen> other;
};

using States = std::vector<std::pair<int, bool>>;

class CollectingUiLog : public UOperationLog
{
public:
    std::vector<std::string> lines;

protected:
    void WriteLine(const char* line) override { lines.emplace_back(line); }
};

// Takes lParam before wParam, in the order of the item's own fields. Swapping the two in a call
// would still compile.
UStaticFuncItem Row(int id, int type, int msgIn, long long lParam, int wParam, const char* caption, const char* help,
                    bool hasHelp)
{
    return UStaticFuncItem{id,         type,          0,       kTargetId, msgIn, 0, lParam, wParam, UString(caption),
                           UString(help), hasHelp, UString("")};
}

class UICenterTest : public ::testing::Test
{
protected:
    // Each test gets the same four functions. The centre is not made here, so a test can first
    // prepare the library, the help bar or a log.
    void SetUp() override
    {
        UFuncLibrary::GetInstance()->ResetForTesting();
        m_Rows = {Row(kSwitch, 0, 0x2001, 11, 1, "Freeze", "Freezes the image", true),
                  Row(kKnob, 8, 0x2002, 0, 0, "Depth", "Changes the depth", false),
                  Row(kButton, 1, 0x2003, 0, 3, "Print", "", true),
                  Row(kStore, 9, 0x2004, 44, 4, "Store", "Stores the image", false)};
        // One state byte for each row, sized before data() is taken because assign may move the
        // buffer.
        m_States.assign(m_Rows.size(), 0);
        UFuncLibrary::GetInstance()->Initiate(static_cast<int>(m_Rows.size()), m_Rows.data(), m_States.data());
        m_Manager = std::make_unique<UiCentreHostManager>();
        // Has to exist before MakeCentre is called: creating the centre publishes the enable
        // states, and a later subscriber would miss them.
        m_Listener = std::make_unique<Listener>();
    }
    // Takes things down in the reverse order of SetUp. The library is reset while the row and
    // state arrays it was started with still exist.
    void TearDown() override
    {
        m_Listener.reset();
        m_Manager.reset();
        UFuncLibrary::GetInstance()->ResetForTesting();
    }

    // Creates the centre as start-up does and hands it to the manager.
    UUICenter* MakeCentre(UUiLog* log = nullptr)
    {
        // Not held by a smart pointer, as the manager it is created under and installed in takes
        // it over. Tests must not delete it.
        auto* centre = new UUICenter(m_Manager.get(), log);
        UObject sender(nullptr, 0);
        // The address crosses as an integer, so it is converted to UUiCenterBase* first. The
        // centre is a UObject too, and the two base addresses need not be equal.
        sender.SendSyncMessage(UUICenter::Id_MsgManager, UUICenter::MSG_INSTALL_UI_CENTER, 0,
                               reinterpret_cast<long long>(static_cast<UUiCenterBase*>(centre)));
        return centre;
    }

    // Synchronous: the centre has handled the message when this returns. Tests can therefore check
    // at once and may pass the address of a local array in lParam.
    long long Send(int message, short wParam, long long lParam)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(UUICenter::Id_UICenter, message, wParam, lParam);
    }

    // Runs loop passes until both UI queues are empty, and two more.
    void DrainLoop()
    {
        // Bounded at 100 passes, so an event that is never taken cannot hang the test. A failing
        // ASSERT leaves just this helper, and the calling test goes on.
        for (int i = 0; i < 100 && (UUiQueue::GetUi2QueueLen() > 0 || !Ui1Empty()); ++i)
            ASSERT_TRUE(m_Manager->Process());
        ASSERT_TRUE(m_Manager->Process());
        ASSERT_TRUE(m_Manager->Process());
    }

    static bool Ui1Empty()
    {
        // The first queue has no length query: take and put back.
        UStandardUi ui{};
        std::vector<UStandardUi> taken;
        while (UUiQueue::GetUi1(&ui))
            taken.push_back(ui);
        // Put back in the order they were taken, which keeps the sequence of events unchanged for
        // the loop.
        for (const UStandardUi& t : taken)
            UUiQueue::PutUi1(t.funcId, t.value, t.amount);
        return taken.empty();
    }

    ScopedCaptureLog m_Log;
    UiLoopScope m_Loop;
    ScopedNlsTable m_Nls;
    std::vector<UStaticFuncItem> m_Rows;
    std::vector<unsigned char> m_States;
    std::unique_ptr<UiCentreHostManager> m_Manager;
    std::unique_ptr<Listener> m_Listener;
    // Built with the fixture, before SetUp, so the target is there before any event can be sent to
    // it.
    Recorder m_Target{kTargetId};
};
} // namespace

TEST_F(UICenterTest, CreationRegistersResetsTheLibraryAndPublishesEveryEnableState)
{
    // What a previous user of the library left: a disabled function and a
    // dynamic one.
    UFuncLibrary::GetInstance()->SetFuncState(kKnob, FUNC_STATE_DISABLED, true);
    // Inserted after SetUp has filled the library, so it can vanish only through what the creation
    // of the centre does.
    UFuncItem dyn;
    dyn.SetFuncItem(0x9100, 1, 0, kTargetId, 0x2100, 0, 0, 0, UString("Dyn"), 0, UString(""), false, UString(""));
    UFuncLibrary::GetInstance()->InsertDynFuncitem(dyn);

    UUICenter* centre = MakeCentre();
    // The same object is found three ways: by its id, as a child of the manager, and as the
    // installed centre.
    EXPECT_EQ(UObject::GetDestObj(UUICenter::Id_UICenter), static_cast<UObject*>(centre));
    EXPECT_EQ(m_Manager->ChildWithId(UUICenter::Id_UICenter), static_cast<UObject*>(centre));
    EXPECT_EQ(m_Manager->InstalledCentre(), static_cast<UUiCenterBase*>(centre));
    ASSERT_EQ(m_Listener->enStates.size(), 1u);
    // One publication lists the four rows in their order. The knob is enabled again although it
    // was disabled above, and 0x9100 is not listed.
    EXPECT_EQ(m_Listener->enStates[0], (States{{kSwitch, true}, {kKnob, true}, {kButton, true}, {kStore, true}}));
    // An item with id -10 is the library's answer for an id it does not hold, so the dynamic
    // function is gone.
    EXPECT_EQ(UFuncLibrary::GetInstance()->GetFuncItem(0x9100).GetFuncId(), -10);
    EXPECT_FALSE(UFuncLibrary::GetInstance()->GetFuncItem(kSwitch).IsOn());
}

TEST_F(UICenterTest, EventsOfTheFirstQueueBecomeMessagesUnlessTheirFunctionIsDisabled)
{
    UUICenter* centre = MakeCentre();
    // wParam 1 disables and 0 enables. lParam is the function id itself, unlike the list messages,
    // where it is an address.
    Send(UUICenter::MSG_SET_FUNC_DISABLE, 1, kSwitch);
    Send(UUICenter::MSG_SET_FUNC_DISABLE, 1, kKnob);
    // Each request publishes just the function it changed, so the last entry has one record and
    // the switch is not repeated.
    EXPECT_EQ(m_Listener->enStates.back(), (States{{kKnob, false}}));

    // A disabled switch (type 0) is dropped; a disabled type-8 function
    // still runs.
    UUiQueue::PutUi1(kSwitch, UA_CLICK, 0);
    UMessage msg{};
    // The dropped event is used up although the answer is false, so the next call sees the knob's
    // event and not this one.
    EXPECT_FALSE(centre->PeekUi1(&msg));
    UUiQueue::PutUi1(kKnob, UA_INC_DEC, 5);
    ASSERT_TRUE(centre->PeekUi1(&msg));
    EXPECT_EQ(msg.ReceiverId(), kTargetId);
    // For this type wParam tells the kind of change and lParam its size: +5 gives 2 and 5. In
    // other tests -4 gives 3 and 4, and setting 30 gives 4 and 30.
    EXPECT_EQ((Seen{msg.Message, msg.WParam, msg.LParam}), (Seen{0x2002, 2, 5}));
    EXPECT_FALSE(centre->PeekUi1(&msg));

    // Unknown functions produce nothing.
    UUiQueue::PutUi1(kUnknown, UA_CLICK, 0);
    EXPECT_FALSE(centre->PeekUi1(&msg));

    // Enabled again, the switch runs (it is off, so its lParam is the
    // item's).
    Send(UUICenter::MSG_SET_FUNC_DISABLE, 0, kSwitch);
    EXPECT_EQ(m_Listener->enStates.back(), (States{{kSwitch, true}}));
    UUiQueue::PutUi1(kSwitch, UA_CLICK, 0);
    ASSERT_TRUE(centre->PeekUi1(&msg));
    EXPECT_EQ((Seen{msg.Message, msg.WParam, msg.LParam}), (Seen{0x2001, 1, 11}));

    // Disabling a function the library does not know publishes nothing.
    const size_t published = m_Listener->enStates.size();
    Send(UUICenter::MSG_SET_FUNC_DISABLE, 1, kUnknown);
    EXPECT_EQ(m_Listener->enStates.size(), published);
}

TEST_F(UICenterTest, AScriptedQueueReachesTheTargetThroughTheLoop)
{
    // The pointer is not needed, as events reach the centre through the loop here and not through
    // direct Peek calls.
    MakeCentre();
    Send(UUICenter::MSG_SET_FUNC_DISABLE, 1, kSwitch);
    // Type 9 is dropped when disabled, like the switch, and unlike the knob's type 8.
    Send(UUICenter::MSG_SET_FUNC_DISABLE, 1, kStore);
    UUiQueue::PutUi1(kStore, UA_CLICK, 0);
    UUiQueue::PutUi1(kKnob, UA_INC_DEC, -4);
    UUiQueue::PutUi1(kSwitch, UA_CLICK, 0);
    UUiQueue::PutUi1(kButton, UA_CLICK, 9);
    UUiQueue::PutUi2(kKnob, UA_SET_VALUE, 30);
    DrainLoop();
    // A pass whose first-queue event is dropped goes on to the other
    // sources, the second queue among them.
    EXPECT_EQ(m_Target.seen, (std::vector<Seen>{{0x2002, 4, 30}, {0x2002, 3, 4}, {0x2003, 3, 9}}));
}

TEST_F(UICenterTest, TheSecondQueueFeedsTheUiLogAndTheOperationLoggers)
{
    CollectingUiLog uiLog;
    // The log is handed over at creation, and the events taken from the second queue then show up
    // in it.
    UUICenter* centre = MakeCentre(&uiLog);
    UUiQueue::PutUi2(kKnob, UA_INC_DEC, -3);
    UUiQueue::PutUi2(kUnknown, UA_CLICK, 0);
    UMessage msg{};
    ASSERT_TRUE(centre->PeekUi2(&msg));
    // The message holds the size 3 and marks the direction with wParam 3, while the UI log below
    // shows the raw amount of -3.
    EXPECT_EQ((Seen{msg.Message, msg.WParam, msg.LParam}), (Seen{0x2002, 3, 3}));
    // Answers false because the function is unknown, yet takes the event and logs it. The call
    // after it answers false because the queue is empty.
    EXPECT_FALSE(centre->PeekUi2(&msg));
    EXPECT_FALSE(centre->PeekUi2(&msg));
    EXPECT_EQ(uiLog.lines, (std::vector<std::string>{"9002[Depth]\tInc/Dec\t-3\r\n", "7777[dialog funcitem]\tClick\r\n"}));

    // The UI event record of the knob, with the message's parameters.
    std::vector<std::string> operation;
    for (const CapturedLine& line : m_Log.LinesOf("zuvavir.operation"))
        operation.push_back(line.text);
    // The numbers are the ids minus 1000000: 0x9002 is 36866 and gives -963134, 0x7777 is 30583
    // and gives -969417. The name after the colon is empty in both.
    EXPECT_EQ(operation, (std::vector<std::string>{"[-963134:]3:3", "[-969417:]3:3"}));
    // The replay record of the knob names its function, receiver and message.
    const std::string knob = "," + std::to_string(kKnob) + "," + std::to_string(kTargetId) + "," +
                             std::to_string(0x2002) + ",3,3,";
    bool found = false;
    // Searched for as a part of the line, since the rest of a replay record is not fixed by this
    // test.
    for (const CapturedLine& line : m_Log.LinesOf("zuvavir.operation.replay"))
        found = found || line.text.find(knob) != std::string::npos;
    EXPECT_TRUE(found);

    ScopedAssertRecorder asserts;
    EXPECT_FALSE(centre->GetUi2(nullptr));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"ui_p"});
}

TEST_F(UICenterTest, ListsOfFunctionsAreEnabledAndDisabledSkippingMinusTen)
{
    MakeCentre();
    // The -10 in the middle is counted in wParam but gets no record, so three ids lead to two
    // published states.
    int ids[] = {kSwitch, -10, kStore};
    Send(UUICenter::MSG_DISABLE_FUNCS, 3, reinterpret_cast<long long>(ids));
    EXPECT_EQ(m_Listener->enStates.back(), (States{{kSwitch, false}, {kStore, false}}));
    EXPECT_TRUE(UFuncLibrary::GetInstance()->IsDisabled(kSwitch));
    EXPECT_FALSE(UFuncLibrary::GetInstance()->IsDisabled(kKnob));
    Send(UUICenter::MSG_ENABLE_FUNCS, 3, reinterpret_cast<long long>(ids));
    EXPECT_EQ(m_Listener->enStates.back(), (States{{kSwitch, true}, {kStore, true}}));
    EXPECT_FALSE(UFuncLibrary::GetInstance()->IsDisabled(kStore));

    ScopedAssertRecorder asserts;
    const size_t published = m_Listener->enStates.size();
    Send(UUICenter::MSG_DISABLE_FUNCS, 0, reinterpret_cast<long long>(ids));
    // A count of 0 is reported but still published, as a list without records, and no function
    // changes its state.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"0<total_num"});
    ASSERT_EQ(m_Listener->enStates.size(), published + 1);
    EXPECT_TRUE(m_Listener->enStates.back().empty());
    EXPECT_FALSE(UFuncLibrary::GetInstance()->IsDisabled(kSwitch));

    asserts.Clear();
    // Without a list the request stops after the report: nothing is published and the count stays
    // where it was.
    Send(UUICenter::MSG_ENABLE_FUNCS, 2, 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_msg && 0!=p_msg->LParam"});
    EXPECT_EQ(m_Listener->enStates.size(), published + 1);
}

TEST_F(UICenterTest, FunctionsAreSwitchedOffAndOnAndTheRequestRepublished)
{
    MakeCentre();
    // Clears the off state that the creation of the centre left, so the request below really has
    // something to switch off.
    UFuncLibrary::GetInstance()->SetFuncState(kSwitch, FUNC_STATE_OFF, false);
    int ids[] = {kSwitch, kStore};
    // The high byte of wParam is the off flag and the low byte the number of ids. 0x0101 switches
    // off one function, so the store, second in the array, is not covered.
    Send(UUICenter::MSG_SET_FUNCS_OFF, 0x0101, reinterpret_cast<long long>(ids));
    EXPECT_FALSE(UFuncLibrary::GetInstance()->GetFuncItem(kSwitch).IsOn());
    ASSERT_EQ(m_Listener->other.size(), 1u);
    // The request is passed on with both parameters unchanged, so lParam is the address of this
    // same array.
    EXPECT_EQ(m_Listener->other[0], (Seen{UUICenter::MSG_FUNCS_OFF, 0x0101, reinterpret_cast<long long>(ids)}));

    // Two ids with the off flag clear: both on.
    Send(UUICenter::MSG_SET_FUNCS_OFF, 0x0002, reinterpret_cast<long long>(ids));
    EXPECT_TRUE(UFuncLibrary::GetInstance()->GetFuncItem(kSwitch).IsOn());
    EXPECT_TRUE(UFuncLibrary::GetInstance()->GetFuncItem(kStore).IsOn());
    EXPECT_EQ(m_Listener->other.back(), (Seen{UUICenter::MSG_FUNCS_OFF, 0x0002, reinterpret_cast<long long>(ids)}));

    ScopedAssertRecorder asserts;
    Send(UUICenter::MSG_SET_FUNCS_OFF, 0x0101, 0);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"msg_p->LParam"});
    // Still two: a request without a list is reported and not republished, and the switch keeps
    // its state.
    EXPECT_EQ(m_Listener->other.size(), 2u);
    EXPECT_TRUE(UFuncLibrary::GetInstance()->GetFuncItem(kSwitch).IsOn());
}

TEST_F(UICenterTest, OnlineHelpShowsTheHelpOfTheNextFunctionThatHasHelp)
{
    static const char kTable[] = "Online help\0Hilfe\0";
    NLSSetup(kTable, sizeof kTable);
    // Sets the duration key before the first help is shown, which is when the value has to be
    // available.
    ScopedLayoutKeys keys;
    keys.Set("OnlineHelpDuration", "30");
    HelpBar bar;
    UUICenter* centre = MakeCentre();

    Send(UUICenter::MSG_ONLINE_HELP, 0, 0);
    // Entering the mode shows the caption at once, through the translation table.
    EXPECT_EQ(bar.captions, std::vector<std::string>{"Hilfe"});

    // The knob has no help: it runs, and the mode stays.
    UUiQueue::PutUi1(kKnob, UA_INC_DEC, 2);
    // The switch has: its help is shown instead.
    UUiQueue::PutUi1(kSwitch, UA_CLICK, 0);
    // Then the switch runs again.
    UUiQueue::PutUi1(kSwitch, UA_CLICK, 0);
    UMessage msg{};
    ASSERT_TRUE(centre->PeekUi1(&msg));
    EXPECT_EQ(msg.Message, 0x2002);
    // Cleared so that the knob's message, left in the variable, cannot pass for a new one.
    msg = UMessage{};
    // The event is spent on showing the help, so no message comes of it. This also ends the mode,
    // and the next click on the switch runs it.
    EXPECT_FALSE(centre->PeekUi1(&msg));
    EXPECT_EQ(bar.captions, (std::vector<std::string>{"Hilfe", "Freezes the image"}));
    // The duration follows the caption, with the 30 in wParam and the centre's UObject address in
    // lParam.
    EXPECT_EQ(bar.other, (std::vector<Seen>{{UUICenter::MSG_HELP_DURATION, 30,
                                              reinterpret_cast<long long>(static_cast<UObject*>(centre))}}));
    ASSERT_TRUE(centre->PeekUi1(&msg));
    EXPECT_EQ(msg.Message, 0x2001);

    // A help bar that refuses the caption gets no duration; the mode still
    // ends. A function without help text shows an empty one. The duration
    // was read once.
    keys.Set("OnlineHelpDuration", "99");
    // From here on the help bar answers 0 to each caption, the one sent on entering the mode
    // included.
    bar.answer = 0;
    Send(UUICenter::MSG_ONLINE_HELP, 0, 0);
    UUiQueue::PutUi1(kButton, UA_CLICK, 0);
    EXPECT_FALSE(centre->PeekUi1(&msg));
    EXPECT_EQ(bar.captions.back(), "");
    // Still the single duration from the first round, as none follows a refused caption.
    EXPECT_EQ(bar.other.size(), 1u);
    bar.answer = 1;
    Send(UUICenter::MSG_ONLINE_HELP, 0, 0);
    UUiQueue::PutUi1(kSwitch, UA_CLICK, 0);
    EXPECT_FALSE(centre->PeekUi1(&msg));
    ASSERT_EQ(bar.other.size(), 2u);
    // The key says 99 by now, but the value read at the first help is used again.
    EXPECT_EQ(bar.other.back().wParam, 30);
}

TEST_F(UICenterTest, CheckedStatesArePublishedAndLoggedOnce)
{
    UUICenter* centre = MakeCentre();
    Send(UUICenter::MSG_SET_FUNC_CHECKED, 1, kSwitch);
    Send(UUICenter::MSG_SET_FUNC_CHECKED, 1, kSwitch);
    Send(UUICenter::MSG_SET_FUNC_CHECKED, 0, kSwitch);
    // An unknown function is neither published nor logged.
    Send(UUICenter::MSG_SET_FUNC_CHECKED, 1, kUnknown);
    Send(UUICenter::MSG_SET_FUNC_CHECKED, 1, kStore);
    // Four publications for five requests: the repeated one is published again, although it adds
    // no line to the state log.
    EXPECT_EQ(m_Listener->other, (std::vector<Seen>{{UUICenter::MSG_FUNC_CHECKED, 1, kSwitch},
                                                     {UUICenter::MSG_FUNC_CHECKED, 1, kSwitch},
                                                     {UUICenter::MSG_FUNC_CHECKED, 0, kSwitch},
                                                     {UUICenter::MSG_FUNC_CHECKED, 1, kStore}}));
    EXPECT_FALSE(UFuncLibrary::GetInstance()->IsChecked(kSwitch));
    EXPECT_TRUE(UFuncLibrary::GetInstance()->IsChecked(kStore));

    // Equals the line written for the store just before, so it adds nothing.
    centre->OperationLog("Store", "Set Checked");
    centre->OperationLog("Store", nullptr);
    centre->OperationLog(nullptr, "Alone");
    centre->OperationLog(nullptr, "Alone");
    centre->OperationLog(nullptr, nullptr);
    std::vector<std::string> state;
    for (const CapturedLine& line : m_Log.LinesOf("zuvavir.state"))
    {
        EXPECT_EQ(line.level, "Info");
        state.push_back(line.text);
    }
    // Repeats of the line just written are left out: Freeze is checked twice but logged once, and
    // so is "Alone". A missing second text leaves the first without a colon, a missing first
    // leaves the second, and two missing texts give an empty line.
    EXPECT_EQ(state, (std::vector<std::string>{"Freeze: Set Checked", "Freeze: Set UnChecked", "Store: Set Checked",
                                               "Store", "Alone", ""}));
}

TEST_F(UICenterTest, MasksAreLaidAndLiftedWithEveryStatePublished)
{
    MakeCentre();
    // Lends its address as the requester's identity and is not a UObject. The mask is laid and
    // lifted under the same address.
    char requester = 0;
    auto* owner = reinterpret_cast<UObject*>(&requester);
    int masked[] = {kKnob, kStore};
    UMaskFuncReqParam request(owner, masked, 2, false);
    Send(UUICenter::MSG_MASK_FUNCS, 0, reinterpret_cast<long long>(&request));
    // Laying a mask publishes all four functions, the unchanged ones too, unlike the enable and
    // disable requests, which list just the functions they name.
    EXPECT_EQ(m_Listener->enStates.back(), (States{{kSwitch, true}, {kKnob, false}, {kButton, true}, {kStore, false}}));
    // lParam is the owner here and not the request, so lifting needs no list of functions.
    Send(UUICenter::MSG_RELINQUISH_MASK, 0, reinterpret_cast<long long>(owner));
    EXPECT_EQ(m_Listener->enStates.back(), (States{{kSwitch, true}, {kKnob, true}, {kButton, true}, {kStore, true}}));
}

TEST_F(UICenterTest, OtherMessagesAreIgnoredOrReported)
{
    UUICenter* centre = MakeCentre();
    ScopedAssertRecorder asserts;
    const size_t published = m_Listener->enStates.size();
    Send(UUICenter::MSG_SUSPEND, 0, 0x1000005);
    Send(UUICenter::MSG_RESUME, 0, 0x1000005);
    // Called directly, because Send cannot deliver a null message. It is ignored without a report.
    centre->HandleSyncMessage(nullptr);
    EXPECT_TRUE(asserts.Reported().empty());
    Send(0x1001999, 0, 0);
    // A message number the centre does not know is reported. Suspend and resume are accepted
    // silently.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    // None of these messages, the reported one included, leads to a publication.
    EXPECT_EQ(m_Listener->enStates.size(), published);
    EXPECT_TRUE(m_Listener->other.empty());
}

TEST_F(UICenterTest, TheLoopDeletesTheCentreItInstalledWhenItExits)
{
    MakeCentre();
    // Deletes the centre, so a pointer to it must not be used from here on. The manager itself
    // lives until TearDown.
    m_Manager->ExitInstance();
    // Checked by id and not through the old pointer: the centre must be gone from the global
    // lookup and from the manager's children.
    EXPECT_EQ(UObject::GetDestObj(UUICenter::Id_UICenter), nullptr);
    EXPECT_EQ(m_Manager->ChildWithId(UUICenter::Id_UICenter), nullptr);
}
