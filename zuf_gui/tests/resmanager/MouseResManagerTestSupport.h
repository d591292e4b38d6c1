#pragma once

// A main screen, recording peers and contexts for the tests of the mouse
// resource manager. Everything that happens to the peers, the contexts and
// the screen goes to one event log, so the tests can check order.

#include "CommonTimerTestAccess.h"
#include "KernelTestSupport.h"
#include "NullCursorDevice.h"
#include "ScopedBaseStartUpState.h"
#include "SteppedClock.h"
#include "UAbstractScreen.h"
#include "UCursor.h"
#include "UCursorStrategy.h"
#include "UCursorToolButtonSpec.h"
#include "UGestureInfo.h"
#include "UIntChecker.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "UMouseResManager.h"
#include "URectView.h"
#include "MouseResUserInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using EventLog = std::vector<std::string>;

inline std::string XY(long long lParam)
{
    return "(" + std::to_string(MouseMsgX(lParam)) + "," + std::to_string(MouseMsgY(lParam)) + ")";
}

// A user cursor shape that draws nothing.
class SilentShape : public UCursorStrategy
{
public:
    void Draw(const UPoint&, const URect&) override {}
    void Erase(const URect&) override {}
    void Offset(int, int) override {}
};

// The main screen (0x1001001) with a cursor that draws nowhere. It keeps
// what the manager hands it: free-mode mouse messages, gestures (with the
// gesture record as it was during the call) and re-allocation requests.
class MouseTestScreen : public UAbstractScreen
{
public:
    explicit MouseTestScreen(EventLog* log) : UAbstractScreen(nullptr, 0x1001001, 0, 0, 640, 480), m_pLog(log)
    {
        m_pCursor = new UCursor(new NullCursorDevice, 640, 480);
        m_MouseResManagerId = Id_MouseResManager;
    }
    ~MouseTestScreen() override
    {
        delete m_pMouseApp;
        m_pMouseApp = nullptr;
        FreeChildren();
        delete m_pCursor;
        m_pCursor = nullptr;
    }

    // The screen's own capture: free, absolute, cursor shown, the weakest.
    void CaptureMouse() override
    {
        if (m_pMouseApp == nullptr)
            m_pMouseApp = new UMouseResApplicant(this, Id_MouseResManager);
        m_pMouseApp->CaptureMouseRes(true, true, PRIORITY_LOWEST, true, nullptr, false, nullptr, 0, nullptr);
    }
    void CaptureFocus() override {}
    void CreateGUILayers() override {}
    UMouseResApplicant* MouseApp() const { return m_pMouseApp; }
    // Frees the objects placed on the screen.
    void DropTree() { FreeChildren(); }

    void HandleSyncMessage(UMessage* msg) override
    {
        switch (msg->Message)
        {
        case MSG_DISPATCH_MOUSE: {
            const UMessage* m = reinterpret_cast<UMessage*>(static_cast<intptr_t>(msg->LParam));
            mouse.push_back(*m);
            m_pLog->push_back("screen mouse " + Hex(m->Message) + " " + XY(m->LParam));
            return;
        }
        case MSG_DISPATCH_GESTURE: {
            const UMessage* m = reinterpret_cast<UMessage*>(static_cast<intptr_t>(msg->LParam));
            gestures.push_back(*m);
            const auto* g = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(m->LParam));
            gestureFlags.push_back(g != nullptr ? g->Flags : -1);
            m_pLog->push_back("screen gesture");
            return;
        }
        case MSG_REALLOCATE_MOUSE:
            m_pLog->push_back(msg->LParam == 0 ? "screen reallocate" : "screen mouse moving");
            return;
        default:
            UAbstractScreen::HandleSyncMessage(msg);
            return;
        }
    }

    static std::string Hex(int v)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%X", v);
        return text;
    }

    std::vector<UMessage> mouse;
    std::vector<UMessage> gestures;
    std::vector<int> gestureFlags;

