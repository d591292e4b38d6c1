#pragma once

// A polyline of two to six points, placed one click each; its segments
// are the fold line's. The shape record holds the fold line of the points
// placed so far. Stored as a fold-line record.

#include "UOutliner.h"

class OUTLINER_EXPORT UFoldLineDrawer : public UOutliner
{
public:
    static constexpr int s_nMinPoints = 2;
    static constexpr int s_nMaxPoints = 6;

    // The number of points is held to 2 .. 6.
    UFoldLineDrawer(IOutlinerEventHandler* p_handler, int n_points, bool b_type125);

    int GetPointCount() const { return m_nPoints; }
    bool IsType125() const { return m_bType125; }

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of one to the drawer's number of points; a full record gives
    // the finished polyline. False, and nothing changed, for a missing or
    // damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

private:
    int m_nPoints;
    bool m_bType125;
};
