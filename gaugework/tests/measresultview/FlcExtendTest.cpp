// The follicle page's extend: its live image and magnifier, the gestures
// (an end without a start, an end outside the image), the magnifier kept
// inside the image area on the side away from the finger, the Keen FLC
// mode on entering and leaving (the result layout, measurement, the
// layer's mode, the one detection), page events 4 to 12 (8 while paused,
// 10 with another ruler type), measurement entered and left from outside,
// and events before Build and after Reset.

#include "MeasResultViewFixture.h"

#include "FakeMeasImgInterface.h"
#include "FileTestSupport.h"
#include "ScopedLayoutKeys.h"
#include "SurfaceUnitTestSupport.h"
#include "TouchPadTestSupport.h"

#include "UEnvironmentConfig.h"
#include "UFLCGLWidgetForSynMainScreenWithZoom.h"
#include "UGLWidgetPictureInPicture.h"
#include "UGestureInfo.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasTouchPadExtendFLC.h"
#include "UMouseMessages.h"
#include "UWidget.h"

#include <fstream>

using namespace meas_result_view_test;

namespace
{
// The image area: (100, 100) to (1300, 922).
constexpr int kAreaLeft = 100, kAreaTop = 100, kAreaRight = 1300, kAreaBottom = 922;

// Both answers are read when asked, so a test can flip a flag between two page events without
// registering a new interface.
class FlcImgInterface : public meas_test::FakeMeasImgInterface
{
public:
    // The defaults let both steps go through. With bFlc false, page event 8 leaves the mode at 0;
    // with bCine true the mode is still entered, but no detection starts.
    bool bFlc = true;
    bool bCine = false;
    bool HasSupportedFLCImg() override { return bFlc; }
    bool IsFromCineFile() override { return bCine; }
};

// Notes the messages an object of a fixed id receives; answers some.
class Recorder : public UObject
{
public:
    explicit Recorder(int n_id) : UObject(nullptr, n_id) {}
    std::vector<std::pair<int, std::pair<int, long long>>> vecMessages;
    // Keyed by message and WParam; LParam takes no part in the match. A message without an entry
    // is answered with 0, so a test only has to list the answers that differ from 0.
    std::map<std::pair<int, int>, long long> mapAnswers;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Noted before the answer is looked up, so messages without an entry are recorded too.
        vecMessages.push_back({p_msg->Message, {p_msg->WParam, p_msg->LParam}});
        auto it = mapAnswers.find({p_msg->Message, p_msg->WParam});
        p_msg->Result = it != mapAnswers.end() ? it->second : 0;
    }
    // Returns the (WParam, LParam) pairs of one message in order of arrival, so size() counts the
    // sends and back() is the latest one.
    std::vector<std::pair<int, long long>> Of(int n_message) const
    {
        std::vector<std::pair<int, long long>> vec;
        for (const auto& m : vecMessages)
            if (m.first == n_message)
                vec.push_back(m.second);
        return vec;
    }
};

// Notes the published FLC notifications.
class NotifySubscriber : public UObject
{
public:
    NotifySubscriber() : UObject(nullptr, 0) { SubscribeMessage(UMeasTouchPadExtendFLC::MSG_FLC_NOTIFY); }
    std::vector<int> vecStates;
    void HandleSubscribedMessage(UMessage* p_msg) override { vecStates.push_back(p_msg->WParam); }
};

// Takes the place of the base fixture's accessor, with the follicle setting at 1 unless a test
// changes nSetting.
class FlcPreset : public PositionAccessor
{
public:
    int32_t nSetting = 1;
    int32_t GetKeenFLCSettingData() override { return nSetting; }
};

