#pragma once

// A spline over a Zuvavir spectrum: control points as the spline drawer
// places them. Hands out a PWMarkDrawerShapeInfo with one sample per
// point of the curve (column, row; no mean trace, no cycles); it holds a
// trace once the curve has two control points.

#include "USplineDrawer.h"

class OUTLINER_EXPORT USplinePWDrawer : public USplineDrawer
{
public:
    USplinePWDrawer(IOutlinerEventHandler* p_handler, UPointExport* p_canvas, int n_ctrl_points);

    // The control points of the curve as shown now (0 without a curve).
    int GetCurveCtrlPointNum() const;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;

protected:
    UShapePersistObject* NewPersistObject() const override;
};
