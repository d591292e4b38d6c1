#pragma once

// The united line: a reference line through a centre point at the shared
// current angle, then up to four landmark points. The first state places
// the line's centre (the track ball's turn rotates it a degree a step);
// each further click fixes a landmark and the fourth completes the shape.
// The current angle is shared by every united-line drawer, so a new line
// starts at the angle the last one was left at. Stored as a point set: the centre, then the
// landmarks, with the angle in the record.

#include "ULine.h"
#include "UOutliner.h"

#include <cstdint>

class OUTLINER_EXPORT UUnitedLineDrawer : public UOutliner
{
public:
    static constexpr int s_nMaxLandmarks = 4;
    // Half the drawn reference line's length in pixels.
    static constexpr int s_nHalfLength = 150;

    // The angle of the reference line in degrees, 0 to 179, counted
    // anticlockwise from the screen's x axis.
    static int16_t m_ncurAngle;

    UUnitedLineDrawer(IOutlinerEventHandler* p_handler, UPointExport* p_canvas);

    UPointExport* GetCanvas() const { return m_pCanvas; }
    // The reference line at the shared angle through the centre; empty
    // before the centre is placed.
    ULine GetRefLine() const;
    int GetLandmarkCount() const;

    bool OnRotate(int n_amount) override;
    // The reference line's ends and every landmark lie in the rectangle.
    bool IsInRect(const URect& rect) const override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of the centre and up to four landmarks; false, and nothing
    // changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;
    void DrawMarks(UPointExport* p_canvas) const override;

private:
    static int16_t NormalAngle(int n_angle);

    UPointExport* m_pCanvas;
};
