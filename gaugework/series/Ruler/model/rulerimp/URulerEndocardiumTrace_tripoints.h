#pragma once

// The endocardium placed from three points (ruler types 75 and 76): the
// two ends of the mitral annulus and the apex. For type 75 the image's
// border tracing moves the contour onto the endocardium. Re-activating
// always returns to the contour, with the discs taken off until it is
// finished again.

#include "URulerEndocardiumTrace.h"

class UEndocardiumTraceDrawer;

class GAUGEWORK_EXPORT URulerEndocardiumTrace_tripoints : public URulerEndocardiumTrace
{
public:
    URulerEndocardiumTrace_tripoints(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerEndocardiumTrace_tripoints() override;

    void ReActive(int x, int y) override;
    void GetLongAxis(ULine& axis) override;
    int GetContour(UPoint*& p_points) override;

    UEndocardiumTraceDrawer* GetTraceDrawer() const { return m_pTraceDrawer; }

private:
    UEndocardiumTraceDrawer* m_pTraceDrawer = nullptr;
};
