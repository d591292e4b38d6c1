#pragma once

// The endocardium of a left ventricle placed from three points: the two
// ends of the mitral annulus, then the apex, which follows the cursor until
// a click places it. The long axis runs from the middle of the annulus to
// the apex. The contour runs from the first annulus end over the apex to
// the second; with border detection the host program's cardiac border
// tracing moves those points onto the image's border first, and the host's
// cardiac spline smooths them. Without a host, or when the host gives
// fewer than three points, the contour is the three points themselves.
// The shape record holds the long axis; stored as an endocardium record of
// the three points followed by the contour.

#include "UGUID.h"
#include "ULine.h"
#include "UOutliner.h"

#include <vector>

class OUTLINER_EXPORT UEndocardiumTraceDrawer : public UOutliner
{
public:
    UEndocardiumTraceDrawer(IOutlinerEventHandler* p_handler, const UGUID& img, bool b_detect_border);

    const UGUID& GetImageId() const { return m_img; }
    bool IsBorderDetected() const { return m_bDetect; }
    // The contour into a new array (the caller's, delete[]); its point
    // count, 0 (and no array) before all three points are there.
    int GetCurve(UPoint*& p_points) const;
    const std::vector<UPoint>& GetContour() const { return m_vecContour; }
    // Empty before all three points are there.
    ULine GetLongAxis() const;

    DrawerShapeInfo* GetDrawerShapeInfo() const override;
    bool Save(UShapePersistObject*& p_shape) const override;
    // The three points and at least three contour points. False, and
    // nothing changed, for a missing or damaged record.
    bool Load(const UShapePersistObject* p_shape) override;
    void ClearShapeInfo() override;

protected:
    void OnPointSet(int n_state, const UPoint& point) override;

private:
    void TraceContour();

    UGUID m_img;
    bool m_bDetect;
    std::vector<UPoint> m_vecContour;
};
