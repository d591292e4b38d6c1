#pragma once

// A free-hand trace: the first click starts it, the cursor's path is
// followed point by point and the next click ends it. With the closed
// contour switch on, ending the trace closes it with a last point on its
// first. Hands out a TraceDrawerShapeInfo holding a copy of the trace.

#include "OutlinerExport.h"
#include "UErose.h"
#include "UOutliner.h"

#include <vector>

class OUTLINER_EXPORT UDrawerTrace : public UOutliner
{
public:
    UDrawerTrace(IOutlinerEventHandler* p_handler, bool b_area);

    void SetClosedContour(bool b_closed) { m_bClosed = b_closed; }
    bool IsClosedContour() const { return m_bClosed; }
    bool IsArea() const { return m_bArea; }
    // The trace's polyline; null before the first click.
    const UErose* GetEroseData() const;

    // Becomes the closed outline at f_pixels outside the main drawer's
    // trace (inside when negative), complete; empty when the main trace has
    // fewer than three points or the distance consumes it.
    void Shell(const UDrawerTrace* p_main, float f_pixels);
    float GetShellDistance() const { return m_fShellPixels; }
    // A drawer that only shows a shell takes no clicks.
    void SetShellOnly(bool b_shell_only) { m_bShellOnly = b_shell_only; }
    bool IsShellOnly() const { return m_bShellOnly; }

    // The trace a click at (x, y) ends while it is traced, as the click
    // ends it: the points so far, the click's point kept on the canvas and,
    // with the closed contour switch on, the first point again.
    UErose EndedAt(int x, int y) const;

    bool OnMouseLBDown(int x, int y) override;
    void Shadow(const UOutliner* p_source, const UPoint& offset) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    // The trace as drawn so far (its closing point included), the ruler's
    // mark on its start and the label beside it.
    void DrawShape(UPointExport* p_canvas) const override;
    void ClearShapeInfo() override;
    // The record of the ruler type (an erose unless a drawer says
    // otherwise) with the placed points and the trace as drawn, its
    // closing point included.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

protected:
    virtual UShapePersistObject* NewPersistObject() const;
    // For drawers that keep more runs of points after the trace.
    bool SaveTrace(UShapePersistObject*& p_shape, const PointRuns& extra) const;
    // A stored shape whose first run is the trace.
    void RestoreTrace(const StoredShape& stored);
    void OnPointSet(int n_state, const UPoint& point) override;
    void OnStepBack(int n_state) override;
    // For drawers that find the outline themselves: the trace becomes the
    // points, closed on its first one when b_close is set and the
    // closed-contour switch is on.
    void ReplaceTrace(const std::vector<UPoint>& points, bool b_close);

private:
    bool m_bArea = false;
    bool m_bClosed = false;
    // Set while the ending click is handled: the base places that point
    // once more, after the closing point.
    bool m_bEnding = false;
    UErose m_trace;
    float m_fShellPixels = 0.0F;
    bool m_bShellOnly = false;
};
