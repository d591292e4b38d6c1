#pragma once

// The discs of the method of discs laid over a left-ventricle contour. The
// long axis runs from the middle of the contour's base (the midpoint of its
// first and last point) to the apex (the contour point farthest from
// there); the axis is cut into equal discs, and each disc is as wide as
// the contour across the axis at the disc's middle. The contour is taken
// as closed by its base. The user may adjust the axis: the anchor change
// takes up the axis end nearer the cursor (the cursor jumps onto it), the
// cursor then carries that end and the discs are cut again across the
// moved axis; a click or another anchor change puts the end down. A click
// while no end is taken up accepts the discs. The shape record
// holds the disc widths (none before a contour is given), their number
// and the long axis; stored as a segment record of the axis ends followed
// by the contour.

#include "ULine.h"
#include "UOutliner.h"

#include <vector>

class OUTLINER_EXPORT UDrawerSegment : public UOutliner
{
public:
    // n_discs is held to at least 1.
    UDrawerSegment(IOutlinerEventHandler* p_handler, int n_discs);

    // Lays the axis and the discs over the contour; fewer than three
    // points, or an axis shorter than a pixel, leave no discs.
    void InitTrace(const UPoint* p_points, int n_count);
    int GetDiscCount() const { return m_nDiscs; }
    bool HasDiscs() const { return !m_vecWidths.empty(); }
    const std::vector<float>& GetWidths() const { return m_vecWidths; }
    const ULine& GetLongAxis() const { return m_axis; }

    // The widths of n discs of the contour across the axis (empty for an
    // axis shorter than a pixel or fewer than three points).
    static std::vector<float> CutDiscs(const std::vector<UPoint>& contour, const ULine& axis, int n_discs);

    // 0 the base end, 1 the apex end of the axis, -1 none taken up.
    int GetMovingEnd() const { return m_nMovingEnd; }

    // The discs stand still while the cursor moves, unless an axis end is
    // taken up: then it goes with the cursor. An end is never put onto the
    // other one.
    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    bool OnChangeAnchor() override;
    void ReActive(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // The axis ends and at least three contour points. False, and nothing
    // changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

protected:
    // Cuts the discs across the axis; false, and nothing changed, when it
    // gives none.
    bool LayDiscs(const ULine& axis);
    // Forgets the axis and the discs; the contour stays.
    void ClearDiscs();

private:
    bool TakesAdjustment() const;

    int m_nDiscs;
    int m_nMovingEnd = -1;
    // Where the cursor was last seen.
    UPoint m_ptCursor;
    std::vector<UPoint> m_vecContour;
    ULine m_axis;
    std::vector<float> m_vecWidths;
};
