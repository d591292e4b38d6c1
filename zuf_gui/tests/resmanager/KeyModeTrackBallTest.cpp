// The key manager's enabling of its function, the mode manager's run-mode
// answer, and the track-ball keys turned into UI events.

#include "ResManagerTestSupport.h"

#include "UKeyResApplicant.h"
#include "UKeyResManager.h"
#include "UModeResApplicant.h"
#include "UModeResManager.h"
#include "UTrackBallFuncKeyResApp.h"
#include "UTrackBallFuncKeyResMng.h"
#include "UTrackBallFuncKeyUserInfo.h"
#include "UUiCenterBase.h"
#include "UUiQueue.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The contexts, the applicants and the messages in the key tests carry this id, so it has to be
// the one the manager is built with.
constexpr int kKeyManagerId = 0x2000D00;
// It shows up in decimal in the texts the UI centre records: 0x5A5A is 23130, so a request reads
// "enable 23130" or "disable 23130".
constexpr int32_t kFuncId = 0x5A5A;

// Turns a pointer into the integer that travels as a message's LParam. The cast goes through
// intptr_t so that the pointer's bits survive; the object must outlive the synchronous send.
long long Address(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// Googletest builds a new fixture for each test, so the log starts empty every time. Contexts take
// its address, and being a fixture member it outlives the locals of the test body.
class ResManagerTest : public InputResourceTest
{
protected:
    std::vector<std::string> log;
};

enum class KeyOp
{
    CaptureEnabled,
    CaptureDisabled,
    Release,
    Abdicate,
    Regain,
};

// One row of the script below: an applicant acts, and the state told to the UI centre is compared.
// The letter also selects the applicant, so it must stay within 'a' to 'c'.
struct KeyStep
{
    char who;
    KeyOp op;
    // Read by the two capture operations only; the other rows put 0 here.
    int priority;
    const char* state; // what the UI centre was told last: "enable" or "disable"
};
} // namespace

TEST_F(ResManagerTest, TheKeyFunctionIsEnabledOnlyWhileItsHolderAsksForIt)
{
    // Must exist before the manager, because the manager sends its first "disable" request while
    // it is being constructed.
    RecordingUiCentre centre;
    InputContext a(0x2000D01, "a", &log, kKeyManagerId), b(0x2000D02, "b", &log, kKeyManagerId),
        c(0x2000D03, "c", &log, kKeyManagerId);
    UKeyResManager manager(nullptr, kKeyManagerId, kFuncId);
    EXPECT_EQ(manager.GetFuncId(), kFuncId);
    const std::string id = " " + std::to_string(kFuncId);
    // Disabled from the start.
    EXPECT_EQ(centre.requests, (std::vector<std::string>{"disable" + id}));

    UKeyResApplicant appA(&a, kKeyManagerId), appB(&b, kKeyManagerId), appC(&c, kKeyManagerId);
    UKeyResApplicant* apps[] = {&appA, &appB, &appC};
    // The rows build on each other and can't be reordered. When b (high) releases, a (normal)
    // comes before c (low); when a abdicates, c moves up. After c releases, a is still out of the
    // running, so the key is disabled until a regains it.
    const KeyStep steps[] = {
        {'a', KeyOp::CaptureEnabled, PRIORITY_NORMAL, "enable"},
        {'b', KeyOp::CaptureDisabled, PRIORITY_HIGH, "disable"},
        {'c', KeyOp::CaptureEnabled, PRIORITY_LOW, "disable"}, // waits behind b
        {'b', KeyOp::Release, 0, "enable"},                    // a again
        {'a', KeyOp::Abdicate, 0, "enable"},                   // c, which asked for it enabled
        {'c', KeyOp::Release, 0, "disable"},                   // a abdicated: nobody holds
        {'a', KeyOp::Regain, 0, "enable"},
        {'a', KeyOp::CaptureDisabled, PRIORITY_NORMAL, "disable"}, // the holder changes its mind
        {'a', KeyOp::Release, 0, "disable"},
    };
    for (const KeyStep& s : steps)
    {
        SCOPED_TRACE(std::string(1, s.who) + " step to " + s.state);
        // Drops the requests of earlier steps, so that a step that sends nothing fails instead of
        // passing on old entries.
        centre.requests.clear();
        // The letter's distance from 'a' is the index: 'c' - 'a' is 2, which picks appC.
        UKeyResApplicant* app = apps[s.who - 'a'];
        switch (s.op)
        {
        case KeyOp::CaptureEnabled:
            // The first argument asks for the function to be disabled, so false here means
            // enabled.
            app->CaptureKeyRes(false, static_cast<ResApplicantPRI>(s.priority), "key");
            break;
        case KeyOp::CaptureDisabled:
            app->CaptureKeyRes(true, static_cast<ResApplicantPRI>(s.priority), nullptr);
            break;
        case KeyOp::Release:
            app->ReleaseRes();
            break;
        case KeyOp::Abdicate:
            app->AbdicateRes();
            break;
        case KeyOp::Regain:
            app->RegainRes(false);
            break;
        }
        // Every change of holder re-sends the state; all say the same.
        ASSERT_FALSE(centre.requests.empty());
        // The number of requests is left open, but a contrary state sent in passing would fail
        // here, even if the last request were right.
        for (const std::string& r : centre.requests)
            EXPECT_EQ(r, s.state + id);
    }
}

