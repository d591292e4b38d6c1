// The advanced-function processor: its gate on the function being active,
// the outside events and requests, entering an item for the function and
// lighting the function's keys.

#include "CaptureLogOutput.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "UBaseMeasOpDef.h"
#include "UGUID.h"
#include "UMeasAdvanceFuncMsgProcessor.h"
#include "UMeasDefManagerEx.h"
#include "UMessage.h"
#include "UStepController.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace meas_test
{
namespace
{
constexpr int kUICenter = 0x1000002;
constexpr int kMsgKeyState = 16781347;
constexpr int kMsgKeyEnable = 16781346;
constexpr int kMsgItem = 5451;
constexpr int kMsgHidden = 5559;
constexpr int kMsgEvent = 5566;
constexpr int kMsgRequest = 5567;
constexpr int kMsgKeys = 5582;
constexpr int kMsgPosted = 26681;
constexpr int kMsgPage = 5418;
constexpr int kMsgRuler = 26676;
constexpr int kFuncObjectId = 2496;

// Packs a pointer into the integer that LParam carries. The receiver gets only the address, so the
// object behind it must live until the call returns; Send() calls the handler directly, which is
// why the tests can pass locals.
template <class T>
long long FuncAddress(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// The UI centre: which key was switched how.
class KeyCentre : public UObject
{
public:
    KeyCentre() : UObject(nullptr, kUICenter) {}
    struct Switch
    {
        int32_t nKey = 0;
        bool bOn = false;
        // The defaulted comparison goes field by field and is what lets EXPECT_EQ and std::find
        // work on recorded switches.
        bool operator==(const Switch&) const = default;
    };
    std::vector<Switch> vecSwitches;
    std::vector<int32_t> vecEnabled;

    // Decodes two message shapes. kMsgKeyState has the address of a key array in LParam, while
    // kMsgKeyEnable has the key number itself there; reading one as the other would follow a key
    // number as an address. Other messages are ignored.
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == kMsgKeyState)
        {
            const auto* p_keys = reinterpret_cast<const int32_t*>(static_cast<intptr_t>(p_msg->LParam));
            // The low byte of WParam must be 1, as only the first key of the array is read. A
            // failed ASSERT leaves just this handler, so the switch is not recorded and the size
            // checks in the test fail as well.
            ASSERT_EQ(p_msg->WParam & 0xFF, 1);
            // The bits above the low byte mean off when set: WParam 0x0001 records the key as on,
            // 0x0101 as off.
            vecSwitches.push_back({p_keys[0], (p_msg->WParam >> 8) == 0});
        }
        else if (p_msg->Message == kMsgKeyEnable)
        {
            vecEnabled.push_back(static_cast<int32_t>(p_msg->LParam));
        }
    }
};

// What the touch-panel page hears on 5418 and the ruler copies of 26676.
class PageListener : public UObject
{
public:
    PageListener() : UObject(nullptr, 0)
    {
        SubscribeMessage(kMsgPage);
        SubscribeMessage(kMsgRuler);
    }
    // The subscriptions made in the constructor end with the object, so no later page or ruler
    // message is delivered to a destroyed listener.
    ~PageListener() override { UnSubscribeAll(); }
    struct Note
    {
        int32_t nFuncId = 0;
        int nEnter = 0;
        int nOwned = 0;
    };
    std::vector<Note> vecPages;
    std::vector<int32_t> vecRulers;

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == kMsgRuler)
        {
            // The value is copied out at once because the address in LParam belongs to the sender.
            vecRulers.push_back(*reinterpret_cast<const int32_t*>(static_cast<intptr_t>(p_msg->LParam)));
            return;
        }
        EXPECT_EQ(p_msg->WParam, 3);
        const auto* p_bytes = reinterpret_cast<const unsigned char*>(static_cast<intptr_t>(p_msg->LParam));
        Note note;
        // The record is read as bytes: the function id in bytes 0 to 3, the enter flag in byte 4
        // and the owned flag in byte 5. The memcpy makes no demand on the alignment of the
        // address.
        std::memcpy(&note.nFuncId, p_bytes, sizeof(int32_t));
        note.nEnter = p_bytes[4];
        note.nOwned = p_bytes[5];
        vecPages.push_back(note);
    }
};

