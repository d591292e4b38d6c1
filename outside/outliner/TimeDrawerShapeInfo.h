#pragma once

// The record of a time interval: the interval as a line whose ends bound
// it on the time axis (owned; null while none is drawn) and the number of
// heart cycles it covers.

#include "DrawerShapeInfo.h"
#include "ULine.h"

#include <cstdint>

class OUTLINER_EXPORT TimeDrawerShapeInfo : public DrawerShapeInfo
{
public:
    TimeDrawerShapeInfo() = default;
    TimeDrawerShapeInfo(const ULine& span, int16_t n_cycles);
    TimeDrawerShapeInfo(const TimeDrawerShapeInfo&) = delete;
    TimeDrawerShapeInfo& operator=(const TimeDrawerShapeInfo&) = delete;
    ~TimeDrawerShapeInfo() override;

    void SetTimeShape(const ULine& span);

    ULine* m_pTimeShape = nullptr;
    int16_t m_nHRCycle = 1;
};