TEST_F(ResManagerTest, KeyMessagesReachOnlyTheHolder)
{
    InputContext a(0x2000D01, "a", &log, kKeyManagerId);
    UKeyResManager manager(nullptr, kKeyManagerId, kFuncId);
    UKeyResApplicant app(&a, kKeyManagerId);
    UObject panel(nullptr, 0);
    panel.SendSyncMessage(kKeyManagerId, 0x1000003, 0, 'k'); // nobody holds the key: dropped
    EXPECT_TRUE(a.inputs.empty());
    app.CaptureKeyRes(false, PRIORITY_NORMAL, nullptr);
    panel.SendSyncMessage(kKeyManagerId, 0x1000003, 0, 'k');
    // An assertion that ends the test, since the next lines index the first element.
    ASSERT_EQ(a.inputs.size(), 1u);
    EXPECT_EQ(a.inputs[0].Message, 0x1000003);
    EXPECT_EQ(a.inputs[0].LParam, 'k');
}

TEST_F(ResManagerTest, AKeyManagerWithoutAFunctionIsReported)
{
    // Has to be in place before the manager is built, because the report comes from its
    // constructor.
    ScopedAssertRecorder asserts;
    RecordingUiCentre centre;
    UKeyResManager manager(nullptr, kKeyManagerId, UKeyResManager::FUNCID_UNDEF);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"funcId != FUNCID_UNDEF"}));
    // The constructor carries on after the report and still sends the request, with the undefined
    // id printed as -10.
    EXPECT_EQ(centre.requests, (std::vector<std::string>{"disable -10"}));
}

