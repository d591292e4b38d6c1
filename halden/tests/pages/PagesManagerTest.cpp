// The pages manager: entry and exit as tables of scenes (run states, both
// lists, the adapter's calls, the pages-changed news and the hooks run),
// the ids, registration twice, unregistering, a picked tab and release.

#include "PagesManagerTestSupport.h"

#include "UAbstractTouchPadShadowActionAssistant.h"

#include <functional>

using haldentest::CountingPagesAssistant;
using Calls = std::vector<std::string>;

namespace
{
// One scene: what the test sets up, then the request under test; the
// records are taken from just before the request.
struct PagesScene
{
    const char* name;
    std::function<void(PagesManagerScene&)> setUp;
    std::function<void(PagesManagerScene&)> request;
    const char* states;
    const char* requestors;
    const char* display;
    Calls calls;
    int mails;
    Calls notes;
};

// S is the start-run-on-all-end assistant, registered first and entered
// shared (it runs, showing S0), unless a scene says otherwise.
void StartWithS(PagesManagerScene& t)
{
    t.UseRecordingAdapter();
    t.Add("S", 2, false);
    t.Mgr()->SetStartRunOnAllEndAssistantId(t.ids["S"]);
    t.Entry("S");
}

class PagesManagerTest : public PagesManagerScene
{
protected:
    void Run(const PagesScene& scene)
    {
        SCOPED_TRACE(scene.name);
        scene.setUp(*this);
        Forget();
        scene.request(*this);
        EXPECT_EQ(States(), scene.states);
        EXPECT_EQ(Requestors(), scene.requestors);
        EXPECT_EQ(Display(), scene.display);
        EXPECT_EQ(calls.Take(), scene.calls);
        EXPECT_EQ(TakeMails(), scene.mails);
        EXPECT_EQ(ledger.TakeNotes(), scene.notes);
        EXPECT_EQ(asserts->Count(), 0u) << (asserts->Count() ? asserts->Reported().front() : "");
    }
    // Between scenes: nothing of the last one stays.
    void Reset()
    {
        UTouchPadPagesManager::Release();
        ledger.FreeLeftovers();
        ledger = haldentest::PagesLedger();
        calls.Take();
        ids.clear();
        names.clear();
        order.clear();
        RudevUrudev::s_IsBackZuvavir = false;
        TakeMails();
    }
};
} // namespace

