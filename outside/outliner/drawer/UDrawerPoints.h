#pragma once

// A set of five points, placed one click each; the shape record holds
// them in order. Stored as a point set.

#include "UOutliner.h"

class OUTLINER_EXPORT UDrawerPoints : public UOutliner
{
public:
    static constexpr int s_nPoints = 5;

    explicit UDrawerPoints(IOutlinerEventHandler* p_handler);

    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of one to five points; five give the complete set.
    bool Load(const UShapePersistObject* p_shape) override;
};