TEST_F(ResManagerTest, TheModeManagerTellsWhetherAnApplicantIsInTheCurrentMode)
{
    InputContext a(0x2000D01, "a", &log, ID_MODE_RES_MANAGER), b(0x2000D02, "b", &log, ID_MODE_RES_MANAGER);
    UObject root(nullptr, 0);
    // Declared after its parent and therefore destroyed before it; the test also detaches it
    // explicitly at the end.
    UModeResManager manager(&root);
    EXPECT_EQ(manager.GetId(), ID_MODE_RES_MANAGER);
    EXPECT_EQ(UObject::GetDestObj(ID_MODE_RES_MANAGER), &manager);
    EXPECT_EQ(manager.Parent(), &root);

    UModeResApplicant appA(&a), appB(&b);
    // These records are made for asking and are not the ones used in the captures below. The
    // manager has to recognise the applicant inside the record, not the record's address.
    ResUserInfo askA(&appA), askB(&appB);
    UObject asker(nullptr, 0);
    // Sends the query as a message and returns the manager's answer: 1 when the record's applicant
    // is in the current mode, otherwise 0.
    auto ask = [&](const ResUserInfo* info) {
        return asker.SendSyncMessage(ID_MODE_RES_MANAGER, MSG_RES_RUN_MODE_QUERY, 0, Address(info));
    };
    EXPECT_EQ(ask(&askA), 0); // no mode runs
    appA.CaptureRes(PRIORITY_NORMAL);
    appB.CaptureRes(PRIORITY_LOW);
    EXPECT_EQ(ask(&askA), 1);
    EXPECT_EQ(ask(&askB), 0);
    // A null record is answered with 0 even while a's mode runs.
    EXPECT_EQ(ask(nullptr), 0);
    // The applicants read the manager's answer the same way.
    EXPECT_TRUE(appA.IsMyRunMode());
    EXPECT_FALSE(appB.IsMyRunMode());
    // The rest of the protocol is the resource manager's.
    EXPECT_EQ(appB.CapturingResStatus(), RES_WAITING);
    // With a gone, the waiting b moves up without asking again, and both answers swap.
    appA.ReleaseRes();
    EXPECT_EQ(ask(&askA), 0);
    EXPECT_EQ(ask(&askB), 1);
    EXPECT_FALSE(appA.IsMyRunMode());
    EXPECT_TRUE(appB.IsMyRunMode());
    appB.ReleaseRes();
    // The manager is a child of its parent and goes with it.
    manager.RemoveFromParent();
}

struct TrackBallCase
{
    const char* name;
    // When false, no capture is made and the two function ids of the row are not read.
    bool holder;
    int32_t left;
    int32_t right;
    int message;
    std::vector<int32_t> queued; // function ids clicked
};

TEST_F(ResManagerTest, TrackBallKeysBecomeClicksOfTheHoldersFunctions)
{
    const int left = UTrackBallFuncKeyResMng::MSG_LEFT_KEY;
    const int right = UTrackBallFuncKeyResMng::MSG_RIGHT_KEY;
    const int32_t none = UTrackBallFuncKeyUserInfo::FUNCID_NONE;
    const TrackBallCase cases[] = {
        {"the left key", true, 0x7B01, 0x7B02, left, {0x7B01}},
        {"the right key", true, 0x7B01, 0x7B02, right, {0x7B02}},
        {"the right key without function", true, 0x7B01, none, right, {}},
        {"the left key without function", true, none, 0x7B02, left, {}},
        {"another message", true, 0x7B01, 0x7B02, 0x10010CE, {}},
        {"nobody holds the keys", false, 0, 0, left, {}},
    };
    // Shared by all rows and never cleared, so a key message that reached it in one row would also
    // fail the later ones.
    InputContext a(0x2000D01, "a", &log, UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng);
    for (const TrackBallCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built anew for each row; the previous one is gone by then, and the check below makes
        // sure the id leads to this one.
        UTrackBallFuncKeyResMng manager(nullptr);
        ASSERT_EQ(UObject::GetDestObj(UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng), &manager);
        UTrackBallFuncKeyResApp app(&a);
        if (c.holder)
        {
            ASSERT_EQ(app.CaptureRes(c.left, c.right, PRIORITY_NORMAL), SHORTLY);
        }
        UObject device(nullptr, 0);
        device.SendSyncMessage(UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng, c.message, 0, 0);
        std::vector<int32_t> clicked;
        // Takes what the row has queued, so the next row starts with no events left over.
        for (const UStandardUi& ui : TakeUiEvents())
        {
            EXPECT_EQ(ui.value, UA_CLICK);
            EXPECT_EQ(ui.amount, 0);
            clicked.push_back(ui.funcId);
        }
        // Compares number and order as well as ids; an empty list means the key produced no event.
        EXPECT_EQ(clicked, c.queued);
        // The key message itself goes no further.
        EXPECT_TRUE(a.inputs.empty());
    }
}

