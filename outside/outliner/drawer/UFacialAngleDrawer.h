#pragma once

// The fold line of the facial angle: a polyline of a number of points (3
// for the facial angle) placed one click each; its two segments make the
// angle. The shape record holds the fold line of the points placed so far.
// Stored as a fold-line record.

#include "UFoldLine.h"
#include "UOutliner.h"

class OUTLINER_EXPORT UFacialAngleDrawer : public UOutliner
{
public:
    UFacialAngleDrawer(IOutlinerEventHandler* p_handler, int n_points);

    // The fold line of the points placed so far; it stays the drawer's and
    // changes with the next call.
    UFoldLine* GetFoldLine();

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of one to the drawer's number of points; a full record gives
    // the finished fold line. False, and nothing changed, for a missing or
    // damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

private:
    int m_nPoints;
    UFoldLine m_fold;
};
