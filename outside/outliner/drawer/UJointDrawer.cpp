/*
 * Holds a line as one joint point and a direction in whole degrees, and works out its end points
 * on demand in GetXAxis. Turning, direct setting and loading all pass the angle through
 * Normalised, which keeps m_nAngle within 0 to 359.
 */
#include "UJointDrawer.h"

#include "IOutlinerEventHandler.h"
#include "JointDrawerShapeInfo.h"
#include "UPersistJoint.h"

#include <cmath>

namespace
{
int16_t Normalised(int angle)
{
    // The remainder keeps the sign of the angle, so negative results need one more full turn: -30
    // becomes 330, while 725 becomes 5.
    angle %= 360;
    return static_cast<int16_t>(angle < 0 ? angle + 360 : angle);
}
} // namespace

UJointDrawer::UJointDrawer(IOutlinerEventHandler* p_handler, int n_joint_number)
    : UOutliner(p_handler, 1), m_nJointNumber(n_joint_number)
{
}

void UJointDrawer::SetInitialAngle(int16_t n_angle)
{
    m_nAngle = Normalised(n_angle);
}

void UJointDrawer::SetAngleAndPosi(int16_t n_angle, const UPoint& position)
{
    m_nAngle = Normalised(n_angle);
    UOutliner::Set(position.GetX(), position.GetY());
    NotifyObservers();
}

UPoint UJointDrawer::GetJointCursorPosi() const
{
    return GetPoints().empty() ? UPoint(0, 0) : GetPoints().front();
}

ULine UJointDrawer::GetXAxis() const
{
    const UPoint c = GetJointCursorPosi();
    const double t = m_nAngle * 3.14159265358979 / 180.0;
    // Screen y grows downward, hence the negated sine: 30 degrees gives dx 87 and dy -50, an end
    // point above and to the right of the joint. The same rounded offsets serve both ends, so the
    // joint stays exactly halfway.
    const auto dx = static_cast<int16_t>(std::lround(std::cos(t) * s_nHalfLength));
    const auto dy = static_cast<int16_t>(std::lround(-std::sin(t) * s_nHalfLength));
    return ULine(static_cast<int16_t>(c.GetX() - dx), static_cast<int16_t>(c.GetY() - dy),
                 static_cast<int16_t>(c.GetX() + dx), static_cast<int16_t>(c.GetY() + dy));
}

bool UJointDrawer::OnRotate(int n_amount)
{
    if (n_amount == 0 || IsFinished() || IsSuspended())
        return false;
    m_nAngle = Normalised(m_nAngle + n_amount);
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

DrawerShapeInfo* UJointDrawer::GetDrawerShapeInfo() const
{
    // The flag is passed separately because GetJointCursorPosi gives (0, 0) both without a
    // position and for a joint that really lies there.
    auto* p_info = new JointDrawerShapeInfo(m_nAngle, HasPosition());
    p_info->m_vecPoints = GetPoints();
    return p_info;
}

bool UJointDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (!HasPosition())
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistJoint();
    const ULine axis = GetXAxis();
    p_shape->AllocPoints(2);
    p_shape->m_pScreenPoints[0] = {GetJointCursorPosi().GetX(), GetJointCursorPosi().GetY()};
    p_shape->m_pScreenPoints[1] = {axis.GetEnd().GetX(), axis.GetEnd().GetY()};
    p_shape->ResetAngle(int(m_nAngle));
    return true;
}

bool UJointDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum != 2 || p_shape->m_pScreenPoints == nullptr)
        return false;
    // The direction is taken from the stored angle, not from the second point, whose whole-pixel
    // rounding would make it less exact. That point is required by the count check but not read.
    m_nAngle = Normalised(p_shape->GetAngle());
    RestorePoints({UPoint(p_shape->m_pScreenPoints[0].x, p_shape->m_pScreenPoints[0].y)});
    MarkFinished();
    return true;
}