TEST_F(ResManagerTest, ATrackBallJuniorAsksThroughItsSeniorWithItsOwnFunctions)
{
    InputContext page(0x2000D01, "page", &log, UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng);
    InputContext control(0x2000D02, "control", &log, UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng);
    UTrackBallFuncKeyResMng manager(nullptr);
    UTrackBallFuncKeyResApp senior(&page), junior(&control);
    EXPECT_EQ(junior.GetResType(), UString("TRACKBALLFUNCKEY"));
    // The same id as Id_TrackBallFuncKeyResMng, written out; the messages below are sent to this
    // number.
    EXPECT_EQ(junior.GetResManagerId(), 0x1001031);
    // Linked before either captures, so that the junior's request goes by way of the senior.
    junior.ResetSuperApplicant(&senior);
    EXPECT_EQ(senior.CaptureRes(0x7C01, 0x7C02, PRIORITY_NORMAL), SHORTLY);
    EXPECT_EQ(junior.CaptureRes(0x7C11, 0x7C12, PRIORITY_HIGH), SHORTLY);
    UObject device(nullptr, 0);
    device.SendSyncMessage(0x1001031, UTrackBallFuncKeyResMng::MSG_RIGHT_KEY, 0, 0);
    const std::vector<UStandardUi> events = TakeUiEvents();
    ASSERT_EQ(events.size(), 1u);
    // The right key gives the junior's 0x7C12 and not the senior's 0x7C02, so the functions of the
    // latest request count.
    EXPECT_EQ(events[0].funcId, 0x7C12);
    junior.ReleaseRes();
    senior.ReleaseRes();
}

TEST_F(ResManagerTest, AHolderWithoutTrackBallFunctionsIsReported)
{
    // An applicant that asks with a plain request.
    class PlainApplicant : public UResourceApplicant
    {
    public:
        explicit PlainApplicant(UObject* context) : UResourceApplicant(context, "TRACKBALLFUNCKEY")
        {
            // The base constructor gets only the context and the type name, so the manager's id is
            // set here.
            m_nResManagerId = UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng;
        }
        // Passes a base ResUserInfo, which has no left or right function. The capture itself
        // succeeds; the lack shows only when a key arrives.
        ResourceCaptureResult Capture() { return OnCaptureRes(ResUserInfo(this)); }
    };
    InputContext a(0x2000D01, "a", &log, UTrackBallFuncKeyResMng::Id_TrackBallFuncKeyResMng);
    UTrackBallFuncKeyResMng manager(nullptr);
    PlainApplicant app(&a);
    ASSERT_EQ(app.Capture(), SHORTLY);
    // Starts after the capture, so the one report expected belongs to the key message.
    ScopedAssertRecorder asserts;
    UObject device(nullptr, 0);
    device.SendSyncMessage(0x1001031, UTrackBallFuncKeyResMng::MSG_LEFT_KEY, 0, 0);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"user"}));
    EXPECT_TRUE(TakeUiEvents().empty());
}

TEST(TrackBallFuncKeyUserInfoTest, CopiesAndClonesKeepBothFunctions)
{
    UTrackBallFuncKeyUserInfo info(0x11, UTrackBallFuncKeyUserInfo::FUNCID_NONE);
    EXPECT_EQ(info.m_nPriority, PRIORITY_NORMAL);
    EXPECT_FALSE(info.m_bRefuse);
    info.m_nPriority = PRIORITY_HIGHEST;
    std::unique_ptr<ResUserInfo> clone(info.Clone());
    // The cast succeeds only if Clone made an object of the derived type; a copy of the base part
    // would lose both function ids.
    auto* typed = dynamic_cast<UTrackBallFuncKeyUserInfo*>(clone.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->m_nLeftFuncId, 0x11);
    EXPECT_EQ(typed->m_nRightFuncId, -10);
    EXPECT_EQ(typed->m_nPriority, PRIORITY_HIGHEST);
    // Starts with ids 1 and 2, so that the assignment has something to overwrite.
    UTrackBallFuncKeyUserInfo other(1, 2);
    other = info;
    EXPECT_EQ(other.m_nLeftFuncId, 0x11);
    EXPECT_EQ(other.m_nRightFuncId, -10);
    UTrackBallFuncKeyUserInfo copy(other);
    EXPECT_EQ(copy.m_nLeftFuncId, 0x11);
    // The priority set on info has come through an assignment and then a copy construction.
    EXPECT_EQ(copy.m_nPriority, PRIORITY_HIGHEST);
}
