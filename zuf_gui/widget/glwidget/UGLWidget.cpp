/*
 * Ties a widget's visibility and place to the animation surface that a subclass owns. Show, Hide,
 * MoveBy and SetVisible run the base widget first and then call virtual hooks, so the subclass
 * decides what happens to its surface. The remaining helpers pick the screen and layer for a new
 * unit, work out the exposed rectangle, and pass dialog pauses and work state to a unit.
 */
#include "UGLWidget.h"

#include "UAbstractSynUnitForMove.h"
#include "UException.h"
#include "UGlobalSurface.h"
#include "UMessage.h"
#include "URegion.h"

namespace
{
constexpr int kMainScreenId = 0x1001001;
constexpr int kTouchPanelScreenId = 0x1001002;
constexpr int kMsgDialogOpens = 0x1000052;
constexpr int kMsgDialogClosed = 0x1000053;
} // namespace

UGLWidget::UGLWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    SetMouseTransparent(true);
}

UGLWidget::~UGLWidget() = default;

void UGLWidget::Show()
{
    UWidget::Show();
    OnGLWidgetShow();
}

void UGLWidget::Hide()
{
    UWidget::Hide();
    OnGLWidgetHide();
}

void UGLWidget::MoveBy(const UPoint& d)
{
    // While this flag is down, SetVisible(false) does not touch the surface. The check after the
    // move decides once, from the final place, so a widget that is still in view keeps its
    // surface.
    m_bNotMoving = false;
    UWidget::MoveBy(d);
    m_bNotMoving = true;
    if (!IsVisible() || ExposedBound().IsEmpty())
        HideGLWidgetSurface();
}

void UGLWidget::SetVisible(bool visible)
{
    UWidget::SetVisible(visible);
    if (!visible && m_bNotMoving)
        HideGLWidgetSurface();
}

int UGLWidget::GetScreenIndex()
{
    UGraphObject* screen = GetScreen();
    const int id = screen != nullptr ? screen->GetId() : 0;
    if (id == kMainScreenId)
        return 0;
    if (id == kTouchPanelScreenId)
        return 1;
    // A widget that hangs on no screen gets id 0 and ends here too.
    ZUF_ASSERT(false);
    return -1;
}

int UGLWidget::GetSurfaceHandle()
{
    switch (GetScreenIndex())
    {
    case 0:
        return UGlobalSurface::ECG;
    case 1:
        return UGlobalSurface::TouchPad_BKG;
    default:
        // The screen index has reported already.
        return -1;
    }
}

URect UGLWidget::ExposedBound()
{
    const URegion exposed = GetExposedRegion();
    if (exposed.IsEmpty())
        return URect();
    // One rectangle must stand for the whole region, so gaps are covered as well: a widget exposed
    // only at x 0 to 20 and 80 to 100 yields 0 to 100.
    return exposed.GetBoundRect();
}

void UGLWidget::SubscribeSyncPause()
{
    SubscribeMessage(kMsgDialogOpens);
    SubscribeMessage(kMsgDialogClosed);
}

void UGLWidget::UnSubscribeSyncPause()
{
    UnSubscribeMessage(kMsgDialogOpens);
    UnSubscribeMessage(kMsgDialogClosed);
}

bool UGLWidget::PauseOrResume(UAbstractSynUnitForMove* unit, const UMessage* msg)
{
    if (msg->Message != kMsgDialogOpens && msg->Message != kMsgDialogClosed)
        return false;
    if (unit != nullptr)
        unit->PauseSync(msg->Message == kMsgDialogOpens);
    // True even without a unit, so callers do not pass a dialog message on to the base handler.
    return true;
}

void UGLWidget::ScaleUnitIntoWidget(UAbstractSynUnitForMove* unit, const URect& syn)
{
    // The source starts at 0, 0 because it is measured on the unit's surface, not on the main
    // screen: a 400 by 300 region at 500, 200 still gives 0, 0, 400, 300.
    unit->SetDisplayRects(GetBoundRect(), URect(0, 0, syn.Width(), syn.Height()));
}

void UGLWidget::SwitchUnitWork(bool init_ret, UAbstractSynUnitForMove* unit, bool on)
{
    ZUF_ASSERT(init_ret);
    if (unit == nullptr)
    {
        UException::Assert("NULL != m_pSurfaceUnit", "", __FILE__, __LINE__);
        return;
    }
    unit->SetWorkState(on);
}