// Puts the extend between recorders that stand at the ids it sends to, so the tests judge it by
// the messages that arrive there, by its own state and by the result page. SetUp leaves the extend
// constructed but not built, which the test of events before Build relies on.
class FlcExtendTest : public MeasResultViewTest
{
protected:
    void SetUp() override
    {
        MeasResultViewTest::SetUp();
        // The live image and the magnifier copy from the main display's
        // surfaces onto the touch panel's.
        int* a_globals[] = {&UGlobalSurface::IMG, &UGlobalSurface::ECG, &UGlobalSurface::GUI, &UGlobalSurface::CURSOR};
        // Seeds 1 to 4 fill IMG, ECG, GUI and CURSOR in that order, and the seed goes into the
        // pixel function to tell the surfaces apart. The lambda captures it by value because the
        // loop variable is gone when the pixels may be asked for.
        for (int n_seed = 1; n_seed <= 4; ++n_seed)
            *a_globals[n_seed - 1] = animtest::ScopedMemoryDisplays::AddSurface(
                m_Displays.main, [n_seed](int x, int y) { return surfacetest::ScenePixel(n_seed, x, y); });
        m_pTouchScreen = std::make_unique<touchtest::TouchPadTestScreen>(touchtest::TouchPadTestScreen::SecondScreen,
                                                                         1536, 1000);
        m_pTouchScreen->Show();
        // The recorders take the fixed ids the extend addresses. They have to exist before a test
        // builds or enters, or the messages would find no receiver to note them.
        m_pLayer = std::make_unique<Recorder>(UMeasTouchPadExtendFLC::ID_MEAS_LAYER);
        m_pManager = std::make_unique<Recorder>(UMeasTouchPadExtendFLC::ID_MEAS_MANAGER);
        // Forwarded gestures arrive here; the gesture test counts them.
        m_pMainScreen = std::make_unique<Recorder>(0x1001001);
        m_pNotify = std::make_unique<NotifySubscriber>();
        // The fixture's accessor gives way to one with the follicle setting.
        m_pPreset = new FlcPreset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pPreset);
        // The base fixture's pointer is moved along with the registration, so code that goes
        // through m_pAccessor reaches the same object the manager hands out.
        m_pAccessor = m_pPreset;
        // The magnifier's first source rectangle starts at this x and y, (100, 122), while a
        // followed touch is held inside the kArea bounds, whose top is 100.
        m_Keys.Set("IMAGE_AREA_POSI_X", "100");
        m_Keys.Set("IMAGE_AREA_POSI_Y", "122");
        m_Keys.Set("IMAGE_AREA_WIDTH", "1200");
        m_Keys.Set("IMAGE_AREA_HEIGHT", "825");
        // With a layout loaded the result view's frame reads its keys.
        m_Keys.Set("ListColumnContentMargin", "0");
        m_Keys.Set("ScrollBar_Enable_Mouse_Slide_Block", "1");
        m_Keys.Set("ScrollBarSize", "20");
        m_Keys.Set("ScrollAreaHasEndBlock", "0");
        UsePageFolder(true);
        m_pImg = new FlcImgInterface();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pManager->mapAnswers[{UMeasTouchPadExtendFLC::MSG_IS_MEASURING, 0}] = 0;
        // WParam 1 is the question about the ruler and is answered with 1 here. The same message
        // with WParam 0 sets the layer's mode, with LParam 0 on entering and 1 on leaving.
        m_pLayer->mapAnswers[{UMeasTouchPadExtendFLC::MSG_FLC_MODE, 1}] = 1;
        m_pPage = std::make_unique<UWidget>(
            m_pTouchScreen->GetLayer(static_cast<ScreenLayerType>(6)), -1, 0, 0, 1536, 1000);
        m_pPage->Show();
        m_pExtend = std::make_unique<UMeasTouchPadExtendFLC>();
    }
    void TearDown() override
    {
        // The extend goes first, while the page holding its boxes and the recorders it may send to
        // still exist. The page goes before the touch screen, as it sits on one of that screen's
        // layers.
        m_pExtend.reset();
        m_pPage.reset();
        m_pNotify.reset();
        m_pMainScreen.reset();
        m_pManager.reset();
        m_pLayer.reset();
        m_pTouchScreen.reset();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        // The configuration is bound to a file in m_Dir, which is a member and so is destroyed
        // only after TearDown; the binding must not outlive it.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        MeasResultViewTest::TearDown();
    }
    // Rewrites the ini file and binds it again, so a test can call this a second time to take the
    // folder away. With false the section stays but the MeasTouchPageDir key is absent.
    void UsePageFolder(bool b_set)
    {
        const std::string str_ini = m_Dir.Path() + "/envconfig.ini";
        {
            // The inner scope closes the stream, so the text is on disk before the file is bound
            // below.
            std::ofstream out(str_ini);
            out << "[CONFIG]\n";
            if (b_set)
                out << "MeasTouchPageDir=" << TEST_DATA_DIR << "/measresultview\n";
        }
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
    }
    void Build()
    {
        m_pExtend->Build(m_pPage.get());
        m_pExtend->SetBuilt(true);
    }
    // Sends one page event straight to the extend and returns its Result. The message is zeroed
    // first, so 0 also comes back when the extend writes no answer. The event has to be reported
    // as handled even where it changes nothing, as before Build.
    long long Event(short n_event, long long n_param = 0)
    {
        UMessage msg{};
        msg.Message = UMeasTouchPadExtendFLC::MSG_PAGE_EVENT;
        msg.WParam = n_event;
        msg.LParam = n_param;
        EXPECT_TRUE(m_pExtend->HandleMessage(&msg));
        return msg.Result;
    }
    // Returns whether the extend took the message, and leaves the expectation to the caller: the
    // measurement messages give true, an unknown one such as 5999 gives false.
    bool Notify(int n_message)
    {
        UMessage msg{};
        msg.Message = n_message;
        return m_pExtend->HandleMessage(&msg);
    }
    // Valid only after Build, since the live box is dereferenced unchecked. A first child of
    // another type gives null, which the build test checks for.
    UFLCGLWidgetForSynMainScreenWithZoom* Live() const
    {
        UObjectData* p_child = m_pExtend->GetLiveBox()->FirstChild();
        return dynamic_cast<UFLCGLWidgetForSynMainScreenWithZoom*>(p_child);
    }
    // Calls the live widget directly rather than going through the touch screen, so a point
    // outside the image can be delivered too. Previous and current point are equal, meaning no
    // movement. LParam carries the address of the local info, which is valid only during this
    // call.
    void Gesture(int n_flags, short x, short y)
    {
        UGestureInfo info{};
        info.Flags = n_flags;
        info.PrevX = x;
        info.PrevY = y;
        info.CurX = x;
        info.CurY = y;
        UMessage msg{};
        msg.LParam = reinterpret_cast<long long>(&info);
        Live()->TPGesture(&msg);
    }
    // Delivers what the extend posted to itself and notes the rest.
    std::vector<UMessage> RunPosted()
    {
        // One pass over the queue: TakePosted is called once, and what is addressed to the extend
        // is sent to it synchronously through its id. The rest is handed back undelivered, so a
        // test can count it, as with MSG_START_DETECTION.
        std::vector<UMessage> vec_other;
        for (const UMessage& msg : TakePosted())
        {
            if (msg.ReceiverId() == m_pExtend->GetObject()->GetId())
            {
                UObject sender(nullptr, 0);
                sender.SendSyncMessage(msg.ReceiverId(), msg.Message, msg.WParam, msg.LParam);
            }
            else
            {
                vec_other.push_back(msg);
            }
        }
        return vec_other;
    }
    // Counts by message number only; receiver and parameters are not looked at.
    static int Count(const std::vector<UMessage>& vec, int n_message)
    {
        int n = 0;
        for (const UMessage& msg : vec)
            n += msg.Message == n_message ? 1 : 0;
        return n;
    }

    ScopedLayoutKeys m_Keys;
    ScopedTempDir m_Dir;
    FlcPreset* m_pPreset = nullptr;
    FlcImgInterface* m_pImg = nullptr;
    // The second size equals that of the touch screen made in SetUp. Declared before the screen,
    // widgets and extend, so it is destroyed after them.
    animtest::ScopedMemoryDisplays m_Displays{kScreenWidth, kScreenHeight, 1536, 1000};
    std::unique_ptr<touchtest::TouchPadTestScreen> m_pTouchScreen;
    std::unique_ptr<Recorder> m_pLayer;
    std::unique_ptr<Recorder> m_pManager;
    std::unique_ptr<Recorder> m_pMainScreen;
    std::unique_ptr<NotifySubscriber> m_pNotify;
    std::unique_ptr<UWidget> m_pPage;
    std::unique_ptr<UMeasTouchPadExtendFLC> m_pExtend;
};
} // namespace

