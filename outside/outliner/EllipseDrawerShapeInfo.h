#pragma once

// The record of an ellipse drawer: the ellipse, whether a second region
// was drawn and the second ellipse (null without one). Both are owned.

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
    bool m_bSecondRegion = false;
    UEllipse* m_pSecondEllipse = nullptr;
};
