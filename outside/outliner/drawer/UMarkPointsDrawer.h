#pragma once

// The base of the spectrum mark drawers placed with a fixed number of
// clicks: the points are stored as screen points in the record kind of
// the subclass, and a record with every point gives the finished shape.

#include "UOutliner.h"

class UShapePersistObject;

class OUTLINER_EXPORT UMarkPointsDrawer : public UOutliner
{
public:
    UMarkPointsDrawer(IOutlinerEventHandler* p_handler, int n_points);

    bool Save(UShapePersistObject*& p_shape) const override;
    // One to all points; false, and nothing changed, for a missing or
    // damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

    int GetPointCount() const { return m_nPoints; }
    // The point of the state, or (0, 0) (not placed) when there is none.
    UPoint PointAt(size_t n_index) const;

protected:
    virtual UShapePersistObject* NewPersistObject() const = 0;

private:
    int m_nPoints;
};
