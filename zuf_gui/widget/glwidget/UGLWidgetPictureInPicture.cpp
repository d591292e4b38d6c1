/*
 * Shows a main-screen region scaled to the widget's rectangle, through a unit that InitSurface
 * builds on the first Paint or SetWorkState. An accepted region goes straight to an existing unit,
 * while a new refresh period marks the unit for rebuilding. Dialog messages pause the unit, and
 * the subscription to them lasts as long as the widget.
 */
#include "UGLWidgetPictureInPicture.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UException.h"
#include "UMessage.h"
#include "UPictureInPictureSurfaceUnit.h"

UGLWidgetPictureInPicture::UGLWidgetPictureInPicture(UObject* parent, int id, short x, short y, short width,
                                                     short height)
    : UGLWidget(parent, id, x, y, width, height)
{
    SubscribeSyncPause();
}

UGLWidgetPictureInPicture::~UGLWidgetPictureInPicture()
{
    UnSubscribeSyncPause();
    delete m_pSurfaceUnit;
}

void UGLWidgetPictureInPicture::HandleSyncMessage(UMessage* msg)
{
    if (!PauseOrResume(m_pSurfaceUnit, msg))
        UGLWidget::HandleSyncMessage(msg);
}

void UGLWidgetPictureInPicture::HideGLWidgetSurface()
{
    HideUnit(m_pSurfaceUnit);
}

void UGLWidgetPictureInPicture::SetSynRect(const URect& rect)
{
    if (rect == m_SynRect || rect.Left() < 0 || rect.Top() < 0)
        return;
    UAbstractScreen* main = RudevUrudev::GetScreen();
    // The far edges may touch the screen's size: on a screen 1920 wide, Right 1920 passes and 1921
    // is refused. With no main screen yet the region is dropped, not remembered, so the caller
    // must set it again.
    if (main == nullptr || rect.Right() > main->GetWidth() || rect.Bottom() > main->GetHeight())
        return;
    m_SynRect = rect;
    // The unit is kept, so the region can move without a rebuild.
    if (m_pSurfaceUnit != nullptr)
        m_pSurfaceUnit->SetSynRect(m_SynRect);
    else
        m_bNeedInit = true;
}

void UGLWidgetPictureInPicture::SetSynTime(int ms)
{
    m_nSynTime = ms;
    m_bNeedInit = true;
}

bool UGLWidgetPictureInPicture::InitSurface()
{
    if (!m_bNeedInit)
        return m_pSurfaceUnit != nullptr;
    delete m_pSurfaceUnit;
    // Sized from the region, not from the widget; Paint does the fitting through
    // ScaleUnitIntoWidget.
    m_pSurfaceUnit = new UPictureInPictureSurfaceUnit(m_SynRect.Width(), m_SynRect.Height(), GetSurfaceHandle(),
                                                      GetScreenIndex(), false);
    m_pSurfaceUnit->SetSynRect(m_SynRect);
    m_pSurfaceUnit->SetSynTime(m_nSynTime);
    m_bNeedInit = false;
    return true;
}

void UGLWidgetPictureInPicture::Paint(UPainter*)
{
    if (!InitSurface())
        return;
    // clang-format off
    ZUF_ASSERT(NULL != m_pSurfaceUnit);
    // clang-format on
    if (m_pSurfaceUnit != nullptr)
        ScaleUnitIntoWidget(m_pSurfaceUnit, m_SynRect);
}

void UGLWidgetPictureInPicture::SetWorkState(bool on)
{
    // Builds a missing or outdated unit first, so the switch reaches the one that the next Paint
    // will place.
    const bool init_ret = InitSurface();
    SwitchUnitWork(init_ret, m_pSurfaceUnit, on);
}
