#pragma once

// A free angle of three points placed one click each: the first arm runs
// from the first point to the vertex (the second point), the second arm
// from the vertex to the third point. The direction flag of the shape
// record is set when the second arm turns clockwise on the screen from the
// first (the third point lies to the right of the first arm, y down), so
// that the clockwise angle read with it is the outer angle at the vertex,
// 360 degrees less the angle between the arms, whichever way the arms
// turn. The meaning-143 flag says that the ruler shows that angle. Stored
// as a point set of the three points.

#include "UOutliner.h"

class OUTLINER_EXPORT UAngleDrawer : public UOutliner
{
public:
    explicit UAngleDrawer(IOutlinerEventHandler* p_handler);

    void SetClockwiseAngleShown(bool b_shown) { m_bMeaning143 = b_shown; }
    bool IsClockwiseAngleShown() const { return m_bMeaning143; }

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of one to three points; three give the finished angle.
    // False, and nothing changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

private:
    bool m_bMeaning143 = false;
};
