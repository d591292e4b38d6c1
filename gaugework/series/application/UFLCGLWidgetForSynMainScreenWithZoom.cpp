#include "UFLCGLWidgetForSynMainScreenWithZoom.h"

#include "UGestureInfo.h"
#include "UMeasTouchPadExtendFLC.h"
#include "UMessage.h"
#include "UMouseMessages.h"

UFLCGLWidgetForSynMainScreenWithZoom::UFLCGLWidgetForSynMainScreenWithZoom(UObject* parent, int id, short x, short y,
                                                                           short width, short height,
                                                                           UMeasTouchPadExtendFLC* owner)
    : UGLWidgetForSynMainScreenWithZoom(parent, id, x, y, width, height), m_pOwner(owner)
{
}

UFLCGLWidgetForSynMainScreenWithZoom::~UFLCGLWidgetForSynMainScreenWithZoom()
{
    m_pOwner = nullptr;
}

void UFLCGLWidgetForSynMainScreenWithZoom::TPGesture(UMessage* msg)
{
    auto* info = msg != nullptr ? reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
    if (info == nullptr)
        return;
    bool handled = false;
    if (CanProcessGesture(info))
    {
        // Kept as touched: the base turns the gesture's points into screen
        // points in place.
        const UPoint touched(info->PrevX, info->PrevY);
        UGLWidgetForSynMainScreenWithZoom::TPGesture(msg);
        m_LastPoint = touched;
        handled = true;
    }
    else if ((info->Flags & GESTURE_FLAG_END) != 0)
    {
        // A gesture ending outside the image ends where the image side
        // last had it.
        if (m_LastPoint.GetX() != 0 || m_LastPoint.GetY() != 0)
        {
            info->PrevX = m_LastPoint.GetX();
            info->PrevY = m_LastPoint.GetY();
            UGLWidgetForSynMainScreenWithZoom::TPGesture(msg);
            handled = true;
        }
        m_LastPoint = UPoint(0, 0);
    }
    if (handled && m_pOwner != nullptr)
        m_pOwner->FollowTouch(UPoint(info->PrevX, info->PrevY));
}
