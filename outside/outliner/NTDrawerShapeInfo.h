#pragma once

// The record of a nuchal translucency line: its line and the thickness the
// drawer measured across it, in millimetres.

#include "TwoAnchorDrawerShapeInfo.h"

class OUTLINER_EXPORT NTDrawerShapeInfo : public TwoAnchorDrawerShapeInfo
{
public:
    using TwoAnchorDrawerShapeInfo::TwoAnchorDrawerShapeInfo;
    ~NTDrawerShapeInfo() override;

    float m_fThickness = 0.0F;
};
