// The Qt view's own states: how it is made, when it may be activated, its
// one request for a framework screen, unregistering when it stops showing
// or hides, and the stretch of the frame over the whole widget.

#include "ZufScreenTestSupport.h"

#include "UVelmoraCursorOutputDevice.h"
#include "UViewForZufScreen.h"
#include "UZufScreenRender.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace zufscreen_test;

// The null check comes first because both global slots may be empty: without it, a view that has
// no render would match two null slots and count as registered.
bool Registered(UViewForZufScreen& view)
{
    return view.GetRender() != nullptr && RudevUrudev::GetUpdateNotifier() == view.GetRender() &&
           UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify == view.GetRender();
}

TEST(ViewTest, AViewIsMadeInactiveWithoutRender)
{
    // The fractional width checks that the scene rectangle keeps 320.5 and is not cut to whole
    // pixels.
    UViewForZufScreen view(320.5, 240, nullptr);
    EXPECT_EQ(view.scene()->sceneRect(), QRectF(0, 0, 320.5, 240));
    EXPECT_EQ(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(view.renderHints().testFlag(QPainter::SmoothPixmapTransform));
    EXPECT_EQ(view.GetRender(), nullptr);
    EXPECT_FALSE(view.isActive());

    // Activation before the view displays anything is refused.
    view.setActive(true);
    // A refused activation must leave the mouse settings alone as well. This differs from
    // deactivating an active view, which does set WA_TransparentForMouseEvents.
    EXPECT_FALSE(view.isActive());
    EXPECT_FALSE(view.hasMouseTracking());
    EXPECT_FALSE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(ViewTest, DisplayingRegistersAndAsksForTheScreenOnce)
{
    // Starts without a screen, so the one found after displaying can only come from the view's own
    // request.
    NoScreen();
    UViewForZufScreen view(160, 100, nullptr);
    view.displayZufScreen(true);
    EXPECT_TRUE(Registered(view));
    ASSERT_NE(ZufScreenTestApp::Application()->GetScreen(), nullptr);
    EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen()->GetWidth(), 160);
    // The cursor item lies above the display item.
    EXPECT_GT(view.GetCursorItem()->zValue() + 1, view.GetDisplayItem()->zValue());
    // Descending order lists the topmost item first. This checks the real stacking, which the
    // comparison above leaves open when both z values are equal.
    EXPECT_EQ(view.scene()->items(Qt::DescendingOrder).front(), view.GetCursorItem());

    // With the screen deleted again, a second request would show up as a new screen; the pointer
    // staying null proves that none was made.
    NoScreen();
    view.displayZufScreen(true);
    EXPECT_EQ(ZufScreenTestApp::Application()->GetScreen(), nullptr) << "asked once per view";
    EXPECT_TRUE(Registered(view));
}

TEST(ViewTest, ActivationFollowsRegistration)
{
    NoScreen();
    UViewForZufScreen view(120, 80, nullptr);
    view.displayZufScreen(true);
    view.setActive(true);
    EXPECT_TRUE(view.isActive());
    EXPECT_TRUE(view.hasMouseTracking());
    EXPECT_FALSE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
    view.setActive(false);
    EXPECT_FALSE(view.isActive());
    EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));

    // Stopping the display unregisters; the render and the items stay.
    view.displayZufScreen(false);
    EXPECT_FALSE(Registered(view));
    // Registered turns false as soon as one slot differs, so the notifier slot is checked for null
    // on its own.
    EXPECT_EQ(RudevUrudev::GetUpdateNotifier(), nullptr);
    EXPECT_NE(view.GetRender(), nullptr);
    // The render still exists here, so the refusal has to come from the missing registration and
    // not from a null render.
    view.setActive(true);
    EXPECT_FALSE(view.isActive());

    // Hiding unregisters too.
    view.displayZufScreen(true);
    // Shown first, so that hide() is a real change from visible to hidden.
    view.show();
    EXPECT_TRUE(Registered(view));
    view.hide();
    EXPECT_FALSE(Registered(view));
}

TEST(ViewTest, AnotherViewsRegistrationIsLeftAlone)
{
    NoScreen();
    // Held by pointer so that it can be destroyed in the middle of the test while the second view
    // lives on.
    auto first = std::make_unique<UViewForZufScreen>(100, 60, nullptr);
    UViewForZufScreen second(100, 60, nullptr);
    first->displayZufScreen(true);
    // The slots hold one render at a time, so the second view replaces the first without the first
    // being told to stop.
    second.displayZufScreen(true);
    ASSERT_TRUE(Registered(second));
    first->displayZufScreen(false);
    EXPECT_TRUE(Registered(second));
    // The destructor has to make the same ownership check as stopping: clearing the slots blindly
    // would cut off the second view.
    first.reset();
    EXPECT_TRUE(Registered(second));
    UViewForZufScreen::UZufScreenRender* render = second.GetRender();
    EXPECT_EQ(RudevUrudev::GetUpdateNotifier(), render);
}

TEST(ViewTest, DestructionUnregistersTheRender)
{
    NoScreen();
    {
        // The inner scope destroys the view while it is still registered; a slot left set would
        // then point to a dead render.
        UViewForZufScreen view(90, 60, nullptr);
        view.displayZufScreen(true);
        ASSERT_TRUE(Registered(view));
    }
    EXPECT_EQ(RudevUrudev::GetUpdateNotifier(), nullptr);
    EXPECT_EQ(UVelmoraCursorOutputDevice::m_pUZuvavirCursorOutputNotify, nullptr);
}

TEST(ViewTest, TheFrameIsStretchedOverTheWholeWidget)
{
    UViewForZufScreen view(200, 100, nullptr);
    view.resize(300, 250);
    // Qt delivers a hidden widget's resize event when it is shown, so the mapping is read only
    // after this call.
    view.show();
    const QRectF mapped = view.mapFromScene(QRectF(0, 0, 200, 100)).boundingRect();
    EXPECT_NEAR(mapped.left(), 0, 0.01);
    EXPECT_NEAR(mapped.top(), 0, 0.01);
    // mapFromScene returns whole pixels, so rounding can shift the size by one; the tolerance
    // allows for that.
    EXPECT_NEAR(mapped.width(), view.viewport()->width(), 1.01);
    EXPECT_NEAR(mapped.height(), view.viewport()->height(), 1.01);
    // The axes scale independently: 300 / 200 gives 1.5 across and 250 / 100 gives 2.5 down, so
    // the aspect ratio is not kept.
    EXPECT_NEAR(view.transform().m11(), 300.0 / 200, 0.001);
    EXPECT_NEAR(view.transform().m22(), 250.0 / 100, 0.001);
}

TEST(ViewTest, MouseUserChangesConfineAndFreeTheSystemCursor)
{
    UViewForZufScreen view(100, 80, nullptr);
    view.resize(100, 80);
    EXPECT_FALSE(view.IsCursorConfined());
    view.OnMouseUserChanged(true); // no change: nothing happens
    EXPECT_FALSE(view.IsCursorConfined());
    // Passing false confines the cursor and true frees it; a new view already counts as true,
    // which is why the first call changed nothing.
    view.OnMouseUserChanged(false);
    EXPECT_TRUE(view.IsCursorConfined());
    EXPECT_EQ(view.GetConfineRect().size(), QSize(100, 80));
    view.OnMouseUserChanged(true);
    EXPECT_FALSE(view.IsCursorConfined());
}
} // namespace
