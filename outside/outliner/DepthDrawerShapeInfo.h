#pragma once

// The record of a depth marker: the line from the image's skin line to the
// marked point, and whether the drawer found that line on the image.

#include "TwoAnchorDrawerShapeInfo.h"

class OUTLINER_EXPORT DepthDrawerShapeInfo : public TwoAnchorDrawerShapeInfo
{
public:
    using TwoAnchorDrawerShapeInfo::TwoAnchorDrawerShapeInfo;
    ~DepthDrawerShapeInfo() override;

    bool m_bValid = false;
};