TEST_F(PagesManagerTest, EntryScenes)
{
    const PagesScene scenes[] = {
        {"the start assistant alone", [](PagesManagerScene& t) {
             t.UseRecordingAdapter();
             t.Add("S");
             t.Mgr()->SetStartRunOnAllEndAssistantId(t.ids["S"]);
         },
         [](PagesManagerScene& t) { t.Entry("S"); }, "S:R", "S", "S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate S0 | S0"}, 1,
         {"S OnEndEnterRunningState", "S CreatePages"}},
        {"shared: the newest runs, the others are suspended, pages newest first",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A");
             t.Entry("A");
             t.Add("B");
         },
         [](PagesManagerScene& t) { t.Entry("B"); }, "S:S A:S B:R", "B,A,S", "B,A,S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate B0,A0,S0 | B0"}, 1,
         {"A OnRunningEnterSuspendState", "B OnEndEnterRunningState", "B CreatePages"}},
        {"shared over an unshared one that may not be suspended: it ends",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("U", 2, false);
             t.Entry("U", UnShareDisplayMode);
             t.Add("A");
         },
         [](PagesManagerScene& t) { t.Entry("A"); }, "S:S U:E A:R", "A,U,S", "A,U,S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate A0,S0 | A0"}, 1,
         {"U OnEnterEndState", "U0 freed", "A OnEndEnterRunningState", "A CreatePages"}},
        {"shared over an unshared one that may be suspended",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("U", 2, true);
             t.Entry("U", UnShareDisplayMode);
             t.Add("A");
         },
         [](PagesManagerScene& t) { t.Entry("A"); }, "S:S U:S A:R", "A,U,S", "A,U,S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate A0,S0 | A0"}, 1,
         {"U OnRunningEnterSuspendState", "A OnEndEnterRunningState", "A CreatePages"}},
        {"unshared: only its pages; one that may not be suspended ends, the start one is suspended",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A", 2, false);
             t.Entry("A");
             t.Add("U");
         },
         [](PagesManagerScene& t) { t.Entry("U", UnShareDisplayMode); }, "S:S A:E U:R", "U,A,S", "U,A,S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate U0 | U0"}, 1,
         {"S OnSuspendEnterSupendState", "A OnEnterEndState", "A0 freed", "U OnEndEnterRunningState",
          "U CreatePages"}},
        {"unshared: one that may be suspended is suspended",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A", 2, true);
             t.Entry("A");
             t.Add("U");
         },
         [](PagesManagerScene& t) { t.Entry("U", UnShareDisplayMode); }, "S:S A:S U:R", "U,A,S", "U,A,S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate U0 | U0"}, 1,
         {"S OnSuspendEnterSupendState", "A OnRunningEnterSuspendState", "U OnEndEnterRunningState",
          "U CreatePages"}},
        {"priority 3 in the display list is displayed instead of the requested 2",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("H", 3);
             t.Entry("H");
             t.Add("A", 2);
         },
         [](PagesManagerScene& t) { t.Entry("A"); }, "S:S H:R A:S", "A,H,S", "H,A,S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate A0,H0,S0 | H0"}, 1,
         {"H OnRunningEnterSuspendState", "A OnEndEnterRunningState", "A CreatePages"}},
        {"priority 0 requested under the start one of 2: the start one is displayed",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("L", 0);
         },
         [](PagesManagerScene& t) { t.Entry("L"); }, "S:R L:S", "L,S", "S,L",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate L0,S0 | S0"}, 1,
         {"S OnRunningEnterSuspendState", "L OnEndEnterRunningState", "L CreatePages"}},
        {"priority 3 requested over the others goes to the front",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A", 2);
             t.Entry("A");
             t.Add("H", 3);
         },
         [](PagesManagerScene& t) { t.Entry("H"); }, "S:S A:S H:R", "H,A,S", "H,A,S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate H0,A0,S0 | H0"}, 1,
         {"A OnRunningEnterSuspendState", "H OnEndEnterRunningState", "H CreatePages"}},
        {"entering the running one again: a page update, its mode and the style unchanged",
         [](PagesManagerScene& t) { StartWithS(t); },
         [](PagesManagerScene& t) { t.Entry("S", UnShareDisplayMode); }, "S:R", "S", "S",
         {"RecoverAllPage", "FastGenerate S0 | S0"}, 1, {"S OnRunningUpdate"}},
        {"no start assistant named: states change, nothing is shown",
         [](PagesManagerScene& t) {
             t.UseRecordingAdapter();
             t.Add("A");
         },
         [](PagesManagerScene& t) { t.Entry("A"); }, "A:R", "", "", {"RecoverAllPage"}, 0,
         {"A OnEndEnterRunningState", "A CreatePages"}},
        {"an id nobody registered", [](PagesManagerScene& t) { StartWithS(t); },
         [](PagesManagerScene& t) { t.Mgr()->RequestEntry(99999, ShareDisplayMode); }, "S:R", "S", "S", {}, 0, {}},
        {"the back flag: ignored",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A");
             RudevUrudev::s_IsBackZuvavir = true;
         },
         [](PagesManagerScene& t) { t.Entry("A"); }, "S:R A:E", "S", "S", {}, 0, {}},
    };
    for (const PagesScene& scene : scenes)
    {
        Run(scene);
        Reset();
    }
}

