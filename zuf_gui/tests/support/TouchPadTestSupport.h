#pragma once

// Support for the tests of the touch-panel controls: the main screen
// (0x1001001) and the touch-panel screen (0x1001002) with their layers,
// objects that stand at the well-known ids and note what reaches them
// (the touch-panel sounder 0x1001034 among them), a recorder of published
// messages, a builder of touch gesture records and a reader of the first
// UI queue. TouchPadScene puts it together on the stepped clock of the
// animation tests; TouchPadAnimationScene adds the two displays in memory
// that animations draw on.

#include "AnimationTestSupport.h"
#include "IdRecorder.h"
#include "NullCursorDevice.h"
#include "RecordingParentWidget.h"
#include "ScopedLayoutKeys.h"
#include "WidgetMessages.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UAnimationLifeCycleManager.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UCursor.h"
#include "UGestureInfo.h"
#include "UGraphGroup.h"
#include "UMessage.h"
#include "UObject.h"
#include "USlideBlock.h"
#include "UTouchPadButton.h"
#include "UUiQueue.h"
#include "UVScrollBar.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace touchtest
{
constexpr int kMainScreenId = 0x1001001;
constexpr int kTouchScreenId = 0x1001002;
constexpr int kSounderId = 0x1001034;
constexpr int kPlaySoundMsg = 0x10010E3;
constexpr int kRepaintNowMsg = 0x1001006;
// The layers a screen hands out by index: 0 application, 1 system,
// 2 topmost, 3 pop-ups (tips), 4 and 5 spare, 6 shadows.
constexpr int kLayerCount = 7;

// A screen of the tests with its layers, each a group over the whole
// screen (the topmost one made last, so it lies in front), and a cursor
// that draws nowhere. It stands in the
// registry as the main or the second (touch-panel) screen while it lives.
// Child requests that reach it are noted and answered from a table, as a
// page would answer them; repaint-now messages are counted.
class TouchPadTestScreen : public UAbstractScreen
{
public:
    enum Role
    {
        MainScreen,
        SecondScreen,
    };

    TouchPadTestScreen(Role role, short width, short height)
        : UAbstractScreen(nullptr, role == MainScreen ? kMainScreenId : kTouchScreenId, 0, 0, width, height),
          m_Role(role),
          m_pSaved(role == MainScreen ? RudevUrudev::s_pScreen : RudevUrudev::GetSecondScreen())
    {
        if (role == MainScreen)
            RudevUrudev::s_pScreen = this;
        else
            RudevUrudev::SetSecondScreen(this);
        m_pCursor = new UCursor(new NullCursorDevice, width, height);
        CreateGUILayers();
        Show();
    }
    ~TouchPadTestScreen() override
    {
        FreeChildren();
        delete m_pCursor;
        m_pCursor = nullptr;
        if (m_Role == MainScreen)
            RudevUrudev::s_pScreen = m_pSaved;
        else
            RudevUrudev::SetSecondScreen(m_pSaved);
    }
    TouchPadTestScreen(const TouchPadTestScreen&) = delete;
    TouchPadTestScreen& operator=(const TouchPadTestScreen&) = delete;

    void CaptureMouse() override {}
    void CaptureFocus() override {}
    void CreateGUILayers() override
    {
        for (int i = 0; i < kLayerCount; ++i)
        {
            if (i == Layer_Topmost)
                continue;
            m_Layers[i] = MakeLayer();
        }
        m_Layers[Layer_Topmost] = MakeLayer();
        m_pAppLayer = m_Layers[Layer_App];
        m_pSysLayer = m_Layers[Layer_Sys];
        m_pTopmostLayer = m_Layers[Layer_Topmost];
    }
    UGraphObject* GetLayer(ScreenLayerType type) override
    {
        return type >= 0 && type < kLayerCount ? m_Layers[type] : nullptr;
    }

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == kRepaintNowMsg)
            ++repaints;
        UAbstractScreen::HandleSyncMessage(msg);
    }
    void HandleChildRequest(UChildMessage* request) override
    {
        if (noted.count(request->Message) != 0)
            requests.push_back({request->Message, request->WParam, request->LParam});
        auto it = answers.find(request->Message);
        if (it != answers.end())
        {
            request->Result = it->second;
            return;
        }
        UAbstractScreen::HandleChildRequest(request);
    }

    // The noted requests of one id, in order.
    std::vector<IdRecorder::Received> RequestsOf(int message) const
    {
        std::vector<IdRecorder::Received> out;
        for (const IdRecorder::Received& r : requests)
            if (r.message == message)
                out.push_back(r);
        return out;
    }

    int repaints = 0;
    // Only these requests are noted; the others are lookups on the way.
    std::set<int> noted;
    std::vector<IdRecorder::Received> requests;
    std::map<int, long long> answers;

