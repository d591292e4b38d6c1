#include "UTouchPadScreenGestureCoordinateNotifier.h"

#include "UAbstractCoordinateConverter.h"
#include "UGestureInfo.h"
#include "UObject.h"
#include "UPoint.h"

namespace
{
// Absolute positions travel with wParam 2 and the point packed into lParam.
constexpr short ABSOLUTE_POSITION = 2;

long long PackPoint(const UPoint& point)
{
    return static_cast<long long>(static_cast<uint16_t>(point.GetX())) |
           static_cast<long long>(static_cast<uint16_t>(point.GetY())) << 16;
}
} // namespace

bool UTouchPadScreenGestureCoordinateNotifier::Convert(const UPoint& in, UPoint& out) const
{
    return m_pConverter != nullptr && m_pConverter->DoConverteCoordinate(in, out);
}

void UTouchPadScreenGestureCoordinateNotifier::Send(int message, short wParam, long long lParam)
{
    // The messages come from no object of the tree: a bare sender that
    // lives only for the call.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(Id_MouseResManager, message, wParam, lParam);
}

void UTouchPadScreenGestureCoordinateNotifier::SendMove(const UPoint& point)
{
    Send(MSG_MOUSE_MOVE, ABSOLUTE_POSITION, PackPoint(point));
}

void UTouchPadScreenGestureCoordinateNotifier::NotifyGesture(const UGestureInfo& info)
{
    if ((info.Flags & GESTURE_TRACKING) == 0)
        return;
    if ((info.Flags & GESTURE_RESET) != 0)
    {
        m_nInProgress = 0;
        return;
    }
    UPoint screen;
    if ((info.Flags & GESTURE_END) != 0)
    {
        m_nInProgress = 0;
        if (Convert(UPoint(info.CurX, info.CurY), screen))
        {
            SendMove(screen);
            Send(MSG_MOUSE_LB_UP, 1, 0);
        }
        return;
    }
    if (m_nInProgress != 0)
    {
        if (Convert(UPoint(info.CurX, info.CurY), screen))
            SendMove(screen);
        return;
    }
    m_nInProgress = 1;
    if (Convert(UPoint(info.PrevX, info.PrevY), screen))
    {
        SendMove(screen);
        Send(MSG_MOUSE_LB_DOWN, 1, 0);
    }
}

void UTouchPadScreenGestureCoordinateNotifier::NotifyMouseLbClick(const UPoint& point)
{
    UPoint screen;
    if (!Convert(point, screen))
        return;
    SendMove(screen);
    Send(MSG_MOUSE_LB_DOWN, 0, 0);
    Send(MSG_MOUSE_LB_UP, 0, 0);
}
