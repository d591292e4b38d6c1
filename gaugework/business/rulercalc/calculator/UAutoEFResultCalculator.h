#pragma once

// Works out the end-diastolic and end-systolic volumes of the automatic
// ejection fraction by the method of discs, and its heart rate. The slice
// type of the first B view's image chooses the meaning sets: 0 (sets 3 and
// 4) or 1 (sets 1 and 2).

#include "AutoEFEndoDrawerShapeInfo.h"
#include "URulerResultCalculator.h"

class GAUGEWORK_EXPORT UAutoEFResultCalculator : public URulerResultCalculator
{
public:
    explicit UAutoEFResultCalculator(URulerInfo* p_ruler_info);
    void CalculateResult(DrawerShapeInfo** pp_shapes, int count) override;

private:
    // One contour's results with meaning set 1 to 4; nothing for a missing
    // contour or one of no discs.
    void CalcSimpsonResults(int n_simpson_index, float scale, const AutoEFEndoDrawerShapeInfo::Phase* p_phase,
                            int count);
};
