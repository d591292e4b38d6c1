#pragma once

// The live image of the follicle page: the zoomed copy of the main
// screen's image area. Gestures go to the image side as the base sends
// them; the end of a gesture is sent at the last point the image side
// took, and each forwarded gesture moves the page's magnifier.

#include "GaugeworkExport.h"
#include "UGLWidgetForSynMainScreenWithZoom.h"
#include "UPoint.h"

class UMeasTouchPadExtendFLC;

class GAUGEWORK_EXPORT UFLCGLWidgetForSynMainScreenWithZoom : public UGLWidgetForSynMainScreenWithZoom
{
public:
    UFLCGLWidgetForSynMainScreenWithZoom(UObject* parent, int id, short x, short y, short width, short height,
                                         UMeasTouchPadExtendFLC* owner);
    ~UFLCGLWidgetForSynMainScreenWithZoom() override;

    const char* GetClassName() const override { return "UFLCGLWidgetForSynMainScreenWithZoom"; }
    void TPGesture(UMessage* msg) override;

    // (0, 0) when none.
    const UPoint& GetLastTouchPoint() const { return m_LastPoint; }

private:
    UMeasTouchPadExtendFLC* m_pOwner; // not owned
    UPoint m_LastPoint{0, 0};
};