private:
    UGraphObject* MakeLayer()
    {
        auto* layer = new UGraphGroup(this, 0, 0, 0, GetWidth(), GetHeight());
        layer->Show();
        return layer;
    }

    Role m_Role;
    UAbstractScreen* m_pSaved;
    std::array<UGraphObject*, kLayerCount> m_Layers{};
};

// A page of the tests: a RecordingParentWidget that also copies the
// gesture record of each gesture request (0x100103D) and of each list-mode
// request (0x1001102, with the button it names), since those records live
// only during the request.
class TouchPadTestPage : public RecordingParentWidget
{
public:
    static constexpr int kReqGesture = 0x100103D;
    static constexpr int kReqListGesture = 0x1001102;

    struct ListGesture
    {
        UGestureInfo gesture;
        UTouchPadButton* button;
    };

    using RecordingParentWidget::RecordingParentWidget;

    void HandleChildRequest(UChildMessage* request) override
    {
        if (request->Message == kReqGesture && request->LParam != 0)
            gestures.push_back(*reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(request->LParam)));
        if (request->Message == kReqListGesture && request->LParam != 0)
        {
            const auto* pair =
                reinterpret_cast<const UTouchPadButton::ListGesture*>(static_cast<intptr_t>(request->LParam));
            listGestures.push_back({*pair->gesture, pair->button});
        }
        RecordingParentWidget::HandleChildRequest(request);
    }
    // The flags of the gesture records received, in order.
    std::vector<int> GestureFlags() const
    {
        std::vector<int> flags;
        for (const UGestureInfo& g : gestures)
            flags.push_back(g.Flags);
        return flags;
    }

    std::vector<UGestureInfo> gestures;
    std::vector<ListGesture> listGestures;
};

// Notes every publication of the given message ids while it lives: the id,
// the parameters and the publishing object. A reaction may run inside the
// delivery.
class PublishRecorder : public UObject
{
public:
    struct Published
    {
        int message;
        short wParam;
        long long lParam;
        const UObject* sender;
    };

    explicit PublishRecorder(std::initializer_list<int> ids) : UObject(nullptr, 0), m_Ids(ids)
    {
        for (int id : m_Ids)
            SubscribeMessage(id);
    }
    ~PublishRecorder() override
    {
        for (int id : m_Ids)
            UnSubscribeMessage(id);
    }
    PublishRecorder(const PublishRecorder&) = delete;
    PublishRecorder& operator=(const PublishRecorder&) = delete;

    void HandleSubscribedMessage(UMessage* msg) override
    {
        published.push_back({msg->Message, msg->WParam, msg->LParam, dynamic_cast<const UObject*>(msg->Sender)});
        if (onPublished)
            onPublished(*msg);
    }
    // The lParams published under one id, in order.
    std::vector<long long> LParamsOf(int message) const
    {
        std::vector<long long> out;
        for (const Published& p : published)
            if (p.message == message)
                out.push_back(p.lParam);
        return out;
    }

    std::vector<Published> published;
    std::function<void(const UMessage&)> onPublished;

private:
    std::vector<int> m_Ids;
};

// Builds touch gesture records: the first event of a touch (begin and
// "concerns this widget" set), a move from one point to another, the last
// event, a cancelled move, the two speeds.
class Gesture
{
public:
    static constexpr int kBegin = WidgetMessages::kBegin;
    static constexpr int kEnd = WidgetMessages::kEnd;
    static constexpr int kOwn = WidgetMessages::kPan;

    static Gesture First(short x, short y) { return Gesture(kBegin | kOwn, x, y, x, y); }
    static Gesture Move(short fromX, short fromY, short toX, short toY) { return Gesture(kOwn, fromX, fromY, toX, toY); }
    static Gesture Last(short x, short y) { return Gesture(kEnd | kOwn, x, y, x, y); }

    // The one-byte flag a move that must not drag carries.
    Gesture& Cancel()
    {
        m_Info.Handled = true;
        return *this;
    }
    Gesture& Speeds(float horizontal, float vertical)
    {
        m_Info.Value1 = horizontal;
        m_Info.Value2 = vertical;
        return *this;
    }
    // Without the "concerns this widget" flag.
    Gesture& NotOwn()
    {
        m_Info.Flags &= ~kOwn;
        return *this;
    }
    const UGestureInfo& Info() const { return m_Info; }
    operator UGestureInfo() const { return m_Info; }

private:
    Gesture(int flags, short x0, short y0, short x1, short y1)
        : m_Info(WidgetMessages::Gesture(flags, x0, y0, x1, y1))
    {
    }
    UGestureInfo m_Info;
};

// Hands a gesture record to a widget as the gesture engine does; the
// record is copied into the message's lifetime.
template <class W> void SendGesture(W& widget, const UGestureInfo& info)
{
    UGestureInfo copy = info;
    UMessage msg = WidgetMessages::GestureMsg(copy);
    widget.TPGesture(&msg);
}

