#pragma once

// The automatic trace: an outline that follows the edges of the grey image
// under it. The first click loads the image (through the host's interface)
// and anchors the outline there; as the cursor moves the outline runs
// along the strongest edge from the last anchor to it; every further click
// anchors it again. The outline closes by itself when the cursor comes
// back near its start, or on a double click, and then measures its long
// and short axes (each only when its owner asked for it). A right click
// while tracing gives the outline up.
//
// Without a host interface or an image to follow, the drawer is a plain
// free-hand trace: the cursor's path, ended by the next click.
//
// The edge tracer is one per process: the drawer holds it only while it
// traces.

#include "OutlinerExport.h"
#include "UDrawerTrace.h"
#include "UGUID.h"
#include "ULine.h"

#include <memory>

class UKeenTraceAlg;

class OUTLINER_EXPORT UDrawerKeenTrace : public UDrawerTrace
{
public:
    // b_long_axis / b_short_axis: whether the first / second measurement
    // line (the long / short axis of the closed outline) is wanted.
    UDrawerKeenTrace(IOutlinerEventHandler* p_handler, const UGUID& img, bool b_long_axis, bool b_short_axis);
    ~UDrawerKeenTrace() override;

    const UGUID& GetImageGuid() const { return m_img; }
    bool IsLongAxisWanted() const { return m_bLongAxis; }
    bool IsShortAxisWanted() const { return m_bShortAxis; }
    // Whether the outline being drawn follows the image's edges.
    bool IsFollowingEdges() const { return m_pTracer != nullptr; }
    // The axes of the closed outline; zero lines when not wanted or not
    // found.
    const ULine& GetFirstLine() const { return m_firstLine; }
    const ULine& GetSecondLine() const { return m_secondLine; }

    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    bool OnMouseLBDoubleDown(int x, int y) override;
    void Shadow(const UOutliner* p_source, const UPoint& offset) override;
    // A KeenTraceDrawerShapeInfo: the trace, then the two axes.
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    void ClearShapeInfo() override;
    // The trace's record with both axes after the trace.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

protected:
    UShapePersistObject* NewPersistObject() const override;
    void OnPointSet(int n_state, const UPoint& point) override;
    void OnStepBack(int n_state) override;

private:
    bool IsTracing() const { return !IsFinished() && !IsSuspended() && GetCurState() == GetLastState(); }
    // Loads the image under the drawer into the tracer; false (and no
    // tracer) when there is none to follow.
    bool StartTracer();
    // The outline the tracer shows now becomes the trace.
    void TakeOutline();
    // The tracer closed the outline: take it with its axes and finish.
    void Complete(int x, int y);
    void StopTracer();

    UGUID m_img;
    bool m_bLongAxis;
    bool m_bShortAxis;
    std::unique_ptr<UKeenTraceAlg> m_pTracer;
    ULine m_firstLine;
    ULine m_secondLine;
    // Set while the drawer itself finishes the shape: the base must not add
    // the finishing point to the outline the tracer gave.
    bool m_bCompleting = false;
};
