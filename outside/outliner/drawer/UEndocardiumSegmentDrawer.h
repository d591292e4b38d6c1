#pragma once

// The discs of the method of discs over an endocardium whose long axis its
// contour drawer reports: the contour is taken from the points, the axis
// is the one set, and the discs are cut across it. The axis stays the
// contour's (the discs cannot be adjusted apart from it); the contour is
// edited instead. One click accepts the discs. Clearing the secant line
// takes axis and discs off until they are laid again.

#include "UDrawerSegment.h"

class OUTLINER_EXPORT UEndocardiumSegmentDrawer : public UDrawerSegment
{
public:
    UEndocardiumSegmentDrawer(IOutlinerEventHandler* p_handler, int n_discs);

    // Takes the contour (fewer than three points leave no discs).
    void InitLongAxis(const UPoint* p_points, int n_count);
    // Cuts the discs across the axis; an axis that gives none (shorter
    // than a pixel, or no contour) leaves axis and discs as they were.
    bool SetLongAxis(const ULine& axis);
    void ClearSecantLine();

    bool OnChangeAnchor() override;
};
