/*
 * A handle with a line pointing out from its centre, which the user drags to move and turns by
 * dragging outside the centre. TPGesture decides at the start of a gesture whether it rotates, and
 * sends the following steps to OnGesturePan or to CaculateRotationAngel and OnRotation. Moves are
 * kept inside the move area and reported to the target with the distance really moved. The mouse
 * handlers report a tap when a press ends without a pan, which they learn from m_bMoved.
 */
#include "ULocationRotationWidget.h"

#include "UBitPatternExport.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "ULine.h"
#include "UMessage.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
constexpr double kPi = 3.14159265;
constexpr int kLineLength = 80;

double Distance(const UPoint& a, const UPoint& b)
{
    const double dx = a.GetX() - b.GetX();
    const double dy = a.GetY() - b.GetY();
    return std::sqrt(dx * dx + dy * dy);
}

// LParam carries the address of the gesture data; a null message gives null.
UGestureInfo* GestureOf(UMessage* msg)
{
    return msg != nullptr ? reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)) : nullptr;
}
} // namespace

ULocationRotationWidget::ULocationRotationWidget(UObject* parent, int id, int x, int y, int targetId,
                                                 int rotationStep, int centreSize, int startAngle)
    : USinglePtn(parent, id, x, y, kSize, kSize),
      m_nTargetId(targetId),
      // Without a screen the handle may go anywhere.
      m_MoveArea(SHRT_MIN, SHRT_MIN, SHRT_MAX, SHRT_MAX),
      m_bPressed(false),
      m_bMoved(false),
      m_bRotating(false),
      m_nRotationStep(rotationStep),
      m_nAngleRemainder(0),
      m_fAngle(static_cast<float>(startAngle * kPi / 180)),
      m_nCentreSize(centreSize)
{
    SetMouseTransparent(false);
    SetPenColor(0xFF00);
    SetExtendParam(40);
    // The line depends on the position, the angle and the centre size, so these must be set before
    // this call.
    Refresh();
    UGraphObject* screen = GetScreen();
    if (screen != nullptr && screen != this)
        LimitMoveArea(screen->GetBoundRect());
}

ULocationRotationWidget::~ULocationRotationWidget() = default;

// Radius of the circle around a square of the centre size, cut to whole pixels: 40 gives 20 *
// 1.414 = 28.28, so 28.
int ULocationRotationWidget::CentreRadius() const
{
    return static_cast<int>((m_nCentreSize / 2) * 1.414);
}

UPoint ULocationRotationWidget::GetFocusPos()
{
    const UPoint* at = GetPosi();
    return UPoint(static_cast<int16_t>(at->GetX() + kSize / 2), static_cast<int16_t>(at->GetY() + kSize / 2));
}

// The ends lie on a ray from the centre, at the centre radius and kLineLength beyond it. With
// centre (100, 100), size 40 and angle 0 they are (128, 100) and (208, 100). A growing angle turns
// the ray from there toward larger y.
void ULocationRotationWidget::GetLineEnds(UPoint& inner, UPoint& outer)
{
    const UPoint c = GetFocusPos();
    const int a = CentreRadius();
    const double angle = m_fAngle;
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    // The points lie on the centre's row before turning, so only their
    // distance from the centre turns.
    auto turn = [&](int dx, UPoint& out) {
        out = UPoint(static_cast<int16_t>(dx * cs + c.GetX()), static_cast<int16_t>(dx * sn + c.GetY()));
    };
    turn(a, inner);
    turn(a + kLineLength, outer);
}

void ULocationRotationWidget::Refresh()
{
    Clear();
    UPoint inner;
    UPoint outer;
    GetLineEnds(inner, outer);
    UBitPatternExport dots(this);
    ULine line(inner, outer);
    line.SetCoordinate(&dots, LINE_SOLID);
    dots.Finish();
}

// Shifts a position so that the whole kSize square stays in the move area. This can work on both
// sides only if the area is at least as large as the widget, which LimitMoveArea asserts.
void ULocationRotationWidget::GetCorrectPos(int& x, int& y) const
{
    if (x < m_MoveArea.Left())
        x = m_MoveArea.Left();
    else if (x + kSize > m_MoveArea.Right())
        x = m_MoveArea.Right() - kSize;
    if (y < m_MoveArea.Top())
        y = m_MoveArea.Top();
    else if (y + kSize > m_MoveArea.Bottom())
        y = m_MoveArea.Bottom() - kSize;
}

void ULocationRotationWidget::LimitMoveArea(const URect& area)
{
    if (!(area.Width() >= GetWidth() && area.Height() >= GetHeight()))
        UException::Assert("move_area.Width() >= GetWidth() && move_area.Height() >= GetHeight()", "", __FILE__,
                           __LINE__);
    m_MoveArea = area;
    const UPoint* at = GetPosi();
    int x = at->GetX();
    int y = at->GetY();
    GetCorrectPos(x, y);
    // MoveBy takes a distance, so the corrected position is turned into a difference; a widget
    // already inside stays put.
    if (x != at->GetX() || y != at->GetY())
        MoveBy(UPoint(static_cast<int16_t>(x - at->GetX()), static_cast<int16_t>(y - at->GetY())));
}

bool ULocationRotationWidget::PointInCenterWidget(const UPoint& p)
{
    return Distance(p, GetFocusPos()) <= CentreRadius();
}

bool ULocationRotationWidget::CanProcessGesture(UGestureInfo* info)
{
    if (info == nullptr || !IsVisible())
        return false;
    // The centre circle is accepted in addition to whatever the base class accepts. The previous
    // point is tested, that is, where this step of the gesture began.
    if (PointInCenterWidget(UPoint(info->PrevX, info->PrevY)))
        return true;
    return USinglePtn::CanProcessGesture(info);
}

