#pragma once

// An ellipse of a fixed size that is only positioned: centred on the
// cursor while it moves, placed with one click. The size comes from the
// owner (SetShapeSize: the first axis across, the second up and down) or
// from two commanded axis lines (InitShapeSize: the first axis as the
// first line lies, the second as long as the second line). Hands out an
// EllipseDrawerShapeInfo as the free ellipse does.

#include "OutlinerExport.h"
#include "UEllipse.h"
#include "UOutliner.h"

class OUTLINER_EXPORT UCPPEllipseDrawer : public UOutliner
{
public:
    UCPPEllipseDrawer(IOutlinerEventHandler* p_handler, bool b_save_line);

    // Axis lengths in pixels; below 1 leaves no ellipse.
    void SetShapeSize(int n_width, int n_height);
    void InitShapeSize(const ULine& first, const ULine& second);
    bool IsSaveLine() const { return m_bSaveLine; }
    // The ellipse at the current position; false without a size.
    bool GetEllipse(UEllipse& ellipse) const;

    // Moves are full shape updates, and the placing click measures the
    // region where it lands before it completes it: the region is measured
    // while it is positioned.
    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    // An ellipse record: the centre, then the first axis, and the second
    // axis's length as a value. Nothing without a size.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

private:
    bool m_bSaveLine;
    // The first axis as a vector from its start to its end, and the length
    // of the second.
    int m_nAxisDx = 0;
    int m_nAxisDy = 0;
    float m_fSecondLength = 0.0F;
};