TEST_F(PagesManagerTest, ExitScenes)
{
    const PagesScene scenes[] = {
        {"exit with resume: the newest requestor left runs again",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A");
             t.Entry("A");
             t.Add("B");
             t.Entry("B");
         },
         [](PagesManagerScene& t) { t.Exit("B"); }, "S:S A:R B:E", "A,S", "A,S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate A0,S0 | A0"}, 1,
         {"B OnEnterEndState", "B0 freed", "A OnSuspendEnterRunningState"}},
        {"exit of the last requestor: the start assistant runs again",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A");
             t.Entry("A");
         },
         [](PagesManagerScene& t) { t.Exit("A"); }, "S:R A:E", "S", "S",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate S0 | S0"}, 1,
         {"A OnEnterEndState", "A0 freed", "S OnSuspendEnterRunningState"}},
        {"no requestor left: the start assistant is started",
         [](PagesManagerScene& t) {
             t.UseRecordingAdapter();
             t.Add("S");
             t.Mgr()->SetStartRunOnAllEndAssistantId(t.ids["S"]);
             t.Add("A");
             t.Entry("A");
         },
         // Shared pages are collected from the requestors, which the start
         // assistant never joined: the tab widget gets its active page only.
         [](PagesManagerScene& t) { t.Exit("A"); }, "S:R A:E", "", "",
         {"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate  | S0"}, 1,
         {"A OnEnterEndState", "A0 freed", "S OnEndEnterRunningState", "S CreatePages"}},
        {"exit without resume: nobody resumes, nothing is shown",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A");
             t.Entry("A");
         },
         [](PagesManagerScene& t) { t.Exit("A", false); }, "S:S A:E", "S", "S", {"RecoverAllPage"}, 0,
         {"A OnEnterEndState", "A0 freed"}},
        // B still counts as running during its end hook, so the inner exit
        // resumes nobody; the outer one then resumes S.
        {"an exit from inside an exit ends its assistant and leaves the showing to the outer one",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A");
             t.Entry("A");
             CountingPagesAssistant* b = t.Add("B");
             t.Entry("B");
             b->onHook = [&t](const std::string& hook) {
                 if (hook == "OnEnterEndState")
                     t.Exit("A");
             };
         },
         [](PagesManagerScene& t) { t.Exit("B"); }, "S:R A:E B:E", "S", "S",
         {"RecoverAllPage", "RecoverAllPage", "SetWidgetStyle 0", "FastGenerate S0 | S0"}, 1,
         {"B OnEnterEndState", "A OnEnterEndState", "A0 freed", "B0 freed", "S OnSuspendEnterRunningState"}},
        {"exit of an ended assistant only takes it off the lists",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A", 2, false);
             t.Entry("A");
             t.Add("U");
             t.Entry("U", UnShareDisplayMode);
         },
         [](PagesManagerScene& t) { t.Exit("A"); }, "S:S A:E U:R", "U,S", "U,S", {}, 0, {}},
        {"the back flag: ignored",
         [](PagesManagerScene& t) {
             StartWithS(t);
             t.Add("A");
             t.Entry("A");
             RudevUrudev::s_IsBackZuvavir = true;
         },
         [](PagesManagerScene& t) { t.Exit("A"); }, "S:S A:R", "A,S", "A,S", {}, 0, {}},
    };
    for (const PagesScene& scene : scenes)
    {
        Run(scene);
        Reset();
    }
}

TEST_F(PagesManagerTest, BackFlagIsLoggedAndDepthStaysBalanced)
{
    StartWithS(*this);
    Add("A");
    RudevUrudev::s_IsBackZuvavir = true;
    Entry("A");
    Exit("S");
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestEntry is back_zuvavir, ignored"), 1);
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestExit is back_zuvavir, ignored"), 1);
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestEntry start : " + std::to_string(ids["A"])), 0);
    RudevUrudev::s_IsBackZuvavir = false;
    // An exit that goes through regenerates (its depth was not left raised).
    Entry("A");
    Forget();
    Exit("A");
    EXPECT_EQ(TakeMails(), 1);
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestExit start :" + std::to_string(ids["A"])), 1);
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestExit end :" + std::to_string(ids["A"])), 1);
}

TEST_F(PagesManagerTest, PageUpdateIsAnnouncedBeforeAndTheNewsAfter)
{
    StartWithS(*this);
    CountingPagesAssistant* s = dynamic_cast<CountingPagesAssistant*>(Mgr()->GetTouchPadPagesAssistant(ids["S"]));
    std::vector<std::string> order;
    PublishRecorder before({UTouchPadPagesManager::MSG_BEFORE_PAGES_UPDATE});
    s->onHook = [&](const std::string& hook) {
        if (hook == "OnRunningUpdate")
            order.push_back("hook after " + std::to_string(before.m_Received.size()) + " announcement(s), " +
                            std::to_string(receiver->m_Received.size()) + " news");
    };
    Forget();
    s->Refresh();
    EXPECT_EQ(order, (Calls{"hook after 1 announcement(s), 0 news"}));
    EXPECT_EQ(TakeMails(), 1);
    EXPECT_EQ(calls.Take(), (Calls{"RecoverAllPage", "FastGenerate S0 | S0"}));
    const std::string idText = std::to_string(ids["S"]);
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestUpdatePages start :" + idText + " , " + idText), 1);
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestUpdatePages end :" + idText + " , " + idText), 1);
}