TEST_F(FlcExtendTest, BuildPutsTheLiveImageAndAHiddenMagnifierOnThePage)
{
    EXPECT_FALSE(m_pExtend->HasExitButton());
    EXPECT_TRUE(m_pExtend->OnExitButton());
    EXPECT_EQ(m_pExtend->GetPreprocessInterface(), m_pExtend.get());
    EXPECT_NE(m_pExtend->GetObject()->GetId(), 0);
    // The extend must be reachable by its id, because RunPosted delivers its posted messages that
    // way.
    EXPECT_EQ(UObject::GetDestObj(m_pExtend->GetObject()->GetId()), m_pExtend->GetObject());
    // The page's Detect and Save buttons are kept; others are not.
    UWidget detect(m_pPage.get(), -1, 0, 0, 10, 10);
    UWidget save(m_pPage.get(), -1, 0, 0, 10, 10);
    UWidget other(m_pPage.get(), -1, 0, 0, 10, 10);
    // The blanks around the class name are deliberate: the name has to match after trimming.
    m_pExtend->OnWidgetCreated(UString(" UCmdTouchPadButton "), UString("Meas_FLC_Detect"), &detect);
    m_pExtend->OnWidgetCreated(UString("UCmdTouchPadButton"), UString("Meas_FLC_Save"), &save);
    // The button name alone is not enough; with another class name the Detect button kept above
    // must stay.
    m_pExtend->OnWidgetCreated(UString("UCmdBottomButton"), UString("Meas_FLC_Detect"), &other);
    // A null widget must not replace the Save button already kept.
    m_pExtend->OnWidgetCreated(UString("UCmdTouchPadButton"), UString("Meas_FLC_Save"), nullptr);
    EXPECT_EQ(m_pExtend->GetDetectButton(), &detect);
    EXPECT_EQ(m_pExtend->GetSaveButton(), &save);

    Build();
    UWidget* p_live = m_pExtend->GetLiveBox();
    ASSERT_NE(p_live, nullptr);
    EXPECT_EQ(p_live->Parent(), m_pPage.get());
    EXPECT_EQ(p_live->GetPosi()->GetY(), 90);
    EXPECT_EQ(p_live->GetWidth(), kAreaRight - kAreaLeft);
    EXPECT_EQ(p_live->GetHeight(), kAreaBottom - kAreaTop);
    ASSERT_NE(Live(), nullptr);
    EXPECT_FALSE(Live()->GetMouseTransparent());
    ASSERT_NE(m_pExtend->GetMagnifierBox(), nullptr);
    EXPECT_FALSE(m_pExtend->GetMagnifierBox()->IsVisible());
    EXPECT_EQ(m_pExtend->GetMagnifierBox()->GetWidth(), 330);
    // Before a touch the source is a 330 square at the configured area position: 100 + 330 = 430
    // and 122 + 330 = 452.
    EXPECT_EQ(m_pExtend->GetMagnifier()->GetSynRect(), URect(100, 122, 430, 452));

    // Event 4 shows the magnifier and event 5 hides it.
    Event(4);
    EXPECT_TRUE(m_pExtend->GetMagnifierBox()->IsVisible());
    Event(5);
    EXPECT_FALSE(m_pExtend->GetMagnifierBox()->IsVisible());
}

