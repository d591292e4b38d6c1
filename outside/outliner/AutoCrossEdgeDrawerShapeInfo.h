#pragma once

// The record of the automatic cross: the closed outline the image side
// found (owned, null without one) and the two lines across it.

#include "DrawerShapeInfo.h"
#include "UErose.h"
#include "ULine.h"

class OUTLINER_EXPORT AutoCrossEdgeDrawerShapeInfo : public DrawerShapeInfo
{
public:
    AutoCrossEdgeDrawerShapeInfo() = default;
    AutoCrossEdgeDrawerShapeInfo(const AutoCrossEdgeDrawerShapeInfo&) = delete;
    AutoCrossEdgeDrawerShapeInfo& operator=(const AutoCrossEdgeDrawerShapeInfo&) = delete;
    ~AutoCrossEdgeDrawerShapeInfo() override;

    UErose* m_pOutline = nullptr;
    ULine m_line1;
    ULine m_line2;
};