// A function that counts its hooks and carries a key table.
class ProbeFunc : public UMeasAdvanceFuncMsgProcessor
{
public:
    explicit ProbeFunc(UObject* p_parent) : UMeasAdvanceFuncMsgProcessor(p_parent, kFuncObjectId) {}

    using UMeasAdvanceFuncMsgProcessor::m_bActive;
    using UMeasAdvanceFuncMsgProcessor::m_imageId;
    using UMeasAdvanceFuncMsgProcessor::m_mapFuncKeys;
    using UMeasAdvanceFuncMsgProcessor::m_nCurItemId;
    using UMeasAdvanceFuncMsgProcessor::m_nExitReason;

    // Hooks are logged in call order, so one comparison checks which hooks ran, how often and in
    // what sequence.
    std::vector<std::string> vecHooks;
    std::set<int32_t> setOwnKeys{7, 8};

protected:
    void OnOuterEvent0() override { vecHooks.push_back("0"); }
    void OnEnterFunc() override { vecHooks.push_back("enter"); }
    void OnOuterEvent2() override { vecHooks.push_back("2"); }
    void OnOuterEvent5() override { vecHooks.push_back("5"); }
    void OnExitFunc() override { vecHooks.push_back("exit"); }
    void OnOuterEvent7() override { vecHooks.push_back("7"); }
    void OnOuterEvent8() override { vecHooks.push_back("8"); }
    void OnOuterEvent9() override { vecHooks.push_back("9"); }
    void OnOuterEvent10() override { vecHooks.push_back("10"); }
    void CollectFuncKeys(std::set<int32_t>& set_keys) override
    {
        vecHooks.push_back("keys");
        // The assignment replaces what the caller's set held. That is how a test can tell a
        // collected set, {7, 8}, from an untouched one, {1}.
        set_keys = setOwnKeys;
    }
    void OnPostedCommand(int16_t n_type, int64_t n_arg) override
    {
        vecHooks.push_back("posted " + std::to_string(n_type) + " " + std::to_string(n_arg));
    }
    void OnFirstMeasEntry() override { vecHooks.push_back("first"); }
    void OnBeforeEnterMeasItem(int32_t n_item, int32_t n_ruler, bool) override
    {
        vecHooks.push_back("before " + std::to_string(n_item) + " " + std::to_string(n_ruler));
    }
    void OnMeasItemBegin(int32_t n_item, int32_t n_ruler) override
    {
        vecHooks.push_back("begin " + std::to_string(n_item) + " " + std::to_string(n_ruler));
    }
    void OnMeasItemEnd(int32_t n_item, int32_t n_ruler) override
    {
        // The hook is logged before the base class runs, so the log keeps the call even if the
        // base work goes on to other hooks. The forwarding matters: this is the only hook here
        // that still runs the base version.
        vecHooks.push_back("end " + std::to_string(n_item) + " " + std::to_string(n_ruler));
        UMeasAdvanceFuncMsgProcessor::OnMeasItemEnd(n_item, n_ruler);
    }
    // This name appears in the log lines as "[probe_func]", which the request test compares word
    // for word.
    const char* GetFuncName() const override { return "probe_func"; }
};

// The record whose address goes out with kMsgRequest. It holds only a pointer to the image id, so
// both the record and the UGUID must outlive the send.
struct FuncRequest
{
    int32_t nFuncId;
    const UGUID* pImage;
};
} // namespace

