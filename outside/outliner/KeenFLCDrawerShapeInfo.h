#pragma once

// The record of an automatic follicle count: one entry per follicle found,
// in the order the detection listed them. Each entry carries its two
// diameters, the follicle's colour value and its number.

#include "DrawerShapeInfo.h"
#include "ULine.h"

#include <cstdint>
#include <vector>

class OUTLINER_EXPORT KeenFLCDrawerShapeInfo : public DrawerShapeInfo
{
public:
    struct Follicle
    {
        ULine firstLine;
        ULine secondLine;
        uint32_t nColor = 0;
        int32_t nNumber = 0;
    };

    KeenFLCDrawerShapeInfo() = default;
    ~KeenFLCDrawerShapeInfo() override;

    std::vector<Follicle> m_vecFollicles;
};
