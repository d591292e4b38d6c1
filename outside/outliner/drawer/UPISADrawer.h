#pragma once

// The radius line of a flow-convergence measurement with its flow arrow:
// the anchor key turns the arrow toward the probe, away from it, or both
// ways, in turn. The stored record keeps the arrow in its angle.

#include "UMeasDirection.h"
#include "UTwoAnchorDrawer.h"

class OUTLINER_EXPORT UPISADrawer : public UTwoAnchorDrawer
{
public:
    explicit UPISADrawer(IOutlinerEventHandler* p_handler);

    bool OnChangeAnchor() override;
    void SetDirection(UMeasDirection::_UArrowDirection e_direction) { m_eDirection = e_direction; }
    UMeasDirection::_UArrowDirection GetDirection() const { return m_eDirection; }

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

protected:
    UShapePersistObject* NewPersistObject() const override;

private:
    UMeasDirection::_UArrowDirection m_eDirection = UMeasDirection::ARROW_TOWARD;
};
