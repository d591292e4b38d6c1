#pragma once

// The record of the pressure half-time mark: the slope line (null until
// its second point is placed) and the first point (null before it is
// placed); both owned by the record.

#include "DrawerShapeInfo.h"
#include "ULine.h"

class OUTLINER_EXPORT MVPhtDrawerShapeInfo : public DrawerShapeInfo
{
public:
    MVPhtDrawerShapeInfo() = default;
    MVPhtDrawerShapeInfo(const MVPhtDrawerShapeInfo&) = delete;
    MVPhtDrawerShapeInfo& operator=(const MVPhtDrawerShapeInfo&) = delete;
    ~MVPhtDrawerShapeInfo() override;

    // Copies; the line also makes its start the first point.
    void SetLine(const ULine& line);
    void SetFirstPoint(const UPoint& point);

    ULine* m_pLine = nullptr;
    UPoint* m_pFirstPoint = nullptr;
};