TEST_F(PagesManagerTest, RequestorsKeepTheirRequestIdAndWithoutAdapterNothingIsShown)
{
    Add("S");
    Mgr()->SetStartRunOnAllEndAssistantId(ids["S"]);
    CountingPagesAssistant* a = Add("A");
    Entry("S");
    Entry("A");
    EXPECT_EQ(States(), "S:S A:R");
    EXPECT_EQ(Requestors(), "A,S");
    EXPECT_EQ(a->RequestId(), ids["A"]);
    EXPECT_EQ(TakeMails(), 0) << "no adapter: no news";
    EXPECT_EQ(Mgr()->GetRunningAssistantId(), ids["A"]);
}

TEST_F(PagesManagerTest, IdsGrowAcrossUnregisteringAndRelease)
{
    const int first = UTouchPadPagesManager::PeekNextAssistantId();
    Add("A");
    Add("B");
    EXPECT_EQ(ids["A"], first);
    EXPECT_EQ(ids["B"], first + 1);
    Mgr()->UnRegisterTouchPadPagesAssistant(ids["A"]);
    EXPECT_EQ(Mgr()->GetTouchPadPagesAssistant(ids["A"]), nullptr);
    Add("C");
    EXPECT_EQ(ids["C"], first + 2);
    UTouchPadPagesManager::Release();
    Add("D");
    EXPECT_EQ(ids["D"], first + 3);
    EXPECT_EQ(UTouchPadPagesManager::PeekNextAssistantId(), first + 4);
}

TEST_F(PagesManagerTest, SecondRegistrationOfOneObjectIsRefused)
{
    CountingPagesAssistant* a = Add("A");
    const int next = UTouchPadPagesManager::PeekNextAssistantId();
    EXPECT_EQ(Mgr()->RegisterTouchPadPagesAssistant(a), ids["A"]);
    EXPECT_EQ(asserts->Reported(), (Calls{"p_assistant->GetAssistantId() < 0"}));
    EXPECT_EQ(UTouchPadPagesManager::PeekNextAssistantId(), next) << "no id was taken";
    EXPECT_EQ(Mgr()->GetTouchPadPagesAssistant(ids["A"]), a);
    EXPECT_EQ(Mgr()->GetTouchPadPagesAssistant(next), nullptr);
    UTouchPadPagesManager::Release();
    EXPECT_EQ(ledger.TakeNotes(), (Calls{"A deleted"})) << "deleted once";
}

TEST_F(PagesManagerTest, UnregisteringEndsAndDeletesButKeepsTheShadowAssistant)
{
    struct CountedShadow : UAbstractTouchPadShadowActionAssistant
    {
        explicit CountedShadow(int* gone) : m_pGone(gone) {}
        ~CountedShadow() override { ++*m_pGone; }
        UCascadingShadowData* GetShadowData() override { return nullptr; }
        UAbstractTouchPadShadowActionAssistant* Clone() const override { return new CountedShadow(m_pGone); }
        int* m_pGone;
    };
    int gone = 0;
    StartWithS(*this);
    Add("A");
    Mgr()->RegisterTouchPadShadowAssistant(ids["A"], new CountedShadow(&gone));
    Entry("A");
    auto* shadowOfA = UTouchPadShadowActionManager::Instance()->GetActionAssistant();
    EXPECT_NE(shadowOfA, nullptr) << "the displayed assistant's shadow assistant is handed on";
    Forget();
    Mgr()->UnRegisterTouchPadPagesAssistant(ids["A"]);
    EXPECT_EQ(States(), "S:R A:?");
    EXPECT_EQ(ledger.TakeNotes(), (Calls{"A OnEnterEndState", "A0 freed", "S OnSuspendEnterRunningState",
                                         "A deleted"}));
    EXPECT_EQ(calls.Take(), (Calls{"RecoverAllPage", "SetWidgetStyle 0", "FastGenerate S0 | S0"}));
    EXPECT_EQ(gone, 0) << "the shadow assistant stays registered";
    EXPECT_EQ(UTouchPadShadowActionManager::Instance()->GetActionAssistant(), nullptr)
        << "S has none; the shadow manager got that";
    // Replacing one deletes the old one.
    Mgr()->RegisterTouchPadShadowAssistant(ids["A"], new CountedShadow(&gone));
    EXPECT_EQ(gone, 1);
    UTouchPadPagesManager::Release();
    EXPECT_EQ(gone, 2);
    // Ignored: an id that is not registered.
    Mgr()->UnRegisterTouchPadPagesAssistant(12345678);
}