private:
    EventLog* m_pLog;
};

// A context on the screen: notes the mouse messages it is handed, the
// notices of losing and regaining the mouse, who took or gave it, and when
// the mouse leaves it.
class MouseContext : public URectView
{
public:
    MouseContext(UObject* screen, int id, std::string name, EventLog* log, int type = 0)
        : URectView(screen, id, 10, 10, 100, 100), m_Name(std::move(name)), m_pLog(log), m_nType(type)
    {
    }

    int GetType() const override { return m_nType; }
    MOUSE_DEAL_RESULT DispatchMouseMsg(UMessage* msg) override
    {
        inputs.push_back(*msg);
        m_pLog->push_back(m_Name + " mouse " + MouseTestScreen::Hex(msg->Message) + " " + XY(msg->LParam));
        return MOUSE_TAKEN;
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == MSG_RES_SUSPENDED || msg->Message == MSG_RES_SUSPENDED + 1)
            m_pLog->push_back(m_Name + (msg->Message == MSG_RES_SUSPENDED ? " suspended" : " suspended junior"));
        else if (msg->Message == MSG_RES_RESUMED || msg->Message == MSG_RES_RESUMED + 1)
            m_pLog->push_back(m_Name + (msg->Message == MSG_RES_RESUMED ? " resumed" : " resumed junior"));
        else
            URectView::HandleSyncMessage(msg);
    }
    void OnResCapturedBy(UObject* by, const UString&) override { m_pLog->push_back(m_Name + " captured by " + NameOf(by)); }
    void OnResReleasedBy(UObject* by, const UString&) override { m_pLog->push_back(m_Name + " released by " + NameOf(by)); }
    void OnMouseOut() override { m_pLog->push_back(m_Name + " mouse out"); }

    const std::string& Name() const { return m_Name; }
    std::vector<UMessage> inputs;

private:
    static std::string NameOf(UObject* o)
    {
        const auto* c = dynamic_cast<MouseContext*>(o);
        return c != nullptr ? c->m_Name : (o != nullptr ? "screen" : "none");
    }
    std::string m_Name;
    EventLog* m_pLog;
    int m_nType;
};

// Stands at the cursor tool bar's id (0x1001019) or the track-ball caption
// panel's (0x100102F) and notes what it is sent.
class RecordingPeer : public UObject
{
public:
    RecordingPeer(int id, std::string name, EventLog* log) : UObject(nullptr, id), m_Name(std::move(name)), m_pLog(log) {}

    void HandleSyncMessage(UMessage* msg) override
    {
        std::string line = m_Name + " " + MouseTestScreen::Hex(msg->Message) + " w" + std::to_string(msg->WParam);
        if (msg->Message == UMouseResManager::MSG_ADD_TOOLBUTTON)
        {
            const auto* spec = reinterpret_cast<const UCursorToolButtonSpec*>(static_cast<intptr_t>(msg->LParam));
            specs.push_back(*spec);
            line += " " + spec->GetPicName();
        }
        else if (msg->Message == UMouseResManager::MSG_REMOVE_TOOLBUTTON || msg->Message == MSG_RES_RELEASE)
        {
            // Both name the applicant.
            removed.push_back(reinterpret_cast<UResourceApplicant*>(static_cast<intptr_t>(msg->LParam)));
        }
        else if (msg->LParam != 0)
        {
            const auto* record = reinterpret_cast<const MouseResUserInfo*>(static_cast<intptr_t>(msg->LParam));
            records.push_back(record->m_pApplicant);
            const char* caption = record->m_TrackBallInfo.GetCaption();
            if (caption != nullptr)
                line += std::string(" ") + caption;
        }
        m_pLog->push_back(line);
    }

    std::vector<UCursorToolButtonSpec> specs;
    std::vector<UResourceApplicant*> removed;
    std::vector<UResourceApplicant*> records;

private:
    std::string m_Name;
    EventLog* m_pLog;
};

