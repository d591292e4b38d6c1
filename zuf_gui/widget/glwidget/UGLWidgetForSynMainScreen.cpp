/*
 * Mirrors a main-screen rectangle and maps input on the mirror back to that screen. InitData
 * stores the region and period and marks the unit as outdated; the next Paint or SetWorkState
 * builds a new one through InitSurface. Paint then places the unit, SetWorkState switches its
 * refresh, and dialog messages pause it. Mouse messages can go to the parent, while the Conver
 * methods translate points using the same region.
 */
#include "UGLWidgetForSynMainScreen.h"

#include "UException.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "USynMainScreenUnitForMove.h"
#include "UTouchPadShadowActionManager.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kMainScreenId = 0x1001001;

// Both coordinates go in together because the conversion first tests whether the whole point lies
// inside the widget.
void ConvertInPlace(UGLWidgetForSynMainScreen& widget, int16_t& x, int16_t& y)
{
    const UPoint converted = widget.ConverToScreen(UPoint(x, y));
    x = static_cast<int16_t>(converted.GetX());
    y = static_cast<int16_t>(converted.GetY());
}
} // namespace

UGLWidgetForSynMainScreen::UGLWidgetForSynMainScreen(UObject* parent, int id, short x, short y, short width,
                                                     short height)
    : UGLWidget(parent, id, x, y, width, height)
{
    SubscribeSyncPause();
    UTouchPadShadowActionManager::Instance()->SetShadowGLWidget(this);
}

UGLWidgetForSynMainScreen::~UGLWidgetForSynMainScreen()
{
    // Messages are switched off before the unit is deleted, so no dialog message can reach a dead
    // unit.
    UnSubscribeSyncPause();
    delete m_pSurfaceUnit;
    m_pSurfaceUnit = nullptr;
    // A mirror made after this widget keeps its place with the manager.
    UTouchPadShadowActionManager* manager = UTouchPadShadowActionManager::Instance();
    if (manager->GetShadowGLWidget() == this)
        manager->SetShadowGLWidget(nullptr);
}

void UGLWidgetForSynMainScreen::HandleSyncMessage(UMessage* msg)
{
    if (!PauseOrResume(m_pSurfaceUnit, msg))
        UGLWidget::HandleSyncMessage(msg);
}

void UGLWidgetForSynMainScreen::HideGLWidgetSurface()
{
    HideUnit(m_pSurfaceUnit);
}

void UGLWidgetForSynMainScreen::InitData(const URect& rect, int synTime)
{
    SetSynRect(rect);
    SetSynTime(synTime);
}

void UGLWidgetForSynMainScreen::SetSynRect(const URect& rect)
{
    // The flag is raised even for an unchanged rectangle, so each call costs a new unit at the
    // next Paint or SetWorkState.
    m_SynRect = rect;
    m_bNeedInit = true;
}

void UGLWidgetForSynMainScreen::SetSynTime(int ms)
{
    m_nSynTime = ms;
    m_bNeedInit = true;
}

bool UGLWidgetForSynMainScreen::InitSurface()
{
    if (!m_bNeedInit)
        return m_pSurfaceUnit != nullptr;
    delete m_pSurfaceUnit;
    // The surface must hold both the widget and the copied region, so each side takes the larger
    // value: a 400 by 300 widget with a 600 by 200 region gets 600 by 300.
    const int width = std::max<int>(GetWidth(), m_SynRect.Width());
    const int height = std::max<int>(GetHeight(), m_SynRect.Height());
    m_pSurfaceUnit = new USynMainScreenUnitForMove(width, height, GetSurfaceHandle(), GetScreenIndex(), false);
    m_pSurfaceUnit->SetSynRect(m_SynRect);
    m_pSurfaceUnit->SetSynTime(m_nSynTime);
    m_bNeedInit = false;
    return true;
}

void UGLWidgetForSynMainScreen::Paint(UPainter*)
{
    if (!InitSurface())
        return;
    // clang-format off
    ZUF_ASSERT(NULL != m_pSurfaceUnit);
    // clang-format on
    if (m_pSurfaceUnit != nullptr)
        PlaceUnit(m_pSurfaceUnit);
}

void UGLWidgetForSynMainScreen::SetWorkState(bool on)
{
    // Work may be switched before the first paint, so the unit is built here if needed; the next
    // Paint then finds it ready and only places it.
    const bool init_ret = InitSurface();
    SwitchUnitWork(init_ret, m_pSurfaceUnit, on);
}

MOUSE_DEAL_RESULT UGLWidgetForSynMainScreen::ProcessMouseMsg(UMessage* msg, bool asOwner)
{
    // The message pointer travels as a number, and the parent's answer is cast straight to the
    // mouse result, so the parent must answer with values of that enum.
    if (IsVisible() && m_bCanProcessMouseMsg)
        return static_cast<MOUSE_DEAL_RESULT>(
            RequestToParent(REQ_MOUSE_MSG, static_cast<short>(asOwner), reinterpret_cast<intptr_t>(msg)));
    return UGLWidget::ProcessMouseMsg(msg, asOwner);
}

UPoint UGLWidgetForSynMainScreen::ConverToScreen(const UPoint& point)
{
    UGraphObject* screen = GetScreen();
    const URect& bound = GetBoundRect();
    if ((screen != nullptr && screen->GetId() == kMainScreenId) || !bound.PtInRect(point.GetX(), point.GetY()))
        return point;
    // Scales the offset inside the widget by region size over widget size. With a widget at left
    // 10, width 400, and a region at left 100, width 200, x 110 becomes 100 + 100 * 200 / 400 =
    // 150. The product is taken as double before dividing, so the fraction is cut only once, at
    // the end.
    if (m_bZoomed)
    {
        const int x = m_SynRect.Left() +
                      static_cast<int>(static_cast<double>(point.GetX() - bound.Left()) * m_SynRect.Width() / bound.Width());
        const int y = m_SynRect.Top() + static_cast<int>(static_cast<double>(point.GetY() - bound.Top()) *
                                                         m_SynRect.Height() / bound.Height());
        return UPoint(static_cast<short>(x), static_cast<short>(y));
    }
    // Without zoom only the origin shifts: the same widget, region and x 110 give 100 + 110 - 10 =
    // 200.
    return UPoint(static_cast<short>(m_SynRect.Left() + point.GetX() - bound.Left()),
                  static_cast<short>(m_SynRect.Top() + point.GetY() - bound.Top()));
}

void UGLWidgetForSynMainScreen::ConverGestureToScreen(UGestureInfo& info)
{
    // The results overwrite the record, so convert it only once: a converted point that again
    // falls inside the widget would be shifted a second time.
    ConvertInPlace(*this, info.PrevX, info.PrevY);
    ConvertInPlace(*this, info.CurX, info.CurY);
    ConvertInPlace(*this, info.ExtraX1, info.ExtraY1);
    ConvertInPlace(*this, info.ExtraX2, info.ExtraY2);
}