TEST_F(FlcExtendTest, TheMagnifierStaysInsideTheAreaOnTheSideAwayFromTheFinger)
{
    Build();
    struct Case
    {
        int px, py;
        URect expected;
        int nBoxX;
    };
    // The source is a 330 square centred on the finger, 165 to each side, then pushed back into
    // the area. At (700, 900) the bottom would be 1065, so the square moves up to 592..922. The
    // box sits at the right, x 970, while the finger is at or left of the middle, (100 + 1300) / 2
    // = 700; at 701 it changes to x 0.
    const Case a_cases[] = {
        {kAreaLeft, kAreaTop, URect(100, 100, 430, 430), kAreaRight - 330},
        {kAreaRight, kAreaBottom, URect(970, 592, 1300, 922), 0},
        {500, 500, URect(335, 335, 665, 665), kAreaRight - 330},
        {701, 500, URect(536, 335, 866, 665), 0},
        {700, 900, URect(535, 592, 865, 922), kAreaRight - 330},
    };
    for (const Case& c : a_cases)
    {
        m_pExtend->FollowTouch(UPoint(static_cast<int16_t>(c.px), static_cast<int16_t>(c.py)));
        EXPECT_EQ(m_pExtend->GetMagnifier()->GetSynRect(), c.expected) << c.px << "," << c.py;
        EXPECT_EQ(m_pExtend->GetMagnifierBox()->GetPosi()->GetX(), c.nBoxX) << c.px;
        EXPECT_EQ(m_pExtend->GetMagnifierBox()->GetPosi()->GetY(), 90) << c.px;
    }
}

