#include "GLWidgetTestSupport.h"
#include "IdRecorder.h"
#include "RecordingParentWidget.h"
#include "ReferenceImage.h"
#include "UGLWidgetForSynMainScreen.h"
#include "UGLWidgetForSynMainScreenWithZoom.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "USynMainScreenUnitForMove.h"
#include "USynSurfaceUnitThread.h"
#include "UTouchPadShadowActionManager.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr int kSynDialogOpens = 0x1000052;
constexpr int kSynDialogClosed = 0x1000053;

class GLWidgetSynTest : public gltest::GLWidgetScene
{
protected:
    void SetUp() override
    {
        GLWidgetScene::SetUp();
        UTouchPadShadowActionManager::ResetForTesting();
    }
    void TearDown() override
    {
        UTouchPadShadowActionManager::ResetForTesting();
        GLWidgetScene::TearDown();
    }

    UGLWidgetForSynMainScreen* Mirror() { return UTouchPadShadowActionManager::Instance()->GetShadowGLWidget(); }
    void Publish(int message) { publisher.PublishMessage(message, 0, 0); }

    UObject publisher{nullptr, 0};
};
} // namespace

// A point of the widget on the touch panel maps into the syn rectangle, as
// it is or scaled; points outside the widget, and every point of a widget
// on the main screen, stay as they are.
TEST_F(GLWidgetSynTest, ConverToScreen)
{
    UGLWidgetForSynMainScreen plain(TouchLayer(), 0, 100, 50, 200, 200);
    UGLWidgetForSynMainScreenWithZoom zoomed(TouchLayer(), 0, 100, 50, 200, 200);
    UGLWidgetForSynMainScreenWithZoom onMain(MainLayer(), 0, 100, 50, 200, 200);
    for (UGLWidgetForSynMainScreen* w : {static_cast<UGLWidgetForSynMainScreen*>(&plain),
                                         static_cast<UGLWidgetForSynMainScreen*>(&zoomed),
                                         static_cast<UGLWidgetForSynMainScreen*>(&onMain)})
        w->InitData(URect(0, 0, 400, 400), 40);
    ASSERT_EQ(plain.GetBoundRect(), URect(100, 50, 300, 250));
    const struct
    {
        UGLWidgetForSynMainScreen* widget;
        UPoint in, out;
    } cases[] = {
        {&zoomed, UPoint(200, 150), UPoint(200, 200)}, {&plain, UPoint(200, 150), UPoint(100, 100)},
        {&zoomed, UPoint(100, 50), UPoint(0, 0)},      {&zoomed, UPoint(299, 249), UPoint(398, 398)},
        {&zoomed, UPoint(101, 51), UPoint(2, 2)},      {&plain, UPoint(299, 249), UPoint(199, 199)},
        {&zoomed, UPoint(300, 150), UPoint(300, 150)}, {&plain, UPoint(99, 150), UPoint(99, 150)},
        {&plain, UPoint(200, 250), UPoint(200, 250)},  {&plain, UPoint(200, 49), UPoint(200, 49)},
        {&onMain, UPoint(200, 150), UPoint(200, 150)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.GetX() << "," << c.in.GetY());
        const UPoint out = c.widget->ConverToScreen(c.in);
        EXPECT_EQ(out.GetX(), c.out.GetX());
        EXPECT_EQ(out.GetY(), c.out.GetY());
    }
}

// The mirror shows what the main display's surfaces compose to in its syn
// rectangle (the Python reference of the surface units); the unit covers
// the larger of the widget and the rectangle.
TEST_F(GLWidgetSynTest, MirrorShowsTheMainScreenRectangle)
{
    UGLWidgetForSynMainScreen mirror(TouchLayer(), 0, 0, 0, surfacetest::kUnitW, surfacetest::kUnitH);
    mirror.InitData(URect(4, 6, 16, 14), 40);
    mirror.Show();
    mirror.Paint(nullptr);
    USynMainScreenUnitForMove* unit = mirror.GetSurfaceUnit();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetSynTime(), 40);
    unit->Synchronize();
    const std::vector<uint32_t> shown = TouchShows(URect(0, 0, surfacetest::kUnitW, surfacetest::kUnitH));
    EXPECT_EQ(DiffWithReference("animation", "make_animation_refs.py", "syn_equal", shown.data(), surfacetest::kUnitW,
                                surfacetest::kUnitH),
              0);

    mirror.SetSynRect(URect(0, 0, 20, 10));
    mirror.Paint(nullptr);
    ASSERT_NE(mirror.GetSurfaceUnit(), nullptr);
    EXPECT_EQ(mirror.GetSurfaceUnit()->GetWidth(), 20);
    EXPECT_EQ(mirror.GetSurfaceUnit()->GetHeight(), surfacetest::kUnitH + 2);
}