// Hears the manager's publications: the user changes and every mouse
// message before its holder.
class PublicationListener : public UObject
{
public:
    explicit PublicationListener(EventLog* log) : UObject(nullptr, 0), m_pLog(log)
    {
        SubscribeMessage(MSG_RES_USER_CHANGED);
        SubscribeMessage(UMouseResManager::PUB_MOUSE_MESSAGE);
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == MSG_RES_USER_CHANGED)
            m_pLog->push_back("user changed");
        else if (msg->Message == UMouseResManager::PUB_MOUSE_MESSAGE)
        {
            const UMessage* m = reinterpret_cast<UMessage*>(static_cast<intptr_t>(msg->LParam));
            m_pLog->push_back("published " + MouseTestScreen::Hex(m->Message));
        }
    }

private:
    EventLog* m_pLog;
};

// The main task, a stepped clock behind the interrupts, the screen with its
// own capture, the manager made after it, and the two recording peers.
class MouseResManagerTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        state = std::make_unique<ScopedBaseStartUpState>();
        UCommonTimerTestAccess::Initialize(&clock);
        UIntChecker::Reset();
        screen = std::make_unique<MouseTestScreen>(&log);
        manager = std::make_unique<UMouseResManager>(nullptr, screen.get(), UMouseResManager::Id_MainMouseResManager);
        screen->CaptureMouse();
        Cursor()->SetPosi(100, 100);
        // Unscaled moves unless a test asks for acceleration.
        Send(UMouseResManager::MSG_ACCELERATE_ON, 0, 0);
        log.clear();
    }
    void TearDown() override
    {
        apps.clear();
        contexts.clear();
        manager.reset();
        screen.reset();
        state.reset();
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

    UCursor* Cursor() { return screen->GetCursor(); }

    long long Send(int message, short wParam, long long lParam)
    {
        return host.SendSyncMessage(UMouseResManager::Id_MainMouseResManager, message, wParam, lParam);
    }
    // A mouse message as the device sends it; the message as the manager
    // left it is returned.
    UMessage Mouse(int message, short wParam, short x, short y)
    {
        UMessage msg = MakeMessage(&host, UMouseResManager::Id_MainMouseResManager, message, wParam,
                                   MakeMouseLParam(x, y));
        manager->HandleSyncMessage(&msg);
        return msg;
    }

    MouseContext* NewContext(const std::string& name, int type = 0)
    {
        contexts.push_back(std::make_unique<MouseContext>(nullptr, 0x2000E00 + int(contexts.size()), name, &log, type));
        return contexts.back().get();
    }
    UMouseResApplicant* NewApp(MouseContext* context)
    {
        apps.push_back(std::make_unique<UMouseResApplicant>(context, UMouseResManager::Id_MainMouseResManager));
        return apps.back().get();
    }

    // An object of the screen's tree under the cursor, holding the mouse;
    // the screen owns it.
    MouseContext* NewHabitat(const std::string& name, int type)
    {
        auto* habitat = new MouseContext(screen.get(), 0x2000EF0, name, &log, type);
        habitat->SetHasMouse(true);
        screen->SetHabitat(habitat);
        return habitat;
    }

    SteppedClock clock;
    EventLog log;
    SilentShape shapeA, shapeB;
    UObject host{nullptr, 0};
    std::unique_ptr<ScopedBaseStartUpState> state;
    std::unique_ptr<MouseTestScreen> screen;
    RecordingPeer toolBar{UMouseResManager::Id_CursorToolBar, "toolbar", &log};
    RecordingPeer panel{UMouseResManager::Id_TrackBallCaptionPanel, "panel", &log};
    std::unique_ptr<UMouseResManager> manager;
    std::vector<std::unique_ptr<MouseContext>> contexts;
    std::vector<std::unique_ptr<UMouseResApplicant>> apps;
};
