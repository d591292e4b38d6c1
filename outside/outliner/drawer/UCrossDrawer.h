#pragma once

// The base of the cross drawers: two axes placed one after the other, four
// points in all (first axis start and end, second axis start and end).
// The shape record holds the four points; the stored record kind is the
// two-distance cross.

#include "ULine.h"
#include "UOutliner.h"

class OUTLINER_EXPORT UCrossDrawer : public UOutliner
{
public:
    explicit UCrossDrawer(IOutlinerEventHandler* p_handler);

    // The axis (0 or 1) as far as it is placed; false before its start.
    bool GetAxis(int n_axis, ULine& axis) const;
    // The first axis is a line and the second is being placed: the next
    // click completes a cross that measures something.
    bool IsValidState() const;

    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of one to four points; a record of four gives the complete
    // cross. False, and nothing changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;
};