// A dialog opening pauses the mirror's refresh, its closing resumes it; the
// enlarged view does not pause. Work off ends the refresh.
TEST_F(GLWidgetSynTest, DialogsPauseTheMirror)
{
    UGLWidgetForSynMainScreenWithZoom zoomed(TouchLayer(), 0, 0, 0, 6, 4);
    zoomed.InitData(URect(4, 6, 16, 14), 40);
    zoomed.SetWorkState(true);
    UGLWidgetForSynMainScreen mirror(TouchLayer(), 0, 0, 0, surfacetest::kUnitW, surfacetest::kUnitH);
    mirror.InitData(URect(4, 6, 16, 14), 40);
    mirror.SetWorkState(true);
    USynSurfaceUnitThread* thread = mirror.GetSurfaceUnit()->GetSynThread();
    USynSurfaceUnitThread* zoomThread = zoomed.GetSurfaceUnit()->GetSynThread();
    ASSERT_NE(thread, nullptr);
    ASSERT_NE(zoomThread, nullptr);
    EXPECT_TRUE(thread->GetRunning());

    Publish(kSynDialogOpens);
    EXPECT_FALSE(thread->GetRunning());
    EXPECT_TRUE(zoomThread->GetRunning());
    Publish(kSynDialogClosed);
    EXPECT_TRUE(thread->GetRunning());

    mirror.SetWorkState(false);
    zoomed.SetWorkState(false);
    EXPECT_EQ(mirror.GetSurfaceUnit()->GetSynThread(), nullptr);
}

// Each live copy registers as the shadow's mirror when made; one destroyed
// clears the registration only while it is the registered one. An
// enlarged view made before the mirror and closed after it leaves the
// mirror in place.
TEST_F(GLWidgetSynTest, DestroyedWidgetKeepsALaterMirror)
{
    auto enlarged = std::make_unique<UGLWidgetForSynMainScreenWithZoom>(TouchLayer(), 0, 0, 0, 6, 4);
    EXPECT_EQ(Mirror(), enlarged.get());
    auto mirror = std::make_unique<UGLWidgetForSynMainScreen>(TouchLayer(), 0, 0, 0, 12, 8);
    EXPECT_EQ(Mirror(), mirror.get());
    enlarged.reset();
    EXPECT_EQ(Mirror(), mirror.get());
    mirror.reset();
    EXPECT_EQ(Mirror(), nullptr);
}

// While visible and allowed, mouse messages go to the parent as a request
// carrying the message and whether it came as owner.
TEST_F(GLWidgetSynTest, MouseMessagesGoToTheParent)
{
    auto* page = new RecordingParentWidget(TouchLayer(), 0, 0, 0, 16, 12);
    page->Show();
    auto* mirror = new UGLWidgetForSynMainScreen(page, 0, 0, 0, 12, 8);
    UMessage click = WidgetMessages::Mouse(0x1001035, 3, 3);
    mirror->ProcessMouseMsg(&click, true);
    EXPECT_TRUE(page->EventsOf(UGLWidgetForSynMainScreen::REQ_MOUSE_MSG).empty());
    mirror->SetCanBeProcessMouseMsg(true);
    mirror->ProcessMouseMsg(&click, true);
    EXPECT_TRUE(page->EventsOf(UGLWidgetForSynMainScreen::REQ_MOUSE_MSG).empty()); // not shown yet
    mirror->Show();
    mirror->ProcessMouseMsg(&click, true);
    mirror->ProcessMouseMsg(&click, false);
    const std::vector<RecordingParentWidget::Event> requests = page->EventsOf(UGLWidgetForSynMainScreen::REQ_MOUSE_MSG);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].wParam, 1);
    EXPECT_EQ(requests[1].wParam, 0);
    EXPECT_EQ(requests[0].lParam, reinterpret_cast<intptr_t>(&click));
    delete page;
}

// The enlarged view takes a gesture only when it is shown, usable and not
// mouse-transparent, and only one that starts inside it; the gesture's
// points are converted and the gesture goes to the main screen.
TEST_F(GLWidgetSynTest, EnlargedViewGesturesActOnTheMainScreen)
{
    UGLWidgetForSynMainScreenWithZoom view(TouchLayer(), 0, 2, 2, 8, 4);
    view.InitData(URect(0, 0, 16, 8), 40);
    UGestureInfo inside = WidgetMessages::Gesture(WidgetMessages::kPan, 3, 3, 5, 4);
    inside.ExtraX1 = 2;
    inside.ExtraY1 = 2;
    inside.ExtraX2 = 40;
    inside.ExtraY2 = 40;
    UGestureInfo outside = WidgetMessages::Gesture(WidgetMessages::kPan, 10, 3, 5, 4);
    EXPECT_FALSE(view.CanProcessGesture(&inside)); // hidden
    view.Show();
    EXPECT_FALSE(view.CanProcessGesture(&inside)); // mouse-transparent
    view.SetMouseTransparent(false);
    EXPECT_TRUE(view.CanProcessGesture(&inside));
    EXPECT_FALSE(view.CanProcessGesture(&outside));
    view.SetEnable(false);
    EXPECT_FALSE(view.CanProcessGesture(&inside));

    // The main screen's place is taken by a recorder for the rest.
    mainScreen.reset();
    IdRecorder screen(0x1001001);
    UMessage msg = WidgetMessages::GestureMsg(inside);
    view.TPGesture(&msg);
    ASSERT_EQ(screen.Messages(), (std::vector<int>{UGLWidgetForSynMainScreenWithZoom::MSG_SCREEN_GESTURE}));
    EXPECT_EQ(screen.m_Received[0].lParam, reinterpret_cast<intptr_t>(&msg));
    const int16_t got[] = {inside.PrevX, inside.PrevY, inside.CurX,    inside.CurY,
                           inside.ExtraX1, inside.ExtraY1, inside.ExtraX2, inside.ExtraY2};
    const int16_t want[] = {2, 2, 6, 4, 0, 0, 40, 40};
    EXPECT_EQ(std::vector<int16_t>(got, got + 8), std::vector<int16_t>(want, want + 8));
}