// Surrounds one ProbeFunc with recorders for the places it talks to: the key centre, the page, the
// manager (2471) and the menu (2474). Tests drive the function through Send() and then compare
// what each recorder heard.
class AdvanceFuncTest : public StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        // The rows are loaded once for the whole suite; the items the tests name, such as
        // step_ids::kDistOp, have to be found in them.
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") + ReadTestScript("measparam/func-item.sql"));
    }
    void SetUp() override
    {
        StepControllerHarness::SetUp();
        m_pKeys = std::make_unique<KeyCentre>();
        m_pPage = std::make_unique<PageListener>();
        m_pManager = std::make_unique<MeasRecorder>(2471);
        m_pMenu = std::make_unique<MeasRecorder>(2474);
        m_pLayerProbe = nullptr;
        // Built after the base SetUp, which supplies m_pParent, and after the recorders, so
        // whatever the function sends from its first moment on has a listener.
        m_pFunc = new ProbeFunc(m_pParent.get());
    }
    void TearDown() override
    {
        // The function goes first, while its parent and the recorders it may send to still exist;
        // the base TearDown comes last.
        delete m_pFunc;
        m_pFunc = nullptr;
        m_pMenu.reset();
        m_pManager.reset();
        m_pPage.reset();
        m_pKeys.reset();
        StepControllerHarness::TearDown();
    }

    // Hands the message straight to the function's handler, with no routing or queue in between.
    // All effects have therefore happened when Send() returns, and the message can live on the
    // stack.
    void Send(int n_message, short n_wparam, long long n_lparam)
    {
        UMessage msg{};
        msg.Message = n_message;
        msg.WParam = n_wparam;
        msg.LParam = n_lparam;
        m_pFunc->HandleSyncMessage(&msg);
    }
    // The id defaults to 0, the one under which the probe answers; an event carrying another id
    // must leave it untouched.
    void Event(short n_type, long long n_func_id = 0) { Send(kMsgEvent, n_type, n_func_id); }

    std::unique_ptr<KeyCentre> m_pKeys;
    std::unique_ptr<PageListener> m_pPage;
    std::unique_ptr<MeasRecorder> m_pManager;
    std::unique_ptr<MeasRecorder> m_pMenu;
    MeasRecorder* m_pLayerProbe = nullptr;
    ProbeFunc* m_pFunc = nullptr;
};

TEST_F(AdvanceFuncTest, NullMessageIsReportedAndNothingIsRead)
{
    m_pFunc->HandleSyncMessage(nullptr);
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "pMsg");
    EXPECT_TRUE(m_pFunc->vecHooks.empty());
}

TEST_F(AdvanceFuncTest, InactiveFunctionHearsOnlyItsEventsRequestsAndPostedCommands)
{
    std::vector<int32_t> vec_items{132921};
    Send(kMsgItem, 1, FuncAddress(&vec_items));
    // A copy of the function's own image id, so the hide message below does match. Only the
    // inactive state can then explain why no exit is announced.
    UGUID image = m_pFunc->m_imageId;
    Send(kMsgHidden, 0, FuncAddress(&image));
    std::set<int32_t> set_keys{1};
    Send(kMsgKeys, 0, FuncAddress(&set_keys));
    EXPECT_TRUE(m_pFunc->vecHooks.empty());
    EXPECT_TRUE(m_pPage->vecPages.empty());
    EXPECT_EQ(set_keys, std::set<int32_t>{1});

    // Types 0, 8 and 10 and the posted command come through; 2, 5, 6, 7, 9
    // do not; another function's events never do.
    for (short n_type : {0, 2, 5, 6, 7, 8, 9, 10})
        Event(n_type);
    // Type 1 is the event that activates the function, but here it is meant for function 4. Were
    // the id not compared, the function would become active and "enter" would appear in the log.
    Event(1, 4);
    Send(kMsgPosted, 2, 77);
    EXPECT_EQ(m_pFunc->vecHooks, (std::vector<std::string>{"0", "8", "10", "posted 2 77"}));
    EXPECT_EQ(m_pFunc->m_nExitReason, 1);
    EXPECT_FALSE(m_pFunc->m_bActive);

    // Entered: every type reaches its hook, and 6 leaves again.
    m_pFunc->vecHooks.clear();
    Event(1);
    EXPECT_EQ(m_pFunc->m_nExitReason, 0);
    // Of these twelve events, 3, 4 and 11 leave no entry in the log and 10 counts twice. With the
    // "enter" from before, that makes ten entries. Type 6 has to come last because it ends the
    // active state the others need.
    for (short n_type : {0, 2, 3, 4, 5, 7, 8, 9, 11, 10, 10, 6})
        Event(n_type);
    EXPECT_EQ(m_pFunc->vecHooks,
              (std::vector<std::string>{"enter", "0", "2", "5", "7", "8", "9", "10", "10", "exit"}));
    EXPECT_EQ(m_pFunc->m_nExitReason, 1);
    EXPECT_FALSE(m_pFunc->m_bActive);
}