void ULocationRotationWidget::TPGesture(UMessage* msg)
{
    UGestureInfo* info = GestureOf(msg);
    if (info == nullptr || (info->Flags & 4) == 0)
        return;
    // Flag 1 picks the mode: a start outside the centre circle sets m_bRotating, which lasts until
    // a message with flag 2 and without flag 1. A nonzero Value1 goes to OnGesturePan even while
    // rotating, and is ignored there.
    if ((info->Flags & 1) != 0)
    {
        if (!PointInCenterWidget(UPoint(info->PrevX, info->PrevY)))
            m_bRotating = true;
    }
    else if ((info->Flags & 2) != 0)
    {
        m_bRotating = false;
    }
    else if (!m_bRotating || info->Value1 != 0)
    {
        OnGesturePan(info);
    }
    else
    {
        const short steps = CaculateRotationAngel(UPoint(info->PrevX, info->PrevY), UPoint(info->CurX, info->CurY));
        if (steps != 0)
            OnRotation(steps);
    }
}

// A target id of 0 or less means that nobody is told.
void ULocationRotationWidget::SendToTarget(int message, long long lParam)
{
    if (m_nTargetId > 0)
        SendSyncMessage(m_nTargetId, message, 0, lParam);
}

void ULocationRotationWidget::OnGesturePan(UGestureInfo* info)
{
    if (info == nullptr || (info->Flags & 4) == 0 || info->Value1 != 0)
        return;
    if (info->PrevX == info->CurX && info->PrevY == info->CurY)
        return;
    // Keeps MouseLBUp from reporting this press as a tap, even if the move area then stops the
    // widget from moving.
    m_bMoved = true;
    const UPoint* at = GetPosi();
    int x = at->GetX() + (info->CurX - info->PrevX);
    int y = at->GetY() + (info->CurY - info->PrevY);
    GetCorrectPos(x, y);
    const int dx = x - at->GetX();
    const int dy = y - at->GetY();
    MoveBy(UPoint(static_cast<int16_t>(dx), static_cast<int16_t>(dy)));
    // dy goes into the high and dx into the low 16 bits: dx = 5 and dy = -2 give 0xFFFE0005.
    // Without the mask, the sign bits of a negative dx would overwrite dy.
    SendToTarget(MSG_MOVED, static_cast<long long>(static_cast<int32_t>(
                                static_cast<uint32_t>(dy) << 16 | (static_cast<uint32_t>(dx) & 0xFFFFu))));
}

// Returns the signed number of whole rotation steps between two points seen from the centre. With
// centre (100, 100), from (150, 100) and to (100, 150), the law of cosines gives 90 degrees; a
// step of 15 and no remainder make 6 steps.
short ULocationRotationWidget::CaculateRotationAngel(const UPoint& from, const UPoint& to)
{
    const UPoint c = GetFocusPos();
    const double a = Distance(from, c);
    const double b = Distance(to, c);
    const double side = Distance(from, to);
    // A point on the centre has no direction, and a step of 0 never turns.
    if (a == 0 || b == 0 || m_nRotationStep == 0)
        return 0;
    double cosine = (b * b + a * a - side * side) / (2 * a * b);
    // Rounding can push the value just past 1 or -1, where acos has no result.
    cosine = cosine > 1 ? 1 : (cosine < -1 ? -1 : cosine);
    int degrees = static_cast<int>(std::acos(cosine) * 180 / kPi + 0.5);
    const int fx = from.GetX();
    const int fy = from.GetY();
    const int cx = c.GetX();
    const int cy = c.GetY();
    bool negative = false;
    if (fx == cx)
    {
        negative = (cy < fy && fx < to.GetX()) || (fy < cy && to.GetX() < fx);
    }
    else
    {
        // e is the height, at the x of the end point, of the line through the start point and the
        // centre. The side of that line on which the end point lies gives the direction. A
        // vertical line has no such height and is handled above.
        const int e = static_cast<int>((static_cast<double>(fx) * cy - static_cast<double>(fy) * cx) / (fx - cx) +
                                       static_cast<double>(fy - cy) / (fx - cx) * to.GetX());
        negative = (fx < cx && e < to.GetY()) || (cx < fx && to.GetY() < e);
    }
    if (negative)
        degrees = -degrees;
    // Degrees short of a full step are carried over, so slow turns add up. With a step of 5, a
    // turn of 7 gives one step and leaves 2; 3 more degrees give the next. Division truncates
    // toward zero, so negative turns work alike.
    m_nAngleRemainder += degrees;
    const int steps = m_nAngleRemainder / m_nRotationStep;
    m_nAngleRemainder %= m_nRotationStep;
    return static_cast<short>(steps);
}

void ULocationRotationWidget::OnRotation(short steps)
{
    m_fAngle += static_cast<float>(static_cast<short>(steps * m_nRotationStep) * kPi / 180);
    Refresh();
    // Refresh has changed the pattern; hiding and showing the widget brings the new line to the
    // screen.
    Hide();
    Show();
}

void ULocationRotationWidget::MouseLBDown(UMessage*)
{
    m_bPressed = true;
}

void ULocationRotationWidget::MouseLBUp(UMessage*)
{
    // A release without a press on this widget sends nothing. Both flags are cleared afterwards,
    // so the next press can count as a tap again.
    if (m_bPressed && !m_bMoved)
        SendToTarget(MSG_TAPPED, 0);
    m_bPressed = false;
    m_bMoved = false;
}
