#pragma once

// The scene of the pages manager's tests: the test's thread is the main
// task, an object stands at the id of the pages-changed receiver, the
// checks and the log lines are recorded, and the manager, the shadow
// manager and the back flag are put back after each test.

#include "HaldenTestSupport.h"
#include "IdRecorder.h"
#include "PublishRecorder.h"
#include "ScopedLayoutKeys.h"

#include "CaptureLogOutput.h"
#include "KernelTestSupport.h"
#include "RudevUrudev.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "UDelegateOnceValues.h"
#include "UTouchPadPagesManager.h"
#include "UTouchPadShadowActionManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class PagesManagerScene : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        m_bSavedBack = RudevUrudev::s_IsBackZuvavir;
        RudevUrudev::s_IsBackZuvavir = false;
        UTouchPadPagesManager::Release();
        UTouchPadShadowActionManager::ResetForTesting();
        // The tabs of the tests stand in a column, sized by the layout.
        keys.Set("VERTICAL_TAB_WIDTH", "80");
        keys.Set("ZUF_VERTICAL_TAB_HEIGHT", "40");
        keys.Set("ZUF_ActiveTabWiden", "0");
        keys.Set("ZUF_ActiveTabHeighten", "0");
        keys.Set("ZUF_ActiveTabHeightChangged", "0");
        UDelegateOnceValues::Instance()->ResetForTesting();
        receiver = std::make_unique<IdRecorder>(UTouchPadPagesManager::kPagesChangedReceiverId);
        // The log capture reads the standard events first, which reports
        // what the configuration lacks: before the checks are recorded.
        log = std::make_unique<ScopedCaptureLog>();
        asserts = std::make_unique<ScopedAssertRecorder>();
    }
    void TearDown() override
    {
        UTouchPadPagesManager::Release();
        ledger.FreeLeftovers();
        UTouchPadShadowActionManager::ResetForTesting();
        log.reset();
        asserts.reset();
        receiver.reset();
        RudevUrudev::s_IsBackZuvavir = m_bSavedBack;
        UDelegateOnceValues::Instance()->ResetForTesting();
        MainTaskTest::TearDown();
    }

public:
    static UTouchPadPagesManager* Mgr() { return UTouchPadPagesManager::Instance(); }

    // Registers a counting assistant under its name and returns it.
    haldentest::CountingPagesAssistant* Add(const std::string& name, int priority = 2, bool canSuspend = false,
                                            int pages = 1)
    {
        auto* a = new haldentest::CountingPagesAssistant(name, &ledger, pages);
        a->SetDisplayPriority(static_cast<UTouchPadPagesAssistantPriority>(priority));
        a->SetCanBeEnterSuspendState(canSuspend);
        const int id = Mgr()->RegisterTouchPadPagesAssistant(a);
        ids[name] = id;
        names[id] = name;
        order.push_back(name);
        return a;
    }
    // Adds the recording adapter.
    void UseRecordingAdapter() { Mgr()->SetWidgetAdapter(new haldentest::RecordingPagesAdapter(&calls)); }
    void Entry(const std::string& name, UTouchPadPagesDisplayMode mode = ShareDisplayMode)
    {
        Mgr()->RequestEntry(ids.at(name), mode);
    }
    void Exit(const std::string& name, bool resume = true) { Mgr()->RequestExit(ids.at(name), resume); }

    // "A:R B:S C:E" in the order of registration: R running, S suspended
    // (not running, holding its pages), E ended (not running, its pages
    // freed), ? unregistered.
    std::string States()
    {
        std::string out;
        for (const std::string& name : order)
        {
            auto* a = dynamic_cast<haldentest::CountingPagesAssistant*>(Mgr()->GetTouchPadPagesAssistant(ids[name]));
            char state = '?';
            if (a != nullptr)
                state = a->IsRunningState() ? 'R' : (a->Pages().empty() ? 'E' : 'S');
            out += (out.empty() ? "" : " ") + name + ":" + state;
        }
        return out;
    }
    std::string Requestors() { return Names(Mgr()->GetAssistantRequestors()); }
    std::string Display() { return Names(Mgr()->GetDisplayAssistants()); }
    // The pages-changed messages received since the last call.
    int TakeMails()
    {
        int n = 0;
        for (const IdRecorder::Received& r : receiver->m_Received)
            n += r.message == UTouchPadPagesManager::MSG_PAGES_CHANGED && r.wParam == 0 && r.lParam == 0 ? 1 : 0;
        receiver->m_Received.clear();
        return n;
    }
    // Starts every record afresh.
    void Forget()
    {
        calls.Take();
        ledger.TakeNotes();
        TakeMails();
        asserts->Clear();
    }
    int LogCount(const std::string& text)
    {
        int n = 0;
        for (const CapturedLine& l : log->LinesOf("zuvavir.zuf.gui"))
            n += l.level == "Info" && l.text == text ? 1 : 0;
        return n;
    }

    // Regions of the tabs and pages take their memory from it.
    ScopedClipRectPool pools{16384};
    ScopedLayoutKeys keys;
    haldentest::PagesLedger ledger;
    haldentest::RecordingPagesAdapter::Log calls;
    std::map<std::string, int> ids;
    std::map<int, std::string> names;
    std::vector<std::string> order;
    std::unique_ptr<IdRecorder> receiver;
    std::unique_ptr<ScopedAssertRecorder> asserts;
    std::unique_ptr<ScopedCaptureLog> log;

private:
    std::string Names(const std::vector<UAbstractTouchPadPagesAssistant*>& list)
    {
        std::string out;
        for (const UAbstractTouchPadPagesAssistant* a : list)
            out += (out.empty() ? "" : ",") + names[a->GetAssistantId()];
        return out;
    }

    bool m_bSavedBack = false;
};