// Takes every event of the first UI queue, oldest first.
inline std::vector<UStandardUi> TakeUi1Events()
{
    std::vector<UStandardUi> events;
    UStandardUi ui{};
    while (UUiQueue::GetUi1(&ui))
        events.push_back(ui);
    return events;
}

// The touch panel's control factory as far as its scrolling controls use
// it (vertical bars and slide blocks); installed as the process's
// touch-panel factory while it lives.
class ScopedTouchScrollFactory : public UCtrlAbstractFactory
{
public:
    ScopedTouchScrollFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG), m_pSaved(RudevUrudev::GetTouchpadCtrlFactory())
    {
        RudevUrudev::SetTouchpadCtrlFactory(this);
    }
    ~ScopedTouchScrollFactory() override { RudevUrudev::SetTouchpadCtrlFactory(m_pSaved); }
    ScopedTouchScrollFactory(const ScopedTouchScrollFactory&) = delete;
    ScopedTouchScrollFactory& operator=(const ScopedTouchScrollFactory&) = delete;

    UGraphObject* CreateVScrollBar(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UVScrollBar(parent, id, x, y, w, h, nullptr, UScrollBar::NoInchingBtn);
    }
    USlideBlock* CreateSlideBlock(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new USlideBlock(parent, id, x, y, w, h);
    }

private:
    UCtrlAbstractFactory* m_pSaved;
};

// The scene of the touch-panel tests: the test's thread is the main task
// on the stepped clock, the two screens stand with their layers, an object
// at the sounder's id notes the play requests, the layout keys, the first
// UI queue, the animation life-cycle manager and the buttons' shared end
// animation start and end empty.
class TouchPadScene : public animtest::AnimationClockTest
{
public:
    static constexpr short kMainW = 320, kMainH = 120;
    static constexpr short kTouchW = 200, kTouchH = 120;

protected:
    void SetUp() override
    {
        animtest::AnimationClockTest::SetUp();
        UUiQueue::Clear();
        UTouchPadButton::ResetForTesting();
        mainScreen = std::make_unique<TouchPadTestScreen>(TouchPadTestScreen::MainScreen, kMainW, kMainH);
        touchScreen = std::make_unique<TouchPadTestScreen>(TouchPadTestScreen::SecondScreen, kTouchW, kTouchH);
        sounder = std::make_unique<IdRecorder>(kSounderId);
    }
    void TearDown() override
    {
        sounder.reset();
        UAnimationLifeCycleManager::ResetForTesting();
        touchScreen.reset();
        mainScreen.reset();
        UTouchPadButton::ResetForTesting();
        UUiQueue::Clear();
        animtest::AnimationClockTest::TearDown();
    }

    // The application layer of the touch panel, where pages stand.
    UGraphObject* TouchAppLayer() { return touchScreen->GetLayer(Layer_App); }
    // The lParams of the play requests the sounder got, in order.
    std::vector<long long> SoundRequests() const
    {
        std::vector<long long> out;
        for (const IdRecorder::Received& r : sounder->m_Received)
            if (r.message == kPlaySoundMsg && r.wParam == 0)
                out.push_back(r.lParam);
        return out;
    }

    // Regions and pictures take their memory from it.
    ScopedClipRectPool pools{16384};
    ScopedLayoutKeys keys;
    std::unique_ptr<TouchPadTestScreen> mainScreen;
    std::unique_ptr<TouchPadTestScreen> touchScreen;
    std::unique_ptr<IdRecorder> sounder;
};

// TouchPadScene with displays 0 and 1 in memory, the touch panel's with a
// background and a top surface (animations go between them), animation
// systems that run 250 ms in steps of 50 ms (kAnimationSteps ticks of the
// animation timer), and the finish messages of animation actions recorded.
class TouchPadAnimationScene : public TouchPadScene
{
public:
    static constexpr int kAnimationSteps = 5;

protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        keys.Set("ANIMATION_SYSTEM_RUN_TIME", "250000");
        keys.Set("ANIMATION_SYSTEM_RUN_TIME_INTERVAL", "50000");
        animtest::ScopedMemoryDisplays::AddSurface(displays.touch, [](int, int) { return 0xFF101010u; });
        animtest::ScopedMemoryDisplays::AddSurface(displays.touch, [](int, int) { return 0u; });
        finishes = std::make_unique<animtest::FinishRecorder>();
    }
    void TearDown() override
    {
        UAnimationLifeCycleManager::ResetForTesting();
        finishes.reset();
        TouchPadScene::TearDown();
    }

    animtest::ScopedMemoryDisplays displays{kMainW, kMainH, kTouchW, kTouchH};
    std::unique_ptr<animtest::FinishRecorder> finishes;
};
} // namespace touchtest
