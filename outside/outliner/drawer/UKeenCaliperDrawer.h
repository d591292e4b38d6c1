#pragma once

// The automatic caliper: UpdateCaliper takes a point as the centre of mass
// of a structure, finds the structure round it (see UKeenRegionFinder) and
// lays the caliper's two axes across it, the long one first; once located
// the drawer ignores cursor moves and the next click accepts the caliper as
// it stands. Until located it is an ordinary two-distance cross. The shape
// record holds both axes and the ellipse they span.

#include "UDistCrossDrawer.h"
#include "UGUID.h"

class OUTLINER_EXPORT UKeenCaliperDrawer : public UDistCrossDrawer
{
public:
    // The structure must close within this distance of the chosen point.
    static constexpr int s_nSearchRadius = 120;

    UKeenCaliperDrawer(IOutlinerEventHandler* p_handler, const UGUID& img);

    // True, and the caliper placed, when a closed structure lies round the
    // point and has both axes; false and nothing changed otherwise.
    bool UpdateCaliper(const UPoint& point);
    const UGUID& GetImage() const { return m_img; }

    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Load(const UShapePersistObject* p_shape) override;

    // The caliper has been placed automatically.
    bool m_bLocated = false;

private:
    UGUID m_img;
};