TEST_F(FlcExtendTest, AGestureEndWithoutAStartIsNotForwarded)
{
    Build();
    const URect before = m_pExtend->GetMagnifier()->GetSynRect();
    // Outside the live image, the end of a gesture with no point taken.
    Gesture(GESTURE_FLAG_END, 1500, 50);
    // y 50 lies above the live box, whose top is at 90, and no start has been taken, so nothing
    // may be sent and the magnifier must stay where it was.
    EXPECT_TRUE(m_pMainScreen->vecMessages.empty());
    EXPECT_EQ(m_pExtend->GetMagnifier()->GetSynRect(), before);

    // A touch on the image is forwarded at its screen point and moves the
    // magnifier; the end outside is sent at the last point taken.
    Gesture(GESTURE_FLAG_BEGIN, 600, 400);
    ASSERT_EQ(m_pMainScreen->vecMessages.size(), 1U);
    EXPECT_EQ(Live()->GetLastTouchPoint(), UPoint(600, 400));
    // (600, 400) on the live image is (700, 410) on the main screen.
    EXPECT_EQ(m_pExtend->GetMagnifier()->GetSynRect(), URect(535, 245, 865, 575));
    EXPECT_EQ(m_pExtend->GetMagnifierBox()->GetPosi()->GetX(), kAreaRight - 330);
    Gesture(GESTURE_FLAG_END, 1500, 50);
    EXPECT_EQ(m_pMainScreen->vecMessages.size(), 2U);
    // The end clears the point taken, so the second end below counts as one without a start.
    EXPECT_EQ(Live()->GetLastTouchPoint(), UPoint(0, 0));
    Gesture(GESTURE_FLAG_END, 1500, 50);
    EXPECT_EQ(m_pMainScreen->vecMessages.size(), 2U);
    // A message without a gesture does nothing.
    UMessage empty{};
    Live()->TPGesture(&empty);
    EXPECT_EQ(m_pMainScreen->vecMessages.size(), 2U);
}

