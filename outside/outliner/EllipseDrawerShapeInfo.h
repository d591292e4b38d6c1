#pragma once

// The record of an ellipse drawer: the ellipse, whether it has two axes
// (clear when the ruler draws a circle: its second axis counts as equal to
// the first), whether a second region was drawn and the second ellipse
// (null without one). Both ellipses are owned.

#include "DrawerShapeInfo.h"
#include "UEllipse.h"

class OUTLINER_EXPORT EllipseDrawerShapeInfo : public DrawerShapeInfo
{
public:
    EllipseDrawerShapeInfo() = default;
    EllipseDrawerShapeInfo(const EllipseDrawerShapeInfo&) = delete;
    EllipseDrawerShapeInfo& operator=(const EllipseDrawerShapeInfo&) = delete;
    ~EllipseDrawerShapeInfo() override;

    UEllipse* m_pEllipse = nullptr;
    bool m_bTwoAxis = true;
    bool m_bSecondRegion = false;
    UEllipse* m_pSecondEllipse = nullptr;
};
