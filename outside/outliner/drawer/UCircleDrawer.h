#pragma once

// A circle placed with two clicks: its centre, then a point on it. The
// shape record holds the circle's diameter through the second point, from
// the opposite side of the circle to that point. The ruler hands in the
// view's length per pixel and its measurement region. Stored as an
// ellipse record of the two points.

#include "UEllipse.h"
#include "UOutliner.h"
#include "URect.h"

class OUTLINER_EXPORT UCircleDrawer : public UOutliner
{
public:
    explicit UCircleDrawer(IOutlinerEventHandler* p_handler);

    // The centre; (0, 0) before the first click.
    UPoint GetCircleCenter() const;
    // The diameter through the point on the circle (empty before the
    // centre is followed by a point).
    ULine GetDiameter() const;
    // The circle as an ellipse: the diameter, and the one across it.
    UEllipse GetEllipse() const;

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    // The circle once a point on it is placed, the ruler's mark on its
    // centre and the label beside it.
    void DrawShape(UPointExport* p_canvas) const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // A record of one or two points; two give the finished circle. False,
    // and nothing changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;

    // Millimetres per pixel and the measurement region, from the ruler.
    float m_fDisScale = 0.0F;
    URect m_rectCanvas;
};
