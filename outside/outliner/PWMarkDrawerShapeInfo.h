#pragma once

// The record of the spectrum trace drawers: whether a trace is held, the
// manual trace's placed points, one sample per traced point or column
// (image column, maximum-velocity envelope and mean-velocity trace, both
// as rows of the manual drawers or levels 0 to 255 of the automatic ones,
// negative for a sample without a value) and the cardiac cycles the
// drawer found, as first and last image columns. The outline is owned.

#include "DrawerShapeInfo.h"
#include "UErose.h"

#include <cstdint>
#include <vector>

class OUTLINER_EXPORT PWMarkDrawerShapeInfo : public DrawerShapeInfo
{
public:
    PWMarkDrawerShapeInfo() = default;
    PWMarkDrawerShapeInfo(const PWMarkDrawerShapeInfo&) = delete;
    PWMarkDrawerShapeInfo& operator=(const PWMarkDrawerShapeInfo&) = delete;
    ~PWMarkDrawerShapeInfo() override;

    // The number of samples: the columns, cut to the shortest envelope
    // the record holds (a missing mean trace counts as all zero).
    int32_t GetSampleCount() const;
    // The cycles that have both a start and an end.
    int32_t GetCycleCount() const;

    bool m_bTrace = false;
    UErose* m_pErose = nullptr;
    std::vector<int16_t> m_vecX;
    std::vector<int16_t> m_vecMax;
    std::vector<int16_t> m_vecMean;
    std::vector<int32_t> m_vecCycleStart;
    std::vector<int32_t> m_vecCycleEnd;
};