TEST_F(PagesManagerTest, PickedTabMakesItsOwnerTheDisplayedOne)
{
    StartWithS(*this);
    Add("A");
    Entry("A");
    const UPageAndTabItem s0 = Mgr()->GetCollectedPages().at(ids["S"]).front();
    Forget();
    Mgr()->UpdateActivePageByClicked(s0);
    EXPECT_EQ(States(), "S:R A:S");
    EXPECT_EQ(Display(), "S,A");
    EXPECT_EQ(Requestors(), "A,S");
    EXPECT_EQ(calls.Take(), Calls{}) << "the tab widget switched itself";
    EXPECT_EQ(ledger.TakeNotes(), Calls{}) << "no hooks";
    EXPECT_EQ(TakeMails(), 0);
    // An item nobody owns changes nothing.
    Mgr()->UpdateActivePageByClicked(UPageAndTabItem());
    EXPECT_EQ(States(), "S:R A:S");
}

TEST_F(PagesManagerTest, ReleaseEndsDeletesAndFreesInIdOrder)
{
    for (const bool widgetGone : {false, true})
    {
        SCOPED_TRACE(widgetGone ? "the tab widget went first" : "the tab widget is held");
        StartWithS(*this);
        Add("A");
        Entry("A");
        calls.freeWidget = widgetGone;
        Forget();
        UTouchPadPagesManager::Release();
        const Calls freed = widgetGone ? Calls{} : Calls{"S0 freed"};
        Calls expected = {"S OnEnterEndState"};
        expected.insert(expected.end(), freed.begin(), freed.end());
        expected.push_back("S deleted");
        expected.push_back("A OnEnterEndState");
        if (!widgetGone)
            expected.push_back("A0 freed");
        expected.push_back("A deleted");
        EXPECT_EQ(ledger.TakeNotes(), expected);
        EXPECT_EQ(calls.Take(), (Calls{"RecoverAllPage", "IsHaveFreeWidget", "deleted"}));
        EXPECT_EQ(ledger.livePages.size(), widgetGone ? 2u : 0u);
        Reset();
    }
}

TEST_F(PagesManagerTest, EntryLogsAndShadowSettingsOfTheDisplayedOne)
{
    StartWithS(*this);
    CountingPagesAssistant* a = Add("A");
    a->SetCanBeEnterShadow(false);
    a->SetGestureConverType(GESTURE_CONVERT_NONE);
    Entry("A");
    const std::string idText = std::to_string(ids["A"]);
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestEntry start : " + idText), 1);
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestEntry end :" + idText), 1);
    UTouchPadShadowActionManager* shadow = UTouchPadShadowActionManager::Instance();
    EXPECT_FALSE(shadow->IsCanBeEnterShadow());
    EXPECT_EQ(shadow->GetGestureConverType(), GESTURE_CONVERT_NONE);
    // Back to S, whose settings are the defaults.
    Exit("A");
    EXPECT_TRUE(shadow->IsCanBeEnterShadow());
    EXPECT_EQ(shadow->GetGestureConverType(), GESTURE_CONVERT_DEFAULT);
    // An entry that shows nothing (no start assistant) logs no end item.
    Mgr()->SetStartRunOnAllEndAssistantId(-1);
    Add("B");
    Entry("B");
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestEntry start : " + std::to_string(ids["B"])), 1);
    EXPECT_EQ(LogCount("UTouchPadPagesManager::RequestEntry end :" + std::to_string(ids["B"])), 0);
}

TEST_F(PagesManagerTest, HooksDuringReleaseReachTheManagerBeingReleased)
{
    StartWithS(*this);
    CountingPagesAssistant* a = Add("A");
    Entry("A");
    UTouchPadPagesManager* before = Mgr();
    std::vector<UTouchPadPagesManager*> seen;
    a->onHook = [&seen](const std::string& hook) {
        if (hook == "OnEnterEndState")
            seen.push_back(UTouchPadPagesManager::Instance());
    };
    UTouchPadPagesManager::Release();
    EXPECT_EQ(seen, std::vector<UTouchPadPagesManager*>{before});
}
