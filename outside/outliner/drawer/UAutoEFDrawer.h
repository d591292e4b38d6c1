#pragma once

// The automatic ejection-fraction drawer. The host's analysis tracks the
// left-ventricle endocardium over a cardiac cine (UOutlinerInterface):
// the drawer shows the contour of the frame shown now, following the cine
// loop (UpdateEndocardiums), and holds the end-diastolic and end-systolic
// contours in two endocardium trace drawers with their discs. While those
// frames are editable, a click near a point of the contour of the frame
// shown (end-diastolic or end-systolic) grabs it: the drawer is adjusting,
// the point follows the cursor, and the next click drops it. It never
// finishes by itself; its owner ends the editing (EndAdjusting).
//
// Its record holds the discs of both contours, the first marked
// end-diastolic and the second end-systolic.

#include "UGUID.h"
#include "UOutliner.h"

#include <vector>

class UAutoEFEndocardiumTraceDrawer;
class UDrawerObserver;

class OUTLINER_EXPORT UAutoEFDrawer : public UOutliner
{
public:
    // How near (pixels, both axes) a click must be to grab a point.
    static constexpr int s_nGrabReach = 6;

    UAutoEFDrawer(IOutlinerEventHandler* p_handler, const UGUID& img);
    ~UAutoEFDrawer() override;

    // The end-diastolic (0) and end-systolic (1) trace drawers, owned, each
    // with its observer; a second call replaces them.
    void CreateEndocardiumTraceDrawers(UDrawerObserver* p_ed_observer, UDrawerObserver* p_es_observer);
    UAutoEFEndocardiumTraceDrawer* GetEndocardiumTraceDrawer(int n_index) const;

    void SetEdOrEsFrameEditable(bool b_editable);
    bool IsEdOrEsFrameEditable() const { return m_bEditable; }
    bool IsAdjusting() const { return m_bAdjusting; }
    // Drops a grabbed point; the edit flags stay.
    void EndAdjusting();
    // The host's analysis takes the mouse itself.
    bool IsMouseResRequiredByBackEnd() const;
    // The apex end of the long axis of the end-systolic contour (of the
    // end-diastolic one when that has none); the canvas middle without any.
    UPoint GetLastLongAxisEndPoint() const;
    // Takes the end-diastolic and end-systolic contours of the analysis
    // into the trace drawers the user has not edited; true when either
    // differs from what its drawer held.
    bool UpdateDrawersWithEdAndEsFrame();
    // The trace drawers show their contours afresh: edit flags and a
    // grabbed point go.
    void ReInitDrawers();
    // The contour of the frame shown now; the trace drawer of that frame,
    // when it is the end-diastolic or end-systolic one and not edited,
    // takes it too.
    void UpdateEndocardiums();
    // The contour of the frame shown now, as last updated.
    const std::vector<UPoint>& GetCurrentEndocardium() const { return m_vecCurrent; }

    bool OnMouseMove(int x, int y) override;
    bool OnMouseLBDown(int x, int y) override;
    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    void DrawMarks(UPointExport* p_canvas) const override;
    // An automatic EF record: the contour of the frame shown, then the
    // end-diastolic and end-systolic contours with their edit flags; a
    // drawer without its trace drawers keeps no contours of them.
    bool Save(UShapePersistObject*& p_shape) const override;
    bool Load(const UShapePersistObject* p_shape) override;

private:
    // The trace drawer of the frame shown now, or null.
    UAutoEFEndocardiumTraceDrawer* ShownTraceDrawer() const;

    UGUID m_img;
    UAutoEFEndocardiumTraceDrawer* m_apTrace[2] = {};
    bool m_bEditable = false;
    bool m_bAdjusting = false;
    UAutoEFEndocardiumTraceDrawer* m_pGrabbed = nullptr;
    int m_nGrabbedPoint = -1;
    std::vector<UPoint> m_vecCurrent;
};
