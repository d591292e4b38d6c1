#pragma once

// The second record of a vessel diameter pair: the inner-diameter line the
// drawer found inside the outer one, whether it found one, and the inner
// diameter in pixels.

#include "DrawerShapeInfo.h"
#include "ULine.h"

class OUTLINER_EXPORT InnerDiameterDrawerShapeInfo : public DrawerShapeInfo
{
public:
    InnerDiameterDrawerShapeInfo() = default;
    InnerDiameterDrawerShapeInfo(const InnerDiameterDrawerShapeInfo&) = delete;
    InnerDiameterDrawerShapeInfo& operator=(const InnerDiameterDrawerShapeInfo&) = delete;
    ~InnerDiameterDrawerShapeInfo() override;

    ULine m_innerLine;
    bool m_bValid = false;
    float m_fInnerDiameter = 0.0F;
};
