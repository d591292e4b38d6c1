/*
 * Adds a flow arrow to the two-anchor line and carries it through the shape record and the stored
 * record. In each of these the base class does its part first and the arrow is added after.
 */
#include "UPISADrawer.h"

#include "IOutlinerEventHandler.h"
#include "PISADrawerShapeInfo.h"
#include "UPersistPISA.h"

UPISADrawer::UPISADrawer(IOutlinerEventHandler* p_handler) : UTwoAnchorDrawer(p_handler) {}

bool UPISADrawer::OnChangeAnchor()
{
    // Steps through the values 0, 1, 2 and back to 0, so the enumeration must stay at these three.
    m_eDirection = static_cast<UMeasDirection::_UArrowDirection>((int(m_eDirection) + 1) % 3);
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

DrawerShapeInfo* UPISADrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new PISADrawerShapeInfo();
    FillShapeInfo(*p_info);
    p_info->m_eDirection = m_eDirection;
    return p_info;
}

UShapePersistObject* UPISADrawer::NewPersistObject() const
{
    return new UPersistPISA();
}

bool UPISADrawer::Save(UShapePersistObject*& p_shape) const
{
    if (!UTwoAnchorDrawer::Save(p_shape))
        return false;
    p_shape->ResetAngle(int(m_eDirection));
    return true;
}

// A record the base class refuses leaves the arrow as it was.
bool UPISADrawer::Load(const UShapePersistObject* p_shape)
{
    if (!UTwoAnchorDrawer::Load(p_shape))
        return false;
    // An angle outside 0 to 2, say 7, does not fail the load but falls back to the default arrow.
    const int n_direction = p_shape->GetAngle();
    m_eDirection = n_direction >= 0 && n_direction <= 2 ? static_cast<UMeasDirection::_UArrowDirection>(n_direction)
                                                        : UMeasDirection::ARROW_TOWARD;
    return true;
}
