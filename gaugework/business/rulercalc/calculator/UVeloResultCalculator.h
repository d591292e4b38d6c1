#pragma once

// A velocity mark on a spectrum: the velocity of the marked point and its
// gradient under the meanings the ruler type reports. Reads a
// VeloDrawerShapeInfo; no mark point, no result.

#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UVeloResultCalculator : public URulerResultCalculator
{
public:
    explicit UVeloResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;
    void FilterResult() override;

private:
    // Whether the velocity of the meaning may be reported: always for the
    // plain velocity ruler, else when its type's table lists the meaning.
    bool IsTypeOutput(int32_t meaning) const;
};