TEST_F(FlcExtendTest, EnteringAndLeavingDriveMeasurementTheLayerAndTheResultLayout)
{
    Build();
    m_pExtend->Appear();
    // The mode is 0 before entering and after Reset, 1 once entered and 2 once left.
    EXPECT_EQ(m_pExtend->GetFLCMode(), 1);
    EXPECT_EQ(m_pNotify->vecStates, std::vector<int>{1});
    // The result layout is shown by the process the layer prepares.
    EXPECT_EQ(m_pLayer->Of(UMeasTouchPadExtendFLC::MSG_PREPARE_RESULT_VIEW).size(), 1U);
    ASSERT_NE(PageView(), nullptr);
    EXPECT_NE(PageView()->GetPageWidget(), nullptr);
    // Measurement is started by the extend itself, then the layer's ruler
    // question and its FLC mode.
    EXPECT_EQ(m_pManager->Of(UMeasTouchPadExtendFLC::MSG_START_MEAS).size(), 1U);
    EXPECT_EQ(m_pLayer->Of(UMeasTouchPadExtendFLC::MSG_FLC_MODE),
              (std::vector<std::pair<int, long long>>{{1, 0}, {0, 0}}));
    EXPECT_TRUE(m_pExtend->IsDetectionStarted());
    std::vector<UMessage> vec_posted = RunPosted();
    // Detection is posted rather than sent, and to another receiver than the extend, so it shows
    // up only in what RunPosted hands back.
    EXPECT_EQ(Count(vec_posted, UMeasTouchPadExtendFLC::MSG_START_DETECTION), 1);
    // Event 6 answers 1 here, where the extend started measurement itself; with measurement
    // entered from outside it answers 0.
    EXPECT_EQ(Event(6), 1);

    // The extend's own start is no measurement from outside.
    EXPECT_TRUE(Notify(UMeasTouchPadExtendFLC::MSG_MEAS_ENTERED));
    EXPECT_EQ(m_pExtend->GetMeasEvent(), 1);
    // Starts a second round from an unbuilt extend. The recorders are cleared as well, so the
    // counts below belong to this round alone.
    m_pExtend->Reset();
    m_pLayer->vecMessages.clear();
    m_pManager->vecMessages.clear();
    Build();
    m_pExtend->Appear();
    // Set after Appear, so entering still finds no measurement running while leaving finds one to
    // end.
    m_pManager->mapAnswers[{UMeasTouchPadExtendFLC::MSG_IS_MEASURING, 0}] = 1;
    m_pExtend->Disappear();
    EXPECT_EQ(m_pExtend->GetFLCMode(), 2);
    EXPECT_EQ(PageView(), nullptr);
    EXPECT_EQ(m_pManager->Of(UMeasTouchPadExtendFLC::MSG_END_MEAS).size(), 1U);
    EXPECT_EQ(m_pLayer->Of(UMeasTouchPadExtendFLC::MSG_FLC_MODE).back(), (std::pair<int, long long>{0, 1}));
    // Leaving twice does nothing more.
    m_pExtend->Disappear();
    EXPECT_EQ(m_pManager->Of(UMeasTouchPadExtendFLC::MSG_END_MEAS).size(), 1U);
    // Detection is started once until a follicle ruler is made.
    RunPosted();
}

TEST_F(FlcExtendTest, MeasurementEnteredFromOutsideIsNeitherStartedNorEnded)
{
    Build();
    // Has to come before Appear: it is this noted message, not the manager's answer, still 0 at
    // that point, that keeps the extend from starting measurement.
    EXPECT_TRUE(Notify(UMeasTouchPadExtendFLC::MSG_MEAS_ENTERED));
    EXPECT_EQ(m_pExtend->GetMeasEvent(), 1);
    m_pExtend->Appear();
    EXPECT_EQ(m_pExtend->GetFLCMode(), 1);
    EXPECT_TRUE(m_pManager->Of(UMeasTouchPadExtendFLC::MSG_START_MEAS).empty());
    EXPECT_EQ(Event(6), 0);
    // With measurement reported as running, a missing MSG_END_MEAS can only come from its having
    // been entered outside.
    m_pManager->mapAnswers[{UMeasTouchPadExtendFLC::MSG_IS_MEASURING, 0}] = 1;
    m_pExtend->Disappear();
    EXPECT_EQ(m_pExtend->GetFLCMode(), 2);
    EXPECT_TRUE(m_pManager->Of(UMeasTouchPadExtendFLC::MSG_END_MEAS).empty());
    EXPECT_FALSE(Notify(5999));
}

TEST_F(FlcExtendTest, LeavingMeasurementFromOutsideRestoresItAfterTheMessage)
{
    Build();
    m_pExtend->Appear();
    // Delivers what entering posted, so that the later RunPosted brings only what MSG_MEAS_LEFT
    // causes.
    RunPosted();
    m_pManager->vecMessages.clear();
    m_pLayer->vecMessages.clear();
    EXPECT_TRUE(Notify(UMeasTouchPadExtendFLC::MSG_MEAS_LEFT));
    EXPECT_EQ(m_pExtend->GetMeasEvent(), 2);
    // Nothing yet: the restore runs after the current message.
    EXPECT_TRUE(m_pManager->vecMessages.empty());
    // Delivers the extend's message to itself; measurement is started again and the layer's mode
    // set again, as on entering.
    RunPosted();
    EXPECT_EQ(m_pManager->Of(UMeasTouchPadExtendFLC::MSG_START_MEAS).size(), 1U);
    EXPECT_EQ(m_pLayer->Of(UMeasTouchPadExtendFLC::MSG_FLC_MODE).back(), (std::pair<int, long long>{0, 0}));
}