TEST_F(AdvanceFuncTest, OuterRequestsAnnounceEntryAndExitToThePage)
{
    // Capturing starts before the first request, since the log lines are compared as a complete
    // list at the end.
    ScopedCaptureLog log;
    UGUID image;
    FuncRequest other{3, &image};
    Send(kMsgRequest, 0, FuncAddress(&other));
    EXPECT_TRUE(m_pPage->vecPages.empty());

    // In kMsgRequest, WParam 0 asks to enter and 1 asks to leave. Entering from outside tells the
    // page and stores the image id; activation comes separately, with event 1.
    FuncRequest enter{0, &image};
    Send(kMsgRequest, 0, FuncAddress(&enter));
    ASSERT_EQ(m_pPage->vecPages.size(), 1u);
    EXPECT_EQ(m_pPage->vecPages[0].nEnter, 1);
    EXPECT_EQ(m_pPage->vecPages[0].nOwned, 1);
    EXPECT_TRUE(m_pFunc->m_imageId == image);
    // The request alone does not make the function active.
    EXPECT_FALSE(m_pFunc->m_bActive);
    // Leaving is asked while the function is inactive, so the page hears nothing and its count
    // stays at 1.
    Send(kMsgRequest, 1, FuncAddress(&enter));
    EXPECT_EQ(m_pPage->vecPages.size(), 1u);

    Event(1);
    // The mirror case: a request to enter an already active function is not announced a second
    // time.
    Send(kMsgRequest, 0, FuncAddress(&enter));
    EXPECT_EQ(m_pPage->vecPages.size(), 1u);
    Send(kMsgRequest, 1, FuncAddress(&enter));
    ASSERT_EQ(m_pPage->vecPages.size(), 2u);
    EXPECT_EQ(m_pPage->vecPages[1].nEnter, 0);
    // Reason 2 marks an exit through a request or a hidden image; event 6 gives 1, and entering
    // resets the value to 0.
    EXPECT_EQ(m_pFunc->m_nExitReason, 2);

    // Hiding another image changes nothing; hiding its own exits.
    Event(1);
    // This step relies on two default-constructed UGUIDs being different; if they were equal, the
    // hide would match and count as the function's own.
    UGUID other_image;
    Send(kMsgHidden, 0, FuncAddress(&other_image));
    EXPECT_EQ(m_pPage->vecPages.size(), 2u);
    Send(kMsgHidden, 0, FuncAddress(&image));
    ASSERT_EQ(m_pPage->vecPages.size(), 3u);
    EXPECT_EQ(m_pPage->vecPages[2].nEnter, 0);
    EXPECT_EQ(m_pFunc->m_nExitReason, 2);

    std::vector<std::string> vec_texts;
    for (const CapturedLine& line : log.LinesOf("zuvavir.application"))
    {
        EXPECT_EQ(line.level, "Info");
        vec_texts.push_back(line.text);
    }
    // Only the announced changes are logged: one entry and two exits. The refused requests add no
    // line, and hiding the image logs the same text as an exit request.
    EXPECT_EQ(vec_texts, (std::vector<std::string>{"[meas][probe_func] enter function by outer event.",
                                                   "[meas][probe_func] exit function by outer event.",
                                                   "[meas][probe_func] exit function by outer event."}));
}

