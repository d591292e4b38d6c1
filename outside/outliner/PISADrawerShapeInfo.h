#pragma once

// The record of a flow-convergence radius: the radius line and the way its
// flow arrow points.

#include "TwoAnchorDrawerShapeInfo.h"
#include "UMeasDirection.h"

class OUTLINER_EXPORT PISADrawerShapeInfo : public TwoAnchorDrawerShapeInfo
{
public:
    using TwoAnchorDrawerShapeInfo::TwoAnchorDrawerShapeInfo;
    ~PISADrawerShapeInfo() override;

    UMeasDirection::_UArrowDirection m_eDirection = UMeasDirection::ARROW_TOWARD;
};