TEST_F(FlcExtendTest, PageEventsWhilePausedDisabledOrWithAnotherRulerType)
{
    Build();
    Event(11);
    EXPECT_TRUE(m_pExtend->IsPaused());
    // Drops earlier notifications, so the single 1 expected below is the one from event 8.
    m_pNotify->vecStates.clear();
    Event(8);
    // Paused: only the notification.
    EXPECT_EQ(m_pNotify->vecStates, std::vector<int>{1});
    // Leaving, even unentered, marks the mode left.
    EXPECT_EQ(m_pExtend->GetFLCMode(), 2);
    EXPECT_EQ(PageView(), nullptr);
    Event(12);
    EXPECT_FALSE(m_pExtend->IsPaused());
    Event(9, 0);
    EXPECT_FALSE(m_pExtend->IsEnabled());
    // While disabled, event 8 does not enter: the mode keeps the 2 it had.
    Event(8);
    EXPECT_EQ(m_pExtend->GetFLCMode(), 2);
    Event(9, 1);
    EXPECT_TRUE(m_pExtend->IsEnabled());
    Event(8);
    EXPECT_EQ(m_pExtend->GetFLCMode(), 1);
    EXPECT_TRUE(m_pExtend->IsDetectionStarted());
    // Ruler type 181 keeps the detection mark, while 182 clears it, which allows detection to be
    // started again.
    Event(10, 181);
    EXPECT_TRUE(m_pExtend->IsDetectionStarted());
    Event(10, 182);
    EXPECT_FALSE(m_pExtend->IsDetectionStarted());
    // Event 7: the layout shown again, or closed.
    Event(7, 0);
    EXPECT_EQ(PageView(), nullptr);
    Event(7, 1);
    EXPECT_NE(PageView(), nullptr);
    RunPosted();
}

TEST_F(FlcExtendTest, NoFlcImageNoCineDetectionAndNoPageFolder)
{
    Build();
    // Changed after Build, so the image has to be asked at the time of the event.
    m_pImg->bFlc = false;
    Event(8);
    EXPECT_EQ(m_pExtend->GetFLCMode(), 0);
    m_pImg->bFlc = true;
    m_pImg->bCine = true;
    // Without the folder the mode is still entered, but there is no result layout to show.
    UsePageFolder(false);
    Event(8);
    EXPECT_EQ(m_pExtend->GetFLCMode(), 1);
    EXPECT_EQ(PageView(), nullptr);
    EXPECT_FALSE(m_pExtend->IsDetectionStarted());
    EXPECT_EQ(Count(RunPosted(), UMeasTouchPadExtendFLC::MSG_START_DETECTION), 0);
}

TEST_F(FlcExtendTest, EventsBeforeBuildAndAfterResetChangeNothing)
{
    // Covers event 6 too, which answers 1 only after the extend has started measurement, and
    // events 9 and 11, which would otherwise change the enabled and paused state.
    for (short n_event : {4, 5, 6, 7, 8, 9, 10, 11, 12})
        EXPECT_EQ(Event(n_event, 1), 0);
    EXPECT_EQ(m_pExtend->GetFLCMode(), 0);
    EXPECT_FALSE(m_pExtend->IsPaused());
    Build();
    m_pExtend->Appear();
    m_pExtend->Reset();
    EXPECT_FALSE(m_pExtend->IsBuilt());
    EXPECT_EQ(m_pExtend->GetMagnifierBox(), nullptr);
    EXPECT_EQ(m_pExtend->GetFLCMode(), 0);
    // After Reset, showing the magnifier, entering and pausing must be as inert as before the
    // first Build; the magnifier box is already gone here.
    for (short n_event : {4, 8, 11})
        EXPECT_EQ(Event(n_event, 1), 0);
    EXPECT_EQ(m_pExtend->GetFLCMode(), 0);
    EXPECT_FALSE(m_pExtend->IsPaused());
    // Suspending and running do nothing without a build.
    m_pExtend->OnRunning();
    EXPECT_EQ(m_pExtend->GetFLCMode(), 0);
    m_pExtend->OnSuspend();
    RunPosted();
}