TEST_F(AdvanceFuncTest, KeysLightByTheItemBeingMeasured)
{
    // The key 1002937 belongs to item 132920 and also lights for the listed items 132921 and
    // 132922. Item 132923 is in neither place and serves as the negative case.
    m_pFunc->m_mapFuncKeys[0] = UAdvanceFuncKeyEntry{132920, 255, 1002937, {132921, 132922}};
    Event(1);
    struct Case
    {
        int16_t nBegin;
        int32_t nItem;
        bool bOn;
    };
    // A begin lights the key only for a matching item, whereas an end turns it off for matching
    // items too, as the last two rows show.
    const Case cases[] = {{1, 132921, true}, {1, 132923, false}, {1, 132920, true}, {0, 132920, false},
                          {0, 132921, false}};
    for (const Case& c : cases)
    {
        m_pKeys->vecSwitches.clear();
        m_pKeys->vecEnabled.clear();
        std::vector<int32_t> vec_items{c.nItem};
        Send(kMsgItem, c.nBegin, FuncAddress(&vec_items));
        ASSERT_EQ(m_pKeys->vecSwitches.size(), 1u) << c.nItem;
        EXPECT_EQ(m_pKeys->vecSwitches[0], (KeyCentre::Switch{1002937, c.bOn})) << c.nItem;
        // A key switched on is enabled too; one switched off is not disabled.
        EXPECT_EQ(m_pKeys->vecEnabled, c.bOn ? std::vector<int32_t>{1002937} : std::vector<int32_t>{});
    }

    // A key kept lit while no item is measured comes on at every end; the
    // end of item -1 leaves the keys alone.
    m_pFunc->m_mapFuncKeys[1] = UAdvanceFuncKeyEntry{-1, 255, 1002938, {}};
    m_pKeys->vecSwitches.clear();
    std::vector<int32_t> vec_items{132923};
    Send(kMsgItem, 0, FuncAddress(&vec_items));
    // The end of 132923 switches both keys: 1002937 goes off and 1002938, whose entry has item -1,
    // comes on. The search below keeps the check independent of their order.
    EXPECT_EQ(m_pKeys->vecSwitches.size(), 2u);
    EXPECT_NE(std::find(m_pKeys->vecSwitches.begin(), m_pKeys->vecSwitches.end(), KeyCentre::Switch{1002938, true}),
              m_pKeys->vecSwitches.end());
    m_pKeys->vecSwitches.clear();
    // An empty list is the item last entered: -1 before any.
    std::vector<int32_t> vec_none;
    Send(kMsgItem, 0, FuncAddress(&vec_none));
    EXPECT_TRUE(m_pKeys->vecSwitches.empty());
    // Each kMsgItem is followed by one ruler message: five from the table, one from the end of
    // 132923 and one from the empty list, even though that last one switched no key.
    EXPECT_EQ(m_pPage->vecRulers.size(), 7u);
    EXPECT_EQ(m_pPage->vecRulers.back(), 255);

    // The function's own keys are collected for its id only.
    std::set<int32_t> set_keys{1};
    // For kMsgKeys the function id travels in WParam; 5 is not this function's, so the set keeps
    // its 1.
    Send(kMsgKeys, 5, FuncAddress(&set_keys));
    EXPECT_EQ(set_keys, std::set<int32_t>{1});
    Send(kMsgKeys, 0, FuncAddress(&set_keys));
    EXPECT_EQ(set_keys, (std::set<int32_t>{7, 8}));
}

