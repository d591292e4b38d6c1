#pragma once

// A spline through control points: each click fixes one, the move after it
// shows the curve on to the cursor. The shape is complete when the control
// point limit is reached or when a click falls on the last control point
// again (the second click of a double click) with two or more fixed. A
// step back takes the last control point away. Hands out a
// SplineDrawerShapeInfo holding the curve through the fixed points and,
// while drawing, the cursor.

#include "OutlinerExport.h"
#include "UOutliner.h"
#include "USpline.h"

#include <memory>

class UPointExport;

class OUTLINER_EXPORT USplineDrawer : public UOutliner
{
public:
    // n_ctrl_points: the most control points, at least 1.
    USplineDrawer(IOutlinerEventHandler* p_handler, UPointExport* p_canvas, bool b_closed, int n_ctrl_points);

    // The control points fixed so far.
    int GetCtrPointNum() const;
    int GetCtrPointLimit() const { return GetLastState() + 1; }
    bool IsClosed() const { return m_bClosed; }
    // The canvas the curve is drawn on (the observers draw it there).
    UPointExport* GetCanvas() const { return m_pCanvas; }
    // The curve as shown now; null with fewer than two distinct points.
    std::unique_ptr<USpline> MakeCurve() const;

    bool OnMouseLBDown(int x, int y) override;
    // A spline ended on its last point below the limit has no state after
    // that point: it stays as it is.
    void SetToLastState() override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    // A spline record made with the control point limit: the placed points
    // and whether the spline is finished (a double click finishes it below
    // the limit).
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

protected:
    virtual UShapePersistObject* NewPersistObject() const;

private:
    UPointExport* m_pCanvas;
    bool m_bClosed;
};
