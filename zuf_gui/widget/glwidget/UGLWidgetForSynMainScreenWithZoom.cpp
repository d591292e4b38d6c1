/*
 * Changes the mirror in two places that must agree: Paint stretches the copied region over the
 * widget, and the zoom flag makes point conversion use the same ratio. A gesture that passes
 * CanProcessGesture is rewritten into main-screen points and sent on to that screen.
 */
#include "UGLWidgetForSynMainScreenWithZoom.h"

#include "UException.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "URegion.h"
#include "USynMainScreenUnitForMove.h"

#include <cstdint>

namespace
{
constexpr int kMainScreenId = 0x1001001;
} // namespace

UGLWidgetForSynMainScreenWithZoom::UGLWidgetForSynMainScreenWithZoom(UObject* parent, int id, short x, short y,
                                                                     short width, short height)
    : UGLWidgetForSynMainScreen(parent, id, x, y, width, height)
{
    SetZoomed(true);
}

void UGLWidgetForSynMainScreenWithZoom::HandleSyncMessage(UMessage* msg)
{
    // Names UGLWidget on purpose, stepping over the direct base, whose handler would pause the
    // unit. The base constructor still subscribes to the dialog messages, so they do arrive here.
    UGLWidget::HandleSyncMessage(msg);
}

void UGLWidgetForSynMainScreenWithZoom::Paint(UPainter*)
{
    if (!InitSurface())
        return;
    USynMainScreenUnitForMove* unit = GetSurfaceUnit();
    if (unit == nullptr)
    {
        UException::Assert("NULL != m_pSurfaceUnit", "", __FILE__, __LINE__);
        return;
    }
    ScaleUnitIntoWidget(unit, GetSynRect());
}

bool UGLWidgetForSynMainScreenWithZoom::CanProcessGesture(UGestureInfo* info)
{
    // The UGLWidget constructor turns mouse transparency on, so gestures are refused until it is
    // turned off for this widget.
    if (info == nullptr || !IsVisible() || GetMouseTransparent() || IsDisabled() || ExposedBound().IsEmpty())
        return false;
    return GetBoundRect().PtInRect(info->PrevX, info->PrevY);
}

void UGLWidgetForSynMainScreenWithZoom::TPGesture(UMessage* msg)
{
    if (msg == nullptr || msg->LParam == 0)
        return;
    auto* info = reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam));
    // Rewrites the record that msg points to, so the message sent below already carries the
    // converted points.
    ConverGestureToScreen(*info);
    SendSyncMessage(kMainScreenId, MSG_SCREEN_GESTURE, 0, reinterpret_cast<intptr_t>(msg));
}