TEST_F(AdvanceFuncTest, EnteringAnItemSwitchesTheManagerOnOnce)
{
    const UBaseMeasOpDef* p_dist = UMeasDefManagerEx::GetInstance()->GetOpItemById(step_ids::kDistOp);
    ASSERT_NE(p_dist, nullptr);
    // EnterMeasItem() is called directly, without event 1 before it, so the gate on being active
    // plays no part here.
    m_pFunc->EnterMeasItem(step_ids::kDistOp, 255, true);
    EXPECT_EQ(m_pMenu->vecMessages, (std::vector<RecordedMessage>{{26244, 4, 0}}));
    // The order is part of the check: the two switch-on messages, then 26682, which goes out only
    // when the last argument is true, then the ruler start. The ruler argument 255 is replaced by
    // the operation's own ruler type.
    EXPECT_EQ(m_pManager->vecMessages,
              (std::vector<RecordedMessage>{{26113, 1, 0},
                                            {26129, 1, -1},
                                            {26682, 0, 0},
                                            {26135, static_cast<int16_t>(p_dist->GetRulerType()), step_ids::kDistOp}}));
    // The hook before entry still sees the raw 255, so the ruler type is resolved after it.
    // "first" belongs to the first entry alone.
    EXPECT_EQ(m_pFunc->vecHooks,
              (std::vector<std::string>{"before " + std::to_string(step_ids::kDistOp) + " 255", "first"}));
    ASSERT_FALSE(m_pLayer->vecMessages.empty());
    EXPECT_EQ(m_pLayer->vecMessages.back().nMessage, 26176);

    // Later entries: no switching on; a study op starts the study instead.
    m_pMenu->vecMessages.clear();
    m_pManager->vecMessages.clear();
    // With false as the last argument 26682 is missing, and the study op gets 26141 in place of
    // 26135, which leaves a single message.
    m_pFunc->EnterMeasItem(2001, 255, false);
    EXPECT_TRUE(m_pMenu->vecMessages.empty());
    ASSERT_EQ(m_pManager->vecMessages.size(), 1u);
    EXPECT_EQ(m_pManager->vecMessages[0].nMessage, 26141);
    EXPECT_EQ(m_pFunc->m_nCurItemId, 2001);

    // An id that names no operation stops after the notifications.
    m_pManager->vecMessages.clear();
    // 26682 is sent before the operation is looked up, so an unknown id still causes it but never
    // reaches the ruler start.
    m_pFunc->EnterMeasItem(999999, 3, true);
    EXPECT_EQ(m_pManager->vecMessages, (std::vector<RecordedMessage>{{26682, 0, 0}}));
    // A given ruler type goes as it is.
    m_pManager->vecMessages.clear();
    m_pFunc->EnterMeasItem(step_ids::kDistOp, 3, false);
    EXPECT_EQ(m_pManager->vecMessages, (std::vector<RecordedMessage>{{26135, 3, step_ids::kDistOp}}));
}

TEST_F(AdvanceFuncTest, FunctionControllerMeasuresTheFunctionItemOnAFreeChannel)
{
    // No image type on screen: no controller.
    EXPECT_EQ(UMeasAdvanceFuncMsgProcessor::CreateFuncController(m_pParent.get()), nullptr);
    // One visible image type is enough for a controller to be made; with none, the call above
    // returns null.
    m_pLayer->nViewMask = 1;
    UStepController* p_controller = UMeasAdvanceFuncMsgProcessor::CreateFuncController(m_pParent.get());
    ASSERT_NE(p_controller, nullptr);
    EXPECT_GE(p_controller->GetChannel(), 1);
    EXPECT_EQ(p_controller->GetMeasId(), 132924);
    // The controller hangs under the parent that was passed in, and the test does not delete it
    // itself.
    EXPECT_EQ(p_controller->Parent(), m_pParent.get());
}
} // namespace meas_test
