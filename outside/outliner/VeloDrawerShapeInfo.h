#pragma once

// The record of a velocity mark: its point, owned by the record; null
// while no mark is placed.

#include "DrawerShapeInfo.h"

class OUTLINER_EXPORT VeloDrawerShapeInfo : public DrawerShapeInfo
{
public:
    VeloDrawerShapeInfo() = default;
    explicit VeloDrawerShapeInfo(const UPoint& point);
    VeloDrawerShapeInfo(const VeloDrawerShapeInfo&) = delete;
    VeloDrawerShapeInfo& operator=(const VeloDrawerShapeInfo&) = delete;
    ~VeloDrawerShapeInfo() override;

    void SetPoint(const UPoint& point);

    UPoint* m_pPoint = nullptr;
};
