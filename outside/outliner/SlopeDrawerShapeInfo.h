#pragma once

// The record of an M-mode slope: the slope line (owned; null while none is
// drawn). Depth runs along y and time along x.

#include "DrawerShapeInfo.h"
#include "ULine.h"

class OUTLINER_EXPORT SlopeDrawerShapeInfo : public DrawerShapeInfo
{
public:
    SlopeDrawerShapeInfo() = default;
    explicit SlopeDrawerShapeInfo(const ULine& line);
    SlopeDrawerShapeInfo(const SlopeDrawerShapeInfo&) = delete;
    SlopeDrawerShapeInfo& operator=(const SlopeDrawerShapeInfo&) = delete;
    ~SlopeDrawerShapeInfo() override;

    ULine* m_pSlopeLine = nullptr;
};
